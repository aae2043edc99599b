// Out of memory inside the drawing calls that need memory of their own: the call
// draws nothing (or stops), records the interface's own error, and no exception
// leaves the interface. An allocator that fails on demand, on this thread only,
// stands in for a full machine; it also records the largest request, to show that
// a refused point count asks for nothing.
#include <climits>
#include <cstdlib>
#include <new>

#include "draw_window.h"

namespace {

thread_local bool t_failing = false;
thread_local std::size_t t_largest = 0;

// Out of line, so that the compiler does not pair malloc with delete below.
[[gnu::noinline]] void release(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void* allocate(std::size_t bytes) {
    if (t_failing) throw std::bad_alloc();
    if (bytes > t_largest) t_largest = bytes;
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t bytes) {
    return allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace gravo::test {
namespace {

class OutOfMemory : public DrawWindow {
protected:
    // Runs f with every allocation of this thread failing.
    template <typename F>
    static void starved(F f) {
        t_failing = true;
        f();
        t_failing = false;
    }
};

TEST_F(OutOfMemory, PolygonsDrawNothingAndRecordNoScanMem) {
    std::vector<int> points;  // more than fit on the stack: the copy allocates
    for (int i = 0; i < 100; ++i) {
        points.push_back(50 + (i % 2) * 200);
        points.push_back(20 + i * 3);
    }
    setfillstyle(SOLID_FILL, RED);
    const auto before = pageCopy();
    starved([&] { fillpoly(100, points.data()); });
    EXPECT_EQ(graphresult(), grNoScanMem);
    starved([&] { drawpoly(100, points.data()); });
    EXPECT_EQ(graphresult(), grNoScanMem);
    EXPECT_EQ(pageCopy(), before);
    // With memory again both draw.
    fillpoly(100, points.data());
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_GT(countColor({0, 0, kWidth, kHeight}, kRed), 0);
}

TEST_F(OutOfMemory, FloodFillRecordsNoFloodMem) {
    rectangle(10, 10, 300, 300);
    setfillstyle(SOLID_FILL, RED);
    starved([] { floodfill(100, 100, WHITE); });
    EXPECT_EQ(graphresult(), grNoFloodMem);
    floodfill(100, 100, WHITE);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(countColor({11, 11, 300, 300}, kRed), 289 * 289);
}

TEST_F(OutOfMemory, ARefusedPointCountAsksForNoMemory) {
    const int triangle[] = {10, 10, 100, 10, 50, 80};
    t_largest = 0;
    fillpoly(INT_MAX, triangle);
    drawpoly(INT_MAX, triangle);
    EXPECT_LT(t_largest, std::size_t{1} << 20);
    EXPECT_EQ(graphresult(), grNoScanMem);
}

}  // namespace
}  // namespace gravo::test
