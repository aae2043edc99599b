// Clicks, the README's program: its line of text at the top, a numbered yellow dot
// for each click where it landed, and a key to end it.
#include "examples/example_run.h"
#include "graphics.h"

namespace gravo::test {
namespace {

constexpr int kWidth = 320, kHeight = 200;

TEST_F(ExampleRun, ClicksLeavesANumberedDotWhereEachClickLanded) {
    const Picture expected = drawnHere(kWidth, kHeight, [] {
        outtextxy(10, 10, "Click anywhere, press a key to end");
        setcolor(YELLOW);
        setfillstyle(SOLID_FILL, YELLOW);
        const int spots[2][2] = {{100, 100}, {200, 150}};
        const char* const labels[2] = {"1", "2"};
        for (int i = 0; i < 2; ++i) {
            fillellipse(spots[i][0], spots[i][1], 3, 3);
            outtextxy(spots[i][0] + 6, spots[i][1] - 3, labels[i]);
        }
    });
    auto same = [&](Area a) {
        return [&, a](const Picture& s) { return sameIn(s, expected, a); };
    };

    start("clicks", "Clicks", kWidth, kHeight);
    ASSERT_TRUE(shows("text", same({0, 0, kWidth, 30})));
    click(100, 100);
    ASSERT_TRUE(shows("first click", same({90, 90, 30, 20})));
    EXPECT_EQ(last().at(100, 100), rgb::kYellow);
    click(200, 150);
    ASSERT_TRUE(shows("second click", same({0, 0, kWidth, kHeight})));
    keys("q");
    EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace gravo::test
