// PNG files of our own making, for a build without libpng whose system cannot encode
// one on any thread at any moment (the browser: its encoder is the page's, which a
// program that is exiting cannot ask). 8-bit RGB rows without filters, compressed
// by LZ77 over a 32 KiB window with deflate's fixed Huffman codes: long runs of one
// colour, what pictures of this library mostly are, shrink to little.
#pragma once

#include <cstdint>
#include <span>

#include "platform/picture/png_writer.h"

namespace gravo::platform {

// The file's bytes for packed BGR rows, top row first (encodePng's rows).
EncodedPng deflatePng(std::span<const std::uint8_t> bgrRows, int width, int height);

}  // namespace gravo::platform
