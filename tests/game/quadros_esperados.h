// This process's own headless window, opened as the game opens its own (its size,
// double buffered), for the end-to-end tests to draw the frames they expect on.
#ifndef VANDRELOK_TESTS_QUADROS_ESPERADOS_H
#define VANDRELOK_TESTS_QUADROS_ESPERADOS_H

#include "cenario.h"
#include "support/headless_window.h"

// The game's window.
inline constexpr int largura = 640;
inline constexpr int altura = 480;

class QuadrosEsperados : public gravo::test::HeadlessWindowTest {
protected:
    gravo::test::WindowOptions options() const override {
        gravo::test::WindowOptions o;
        o.width = largura;
        o.height = altura;
        o.title = "expected frames";
        o.doubleBuffered = true;
        return o;
    }
};

#endif
