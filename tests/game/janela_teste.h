// A small headless window for the game's drawing tests: opened before each test and
// closed after it, single buffered, so getpixel reads what was just drawn.
#ifndef VANDRELOK_TESTS_JANELA_TESTE_H
#define VANDRELOK_TESTS_JANELA_TESTE_H

#include <graphics.h>
#include <gtest/gtest.h>

#include "cenario.h"

class JanelaDeTeste : public ::testing::Test {
protected:
    void SetUp() override {
        setheadlessgravo(true);
        ASSERT_GE(initwindow(largura, altura, "teste do jogo"), 0);
    }
    void TearDown() override {
        closegraph();
        for (poligono& p : cenario) {
            libera(&p);
            p = novo(0, 0);
        }
        n_cenario = 0;
    }

    // True when no pixel of the window differs from the background.
    static bool tudo_preto() {
        for (int y = 0; y < altura; ++y) {
            for (int x = 0; x < largura; ++x) {
                if (getpixel(x, y) != BLACK) return false;
            }
        }
        return true;
    }

    static constexpr int largura = 640;
    static constexpr int altura = 480;
};

#endif
