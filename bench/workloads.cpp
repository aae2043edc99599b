// Generating the workload lists from the shared generator.
#include "workloads.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gravo::bench {

// Builds the input lists the benchmarks draw from, the same on each run because every random one
// starts its own generator at the same state. The parameterless functions fill a function-local
// static on the first call and hand out a const reference to it, so a caller that times drawing
// should call them before starting its clock. The two functions that take a page size build a new
// list on each call. Every draw advances the generator, so adding, dropping or reordering one
// changes all values after it in that list.
const std::vector<Line>& lines() {
    static const std::vector<Line> list = [] {
        Lcg r;
        std::vector<Line> v(100000);
        for (Line& l : v) {
            l.from.x = r.below(640);
            l.from.y = r.below(480);
            l.to.x = r.below(640);
            l.to.y = r.below(480);
            l.color = r.color();
        }
        return v;
    }();
    return list;
}

// The corner is at most (540, 380) and offsets reach 99, so vertices end at (639, 479), still on a
// 640x480 page. The line color stays 0 and takes no draw.
const std::vector<Polygon>& polygons() {
    static const std::vector<Polygon> list = [] {
        Lcg r;
        std::vector<Polygon> v(10000);
        for (Polygon& p : v) {
            const int bx = r.below(541);
            const int by = r.below(381);
            p.points.resize(5);
            for (XY& q : p.points) {
                q.x = bx + r.below(100);
                q.y = by + r.below(100);
            }
            p.fill = r.color();
        }
        return v;
    }();
    return list;
}

// Radii run from 5 to 60 around a centre anywhere on the page, so ellipses may cross its edges.
const std::vector<Ellipse>& ellipses() {
    static const std::vector<Ellipse> list = [] {
        Lcg r;
        std::vector<Ellipse> v(10000);
        for (Ellipse& e : v) {
            e.centre.x = r.below(640);
            e.centre.y = r.below(480);
            e.rx = 5 + r.below(56);
            e.ry = 5 + r.below(56);
            e.fill = r.color();
            e.line = r.color();
        }
        return v;
    }();
    return list;
}

// The 1 + keeps sizes from 1 to 100, never empty. A bar may run past the page: x 639 with w 100
// ends at 738.
const std::vector<Bar>& bars() {
    static const std::vector<Bar> list = [] {
        Lcg r;
        std::vector<Bar> v(100000);
        for (Bar& b : v) {
            b.x = r.below(640);
            b.y = r.below(480);
            b.w = 1 + r.below(100);
            b.h = 1 + r.below(100);
            b.color = r.color();
        }
        return v;
    }();
    return list;
}

const BlitWorkload& blits() {
    static const BlitWorkload workload = [] {
        BlitWorkload w;
        Lcg colors;
        w.image.resize(BlitWorkload::kSize * BlitWorkload::kSize);
        for (std::uint32_t& c : w.image) c = colors.color();
        // A second generator keeps the destinations independent of how many colors the image took.
        Lcg places;
        w.destinations.resize(10000);
        for (XY& d : w.destinations) {
            d.x = places.below(541);
            d.y = places.below(381);
        }
        return w;
    }();
    return workload;
}

const std::vector<Frame>& frames() {
    static const std::vector<Frame> list = [] {
        Lcg r;
        std::vector<Frame> v(100);
        for (Frame& f : v) {
            f.polygons.resize(6);
            for (Polygon& p : f.polygons) {
                // From 4 to 30 vertices. The count also sets how many draws the polygon uses, 2n +
                // 5, and so where the next one starts.
                const int n = 4 + r.below(27);
                const int bx = r.below(441);
                const int by = r.below(281);
                p.points.resize(static_cast<std::size_t>(n));
                for (XY& q : p.points) {
                    q.x = bx + r.below(200);
                    q.y = by + r.below(200);
                }
                p.fill = r.color();
                p.line = r.color();
            }
        }
        return v;
    }();
    return list;
}

const std::vector<XY>& bigRandomPolygon() {
    // Picks the two-argument overload, so this does not call itself.
    static const std::vector<XY> list = bigRandomPolygon(640, 480);
    return list;
}

// Both sizes must be above zero, since they are divisors in below.
std::vector<XY> bigRandomPolygon(int width, int height) {
    Lcg r;
    std::vector<XY> v(10000);
    for (XY& p : v) {
        p.x = r.below(width);
        p.y = r.below(height);
    }
    return v;
}

std::vector<XY> bigRegularPolygon(int width, int height) {
    constexpr int kPoints = 10000;
    // The halving is integer division: 640x480 gives 230.
    const double radius = std::min(width, height) / 2 - 10;
    std::vector<XY> v(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2 * std::numbers::pi * i / kPoints;
        // The casts truncate towards zero, pulling points towards the centre. With radius 230 many
        // neighbouring points land on the same pixel.
        v[static_cast<std::size_t>(i)] = {width / 2 + static_cast<int>(radius * std::cos(angle)),
                                          height / 2 + static_cast<int>(radius * std::sin(angle))};
    }
    return v;
}

const std::vector<XY>& bigStar() {
    // Point i lies at 5000 * i / 10001 turns on a circle of radius 230: each edge
    // spans just under half a turn, so all of them cross near the centre.
    static const std::vector<XY> list = [] {
        constexpr int kPoints = 10001;
        // 5000 and 10001 share no factor, so each position on the circle is visited once: i = 1 is
        // at 5000/10001, i = 2 at 10000/10001, i = 3 at 4999/10001.
        constexpr int kStep = 5000;
        std::vector<XY> v(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            const double turn = static_cast<double>(static_cast<long long>(i) * kStep % kPoints) /
                                kPoints;
            const double angle = 2 * std::numbers::pi * turn;
            v[static_cast<std::size_t>(i)] = {320 + static_cast<int>(230 * std::cos(angle)),
                                              240 + static_cast<int>(230 * std::sin(angle))};
        }
        return v;
    }();
    return list;
}

}  // namespace gravo::bench
