// The mouse services of int86's interrupt 0x33 against a headless window fed
// pointer input as a window system reports it; other interrupts and services.
#include <gtest/gtest.h>

#include <dos.h>

#include <string>
#include <utility>

#include "graphics.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

using Kind = platform::PointerEvent::Kind;
using Button = platform::PointerEvent::Button;

// The fixture's tests feed pointer events to a 200 by 150 window, call settle, and then read the
// mouse through mouseService, which loads four registers, runs int86 and returns the registers it
// left. DosMouse resets the mouse before each of its tests, so counts and ranges start afresh. The
// DosInterrupts tests run with no window of their own and cover the answers when there is no mouse
// or no such service.
constexpr int kMouse = 0x33;

// The registers in the order a call lists them: {4, 0, 100, 120} is service 4 with cx 100 and dx
// 120. They are 16 bits without a sign, so a negative coordinate needs a cast.
struct Service {
    unsigned short ax, bx, cx, dx;
};

// The registers after service in.ax, as a program reads them.
WORDREGS mouseService(Service in) {
    union REGS regs{};
    regs.x.ax = in.ax;
    regs.x.bx = in.bx;
    regs.x.cx = in.cx;
    regs.x.dx = in.dx;
    // The flag starts at 1, so a test that finds 0 knows the service cleared it.
    regs.x.cflag = 1;
    const int ax = int86(kMouse, &regs, &regs);
    EXPECT_EQ(ax, regs.x.ax);
    return regs.x;
}

using XY = std::pair<int, int>;

// The position a service left in cx and dx.
XY at(const WORDREGS& r) {
    return {r.cx, r.dx};
}

// Service 3's position.
XY position() {
    return at(mouseService({3, 0, 0, 0}));
}

class DosMouse : public HeadlessWindowTest {
protected:
    WindowOptions options() const override { return {.width = 200, .height = 150}; }

    void SetUp() override {
        HeadlessWindowTest::SetUp();
        // The window must be open by now, since without one the reset answers 0 in ax. With one it
        // gives 0xFFFF, and the number of buttons in bx.
        const WORDREGS r = mouseService({0, 0, 0, 0});
        ASSERT_EQ(r.ax, 0xFFFF);
        ASSERT_EQ(r.bx, 3);
        ASSERT_EQ(r.cflag, 0);
    }

    // Far apart in time from each other, so that no two presses make a double click.
    void press(gdi::Point at, Button button = Button::Left) {
        time_ += 10000;
        pointer(handle(), Kind::Press, at, button, time_);
    }
    void release(gdi::Point at, Button button = Button::Left) {
        // One tick after the press, while the next press comes 10000 later.
        pointer(handle(), Kind::Release, at, button, ++time_);
    }
    void click(gdi::Point at, Button button = Button::Left) {
        press(at, button);
        release(at, button);
    }
    void moveTo(gdi::Point at) { pointer(handle(), Kind::Move, at); }

    std::uint32_t time_ = platform::messageTime();
};

TEST_F(DosMouse, PositionAndTheButtonsHeld) {
    moveTo({30, 40});
    settle();
    WORDREGS r = mouseService({3, 0, 0, 0});
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(at(r), XY(30, 40));
    EXPECT_EQ(r.cflag, 0);

    press({50, 60});
    press({50, 60}, Button::Middle);
    settle();
    r = mouseService({3, 0, 0, 0});
    // Service 3 gives the held buttons as bits: 1 left, 2 right, 4 middle. Left and middle
    // together make 5.
    EXPECT_EQ(r.bx, 1 | 4);
    EXPECT_EQ(at(r), XY(50, 60));

    release({51, 61});
    press({51, 61}, Button::Right);
    settle();
    EXPECT_EQ(mouseService({3, 0, 0, 0}).bx, 2 | 4);
    release({51, 61}, Button::Right);
    release({51, 61}, Button::Middle);
    settle();
    EXPECT_EQ(mouseService({3, 0, 0, 0}).bx, 0);
}

TEST_F(DosMouse, PressesAndReleasesCountSinceTheLastCallWithTheLastPosition) {
    click({10, 11});
    click({20, 21});
    press({30, 31});
    click({5, 6}, Button::Right);
    settle();
    // Services 5 (presses) and 6 (releases) take a button number in bx, not a bit: 0 left, 1
    // right, 2 middle. In ax they give the buttons held now, as bits.
    WORDREGS r = mouseService({5, 0, 0, 0});
    EXPECT_EQ(r.ax, 1);  // the left button is still down
    // Two clicks and the press still held make three; the right click is counted apart.
    EXPECT_EQ(r.bx, 3);
    EXPECT_EQ(at(r), XY(30, 31));
    r = mouseService({5, 0, 0, 0});
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(at(r), XY(30, 31));  // the last press's position stays
    r = mouseService({6, 0, 0, 0});
    // Only the two clicks were released, and reading the presses left this count alone.
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(at(r), XY(20, 21));
    r = mouseService({5, 1, 0, 0});
    EXPECT_EQ(r.bx, 1);
    EXPECT_EQ(at(r), XY(5, 6));
    EXPECT_EQ(mouseService({6, 1, 0, 0}).bx, 1);
    EXPECT_EQ(mouseService({5, 2, 0, 0}).bx, 0);  // the middle one was never pressed
    EXPECT_EQ(mouseService({5, 9, 0, 0}).bx, 0);  // no such button

    // A reset forgets the counts.
    release({30, 31});
    // Without the reset the left button would now show one press and two releases.
    click({1, 1});
    settle();
    mouseService({0, 0, 0, 0});
    EXPECT_EQ(mouseService({5, 0, 0, 0}).bx, 0);
    EXPECT_EQ(mouseService({6, 0, 0, 0}).bx, 0);
}

