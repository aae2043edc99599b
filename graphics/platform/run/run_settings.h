// The settings of a scripted run, from the environment. gravo-run sets these
// variables; a program started without it may set them too:
//
//   GRAVO_BACKEND=headless      (platform/backend.h)
//   GRAVO_SCRIPT=FILE           the script to play (script.h)
//   GRAVO_KEYS="Right Right space"   key presses alone, played after the script
//   GRAVO_CAPTURE_DIR=DIR       where pictures go (NNNN-<program ms>-<reason>.png)
//   GRAVO_CAPTURE_ON=input,swap,every=MS,exit   when pictures are taken (default input,exit)
//   GRAVO_GIF=FILE              the captured pictures also as one animated GIF
//   GRAVO_CLOCK=virtual|real    program time jumps instead of sleeping (virtual) or not
//   GRAVO_IDLE_MS=MS            with the script used up, a run ends after this much
//                               program time without input (default 10000)
//   GRAVO_SUMMARY=FILE          a JSON summary of the run, rewritten as it goes
//
// The library reads them once, when first needed (the first window, or the first
// use of program time); the tool checks them with the same functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "script.h"

namespace gravo::platform::run {

inline constexpr const char* kScriptVariable = "GRAVO_SCRIPT";
inline constexpr const char* kKeysVariable = "GRAVO_KEYS";
inline constexpr const char* kCaptureDirVariable = "GRAVO_CAPTURE_DIR";
inline constexpr const char* kCaptureOnVariable = "GRAVO_CAPTURE_ON";
inline constexpr const char* kGifVariable = "GRAVO_GIF";
inline constexpr const char* kClockVariable = "GRAVO_CLOCK";
inline constexpr const char* kIdleVariable = "GRAVO_IDLE_MS";
inline constexpr const char* kSummaryVariable = "GRAVO_SUMMARY";

inline constexpr std::uint32_t kDefaultIdleMs = 10000;

struct CaptureMoments {
    bool input = false;
    bool swap = false;
    bool exit = false;
    std::uint32_t everyMs = 0;  // 0: never
};

// "input,swap,every=500,exit": the moments, or what was expected instead.
std::variant<CaptureMoments, std::string> parseCaptureMoments(std::string_view list);

struct RunSettings {
    bool scripted = false;  // any of the variables above is set: a run to play
    Script script;
    bool virtualClock = false;
    std::uint32_t idleMs = kDefaultIdleMs;
    std::string captureDir;  // empty: no pictures
    CaptureMoments captureOn{true, false, true, 0};
    std::string gifPath;
    std::string summaryPath;
};

// Reads and checks the variables. A bad value is reported on standard error (once)
// and left out: a program runs on with what could be read.
RunSettings readRunSettings();

// The text of a file, or none when it cannot be read.
std::optional<std::string> readTextFile(const std::string& path);

}  // namespace gravo::platform::run
