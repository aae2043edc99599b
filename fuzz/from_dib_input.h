// The fuzz input of fuzz_from_dib: a 12-byte head, then the color table and rows.
//   bytes 0-3   width (int32, little-endian)   bytes 4-7  height (int32)
//   byte  8     bit count                      byte 9     color entries (0-255)
//   bytes 10-11 unused
// then 4 bytes for each color entry and the rows. Shared by the target and the
// seed program so that the seeds say what the target reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/dib.h"

namespace gravo::fuzz {

struct FromDibInput {
    static constexpr std::size_t kHead = 12;
    int width = 0, height = 0, bitCount = 0;
    std::vector<gdi::DibColor> colors;
    std::span<const std::uint8_t> rows;

    static std::optional<FromDibInput> parse(const std::uint8_t* data, std::size_t size) {
        if (size < kHead) return std::nullopt;
        FromDibInput in;
        std::int32_t w, h;
        std::memcpy(&w, data, 4);
        std::memcpy(&h, data + 4, 4);
        in.width = w;
        in.height = h;
        in.bitCount = data[8];
        const std::size_t entries = data[9];
        if (size < kHead + 4 * entries) return std::nullopt;
        in.colors.resize(entries);
        if (entries) std::memcpy(in.colors.data(), data + kHead, 4 * entries);
        in.rows = {data + kHead + 4 * entries, size - kHead - 4 * entries};
        return in;
    }

    gdi::DibView view() const { return {width, height, bitCount, colors, rows}; }

    static std::vector<std::uint8_t> encode(const gdi::Dib& dib) {
        std::vector<std::uint8_t> out(kHead);
        const std::int32_t w = dib.width, h = dib.height;
        std::memcpy(out.data(), &w, 4);
        std::memcpy(out.data() + 4, &h, 4);
        out[8] = static_cast<std::uint8_t>(dib.bitCount);
        out[9] = static_cast<std::uint8_t>(dib.colors.size() > 255 ? 255 : dib.colors.size());
        for (std::size_t i = 0; i < out[9]; ++i) {
            const auto& c = dib.colors[i];
            out.insert(out.end(), {c.blue, c.green, c.red, c.reserved});
        }
        out.insert(out.end(), dib.rows.begin(), dib.rows.end());
        return out;
    }
};

}  // namespace gravo::fuzz
