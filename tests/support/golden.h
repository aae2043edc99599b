// Golden pictures: a picture a test draws, compared pixel for pixel with the one
// stored under tests/golden/<name>.png.
//
// On a mismatch (or a missing golden) the test fails and <name>_actual.png and
// <name>_diff.png (differing pixels red on a dimmed copy of the golden) are written
// to the folder named by GRAVO_GOLDEN_OUT (CTest sets build/<preset>/golden-out),
// or the system's temporary folder. With
// GRAVO_UPDATE_GOLDEN=1 in the environment the goldens are rewritten instead: do
// that only after looking at the new pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "support/picture.h"

namespace gravo::test {

// Fails the running test (without ending it) when the picture differs from the
// golden of that name.
void expectPicture(std::string_view name, const Picture& picture);

// The file format underneath (opaque RGB PNG), for tests that read or write pictures.
bool writePng(const std::string& path, const Picture& picture);
std::optional<Picture> readPng(const std::string& path);

}  // namespace gravo::test
