// Writing a bitmap as a PNG file (8-bit RGB, no alpha), whole or not at all.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/write_whole_file.h"
#include "platform/gdi/bitmap.h"

namespace gravo::platform {

FileWriteResult writePng(const gdi::Bitmap& bitmap, const std::string& path);

// The file's bytes for packed BGR rows, top row first, by this build's encoder
// (libpng, or the system's codecs); no bytes and the reason when it has none.
struct EncodedPng {
    std::vector<std::uint8_t> bytes;
    std::string failure;
};
EncodedPng encodePng(std::span<const std::uint8_t> bgrRows, int width, int height);

}  // namespace gravo::platform
