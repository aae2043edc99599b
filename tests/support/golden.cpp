// Golden pictures: comparison, the update switch and the failure pictures.
#include "support/golden.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/picture/file_bytes.h"
#include "platform/picture/picture.h"
#include "platform/picture/png_writer.h"

namespace gravo::test {

namespace {

// Compares a picture pixel by pixel with the stored PNG of the same name, or writes that PNG when
// GRAVO_UPDATE_GOLDEN is 1. On a mismatch expectPicture leaves the actual picture in the output
// folder, adds a difference picture if there was a golden to compare with, and names the files in
// the failure. Without GRAVO_GOLDEN_WITH_PNG the reader and writer are stubs and the comparison is
// skipped.
std::filesystem::path goldenPath(std::string_view name) {
    return std::filesystem::path(GRAVO_GOLDEN_DIR) / (std::string(name) + ".png");
}

std::filesystem::path outputPath(std::string_view name, std::string_view suffix) {
    // Never the source tree: CTest names a folder in the build tree, by hand runs
    // get the system's temporary folder.
    const char* dir = std::getenv("GRAVO_GOLDEN_OUT");
    // A variable that is set but empty counts as unset; an empty folder would put the pictures in
    // the current directory.
    std::filesystem::path folder = dir && *dir ? dir : ::testing::TempDir();
    return folder / (std::string(name) + std::string(suffix) + ".png");
}

bool updating() {
    const char* update = std::getenv("GRAVO_UPDATE_GOLDEN");
    // Only "1" turns updating on, so a value of "0" still compares.
    return update && std::string_view(update) == "1";
}

constexpr gdi::Pixel kMismatch = 0xFF0000;

// Differing pixels in red, the rest the golden's at a quarter of their brightness.
Picture diffPicture(const Picture& actual, const Picture& golden) {
    // Takes the larger width and the larger height, so 10 x 8 against 8 x 10 gives 10 x 10. The
    // corner that lies in neither picture is shown as differing.
    Picture diff{std::max(actual.width, golden.width), std::max(actual.height, golden.height), {}};
    for (int y = 0; y < diff.height; ++y)
        for (int x = 0; x < diff.width; ++x) {
            const bool inActual = actual.bounds().contains({x, y});
            const bool inGolden = golden.bounds().contains({x, y});
            // The bounds are tested first, so at() is not asked for a pixel outside either
            // picture. The mask removes the bits that the shift carries into the next channel:
            // 0x80FF40 becomes 0x203FD0, then 0x203F10. No channel exceeds 0x3F afterwards, so a
            // matching pixel cannot look like the red of a mismatch.
            diff.pixels.push_back(inActual && inGolden && actual.at(x, y) == golden.at(x, y)
                                      ? (golden.at(x, y) >> 2) & 0x3F3F3F
                                      : kMismatch);
        }
    return diff;
}

}  // namespace

#ifdef GRAVO_GOLDEN_WITH_PNG
// Through the library's own PNG reader and writer, so that the goldens are read the
// same way wherever the library reads PNG.
bool writePng(const std::string& path, const Picture& picture) {
    auto copy = gdi::Bitmap::createForOverwrite(picture.width, picture.height);
    if (!copy) return false;
    // Every row is filled, so nothing of the bitmap's first contents gets into the file.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.view().row(y), picture.width, copy->pixels().row(y));
    return platform::writePng(*copy, path);
}

std::optional<Picture> readPng(const std::string& path) {
    const platform::FileBytes file = platform::readFileBytes(path);
    if (file.status != platform::FileBytes::Status::Ok) return std::nullopt;
    auto picture = platform::readPng(file.bytes);
    if (!picture) return std::nullopt;
    return Picture::of(picture->pixels.pixels());
}

#else
bool writePng(const std::string&, const Picture&) {
    return false;
}

std::optional<Picture> readPng(const std::string&) {
    return std::nullopt;
}
#endif

void expectPicture(std::string_view name, const Picture& picture) {
#ifndef GRAVO_GOLDEN_WITH_PNG
    // GTEST_SKIP returns from this function only; the calling test goes on after it.
    GTEST_SKIP() << "golden pictures need a PNG reader, which this build has not";
#endif
    const auto golden = goldenPath(name);
    if (updating()) {
        std::filesystem::create_directories(golden.parent_path());
        // An update compares nothing, so it fails only if the file cannot be written.
        if (!writePng(golden.string(), picture)) ADD_FAILURE() << "cannot write " << golden;
        return;
    }
    const auto expected = readPng(golden.string());
    // The sizes are compared first, so that one index means the same place in both pictures and
    // stays in range.
    bool same = expected && expected->width == picture.width && expected->height == picture.height;
    std::size_t differing = 0;
    if (same) {
        for (std::size_t i = 0; i < picture.pixels.size(); ++i)
            differing += expected->pixels[i] != picture.pixels[i];
        same = differing == 0;
    }
    if (same) return;

    const auto actualPath = outputPath(name, "_actual");
    // Made from the full path, so a name with a folder in it works too. The difference picture
    // goes to the same place.
    std::filesystem::create_directories(actualPath.parent_path());
    writePng(actualPath.string(), picture);
    std::ostringstream why;
    if (!expected) {
        why << "no golden picture " << golden << " (run with GRAVO_UPDATE_GOLDEN=1 to make it)";
    } else {
        why << "picture differs from " << golden << ": ";
        // Pixels are counted only when the sizes agree, so a count of zero here means that the
        // sizes differ.
        if (differing)
            why << differing << " pixels";
        else
            why << picture.width << " x " << picture.height << " against " << expected->width << " x "
                << expected->height;
        const auto diffPath = outputPath(name, "_diff");
        writePng(diffPath.string(), diffPicture(picture, *expected));
        why << "; see " << diffPath;
    }
    // ADD_FAILURE does not stop the test, so one run can report several pictures.
    ADD_FAILURE() << why.str() << "; actual picture in " << actualPath;
}

}  // namespace gravo::test
