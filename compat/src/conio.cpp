// The console calls of <conio.h>: keys from the current window when one is open,
// from the terminal otherwise; the terminal's screen through its escape sequences.
#include <cstdarg>
#include <cstdio>

#include <graphics.h>
// After graphics.h, so that its getch and kbhit stay the library's own.
#include <conio.h>
#undef getch
#undef getche
#undef kbhit

#include "terminal_keys.h"

namespace {

bool windowOpen() {
    return getcurrentwindow() != WIN_NONE;
}

// The byte after a 0 is a special key's code, which getche does not echo.
bool afterSpecialPrefix = false;

}  // namespace

int gravo_compat_getch(void) {
    return windowOpen() ? getch() : gravo::compat::terminalGetch();
}

int gravo_compat_kbhit(void) {
    return windowOpen() ? kbhit() : (gravo::compat::terminalKbhit() ? 1 : 0);
}

int gravo_compat_getche(void) {
    const int c = gravo_compat_getch();
    const bool isCode = afterSpecialPrefix;
    afterSpecialPrefix = c == 0;
    if (c != 0 && c != -1 && !isCode) putch(c);
    return c;
}

void clrscr(void) {
    std::fputs("\x1b[2J\x1b[H", stdout);
    std::fflush(stdout);
}

void gotoxy(int x, int y) {
    std::printf("\x1b[%d;%dH", y < 1 ? 1 : y, x < 1 ? 1 : x);
    std::fflush(stdout);
}

int putch(int c) {
    std::putchar(c);
    std::fflush(stdout);
    return c;
}

int cputs(const char* text) {
    if (!text) return 0;
    const int result = std::fputs(text, stdout);
    std::fflush(stdout);
    return result;
}

int cprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
    return written;
}
