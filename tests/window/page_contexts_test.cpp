// The settings of all pages: each page has the latest of them when it is reached,
// and a setting of its own made after that stays.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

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

// A brush requested for one page goes to it alone; whichever of it and a brush of
// all pages came later is the one the page has.
TEST(PageContexts, ABrushRequestedForOnePageYieldsToALaterBrushOfAllPages) {
    PageContexts pages;
    pages.requestBrush(2, Brush::solid(0x44));
    EXPECT_EQ(pages[2].brush().color(), 0x44u);
    EXPECT_EQ(pages[1].brush().color(), 0x00FFFFFFu);
    pages.requestBrush(3, Brush::solid(0x55));
    pages.selectBrush(Brush::pattern({1, 2, 3, 4, 5, 6, 7, 8}), 0);
    EXPECT_EQ(pages[3].brush().kind(), Brush::Kind::Pattern);
    EXPECT_EQ(pages[2].brush().kind(), Brush::Kind::Pattern);
    pages.selectBrush(Brush::hatch(gdi::HatchStyle::Cross, 0x66), 0);
    pages.requestBrush(1, Brush::solid(0x77));  // page 1 has yet to take the hatch
    EXPECT_EQ(pages[1].brush().kind(), Brush::Kind::Solid);
    EXPECT_EQ(pages[1].brush().color(), 0x77u);
    EXPECT_EQ(pages[2].brush().kind(), Brush::Kind::Hatch);
}

// Requests from another thread while the page is reached: the page always has a
// brush some call requested, and the last one once they are over.
TEST(PageContexts, BrushesRequestedOnAnotherThreadAreTakenWhenThePageIsNextReached) {
    PageContexts pages;
    constexpr gdi::ColorRef kLast = 3000;
    std::thread requester([&] {
        for (gdi::ColorRef c = 1; c <= kLast; ++c)
            pages.requestBrush(0, c % 2 ? Brush::solid(c) : Brush::hatch(gdi::HatchStyle::Vertical, c));
    });
    for (int i = 0; i < 3000; ++i) {
        const Brush& brush = pages[0].brush();
        const gdi::ColorRef c = brush.color();
        if (c == 0x00FFFFFF) continue;  // none taken yet
        ASSERT_EQ(brush.kind(), c % 2 ? Brush::Kind::Solid : Brush::Kind::Hatch) << c;
    }
    requester.join();
    EXPECT_EQ(pages[0].brush().kind(), Brush::Kind::Hatch);
    EXPECT_EQ(pages[0].brush().color(), kLast);
}

}  // namespace
}  // namespace gravo::test
