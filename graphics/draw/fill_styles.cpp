// Fill styles and the user fill pattern: the brushes filled shapes paint with.
// setfillstyle changes the active page's brush only (without draw_mutex),
// setfillpattern all four.
#include <array>
#include <optional>

#include "draw/color_conversion.h"
#include "draw/drawing_frame.h"
#include "draw/line_style.h"
#include "graphics.h"

using gravo::gdi::Brush;
using gravo::gdi::HatchStyle;

namespace {

// Builds the brush without touching any window state, so the caller can still back out. Only
// EMPTY_FILL uses backColor, and it ignores color.
std::optional<Brush> brushFor(int style, int color, int backColor) {
    const auto ink = gravo::draw::toDeviceColor(color);
    // These brushes carry bits but no color, which is why ink is not passed: FillInk supplies it
    // through the text color at each fill.
    auto patterned = [](const gravo::draw::FillPattern& p) {
        return Brush::pattern(gravo::draw::brushRows(p));
    };
    switch (style) {
        case EMPTY_FILL:
            return Brush::solid(gravo::draw::toDeviceColor(backColor));
        case SOLID_FILL:
            return Brush::solid(ink);
        case LINE_FILL:
            return Brush::hatch(HatchStyle::Horizontal, ink);
        case LTSLASH_FILL:
            return Brush::hatch(HatchStyle::BackwardDiagonal, ink);
        case SLASH_FILL:
            return patterned(gravo::draw::kSlashPattern);
        case BKSLASH_FILL:
            return patterned(gravo::draw::kBackslashPattern);
        case LTBKSLASH_FILL:
            return Brush::hatch(HatchStyle::ForwardDiagonal, ink);
        case HATCH_FILL:
            return Brush::hatch(HatchStyle::Cross, ink);
        case XHATCH_FILL:
            return Brush::hatch(HatchStyle::DiagonalCross, ink);
        case INTERLEAVE_FILL:
            return patterned(gravo::draw::kInterleavePattern);
        case WIDE_DOT_FILL:
            return patterned(gravo::draw::kWideDotPattern);
        case CLOSE_DOT_FILL:
            return patterned(gravo::draw::kCloseDotPattern);
        default:
            return std::nullopt;  // USER_FILL: only setfillpattern chooses it
    }
}

}  // namespace

// The active page takes the brush when it is next reached: no lock here.
void setfillstyle(int pattern, int color) {
    auto& w = gravo::draw::currentWindow();
    if (w.closed) return;
    // The cast turns a negative style into a huge number, -1 into 4294967295, so one comparison
    // rejects both ends of the range.
    if (static_cast<unsigned>(pattern) > USER_FILL) {
        w.error_code = grError;
        return;
    }
    auto brush = brushFor(pattern, color, w.back_color);
    // USER_FILL passes the range check but ends here, leaving the settings, the brush and the
    // error code as they were.
    if (!brush) return;
    w.fill_settings.store({pattern, color});
    w.page_dc.requestBrush(w.activePage(), *brush);
}

void setfillpattern(const char* upattern, int color) {
    auto& w = gravo::draw::currentWindow();
    if (upattern == nullptr) {
        w.error_code = grError;
        return;
    }
    // Two copies of the same eight rows: stored keeps the caller's chars for getfillpattern, rows
    // holds them as unsigned bytes for the brush. Where char is signed, a full row arrives as -1
    // and becomes 255.
    gravo::draw::FillPattern rows{};
    std::array<char, 8> stored{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        stored[i] = upattern[i];
        rows[i] = static_cast<std::uint8_t>(upattern[i]);
    }
    w.user_fill_pattern.store(stored);
    // Stored before the lock is tried, so the settings name the new pattern and color even if no
    // brush gets selected.
    w.fill_settings.store({USER_FILL, color});
    const auto brush = Brush::pattern(gravo::draw::brushRows(rows));
    gravo::DrawLock lock(w);
    if (!lock) return;
    w.page_dc.selectBrush(brush, w.activePage());
}

void getfillsettings(fillsettingstype* fillinfo) {
    const fillsettingstype settings = gravo::draw::currentWindow().fill_settings.load();
    if (fillinfo) *fillinfo = settings;
}

void getfillpattern(char* pattern) {
    const auto stored = gravo::draw::currentWindow().user_fill_pattern.load();
    if (pattern == nullptr) return;
    // Writes exactly eight bytes and no terminator, so the caller's array needs room for eight; a
    // zero byte is an empty row, not an end.
    for (std::size_t i = 0; i < stored.size(); ++i) pattern[i] = stored[i];
}
