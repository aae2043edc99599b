// printimage on a headless window against a private CUPS scheduler: the page that
// arrives in a file printer, rendered back at the printer's resolution, has the
// title and the picture where the rule puts them, at the size it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <utility>

#include "graphics.h"
#include "image/print_settings.h"
#include "platform/messages.h"
#include "platform/print/printers.h"
#include "platform/window.h"
#include "print_page_test.h"
#include "support/headless_window.h"
#include "support/private_cups.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;
namespace pr = platform::print;

constexpr const char* kCaption = "Print test";

class PrintTest : public HeadlessWindowTest {
protected:
    WindowOptions options() const override {
        WindowOptions o;
        o.width = 599;
        o.height = 479;
        o.title = caption();
        return o;
    }
    virtual std::string caption() const { return kCaption; }

    void SetUp() override {
        cups_ = std::make_unique<PrivateCups>();
        ASSERT_TRUE(cups_->running()) << cups_->error();
        HeadlessWindowTest::SetUp();
        // The visual page: blue, one red pixel at (10, 10).
        setbkcolor(BLUE);
        clearviewport();
        putpixel(10, 10, RED);
    }
    void TearDown() override {
        HeadlessWindowTest::TearDown();
        cups_.reset();
    }

    void addPrinter(const std::string& name, int across, int down) {
        ASSERT_TRUE(cups_->addPrinter(name, cups_->writePpd(name, across, down))) << cups_->error();
    }
    // The whole visual page at that width, as the window menu prints it.
    int printPage(double width, const char* title = nullptr, bool active = false) {
        return printimage(title, width, 0.75, 0.75, 0, 0, INT_MAX, INT_MAX, active, nullptr);
    }
    // The document the printer received, read back at its resolution: the top
    // left corner of the sheet, inches wide and high (the whole sheet by default).
    Picture printed(const std::string& name, int across, int down, double inchesAcross = 8.5,
                   double inchesDown = 11) {
        EXPECT_TRUE(cups_->waitUntilIdle());
        const fs::path out = cups_->output(name);
        EXPECT_TRUE(fs::exists(out)) << "no job arrived in " << out;
        auto r = rasterizePdf(out, across, down, static_cast<int>(across * inchesAcross),
                              static_cast<int>(down * inchesDown));
        EXPECT_TRUE(r) << "pdftoppm could not read " << out;
        return r ? *r : Picture{};
    }

    std::unique_ptr<PrivateCups> cups_;
};

// Expects a box whose edges lie within a dot of the exact values. The document
// places the picture exactly (whole points from whole dots), but poppler, which
// reads it back, puts a flipped image's edge a dot off and smooths enlargements
// under 4x whatever the document asks, so a reader's dot is all a test can hold
// it to; where a picture pixel is not a whole number of dots, the reader's own
// rounding of each pixel adds one more.
void expectBox(const std::optional<DotBox>& box, double left, double top, double right,
               double bottom, double farSlack = 1.0) {
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->left, left, 1.0);
    EXPECT_NEAR(box->top, top, 1.0);
    EXPECT_NEAR(box->right, right, farSlack);
    EXPECT_NEAR(box->bottom, bottom, farSlack);
}

double slackFor(double dotsPerPixel) {
    return dotsPerPixel == static_cast<int>(dotsPerPixel) ? 1.0 : 2.0;
}

struct PageCase {
    const char* name;
    int across, down;       // the printer's dots per inch
    double width;           // inches
    int pictureLeft, pictureTop;
    double dotsAcross, dotsDown;  // per picture pixel
};

class PrintedPage : public PrintTest, public ::testing::WithParamInterface<PageCase> {};

