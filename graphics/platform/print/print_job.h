// One printed page and the job that carries it: a line of text and a picture, both
// placed in printer dots from the top left corner of the printable area, sent to a
// printer as one job of one page. Each printing system draws it in its own way
// (CUPS: a PDF document drawn with cairo; Windows: the printer's device context).
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/geometry.h"
#include "platform/print/printers.h"

namespace gravo::platform::print {

struct PageText {
    std::string text;  // Latin-1 bytes, drawn in a plain sans font at 10 points
    gdi::Point topLeft{};
};

struct PagePicture {
    gdi::Bitmap pixels;  // shown pixel for pixel, without smoothing
    gdi::Rect at{};      // where it is stretched to, in dots
};

struct PageContent {
    Media media;
    Resolution resolution;
    std::optional<PageText> title;
    std::optional<PagePicture> picture;
};

// Prints the page on the printer described by props as one job named jobName. A
// printer that takes no pictures gets the title alone.
JobResult printPage(const PrinterProperties& props, const std::string& jobName,
                    const PageContent& page);

}  // namespace gravo::platform::print
