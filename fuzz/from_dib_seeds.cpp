// Seeds for fuzz_from_dib: a small picture as rows of every depth the layer writes,
// bottom-up and top-down.
#include <cstdio>
#include <filesystem>
#include <string>

#include "from_dib_input.h"
#include "platform/gdi/bitmap.h"

// Paints a 7 x 5 picture, converts it to a DIB at four depths and encodes each DIB twice, once per
// row direction, which makes eight seed files. The encoding comes from FromDibInput, whose parse
// reads the same layout back.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
        return 2;
    }
    using namespace gravo;
    std::filesystem::create_directories(argv[1]);
    auto picture = gdi::Bitmap::create(7, 5);
    if (!picture) return 1;
    const auto pixels = picture->pixels();
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.row(y)[x] = static_cast<gdi::Pixel>((x * 40) << 16 | (y * 60) << 8 | (x + y) * 20);
    for (int bits : {1, 4, 8, 24}) {
        auto dib = gdi::toDib(*picture, bits);
        if (!dib) return 1;
        for (int direction : {1, -1}) {
            // Only the sign of the height changes, 5 and then -5, while the row bytes stay as they
            // are, so the two seeds describe vertically mirrored pictures.
            dib->height = direction * pixels.height;
            const auto bytes = fuzz::FromDibInput::encode(*dib);
            const std::string path = std::string(argv[1]) + "/seed_" + std::to_string(bits) +
                                     (direction > 0 ? "_up" : "_down");
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f) return 1;
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    return 0;
}
