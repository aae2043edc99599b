// RLE8 and RLE4 rows. The encoder keeps literal runs of at least three pixels (a
// shorter one cannot be written as such) and turns a run of three or more equal
// pixels into a count; it ends every row but the last with an end of row, and the
// last with the end of the bitmap.
#include "rle.h"

#include <algorithm>
#include <cstring>

#include "dib.h"

namespace gravo::gdi {

namespace {

// Turns rows of pixel values into a stream of byte pairs and back. encodeRle checks the sizes,
// then encodeRow cuts each row into counted runs and literals, which encodeRun and encodeLiteral
// append to one output vector. decodeRle walks the stream with a byte position and a pixel
// position, and its plot step drops what falls outside the picture. Both directions put the left
// pixel of a 4-bit pair in the high nibble. The run limit is what one count byte can hold.
constexpr int kMaxRun = 255;

unsigned pixelAt(const std::uint8_t* row, int x, int bitCount) {
    if (bitCount == 8) return row[x];
    return (x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2]) & 0x0Fu;
}

void setPixel(std::uint8_t* row, int x, int bitCount, unsigned value) {
    if (bitCount == 8) {
        row[x] = static_cast<std::uint8_t>(value);
        return;
    }
    // Two 4-bit pixels share this byte, so the write keeps the neighbour's nibble: with 0xAB,
    // setting an even x to 3 gives 0x3B.
    std::uint8_t& byte = row[x / 2];
    byte = x % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0F) | (value & 0x0F) << 4)
                      : static_cast<std::uint8_t>((byte & 0xF0) | (value & 0x0F));
}

// Equal pixels from x on, at most kMaxRun.
int runLength(const std::uint8_t* row, int x, int width, int bitCount) {
    // x must be below width, since this pixel is read before any bound is checked. The result is
    // at least 1, so encodeRow advances.
    const unsigned v = pixelAt(row, x, bitCount);
    int n = 1;
    while (x + n < width && n < kMaxRun && pixelAt(row, x + n, bitCount) == v) ++n;
    return n;
}

void put(std::vector<std::uint8_t>& out, unsigned a, unsigned b) {
    out.push_back(static_cast<std::uint8_t>(a));
    out.push_back(static_cast<std::uint8_t>(b));
}

void encodeRun(std::vector<std::uint8_t>& out, int count, unsigned value, int bitCount) {
    // The decoder takes the two nibbles by turns, so a 4-bit value is doubled: 5 becomes 0x55.
    put(out, static_cast<unsigned>(count), bitCount == 8 ? value : value << 4 | value);
}

void encodeLiteral(std::vector<std::uint8_t>& out, const std::uint8_t* row, int x, int count,
                   int bitCount) {
    // After a 0, a second byte of 1 or 2 would be read as end of bitmap or delta, so one or two
    // pixels go out as counts of 1.
    if (count < 3) {  // too short for a literal run: runs of one
        for (int i = 0; i < count; ++i) encodeRun(out, 1, pixelAt(row, x + i, bitCount), bitCount);
        return;
    }
    put(out, 0, static_cast<unsigned>(count));
    const std::size_t start = out.size();
    if (bitCount == 8) {
        out.insert(out.end(), row + x, row + x + count);
    } else {
        for (int i = 0; i < count; i += 2) {
            const unsigned high = pixelAt(row, x + i, 4);
            const unsigned low = i + 1 < count ? pixelAt(row, x + i + 1, 4) : 0;
            out.push_back(static_cast<std::uint8_t>(high << 4 | low));
        }
    }
    // A 4-bit literal of 5 pixels takes 3 bytes and gets one pad byte; decodeRle skips the same
    // padding.
    if ((out.size() - start) % 2 != 0) out.push_back(0);
}

void encodeRow(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width, int bitCount) {
    int x = 0;
    while (x < width) {
        const int run = runLength(row, x, width, bitCount);
        if (run >= 3) {
            encodeRun(out, run, pixelAt(row, x, bitCount), bitCount);
            x += run;
            continue;
        }
        // A literal run up to the next run of three, or kMaxRun pixels.
        int end = x + run;
        // Short runs are taken in whole until one of three or more begins: for 1 2 2 3 3 3, end
        // goes to 1, then 3, and stops, giving a literal of 3 pixels and then a run of 3.
        while (end < width && end - x < kMaxRun && runLength(row, end, width, bitCount) < 3) {
            end += runLength(row, end, width, bitCount);
        }
        // The last short run may overshoot: 254 plus a run of 2 makes 256, which the count byte
        // cannot hold, so the extra pixel starts the next piece.
        end = std::min(end, x + kMaxRun);
        encodeLiteral(out, row, x, end - x, bitCount);
        x = end;
    }
}

}  // namespace

std::vector<std::uint8_t> encodeRle(std::span<const std::uint8_t> rows, int width, int height,
                                    int bitCount) {
    std::vector<std::uint8_t> out;
    if ((bitCount != 8 && bitCount != 4) || width < 0 || height < 0) return out;
    const auto rowBytes = static_cast<std::size_t>(dibRowBytes(width, bitCount));
    if (rows.size() != rowBytes * static_cast<std::size_t>(height)) return out;
    for (int y = 0; y < height; ++y) {
        encodeRow(out, rows.data() + rowBytes * static_cast<std::size_t>(y), width, bitCount);
        if (y + 1 < height) put(out, 0, 0);
    }
    put(out, 0, 1);
    return out;
}

bool decodeRle(std::span<const std::uint8_t> stream, int width, int height, int bitCount,
               std::span<std::uint8_t> out) {
    if ((bitCount != 8 && bitCount != 4) || width < 0 || height < 0) return false;
    const auto rowBytes = static_cast<std::size_t>(dibRowBytes(width, bitCount));
    if (out.size() != rowBytes * static_cast<std::size_t>(height)) return false;
    std::fill(out.begin(), out.end(), std::uint8_t{0});

    std::int64_t x = 0, y = 0;  // wide: deltas may carry them far outside
    const auto plot = [&](unsigned value) {
        if (x < width && y < height) {
            setPixel(out.data() + rowBytes * static_cast<std::size_t>(y), static_cast<int>(x),
                     bitCount, value);
        }
        // Advances for dropped pixels too, and x does not wrap into the next row; only an end of
        // row or a delta changes y.
        ++x;
    };
    std::size_t i = 0;
    const std::size_t size = stream.size();
    while (i + 2 <= size && y < height) {
        const unsigned count = stream[i], value = stream[i + 1];
        i += 2;
        if (count > 0) {
            for (unsigned k = 0; k < count; ++k) {
                plot(bitCount == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 0x0Fu));
            }
            continue;
        }
        switch (value) {
            case 0:  // end of row
                x = 0;
                ++y;
                break;
            case 1:  // end of bitmap
                return true;
            case 2:  // delta
                if (i + 2 > size) return true;
                x += stream[i];
                y += stream[i + 1];
                i += 2;
                break;
            default: {  // literal pixels
                const std::size_t bytes = bitCount == 8 ? value : (value + 1) / 2;
                const std::size_t have = std::min(bytes, size - i);
                for (unsigned k = 0; k < value; ++k) {
                    const std::size_t at = bitCount == 8 ? k : k / 2;
                    if (at >= have) return true;  // truncated
                    const unsigned b = stream[i + at];
                    plot(bitCount == 8 ? b : (k % 2 == 0 ? b >> 4 : b & 0x0Fu));
                }
                // Only the pad byte can be missing at this point; i then ends one past size and
                // the loop stops.
                i += bytes + bytes % 2;
                break;
            }
        }
    }
    return true;
}

}  // namespace gravo::gdi
