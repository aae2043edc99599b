// Settings larger than a word, read while other threads write them: every read
// is one whole written value.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "window/guarded.h"

namespace gravo::test {
namespace {

// Two threads read a five-int value in a loop while one thread stores and another updates it; both
// writers leave the five ints equal, so a read with unequal ints mixes two writes.
struct FiveInts {
    std::array<int, 5> v{};
    bool whole() const {
        for (int x : v)
            if (x != v[0]) return false;
        return true;
    }
};

TEST(Guarded, ReadersSeeOnlyWholeValuesWhileTwoThreadsWrite) {
    Guarded<FiveInts> value;
    std::atomic<bool> writing{true};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 2; ++r) {
        readers.emplace_back([&] {
            while (writing.load()) {
                if (!value.load().whole()) ++torn;
            }
        });
    }
    std::thread storer([&] {
        for (int i = 0; i < 200000; ++i) value.store({{i, i, i, i, i}});
    });
    std::thread updater([&] {
        for (int i = 0; i < 200000; ++i) {
            // Depends on the value found: 3 becomes -4, and -4 becomes 3 again, so it stays in
            // range.
            value.update([](FiveInts& f) { f.v.fill(-f.v[0] - 1); });
        }
    });
    storer.join();
    updater.join();
    // Cleared only after both writers have ended; the readers' loops end on it.
    writing = false;
    for (auto& t : readers) t.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_TRUE(value.load().whole());
}

}  // namespace
}  // namespace gravo::test
