// Frames on X: a window without a title is moved by dragging its thin frame (by the
// window manager when one runs, by the window itself otherwise) while its client
// area keeps its clicks; a window manager's frames are the system metrics, and it
// puts a window's frame where the program asked.
#include <thread>

#include "platform/backend.h"
#include "platform/x11/x11_window_test.h"

namespace gravo::test {
namespace {

class UntitledWindow : public X11WindowTest {
protected:
    X11WindowOptions options() const override {
        X11WindowOptions o;
        o.title = "";
        o.left = 100;
        o.top = 100;
        o.windowManager = withWindowManager();
        return o;
    }
    virtual bool withWindowManager() const = 0;

    // Presses the left button on the frame's top left pixel, drags by (dx, dy) in
    // steps and lets go; true when the window ended up moved by that much.
    bool dragFrame(int dx, int dy) {
        const ScreenPoint before = client().originOnScreen(xid());
        client().movePointer(before.x, before.y);
        client().pressButton(1);
        // Whoever moves the window (the window manager, or the window itself)
        // holds the pointer from the press on.
        EXPECT_TRUE(client().waitPointerGrabbed(5s));
        for (int step = 1; step <= 5; ++step) {
            client().movePointer(before.x + dx * step / 5, before.y + dy * step / 5);
            std::this_thread::sleep_for(20ms);
        }
        client().releaseButton(1);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        for (;;) {
            const ScreenPoint now = client().originOnScreen(xid());
            // The mover lets go of the pointer after the move: a click before that
            // would be its own, not the window's.
            if (now.x == before.x + dx && now.y == before.y + dy)
                return client().waitPointerFree(5s);
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "window at " << now.x << ", " << now.y << " instead of "
                              << before.x + dx << ", " << before.y + dy;
                return false;
            }
            std::this_thread::sleep_for(10ms);
        }
    }

    void clientAreaKeepsItsClicks() {
        const gdi::Point inset = clientOffset();
        client().clickAt(xid(), inset.x + 10, inset.y + 12, 1);
        auto p = waitForClick(2);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->x, 10);
        EXPECT_EQ(p->y, 12);
    }
};

class UntitledWindowWithoutManager : public UntitledWindow {
    bool withWindowManager() const override { return false; }
};

class UntitledWindowWithManager : public UntitledWindow {
    bool withWindowManager() const override { return true; }
};

TEST_F(UntitledWindowWithoutManager, DraggingTheFrameMovesTheWindow) {
    EXPECT_TRUE(dragFrame(60, 35));
    clientAreaKeepsItsClicks();
}

TEST_F(UntitledWindowWithManager, DraggingTheFrameMovesTheWindow) {
    ASSERT_GT(clientOffset().x, 0) << "the window manager reports no frame";
    EXPECT_TRUE(dragFrame(60, 35));
    clientAreaKeepsItsClicks();
}

class TitledWindowWithManager : public X11WindowTest {
protected:
    X11WindowOptions options() const override {
        X11WindowOptions o;
        o.windowManager = true;
        return o;
    }
};

TEST_F(TitledWindowWithManager, FramesAreTheWindowManagersAndTheFrameIsWhereAsked) {
    const platform::SystemMetrics m = platform::systemMetrics();
    const auto extents = client().frameExtents(xid());
    ASSERT_TRUE(extents) << "the window manager did not report the frame";
    EXPECT_EQ(extents->left + extents->right, 2 * m.dialogFrameX);
    EXPECT_EQ(extents->top + extents->bottom, 2 * m.dialogFrameY + m.captionHeight);
    EXPECT_EQ(client().size(xid()), std::make_pair(200, 150));
    const ScreenPoint origin = client().originOnScreen(xid());
    EXPECT_EQ(origin.x - extents->left, 60);
    EXPECT_EQ(origin.y - extents->top, 40);
}

}  // namespace
}  // namespace gravo::test
