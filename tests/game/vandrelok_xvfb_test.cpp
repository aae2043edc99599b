// The real vandrelok program under a private X server: real key presses through XTest,
// and what its window shows, read back from the server, compared pixel for pixel with
// frames that the game's own rules draw on a headless window in this process from the
// state those keys lead to. Escape and the close box must end it with status 0. Also the
// second demonstration, whose printed lines are read from its output.
//
// Set VANDRELOK_TEST_SHOTS to a directory to keep the screenshots of each stage; on a
// failure the last screenshot is written to the test temporary directory.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cenario.h"
#include "formas.h"
#include "jogo.h"
#include "quadros_esperados.h"
#include "support/headless_window.h"
#include "support/xvfb_client.h"
#include "support/xvfb_server.h"

namespace {

using namespace std::chrono_literals;
using gravo::test::Picture;
using gravo::test::XvfbClient;
using gravo::test::XvfbServer;
using gravo::test::XWindowId;

struct recorte {
    int x, y, largura, altura;
};

// The pixels of a picture (0x00RRGGBB) inside a rectangle, row by row.
std::vector<std::uint32_t> pixels_de(const Picture& s, recorte r) {
    std::vector<std::uint32_t> v;
    for (int y = r.y; y < r.y + r.altura; ++y) {
        for (int x = r.x; x < r.x + r.largura; ++x) v.push_back(s.at(x, y));
    }
    return v;
}

// A private X server with a program of ours on it, and this process's own headless
// window, opened as the game opens its own, to draw the expected frames on.
class ProgramaNoX : public QuadrosEsperados {
protected:
    void SetUp() override {
        QuadrosEsperados::SetUp();
        ASSERT_TRUE(servidor_.running()) << servidor_.error();
        cliente_.emplace(servidor_.display());
        ASSERT_TRUE(cliente_->connected());
        ASSERT_TRUE(cliente_->hasXTest());
    }

    void TearDown() override {
        if (pid_ > 0 && gravo::test::waitChild(pid_, 0ms) == -1) {
            kill(pid_, SIGKILL);
            gravo::test::waitChild(pid_, 5s);
        }
        cliente_.reset();
        HeadlessWindowTest::TearDown();
        for (poligono& p : cenario) {
            libera(&p);
            p = novo(0, 0);
        }
        n_cenario = 0;
    }

    // Starts the program, its output going to saida_; with a title, waits for its
    // window and gives it the keyboard.
    void inicia(const std::vector<std::string>& argv, const std::string& titulo = {}) {
        pid_ = gravo::test::spawnWithDisplay(argv, servidor_.display(), saida_);
        ASSERT_GT(pid_, 0);
        if (titulo.empty()) return;
        std::string porque;
        const auto encontrada = cliente_->awaitProgramWindow(titulo, largura, altura, porque);
        ASSERT_TRUE(encontrada) << porque;
        janela_ = *encontrada;
    }

    std::string saida() const {
        std::ifstream f(saida_);
        std::ostringstream texto;
        texto << f.rdbuf();
        return texto.str();
    }

    // What one frame with state j looks like: the game's frame drawn here, then read
    // from this window's screen. j moves on as the game's state would.
    Picture quadro_esperado(jogo& j) {
        quadro(j);
        return retrato();
    }
    Picture retrato() { return gravo::test::screen(handle()); }

    void teclas(const std::string& tecla, int vezes) {
        for (int i = 0; i < vezes; ++i) ASSERT_TRUE(cliente_->tapKey(tecla)) << tecla;
        cliente_->sync();
    }

    // Waits until the game's window passes check; keeps the last screenshot.
    bool espera(const std::string& etapa, const std::function<bool(const Picture&)>& check,
                std::chrono::milliseconds limite) {
        const auto ultimo = cliente_->waitForPixels(janela_, check, limite);
        const bool ok = ultimo && check(*ultimo);
        if (ultimo) {
            if (const char* pasta = std::getenv("VANDRELOK_TEST_SHOTS")) {
                ultimo->writePpm(std::string(pasta) + "/" + etapa + ".ppm");
            }
            if (!ok) {
                const std::string caminho =
                    ::testing::TempDir() + "vandrelok_" + etapa + "_actual.ppm";
                ultimo->writePpm(caminho);
                std::cerr << "what the window showed at \"" << etapa << "\": " << caminho << "\n";
            }
        }
        return ok;
    }
    bool espera_quadro(const std::string& etapa, const Picture& esperado,
                       std::chrono::milliseconds limite = 5s) {
        return espera(
            etapa, [&](const Picture& s) { return s.pixels == esperado.pixels; }, limite);
    }

    int status_ao_terminar() {
        const int status = gravo::test::waitChild(pid_, 10s);
        if (status != -1) pid_ = -1;
        return status;
    }

