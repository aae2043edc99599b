// Scripts of input for scripted runs: one event a line, '#' starts a comment.
//
//   key NAME            press and release a key         keydown NAME / keyup NAME
//   type TEXT           type the rest of the line, one key per character
//   click X Y [BUTTON]  move there, press and release   dblclick X Y [BUTTON]
//   press X Y [BUTTON]  move there and press            release X Y [BUTTON]
//   move X Y            wheel X Y NOTCHES (positive: away from the user)
//   wait MS             wait that long in program time
//   wait input          wait until the program next waits for or polls input
//   capture [NAME]      take a picture of every window now
//   close               the close box of the window
//
// Key names are case-blind: letters, digits, Left Right Up Down Return Escape
// Space Tab BackSpace Home End Prior Next Insert Delete F1..F12. Buttons: left
// (the default), right, middle. X and Y are client pixels.
//
// The tool parses a script to refuse a bad one before the program starts; the
// library parses it again to play it. Both use this parser, so they agree.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/window.h"

namespace gravo::platform::run {

// A key as a keyboard with a US layout types it: its virtual key, whether it is
// on the grey block, and the byte it types (if any).
struct ScriptKey {
    std::uint32_t virtualKey = 0;
    bool extended = false;
    std::optional<std::uint8_t> character;
};

struct ScriptEvent {
    enum class Kind {
        Key,      // keys[0] pressed and released
        KeyDown,  // keys[0]
        KeyUp,    // keys[0]
        Type,     // keys, one after another
        Click,
        DoubleClick,
        Press,
        Release,
        Move,
        Wheel,
        WaitMs,
        WaitInput,
        Capture,
        Close,
    };
    Kind kind = Kind::Key;
    int line = 0;  // in the script's text, from 1
    std::vector<ScriptKey> keys;
    gdi::Point at{};
    PointerEvent::Button button = PointerEvent::Button::Left;
    int notches = 0;          // Wheel
    std::uint32_t ms = 0;     // WaitMs
    std::string name;         // Capture: the picture's reason (default "capture")
};

struct ScriptError {
    int line = 0;
    std::string expected;  // what the line should have held
};

using Script = std::vector<ScriptEvent>;

// The events of a script's text, or the first bad line.
std::variant<Script, ScriptError> parseScript(std::string_view text);
// The short form: key names separated by blanks, each pressed and released.
std::variant<Script, ScriptError> parseKeys(std::string_view names);

// The key of a name ("Right", "a", "F5"...), case-blind.
std::optional<ScriptKey> keyNamed(std::string_view name);
// The key that types this byte, when a US keyboard has one.
std::optional<ScriptKey> keyTyping(char c);

}  // namespace gravo::platform::run
