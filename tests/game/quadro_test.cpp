// Whole frames of the game on a headless window opened as the game opens it, with keys
// arriving through the window: the order of keys and fuse, the blast catching or missing
// the cart, what a frame shows, and Escape.
#include <gtest/gtest.h>

#include "cenario.h"
#include "jogo.h"
#include "poligonos_teste.h"
#include "support/golden.h"
#include "support/headless_window.h"

namespace {

namespace vk = gravo::platform::vk;
using gravo::gdi::ColorRef;

// Device colours (0x00BBGGRR) of the palette entries the game draws with.
constexpr ColorRef amarelo = 0x0000FFFF;
constexpr ColorRef azul = 0x00800000;
constexpr ColorRef azul_claro = 0x00FF8080;
constexpr ColorRef vermelho = 0x00000080;
constexpr ColorRef preto = 0x00000000;

class Quadro : public gravo::test::HeadlessWindowTest {
protected:
    gravo::test::WindowOptions options() const override {
        gravo::test::WindowOptions o;
        o.width = 640;
        o.height = 480;
        o.title = "Vandrelok";
        o.left = 10;
        o.top = 10;
        o.doubleBuffered = true;
        return o;
    }
    void TearDown() override {
        HeadlessWindowTest::TearDown();
        limpa_cenario();
    }

    // Keys as the keyboard gives them, all in the window's queue before the next frame.
    void teclas(std::initializer_list<std::uint32_t> teclas_virtuais) {
        for (const std::uint32_t k : teclas_virtuais) {
            std::optional<std::uint8_t> caractere;
            if (k == vk::Space) caractere = ' ';
            if (k == vk::Escape) caractere = 27;
            if (k >= 'A' && k <= 'Z') caractere = static_cast<std::uint8_t>(k - 'A' + 'a');
            gravo::test::pressKey(handle(), k, caractere);
        }
        settle();
    }

    // Draws a frame and waits until the window shows it.
    depois_da_tecla joga(jogo& j) {
        const depois_da_tecla d = quadro(j);
        settle();
        return d;
    }
};

TEST_F(Quadro, KeysFromTheWindowTurnAndDriveTheCart) {
    monta_cenario();
    jogo j;
    teclas({vk::Up});
    joga(j);
    EXPECT_EQ(j.x, 202);
    EXPECT_EQ(j.y, 200);

    teclas({vk::Left, vk::Left, vk::Down, 'A', vk::Right});  // down and 'a' change nothing
    joga(j);
    EXPECT_EQ(j.ang, 5);
    EXPECT_EQ(j.x, 202);

    for (int i = 0; i < 17; ++i) teclas({vk::Left});
    joga(j);
    ASSERT_EQ(j.ang, 90);
    teclas({vk::Up, vk::Up});
    joga(j);
    EXPECT_EQ(j.x, 202);
    EXPECT_EQ(j.y, 196);
}

TEST_F(Quadro, AFrameShowsTheCartAndTheObstaclesOnBlack) {
    monta_cenario();
    jogo j;
    joga(j);
    EXPECT_EQ(screenPixel(200, 200), amarelo);  // the cart's body
    EXPECT_EQ(screenPixel(100, 120), azul);     // inside the triangle
    EXPECT_EQ(screenPixel(440, 310), azul);     // a blade of the four-bladed obstacle
    EXPECT_EQ(screenPixel(300, 100), preto);

    teclas({vk::Up, vk::Up, vk::Up, vk::Up, vk::Up});  // 10 pixels to the right
    joga(j);
    EXPECT_EQ(screenPixel(215, 200), amarelo);
    EXPECT_EQ(screenPixel(195, 200), preto);  // the last frame's cart is gone
}

// The whole screen of three moments, against the game's golden pictures: the opening
// frame, a bomb burning under the cart moved away, and the blast grown around it.
TEST_F(Quadro, FramesLookAsTheyAlwaysHave) {
    monta_cenario();
    jogo j;
    joga(j);
    gravo::test::expectPicture("game/opening_frame", screen());

    teclas({vk::Space});
    joga(j);
    teclas({vk::Left, vk::Left, vk::Left, vk::Up, vk::Up, vk::Up, vk::Up, vk::Up, vk::Up});
    joga(j);
    gravo::test::expectPicture("game/bomb_burning", screen());

    j.bombtimer = 1;
    for (int i = 0; i < 4; ++i) joga(j);
    ASSERT_GT(j.exploradius, 0);
    gravo::test::expectPicture("game/blast", screen());
}

TEST_F(Quadro, OneBombAtATimeAndSpaceWaitsForTheFrameAfterTheFuse) {
    jogo j;
    teclas({vk::Space, vk::Space});
    joga(j);
    EXPECT_EQ(j.bombtimer, 199);  // dropped once, and the first frame of the fuse burnt
    EXPECT_EQ(j.bombx, 200);
    EXPECT_EQ(screenPixel(199, 200), amarelo);  // the cart sits on the bomb

    j.bombtimer = 1;  // the frame in which the fuse runs out
    j.x = 300;
    teclas({vk::Space});
    joga(j);
    EXPECT_EQ(j.bombtimer, 0);  // still burning while the keys were read: ignored
    EXPECT_EQ(j.exploradius, 20);
    EXPECT_EQ(j.explox, 200);

    teclas({vk::Space});
    joga(j);
    EXPECT_EQ(j.bombtimer, 199);  // a second bomb...
    EXPECT_EQ(j.bombx, 300);
    EXPECT_EQ(j.exploradius, 30);  // ...while the first blast grows
    EXPECT_EQ(j.explox, 200);
}

TEST_F(Quadro, ACartLeftOnItsBombIsCaughtInTheFirstBlastFrame) {
    jogo j;
    teclas({vk::Space});
    int quadros = 0;
    do {
        joga(j);
        ++quadros;
    } while (j.x != 0 && quadros < 300);
    EXPECT_EQ(quadros, 200);
    EXPECT_EQ(j.y, 0);
    EXPECT_EQ(j.exploradius, 20);
    EXPECT_EQ(screenPixel(205, 200), vermelho);  // the blast drawn over the bomb
    EXPECT_EQ(screenPixel(1, 1), amarelo);       // the cart in the corner
}

TEST_F(Quadro, AnObstacleShieldsTheCartFromEveryBlastFrame) {
    cenario[0] = faz_poligono({{220, 100}, {240, 100}, {240, 300}, {220, 300}});
    n_cenario = 1;
    jogo j;
    j.x = 260;
    j.bombx = 200;
    j.bomby = 200;
    j.bombtimer = 1;
    int com_explosao = 0;
    do {
        joga(j);
        ++com_explosao;
        EXPECT_EQ(j.x, 260) << "blast frame " << com_explosao;
        EXPECT_EQ(screenPixel(245, 200), preto);  // nothing of the blast beyond the bar
    } while (j.exploradius != 0 && com_explosao < 20);
    EXPECT_EQ(com_explosao, 10);
    EXPECT_EQ(j.y, 200);
}

TEST_F(Quadro, EscapeEndsTheFrameBeforeItIsShown) {
    monta_cenario();
    jogo j;
    joga(j);
    teclas({vk::Escape, vk::Up});
    EXPECT_EQ(joga(j), depois_da_tecla::sai);
    EXPECT_EQ(j.x, 200);                     // the keys after Escape are not read
    EXPECT_EQ(screenPixel(100, 120), azul);  // the last finished frame stays shown
}

}  // namespace
