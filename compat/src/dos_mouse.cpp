// The mouse driver of interrupt 0x33 over the library's mouse interface: the
// position from mousex and mousey, the buttons from the window's mouse handlers,
// and what the driver itself kept (ranges, counts, a position put) here.
#include "dos_mouse.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>

#include <graphics.h>

namespace gravo::compat {

namespace {

enum Service : std::uint16_t {
    kReset = 0,
    kShow = 1,
    kHide = 2,
    kPositionAndButtons = 3,
    kSetPosition = 4,
    kPresses = 5,
    kReleases = 6,
    kHorizontalRange = 7,
    kVerticalRange = 8,
};

constexpr std::uint16_t kPresent = 0xFFFF;
constexpr int kButtons = 3;

struct Point {
    int x = 0;
    int y = 0;
};

struct Range {
    int low;
    int high;
    int clamp(int v) const { return std::clamp(v, low, high); }
};

// A register's 16 bits as the signed number a program put there.
int signedRegister(std::uint16_t r) {
    return static_cast<std::int16_t>(r);
}

std::uint16_t asRegister(int v) {
    return static_cast<std::uint16_t>(v);
}

class DosMouse {
public:
    void buttonChanged(int button, bool down, Point at) {
        std::lock_guard lock(mutex_);
        Button& b = buttons_[static_cast<std::size_t>(button)];
        b.held = down;
        Edge& e = down ? b.presses : b.releases;
        e.count = std::min(e.count + 1, 0xFFFF);
        e.last = at;
    }

    void reset() {
        std::lock_guard lock(mutex_);
        xRange_.reset();
        yRange_.reset();
        placed_.reset();
        for (Button& b : buttons_) b.presses = b.releases = Edge{};
    }

    void place(Point at, Point pointer) {
        std::lock_guard lock(mutex_);
        placed_ = Placed{at, pointer};
    }

    void setRange(bool horizontal, int a, int b) {
        std::lock_guard lock(mutex_);
        (horizontal ? xRange_ : yRange_) = Range{std::min(a, b), std::max(a, b)};
    }

    // The position as the driver reports it, given the pointer's and the window's
    // largest coordinates.
    Point position(Point pointer, Point largest) {
        std::lock_guard lock(mutex_);
        if (placed_ && (placed_->pointer.x != pointer.x || placed_->pointer.y != pointer.y)) {
            placed_.reset();  // the pointer moved since
        }
        return clamped(placed_ ? placed_->at : pointer, largest);
    }

    std::uint16_t heldButtons() {
        std::lock_guard lock(mutex_);
        std::uint16_t mask = 0;
        for (int i = 0; i < kButtons; ++i) {
            if (buttons_[static_cast<std::size_t>(i)].held) mask |= static_cast<std::uint16_t>(1u << i);
        }
        return mask;
    }

    // The presses (or releases) of a button since the last time, and the last
    // one's position; the count starts again from 0.
    std::pair<int, Point> takeEdges(int button, bool presses, Point largest) {
        std::lock_guard lock(mutex_);
        if (button < 0 || button >= kButtons) return {0, Point{}};
        Button& b = buttons_[static_cast<std::size_t>(button)];
        Edge& e = presses ? b.presses : b.releases;
        const int count = e.count;
        e.count = 0;
        return {count, clamped(e.last, largest)};
    }

private:
    struct Edge {
        int count = 0;
        Point last;
    };
    struct Button {
        bool held = false;
        Edge presses;
        Edge releases;
    };
    struct Placed {
        Point at;
        Point pointer;  // where the pointer was when the position was put
    };

    Point clamped(Point p, Point largest) const {
        const Range xs = xRange_.value_or(Range{0, largest.x});
        const Range ys = yRange_.value_or(Range{0, largest.y});
        return {xs.clamp(p.x), ys.clamp(p.y)};
    }

    std::mutex mutex_;
    std::optional<Range> xRange_;
    std::optional<Range> yRange_;
    std::optional<Placed> placed_;
    std::array<Button, kButtons> buttons_{};
};

DosMouse& mouse() {
    static DosMouse m;
    return m;
}

template <int button, bool down>
void onButton(int x, int y) {
    mouse().buttonChanged(button, down, Point{x, y});
}

// The handlers that follow the buttons, set once on each window the services see.
void watchButtons(int window) {
    static std::mutex mutex;
    static std::set<int> watched;
    {
        std::lock_guard lock(mutex);
        if (!watched.insert(window).second) return;
    }
    registermousehandler(WM_LBUTTONDOWN, onButton<0, true>);
    registermousehandler(WM_LBUTTONDBLCLK, onButton<0, true>);
    registermousehandler(WM_LBUTTONUP, onButton<0, false>);
    registermousehandler(WM_RBUTTONDOWN, onButton<1, true>);
    registermousehandler(WM_RBUTTONDBLCLK, onButton<1, true>);
    registermousehandler(WM_RBUTTONUP, onButton<1, false>);
    registermousehandler(WM_MBUTTONDOWN, onButton<2, true>);
    registermousehandler(WM_MBUTTONDBLCLK, onButton<2, true>);
    registermousehandler(WM_MBUTTONUP, onButton<2, false>);
}

Point pointer() {
    return {mousex(), mousey()};
}

Point largest() {
    return {getmaxx(), getmaxy()};
}

}  // namespace

bool runMouseService(WORDREGS& regs) {
    const auto service = regs.ax;
    if (service > kVerticalRange) return false;
    const int window = getcurrentwindow();
    if (window == WIN_NONE) {
        // No window, no mouse: what the services report reads 0.
        switch (service) {
            case kReset:
                regs.ax = regs.bx = 0;
                break;
            case kPositionAndButtons:
                regs.bx = regs.cx = regs.dx = 0;
                break;
            case kPresses:
            case kReleases:
                regs.ax = regs.bx = regs.cx = regs.dx = 0;
                break;
            default:
                break;
        }
        regs.cflag = 0;
        return true;
    }
    DosMouse& m = mouse();
    switch (service) {
        case kReset:
            watchButtons(window);
            m.reset();
            regs.ax = kPresent;
            regs.bx = kButtons;
            break;
        case kShow:
        case kHide:
            break;  // the window system draws the pointer, always in view
        case kPositionAndButtons: {
            watchButtons(window);
            const Point at = m.position(pointer(), largest());
            regs.bx = m.heldButtons();
            regs.cx = asRegister(at.x);
            regs.dx = asRegister(at.y);
            break;
        }
        case kSetPosition:
            m.place({signedRegister(regs.cx), signedRegister(regs.dx)}, pointer());
            break;
        case kPresses:
        case kReleases: {
            watchButtons(window);
            const auto [count, at] = m.takeEdges(regs.bx, service == kPresses, largest());
            regs.ax = m.heldButtons();
            regs.bx = asRegister(count);
            regs.cx = asRegister(at.x);
            regs.dx = asRegister(at.y);
            break;
        }
        case kHorizontalRange:
        case kVerticalRange:
            m.setRange(service == kHorizontalRange, signedRegister(regs.cx), signedRegister(regs.dx));
            break;
        default:
            return false;
    }
    regs.cflag = 0;
    return true;
}

}  // namespace gravo::compat
