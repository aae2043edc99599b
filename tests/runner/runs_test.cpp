// How scripted runs end and what their summaries say; what the program sees of
// the script; runs that repeat exactly.
#include <csignal>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gravo_run.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs gravo-run on small programs and on a game, then checks the exit status and what the run
// left in the test's folder: summary, log, pictures, animation. Scripts are written to files
// first, because --input takes a path. Summary values are compared as JSON text, so a string
// carries its quotes and a number does not. Times are program time, which the tests expect to the
// millisecond.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(GravoRun, AProgramWaitingInGetchGetsTheScriptAsTypedAndEndsWhenItIsUsedUp) {
    const fs::path dir = testFolder();
    writeFile(dir / "script.txt",
              "key a\n"
              "key Up\n"
              "type Hi\n"
              "key Return\n"
              "dblclick 10 10\n"
              "click 50 20 right\n"
              "wait 250\n"
              "key F1\n"
              "keydown b\n"
              "keyup b\n");
    // The keys of --keys are played after the script file, so Escape and x come last in the log,
    // as 27 and 120.
    const auto run = runTool({"--input", (dir / "script.txt").string(), "--keys", "Escape x",
                              "--summary", (dir / "summary.json").string(), "--",
                              runnerProgram("input_log"), (dir / "log.txt").string()},
                             dir);
    EXPECT_EQ(run.status, 0) << run.errors;
    // Each event has been handled before the next is played, so the handlers (on the
    // window's thread) saw the clicks before getch returned the first key.
    EXPECT_EQ(textOf(dir / "log.txt"),
              "left 10 10\n"
              "double 10 10\n"
              "right 50 20\n"
              "key 97 at 0\n"
              "key 0 at 0\n"
              "key 72 at 0\n"
              "key 72 at 0\n"
              "key 105 at 0\n"
              "key 13 at 0\n"
              "key 0 at 250\n"
              "key 59 at 250\n"
              "key 98 at 250\n"
              "key 27 at 250\n"
              "key 120 at 250\n");
    // The map is not const because operator[] is used: a missing member reads as an empty string
    // and fails its comparison instead of throwing.
    auto summary = readSummaryFile(dir / "summary.json");
    EXPECT_EQ(summary["ended"], "\"script\"");
    EXPECT_EQ(summary["status"], "0");
    // Ten script lines and two keys from --keys. A line counts once whatever it holds, so "type
    // Hi" is one event and so is the wait.
    EXPECT_EQ(summary["events"], "12");
    EXPECT_EQ(summary["program_ms"], "250");
    EXPECT_EQ(summary["windows"], "[{\"title\": \"Input log\", \"width\": 200, \"height\": 100}]");
    EXPECT_THAT(summary["program"], HasSubstr("runner_input_log"));
}

TEST(GravoRun, APollingLoopEndsAfterTheIdleTimeOfProgramTime) {
    const fs::path dir = testFolder();
    const auto run = runTool({"--keys", "a b", "--idle", "3000", "--capture", (dir / "pics").string(),
                              "--summary", (dir / "summary.json").string(), "--",
                              runnerProgram("polls_forever")},
                             dir);
    EXPECT_EQ(run.status, 0) << run.errors;
    auto summary = readSummaryFile(dir / "summary.json");
    EXPECT_EQ(summary["ended"], "\"idle\"");
    // The two keys take no program time, so the whole 3000 ms is the idle allowance.
    EXPECT_EQ(summary["program_ms"], "3000");
    EXPECT_EQ(summary["events"], "2");
    // Polling is no wait: only the end leaves a picture.
    EXPECT_EQ(filesIn(dir / "pics"), std::vector<std::string>{"0001-3000-exit.png"});
}

