// Running a program under gravo-run. The library in the program reads the
// variables set here; this side only knows how the process ended.
#include "run_program.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/child_process.h"
#include "platform/run/run_settings.h"
#include "platform/run/script.h"
#include "platform/run/summary_file.h"

namespace gravo::runner {

namespace {

namespace fs = std::filesystem;
namespace run = gravo::platform::run;

// The parsed script is thrown away, because the program gets only the path. Parsing it here
// reports a mistake with its file and line before anything is started.
bool scriptIsGood(const std::string& path) {
    const auto text = run::readTextFile(path);
    if (!text) {
        std::fprintf(stderr, "gravo-run: cannot read the script %s\n", path.c_str());
        return false;
    }
    const auto parsed = run::parseScript(*text);
    if (const auto* error = std::get_if<run::ScriptError>(&parsed)) {
        std::fprintf(stderr, "%s:%d: expected %s\n", path.c_str(), error->line,
                     error->expected.c_str());
        return false;
    }
    return true;
}

// Resolves against the runner's current folder, so the path still names the same file if the
// program works in another one: out/run.json given in /work becomes /work/out/run.json. The file
// need not exist yet. If the system cannot resolve it, the path goes on as given.
std::string absolute(const std::string& path) {
    std::error_code error;
    const fs::path full = fs::absolute(path, error);
    return error ? path : full.string();
}

// What only this side knows: the command, how it ended, the wall time. The rest
// is the library's, when the program got far enough to write it.
void completeSummary(const RunOptions& o, const platform::ChildOutcome& outcome, int status,
                     std::chrono::milliseconds wall) {
    // The values are JSON text already, which is why the strings carry their own quotes. The
    // fallback gives a program that left no readable summary the same basic members.
    auto members = run::readSummary(o.summaryPath).value_or(run::SummaryMembers{
        {"ended", "\"exit\""},
        {"program_ms", "0"},
        {"windows", "[]"},
        {"pictures", "[]"},
        {"events", "0"},
        {"errors", "[]"},
        {"stderr", "[]"},
        {"no_window_message", "false"},
    });
    using End = platform::ChildOutcome::End;
    // Relies on the program list not being empty, which parseCommandLine ensures.
    run::setMember(members, "program", gravo::platform::jsonString(o.program.front()));
    run::setMember(members, "args", run::jsonStrings({o.program.begin() + 1, o.program.end()}));
    // Only a timeout or a signal replaces this member; after an ordinary exit the library's own
    // word stays, or "exit" from the fallback.
    if (outcome.end == End::TimedOut) run::setMember(members, "ended", "\"timeout\"");
    if (outcome.end == End::Signalled) run::setMember(members, "ended", "\"signal\"");
    // This is the status gravo-run itself returns, so 124 after a timeout, not the raw one of the
    // process.
    run::setMember(members, "status", std::to_string(status));
    run::setMember(members, "signal",
                   outcome.end == End::Signalled ? std::to_string(outcome.signal) : "null");
    run::setMember(members, "wall_ms", std::to_string(wall.count()));
    if (!run::writeSummary(o.summaryPath, members))
        std::fprintf(stderr, "gravo-run: cannot write the summary %s\n", o.summaryPath.c_str());
}

}  // namespace

// Checks all settings first, so that a mistake ends the run with 2 before the program starts, then
// hands them over in environment variables and turns the way the process ended into an exit
// status.
int runProgram(const RunOptions& o) {
    if (!o.inputPath.empty() && !scriptIsGood(o.inputPath)) return 2;
    // Parsed only to find mistakes; the text itself is passed on as it was given.
    if (!o.keys.empty()) {
        const auto parsed = run::parseKeys(o.keys);
        if (const auto* error = std::get_if<run::ScriptError>(&parsed)) {
            std::fprintf(stderr, "--keys: expected %s\n", error->expected.c_str());
            return 2;
        }
    }
    if (!o.captureOn.empty()) {
        const auto parsed = run::parseCaptureMoments(o.captureOn);
        if (const auto* expected = std::get_if<std::string>(&parsed)) {
            std::fprintf(stderr, "--capture-on: expected %s\n", expected->c_str());
            return 2;
        }
    }
    if (!o.captureDir.empty()) {
        std::error_code error;
        fs::create_directories(o.captureDir, error);
        // The folder's presence decides, not the error from creating it: a folder that was already
        // there is fine, while a plain file of that name is refused.
        if (!fs::is_directory(o.captureDir)) {
            std::fprintf(stderr, "gravo-run: cannot make the folder %s\n", o.captureDir.c_str());
            return 2;
        }
    }

    // Each variable is set on every run, with an empty text where its option was not given. Paths
    // go through absolute(); the keys and capture moments stay as typed.
    platform::Environment variables{
        {"GRAVO_BACKEND", "headless"},
        {run::kClockVariable, o.realTime ? "real" : "virtual"},
        {run::kIdleVariable, std::to_string(o.idleMs)},
        {run::kScriptVariable, o.inputPath.empty() ? "" : absolute(o.inputPath)},
        {run::kKeysVariable, o.keys},
        {run::kCaptureDirVariable, o.captureDir.empty() ? "" : absolute(o.captureDir)},
        {run::kCaptureOnVariable, o.captureOn},
        {run::kGifVariable, o.gifPath.empty() ? "" : absolute(o.gifPath)},
        {run::kSummaryVariable, o.summaryPath.empty() ? "" : absolute(o.summaryPath)},
    };
    // A summary left from an earlier run must not pass for this one's.
    if (!o.summaryPath.empty()) {
        // The error is ignored because usually there is no old file to remove.
        std::error_code error;
        fs::remove(o.summaryPath, error);
    }

    // The steady clock keeps the wall time right even if the system's clock is set during the run.
    const auto started = std::chrono::steady_clock::now();
    const auto outcome =
        platform::runChild(o.program, variables, std::chrono::seconds(o.timeoutSeconds));
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    using End = platform::ChildOutcome::End;
    int status = outcome.status;
    switch (outcome.end) {
        case End::NotStarted:
            std::fprintf(stderr, "gravo-run: cannot start %s: %s\n", o.program.front().c_str(),
                         outcome.error.c_str());
            // Returns past the summary step, so a program that did not start gets none.
            return 127;
        case End::TimedOut:
            std::fprintf(stderr, "gravo-run: %s still ran after %u s: ended\n",
                         o.program.front().c_str(), o.timeoutSeconds);
            status = 124;
            break;
        case End::Signalled:
            // Signal 9, for example, gives 137.
            status = 128 + outcome.signal;
            break;
        case End::Exited:
            break;
    }
    // Comes after the switch because the summary records the final status. Failing to write it
    // prints a message but leaves the status as it is.
    if (!o.summaryPath.empty()) completeSummary(o, outcome, status, wall);
    return status;
}

}  // namespace gravo::runner
