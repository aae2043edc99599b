// The example runner: a private X server per test, the program as a child process,
// and screenshots of its window.
#include "examples/example_run.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gravo::test {

void ExampleRun::SetUp() {
    server_ = std::make_unique<XvfbServer>();
    ASSERT_TRUE(server_->running()) << server_->error();
    client_ = std::make_unique<XvfbClient>(server_->display());
    ASSERT_TRUE(client_->connected());
    ASSERT_TRUE(client_->hasXTest());
}

void ExampleRun::TearDown() {
    if (pid_ > 0 && waitChild(pid_, 0ms) == -1) stopChild(pid_);
    client_.reset();
    server_.reset();
}

void ExampleRun::start(const std::string& program, const std::string& title, int width,
                       int height) {
    outputFile_ = ::testing::TempDir() + program + ".out";
    pid_ = spawnWithDisplay({std::string(GRAVO_EXAMPLES_DIR) + "/" + program}, server_->display(),
                            outputFile_);
    ASSERT_GT(pid_, 0);
    const auto found = client_->findWindowByTitle(title, 10s);
    ASSERT_TRUE(found) << "the window \"" << title << "\" did not appear";
    window_ = *found;
    ASSERT_TRUE(client_->waitViewable(window_, 5s));
    const auto [w, h] = client_->size(window_);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    client_->focus(window_);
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
                       const std::function<bool(const Screenshot&)>& check,
                       std::chrono::milliseconds timeout) {
    const auto shot = client_->waitForPixels(window_, check, timeout);
    if (!shot) return false;
    last_ = *shot;
    const bool ok = check(*shot);
    if (const char* dir = std::getenv("GRAVO_EXAMPLE_SHOTS")) shot->writePpm(std::string(dir) + "/" + stage + ".ppm");
    if (!ok) {
        const std::string path = ::testing::TempDir() + stage + ".ppm";
        shot->writePpm(path);
        ADD_FAILURE() << "stage " << stage << " not shown; last screenshot in " << path;
    }
    return ok;
}

bool ExampleRun::shows(const std::string& stage, const std::vector<PixelIs>& pixels,
                       std::chrono::milliseconds timeout) {
    return shows(
        stage,
        [&](const Screenshot& s) {
            for (const auto& p : pixels)
                if (s.at(p.x, p.y) != p.rgb) return false;
            return true;
        },
        timeout);
}

int ExampleRun::exitStatus(std::chrono::milliseconds timeout) {
    const int status = waitChild(pid_, timeout);
    if (status == -1) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ExampleRun::output() const {
    std::ifstream f(outputFile_);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}

}  // namespace gravo::test
