// Helpers of the DIB utilities' tests: pictures with known pixels, a temporary
// folder, bitmap files built field by field (well-formed or not), reading files
// and blocks back, and DIB handles that free themselves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "dibutil.h"
#include "image/handles.h"
#include "platform/gdi/bitmap.h"

namespace gravo::test {

using image::UniqueBitmap;
using image::UniqueDib;
using image::UniquePalette;
using Bytes = std::vector<std::uint8_t>;

// A width x height picture whose pixels all differ from their neighbours:
// red = 37x, green = 53y, blue = x + y (mod 256).
gdi::Bitmap gradient(int width, int height);
image::UniqueBitmap bitmapHandle(const gdi::Bitmap& bitmap);

// The bytes of a locked-and-unlocked copy of a DIB's block.
Bytes blockBytes(gravo_dib dib);
gravo_dib_header headerOf(gravo_dib dib);
Bytes readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);
// ReadDIBFile of bytes, through a stream in memory.
UniqueDib readDib(const Bytes& file);

// A bitmap file built field by field: the file header, a 40-byte header (or
// headerSize bytes, the rest zero), the table and the rows as given.
struct BmpFile {
    std::uint16_t type = 0x4D42;
    std::uint32_t offBits = 0;  // 0: computed (14 + header + table)
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::uint32_t clrUsed = 0;
    Bytes table;
    Bytes rows;
    Bytes bytes() const;
};

// A temporary folder, removed with everything in it when the object ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path(const std::string& name) const { return folder_ / name; }

private:
    std::filesystem::path folder_;
};

// A folder of its own for each test; the injected failures are undone afterwards.
class DibTest : public ::testing::Test {
protected:
    void TearDown() override;
    std::filesystem::path path(const std::string& name) const { return files_.path(name); }

private:
    TempFolder files_;
};

}  // namespace gravo::test

namespace gravo::test {

// Runs a program found on PATH with an argument vector (no shell) and returns what
// it printed on standard output; started false when it could not be run.
struct ToolRun {
    bool started = false;
    int exitStatus = -1;
    std::string output;
};
ToolRun runTool(const std::vector<std::string>& argv);

}  // namespace gravo::test
