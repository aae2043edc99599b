// One printed page as a PDF document drawn with cairo: a line of text and a
// picture, both placed in printer dots from the top left corner of the printable
// area, as a printer's own drawing context would take them.
//
// Knows nothing of printers or jobs: the caller says the sheet, the resolution and
// where things go, and sends the document on.
#pragma once

#include <optional>
#include <string>

#include "platform/print/print_job.h"

namespace gravo::platform::print {

// The PDF document of that one page; nullopt when cairo could not make it.
std::optional<std::string> renderPdfPage(const PageContent& page);

}  // namespace gravo::platform::print
