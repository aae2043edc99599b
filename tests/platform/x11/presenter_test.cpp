// Bringing pictures to an X window: through shared memory and by plain transfer the
// window shows exactly the picture's pixels, only the parts asked for, where asked;
// a 16-bit screen gets them converted.
#include <gtest/gtest.h>

#include "platform/x11/connection.h"
#include "platform/x11/presenter.h"
#include "support/xvfb_client.h"
#include "support/xvfb_server.h"

namespace gravo::test {
namespace {

using namespace std::chrono_literals;
using platform::x11::Connection;
using platform::x11::Presenter;
using platform::x11::PresentMethod;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Red grows by 4 per column and green by 5 per row, so no two pixels are alike and a shifted copy
// is noticed. At 64 by 48 they reach 252 and 235 and stay within their bytes; blue can reach 330
// and is masked. Pixel (10, 20) is 0x28645A.
std::uint32_t patternAt(int x, int y) {
    return static_cast<std::uint32_t>((x * 4) << 16 | (y * 5) << 8 | ((x + y) * 3 & 0xFF));
}

std::string methodName(const ::testing::TestParamInfo<PresentMethod>& p) {
    return p.param == PresentMethod::SharedMemory ? "SharedMemory" : "PutImage";
}

// The parameter is the method asked of the presenter. The window and the presenter live on
// connection_, while client_ reads the result back over a connection of its own.
class PresenterTest : public ::testing::TestWithParam<PresentMethod> {
protected:
    void SetUp() override { open(24); }

    // The display is exported before Connection::open, which is given no display name. A failed
    // assertion leaves only this function, which is enough: SetUp does nothing after it, and
    // googletest then skips the test body.
    void open(int depth) {
        XvfbServer::Options o;
        o.depth = depth;
        server_ = std::make_unique<XvfbServer>(o);
        ASSERT_TRUE(server_->running()) << server_->error();
        server_->exportDisplay();
        std::string error;
        connection_ = Connection::open(error);
        ASSERT_TRUE(connection_) << error;
        client_ = std::make_unique<XvfbClient>(server_->display());
        Display* d = connection_->display();
        // The background is pixel 0, the value expected wherever nothing was presented. 100 by 80
        // leaves room for the 64 by 48 picture at an offset.
        window_ = XCreateSimpleWindow(d, connection_->root(), 10, 10, 100, 80, 0, 0, 0);
        XMapWindow(d, window_);
        // Sends the buffered requests out now; otherwise the client could wait for a window whose
        // mapping the server has not been told of.
        XSync(d, False);
        ASSERT_TRUE(client_->waitViewable(window_, 5s));
        presenter_ = Presenter::create(*connection_, window_, {kWidth, kHeight},
                                       GetParam() == PresentMethod::SharedMemory);
        ASSERT_TRUE(presenter_);
        // This fills only the presenter's picture; the window stays black until a test calls
        // present.
        const gdi::PixelView v = presenter_->picture().pixels();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) v.row(y)[x] = patternAt(x, y);
    }

    void TearDown() override {
        // The reverse of the dependencies: the presenter was made from the connection, and both
        // connections go before the server stops.
        presenter_.reset();
        connection_.reset();
        client_.reset();
        server_.reset();
    }

    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<XvfbClient> client_;
    std::unique_ptr<Presenter> presenter_;
    ::Window window_ = 0;
};

TEST_P(PresenterTest, WindowShowsThePicturesPixelsWhereAsked) {
    // Catches a silent fall back to plain transfer, which would show the same pixels.
    EXPECT_EQ(presenter_->method(), GetParam());
    const gdi::Rect all{0, 0, kWidth, kHeight};
    // The second argument is where the picture's corner goes in the window, so pixel (0, 0) is
    // read back at (3, 7).
    presenter_->present({&all, 1}, {3, 7});
    XSync(connection_->display(), False);  // handled before the test's connection looks
    auto shot = client_->readPixels(window_, 3, 7, kWidth, kHeight);
    ASSERT_TRUE(shot);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(shot->at(x, y), patternAt(x, y)) << x << ", " << y;
}

TEST_P(PresenterTest, OnlyTheGivenPartsAreBroughtOver) {
    // Of the second part only columns 40 to 63 and rows 30 to 47 lie inside the picture.
    const gdi::Rect parts[] = {{5, 6, 15, 9}, {40, 30, 100, 100}};  // the second one clipped
    presenter_->present(parts, {0, 0});
    XSync(connection_->display(), False);
    auto shot = client_->readPixels(window_, 0, 0, kWidth, kHeight);
    ASSERT_TRUE(shot);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = parts[0].contains({x, y}) || parts[1].contains({x, y});
            ASSERT_EQ(shot->at(x, y), inside ? patternAt(x, y) : 0u) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(BothMethods, PresenterTest,
                         ::testing::Values(PresentMethod::SharedMemory, PresentMethod::PutImage),
                         methodName);

// A TEST_P belongs to the fixture it names, so the tests of PresenterTest are not repeated on this
// screen.
class SixteenBitScreen : public PresenterTest {
protected:
    void SetUp() override { open(16); }
};

TEST_P(SixteenBitScreen, PixelsAreConvertedToTheScreensLayout) {
    // No shared memory for a layout other than ours: the pixels are converted.
    EXPECT_EQ(presenter_->method(), PresentMethod::PutImage);
    const gdi::Rect all{0, 0, kWidth, kHeight};
    presenter_->present({&all, 1}, {0, 0});
    XSync(connection_->display(), False);
    auto shot = client_->readPixels(window_, 0, 0, kWidth, kHeight);
    ASSERT_TRUE(shot);
    // A 16-bit screen keeps 5 or 6 bits of each channel, so dropping the low bits of 0xFF can give
    // 0xF8, which is 7 off. The channels are compared one by one because a difference of 1 in red
    // alone is 65536 in the whole value.
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16}) {
            const int ca = static_cast<int>((a >> shift) & 0xFF);
            const int cb = static_cast<int>((b >> shift) & 0xFF);
            if (std::abs(ca - cb) > 8) return false;
        }
        return true;
    };
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_PRED2(near, shot->at(x, y), patternAt(x, y)) << x << ", " << y;
}

// Shared memory is asked for on purpose: only then does getting PutImage show that the presenter
// chose it itself.
INSTANTIATE_TEST_SUITE_P(Plain, SixteenBitScreen, ::testing::Values(PresentMethod::SharedMemory));

}  // namespace
}  // namespace gravo::test
