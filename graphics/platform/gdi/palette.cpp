// Palette objects, their selection and the static colors of the system palette.
#include "palette.h"

#include <algorithm>
#include <array>

#include "nearest_color.h"

namespace gravo::gdi {

namespace {

// The static colors every display keeps: black, six dark colors and light gray;
// four interface tints; gray, six bright colors and white.
constexpr std::array<PaletteEntry, 20> kStaticColors{{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

// Built on the first call and shared from then on: isDefault compares against this very pointer,
// so each call must return the same vector.
const std::shared_ptr<const std::vector<PaletteEntry>>& defaultEntries() {
    static const auto entries = std::make_shared<const std::vector<PaletteEntry>>(
        kStaticColors.begin(), kStaticColors.end());
    return entries;
}

std::vector<PaletteEntry> slice(std::span<const PaletteEntry> entries, int first, int count) {
    if (first < 0 || count <= 0 || first >= static_cast<int>(entries.size())) return {};
    const auto begin = entries.begin() + first;
    // Capping count by what remains avoids computing first + count, which could overflow. With 20
    // entries, first 18 and count 5 give min(5, 2) = 2 entries.
    const auto n = std::min<std::ptrdiff_t>(count, entries.end() - begin);
    return {begin, begin + n};
}

}  // namespace

Palette::Palette() : entries_(defaultEntries()) {}

Palette::Palette(std::shared_ptr<const std::vector<PaletteEntry>> entries)
    : entries_(std::move(entries)) {}

std::optional<Palette> Palette::create(std::span<const PaletteEntry> entries) {
    if (entries.empty() || entries.size() > kMaxEntries) return std::nullopt;
    return Palette(
        std::make_shared<const std::vector<PaletteEntry>>(entries.begin(), entries.end()));
}

std::vector<PaletteEntry> Palette::entries(int first, int count) const {
    return slice(*entries_, first, count);
}

// Copies the entries in order without their flags, so an index into the copy is also an index into
// the palette. The copy is rebuilt on each call.
int Palette::nearestIndex(ColorRef color) const {
    std::vector<Rgb> table;
    table.reserve(entries_->size());
    for (const PaletteEntry& e : *entries_) table.push_back({e.red, e.green, e.blue});
    // The gdi:: prefix is needed because the member function hides the free one. Red is the low
    // byte of the color: 0x000000FF is searched as (255, 0, 0).
    return gdi::nearestIndex(
        table, {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                static_cast<std::uint8_t>(color >> 16)});
}

bool Palette::isDefault() const {
    // Compares identity, not contents: a palette made by create from the same 20 colors is not the
    // default.
    return entries_ == defaultEntries();
}

Palette PaletteSelection::select(Palette palette, bool background) {
    background_ = background;
    // After the swap the parameter holds the displaced palette; its background flag is already
    // overwritten and is not reported.
    std::swap(palette_, palette);
    return palette;
}

std::vector<PaletteEntry> systemPaletteEntries(int first, int count) {
    return slice(kStaticColors, first, count);
}

}  // namespace gravo::gdi
