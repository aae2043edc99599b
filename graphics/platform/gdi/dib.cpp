// Bitmap pixels to DIB rows and back. Indexed rows pack the leftmost pixel into the
// most significant bits of a byte; 16-bit rows are 5-5-5 little-endian words, the
// top bit unused; 24 and 32-bit rows are blue, green, red (and an unused byte).
#include "dib.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>

#include "nearest_color.h"
#include "standard_colors.h"

namespace gravo::gdi {

// The 24-bit code copies whole integers to and from row bytes with memcpy, so the low byte of a
// word has to be the first one in memory. On a big-endian machine the color bytes would land in
// the wrong places without any error.
static_assert(std::endian::native == std::endian::little,
              "the word-wise row code assumes little-endian words");

namespace {

// Takes red first but fills a DibColor, whose first member is blue; the swap is made here so the
// tables below can be written in red, green, blue order.
constexpr DibColor color(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {blue, green, red, 0};
}

constexpr std::array<DibColor, 2> kTwoColors{color(0, 0, 0), color(255, 255, 255)};

constexpr std::array<DibColor, 16> kSixteenColors = [] {
    std::array<DibColor, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A ColorRef keeps red in its low byte, so shifts of 0, 8 and 16 yield red, green and
        // blue.
        const ColorRef c = kStandardColors[i];
        table[i] = color(static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                         static_cast<std::uint8_t>(c >> 16));
    }
    return table;
}();

// The three parts fill the table exactly: 16 + 216 + 24 = 256. A cube color sits at 16 + 36r + 6g
// + b, so pure red (5, 0, 0) is entry 196, and the grays start at 232.
constexpr std::array<DibColor, 256> makeTwoFiftySixColors() {
    std::array<DibColor, 256> table{};
    std::size_t n = 0;
    for (const DibColor& c : kSixteenColors) table[n++] = c;
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                table[n++] =
                    color(static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                          static_cast<std::uint8_t>(b * 51));
            }
        }
    }
    for (int k = 0; k < 24; ++k) {
        const auto level = static_cast<std::uint8_t>(8 + 10 * k);
        table[n++] = color(level, level, level);
    }
    return table;
}

constexpr std::array<DibColor, 256> kTwoFiftySixColors = makeTwoFiftySixColors();

constexpr Rgb rgbOf(Pixel p) {
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
}

constexpr Pixel pixelOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Pixel{red} << 16 | Pixel{green} << 8 | blue;
}

// Four pixels at a time as one 64-bit and one 32-bit little-endian word (blue, green,
// red each): the byte-at-a-time loop is the slow part of saving a page.
void writeTrueColorRow(const Pixel* in, int width, std::uint8_t* out) {
    int x = 0;
    for (; x + 4 <= width; x += 4, out += 12) {
        // The masks clear the unused top byte, which would otherwise be ORed into the next pixel's
        // blue.
        const std::uint64_t p0 = in[x] & 0xFFFFFFu, p1 = in[x + 1] & 0xFFFFFFu,
                            p2 = in[x + 2] & 0xFFFFFFu;
        const std::uint32_t p3 = in[x + 3] & 0xFFFFFFu;
        // Twelve bytes come from two words: p0 fills bytes 0-2, p1 bytes 3-5, and p2 only has room
        // for blue and green in bytes 6-7. Its red falls off the top of the shift and becomes the
        // lowest byte of high, with p3 above it.
        const std::uint64_t low = p0 | p1 << 24 | p2 << 48;
        const std::uint32_t high = static_cast<std::uint32_t>(p2 >> 16) | p3 << 8;
        std::memcpy(out, &low, sizeof low);
        std::memcpy(out + 8, &high, sizeof high);
    }
    // The last zero to three pixels go byte by byte, because a twelve-byte store would run past
    // the row's pixel data.
    for (; x < width; ++x) {
        const Pixel p = in[x];
        *out++ = static_cast<std::uint8_t>(p);
        *out++ = static_cast<std::uint8_t>(p >> 8);
        *out++ = static_cast<std::uint8_t>(p >> 16);
    }
}

