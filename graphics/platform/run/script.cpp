// The script parser that the tool and the library's player share.
#include "script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "platform/messages.h"

namespace gravo::platform::run {

namespace {

using Kind = ScriptEvent::Kind;

// The four-iterator std::equal also compares lengths, so a prefix never matches: "key" is not
// "keydown". The casts matter because std::tolower is undefined for a negative char.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The name views a string literal, so it stays valid for the whole run.
struct NamedKey {
    std::string_view name;
    ScriptKey key;
};

// What the X11 backend reports for these keys: the same virtual keys, the grey
// block's flag and the bytes that the keys type.
const std::array<NamedKey, 16> kNamedKeys{{
    {"Left", {vk::Left, true, std::nullopt}},
    {"Right", {vk::Right, true, std::nullopt}},
    {"Up", {vk::Up, true, std::nullopt}},
    {"Down", {vk::Down, true, std::nullopt}},
    {"Home", {vk::Home, true, std::nullopt}},
    {"End", {vk::End, true, std::nullopt}},
    {"Prior", {vk::Prior, true, std::nullopt}},
    {"Next", {vk::Next, true, std::nullopt}},
    {"Insert", {vk::Insert, true, std::nullopt}},
    {"Delete", {vk::Delete, true, std::nullopt}},
    {"Return", {vk::Return, false, std::uint8_t{'\r'}}},
    {"Escape", {vk::Escape, false, std::uint8_t{27}}},
    {"Space", {vk::Space, false, std::uint8_t{' '}}},
    {"Tab", {vk::Tab, false, std::uint8_t{'\t'}}},
    {"BackSpace", {vk::Back, false, std::uint8_t{8}}},
    {"Clear", {vk::Clear, false, std::nullopt}},
}};

// The words of a line, blank-separated.
std::vector<std::string_view> wordsOf(std::string_view line) {
    // The words are views into the line, not copies, so they may be used only while the text
    // behind the line exists.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Blanks at the end of a line leave start at line.size() with nothing after it; the test
        // keeps an empty word from being added.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Reads a whole word as a decimal number of type Int. Overflow gives none, as do an empty word and
// a leading '+'; with an unsigned Int, so does a minus sign.
template <typename Int>
std::optional<Int> numberOf(std::string_view word) {
    Int value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that doesn't fit and still reports success, so "12x"
    // would pass as 12 without the check of end.
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<PointerEvent::Button> buttonNamed(std::string_view name) {
    if (sameName(name, "left")) return PointerEvent::Button::Left;
    if (sameName(name, "right")) return PointerEvent::Button::Right;
    if (sameName(name, "middle")) return PointerEvent::Button::Middle;
    return std::nullopt;
}

// Picture names become part of file names: letters, digits, '-' and '_' only.
bool isPictureName(std::string_view name) {
    // A name without '/' or '.' stays one part of a file name. For example, "capture menu" as the
    // first picture, at 1200 ms, gives 0001-1200-menu.png for the window of index 0.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}

// Completed by keyLine in two ways: "one " goes before it when the count of words is wrong, ", not
// '...'" after it when the name is unknown.
const char* const kKeyNames =
    "a key name (a letter, a digit, Left, Right, Up, Down, Return, Escape, Space, Tab, "
    "BackSpace, Home, End, Prior, Next, Insert, Delete, F1 to F12)";

using LineResult = std::variant<ScriptEvent, std::string>;

// Builds an event of one key. w[0] is the verb and is not looked at here, as the caller has
// already turned it into kind; parseKeys relies on this too.
LineResult keyLine(Kind kind, const std::vector<std::string_view>& w) {
    if (w.size() != 2) return std::string("one ") + kKeyNames;
    const auto key = keyNamed(w[1]);
    if (!key) return std::string(kKeyNames) + ", not '" + std::string(w[1]) + "'";
    ScriptEvent e;
    e.kind = kind;
    e.keys.push_back(*key);
    return e;
}

// Handles the events that have a position. The string alternative of the result always means
// failure and says what was expected, starting from the form of this verb.
LineResult pointerLine(Kind kind, const std::vector<std::string_view>& w) {
    const bool hasButton = kind != Kind::Move && kind != Kind::Wheel;
    // The counts include the verb: wheel takes exactly 4 words, move exactly 3, the others 3 or 4
    // because their button may be left out.
    const std::size_t least = kind == Kind::Wheel ? 4 : 3;
    const std::size_t most = hasButton ? 4 : least;
    const std::string form = std::string(w[0]) +
                             (kind == Kind::Wheel ? " X Y NOTCHES"
                              : hasButton         ? " X Y [left|right|middle]"
                                                  : " X Y");
    if (w.size() < least || w.size() > most) return form;
    const auto x = numberOf<int>(w[1]);
    const auto y = numberOf<int>(w[2]);
    // The limits are those of a signed 16-bit number, both ends included. "12.5" already fails in
    // numberOf, which stops at the point.
    if (!x || !y || *x < -32768 || *x > 32767 || *y < -32768 || *y > 32767)
        return form + ", with X and Y whole numbers of pixels";
    ScriptEvent e;
    e.kind = kind;
    e.at = {*x, *y};
    if (kind == Kind::Wheel) {
        const auto notches = numberOf<int>(w[3]);
        if (!notches || *notches < -1000 || *notches > 1000)
            return form + ", with NOTCHES a whole number (-1000 to 1000)";
        e.notches = *notches;
    } else if (hasButton && w.size() == 4) {
        // With three words this branch is skipped and the event keeps its default, the left
        // button.
        const auto button = buttonNamed(w[3]);
        if (!button) return form + ", not the button '" + std::string(w[3]) + "'";
        e.button = *button;
    }
    return e;
}

// The text of a type line: everything after the word and one blank.
LineResult typeLine(std::string_view line) {
    const std::size_t at = line.find_first_not_of(" \t");
    // The 4 is the length of "type", which must be the first thing after the leading spaces and
    // tabs. Just one blank is then dropped, so further blanks are typed: with two blanks before
    // "ab", the keys are space, a, b.
    std::string_view text = line.substr(at + 4);
    if (!text.empty()) text.remove_prefix(1);
    if (text.empty()) return std::string("type TEXT");
    ScriptEvent e;
    e.kind = Kind::Type;
    for (const char c : text) {
        // One character without a key refuses the whole line, so a text is never typed in part.
        const auto key = keyTyping(c);
        if (!key) return std::string("type TEXT, with characters a keyboard types");
        e.keys.push_back(*key);
    }
    return e;
}

// Turns one line into an event by its first word, so the line must hold at least one. The event's
// line number is left at 0 for parseScript to fill in.
LineResult parseLine(std::string_view line) {
    const auto w = wordsOf(line);
    const std::string_view verb = w[0];
    if (sameName(verb, "key")) return keyLine(Kind::Key, w);
    if (sameName(verb, "keydown")) return keyLine(Kind::KeyDown, w);
    if (sameName(verb, "keyup")) return keyLine(Kind::KeyUp, w);
    // This gets the raw line, since splitting into words would lose the blanks in the text.
    if (sameName(verb, "type")) return typeLine(line);
    if (sameName(verb, "click")) return pointerLine(Kind::Click, w);
    if (sameName(verb, "dblclick")) return pointerLine(Kind::DoubleClick, w);
    if (sameName(verb, "press")) return pointerLine(Kind::Press, w);
    if (sameName(verb, "release")) return pointerLine(Kind::Release, w);
    if (sameName(verb, "move")) return pointerLine(Kind::Move, w);
    if (sameName(verb, "wheel")) return pointerLine(Kind::Wheel, w);
    ScriptEvent e;
    if (sameName(verb, "wait")) {
        const char* form = "wait MS (a whole number of milliseconds) or wait input";
        if (w.size() != 2) return std::string(form);
        if (sameName(w[1], "input")) {
            e.kind = Kind::WaitInput;
            return e;
        }
        const auto ms = numberOf<std::uint32_t>(w[1]);
        // The longest wait is one day, 86400000 ms, which fits in 32 bits. Reading as unsigned
        // refuses "-5".
        if (!ms || *ms > 24u * 3600 * 1000) return std::string(form);
        e.kind = Kind::WaitMs;
        e.ms = *ms;
        return e;
    }
    if (sameName(verb, "capture")) {
        if (w.size() > 2 || (w.size() == 2 && !isPictureName(w[1])))
            return std::string("capture [NAME], NAME of letters, digits, '-' and '_'");
        e.kind = Kind::Capture;
        e.name = w.size() == 2 ? std::string(w[1]) : "capture";
        return e;
    }
    if (sameName(verb, "close")) {
        if (w.size() != 1) return std::string("close, alone on its line");
        e.kind = Kind::Close;
        return e;
    }
    return "an event (key, keydown, keyup, type, click, dblclick, press, release, move, wheel, "
           "wait, capture or close), not '" +
           std::string(verb) + "'";
}

}  // namespace

std::optional<ScriptKey> keyNamed(std::string_view name) {
    for (const auto& [keyName, key] : kNamedKeys)
        if (sameName(name, keyName)) return key;
    // The letter is lowered first, so both "A" and "a" give virtual key 65 with the byte 97. A
    // type line calls keyTyping directly and keeps the capital's byte, 65.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return keyTyping(static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        const auto n = numberOf<int>(name.substr(1));
        // numberOf reads "05" as 5, so the test for '0' is what refuses "F05". "F13" fails the
        // range, and "F" alone was taken as a letter above.
        if (n && *n >= 1 && *n <= 12 && name[1] != '0')
            return ScriptKey{vk::function(*n), false, std::nullopt};
    }
    return std::nullopt;
}

// Space and tab come first because tab would otherwise be refused with the control characters.
// Punctuation has its byte but virtual key 0: ',' gives key 0 and byte 44.
std::optional<ScriptKey> keyTyping(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ' ') return ScriptKey{vk::Space, false, std::uint8_t{' '}};
    if (c == '\t') return ScriptKey{vk::Tab, false, std::uint8_t{'\t'}};
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
    std::uint32_t key = 0;  // a key of no virtual code of its own, as X reports some
    if (std::isdigit(byte)) key = byte;
    // Both cases of a letter share the capital's code as virtual key; the byte alone tells them
    // apart.
    if (std::isalpha(byte)) key = static_cast<std::uint32_t>(std::toupper(byte));
    return ScriptKey{key, false, byte};
}

// Stops at the first bad line and returns its error alone, without the events read before it. The
// events own their strings and keys, so the text need not outlive the result.
std::variant<Script, ScriptError> parseScript(std::string_view text) {
    Script script;
    int number = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the file.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The text moves on before any continue below, or a skipped line would be read forever. A
        // last line without a newline empties it.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // For lines with CR LF ends. Elsewhere a '\r' would count as a blank, but in a type line
        // keyTyping would refuse it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        // A comment may end any line but a type line, whose text is all its own.
        const bool typed = sameName(wordsOf(line)[0], "type");
        // Without a '#', find gives npos and the line stays whole. "click 10 20 # menu" becomes
        // "click 10 20 ".
        if (!typed) line = line.substr(0, line.find('#'));
        LineResult result = parseLine(line);
        if (auto* expected = std::get_if<std::string>(&result))
            return ScriptError{number, std::move(*expected)};
        auto& e = std::get<ScriptEvent>(result);
        e.line = number;
        script.push_back(std::move(e));
    }
    return script;
}

std::variant<Script, ScriptError> parseKeys(std::string_view names) {
    Script script;
    for (const std::string_view name : wordsOf(names)) {
        // "key" just fills the verb's place, so that keyLine finds the two words it counts and the
        // name at w[1].
        auto result = keyLine(Kind::Key, {"key", name});
        if (auto* expected = std::get_if<std::string>(&result))
            return ScriptError{0, std::move(*expected)};
        script.push_back(std::get<ScriptEvent>(std::move(result)));
    }
    return script;
}

}  // namespace gravo::platform::run
