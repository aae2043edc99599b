// Logical palettes as a true-color display has them. The display draws every color
// directly, so a palette changes no pixel: selecting one only records it beside a
// drawing context, realising it maps each entry to the device color of the same red,
// green and blue (all of them, none approximated), and the system palette is the
// fixed set of static colors, never changed by a realisation.
// Not thread-safe beyond what a value type is: a Palette is immutable once made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "color.h"

namespace gravo::gdi {

struct PaletteEntry {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
    friend constexpr bool operator==(PaletteEntry, PaletteEntry) = default;
};

// A palette handle: copies share the entries.
class Palette {
public:
    static constexpr int kMaxEntries = 65535;  // the entry count is a 16-bit field

    // The stock default palette: the 20 static colors.
    Palette();

    // nullopt for no entries or more than kMaxEntries.
    static std::optional<Palette> create(std::span<const PaletteEntry> entries);

    int size() const { return static_cast<int>(entries_->size()); }
    std::span<const PaletteEntry> entries() const { return *entries_; }
    // Entries first..first+count-1 that exist (fewer, or none, past the end).
    std::vector<PaletteEntry> entries(int first, int count) const;
    // The entry closest to a device color (least squared RGB distance, lowest index).
    int nearestIndex(ColorRef color) const;

    bool sameAs(const Palette& other) const { return entries_ == other.entries_; }
    bool isDefault() const;

private:
    explicit Palette(std::shared_ptr<const std::vector<PaletteEntry>> entries);
    std::shared_ptr<const std::vector<PaletteEntry>> entries_;
};

// What a drawing context holds of palettes: the selected palette (the default one
// at first) and whether it was selected as a background palette. Kept beside the
// context, as a true-color context draws the same without it.
class PaletteSelection {
public:
    // Returns the palette it displaces.
    Palette select(Palette palette, bool background = false);
    const Palette& palette() const { return palette_; }
    bool background() const { return background_; }

    // The number of entries of the selected palette mapped to device colors: all of
    // them on a true-color display, foreground or background alike.
    int realize() const { return palette_.size(); }

private:
    Palette palette_;
    bool background_ = false;
};

// The system palette's entries first..first+count-1, as the display reports them:
// the static colors (the default palette's 20) and nothing beyond them.
std::vector<PaletteEntry> systemPaletteEntries(int first, int count);

}  // namespace gravo::gdi
