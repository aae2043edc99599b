// The companion's <windows.h> outside Windows: key state, windows and message
// boxes through the library's own entries, time, and sound on the companion's
// channels.
#include <windows.h>

#include <graphics.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "sound/channel.h"
#include "sound/tone.h"
#include "sound/wav_file.h"

namespace snd = gravo::compat::sound;

namespace {

constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);

SHORT keyResult(int bits, int lowBit) {
    return static_cast<SHORT>(((bits & GRAVO__KEY_DOWN) ? kDownBit : 0) | ((bits & lowBit) ? 1 : 0));
}

// A file that cannot be played is named once on standard error, however often a
// program asks for it.
void reportUnplayable(const std::string& name, const std::string& reason) {
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard lock(mutex);
    if (!told.insert(name).second) return;
    std::fprintf(stderr, "PlaySound: \"%s\" does not play: %s\n", name.c_str(), reason.c_str());
    std::fflush(stderr);
}

}  // namespace

SHORT GetAsyncKeyState(int vKey) {
    return keyResult(GRAVO__keystate(vKey, true), GRAVO__KEY_PRESSED);
}

SHORT GetKeyState(int nVirtKey) {
    return keyResult(GRAVO__keystate(nVirtKey, false), GRAVO__KEY_TOGGLED);
}

// Program time: under gravo-run it jumps instead of sleeping, as delay does.
void Sleep(DWORD dwMilliseconds) {
    sleepgravo(dwMilliseconds);
}

DWORD GetTickCount(void) {
    return static_cast<DWORD>(getprogramtimegravo());
}

HWND GetActiveWindow(void) {
    return GRAVO__focuswindow();
}

HWND GetForegroundWindow(void) {
    return GRAVO__focuswindow();
}

int GetSystemMetrics(int nIndex) {
    int width = 0, height = 0;
    GRAVO__screensize(&width, &height);
    switch (nIndex) {
        case SM_CXSCREEN:
            return width;
        case SM_CYSCREEN:
            return height;
        default:
            return 0;
    }
}

int MessageBoxA(HWND, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    return GRAVO__messagebox(lpText, lpCaption, uType);
}

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
    return MessageBoxA(hWnd, lpText, lpCaption, uType);
}

BOOL Beep(DWORD dwFreq, DWORD dwDuration) {
    constexpr DWORD kLowest = 37, kHighest = 32767;
    if (dwFreq < kLowest || dwFreq > kHighest) return FALSE;
    auto wave = std::make_shared<snd::SquareWave>(dwFreq);
    std::size_t left = snd::toneSamples(dwDuration);
    snd::toneChannel().play(
        snd::kToneFormat,
        [wave, left](std::span<std::int16_t> piece) mutable {
            const std::size_t n = std::min(left, piece.size());
            wave->fill(piece.first(n));
            left -= n;
            return n;
        },
        true);
    return TRUE;
}

BOOL PlaySoundA(LPCSTR pszSound, void*, DWORD fdwSound) {
    snd::Channel& channel = snd::waveChannel();
    if ((fdwSound & SND_NOSTOP) && channel.playing()) return FALSE;
    if (!pszSound) {
        channel.stop();
        return TRUE;
    }
    std::string reason;
    auto clip = snd::readWavFile(pszSound, reason);
    if (!clip) {
        reportUnplayable(pszSound, reason);
        channel.stop();  // the sound asked for replaces the one before, even unheard
        return FALSE;
    }
    const bool loop = (fdwSound & SND_LOOP) != 0;
    const snd::PcmFormat format = clip->format;
    channel.play(format, snd::clipSource(std::move(*clip), loop),
                 !loop && !(fdwSound & SND_ASYNC));
    return TRUE;
}

BOOL PlaySound(LPCSTR pszSound, void* hmod, DWORD fdwSound) {
    return PlaySoundA(pszSound, hmod, fdwSound);
}
