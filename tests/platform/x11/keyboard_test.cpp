// Real key presses (XTest) on an X window reach getch as the keyboard queue says.
#include <thread>

#include "platform/x11/x11_window_test.h"

namespace gravo::test {
namespace {

using KeyboardTest = X11WindowTest;

// One key and the values successive reads must give: a character key gives one, a special key
// gives 0 and then its code, so Up is {0, 72}.
struct KeyCase {
    const char* keysym;
    std::vector<int> bytes;
};

TEST_F(KeyboardTest, KeysReachGetchAsCharactersOrZeroThenCode) {
    // The character comes back as a signed char: eacute is 0xE9 in Latin-1, 233, and 233 - 256 =
    // -23.
    const KeyCase cases[] = {
        {"Up", {0, 72}},     {"Down", {0, 80}},     {"Left", {0, 75}},    {"Right", {0, 77}},
        {"Prior", {0, 73}},  {"Next", {0, 81}},     {"Home", {0, 71}},    {"End", {0, 79}},
        {"Insert", {0, 82}}, {"Delete", {0, 83}},   {"F1", {0, 59}},      {"F9", {0, 67}},
        {"H", {72}},         {"a", {97}},           {"space", {32}},      {"Return", {13}},
        {"BackSpace", {8}},  {"Tab", {9}},          {"Escape", {27}},     {"eacute", {-23}},
        {"KP_Up", {0, 72}},  {"KP_Begin", {0, 76}}, {"KP_Home", {0, 71}}, {"KP_Delete", {0, 83}},
    };
    for (const KeyCase& c : cases) {
        ASSERT_TRUE(client().tapKey(c.keysym)) << c.keysym;
        for (int expected : c.bytes) EXPECT_EQ(nextKey(), expected) << c.keysym;
        // Checked after each key, so a surplus entry is blamed on the key that left it and not on
        // the next one.
        EXPECT_EQ(kbhit(), 0) << c.keysym << " left more behind";
    }
}

TEST_F(KeyboardTest, ControlWithALetterTypesItsControlCode) {
    ASSERT_TRUE(client().tapKey("c", {"Control_L"}));
    // Control keeps the low five bits of the letter: 'c' is 99, and 99 & 31 = 3.
    EXPECT_EQ(nextKey(), 3);
}

TEST_F(KeyboardTest, FunctionKeysBeyondNineAltCombinationsAndModifiersAppendNothing) {
    for (const char* key : {"F11", "F12", "Shift_L", "Control_L", "Pause"})
        ASSERT_TRUE(client().tapKey(key)) << key;
    ASSERT_TRUE(client().tapKey("x", {"Alt_L"}));
    ASSERT_TRUE(client().tapKey("F5", {"Alt_L"}));
    // A marker typed last is the first thing in the queue.
    ASSERT_TRUE(client().tapKey("z"));
    EXPECT_EQ(nextKey(), 'z');
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(KeyboardTest, HeldKeyAppendsOneEntryPerRepeat) {
    // The server repeats a held key (after its repeat delay) as further presses.
    ASSERT_TRUE(client().pressKey("Left"));
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(client().releaseKey("Left"));
    ASSERT_TRUE(client().tapKey("z"));
    int presses = 0;
    // Each press is a pair, 0 read by the loop header and 75 by the body; the marker or an empty
    // result ends the loop.
    for (std::optional<int> k = nextKey(); k && *k != 'z'; k = nextKey()) {
        EXPECT_EQ(*k, 0);
        EXPECT_EQ(nextKey(), 75);
        ++presses;
    }
    // The first press and at least one repeat; the exact number depends on the server's repeat
    // rate and on timing.
    EXPECT_GE(presses, 2);
}

TEST_F(KeyboardTest, BlockedGetchWakesWhenF1IsPressed) {
    Watchdog watchdog(20s);
    const std::string display = server().display();
    std::thread presser([display] {
        // Gives the main thread time to block in getch before the key arrives.
        std::this_thread::sleep_for(300ms);
        XvfbClient other(display);  // a connection of this thread's own
        other.tapKey("F1");
    });
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 59);
    presser.join();
}

}  // namespace
}  // namespace gravo::test
