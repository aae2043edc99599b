// The script parser that gravo-run and the library share.
#include <gtest/gtest.h>

#include "platform/messages.h"
#include "platform/run/run_settings.h"
#include "platform/run/script.h"

namespace gravo::platform::run {
namespace {

using Kind = ScriptEvent::Kind;

// Gives script text, key lists and capture lists to their parsers and checks the events or the
// errors that come back. The parsers return a variant. For text that should be good, parsed()
// turns an error into a test failure naming the line and returns an empty Script, so a caller must
// check the size before indexing. Tests of bad text look at the variant themselves.
Script parsed(std::string_view text) {
    auto result = parseScript(text);
    if (auto* error = std::get_if<ScriptError>(&result))
        ADD_FAILURE() << "line " << error->line << ": " << error->expected;
    return std::get_if<Script>(&result) ? std::get<Script>(result) : Script{};
}

TEST(ScriptParser, ReadsEveryKindOfLineWithItsLineNumber) {
    const Script s = parsed(
        "# a comment\n"
        "key RIGHT\n"
        "\n"
        "keydown space   # held\n"
        "keyup Space\r\n"
        "type Hi #1\n"
        "click 10 20\n"
        "dblclick 1 2 right\n"
        "press 3 4 middle\n"
        "release 3 4 middle\n"
        "move -5 7\n"
        "wheel 5 6 -2\n"
        "wait 250\n"
        "wait input\n"
        "capture after_click\n"
        "capture\n"
        "close\n");
    // Seventeen lines give fifteen events, since the comment and the empty line make none. This
    // has to be an ASSERT, because the checks below index up to 14.
    ASSERT_EQ(s.size(), 15u);
    EXPECT_EQ(s[0].kind, Kind::Key);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[0].keys[0].virtualKey, vk::Right);
    EXPECT_TRUE(s[0].keys[0].extended);
    EXPECT_EQ(s[1].kind, Kind::KeyDown);
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[1].keys[0].character, std::uint8_t{' '});
    // This line ends in \r\n, and the carriage return must not become part of the key's name.
    EXPECT_EQ(s[2].kind, Kind::KeyUp);
    // A type line's text is its own to the end of the line, '#' included.
    ASSERT_EQ(s[3].keys.size(), 5u);
    // In a type line the character keeps its case, so the capital H stays one.
    EXPECT_EQ(s[3].keys[0].virtualKey, std::uint32_t{'H'});
    EXPECT_EQ(s[3].keys[0].character, std::uint8_t{'H'});
    EXPECT_EQ(s[3].keys[1].character, std::uint8_t{'i'});
    EXPECT_EQ(s[3].keys[3].character, std::uint8_t{'#'});
    EXPECT_EQ(s[4].kind, Kind::Click);
    EXPECT_EQ(s[4].at, (gdi::Point{10, 20}));
    // A click that names no button is a left click.
    EXPECT_EQ(s[4].button, PointerEvent::Button::Left);
    EXPECT_EQ(s[5].button, PointerEvent::Button::Right);
    EXPECT_EQ(s[6].button, PointerEvent::Button::Middle);
    EXPECT_EQ(s[8].at, (gdi::Point{-5, 7}));
    EXPECT_EQ(s[9].notches, -2);
    EXPECT_EQ(s[10].ms, 250u);
    EXPECT_EQ(s[11].kind, Kind::WaitInput);
    EXPECT_EQ(s[12].name, "after_click");
    // A capture without a name is given the name "capture".
    EXPECT_EQ(s[13].name, "capture");
    EXPECT_EQ(s[14].kind, Kind::Close);
}

TEST(ScriptParser, KeyNamesAreCaseBlindAndTypeWhatTheKeyboardTypes) {
    struct Case {
        const char* name;
        std::uint32_t virtualKey;
        std::optional<std::uint8_t> character;
    };
    // A name stands for the key without Shift, so both "a" and "Z" type small letters while the
    // virtual key is the capital. Keys that type nothing have no character, which is not the same
    // as a character of 0.
    const Case cases[] = {
        {"a", 'A', 'a'},          {"Z", 'Z', 'z'},
        {"7", '7', '7'},          {"return", vk::Return, '\r'},
        {"ESCAPE", vk::Escape, 27}, {"Tab", vk::Tab, '\t'},
        {"backspace", vk::Back, 8}, {"Delete", vk::Delete, std::nullopt},
        {"prior", vk::Prior, std::nullopt}, {"F1", vk::F1, std::nullopt},
        {"f12", vk::F12, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto key = keyNamed(c.name);
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->virtualKey, c.virtualKey) << c.name;
        EXPECT_EQ(key->character, c.character) << c.name;
    }
    // Function keys run from F1 to F12 and take no leading zero, and the Enter key is known only
    // as "Return".
    for (const char* bad : {"F0", "F13", "F01", "ab", "Enter", ""}) EXPECT_FALSE(keyNamed(bad)) << bad;
}

TEST(ScriptParser, ABadLineIsReportedWithItsNumberAndWhatWasExpected) {
    struct Case {
        const char* line;
        const char* expected;  // a part of the message
    };
    const Case cases[] = {
        {"clik 10 10", "an event (key, keydown"},
        {"key", "one a key name"},
        {"key Enter", "not 'Enter'"},
        {"click 10", "click X Y [left|right|middle]"},
        {"click 10 x", "whole numbers of pixels"},
        {"click 10 10 up", "not the button 'up'"},
        {"move 1 2 3", "move X Y"},
        {"wheel 1 2", "wheel X Y NOTCHES"},
        {"wait soon", "wait MS"},
        {"wait -5", "wait MS"},
        {"capture ../../etc", "NAME of letters, digits"},
        {"close now", "close, alone"},
        {"type", "type TEXT"},
    };
    for (const Case& c : cases) {
        // The bad line is always the third, after a good line and a comment. The good line behind
        // it must not hide the error.
        const auto result = parseScript(std::string("key a\n# fine\n") + c.line + "\nkey b\n");
        const auto* error = std::get_if<ScriptError>(&result);
        ASSERT_TRUE(error) << c.line;
        EXPECT_EQ(error->line, 3) << c.line;
        EXPECT_NE(error->expected.find(c.expected), std::string::npos)
            << c.line << " gave: " << error->expected;
    }
}

TEST(ScriptParser, TheShortFormIsKeyPressesAlone) {
    // Spaces and tabs, single or repeated, separate the names, also at the start and the end.
    // std::get throws if the parser returned an error, which fails the test.
    const auto keys = std::get<Script>(parseKeys("  Right right\tspace "));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].keys[0].virtualKey, vk::Right);
    EXPECT_EQ(keys[2].keys[0].character, std::uint8_t{' '});
    EXPECT_TRUE(std::holds_alternative<ScriptError>(parseKeys("Right sideways")));
}

TEST(CaptureMoments, ListsAreCheckedItemByItem) {
    const auto m = std::get<CaptureMoments>(parseCaptureMoments("swap,every=250,exit"));
    EXPECT_FALSE(m.input);
    EXPECT_TRUE(m.swap);
    EXPECT_TRUE(m.exit);
    EXPECT_EQ(m.everyMs, 250u);
    // One bad item spoils the whole list, even beside good ones: a trailing comma leaves an empty
    // item, and an interval must be a number above zero.
    for (const char* bad : {"swap,", "every=0", "every=x", "input,never"})
        EXPECT_TRUE(std::holds_alternative<std::string>(parseCaptureMoments(bad))) << bad;
}

}  // namespace
}  // namespace gravo::platform::run
