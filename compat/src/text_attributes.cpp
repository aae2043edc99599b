/*
 * Keeps the chosen colors, blinking and bold as state that the setters change, and builds from it
 * one sequence that replaces whatever attributes the terminal had before.
 */
#include "text_attributes.h"

#include <array>

namespace gravo::compat {

namespace {

constexpr int kBright = 8;
constexpr int kBlink = 128;

// A PC color's place among the terminal's eight (red is bit 0 there, blue bit 0 here).
constexpr std::array<int, 8> kTerminalColor = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

void TextAttributes::setForeground(int color) {
    foreground_ = color & 0x0F;
    blinking_ = (color & kBlink) != 0;
    bold_ = false;
}

void TextAttributes::setBackground(int color) {
    background_ = color & 0x07;
}

void TextAttributes::setAttribute(int attribute) {
    setForeground(attribute & (0x0F | kBlink));
    // The shift leaves the blink bit at bit 3, which setBackground masks off: 0x9E gives
    // foreground 14, blinking, on background 1.
    setBackground(attribute >> 4);
}

void TextAttributes::brighten() {
    if (foreground_) {
        *foreground_ |= kBright;
    } else {
        bold_ = true;
    }
}

void TextAttributes::dim() {
    if (foreground_) {
        *foreground_ &= ~kBright;
    } else {
        bold_ = false;
    }
}

void TextAttributes::reset() {
    *this = TextAttributes{};
}

std::string TextAttributes::escapeSequence() const {
    std::string s = "\x1b[0";
    if (bold_) s += ";1";
    if (foreground_) {
        // Bright colors count from 90: color 14 has the bright bit, and its low bits, 6, map to 3,
        // giving 93.
        const int base = (*foreground_ & kBright) ? 90 : 30;
        s += ';' + std::to_string(base + kTerminalColor[*foreground_ & 0x07]);
    }
    if (background_) s += ';' + std::to_string(40 + kTerminalColor[*background_]);
    if (blinking_) s += ";5";
    return s + 'm';
}

}  // namespace gravo::compat
