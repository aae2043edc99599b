// The bar chart: its title, scale label and months as the library draws such
// text, bars in light blue; a click on a bar turns it yellow and writes its value
// under the chart, a click on another moves the choice; Escape ends the program.
#include "examples/example_run.h"
#include "graphics.h"

namespace gravo::test {
namespace {

constexpr int kWidth = 520, kHeight = 400;
constexpr Area kTitle{0, 0, kWidth, 60};
constexpr Area kScaleLabel{0, 80, 40, 240};
constexpr Area kMonths{0, 326, kWidth, 12};
constexpr Area kStatus{0, 372, kWidth, kHeight - 372};

// Bar i's left edge, and a point well inside it.
int barLeft(int i) {
    return 110 + 70 * i;
}
constexpr int kBarMiddleY = 300;

Picture chartText(const char* status) {
    return drawnHere(kWidth, kHeight, [status] {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        outtextxy(kWidth / 2, 14, "Rainfall 2026");
        settextstyle(DEFAULT_FONT, VERT_DIR, 1);
        settextjustify(CENTER_TEXT, VCENTER_TEXT);
        outtextxy(20, 200, "millimetres");
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
        for (int i = 0; i < 6; ++i) outtextxy(barLeft(i) + 20, 328, months[i]);
        setcolor(LIGHTGREEN);
        settextjustify(LEFT_TEXT, TOP_TEXT);
        outtextxy(80, 372, status);
    });
}

TEST_F(ExampleRun, BarChartShowsItsLabelsAndTheValueOfAClickedBar) {
    const Picture first = chartText("Click a bar to read its value");
    const Picture april = chartText("Apr: 81 mm");
    const Picture june = chartText("Jun: 55 mm");
    start("bar_chart", "Bar chart", kWidth, kHeight);
    ASSERT_TRUE(shows("labels", [&](const Picture& s) {
        return sameIn(s, first, kTitle) && sameIn(s, first, kScaleLabel) &&
               sameIn(s, first, kMonths) && sameIn(s, first, kStatus);
    }));
    ASSERT_TRUE(shows("bars", {{barLeft(0) + 20, kBarMiddleY, rgb::kLightBlue},
                               {barLeft(3) + 20, kBarMiddleY, rgb::kLightBlue}}));

    click(barLeft(3) + 20, kBarMiddleY);
    ASSERT_TRUE(shows("april picked", {{barLeft(3) + 20, kBarMiddleY, rgb::kYellow},
                                       {barLeft(0) + 20, kBarMiddleY, rgb::kLightBlue}}));
    ASSERT_TRUE(shows("april's value", [&](const Picture& s) { return sameIn(s, april, kStatus); }));

    click(barLeft(5) + 20, kBarMiddleY);
    ASSERT_TRUE(shows("june picked", {{barLeft(5) + 20, kBarMiddleY, rgb::kYellow},
                                      {barLeft(3) + 20, kBarMiddleY, rgb::kLightBlue}}));
    ASSERT_TRUE(shows("june's value", [&](const Picture& s) { return sameIn(s, june, kStatus); }));
    keys("Escape");
    EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace gravo::test
