// Comparing two pictures as a grader does: a pixel differs when one of its
// channels differs by more than the tolerance. The picture of where shows the
// differing pixels red on a dimmed copy of the first.
#include "compare.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/picture/file_bytes.h"
#include "platform/picture/picture.h"
#include "platform/picture/png_writer.h"

namespace gravo::runner {

namespace {

namespace gdi = gravo::gdi;

// Returns the pixels of a raster picture. On failure it has already printed the reason and returns
// nullopt, so the caller only picks the exit status.
std::optional<gdi::Bitmap> readPicture(const std::string& path) {
    const auto file = platform::readFileBytes(path);
    if (file.status != platform::FileBytes::Status::Ok) {
        std::fprintf(stderr, "gravo-run compare: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    auto picture = platform::loadPicture(file.bytes);
    // One null check covers both a load that failed and a picture whose content is something other
    // than a raster.
    auto* raster = picture ? std::get_if<platform::RasterPicture>(&picture->content) : nullptr;
    if (!raster) {
        std::fprintf(stderr, "gravo-run compare: %s is not a picture this build reads\n",
                     path.c_str());
        return std::nullopt;
    }
    return std::move(raster->pixels);
}

// The casts to int come before the subtraction so that it can go below zero: 0x10 against 0x20
// gives 16 in either order.
int channelDifference(gdi::Pixel a, gdi::Pixel b, int shift) {
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

}  // namespace

int comparePictures(const CompareOptions& o) {
    const auto a = readPicture(o.first);
    const auto b = readPicture(o.second);
    // Tested only after both reads, so two unreadable pictures are both reported in one run.
    if (!a || !b) return 2;
    if (a->width() != b->width() || a->height() != b->height()) {
        std::fprintf(stderr, "gravo-run compare: the sizes differ: %s is %d x %d, %s is %d x %d\n",
                     o.first.c_str(), a->width(), a->height(), o.second.c_str(), b->width(),
                     b->height());
        return 2;
    }
    std::optional<gdi::Bitmap> where;
    if (!o.diffPath.empty()) where = gdi::Bitmap::create(a->width(), a->height());
    long long differing = 0;
    for (int y = 0; y < a->height(); ++y) {
        const gdi::Pixel* ra = a->pixels().row(y);
        const gdi::Pixel* rb = b->pixels().row(y);
        gdi::Pixel* out = where ? where->pixels().row(y) : nullptr;
        for (int x = 0; x < a->width(); ++x) {
            bool differs = false;
            // Bits 24 to 31 are not compared. One channel is enough, and the limit itself still
            // passes: with tolerance 8, a difference of 8 is equal and 9 differs.
            for (int shift : {0, 8, 16})
                if (channelDifference(ra[x], rb[x], shift) > o.tolerance) differs = true;
            differing += differs;
            // The shift quarters all three channels at once; the mask drops the bits that slid in
            // from the channel above. 0xFF8040 becomes 0x3FE010, then 0x3F2010.
            if (out) out[x] = differs ? 0xFF0000u : (ra[x] >> 2) & 0x3F3F3Fu;
        }
    }
    // Printed before the picture is written, so the count is out even when writing fails and the
    // status is 2.
    std::printf("%lld\n", differing);
    if (where && !platform::writePng(*where, o.diffPath)) {
        std::fprintf(stderr, "gravo-run compare: cannot write %s\n", o.diffPath.c_str());
        return 2;
    }
    return differing ? 1 : 0;
}

}  // namespace gravo::runner
