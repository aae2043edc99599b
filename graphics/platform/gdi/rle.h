// Run-length compression of 8-bit and 4-bit DIB rows (RLE8, RLE4), bottom row first.
// A stream is pairs of bytes: a count n > 0 and a value give n pixels (RLE4: the
// value's two nibbles by turns); a 0 is an escape: 0 0 ends a row, 0 1 ends the
// bitmap, 0 2 dx dy moves right and up, 0 n (n >= 3) starts n pixels given one by
// one (RLE4: two to a byte), padded to a whole number of 16-bit words.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace gravo::gdi {

// The stream of uncompressed rows (height rows of dibRowBytes(width, bitCount)),
// bitCount 8 or 4: runs of three or more equal pixels as counts, the rest as
// literal runs. Empty for another bit count or rows of the wrong size.
std::vector<std::uint8_t> encodeRle(std::span<const std::uint8_t> rows, int width, int height,
                                    int bitCount);

// Decodes a stream into out (height rows of dibRowBytes(width, bitCount), set to 0
// first). Pixels that the stream places outside the picture are dropped, and a
// stream that ends early (truncated, or without its end mark) leaves the pixels it
// did not reach at 0: nothing outside the stream or out is touched. False only for
// a bit count other than 8 or 4 or an out of the wrong size.
bool decodeRle(std::span<const std::uint8_t> stream, int width, int height, int bitCount,
               std::span<std::uint8_t> out);

}  // namespace gravo::gdi
