// The console calls of <conio.h>: keys from the current window when one is open,
// from the terminal otherwise; the terminal's screen through its escape sequences,
// with the cursor followed through what they write.
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include <graphics.h>
// After graphics.h, so that its getch and kbhit stay the library's own.
#include <conio.h>
#undef getch
#undef getche
#undef kbhit

#include "terminal_keys.h"
#include "terminal_output.h"
#include "text_attributes.h"
#include "tracked_cursor.h"

namespace {

using gravo::compat::TextAttributes;
using gravo::compat::TrackedCursor;

bool windowOpen() {
    return getcurrentwindow() != WIN_NONE;
}

// The byte after a 0 is a special key's code, which getche does not echo.
bool afterSpecialPrefix = false;

// The terminal as the screen calls left it; every call takes it whole.
class Screen {
public:
    // Text for the terminal to show: the cursor moves on over it.
    void write(std::string_view text) {
        std::lock_guard lock(mutex_);
        put(text);
        cursor_.advance(text, gravo::compat::terminalSize());
    }

    // A sequence that moves the cursor to x, y (clamped to 1, 1).
    void moveTo(int x, int y) {
        std::lock_guard lock(mutex_);
        cursor_.moveTo(x, y);
        put("\x1b[" + std::to_string(cursor_.y()) + ';' + std::to_string(cursor_.x()) + 'H');
    }

    // Clears the terminal; the cursor goes to its top left corner.
    void clear() {
        std::lock_guard lock(mutex_);
        cursor_.moveTo(1, 1);
        put("\x1b[2J\x1b[H");
    }

    // A sequence that leaves the cursor where it is.
    void control(std::string_view sequence) {
        std::lock_guard lock(mutex_);
        put(sequence);
    }

    template <typename Change>
    void changeAttributes(Change change) {
        std::lock_guard lock(mutex_);
        change(attributes_);
        put(attributes_.escapeSequence());
    }

    int x() {
        std::lock_guard lock(mutex_);
        return cursor_.x();
    }

    int y() {
        std::lock_guard lock(mutex_);
        return cursor_.y();
    }

private:
    static void put(std::string_view bytes) {
        gravo::compat::prepareTerminalOutput();
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fflush(stdout);
    }

    std::mutex mutex_;
    TextAttributes attributes_;
    TrackedCursor cursor_;
};

Screen& screen() {
    static Screen s;
    return s;
}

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
    screen().clear();
}

void gotoxy(int x, int y) {
    screen().moveTo(x, y);
}

int putch(int c) {
    const char byte = static_cast<char>(c);
    screen().write({&byte, 1});
    return c;
}

int cputs(const char* text) {
    if (!text) return 0;
    const std::string_view bytes = text;
    screen().write(bytes);
    return bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());  // the last one written
}

int cprintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length > 0) {
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, again);
        text.pop_back();
        screen().write(text);
    }
    va_end(again);
    return length;
}

int wherex(void) {
    return screen().x();
}

int wherey(void) {
    return screen().y();
}

void textcolor(int newcolor) {
    screen().changeAttributes([&](TextAttributes& a) { a.setForeground(newcolor); });
}

void textbackground(int newcolor) {
    screen().changeAttributes([&](TextAttributes& a) { a.setBackground(newcolor); });
}

void textattr(int newattr) {
    screen().changeAttributes([&](TextAttributes& a) { a.setAttribute(newattr); });
}

void highvideo(void) {
    screen().changeAttributes([](TextAttributes& a) { a.brighten(); });
}

void lowvideo(void) {
    screen().changeAttributes([](TextAttributes& a) { a.dim(); });
}

void normvideo(void) {
    screen().changeAttributes([](TextAttributes& a) { a.reset(); });
}

void clreol(void) {
    screen().control("\x1b[K");
}

// Some terminals put the cursor at the line's start when they delete or insert a
// line: it is saved and put back around them.
void delline(void) {
    screen().control("\x1b" "7\x1b[M\x1b" "8");
}

void insline(void) {
    screen().control("\x1b" "7\x1b[L\x1b" "8");
}
