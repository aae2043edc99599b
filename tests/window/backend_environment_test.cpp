// The backend table, and GRAVO_BACKEND in the environment naming the backend of every
// window of an unchanged program (read in a child process: the variable is read once).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "graphics.h"
#include "platform/backend.h"
#include "platform/backend_table.h"
#include "support/headless_window.h"

namespace gravo::test {
namespace {

// Sets (or with null, removes) a variable of this process until the object goes.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~ScopedVariable() { set(old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const char* value) {
#if defined(_WIN32)
        _putenv_s(name_, value ? value : "");  // an empty value removes it
#else
        if (value)
            ::setenv(name_, value, 1);
        else
            ::unsetenv(name_);
#endif
    }
    const char* name_;
    std::optional<std::string> old_;
};

// What the child checks; it says on standard error what it found otherwise.
bool servedBy(std::string_view expected) {
    if (platform::chosenBackend() != expected || platform::backend().name() != expected) {
        std::fprintf(stderr, "chosen: %s\n", platform::backend().name());
        return false;
    }
    if (expected != platform::kHeadlessBackend) return true;  // no display to open one on
    // A window opens without a display, and its screen shows what was drawn.
    if (initwindow(40, 30, "unchanged") != 0) return false;
    bar(5, 5, 15, 15);
    const bool drawn = getpixel(10, 10) == WHITE && screenPixel(windowHandle(0), 10, 10) == kWhite;
    if (!drawn) std::fprintf(stderr, "the bar is not on the headless screen\n");
    closegraph();
    return drawn;
}

struct Case {
    const char* variable;
    std::optional<bool> programHeadless;  // what the program asks with setheadlessgravo
    std::string expected;
    const char* standardError;  // the whole of it
};

TEST(BackendEnvironment, NamesTheBackendOfEveryWindow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string native(platform::defaultBackend());
    const Case cases[] = {
        {"headless", std::nullopt, "headless", "^$"},
        {"headless", false, "headless", "^$"},
        {native.c_str(), true, native, "^$"},
        {"wayland", true, "headless",
         "^GRAVO_BACKEND=wayland is not a backend of this build \\(.*headless\\): "
         "ignored\\.\n$"},
        {"", true, "headless", "^$"},
    };
    const ScopedVariable noDisplay("DISPLAY", nullptr);
    for (const Case& c : cases) {
        const ScopedVariable variable("GRAVO_BACKEND", c.variable);
        EXPECT_EXIT(
            {
                if (c.programHeadless) setheadlessgravo(*c.programHeadless);
                std::exit(servedBy(c.expected) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), c.standardError)
            << "GRAVO_BACKEND=" << c.variable;
    }
}

// The names that choose a backend are the backends' own, the default first and
// headless last.
TEST(BackendTable, NamesEachBackendAsItNamesItself) {
    const auto table = platform::backendTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.front().name, platform::defaultBackend());
    EXPECT_EQ(table.back().name, platform::kHeadlessBackend);
    for (const platform::BackendEntry& entry : table) EXPECT_EQ(entry.make()->name(), entry.name);
}

}  // namespace
}  // namespace gravo::test
