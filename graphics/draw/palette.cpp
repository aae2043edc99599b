// The palette calls: the sixteen entries of GRAVO__Colors read and changed by
// number. Pages hold true colors, so a change reaches later drawing only; the
// colors that open windows had already turned into pens and brushes are turned
// again, so that they draw with the new entry too.
#include <algorithm>

#include "draw/color_conversion.h"
#include "draw/drawing_frame.h"
#include "graphics.h"
#include "window/window_table.h"

namespace {

constexpr palettetype kDefaultPalette{16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}};
palettetype defaultPaletteCopy = kDefaultPalette;

constexpr int kLeaveEntry = -1;

bool isEntry(int colornum) {
    return colornum >= 0 && colornum <= MAXCOLORS;
}

// What an entry becomes for a color value: a palette number names its default color.
gravo::gdi::ColorRef entryColor(int color) {
    const auto value = static_cast<unsigned>(color);
    return value <= MAXCOLORS ? gravo::draw::kPaletteColors[value] : value & 0x00FFFFFFu;
}

// Each open window chooses its drawing, background and fill colors again, as the
// program's own calls would, so that their pens and brushes take up the new
// entries. Only the count of windows comes from the table; the rest is the
// interface's own calls.
void rechooseColors() {
    const int current = getcurrentwindow();
    for (int id = 0; id < GRAVO__WindowCount; ++id) {
        setcurrentwindow(id);
        if (getcurrentwindow() != id) continue;  // closed
        setcolor(getcolor());
        setbkcolor(getbkcolor());
        // A user pattern takes its ink at each fill; the other styles hold it in the brush.
        fillsettingstype fill{};
        getfillsettings(&fill);
        if (fill.pattern != USER_FILL) setfillstyle(fill.pattern, fill.color);
    }
    setcurrentwindow(current);
}

// Records grError in the current window and says false for a bad entry number.
bool checkEntry(int colornum) {
    auto& w = gravo::draw::currentWindow();
    if (isEntry(colornum)) return true;
    w.error_code = grError;
    return false;
}

}  // namespace

void getpalette(palettetype* palette) {
    if (!palette) return;
    palette->size = static_cast<unsigned char>(GRAVO__Colors.size());
    for (std::size_t i = 0; i < GRAVO__Colors.size(); ++i) {
        const auto entry = GRAVO__Colors[i];
        const auto* known = std::find(gravo::draw::kPaletteColors.begin(),
                                      gravo::draw::kPaletteColors.end(), entry);
        palette->colors[i] = known != gravo::draw::kPaletteColors.end()
                                 ? static_cast<int>(known - gravo::draw::kPaletteColors.begin())
                                 : static_cast<int>(entry | gravo::draw::kDirectColorMark);
    }
}

void setpalette(int colornum, int color) {
    if (!checkEntry(colornum)) return;
    GRAVO__Colors[static_cast<std::size_t>(colornum)] = entryColor(color);
    rechooseColors();
}

void setallpalette(const palettetype* palette) {
    auto& w = gravo::draw::currentWindow();
    if (!palette || palette->size > MAXCOLORS + 1) {
        w.error_code = grError;
        return;
    }
    for (std::size_t i = 0; i < palette->size; ++i) {
        if (palette->colors[i] != kLeaveEntry) GRAVO__Colors[i] = entryColor(palette->colors[i]);
    }
    rechooseColors();
}

palettetype* getdefaultpalette() {
    // A copy the caller may write into without changing what the next call returns.
    defaultPaletteCopy = kDefaultPalette;
    return &defaultPaletteCopy;
}

int getpalettesize() {
    return MAXCOLORS + 1;
}

void setrgbpalette(int colornum, int red, int green, int blue) {
    if (!checkEntry(colornum)) return;
    GRAVO__Colors[static_cast<std::size_t>(colornum)] =
        gravo::gdi::rgb(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                        static_cast<std::uint8_t>(blue));
    rechooseColors();
}
