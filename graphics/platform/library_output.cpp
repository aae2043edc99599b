// Standard error lines of the library, written and kept.
#include "library_output.h"

#include <cstdio>
#include <mutex>

namespace gravo::platform {

namespace {

// A program that fails in a loop must not grow the list without end.
constexpr std::size_t kKeptLines = 1000;

struct Kept {
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Never destroyed: a run's summary reads it at exit.
Kept& kept() {
    static Kept& k = *new Kept;
    return k;
}

}  // namespace

void writeLibraryLine(std::string_view line) {
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    text.pop_back();
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (k.lines.size() < kKeptLines) k.lines.push_back(std::move(text));
}

std::vector<std::string> libraryLines() {
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    return k.lines;
}

}  // namespace gravo::platform
