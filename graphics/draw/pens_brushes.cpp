// Drawing and background colors, the write mode and the line settings, and the
// pen built from them for all four pages. Fill brushes are in fill_styles.cpp.
#include "draw/pens_brushes.h"

#include "draw/color_conversion.h"
#include "draw/drawing_frame.h"
#include "graphics.h"

using gravo::DrawLock;
using gravo::draw::currentWindow;
using gravo::draw::PenStyle;
using gravo::draw::toDeviceColor;

namespace {

// Line styles outside SOLID_LINE..USERBIT_LINE draw solid.
PenStyle styleFor(const linesettingstype& settings) {
    switch (settings.linestyle) {
        case DOTTED_LINE:
            return gravo::draw::DOTTED;
        case CENTER_LINE:
            return gravo::draw::CENTER;
        case DASHED_LINE:
            return gravo::draw::DASHED;
        case USERBIT_LINE:
            return gravo::draw::userStyleFromPattern(settings.upattern);
        default:
            return gravo::draw::SOLID;
    }
}

// Caller holds draw_mutex.
void selectNewPens(gravo::WindowData& w) {
    const linesettingstype settings = w.line_settings.load();
    w.page_dc.selectLinePen(settings.thickness, styleFor(settings).inUse(), w.activePage());
}

}  // namespace

PenStyle CreateUserStyle() {
    return gravo::draw::userStyleFromPattern(currentWindow().line_settings.load().upattern);
}

void CreateNewPen() {
    auto& w = currentWindow();
    DrawLock lock(w);
    if (lock) selectNewPens(w);
}

// The pages take the text color and the pen's color together, under one hold of
// draw_mutex, when they are next reached.
void setcolor(int color) {
    auto& w = currentWindow();
    w.draw_color = color;
    w.page_dc.setInk(toDeviceColor(color));
}

int getcolor() {
    return currentWindow().draw_color;
}

void setbkcolor(int color) {
    auto& w = currentWindow();
    w.back_color = color;
    const auto device = toDeviceColor(color);
    DrawLock lock(w);
    if (!lock) return;
    w.page_dc.setBackgroundColor(device, w.activePage());
}

int getbkcolor() {
    return currentWindow().back_color;
}

void setwritemode(int mode) {
    gravo::PageLock page;
    if (!page) return;
    if (mode == 0) page->setMixMode(gravo::gdi::MixMode::CopyPen);
    if (mode == 1) page->setMixMode(gravo::gdi::MixMode::XorPen);
}

void setlinestyle(int linestyle, unsigned upattern, int thickness) {
    currentWindow().line_settings.store({linestyle, upattern, thickness});
    CreateNewPen();
}

void getlinesettings(linesettingstype* lineinfo) {
    const linesettingstype settings = currentWindow().line_settings.load();
    if (lineinfo) *lineinfo = settings;
}
