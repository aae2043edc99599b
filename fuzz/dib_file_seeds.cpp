// Seeds for fuzz_dib_file: bitmap files of a small picture at every depth and
// compression the DIB utilities write, and a larger header and top-down rows that
// other writers make.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dibutil.h"
#include "image/handles.h"

namespace {

// Paints one small picture, saves it as a bitmap file in six formats, then patches the bytes of
// the 24-bit file into two more variants. That file is read back from disk, so it must be written
// before them. save takes over the DIB it is given and destroys it whether or not the write
// succeeded; a null DIB counts as a failure.
bool save(gravo_dib dib, const std::string& path) {
    const bool ok = dib && SaveDIB(dib, path.c_str()) == 0;
    DestroyDIB(dib);
    return ok;
}

std::vector<char> readAll(const std::string& path) {
    std::vector<char> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

bool writeAll(const std::string& path, const std::vector<char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write, and a failed close counts as a failure because
    // buffered bytes may reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
        return 2;
    }
    using namespace gravo;
    const std::string folder = argv[1];
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) return 1;
    auto picture = gdi::Bitmap::create(13, 6);
    if (!picture) return 1;
    const auto pixels = picture->pixels();
    // Red changes every three columns and blue once, at x = 6, which leaves short runs for the RLE
    // formats. The pixel at x = 7, y = 2 is 0x785000.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.row(y)[x] = static_cast<gdi::Pixel>((x / 3 * 60) << 16 | (y * 40) << 8 | (x < 6 ? 255 : 0));
    const auto bitmap = image::makeBitmapHandle(*picture);
    struct Format {
        const char* name;
        std::uint16_t bits;
        std::uint32_t compression;
    };
    const Format formats[] = {{"1", 1, BI_RGB},  {"4", 4, BI_RGB},     {"8", 8, BI_RGB},
                              {"24", 24, BI_RGB}, {"rle4", 4, BI_RLE4}, {"rle8", 8, BI_RLE8}};
    for (const Format& f : formats) {
        if (!save(ChangeBitmapFormat(bitmap.get(), f.bits, f.compression, nullptr),
                  folder + "/seed_" + f.name + ".bmp"))
            return 1;
    }
    // A 24-bit file with its rows top-down, and one with a 124-byte header.
    std::vector<char> file = readAll(folder + "/seed_24.bmp");
    // The 14-byte file header and 40-byte info header must be there before the copies below are
    // patched; an unreadable file arrives here empty.
    if (file.size() < 54) return 1;
    std::vector<char> topDown = file;
    // A negative height marks rows as top-down. The rows themselves keep their order, so this seed
    // shows the picture upside down.
    const std::int32_t negative = -pixels.height;
    std::memcpy(topDown.data() + 22, &negative, 4);
    if (!writeAll(folder + "/seed_24_top_down.bmp", topDown)) return 1;
    std::vector<char> large(file.begin(), file.begin() + 54);
    // 84 zero bytes stretch the info header from 40 to 124, which moves the pixels from offset 54
    // to 138; the size and offset fields must both follow.
    large.insert(large.end(), 84, 0);
    large.insert(large.end(), file.begin() + 54, file.end());
    const std::uint32_t headerSize = 124, offBits = 14 + 124;
    std::memcpy(large.data() + 14, &headerSize, 4);
    std::memcpy(large.data() + 10, &offBits, 4);
    return writeAll(folder + "/seed_24_header_124.bmp", large) ? 0 : 1;
}
