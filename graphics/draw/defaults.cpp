// graphdefaults: every drawing setting of a window back to its default, in this
// order. Leaves the pixels, the mix modes, user_fill_pattern and
// line_settings.upattern alone, and asks for no repaint.
#include "draw/color_conversion.h"
#include "draw/drawing_frame.h"
#include "graphics.h"

void graphdefaults() {
    auto& w = gravo::draw::currentWindow();
    setviewport(0, 0, w.width, w.height, 0);
    w.mouse_x = 0;
    w.mouse_y = 0;
    w.auto_refresh = true;
    gravo::draw::setPalette(gravo::draw::kPaletteColors);
    setbkcolor(BLACK);
    // Directly, without setcolor: the pages keep the stock pen until the next
    // setcolor or setlinestyle.
    w.draw_color = WHITE;
    w.fill_settings.store({SOLID_FILL, WHITE});
    {
        gravo::DrawLock lock(w);
        if (lock) {
            const std::size_t active = w.activePage();
            w.page_dc.selectStockPen(gravo::draw::toDeviceColor(WHITE), active);
            w.page_dc.selectBrush(gravo::gdi::Brush::stockWhite(), active);
        }
    }
    w.text_settings.store({DEFAULT_FONT, HORIZ_DIR, 1, LEFT_TEXT, TOP_TEXT});
    w.user_char_size.store({});
    w.error_code = grOk;
    w.line_settings.update([](linesettingstype& s) {
        s.linestyle = SOLID_LINE;
        s.thickness = NORM_WIDTH;
    });
    const bool doubled = w.double_buffered;
    w.active_page = doubled ? 1 : 0;
    w.visual_page = 0;
    w.aspect.store({10000, 10000});
}
