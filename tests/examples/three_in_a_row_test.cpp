// Three in a row, played with clicks: crosses and circles land in the squares
// clicked, a taken square refuses a click, three crosses in the top row are struck
// through, the status line under the board says what happens, a click then starts
// a new game, and Escape ends the program.
#include "examples/example_run.h"
#include "graphics.h"

namespace gravo::test {
namespace {

// The board: squares of 100 pixels from (20, 20).
int centre(int i) {
    return 20 + i * 100 + 50;
}

constexpr int kWidth = 340, kHeight = 364;
constexpr Area kStatusLine{0, 332, kWidth, kHeight - 332};

// The status line as the program must write it: the 8 x 8 font in white at (20, 332).
Picture statusSaying(const char* text) {
    return drawnHere(kWidth, kHeight, [text] { outtextxy(20, 332, text); });
}

TEST_F(ExampleRun, ThreeInARowIsPlayedWithTheMouse) {
    const Picture crossesToPlay = statusSaying("Crosses to play");
    const Picture circlesToPlay = statusSaying("Circles to play");
    const Picture crossesWin = statusSaying("Crosses win! Click to play again");
    auto saying = [](const Picture& expected) {
        return [&expected](const Picture& s) { return sameIn(s, expected, kStatusLine); };
    };

    start("three_in_a_row", "Three in a row", kWidth, kHeight);
    ASSERT_TRUE(shows("board", {{120, 70, rgb::kWhite}, {70, 220, rgb::kWhite}}));
    ASSERT_TRUE(shows("crosses to play", saying(crossesToPlay)));

    click(centre(0), centre(0));  // cross
    ASSERT_TRUE(shows("cross", {{centre(0), centre(0), rgb::kLightRed}}));
    ASSERT_TRUE(shows("circles to play", saying(circlesToPlay)));
    click(centre(0) + 10, centre(0));  // taken: still the circle's turn
    click(centre(0), centre(1));       // circle, on the ring of radius 33 only
    ASSERT_TRUE(shows("circle", {{centre(0), centre(1) - 33, rgb::kLightBlue},
                                 {centre(0), centre(1), rgb::kBlack}}));
    click(centre(1), centre(0));  // cross
    click(centre(1), centre(1));  // circle
    click(centre(2), centre(0));  // cross: the top row is full
    ASSERT_TRUE(shows("won", {{centre(2), centre(0), rgb::kYellow},
                              {(centre(0) + centre(1)) / 2, centre(0), rgb::kYellow},
                              {centre(1), centre(1) - 33, rgb::kLightBlue}}));
    ASSERT_TRUE(shows("crosses win", saying(crossesWin)));

    click(centre(2), centre(2));  // a new game: an empty board
    ASSERT_TRUE(shows("new game", {{centre(0), centre(0), rgb::kBlack},
                                   {centre(1), centre(1) - 33, rgb::kBlack},
                                   {120, 70, rgb::kWhite}}));
    ASSERT_TRUE(shows("crosses to play again", saying(crossesToPlay)));
    keys("Escape");
    EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace gravo::test