// The program calls kbhit without any delay, so program time has to move on while it polls. If it
// stood still, "wait 500" would not finish and the idle end would not come.
TEST(GravoRun, BusyWaitingForAKeyStillReachesTheScriptsWaitsAndTheIdleEnd) {
    const fs::path dir = testFolder();
    writeFile(dir / "script.txt", "wait 500\nkey a\n");
    const auto run = runTool({"--input", (dir / "script.txt").string(), "--idle", "2000",
                              "--summary", (dir / "summary.json").string(), "--",
                              runnerProgram("polls_busily")},
                             dir);
    EXPECT_EQ(run.status, 0) << run.errors;
    auto summary = readSummaryFile(dir / "summary.json");
    EXPECT_EQ(summary["ended"], "\"idle\"");
    EXPECT_EQ(summary["events"], "2");
    // The 500 ms of the script's wait, then 2000 ms of idling counted from the last event.
    EXPECT_EQ(summary["program_ms"], "2500");
}

TEST(GravoRun, ACrashEndsTheRunWithTheSignalAndTheSummaryKeepsWhatCameBefore) {
    const fs::path dir = testFolder();
    const auto run = runTool(
        {"--summary", (dir / "summary.json").string(), "--", runnerProgram("crashes")}, dir);
    // gravo-run itself exits normally and passes the signal on as 128 plus its number, 134 where
    // SIGABRT is 6. Had it died of the signal too, runTool would have given -1.
    EXPECT_EQ(run.status, 128 + SIGABRT);
    auto summary = readSummaryFile(dir / "summary.json");
    EXPECT_EQ(summary["ended"], "\"signal\"");
    EXPECT_EQ(summary["signal"], std::to_string(SIGABRT));
    EXPECT_EQ(summary["status"], std::to_string(128 + SIGABRT));
    EXPECT_EQ(summary["windows"], "[{\"title\": \"Crashes\", \"width\": 160, \"height\": 120}]");
}

TEST(GravoRun, AProgramThatNeverOpensAWindowIsSeenToHaveShownTheNoWindowMessage) {
    const fs::path dir = testFolder();
    const auto run = runTool(
        {"--summary", (dir / "summary.json").string(), "--", runnerProgram("no_window")}, dir);
    // The message does not change how the program ends: it still returns 0 from main.
    EXPECT_EQ(run.status, 0);
    EXPECT_THAT(run.errors, HasSubstr("no current window"));
    auto summary = readSummaryFile(dir / "summary.json");
    EXPECT_EQ(summary["no_window_message"], "true");
    EXPECT_EQ(summary["windows"], "[]");
    EXPECT_EQ(summary["ended"], "\"exit\"");
    EXPECT_EQ(summary["stderr"],
              "[\"Error: Drawing operation was attempted when there was no current window.\"]");

    // One that does nothing of the library's: the summary is gravo-run's alone.
    const auto quiet = runTool({"--summary", (dir / "quiet.json").string(), "--",
                                runnerProgram("no_window"), "quietly"},
                               dir);
    // Given an argument, the program returns 5 before it draws, so no message appears and its own
    // status comes through.
    EXPECT_EQ(quiet.status, 5);
    auto alone = readSummaryFile(dir / "quiet.json");
    EXPECT_EQ(alone["status"], "5");
    EXPECT_EQ(alone["ended"], "\"exit\"");
    EXPECT_EQ(alone["args"], "[\"quietly\"]");
    EXPECT_EQ(alone["windows"], "[]");
    EXPECT_EQ(alone["no_window_message"], "false");
}

TEST(GravoRun, ExitStatusAndRecordedErrorsReachTheSummary) {
    const fs::path dir = testFolder();
    const auto run = runTool(
        {"--summary", (dir / "summary.json").string(), "--", runnerProgram("exits_3")}, dir);
    EXPECT_EQ(run.status, 3);
    auto summary = readSummaryFile(dir / "summary.json");
    EXPECT_EQ(summary["ended"], "\"exit\"");
    EXPECT_EQ(summary["status"], "3");
    EXPECT_EQ(summary["signal"], "null");
    // Equal codes are gathered into one entry with a count: the fill styles 99 and -5 make one
    // entry of 2, the font 77 an entry of its own.
    EXPECT_EQ(summary["errors"],
              "[{\"code\": -11, \"text\": \"Graphics error\", \"count\": 2}, "
              "{\"code\": -14, \"text\": \"Invalid font number\", \"count\": 1}]");
}