// Indices of bitCount bits each, leftmost pixel in the high bits; the row's padding
// stays as the caller zeroed it.
void writeIndexedRow(const Pixel* in, int width, int bitCount, NearestColorCache& nearest,
                     std::uint8_t* out) {
    const int perByte = 8 / bitCount;
    for (int x = 0; x < width; ++x) {
        // The index is not masked before it is packed. It fits in bitCount bits because
        // writeDibRows refuses larger tables.
        const auto index = static_cast<unsigned>(nearest(rgbOf(in[x])));
        // At 4 bits, x = 0 gives shift 4 and x = 1 gives shift 0; at 1 bit the shifts run from 7
        // down to 0; at 8 bits the shift stays 0.
        const int shift = 8 - bitCount * (x % perByte + 1);
        out[x / perByte] |= static_cast<std::uint8_t>(index << shift);
    }
}

// An index past the table yields black instead of reading beyond it, so a view with no color table
// turns entirely black.
Pixel colorAt(std::span<const DibColor> table, unsigned index) {
    if (index >= table.size()) return 0;
    const DibColor& c = table[index];
    return pixelOf(c.red, c.green, c.blue);
}

// Does no length check of its own: fromDib has already made sure that each source row is complete.
void readRow(const DibView& dib, const std::uint8_t* in, Pixel* out) {
    const int width = dib.width;
    switch (dib.bitCount) {
        case 1:
        case 4:
        case 8: {
            const int bits = dib.bitCount;
            const int perByte = 8 / bits;
            const unsigned mask = (1u << bits) - 1;
            for (int x = 0; x < width; ++x) {
                const int shift = 8 - bits * (x % perByte + 1);
                // The shift binds tighter than the mask. At 4 bits a byte of 0xA7 gives index 10
                // for the left pixel and 7 for the right.
                out[x] = colorAt(dib.colors, in[x / perByte] >> shift & mask);
            }
            return;
        }
        case 16:
            for (int x = 0; x < width; ++x) {
                const unsigned word = in[2 * x] | unsigned{in[2 * x + 1]} << 8;
                const auto widen = [](unsigned five) {
                    // Repeating the top three bits at the bottom stretches 0-31 over the full
                    // 0-255: 31 becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132. A plain shift
                    // would leave white at 248.
                    return static_cast<std::uint8_t>(five << 3 | five >> 2);
                };
                out[x] =
                    pixelOf(widen(word >> 10 & 31u), widen(word >> 5 & 31u), widen(word & 31u));
            }
            return;
        case 24: {
            // Four pixels from twelve bytes read as one 64-bit and one 32-bit word,
            // written as two pairs of pixels.
            int x = 0;
            for (; x + 4 <= width; x += 4, in += 12) {
                std::uint64_t a;
                std::uint32_t b;
                std::memcpy(&a, in, sizeof a);
                std::memcpy(&b, in + 8, sizeof b);
                // Pixel 0 already lies in bits 0-23. Pixel 1 lies in bits 24-47 and moves up 8 to
                // start at bit 32, the second Pixel in memory; the masks leave both unused bytes
                // zero.
                const std::uint64_t first = (a & 0xFFFFFFu) | (a << 8 & 0x00FFFFFF00000000u);
                // Pixel 2 straddles the words: blue and green are the top two bytes of a, red is
                // the low byte of b. Pixel 3 is the remaining three bytes of b.
                const std::uint64_t second =
                    ((a >> 48 | std::uint64_t{b} << 16) & 0xFFFFFFu) | std::uint64_t{b >> 8} << 32;
                std::memcpy(out + x, &first, sizeof first);
                std::memcpy(out + x + 2, &second, sizeof second);
            }
            for (; x < width; ++x, in += 3) out[x] = pixelOf(in[2], in[1], in[0]);
            return;
        }
        default:  // 32
            for (int x = 0; x < width; ++x, in += 4) out[x] = pixelOf(in[2], in[1], in[0]);
            return;
    }
}

}  // namespace

// The spans refer to constant tables with static lifetime, so callers may keep them.
std::span<const DibColor> standardColorTable(int bitCount) {
    switch (bitCount) {
        case 1:
            return kTwoColors;
        case 4:
            return kSixteenColors;
        case 8:
            return kTwoFiftySixColors;
        default:
            return {};
    }
}

