// Sketch, the console-era program built with the companion: it writes its title
// to the terminal, then draws with the arrow keys in its window, takes a color
// from a digit, clears on C and ends on Escape.
#include "examples/example_run.h"

namespace gravo::test {
namespace {

TEST_F(ExampleRun, SketchDrawsWithTheArrowKeys) {
    start("sketch", "Windows GRAVO", 640, 480);
    keys("Right", 10);  // from the centre (319, 239), 4 pixels a step
    ASSERT_TRUE(shows("white line", {{319, 239, rgb::kWhite},
                                     {340, 239, rgb::kWhite},
                                     {359, 239, rgb::kWhite},
                                     {361, 239, rgb::kBlack},
                                     {340, 240, rgb::kBlack}}));
    keys("4");  // RED
    keys("Down", 5);
    ASSERT_TRUE(shows("red line", {{359, 250, rgb::kRed}, {359, 259, rgb::kRed}}));
    keys("c");
    ASSERT_TRUE(shows("cleared", {{340, 239, rgb::kBlack}, {359, 250, rgb::kBlack}}));
    keys("Escape");
    EXPECT_EQ(exitStatus(), 0);
    const std::string said = output();
    EXPECT_NE(said.find("\x1b[2J\x1b[H\x1b[1;1HSKETCH"), std::string::npos) << said;
    EXPECT_NE(said.find("Bye."), std::string::npos) << said;
}

}  // namespace
}  // namespace gravo::test
