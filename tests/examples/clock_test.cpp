// The clock, set going at 10:08:00: the hour numbers and the time written out
// exactly as the library draws such text, the minute hand towards eight past,
// the seconds ticking on while the hours and minutes stay; Escape ends it.
#include <cmath>
#include <cstdio>

#include "examples/example_run.h"
#include "graphics.h"

namespace gravo::test {
namespace {

constexpr int kWidth = 400, kHeight = 440;
constexpr Area kHoursMinutes{136, 396, 80, 16};  // "10:08" of "10:08:00", centred at 200
constexpr Area kSeconds{232, 396, 32, 16};
constexpr Area kSix{180, 314, 40, 40};
constexpr Area kNine{46, 180, 40, 40};

// The face's numbers and the written time, as the program must show them.
Picture textOfClock(const char* time) {
    return drawnHere(kWidth, kHeight, [time] {
        setcolor(YELLOW);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
        settextjustify(CENTER_TEXT, VCENTER_TEXT);
        char number[12];
        for (int hour = 1; hour <= 12; ++hour) {
            const double a = hour * 30 * 3.14159265358979 / 180;
            std::snprintf(number, sizeof number, "%d", hour);
            outtextxy(200 + static_cast<int>(std::lround(134 * std::sin(a))),
                      200 - static_cast<int>(std::lround(134 * std::cos(a))), number);
        }
        setcolor(LIGHTGREEN);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        outtextxy(200, 396, time);
    });
}

TEST_F(ExampleRun, ClockShowsItsNumbersAndTheTimeAndTicks) {
    const Picture expected = textOfClock("10:08:00");
    start("clock", "Clock", kWidth, kHeight, {"10:08:00"});
    ASSERT_TRUE(shows("numbers and time", [&](const Picture& s) {
        return sameIn(s, expected, kHoursMinutes) && sameIn(s, expected, kSix) &&
               sameIn(s, expected, kNine);
    }));
    // The thick minute hand, 100 pixels out towards eight minutes past.
    ASSERT_TRUE(shows("minute hand", {{274, 133, rgb::kWhite}, {200, 200, rgb::kLightRed}}));
    ASSERT_TRUE(shows("ticking", [&](const Picture& s) {
        return sameIn(s, expected, kHoursMinutes) && !sameIn(s, expected, kSeconds);
    }));
    keys("Escape");
    EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace gravo::test
