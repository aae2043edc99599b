// The real vandrelok.exe as a Windows program (under Wine in CI): keys posted to its
// window, and what the window shows, read back through the system, compared pixel
// for pixel with frames the game's own rules draw on a headless window in this
// process from the state those keys lead to. Escape and the close box end it with
// status 0.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "cenario.h"
#include "jogo.h"
#include "platform/win32/pixel_info.h"
#include "poligonos_teste.h"
#include "quadros_esperados.h"
#include "support/headless_window.h"

namespace {

using namespace std::chrono_literals;

using Retrato = std::vector<std::uint32_t>;  // 0x00RRGGBB, row by row

// The program's path as Windows sees it: Wine shows the Unix root as drive Z:.
std::string caminho_windows(std::string unix) {
    for (char& c : unix)
        if (c == '/') c = '\\';
    return unix.starts_with('\\') ? "Z:" + unix : unix;
}

// The window of that title that belongs to that process (tests run side by side,
// each with a game of its own).
HWND janela_do_processo(DWORD processo, const char* titulo) {
    struct Busca {
        DWORD processo;
        const char* titulo;
        HWND achada = nullptr;
    } busca{processo, titulo};
    EnumWindows(
        [](HWND h, LPARAM dados) -> BOOL {
            auto& b = *reinterpret_cast<Busca*>(dados);
            DWORD dono = 0;
            GetWindowThreadProcessId(h, &dono);
            char texto[64] = {};
            GetWindowTextA(h, texto, sizeof texto);
            if (dono != b.processo || std::string(texto) != b.titulo) return TRUE;
            b.achada = h;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&busca));
    return busca.achada;
}

class VandrelokNoWindows : public QuadrosEsperados {
protected:
    void SetUp() override {
        QuadrosEsperados::SetUp();
        if (HasFatalFailure()) return;
        monta_cenario();
        std::string linha = "\"" + caminho_windows(VANDRELOK_BINARY) + "\"";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        ASSERT_TRUE(CreateProcessA(nullptr, linha.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &si, &processo_))
            << GetLastError();
        for (int i = 0; i < 1000 && !janela_; ++i) {
            janela_ = janela_do_processo(processo_.dwProcessId, "Vandrelok");
            if (!janela_) std::this_thread::sleep_for(10ms);
        }
        ASSERT_NE(janela_, nullptr) << "the window \"Vandrelok\" did not appear";
        RECT r{};
        GetClientRect(janela_, &r);
        ASSERT_EQ(r.right, largura);
        ASSERT_EQ(r.bottom, altura);
    }

    void TearDown() override {
        if (processo_.hProcess) {
            if (WaitForSingleObject(processo_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(processo_.hProcess, 9);
            CloseHandle(processo_.hProcess);
            CloseHandle(processo_.hThread);
        }
        HeadlessWindowTest::TearDown();
        limpa_cenario();
    }

    // What the game's window shows now, through a DIB section of our own.
    Retrato mostrado() const {
        const BITMAPINFO info = gravo::platform::win32::pixelInfo(largura, altura);
        void* bits = nullptr;
        HDC tela = GetDC(janela_);
        HDC memoria = CreateCompatibleDC(tela);
        HBITMAP dib = CreateDIBSection(memoria, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ antes = SelectObject(memoria, dib);
        BitBlt(memoria, 0, 0, largura, altura, tela, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        Retrato out(p, p + largura * altura);
        for (auto& px : out) px &= 0x00FFFFFF;
        SelectObject(memoria, antes);
        DeleteObject(dib);
        DeleteDC(memoria);
        ReleaseDC(janela_, tela);
        return out;
    }

    // One frame with state j as the rules draw it here; j moves on as the game's would.
    Retrato quadro_esperado(jogo& j) {
        quadro(j);
        return screen().pixels;
    }

    bool espera_quadro(const Retrato& esperado, std::chrono::milliseconds limite = 10s) const {
        const auto ate = std::chrono::steady_clock::now() + limite;
        do {
            if (mostrado() == esperado) return true;
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < ate);
        return false;
    }

    void teclas(WPARAM tecla, int vezes) const {
        for (int i = 0; i < vezes; ++i) {
            PostMessageA(janela_, WM_KEYDOWN, tecla, 1);
            PostMessageA(janela_, WM_KEYUP, tecla, static_cast<LPARAM>(0xC0000001));
        }
    }

    DWORD status_ao_terminar() const {
        if (WaitForSingleObject(processo_.hProcess, 10000) != WAIT_OBJECT_0) return 259;
        DWORD status = 259;
        GetExitCodeProcess(processo_.hProcess, &status);
        return status;
    }

    PROCESS_INFORMATION processo_{};
    HWND janela_ = nullptr;
};

TEST_F(VandrelokNoWindows, TurnsAndDrivesAsOnEveryBackendAndQuitsWithEscape) {
    jogo modelo;
    const auto tecla_no_modelo = [&](int k, int vezes) {
        for (int i = 0; i < vezes; ++i) {
            orienta(modelo);
            trata_tecla(modelo, k);
        }
    };
    jogo j = modelo;
    ASSERT_TRUE(espera_quadro(quadro_esperado(j))) << "the opening frame";

    teclas(VK_LEFT, 18);  // heading 90: up the screen
    tecla_no_modelo(seta_esquerda, 18);
    j = modelo;
    ASSERT_TRUE(espera_quadro(quadro_esperado(j))) << "turned";

    teclas(VK_UP, 10);
    tecla_no_modelo(seta_cima, 10);
    j = modelo;
    ASSERT_TRUE(espera_quadro(quadro_esperado(j))) << "driven";

    teclas(VK_ESCAPE, 1);
    EXPECT_EQ(status_ao_terminar(), 0u);
}

TEST_F(VandrelokNoWindows, TheCloseBoxEndsTheGameWithStatusZero) {
    jogo j;
    ASSERT_TRUE(espera_quadro(quadro_esperado(j)));
    PostMessageA(janela_, WM_CLOSE, 0, 0);
    EXPECT_EQ(status_ao_terminar(), 0u);
}

}  // namespace
