// Golden pictures: a picture a test draws, compared pixel for pixel with the one
// stored under tests/golden/<name>.ppm (binary PPM, which every image tool opens).
//
// On a mismatch (or a missing golden) the test fails and <name>_actual.ppm and
// <name>_diff.ppm (differing pixels red on a dimmed copy of the golden) are written
// to the folder named by GRAVO_GOLDEN_OUT, or the working directory. With
// GRAVO_UPDATE_GOLDEN=1 in the environment the goldens are rewritten instead: do
// that only after looking at the new pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/bitmap.h"

namespace gravo::test {

// Fails the running test (without ending it) when the picture differs from the
// golden of that name.
void expectPicture(std::string_view name, const gdi::PixelView& picture);
inline void expectPicture(std::string_view name, const gdi::Bitmap& picture) {
    expectPicture(name, picture.pixels());
}

// The plain format underneath, for tools and tests that read or write pictures.
bool writePpm(const std::string& path, const gdi::PixelView& picture);
std::optional<gdi::Bitmap> readPpm(const std::string& path);

}  // namespace gravo::test
