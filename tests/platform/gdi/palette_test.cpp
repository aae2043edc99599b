// Palettes as a true-color display has them: creation limits, entries and nearest
// entries, selection beside a context, realisation and the system palette.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/palette.h"

namespace gravo::gdi {
namespace {

// The last entry has a non-zero fourth value, so comparing whole entries also shows that this
// value is kept.
const std::vector<PaletteEntry> kThree{{10, 20, 30, 0}, {200, 0, 0, 0}, {0, 0, 250, 4}};

TEST(Palette, CreationKeepsTheEntriesWithinTheCountLimits) {
    const std::optional<Palette> p = Palette::create(kThree);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), 3);
    EXPECT_EQ(std::vector<PaletteEntry>(p->entries().begin(), p->entries().end()), kThree);
    EXPECT_FALSE(p->isDefault());

    // Both ends of the range are probed: no entries are refused, kMaxEntries are accepted and one
    // more is refused.
    EXPECT_FALSE(Palette::create({}));
    EXPECT_TRUE(Palette::create(std::vector<PaletteEntry>(Palette::kMaxEntries)));
    EXPECT_FALSE(Palette::create(std::vector<PaletteEntry>(Palette::kMaxEntries + 1)));
}

TEST(Palette, EntriesOfARangeStopAtTheEnd) {
    const Palette p = *Palette::create(kThree);
    // A count that runs past the end is cut, so {2, 10} gives one entry. A negative start gives
    // nothing at all: {-1, 2} does not fall back to entry 0. A start equal to the size and counts
    // of 0 or less give nothing either.
    const struct {
        int first, count;
        std::vector<PaletteEntry> expected;
    } cases[] = {
        {0, 3, kThree}, {1, 1, {kThree[1]}}, {2, 10, {kThree[2]}}, {3, 1, {}},
        {-1, 2, {}},    {0, 0, {}},          {0, -5, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.entries(c.first, c.count), c.expected) << c.first << "+" << c.count;
}

TEST(Palette, NearestIndexTakesTheClosestEntryOfADeviceColor) {
    const Palette p = *Palette::create(kThree);
    EXPECT_EQ(p.nearestIndex(rgb(10, 20, 30)), 0);
    // No entry matches exactly. The channels differ by 55, 10 and 10 from entry 1, but by 245, 10
    // and 20 from entry 0 and by 255, 10 and 240 from entry 2.
    EXPECT_EQ(p.nearestIndex(rgb(255, 10, 10)), 1);
    EXPECT_EQ(p.nearestIndex(rgb(0, 0, 200)), 2);
}

TEST(Palette, TheDefaultPaletteHoldsTheTwentyStaticColors) {
    const Palette p;
    EXPECT_TRUE(p.isDefault());
    ASSERT_EQ(p.size(), 20);
    EXPECT_EQ(p.entries()[0], (PaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(p.entries()[7], (PaletteEntry{192, 192, 192, 0}));
    EXPECT_EQ(p.entries()[19], (PaletteEntry{255, 255, 255, 0}));
    // Two palettes constructed separately by default count as the same one.
    EXPECT_TRUE(Palette().sameAs(p));
}

TEST(PaletteSelection, SelectingReturnsTheDisplacedPaletteAndRealisingMapsEveryEntry) {
    PaletteSelection dc;
    EXPECT_TRUE(dc.palette().isDefault());
    // The result is the number of entries mapped, so it follows the selected palette: 20 here, 3
    // after the next selection and 20 again at the end.
    EXPECT_EQ(dc.realize(), 20);

    const Palette mine = *Palette::create(kThree);
    // The displaced palette is kept because it is selected again below, as a caller does to
    // restore a context.
    const Palette before = dc.select(mine);
    EXPECT_TRUE(before.isDefault());
    EXPECT_TRUE(dc.palette().sameAs(mine));
    EXPECT_FALSE(dc.background());
    EXPECT_EQ(dc.realize(), 3);

    // The flag marks a background selection; without it the selection above was a foreground one.
    // Realising in the background still maps all 20 entries.
    const Palette displaced = dc.select(before, true);
    EXPECT_TRUE(displaced.sameAs(mine));
    EXPECT_TRUE(dc.background());
    EXPECT_EQ(dc.realize(), 20);
}

TEST(SystemPalette, ReportsTheStaticColorsAndNothingBeyond) {
    EXPECT_EQ(systemPaletteEntries(0, 1), (std::vector<PaletteEntry>{{0, 0, 0, 0}}));
    // A request for 256 entries is cut to the 20 static ones, and one starting at 20 is already
    // past the end.
    EXPECT_EQ(systemPaletteEntries(0, 256), Palette().entries(0, 20));
    EXPECT_EQ(systemPaletteEntries(19, 5), (std::vector<PaletteEntry>{{255, 255, 255, 0}}));
    EXPECT_TRUE(systemPaletteEntries(20, 1).empty());
    EXPECT_TRUE(systemPaletteEntries(-1, 1).empty());
}

}  // namespace
}  // namespace gravo::gdi
