// gravo-run's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gravo::runner {

struct RunOptions {
    std::string inputPath;  // --input FILE
    std::string keys;       // --keys "NAMES"
    std::string captureDir;
    std::string captureOn;  // as given (checked), empty: the library's default
    std::string gifPath;
    std::string summaryPath;
    bool realTime = false;
    std::uint32_t idleMs = 10000;
    std::uint32_t timeoutSeconds = 60;
    std::vector<std::string> program;  // PROGRAM ARGS...
};

struct CompareOptions {
    std::string first;
    std::string second;
    int tolerance = 0;
    std::string diffPath;
};

struct Usage {
    std::string problem;  // empty: help was asked for
};

using Command = std::variant<RunOptions, CompareOptions, Usage>;

Command parseCommandLine(const std::vector<std::string>& arguments);
const char* usageText();

}  // namespace gravo::runner
