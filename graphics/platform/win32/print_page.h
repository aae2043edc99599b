// A printed page drawn on a device context of the Windows printing system (or any
// other): the title with a 10-point sans font at its corner, the picture stretched
// to its rectangle in dots by one StretchDIBits, each dot one pixel's colour.
#pragma once

#include <windows.h>

#include <string>

#include "platform/print/print_job.h"

namespace gravo::platform::print {

// Empty when drawn, else what failed.
std::string drawPage(HDC dc, const PageContent& page, bool takesPictures);

}  // namespace gravo::platform::print
