// The settings of all pages: each page has the latest of them when it is reached,
// and a setting of its own made after that stays.
#include <gtest/gtest.h>

#include <cstdint>

#include "window/page_contexts.h"

namespace gravo::test {
namespace {

using gdi::Brush;

TEST(PageContexts, EveryPageReachedHasTheLatestSettings) {
    PageContexts pages;
    pages.setInk(0x11);
    const std::uint32_t dashes[] = {3, 4};
    pages.selectLinePen(3, dashes, 1);
    pages.setInk(0x22);
    pages.setViewport(gdi::Rect{5, 6, 50, 60}, {5, 6}, 1);
    for (const auto& dc : pages) {
        EXPECT_EQ(dc.textColor(), 0x22u);
        EXPECT_EQ(dc.pen().color(), 0x22u);
        EXPECT_EQ(dc.pen().width(), 3);
        EXPECT_EQ(dc.pen().dashes().size(), 2u);
        EXPECT_EQ(dc.viewportOrigin(), (gdi::Point{5, 6}));
        EXPECT_EQ(dc.clip(), (gdi::Rect{5, 6, 50, 60}));
    }
}

// The stock pen stays until the next ink, even one of the same color.
TEST(PageContexts, TheStockPenTakesTheNextInk) {
    PageContexts pages;
    pages.setInk(0x11);
    pages.selectStockPen(0x00FFFFFF, 0);
    for (const auto& dc : pages) {
        EXPECT_TRUE(dc.pen().cosmetic());
        EXPECT_EQ(dc.textColor(), 0x00FFFFFFu);
    }
    pages.setInk(0x00FFFFFF);
    for (const auto& dc : pages) {
        EXPECT_FALSE(dc.pen().cosmetic());
        EXPECT_EQ(dc.pen().color(), 0x00FFFFFFu);
    }
}

TEST(PageContexts, APagesOwnLaterSettingStays) {
    PageContexts pages;
    pages.selectBrush(Brush::pattern({1, 2, 3, 4, 5, 6, 7, 8}), 0);
    pages[2].select(Brush::solid(0x44));
    pages.setBackgroundColor(0x55, 0);  // page 2 takes this one when next reached
    pages[2].moveTo({7, 8});
    EXPECT_EQ(pages[2].brush().kind(), Brush::Kind::Solid);
    EXPECT_EQ(pages[2].backgroundColor(), 0x55u);
    EXPECT_EQ(pages[2].currentPosition(), (gdi::Point{7, 8}));
    EXPECT_EQ(pages[3].brush().kind(), Brush::Kind::Pattern);
    pages.setViewport(std::nullopt, {1, 1}, 0);
    EXPECT_EQ(pages[2].currentPosition(), (gdi::Point{0, 0}));
}

}  // namespace
}  // namespace gravo::test