TEST_F(DosMouse, TheSecondPressOfADoubleClickCountsToo) {
    // Sent directly because press() would put 10000 between the two presses; here they are 20
    // apart at one point. The second arrives as WM_LBUTTONDBLCLK, and must still count as a press.
    pointer(handle(), Kind::Press, {40, 40}, Button::Left, time_);
    pointer(handle(), Kind::Release, {40, 40}, Button::Left, time_ + 10);
    pointer(handle(), Kind::Press, {40, 40}, Button::Left, time_ + 20);
    settle();
    ASSERT_TRUE(ismouseclick(WM_LBUTTONDBLCLK));
    const WORDREGS r = mouseService({5, 0, 0, 0});
    EXPECT_EQ(r.bx, 2);
    EXPECT_EQ(r.ax, 1);
}

TEST_F(DosMouse, APositionPutStandsUntilThePointerMoves) {
    moveTo({30, 40});
    settle();
    mouseService({4, 0, 100, 120});
    EXPECT_EQ(position(), XY(100, 120));
    // A move of one pixel from the pointer's real place is enough to replace the position put.
    moveTo({31, 40});
    settle();
    EXPECT_EQ(position(), XY(31, 40));
}

TEST_F(DosMouse, RangesClampThePositionsReadBackInEitherOrderUntilAReset) {
    moveTo({5, 140});
    settle();
    // Service 7 limits x and service 8 limits y, with the two ends in cx and dx in either order.
    mouseService({7, 0, 50, 20});  // from 20 to 50
    mouseService({8, 0, 10, 100});
    // The pointer is at (5, 140): x rises to 20 and y falls to 100.
    EXPECT_EQ(position(), XY(20, 100));
    click({60, 50});
    settle();
    // The press at (60, 50) reads with x cut to 50, so the ranges hold for the counting services
    // too.
    EXPECT_EQ(at(mouseService({5, 0, 0, 0})), XY(50, 50));

    mouseService({0, 0, 0, 0});
    // The real x of 60 is back, which shows that the range limited what was read and not the
    // position kept.
    EXPECT_EQ(position(), XY(60, 50));
    // The whole window by default: a put position beyond it reads at its edge.
    mouseService({4, 0, 500, static_cast<unsigned short>(-3)});
    // The cast turns -3 into 65533 in dx. It has to be read as signed to end at the top edge, 0;
    // taken as 65533 it would end at 149.
    EXPECT_EQ(position(), XY(199, 0));
}

TEST_F(DosMouse, ShowAndHideChangeNoRegister) {
    for (unsigned short service : {1, 2}) {
        const WORDREGS r = mouseService({service, 7, 8, 9});
        EXPECT_EQ(r.ax, service);
        EXPECT_EQ(r.bx, 7);
        EXPECT_EQ(r.cx, 8);
        EXPECT_EQ(r.dx, 9);
        EXPECT_EQ(r.cflag, 0);
    }
}

TEST(DosInterrupts, WithNoWindowThereIsNoMouse) {
    // A window left open by an earlier test would give this one a mouse.
    ASSERT_EQ(getcurrentwindow(), WIN_NONE);
    EXPECT_EQ(mouseService({0, 5, 5, 5}).ax, 0);
    // The 5s are there to be overwritten: zeros in bx, cx and dx must come from the service.
    const WORDREGS r = mouseService({3, 5, 5, 5});
    EXPECT_EQ(r.bx, 0);
    EXPECT_EQ(at(r), XY(0, 0));
}

TEST(DosInterrupts, OtherInterruptsAndServicesChangeNothingAndSaySoOnce) {
    union REGS in{};
    in.h.ah = 0x00;
    in.h.al = 0x13;  // set video mode 0x13
    in.x.bx = 0x1234;
    in.x.cflag = 1;
    // Starts at zero, so the values found in it later must have been copied from the input.
    union REGS out{};
    union REGS before = in;
    struct SREGS segments {
        1, 2, 3, 4
    };

    testing::internal::CaptureStderr();
    // The result is ax, made of ah 0x00 and al 0x13.
    EXPECT_EQ(int86(0x10, &in, &out), 0x0013);
    EXPECT_EQ(int86x(0x10, &in, &out, &segments), 0x0013);
    in.x.ax = 0x0C;  // the mouse's event handler, not here
    // The same union serves as input and output, so bx must come through both calls unchanged. Of
    // the two calls only the first is reported.
    int86(kMouse, &in, &in);
    int86(kMouse, &in, &in);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "int86: interrupt 0x10 is not available here; it did nothing\n"
              "int86: mouse service 12 (interrupt 0x33) is not available here; it did nothing\n");

    EXPECT_EQ(out.x.ax, before.x.ax);
    EXPECT_EQ(out.x.bx, 0x1234);
    EXPECT_EQ(out.x.cflag, 1);
    EXPECT_EQ(in.x.bx, 0x1234);
    EXPECT_EQ(segments.ds, 4);
}

}  // namespace
}  // namespace gravo::test
