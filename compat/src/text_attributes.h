// The text attributes of a PC's text screen, kept as the terminal's escape
// sequence that selects them. A color not chosen yet stays the terminal's own.
#pragma once

#include <optional>
#include <string>

namespace gravo::compat {

class TextAttributes {
public:
    // Foreground 0 to 15, plus 128 for blinking.
    void setForeground(int color);
    // Background 0 to 7 (the low three bits of color).
    void setBackground(int color);
    // Foreground in bits 0 to 3, background in bits 4 to 6, blinking in bit 7.
    void setAttribute(int attribute);
    void brighten();
    void dim();
    // Back to the terminal's own colors.
    void reset();

    // The select-graphic-rendition sequence for these attributes, from a reset.
    std::string escapeSequence() const;

private:
    std::optional<int> foreground_;
    std::optional<int> background_;
    bool blinking_ = false;
    bool bold_ = false;  // bright form of the terminal's own foreground
};

}  // namespace gravo::compat