// The window is 599 x 479 and the rectangle reaches one column and one row past
// it: the picture is 600 x 480 pixels, its last column and row paper white.
TEST_P(PrintedPage, TitleAndPictureSitWhereTheRulePutsThem) {
    const PageCase& c = GetParam();
    addPrinter("P", c.across, c.down);
    ASSERT_TRUE(cups_->setDefault("P"));
    ASSERT_NE(printPage(c.width), 0);
    // The picture ends 0.75 + width inches across and 1 + 0.8 x width down.
    const Picture page = printed("P", c.across, c.down, 1 + c.width, 1.25 + 0.8 * c.width);
    ASSERT_GT(page.width, 0);

    // 600 pixels at s dots each: the requested width, whatever the resolution.
    EXPECT_DOUBLE_EQ(600 * c.dotsAcross, c.width * c.across);
    const double slack = std::max(slackFor(c.dotsAcross), slackFor(c.dotsDown));
    expectBox(boundingBox(page, isBlue), c.pictureLeft, c.pictureTop,
              c.pictureLeft + 599 * c.dotsAcross, c.pictureTop + 479 * c.dotsDown, slack);
    // Pixel (10, 10), red, where its own s x (Y x s / X) dots are.
    const auto dot = boundingBox(page, isRed);
    ASSERT_TRUE(dot);
    EXPECT_NEAR((dot->left + dot->right) / 2.0, c.pictureLeft + 10.5 * c.dotsAcross, slack);
    EXPECT_NEAR((dot->top + dot->bottom) / 2.0, c.pictureTop + 10.5 * c.dotsDown, slack);

    // The caption: from the margins (X x 0.75, Y x 0.75) down to above the picture.
    const int titleLeft = c.across * 3 / 4;
    const int titleTop = c.down * 3 / 4;
    const auto ink = boundingBox(page, [&](std::uint32_t p) { return isInk(p) && !isBlue(p); },
                                 c.pictureTop - 1);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, titleLeft);
    EXPECT_LE(ink->left, titleLeft + c.across / 50);  // the first glyph's side bearing
    EXPECT_GE(ink->top, titleTop);
    EXPECT_LE(ink->bottom, c.pictureTop);
    EXPECT_LE(ink->bottom - ink->top, c.down * 10 / 72 + 1);  // 10 points high at most
    EXPECT_NE(pdfText(cups_->output("P")).find(kCaption), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedPage,
    ::testing::Values(PageCase{"TwoInchesAt600", 600, 600, 2.0, 450, 600, 2.0, 2.0},
                      PageCase{"FourAndAHalfInchesAt600", 600, 600, 4.5, 450, 600, 4.5, 4.5},
                      // Y x s / X dots down per pixel: 4.5 x 3.6 inches as before.
                      PageCase{"FourAndAHalfInchesAt600By300", 600, 300, 4.5, 450, 300, 4.5, 2.25},
                      PageCase{"SevenInchesAt300", 300, 300, 7.0, 225, 300, 3.5, 3.5}),
    [](const auto& param) { return std::string(param.param.name); });

// The margins count from the edge of what the printer can mark: half an inch in
// from the sheet's edges here.
TEST_F(PrintTest, MarginsCountFromThePrintableArea) {
    ASSERT_TRUE(cups_->addPrinter("P", cups_->writePpd("P", 300, 300, 36)));
    ASSERT_TRUE(cups_->setDefault("P"));
    ASSERT_NE(printPage(2.0), 0);
    const Picture page = printed("P", 300, 300, 3.5, 3.5);
    expectBox(boundingBox(page, isBlue), 150 + 225, 150 + 300, 150 + 225 + 599, 150 + 300 + 479);
}

class EmptyCaption : public PrintTest {
protected:
    std::string caption() const override { return ""; }
};

TEST_F(EmptyCaption, NoTitleAndThePictureStartsAtTheTopMargin) {
    addPrinter("P", 600, 600);
    ASSERT_TRUE(cups_->setDefault("P"));
    ASSERT_NE(printPage(2.0), 0);
    const Picture page = printed("P", 600, 600, 3, 3);
    expectBox(boundingBox(page, isBlue), 450, 450, 450 + 1198, 450 + 958);
    EXPECT_FALSE(boundingBox(page, [](std::uint32_t p) { return isInk(p) && !isBlue(p); }, 449));
}

TEST_F(PrintTest, AGivenTitleIsPrintedInsteadOfTheCaption) {
    addPrinter("P", 300, 300);
    ASSERT_TRUE(cups_->setDefault("P"));
    ASSERT_NE(printPage(2.0, "Given title \xE9t\xE9"), 0);  // Latin-1 "été"
    ASSERT_TRUE(cups_->waitUntilIdle());
    const std::string text = pdfText(cups_->output("P"));
    EXPECT_NE(text.find("Given title \u00E9t\u00E9"), std::string::npos) << text;
    EXPECT_EQ(text.find(kCaption), std::string::npos) << text;
}

TEST_F(PrintTest, TheVisualPageUnlessActiveIsAsked) {
    addPrinter("P", 300, 300);
    ASSERT_TRUE(cups_->setDefault("P"));
    setactivepage(1);
    setbkcolor(RED);
    clearviewport();  // page 1 red, page 0 (on the screen) blue

    ASSERT_NE(printPage(2.0, nullptr, false), 0);
    Picture page = printed("P", 300, 300);
    EXPECT_TRUE(boundingBox(page, isBlue));
    EXPECT_FALSE(boundingBox(page, isRed).has_value() &&
                 boundingBox(page, isRed)->right - boundingBox(page, isRed)->left > 10);
    fs::remove(cups_->output("P"));

    ASSERT_NE(printPage(2.0, nullptr, true), 0);
    page = printed("P", 300, 300);
    EXPECT_FALSE(boundingBox(page, isBlue));
    expectBox(boundingBox(page, isRed), 225, 300, 225 + 599, 300 + 479);
}