    XvfbServer servidor_;
    std::optional<XvfbClient> cliente_;
    pid_t pid_ = -1;
    XWindowId janela_ = 0;
    const std::string saida_ = ::testing::TempDir() + "vandrelok_xvfb_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                               ".log";
};

class VandrelokNoX : public ProgramaNoX {
protected:
    void SetUp() override {
        ProgramaNoX::SetUp();
        if (HasFatalFailure()) return;
        monta_cenario();
        inicia({VANDRELOK_BINARY}, "Vandrelok");
    }
};

using DemonstracoesNoX = ProgramaNoX;

TEST_F(VandrelokNoX, DrivesDropsABombIsThrownBackByTheBlastAndQuitsWithEscape) {
    jogo modelo;  // what the keys below do to the game's state, frame by frame
    const auto tecla_no_modelo = [&](int k, int vezes) {
        for (int i = 0; i < vezes; ++i) {
            orienta(modelo);
            trata_tecla(modelo, k);
        }
    };

    jogo j = modelo;
    ASSERT_TRUE(espera_quadro("start", quadro_esperado(j)));

    teclas("Left", 18);  // heading 90: up the screen
    tecla_no_modelo(seta_esquerda, 18);
    j = modelo;
    ASSERT_TRUE(espera_quadro("turned", quadro_esperado(j)));

    teclas("Up", 10);
    tecla_no_modelo(seta_cima, 10);
    j = modelo;
    ASSERT_TRUE(espera_quadro("driven", quadro_esperado(j)));
    ASSERT_EQ(modelo.x, 200);
    ASSERT_EQ(modelo.y, 180);

    // Next: a bomb where the cart is, then 60 pixels away from it while it burns. All
    // that the window may show from here on is drawn before the keys go, since the fuse
    // does not wait for this process.
    tecla_no_modelo(tecla_espaco, 1);
    tecla_no_modelo(seta_cima, 30);
    ASSERT_EQ(modelo.y, 120);

    // While the fuse burns: the cart alone where the state says, the bomb at one of the
    // 200 turns of its fuse.
    const recorte onde_o_carrinho{185, 105, 31, 31};
    const recorte onde_a_bomba{185, 165, 31, 31};
    clearviewport();
    desenha_carrinho(200, 120, 90);
    swapbuffers();
    const auto carrinho_esperado = pixels_de(retrato(), onde_o_carrinho);
    std::vector<std::vector<std::uint32_t>> bombas_esperadas;
    for (int timer = 0; timer < 200; ++timer) {
        clearviewport();
        desenha_bomba(200, 180, timer);
        swapbuffers();
        bombas_esperadas.push_back(pixels_de(retrato(), onde_a_bomba));
    }

    // The blast: its ten frames as the rules draw them from this state, the last ones with
    // the cart thrown back to the corner; then the quiet frame after it.
    j = modelo;
    j.bombtimer = 1;
    std::vector<Picture> explosoes;
    for (int quadro_da_explosao = 0; quadro_da_explosao < 10; ++quadro_da_explosao) {
        explosoes.push_back(quadro_esperado(j));
    }
    ASSERT_EQ(j.exploradius, 0);
    ASSERT_EQ(j.x, 0);  // caught
    ASSERT_EQ(j.y, 0);
    const Picture depois = quadro_esperado(j);

    teclas("space", 1);
    teclas("Up", 30);
    ASSERT_TRUE(espera(
        "burning",
        [&](const Picture& s) {
            if (pixels_de(s, onde_o_carrinho) != carrinho_esperado) return false;
            const auto bomba = pixels_de(s, onde_a_bomba);
            for (const auto& b : bombas_esperadas) {
                if (b == bomba) return true;
            }
            return false;
        },
        10s));
    ASSERT_TRUE(espera(
        "blast",
        [&](const Picture& s) {
            for (const Picture& e : explosoes) {
                if (s.pixels == e.pixels) return true;
            }
            return false;
        },
        30s));
    ASSERT_TRUE(espera_quadro("thrown_back", depois));

    teclas("Escape", 1);
    const int status = status_ao_terminar();
    ASSERT_NE(status, -1) << "the game did not end on Escape";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(VandrelokNoX, TheCloseBoxEndsTheGameWithStatusZero) {
    jogo j;
    ASSERT_TRUE(espera_quadro("before_close", quadro_esperado(j)));
    cliente_->sendClose(janela_);
    const int status = status_ao_terminar();
    ASSERT_NE(status, -1) << "the game did not end when its window was closed";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(DemonstracoesNoX, TheSecondPrintsItsGeometryAndEndsOnAKey) {
    inicia({VANDRELOK_DEMOS_BINARY, "2"}, "Vandrelok demo");
    ASSERT_TRUE(cliente_->tapKey("space"));
    cliente_->sync();
    const int status = status_ao_terminar();
    ASSERT_NE(status, -1) << "the demonstration did not end on a key";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Its standard output, in one piece (standard error shares the file).
    const std::string linhas =
        "1 150 100 50.000000\n"
        "0 0\n0 0\n0 0\n0 1\n0 1\n0 1\n0 1\n0 1\n0 1\n0 1\n";
    EXPECT_NE(saida().find(linhas), std::string::npos) << saida();
}

TEST_F(DemonstracoesNoX, AnythingButOneOrTwoIsAUsageError) {
    for (const char* escolha : {"3", "", "12"}) {
        inicia({VANDRELOK_DEMOS_BINARY, escolha});
        const int status = status_ao_terminar();
        ASSERT_NE(status, -1);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << escolha;
        EXPECT_NE(saida().find("usage:"), std::string::npos) << escolha;
    }
}

}  // namespace