TEST(GravoRun, AProgramThatNeverLooksAtInputEndsAtTheTimeout) {
    const fs::path dir = testFolder();
    const auto run = runTool({"--timeout", "1", "--summary", (dir / "summary.json").string(), "--",
                              runnerProgram("busy_forever")},
                             dir);
    // After opening its window the loop makes no library call, so the idle end that stops the
    // polling programs does not come. 124 is also what the timeout command returns.
    EXPECT_EQ(run.status, 124);
    auto summary = readSummaryFile(dir / "summary.json");
    EXPECT_EQ(summary["ended"], "\"timeout\"");
    EXPECT_EQ(summary["status"], "124");
}

TEST(GravoRun, ABadScriptLineStopsTheRunBeforeTheProgramStarts) {
    const fs::path dir = testFolder();
    const fs::path script = dir / "script.txt";
    writeFile(script, "key a\nwait 10\nclick 10 ten\n");
    const auto run = runTool({"--input", script.string(), "--", runnerProgram("input_log"),
                              (dir / "log.txt").string()},
                             dir);
    EXPECT_EQ(run.status, 2);
    // Lines are counted from 1, and the two good lines before the bad one are counted too.
    EXPECT_THAT(run.errors, HasSubstr(script.string() + ":3: expected click X Y"));
    // input_log opens its log before anything else, so a missing log shows that the program was
    // not started.
    EXPECT_FALSE(fs::exists(dir / "log.txt"));
    // Bad options too, and a program that is not there.
    EXPECT_EQ(runTool({"--capture-on", "swap,never", "--", runnerProgram("input_log")}, dir).status, 2);
    EXPECT_EQ(runTool({"--keys", "Right Sideways", "--", runnerProgram("input_log")}, dir).status, 2);
    // 127 is what a shell returns for a command it cannot find, which keeps this case apart from
    // the 2 of a bad script or option.
    EXPECT_EQ(runTool({"--", (dir / "no-such-program").string()}, dir).status, 127);
}

TEST(GravoRun, TwoRunsOfTheGameLeaveByteIdenticalPicturesAndAnimations) {
    std::vector<std::vector<std::string>> listings;
    std::vector<std::string> bytes;
    const fs::path base = testFolder();
    for (const char* name : {"first", "second"}) {
        const fs::path dir = base / name;
        // Each run writes to a folder of its own, so the second cannot overwrite or inherit the
        // first one's files.
        fs::create_directories(dir);
        writeFile(dir / "script.txt", "key Left\nkey Up\nwait 200\nkey space\nwait 700\nkey Escape\n");
        const auto run =
            runTool({"--input", (dir / "script.txt").string(), "--capture", (dir / "pics").string(),
                     "--capture-on", "swap,every=250,exit", "--gif", (dir / "run.gif").string(),
                     "--", VANDRELOK},
                    dir);
        // A failed ASSERT leaves the test at once, so both listings exist when they are indexed
        // below.
        ASSERT_EQ(run.status, 0) << run.errors;
        listings.push_back(filesIn(dir / "pics"));
        std::string all;
        // filesIn sorts the names, so both runs join their pictures in the same order.
        for (const auto& file : listings.back()) all += textOf(dir / "pics" / file);
        bytes.push_back(all + textOf(dir / "run.gif"));
    }
    EXPECT_EQ(listings[0], listings[1]);
    // Compared inside EXPECT_TRUE so that a failure does not print the pictures' bytes.
    EXPECT_TRUE(bytes[0] == bytes[1]);
    // One picture per frame of 30 ms for 900 ms, four on the quarter seconds, the end.
    ASSERT_GE(listings[0].size(), 30u);
    EXPECT_EQ(listings[0].front(), "0001-0-swap.png");
    // Only the last eight characters are compared, because the number in front depends on how many
    // pictures were taken.
    EXPECT_EQ(listings[0].back().substr(listings[0].back().size() - 8), "exit.png");
    // The animation comes after the pictures in the joined bytes, so its header has to be searched
    // for. Without one, find gives npos and substr throws, which fails the test as well.
    EXPECT_EQ(bytes[0].substr(bytes[0].find("GIF89a"), 6), "GIF89a");
}

}  // namespace
}  // namespace gravo::test
