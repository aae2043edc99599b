// The dialog tool and message boxes, with a stand-in tool first on PATH that
// records how it was started and answers as the test asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/backend.h"
#include "platform/dialog_tool.h"
#include "platform/message_box.h"
#include "support/stand_in_command.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;
namespace p = platform;

// Runs the dialog functions against a shell script placed in the real tool's stead, so what was
// launched and what came back can both be checked. The script saves its arguments and one
// environment value in files beside itself, prints a fixed file name and exits with the status a
// test has set. Tests then compare the returned result with those files. Message box arguments are
// also checked directly, with no process started.
class StandInTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's, so files recorded by one test cannot be taken
        // for another's.
        dir_ =
            fs::temp_directory_path() /
            ("gravo-dialog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        tool_.emplace(dir_, p::kDialogTool,
                      "#!/bin/sh\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n"
                      "printf '%s\\n' \"$GSETTINGS_BACKEND\" > \"$0.env\"\n"
                      "printf 'chosen/file.bmp\\n'\n"
                      "exit \"${STAND_IN_STATUS:-0}\"\n");
    }
    void TearDown() override {
        tool_.reset();
        // The variable belongs to the whole process; left set, it would make the next test's
        // dialog look cancelled.
        unsetenv("STAND_IN_STATUS");
        fs::remove_all(dir_);
    }
    std::string read(const char* suffix) const {
        std::ifstream in(dir_ / (std::string(p::kDialogTool) + suffix));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The script's redirection creates this file even when there are no arguments, so its presence
    // means the script ran.
    bool ran() const { return fs::exists(dir_ / (std::string(p::kDialogTool) + ".args")); }

    fs::path dir_;
    // Optional because it can be built only once SetUp has made the folder.
    std::optional<test::StandInCommand> tool_;
};

TEST_F(StandInTool, ArgumentsArriveUnchangedAndTheAnswerIsRead) {
    // Nothing here is read by a shell: quotes, semicolons and $ stay as they are.
    const std::vector<std::string> args{"--file-selection", "--title=Save; rm -rf $HOME",
                                        "a \"quoted\" 'word'", ""};
    const p::DialogResult r = p::runDialogTool(args);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_TRUE(r.accepted());
    EXPECT_EQ(r.output, "chosen/file.bmp\n");
    // The empty last argument is recorded as an empty line, hence the two line ends.
    EXPECT_EQ(read(".args"),
              "--file-selection\n--title=Save; rm -rf $HOME\na \"quoted\" 'word'\n\n");
    EXPECT_EQ(read(".env"), "memory\n");
}

TEST_F(StandInTool, CancelIsNotAccepted) {
    setenv("STAND_IN_STATUS", "1", 1);
    const p::DialogResult r = p::runDialogTool({"--info"});
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitStatus, 1);
    // The script prints a file name here too, so the refusal comes from the status 1, not from
    // missing output.
    EXPECT_FALSE(r.accepted());
}

TEST_F(StandInTool, AMissingToolIsNotStarted) {
    setenv("PATH", (dir_ / "empty").c_str(), 1);
    const p::DialogResult r = p::runDialogTool({"--info"});
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.accepted());
}

TEST_F(StandInTool, MessageBoxesGoToStandardErrorAndNoDialogWithoutADisplay) {
    p::chooseBackend(p::kHeadlessBackend);
    ::testing::internal::CaptureStderr();
    p::messageBox("Something <b>failed</b> & more", "Error", p::MessageIcon::Error);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Something <b>failed</b> & more\n");
    EXPECT_FALSE(ran());
}

TEST(MessageBoxArguments, TextIsShownAsItIs) {
    EXPECT_EQ(
        p::messageBoxArguments("a <b> & c", "Error", p::MessageIcon::Error),
        (std::vector<std::string>{"--error", "--title=Error", "--text=a <b> & c", "--no-markup"}));
    EXPECT_EQ(p::messageBoxArguments("t", "Note", p::MessageIcon::Information).front(), "--info");
    EXPECT_EQ(p::messageBoxArguments("t", "Careful", p::MessageIcon::Warning).front(), "--warning");
}

}  // namespace
}  // namespace gravo::test
