// The text settings of a window: font, direction, size, justification and the
// user size factors, with the checks that keep bad values out (sizes past the
// largest draw at the largest), and the measures textwidth and textheight.
#include <algorithm>

#include "draw/drawing_frame.h"
#include "draw/text_layout.h"
#include "graphics.h"

namespace {

bool oneOf3(int v) {
    return v >= 0 && v <= 2;
}

}  // namespace

void settextstyle(int font, int direction, int charsize) {
    auto& w = gravo::draw::currentWindow();
    if (font < DEFAULT_FONT || font > BOLD_FONT) {
        w.error_code = grInvalidFontNum;
        return;
    }
    if ((direction != HORIZ_DIR && direction != VERT_DIR) || charsize < 0) {
        w.error_code = grError;
        return;
    }
    w.text_settings.update([&](textsettingstype& t) {
        t.font = font;
        t.direction = direction;
        t.charsize = std::min(charsize, gravo::draw::text::kMaxCharSize);
    });
}

void gettextsettings(textsettingstype* texttypeinfo) {
    auto& w = gravo::draw::currentWindow();
    if (texttypeinfo != nullptr) *texttypeinfo = w.text_settings.load();
}

void settextjustify(int horiz, int vert) {
    auto& w = gravo::draw::currentWindow();
    if (!oneOf3(horiz) || !oneOf3(vert)) {
        w.error_code = grError;
        return;
    }
    w.text_settings.update([&](textsettingstype& t) {
        t.horiz = horiz;
        t.vert = vert;
    });
}

void setusercharsize(int multx, int divx, int multy, int divy) {
    auto& w = gravo::draw::currentWindow();
    if (multx <= 0 || divx <= 0 || multy <= 0 || divy <= 0) {
        w.error_code = grError;
        return;
    }
    w.user_char_size.store({multx, divx, multy, divy});
}

int textwidth(const char* textstring) {
    auto& w = gravo::draw::currentWindow();
    if (textstring == nullptr) return 0;
    // The 64-bit width of a very long string is clamped to int here.
    return gravo::draw::saturate(gravo::draw::text::width(gravo::draw::text::styleOf(w), textstring));
}

// The string is only tested for null; an empty one still gets the full height of the style.
int textheight(const char* textstring) {
    auto& w = gravo::draw::currentWindow();
    if (textstring == nullptr) return 0;
    return gravo::draw::text::height(gravo::draw::text::styleOf(w));
}