std::optional<Dib> toDib(const Bitmap& bitmap, int bitCount) {
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return std::nullopt;
    const PixelView pixels = bitmap.pixels();
    const std::span<const DibColor> table = standardColorTable(bitCount);
    try {
        Dib dib;
        dib.width = pixels.width;
        dib.height = pixels.height;
        dib.bitCount = bitCount;
        dib.colors.assign(table.begin(), table.end());
        // Sized by the same dibRowBytes formula that writeDibRows checks against, since that
        // function demands an exact match.
        dib.rows.resize(dib.rowBytes() * static_cast<std::size_t>(pixels.height));
        if (!writeDibRows(bitmap, bitCount, table, dib.rows)) return std::nullopt;
        return dib;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool writeDibRows(const Bitmap& bitmap, int bitCount, std::span<const DibColor> table,
                  std::span<std::uint8_t> out) {
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return false;
    const bool indexed = bitCount != 24;
    // The limit of 2, 16 or 256 entries keeps every index within its bit field.
    if (indexed && (table.empty() || table.size() > (std::size_t{1} << bitCount))) return false;
    const PixelView pixels = bitmap.pixels();
    const auto rowBytes = static_cast<std::size_t>(dibRowBytes(pixels.width, bitCount));
    if (out.size() != rowBytes * static_cast<std::size_t>(pixels.height)) return false;
    if (out.empty()) return true;  // no pixels
    try {
        std::vector<Rgb> rgbTable;
        for (const DibColor& c : table) rgbTable.push_back({c.red, c.green, c.blue});
        NearestColorCache nearest(rgbTable);
        // Bytes that hold pixels, without padding: five pixels at 24 bits take 15 bytes of a
        // 16-byte row, leaving one to clear.
        const std::size_t pixelBytes = (static_cast<std::size_t>(pixels.width) * bitCount + 7) / 8;
        for (int y = 0; y < pixels.height; ++y) {
            // Bottom-up: the last bitmap row is the first DIB row.
            std::uint8_t* row = out.data() + rowBytes * static_cast<std::size_t>(pixels.height - 1 - y);
            if (indexed) {
                // Clearing comes before the pixels here because writeIndexedRow ORs its bits in;
                // old contents of out would otherwise show through. It also zeroes the padding.
                std::memset(row, 0, rowBytes);
                writeIndexedRow(pixels.row(y), pixels.width, bitCount, nearest, row);
            } else {
                writeTrueColorRow(pixels.row(y), pixels.width, row);
                std::memset(row + pixelBytes, 0, rowBytes - pixelBytes);
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::optional<Bitmap> fromDib(const DibView& dib) {
    switch (dib.bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return std::nullopt;
    }
    // Widened before negating, as the negative of the smallest int does not fit an int. That
    // height becomes 2^31 and is refused by the next check.
    const std::int64_t rows = dib.height < 0 ? -std::int64_t{dib.height} : dib.height;
    if (dib.width < 0 || rows > INT32_MAX) return std::nullopt;
    const std::int64_t rowBytes = dibRowBytes(dib.width, dib.bitCount);
    const std::int64_t chargedRowBytes = dibRowBytes(std::max(dib.width, 1), dib.bitCount);
    // Dividing avoids the overflow that rows times row size could cause, and the divisor is at
    // least 4 even at width 0. With 100 bytes and 12-byte rows, up to 8 rows are accepted.
    if (rows > static_cast<std::int64_t>(dib.rows.size()) / chargedRowBytes) return std::nullopt;
    // Every pixel of every row is written below.
    std::optional<Bitmap> bitmap = Bitmap::createForOverwrite(dib.width, static_cast<int>(rows));
    if (!bitmap) return std::nullopt;
    const PixelView pixels = bitmap->pixels();
    if (pixels.width == 0) return bitmap;  // no pixels, however many rows are claimed
    for (int y = 0; y < pixels.height; ++y) {
        // For three bottom-up rows, bitmap row 0 reads source row 2; top-down rows map straight
        // across.
        const std::int64_t source = dib.height < 0 ? y : rows - 1 - y;
        readRow(dib, dib.rows.data() + source * rowBytes, pixels.row(y));
    }
    return bitmap;
}

}  // namespace gravo::gdi
