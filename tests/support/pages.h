// What a window's pages hold, read under draw_mutex: the whole page as a Picture,
// one pixel, a text picture of a rectangle, a count of one color. They work on any
// window's record, whichever backend shows it; page is 0..3 or kActivePage, the page
// the window draws into at the time of the call, and always comes last.
#pragma once

#include "platform/gdi/color.h"
#include "platform/gdi/geometry.h"
#include "support/picture.h"
#include "support/text_picture.h"
#include "window/window_data.h"

namespace gravo::test {

inline constexpr int kActivePage = -1;

// The whole page.
Picture pageCopy(WindowData& w, int page = kActivePage);
// A page's pixel as a device color (kInvalidColor outside the page).
gdi::ColorRef pagePixel(WindowData& w, int x, int y, int page = kActivePage);
TextPicture pagePicture(WindowData& w, gdi::Rect r, const Legend& legend, int page = kActivePage);
// How many pixels of r have this device color.
int countColor(WindowData& w, gdi::Rect r, gdi::ColorRef color, int page = kActivePage);

}  // namespace gravo::test
