// The bouncing ball, double buffered: every screenshot shows the whole ball (the
// same number of ball pixels) inside the white box, and the ball moves; a key ends
// the program.
#include <optional>

#include "examples/example_run.h"

namespace gravo::test {
namespace {

struct Ball {
    int pixels = 0;
    int left = 0;
    int top = 0;
};

Ball ballIn(const Picture& s) {
    Ball b{0, s.width, s.height};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) == rgb::kLightGreen) {
                ++b.pixels;
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
            }
    return b;
}

TEST_F(ExampleRun, BouncingBallIsAlwaysShownWholeAndMoves) {
    start("bouncing_ball", "Bouncing ball", 400, 300);
    const auto boxAndBall = [](const Picture& s) {
        return s.at(0, 0) == rgb::kWhite && s.at(399, 299) == rgb::kWhite && ballIn(s).pixels > 0;
    };
    ASSERT_TRUE(shows("first frame", boxAndBall));
    const Ball first = ballIn(last());
    EXPECT_GT(first.pixels, 1200);  // a disc of radius 20
    bool moved = false;
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(shows("frame", boxAndBall));
        const Ball now = ballIn(last());
        EXPECT_EQ(now.pixels, first.pixels) << "a frame shown before it was drawn whole";
        moved = moved || now.left != first.left || now.top != first.top;
    }
    EXPECT_TRUE(moved);
    keys("space");
    EXPECT_EQ(exitStatus(), 0);
}

}  // namespace
}  // namespace gravo::test
