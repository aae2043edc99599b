// The benchmark workloads' random lists, drawn from the one generator that every
// implementation shares, so that figures of different renderers describe the same
// pixels. Each list starts from a fresh generator; fields are drawn in the order
// they are declared here. Colors are 0xRRGGBB. Nothing here draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gravo::bench {

inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 480;
inline constexpr std::uint32_t kClearColor = 0x203040;  // W1, 0xRRGGBB

// x = (x * 1103515245 + 12345) mod 2^31, starting at 1; each call returns the new x.
class Lcg {
public:
    std::uint32_t operator()() {
        state_ = (state_ * 1103515245u + 12345u) & 0x7FFFFFFFu;
        return state_;
    }
    int below(int n) { return static_cast<int>((*this)() % static_cast<std::uint32_t>(n)); }
    std::uint32_t color() { return (*this)() & 0xFFFFFFu; }

private:
    std::uint32_t state_ = 1;
};

struct XY {
    int x = 0;
    int y = 0;
};

struct Line {  // W2, W3
    XY from;
    XY to;
    std::uint32_t color = 0;
};

struct Polygon {  // W4 (fill only), W8
    std::vector<XY> points;
    std::uint32_t fill = 0;
    std::uint32_t line = 0;  // W8 only
};

struct Ellipse {  // W5
    XY centre;
    int rx = 0;
    int ry = 0;
    std::uint32_t fill = 0;
    std::uint32_t line = 0;
};

struct Bar {  // W6: pixels [x, x + w) x [y, y + h)
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    std::uint32_t color = 0;
};

struct BlitWorkload {  // W7
    static constexpr int kSize = 100;
    std::vector<std::uint32_t> image;  // kSize x kSize, row order
    std::vector<XY> destinations;
};

struct Frame {  // W8
    std::vector<Polygon> polygons;
};

// Built once and kept; the counts are those of the workloads.
const std::vector<Line>& lines();  // 100 000; W3 draws the first kThickLines
inline constexpr std::size_t kThickLines = 20000;
const std::vector<Polygon>& polygons();  // 10 000 of 5 vertices
const std::vector<Ellipse>& ellipses();  // 10 000
const std::vector<Bar>& bars();          // 100 000
const BlitWorkload& blits();             // 10 000 colors, 10 000 destinations
const std::vector<Frame>& frames();      // 100 of 6 polygons
// W10: 10 000 random vertices on the page, and a star of 10 001 points around the
// page's centre whose every edge runs nearly through it.
const std::vector<XY>& bigRandomPolygon();
const std::vector<XY>& bigStar();
// W10 on a page of any size: 10 000 random vertices over it (x = r()%width, then
// y = r()%height, a fresh generator), and the regular 10 000-gon about its centre
// whose radius is 10 pixels short of half the page's smaller side, point i at
// i / 10 000 turns, coordinates truncated.
std::vector<XY> bigRandomPolygon(int width, int height);
std::vector<XY> bigRegularPolygon(int width, int height);

// The page sizes W10 is drawn at, named <width>x<height> in the benchmarks.
struct PageSize {
    int width = 0;
    int height = 0;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline constexpr std::array<PageSize, 3> kBigPolygonPages{{{640, 480}, {1920, 1080}, {3840, 2160}}};

}  // namespace gravo::bench
