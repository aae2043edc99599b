// Terminal input for the console calls: the terminal is put into character mode
// only for the length of one call, so that a program mixing getch with line input
// (scanf, std::cin) keeps its usual echo and line editing between calls.
#include "terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace gravo::compat {

namespace {

constexpr int kEscape = 27;
// The bytes of one escape sequence arrive together; a lone Escape key does not
// continue within this time.
constexpr int kSequenceGapMs = 30;

// Character mode, no echo, for the object's lifetime; nothing when input is no terminal.
class CharacterMode {
public:
    CharacterMode() : active_(::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (!active_) return;
        termios raw = saved_;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        // TCSANOW, not TCSAFLUSH: keys typed before the call must stay readable.
        ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~CharacterMode() {
        if (active_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    }
    CharacterMode(const CharacterMode&) = delete;
    CharacterMode& operator=(const CharacterMode&) = delete;

private:
    termios saved_{};
    bool active_;
};

// Whether a read would return at once: with a byte, or with the end of the input
// (which poll reports as readable too). A closed descriptor is never readable.
bool readable(int timeoutMs) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    return ::poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLNVAL) == 0;
}

// One byte, waiting at most timeoutMs (-1: without limit); none at a time-out or
// at the end of the input.
std::optional<std::uint8_t> readByte(int timeoutMs) {
    if (timeoutMs >= 0 && !readable(timeoutMs)) return std::nullopt;
    unsigned char byte = 0;
    if (::read(STDIN_FILENO, &byte, 1) != 1) return std::nullopt;
    return byte;
}

// The window's codes for the final letter of "ESC [ x" or "ESC O x".
constexpr std::array<std::pair<char, int>, 11> kLetterKeys{{
    {'A', 72},  // up
    {'B', 80},  // down
    {'C', 77},  // right
    {'D', 75},  // left
    {'E', 76},  // keypad centre
    {'H', 71},  // Home
    {'F', 79},  // End
    {'P', 59},  // F1
    {'Q', 60},  // F2
    {'R', 61},  // F3
    {'S', 62},  // F4
}};

// The window's codes for the number of "ESC [ n ~".
constexpr std::array<std::pair<int, int>, 17> kNumberKeys{{
    {1, 71},   // Home
    {7, 71},   // Home, in another terminal's form
    {2, 82},   // Insert
    {3, 83},   // Delete
    {4, 79},   // End
    {8, 79},   // End, in another terminal's form
    {5, 73},   // Page Up
    {6, 81},   // Page Down
    {11, 59},  // F1 to F4 in the older form
    {12, 60},
    {13, 61},
    {14, 62},
    {15, 63},  // F5 (16 is skipped by terminals)
    {17, 64},
    {18, 65},
    {19, 66},
    {20, 67},  // F9
}};

// The code a table gives a key, or 0 for a key it does not hold.
template <typename Key, std::size_t N>
int codeFor(const std::array<std::pair<Key, int>, N>& table, Key key) {
    for (const auto& [k, code] : table)
        if (k == key) return code;
    return 0;
}

int codeForLetter(char letter) {
    return codeFor(kLetterKeys, letter);
}

int codeForNumber(int number) {
    return codeFor(kNumberKeys, number);
}

class TerminalKeys {
public:
    int getch() {
        std::lock_guard lock(mutex_);
        if (pending_.empty() && !readKey(-1)) return -1;
        const int value = pending_.front();
        pending_.pop_front();
        return static_cast<std::int8_t>(static_cast<std::uint8_t>(value));
    }

    // A key is waiting only once its byte has been read: at the end of the input,
    // or with standard input closed, poll says readable but no byte comes.
    bool kbhit() {
        std::lock_guard lock(mutex_);
        return !pending_.empty() || readKey(0);
    }

private:
    // Reads the next key into pending_, waiting at most timeoutMs (-1: without
    // limit); false when none came.
    bool readKey(int timeoutMs) {
        CharacterMode mode;
        const auto byte = readByte(timeoutMs);
        if (!byte) return false;
        pending_.push_back(*byte);
        if (*byte == kEscape) decodeSequence();
        return true;
    }

    // After an Escape in pending_: a special key's sequence becomes 0 and its
    // code; anything else stays as the bytes that came.
    void decodeSequence() {
        std::string seen;
        const auto introducer = readByte(kSequenceGapMs);
        if (!introducer) return;  // the Escape key itself
        seen += static_cast<char>(*introducer);
        int code = 0;
        if (*introducer == 'O') {
            if (const auto letter = readByte(kSequenceGapMs)) {
                seen += static_cast<char>(*letter);
                code = codeForLetter(static_cast<char>(*letter));
            }
        } else if (*introducer == '[') {
            // Parameters (digits and ';', e.g. "1;5" for a modifier), then one final byte.
            int number = 0;
            bool firstParameter = true;
            while (const auto next = readByte(kSequenceGapMs)) {
                const char c = static_cast<char>(*next);
                seen += c;
                if (c >= '0' && c <= '9') {
                    if (firstParameter) number = number * 10 + (c - '0');
                } else if (c == ';') {
                    firstParameter = false;
                } else {
                    code = c == '~' ? codeForNumber(number) : codeForLetter(c);
                    break;
                }
                if (seen.size() > 8) break;  // no key sends more
            }
        }
        if (code) {
            pending_.back() = 0;
            pending_.push_back(code);
        } else {
            for (char c : seen) pending_.push_back(static_cast<unsigned char>(c));
        }
    }

    std::mutex mutex_;
    std::deque<int> pending_;
};

TerminalKeys& terminal() {
    static TerminalKeys keys;
    return keys;
}

}  // namespace

int terminalGetch() {
    return terminal().getch();
}

bool terminalKbhit() {
    return terminal().kbhit();
}

}  // namespace gravo::compat
