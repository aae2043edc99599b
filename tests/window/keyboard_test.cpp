// Keys and characters from the window thread to kbhit and getch.
#include <gtest/gtest.h>

#include <thread>

#include "graphics.h"
#include "platform/headless/inspect.h"
#include "support/headless_window.h"
#include "window/keyboard.h"

namespace gravo::test {
namespace {

namespace vk = platform::vk;

// Keys are put into a headless window's queue and read back on the test thread through kbhit and
// getch. The window handles its input on another thread, so a test that polls with kbhit has to
// settle() first, while one that calls getch can simply block until a byte arrives.
class Keyboard : public HeadlessWindowTest {
protected:
    // Every byte queued so far, as getch returns them.
    std::vector<int> drain() {
        // Without this, kbhit could answer 0 while keys are still on their way, and the list would
        // come back short.
        settle();
        std::vector<int> out;
        while (kbhit()) out.push_back(getch());
        return out;
    }
};

// A special key takes two getch calls: 0, then the code. The leading 0 is what tells it apart from
// a character, since 72 on its own is also 'H'.
TEST_F(Keyboard, UpArrowIsZeroThenItsCode) {
    EXPECT_EQ(kbhit(), 0);
    pressKey(handle(), vk::Up);
    settle();
    EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 72);
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(Keyboard, CharactersAreOneByteEach) {
    typeChar(handle(), 'H');
    pressKey(handle(), vk::Return, 13);
    pressKey(handle(), vk::Escape, 27);
    pressKey(handle(), vk::Back, 8);
    pressKey(handle(), vk::Tab, 9);
    pressKey(handle(), vk::Space, ' ');
    pressKey(handle(), 'C', 3);  // Ctrl+C types 3
    EXPECT_EQ(drain(), (std::vector<int>{72, 13, 27, 8, 9, 32, 3}));
}

// getch gives the byte as a signed value: 0xE9 is 233, and 233 - 256 = -23. In the same way 0xFF
// becomes -1, so -1 here is a real character.
TEST_F(Keyboard, BytesAbove127AreNegative) {
    pressKey(handle(), 0xDE, 0xE9);  // é
    pressKey(handle(), 0xDE, 0xFF);
    EXPECT_EQ(drain(), (std::vector<int>{-23, -1}));
}

TEST_F(Keyboard, EverySpecialKeyHasItsCode) {
    const std::pair<unsigned, int> table[] = {
        {vk::Clear, 76},  {vk::Prior, 73}, {vk::Next, 81},  {vk::End, 79},  {vk::Home, 71},
        {vk::Left, 75},   {vk::Up, 72},    {vk::Right, 77}, {vk::Down, 80}, {vk::Insert, 82},
        {vk::Delete, 83}, {vk::F1, 59},    {vk::F9, 67},    {0x75, 64},  // F6
    };
    // Draining after each key ties a wrong or missing code to the key that caused it. Function
    // keys count up from 59, so F6 gives 59 + 5 = 64.
    for (const auto& [key, code] : table) {
        pressKey(handle(), key);
        EXPECT_EQ(drain(), (std::vector<int>{0, code})) << "virtual key " << key;
    }
}

TEST_F(Keyboard, KeysThatAppendNothing) {
    pressKey(handle(), vk::F10);
    pressKey(handle(), vk::F11);
    pressKey(handle(), vk::F12);
    pressKey(handle(), vk::Shift);
    pressKey(handle(), vk::Control);
    pressKey(handle(), vk::Menu);
    pressKey(handle(), vk::Pause);
    // Alt suppresses a key even when it comes with a character, and also Left and F1, which have
    // codes when pressed alone.
    pressKey(handle(), 'X', 'x', /*alt=*/true);
    pressKey(handle(), vk::Left, std::nullopt, /*alt=*/true);
    pressKey(handle(), vk::F1, std::nullopt, /*alt=*/true);
    EXPECT_EQ(drain(), std::vector<int>{});
    EXPECT_GE(platform::headless::windowMenuOpenings(handle()), 1) << "F10 opens the window menu";
}

// Each repeat queues the whole entry again, so three Down events give three pairs of 0 and 80, and
// two 'A' events give 'a' twice.
TEST_F(Keyboard, AutoRepeatAppendsOneEntryPerMessage) {
    platform::KeyEvent e;
    e.virtualKey = vk::Down;
    for (int i = 0; i < 3; ++i) {
        e.repeat = i > 0;
        platform::headless::injectKey(handle(), e);
    }
    e.virtualKey = 'A';
    e.character = 'a';
    e.repeat = false;
    platform::headless::injectKey(handle(), e);
    e.repeat = true;
    platform::headless::injectKey(handle(), e);
    EXPECT_EQ(drain(), (std::vector<int>{0, 80, 0, 80, 0, 80, 'a', 'a'}));
}

TEST_F(Keyboard, KbhitDoesNotTakeTheByte) {
    typeChar(handle(), 'q');
    settle();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kbhit(), 1);
    EXPECT_EQ(getch(), 'q');
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(Keyboard, BlockedGetchWakesWhenAKeyArrives) {
    // The pause makes it likely that getch is already waiting when F1 arrives; the expected bytes
    // are the same if it is not.
    std::thread user([h = handle()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pressKey(h, vk::F1);
    });
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 59);
    user.join();
}

TEST_F(Keyboard, ManyKeysFromAnotherThreadAllArriveInOrder) {
    constexpr int kCount = 300;
    std::thread user([h = handle()] {
        for (int i = 0; i < kCount; ++i) h->post(platform::wm::Char, 'a' + i % 26, 1);
    });
    // Reads exactly as many bytes as were posted, without settling. The letters cycle, so entry 26
    // must be 'a' again, and a lost or swapped byte breaks the sequence.
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(getch(), 'a' + i % 26) << i;
    user.join();
    EXPECT_EQ(kbhit(), 0);
}

TEST_F(Keyboard, SpecialKeyFromAKeyDownMessageWithoutCharacter) {
    // A key-down posted straight into the window's queue: the window procedure's
    // path without the translation step.
    handle()->post(platform::wm::KeyDown, vk::Home, 1);
    EXPECT_EQ(drain(), (std::vector<int>{0, 71}));
}

// A code of 0 means the key has none, so the sum counts the keys that do. Giving another key a
// code means changing this total.
TEST(SpecialKeyTable, OnlyTheTwentyKeysHaveCodes) {
    int withCode = 0;
    for (unsigned key = 0; key < 256; ++key) withCode += specialKeyCode(key) != 0;
    EXPECT_EQ(withCode, 20);
    EXPECT_EQ(specialKeyCode(vk::F10), 0);
}

}  // namespace
}  // namespace gravo::test
