// Golden pictures: comparison, the update switch and the failure pictures.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace gravo::test {

namespace {

std::filesystem::path goldenPath(std::string_view name) {
    return std::filesystem::path(GRAVO_GOLDEN_DIR) / (std::string(name) + ".ppm");
}

std::filesystem::path outputPath(std::string_view name, std::string_view suffix) {
    const char* dir = std::getenv("GRAVO_GOLDEN_OUT");
    std::filesystem::path folder = dir && *dir ? dir : ".";
    return folder / (std::string(name) + std::string(suffix) + ".ppm");
}

bool updating() {
    const char* update = std::getenv("GRAVO_UPDATE_GOLDEN");
    return update && std::string_view(update) == "1";
}

constexpr gdi::Pixel kMismatch = 0xFF0000;

// Differing pixels in red, the rest the golden's at a quarter of their brightness.
std::optional<gdi::Bitmap> diffPicture(const gdi::PixelView& actual, const gdi::PixelView& golden) {
    const int width = std::max(actual.width, golden.width);
    const int height = std::max(actual.height, golden.height);
    auto diff = gdi::Bitmap::create(width, height);
    if (!diff) return std::nullopt;
    const gdi::PixelView out = diff->pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inActual = x < actual.width && y < actual.height;
            const bool inGolden = x < golden.width && y < golden.height;
            if (inActual && inGolden && actual.row(y)[x] == golden.row(y)[x])
                out.row(y)[x] = (golden.row(y)[x] >> 2) & 0x3F3F3F;
            else
                out.row(y)[x] = kMismatch;
        }
    return diff;
}

}  // namespace

bool writePpm(const std::string& path, const gdi::PixelView& picture) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
    std::vector<char> row(static_cast<std::size_t>(picture.width) * 3);
    for (int y = 0; y < picture.height; ++y) {
        const gdi::Pixel* src = picture.row(y);
        for (int x = 0; x < picture.width; ++x) {
            row[3 * x] = static_cast<char>(src[x] >> 16);
            row[3 * x + 1] = static_cast<char>(src[x] >> 8);
            row[3 * x + 2] = static_cast<char>(src[x]);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return static_cast<bool>(out);
}

std::optional<gdi::Bitmap> readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    if (!(in >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255) return std::nullopt;
    in.get();  // the one white-space byte before the pixels
    auto picture = gdi::Bitmap::create(width, height);
    if (!picture) return std::nullopt;
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        if (!in.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size())))
            return std::nullopt;
        gdi::Pixel* dst = picture->pixels().row(y);
        for (int x = 0; x < width; ++x)
            dst[x] = gdi::Pixel{row[3 * x]} << 16 | gdi::Pixel{row[3 * x + 1]} << 8 | row[3 * x + 2];
    }
    return picture;
}

void expectPicture(std::string_view name, const gdi::PixelView& picture) {
    const auto golden = goldenPath(name);
    if (updating()) {
        std::filesystem::create_directories(golden.parent_path());
        if (!writePpm(golden.string(), picture)) ADD_FAILURE() << "cannot write " << golden;
        return;
    }
    const auto expected = readPpm(golden.string());
    bool same = expected && expected->width() == picture.width && expected->height() == picture.height;
    std::size_t differing = 0;
    if (same) {
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                differing += expected->pixels().row(y)[x] != picture.row(y)[x];
        same = differing == 0;
    }
    if (same) return;

    const auto actualPath = outputPath(name, "_actual");
    std::filesystem::create_directories(actualPath.parent_path());
    writePpm(actualPath.string(), picture);
    std::ostringstream why;
    if (!expected) {
        why << "no golden picture " << golden << " (run with GRAVO_UPDATE_GOLDEN=1 to make it)";
    } else {
        why << "picture differs from " << golden << ": ";
        if (differing)
            why << differing << " pixels";
        else
            why << picture.width << " x " << picture.height << " against " << expected->width() << " x "
                << expected->height();
        const auto diffPath = outputPath(name, "_diff");
        if (auto diff = diffPicture(picture, expected->pixels())) writePpm(diffPath.string(), diff->pixels());
        why << "; see " << diffPath;
    }
    ADD_FAILURE() << why.str() << "; actual picture in " << actualPath;
}

}  // namespace gravo::test
