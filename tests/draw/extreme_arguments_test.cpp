// Any int arguments draw what lies on the page and nothing else, without
// overflowing anywhere (the sanitizer builds abort on signed overflow).
#include <climits>
#include <vector>

#include "draw_window.h"

namespace gravo::test {
namespace {

using ExtremeArguments = DrawWindow;

TEST_F(ExtremeArguments, EveryOperationSurvivesTheEndsOfTheIntRange) {
    const int values[] = {INT_MIN, INT_MIN + 1, -1, 0, 5, INT_MAX - 1, INT_MAX};
    std::vector<unsigned char> block(static_cast<std::size_t>(imagesize(0, 0, 3, 3)));
    for (int a : values) {
        for (int b : values) {
            line(a, b, b, a);
            moveto(a, b);
            lineto(b, a);
            linerel(a, b);
            moverel(a, b);
            rectangle(a, b, b, a);
            bar(a, b, b, a);
            bar3d(a, b, b, a, a, 1);
            putpixel(a, b, WHITE);
            getpixel(a, b);
            arc(a, b, a, b, a);
            ellipse(a, b, 0, 360, b, a);
            circle(a, b, a);
            fillellipse(a, b, a, b);
            sector(a, b, a, b, a, b);
            pieslice(b, a, a, b, b);
            floodfill(a, b, WHITE);
            getimage(a, b, a, b, block.data());
            putimage(a, b, block.data(), XOR_PUT);
            imagesize(a, b, b, a);
            const int polygon[] = {a, b, b, a, a, a, b, b};
            fillpoly(4, polygon);
            drawpoly(4, polygon);
            setviewport(a, b, b, a, 1);
            clearviewport();
            cleardevice();
            setviewport(a, b, b, a, 0);
            clearviewport();
            cleardevice();
            setviewport(0, 0, kWidth, kHeight, 0);
        }
    }
    setlinestyle(SOLID_LINE, 0, INT_MAX);
    line(0, 0, 100, 100);
    setlinestyle(SOLID_LINE, 0, INT_MIN);
    line(0, 0, 100, 100);
}

}  // namespace
}  // namespace gravo::test
