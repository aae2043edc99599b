// Where the title and the picture go on a printed page, in printer dots from the
// top left corner of the printable area: the title at the margins, the picture a
// quarter inch lower when there is a title, scaled to the asked width in inches
// with its proportions kept in inches whatever the resolution across and down.
// Each conversion from inches to dots truncates toward zero on its own.
#pragma once

#include "platform/gdi/geometry.h"
#include "platform/print/printers.h"

namespace gravo::image {

struct PrintLayout {
    gdi::Point title{};    // top left corner of the title line
    gdi::Rect picture{};   // where the picture is stretched to (empty: nowhere)
};

// w x h: the picture's size in pixels (both at least 1).
PrintLayout layoutPrintedPage(platform::print::Resolution dpi, double widthInches,
                              double leftMargin, double topMargin, bool hasTitle, int w, int h);

}  // namespace gravo::image
