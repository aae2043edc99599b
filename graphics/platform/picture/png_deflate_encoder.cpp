// PNG files of our own making (png_deflate_encoder.h).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/picture/png_deflate_encoder.h"

namespace gravo::platform {
namespace {

// Builds a complete PNG file in memory from tightly packed BGR rows, without a compression
// library. The rows are reordered to RGB behind a filter byte each, compressed into a zlib stream,
// and wrapped in chunks that each carry a CRC. Compression finds repeats through chains of earlier
// positions with the same hash and writes them, or single literals, through a bit writer using
// deflate's fixed codes. The bit writer must be flushed before whole bytes follow it. The only
// state kept between calls is the CRC table, built on first use.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Reducing at each byte keeps both sums below 65521, so they fit the 16-bit halves of the result
// and cannot overflow. Empty data gives 1.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Bits go into bytes from the lowest bit up; Huffman codes go in from their highest.
class BitWriter {
public:
    // Keeps a reference, so the vector must outlive the writer, and bytes appended to it directly
    // belong only after a flush.
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bit((value >> i) & 1);
    }
    void code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) bit((code >> i) & 1);
    }
    // Pads a partly filled byte with zero bits at its top; on a byte boundary it adds nothing.
    void flush() {
        if (used_) out_.push_back(current_);
        current_ = 0;
        used_ = 0;
    }

private:
    void bit(std::uint32_t b) {
        current_ |= static_cast<std::uint8_t>(b << used_);
        if (++used_ == 8) flush();
    }
    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// Deflate's fixed literal/length code.
void literalOrLength(BitWriter& w, int symbol) {
    // The four ranges differ in code length, which is how a decoder tells them apart. Symbol 65
    // becomes 0x71 in 8 bits, 200 becomes 0x1C8 in 9, and 269 becomes 13 in 7.
    if (symbol < 144) w.code(0x30 + symbol, 8);
    else if (symbol < 256) w.code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.code(symbol - 256, 7);
    else w.code(0xC0 + symbol - 280, 8);
}

// Base values and extra bit counts are read by the same index, so each pair of tables must stay in
// step.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                          15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,    2,    3,    4,    5,    7,     9,     13,
                                            17,   25,   33,   49,   65,   97,    129,   193,
                                            257,  385,  513,  769,  1025, 1537,  2049,  3073,
                                            4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768, or the searches would run off the
// tables. Length 20 finds base 19 at index 12, giving symbol 269 and the remainder 1 in 2 bits;
// distance 300 finds base 257 at index 16, giving code 16 and the remainder 43 in 7 bits.
// Searching from the top gives length 258 its own symbol with no extra bits.
void match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[static_cast<std::size_t>(l)] > length) --l;
    literalOrLength(w, 257 + l);
    w.bits(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(l)]),
           kLengthExtra[static_cast<std::size_t>(l)]);
    int d = 29;
    while (kDistanceBase[static_cast<std::size_t>(d)] > distance) --d;
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(d)]),
           kDistanceExtra[static_cast<std::size_t>(d)]);
}

// A zlib stream of one fixed-code deflate block.
std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& data) {
    // The first three are limits of the deflate format. kChain only bounds the search: raising it
    // can find longer matches at the cost of time.
    constexpr int kWindow = 32768, kMinMatch = 3, kMaxMatch = 258, kChain = 32;
    constexpr std::uint32_t kHashSize = 1u << 15;
    std::vector<std::uint8_t> out{0x78, 0x01};
    BitWriter w(out);
    w.bits(1, 1);  // the last block
    w.bits(1, 2);  // fixed codes
    // head holds the latest position for each hash, and previous links a position to the one
    // before it with the same hash; -1 ends a chain.
    std::vector<int> head(kHashSize, -1), previous(data.size(), -1);
    const auto hash = [&](std::size_t i) {
        return ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & (kHashSize - 1);
    };
    const auto remember = [&](std::size_t i) {
        // The last two positions have no three bytes to hash, so they are left out.
        if (i + kMinMatch > data.size()) return;
        const std::uint32_t h = hash(i);
        previous[i] = head[h];
        head[h] = static_cast<int>(i);
    };
    std::size_t i = 0;
    while (i < data.size()) {
        int bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= data.size()) {
            const std::size_t limit = std::min<std::size_t>(kMaxMatch, data.size() - i);
            // The current position is not yet remembered, so a candidate lies strictly before it
            // and the distance is at least 1.
            int candidate = head[hash(i)];
            for (int chain = 0; candidate >= 0 && chain < kChain; ++chain) {
                const int distance = static_cast<int>(i) - candidate;
                // Chains run from newest to oldest, so all later candidates would be farther
                // still.
                if (distance > kWindow) break;
                std::size_t length = 0;
                // Different bytes can share a hash, so the bytes themselves are compared. The
                // match may run into the bytes being encoded: ten equal bytes become one literal
                // and a match of length 9 at distance 1.
                while (length < limit && data[static_cast<std::size_t>(candidate) + length] == data[i + length])
                    ++length;
                // On equal lengths the nearer candidate is kept, which never needs more extra
                // distance bits.
                if (static_cast<int>(length) > bestLength) {
                    bestLength = static_cast<int>(length);
                    bestDistance = distance;
                    if (length == limit) break;
                }
                candidate = previous[static_cast<std::size_t>(candidate)];
            }
        }
        if (bestLength >= kMinMatch) {
            match(w, bestLength, bestDistance);
            // Positions inside the match are remembered too, so later data can match from the
            // middle of it.
            for (int k = 0; k < bestLength; ++k) remember(i + static_cast<std::size_t>(k));
            i += static_cast<std::size_t>(bestLength);
        } else {
            literalOrLength(w, data[i]);
            remember(i);
            ++i;
        }
    }
    literalOrLength(w, 256);  // end of block
    w.flush();
    const std::uint32_t check = adler32(data);
    // The checksum covers the uncompressed data and goes in highest byte first, unlike the bits of
    // the block.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(check >> shift));
    return out;
}

void bigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& file, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    bigEndian(file, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the type and the data but not the length, so the start is taken after the
    // length is written. The type is always present, so an empty chunk such as IEND still has
    // bytes to index.
    const std::size_t start = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    bigEndian(file, crc32(&file[start], file.size() - start));
}

}  // namespace

// Rows are taken in the order given, with no padding between them; bytes beyond the last row are
// ignored. A failure returns no bytes and a message.
EncodedPng deflatePng(std::span<const std::uint8_t> bgrRows, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    if (width <= 0 || height <= 0 || bgrRows.size() < rowBytes * static_cast<std::size_t>(height))
        return {{}, "the picture has no pixels to write"};
    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);  // no filter
        const std::uint8_t* bgr = &bgrRows[static_cast<std::size_t>(y) * rowBytes];
        for (int x = 0; x < width; ++x, bgr += 3) rows.insert(rows.end(), {bgr[2], bgr[1], bgr[0]});
    }
    EncodedPng out;
    std::vector<std::uint8_t>& file = out.bytes;
    file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    bigEndian(header, static_cast<std::uint32_t>(width));
    bigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter kinds, not interlaced
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", zlibStream(rows));
    chunk(file, "IEND", {});
    return out;
}

}  // namespace gravo::platform
