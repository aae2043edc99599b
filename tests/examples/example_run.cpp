// The example runner: a private X server per test, the program as a child process,
// and screenshots of its window.
#include "examples/example_run.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "graphics.h"
#include "support/headless_window.h"

namespace gravo::test {

// Compares colors exactly and stops at the first difference. The far edges are exclusive: x = 0
// with width 40 covers columns 0 to 39. An empty area counts as equal.
bool sameIn(const Picture& a, const Picture& b, Area area) {
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

Picture drawnHere(int width, int height, const std::function<void()>& draw) {
    setheadlessgravo(true);
    const int id = initwindow(width, height, "expected", 0, 0, false, false);
    draw();
    // The picture must be read before closegraph, while the handle still names an open window.
    Picture shown = screen(windowHandle(id));
    closegraph(id);
    return shown;
}

void ExampleRun::SetUp() {
    // The server comes first because the client connects to its display. XTest is required since
    // clicks and keys are sent through it.
    server_ = std::make_unique<XvfbServer>();
    ASSERT_TRUE(server_->running()) << server_->error();
    client_ = std::make_unique<XvfbClient>(server_->display());
    ASSERT_TRUE(client_->connected());
    ASSERT_TRUE(client_->hasXTest());
}

void ExampleRun::TearDown() {
    // A zero timeout only polls: -1 means the program is still running and has to be stopped. pid_
    // is not positive if nothing was started or exitStatus has already collected the program.
    if (pid_ > 0 && waitChild(pid_, 0ms) == -1) stopChild(pid_);
    client_.reset();
    server_.reset();
}

void ExampleRun::start(const std::string& program, const std::string& title, int width,
                       int height, const std::vector<std::string>& arguments) {
    outputFile_ = ::testing::TempDir() + program + ".out";
    std::vector<std::string> argv{std::string(GRAVO_EXAMPLES_DIR) + "/" + program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // pid_ is stored before the wait for the window, so TearDown can still stop a program whose
    // window never appears.
    pid_ = spawnWithDisplay(argv, server_->display(), outputFile_);
    ASSERT_GT(pid_, 0);
    std::string why;
    const auto found = client_->awaitProgramWindow(title, width, height, why);
    ASSERT_TRUE(found) << why;
    window_ = *found;
}

void ExampleRun::click(int x, int y, unsigned button) {
    client_->clickAt(window_, x, y, button);
    client_->sync();
}

void ExampleRun::keys(const std::string& keysymName, int times) {
    for (int i = 0; i < times; ++i) ASSERT_TRUE(client_->tapKey(keysymName)) << keysymName;
    client_->sync();
}

bool ExampleRun::shows(const std::string& stage,
                       const std::function<bool(const Picture&)>& check,
                       std::chrono::milliseconds timeout) {
    const auto shot = client_->waitForPixels(window_, check, timeout);
    // Without any screenshot, last_ keeps the previous stage's picture.
    if (!shot) return false;
    last_ = *shot;
    // The wait can also hand back a screenshot that does not pass, so the check runs again to tell
    // the two apart. A check must therefore give the same answer for the same picture.
    const bool ok = check(*shot);
    if (const char* dir = std::getenv("GRAVO_EXAMPLE_SHOTS"))
        shot->writePpm(std::string(dir) + "/" + stage + ".ppm");
    if (!ok) {
        const std::string path = ::testing::TempDir() + stage + ".ppm";
        shot->writePpm(path);
        ADD_FAILURE() << "stage " << stage << " not shown; last screenshot in " << path;
    }
    return ok;
}

bool ExampleRun::shows(const std::string& stage, const std::vector<PixelIs>& pixels,
                       std::chrono::milliseconds timeout) {
    // Turns the list into a check for the other overload, which does the waiting and reporting. An
    // empty list accepts whatever screenshot arrives.
    return shows(
        stage,
        [&](const Picture& s) {
            for (const auto& p : pixels)
                if (s.at(p.x, p.y) != p.rgb) return false;
            return true;
        },
        timeout);
}

int ExampleRun::exitStatus(std::chrono::milliseconds timeout) {
    const int status = waitChild(pid_, timeout);
    // pid_ is kept here, so TearDown can still stop the program.
    if (status == -1) return -1;
    // The child has been collected, so TearDown must not wait for this pid again.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns an empty string if the file cannot be opened.
std::string ExampleRun::output() const {
    std::ifstream f(outputFile_);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}

}  // namespace gravo::test
