// Terminal input for the console calls on Windows: the C runtime's console
// reading, which already waits for one key without Enter or echo and gives a
// special key as 0 (or 0xE0) and then its scan code, the code a GRAVO window gives
// for the same key.
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

#include "terminal_keys.h"

// The C runtime's console input (declared here: the program's <conio.h> is ours).
extern "C" int _getch(void);
extern "C" int _kbhit(void);

namespace gravo::compat {

namespace {

constexpr int kSpecialPrefix = 0x00;
constexpr int kExtendedPrefix = 0xE0;

class ConsoleKeys {
public:
    int getch() {
        std::lock_guard lock(mutex_);
        if (code_) return std::exchange(code_, std::nullopt).value();
        const int c = _getch();
        if (c < 0) return -1;
        if (c == kSpecialPrefix || c == kExtendedPrefix) {
            code_ = _getch();
            return 0;
        }
        return static_cast<std::int8_t>(static_cast<std::uint8_t>(c));
    }

    bool kbhit() {
        std::lock_guard lock(mutex_);
        return code_ || _kbhit() != 0;
    }

private:
    std::mutex mutex_;
    std::optional<int> code_;  // a special key's code, after its 0
};

ConsoleKeys& keys() {
    static ConsoleKeys k;
    return k;
}

}  // namespace

int terminalGetch() {
    return keys().getch();
}

bool terminalKbhit() {
    return keys().kbhit();
}

}  // namespace gravo::compat
