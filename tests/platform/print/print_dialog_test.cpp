// printimage with a display: the print dialog (a stand-in dialog tool first on
// PATH that records what it was asked and answers as the test says), the choice
// kept from one call to the next, and the window menu's "Print 4.5\" wide..." end
// to end on a private Xvfb, the window painting while the dialog is open and the
// job arriving in a file printer of a private CUPS scheduler.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "graphics.h"
#include "platform/x11/inspect.h"
#include "print_page_test.h"
#include "support/headless_window.h"
#include "support/private_cups.h"
#include "support/stand_in_command.h"
#include "support/xvfb_client.h"
#include "support/xvfb_server.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kCaption = "Print dialog test";

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.running()) << server_.error();
        server_.exportDisplay();
        cups_ = std::make_unique<PrivateCups>();
        ASSERT_TRUE(cups_->running()) << cups_->error();
        tool_.emplace(cups_->folder() / "bin", "zenity",
                      "#!/bin/sh\n"
                      "n=$(cat \"$0.count\" 2>/dev/null || echo 0); n=$((n + 1))\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.$n\"\n"
                      "echo $n > \"$0.count\"\n"
                      "while [ -e \"$0.hold\" ]; do sleep 0.02; done\n"
                      "answer=$(cat \"$0.answer\" 2>/dev/null)\n"
                      "[ \"$answer\" = CANCEL ] && exit 1\n"
                      "printf '%s\\n' \"$answer\"\n");

        id_ = initwindow(599, 479, kCaption, 20, 20);
        ASSERT_GE(id_, 0);
        xid_ = platform::x11::xWindowId(windowHandle(id_)).value_or(0);
        ASSERT_TRUE(client_.connected());
        ASSERT_TRUE(client_.waitViewable(xid_, 5s));
        setbkcolor(BLUE);
        clearviewport();
    }
    void TearDown() override {
        if (id_ >= 0) closegraph();
        tool_.reset();
    }

    void answer(const std::string& text) { std::ofstream(tool_->path().string() + ".answer") << text << "\n"; }
    int dialogs() const {
        std::ifstream in(tool_->path().string() + ".count");
        int n = 0;
        in >> n;
        return n;
    }
    // The arguments of the n-th dialog, one a line.
    std::vector<std::string> dialogArguments(int n) const {
        std::ifstream in(tool_->path().string() + ".args." + std::to_string(n));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The printer the n-th dialog had checked.
    std::string preselected(int n) const {
        const auto args = dialogArguments(n);
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "TRUE") return args[i + 1];
        return {};
    }
    int printPage() {
        return printimage(nullptr, 2.0, 0.75, 0.75, 0, 0, INT_MAX, INT_MAX, false, nullptr);
    }

    XvfbServer server_;
    XvfbClient client_{server_.display()};
    std::unique_ptr<PrivateCups> cups_;
    std::optional<StandInCommand> tool_;
    int id_ = -1;
    XWindowId xid_ = 0;
};

TEST_F(PrintDialogTest, NoPrinterReturnsZeroAndShowsNoDialog) {
    EXPECT_EQ(printPage(), 0);
    EXPECT_EQ(dialogs(), 0);
    EXPECT_TRUE(cups_->jobs().empty());
}

TEST_F(PrintDialogTest, TheChoiceIsKeptAndCancelPrintsNothing) {
    ASSERT_TRUE(cups_->addPrinter("A", cups_->writePpd("A", 300, 300), "First printer"));
    ASSERT_TRUE(cups_->addPrinter("B", cups_->writePpd("B", 300, 300), "Second printer"));
    ASSERT_TRUE(cups_->setDefault("A"));

    answer("B");
    EXPECT_NE(printPage(), 0);
    ASSERT_EQ(dialogs(), 1);
    const auto first = dialogArguments(1);
    EXPECT_EQ(first.front(), "--list");
    EXPECT_NE(std::find(first.begin(), first.end(), "--title=Print"), first.end());
    EXPECT_EQ(preselected(1), "A");  // the default printer before any choice
    EXPECT_NE(std::find(first.begin(), first.end(), "Second printer"), first.end());
    ASSERT_TRUE(cups_->waitUntilIdle());
    EXPECT_TRUE(fs::exists(cups_->output("B")));
    EXPECT_FALSE(fs::exists(cups_->output("A")));

    for (int call = 2; call <= 3; ++call) {
        answer("CANCEL");
        EXPECT_EQ(printPage(), 0);
        ASSERT_EQ(dialogs(), call);
        EXPECT_EQ(preselected(call), "B");  // the earlier choice, kept
    }
    ASSERT_TRUE(cups_->waitUntilIdle());
    EXPECT_EQ(cups_->jobs().size(), 1u);
}

bool isGreenOnScreen(std::uint32_t p) {
    return green(p) > 120 && red(p) < 60 && blue(p) < 60;
}

TEST_F(PrintDialogTest, TheMenusFourAndAHalfInchCommandPrintsTheScreenWhileTheWindowPaints) {
    ASSERT_TRUE(cups_->addPrinter("P", cups_->writePpd("P", 600, 600)));
    ASSERT_TRUE(cups_->setDefault("P"));
    answer("P");
    std::ofstream(tool_->path().string() + ".hold") << "";

    client_.focus(xid_);
    ASSERT_TRUE(client_.tapKey("F10"));
    ASSERT_TRUE(client_.findWindowByTitle("Window menu", 5s));
    ASSERT_TRUE(client_.tapKey("End"));  // "Print 7\" wide..."
    ASSERT_TRUE(client_.tapKey("Up"));   // "Print 4.5\" wide..."
    ASSERT_TRUE(client_.tapKey("Return"));
    for (int i = 0; i < 250 && dialogs() == 0; ++i) std::this_thread::sleep_for(20ms);
    ASSERT_EQ(dialogs(), 1) << "the print dialog did not open";
    EXPECT_EQ(preselected(1), "P");

    // The dialog is open on the window thread: the window still shows what is drawn.
    setbkcolor(GREEN);
    clearviewport();
    const auto shot = client_.waitForPixels(
        xid_, [](const Picture& s) { return isGreenOnScreen(s.at(300, 240)); }, 5s);
    EXPECT_TRUE(shot && isGreenOnScreen(shot->at(300, 240)));
    EXPECT_TRUE(cups_->jobs().empty());

    fs::remove(tool_->path().string() + ".hold");
    for (int i = 0; i < 250 && cups_->jobs().empty(); ++i) std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(cups_->waitUntilIdle());
    const auto jobs = cups_->jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Windows GRAVO");

    // The page on the screen when the dialog closed, 4.5 inches wide, under the caption.
    const auto page = rasterizePdf(cups_->output("P"), 600, 600, 3300, 2900);
    ASSERT_TRUE(page);
    const auto picture = boundingBox(*page, [](std::uint32_t p) { return isGreenOnScreen(p); });
    ASSERT_TRUE(picture);
    EXPECT_NEAR(picture->left, 450, 1);
    EXPECT_NEAR(picture->top, 600, 1);
    EXPECT_NEAR(picture->right, 450 + 599 * 4.5, 1);
    EXPECT_NEAR(picture->bottom, 600 + 479 * 4.5, 1);
    EXPECT_NE(pdfText(cups_->output("P")).find(kCaption), std::string::npos);
}

}  // namespace
}  // namespace gravo::test
