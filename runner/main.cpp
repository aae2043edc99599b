// gravo-run: runs a program of this library without a display, with scripted
// input and captured pictures; or compares two pictures.
#include <cstdio>
#include <string>
#include <vector>

#include "compare.h"
#include "options.h"
#include "run_program.h"

int main(int argc, char** argv) {
    using namespace gravo::runner;
    const std::vector<std::string> arguments(argv, argv + argc);
    const Command command = parseCommandLine(arguments);
    if (const auto* usage = std::get_if<Usage>(&command)) {
        if (usage->problem.empty()) {
            std::fputs(usageText(), stdout);
            return 0;
        }
        std::fprintf(stderr, "gravo-run: %s\n\n%s", usage->problem.c_str(), usageText());
        return 2;
    }
    if (const auto* compare = std::get_if<CompareOptions>(&command)) return comparePictures(*compare);
    return runProgram(std::get<RunOptions>(command));
}