TEST_F(PrintTest, OneJobNamedWindowsGravo) {
    addPrinter("P", 300, 300);
    ASSERT_TRUE(cups_->setDefault("P"));
    ASSERT_NE(printPage(2.0), 0);
    ASSERT_TRUE(cups_->waitUntilIdle());
    const auto jobs = cups_->jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Windows GRAVO");
    EXPECT_EQ(jobs[0].printer, "P");
    EXPECT_EQ(jobs[0].state, 9);  // completed
}

TEST_F(PrintTest, WithoutADisplayTheDefaultPrinterIsUsedAndStandardErrorSaysSo) {
    addPrinter("A", 300, 300);
    addPrinter("B", 300, 300);
    ASSERT_TRUE(cups_->setDefault("B"));
    ::testing::internal::CaptureStderr();
    const int result = printPage(2.0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(result, 0);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("printing on B"), std::string::npos) << err;
    ASSERT_TRUE(cups_->waitUntilIdle());
    EXPECT_TRUE(fs::exists(cups_->output("B")));
    EXPECT_FALSE(fs::exists(cups_->output("A")));
    EXPECT_EQ(image::pd_Printer.printer(), "B");
}

TEST_F(PrintTest, NoPrinterReturnsZeroAndPrintsNothing) {
    EXPECT_EQ(printPage(2.0), 0);
    EXPECT_TRUE(cups_->jobs().empty());
    EXPECT_EQ(image::pd_Printer.printer(), "");
}

TEST_F(PrintTest, ARefusedJobGivesOneLineWithTheServersReason) {
    addPrinter("P", 300, 300);
    ASSERT_TRUE(cups_->setDefault("P"));
    ASSERT_TRUE(cups_->reject("P"));
    ::testing::internal::CaptureStderr();
    const int result = printPage(2.0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    const auto refusal = err.find("printing on P failed: ");
    ASSERT_NE(refusal, std::string::npos) << err;
    EXPECT_NE(err.find("accepting", refusal), std::string::npos) << err;  // CUPS's own words
    EXPECT_TRUE(cups_->jobs().empty());
}

// A raw queue reports no resolution and takes none of the picture formats.
TEST_F(PrintTest, AQueueWithoutResolutionIs300By300) {
    ASSERT_TRUE(cups_->addPrinter("RAW", std::nullopt)) << cups_->error();
    addPrinter("P", 600, 300);
    const auto raw = pr::properties("RAW");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->resolution, (pr::Resolution{300, 300}));
    const auto p = pr::properties("P");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->resolution, (pr::Resolution{600, 300}));
    EXPECT_TRUE(p->takesPictures);
    EXPECT_NEAR(p->media.width, 612, 0.5);
    EXPECT_NEAR(p->media.height, 792, 0.5);
    EXPECT_FALSE(pr::properties("NONE"));
}

// The window menu's commands on the window thread (no display here, so no
// dialog): the visual page under the caption, 2, 4.5 and 7 inches wide.
TEST_F(PrintTest, TheMenuCommandsPrintTheScreenAtTheirWidths) {
    addPrinter("P", 300, 300);
    ASSERT_TRUE(cups_->setDefault("P"));
    for (const auto& [command, inches] : {std::pair{1, 2.0}, {2, 4.5}, {3, 7.0}}) {
        SCOPED_TRACE(command);
        fs::remove(cups_->output("P"));
        handle()->post(platform::wm::SysCommand, static_cast<std::uintptr_t>(command), 0);
        settle();
        for (int i = 0; i < 500 && !fs::exists(cups_->output("P")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const Picture page = printed("P", 300, 300, 1 + inches, 1.25 + 0.8 * inches);
        const double s = 300 * inches / 600;  // dots per pixel
        expectBox(boundingBox(page, isBlue), 225, 300, 225 + 599 * s, 300 + 479 * s, slackFor(s));
        EXPECT_NE(pdfText(cups_->output("P")).find(kCaption), std::string::npos);
    }
    EXPECT_EQ(cups_->jobs().size(), 3u);
}

// A printer that takes plain text alone (none of the picture formats) gets the
// title alone, as a line of text.
TEST_F(PrintTest, APrinterThatTakesNoPicturesGetsTheTitleOnly) {
    // The filter hands the text on as it is (a filter's sixth argument is the file).
    const fs::path filter = cups_->folder() / "textfilter";
    std::ofstream(filter) << "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n";
    fs::permissions(filter, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(cups_->addPrinter(
        "TEXT", cups_->writePpd("TEXT", 300, 300, 0, "text/plain 0 " + filter.string())));
    ASSERT_TRUE(cups_->setDefault("TEXT"));
    const auto props = pr::properties("TEXT");
    ASSERT_TRUE(props);
    EXPECT_FALSE(props->takesPictures);
    EXPECT_TRUE(props->takesText);
    ASSERT_NE(printPage(2.0), 0);
    ASSERT_TRUE(cups_->waitUntilIdle());
    std::ifstream in(cups_->output("TEXT"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, kCaption);
}

}  // namespace
}  // namespace gravo::test
