// One printed page as a PDF document drawn with cairo: a line of text and a
// picture, both placed in printer dots from the top left corner of the printable
// area, as a printer's own drawing context would take them.
//
// Knows nothing of printers or jobs: the caller says the sheet, the resolution and
// where things go, and sends the document on.
#pragma once

#include <optional>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/geometry.h"
#include "printers.h"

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

// The PDF document of that one page; nullopt when cairo could not make it.
std::optional<std::string> renderPdfPage(const PageContent& page);

}  // namespace gravo::platform::print
