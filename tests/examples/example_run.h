// Running a program of examples/ as a user would: on a private X server, its window
// found by its title, keys and clicks sent through XTest, and what the window shows
// read back from the server. The program must end by itself (exit status 0) when
// the script says so; one still running when the test ends is killed.
//
// Set GRAVO_EXAMPLE_SHOTS to a directory to keep a screenshot of every stage a test
// checks; a failed stage always leaves its last screenshot in the test's temporary
// directory.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/colors.h"
#include "support/xvfb_client.h"
#include "support/xvfb_server.h"

namespace gravo::test {

using namespace std::chrono_literals;

// A rectangle of window pixels.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Whether two pictures agree on every pixel of the area.
bool sameIn(const Picture& a, const Picture& b, Area area);

// What a window of that size shows after draw() on a fresh headless window in this
// process: the picture an example must show, drawn by the library's own rules
// (text above all, which no pixel list can describe well).
Picture drawnHere(int width, int height, const std::function<void()>& draw);

// A window pixel and the color it must show.
struct PixelIs {
    int x = 0;
    int y = 0;
    std::uint32_t rgb = 0;
};

class ExampleRun : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts examples/<program> with its arguments and waits for its window (title,
    // client size), which then has the keyboard.
    void start(const std::string& program, const std::string& title, int width, int height,
               const std::vector<std::string>& arguments = {});

    XvfbClient& x() { return *client_; }
    XWindowId window() const { return window_; }

    void click(int x, int y, unsigned button = 1);
    void keys(const std::string& keysymName, int times = 1);

    // Waits until what the window shows passes check; stage names the screenshot kept.
    bool shows(const std::string& stage, const std::function<bool(const Picture&)>& check,
               std::chrono::milliseconds timeout = 5s);
    // Waits until every listed pixel has its color.
    bool shows(const std::string& stage, const std::vector<PixelIs>& pixels,
               std::chrono::milliseconds timeout = 5s);
    // The last screenshot a stage read.
    const Picture& last() const { return last_; }

    // Waits for the program to end; its exit status, or -1 when it did not end
    // normally in time.
    int exitStatus(std::chrono::milliseconds timeout = 5s);
    // What the program wrote to standard output and standard error.
    std::string output() const;

private:
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<XvfbClient> client_;
    XWindowId window_ = 0;
    pid_t pid_ = -1;
    std::string outputFile_;
    Picture last_;
};

}  // namespace gravo::test
