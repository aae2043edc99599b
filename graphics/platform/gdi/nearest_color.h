// Finding the entry of a color table closest to a color: the smallest squared
// distance in red, green and blue, the lowest index on ties. Shared by the DIB
// conversion and palettes; it knows nothing of their record layouts.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

namespace gravo::gdi {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// -1 for an empty table.
int nearestIndex(std::span<const Rgb> table, Rgb color);

// nearestIndex for many pixels against one table, remembering the answers: pictures
// repeat their colors, and a 256-entry search per pixel would dominate a conversion.
class NearestColorCache {
public:
    explicit NearestColorCache(std::span<const Rgb> table) : table_(table) {}
    int operator()(Rgb color);

private:
    std::span<const Rgb> table_;
    std::unordered_map<std::uint32_t, int> known_;
};

}  // namespace gravo::gdi
