// The key queue of a window: typed characters and special keys on their way from
// the window thread (which appends) to the threads that call getch (which take).
// A special key is read as two bytes, 0 and then its code; whichever thread takes
// the 0 is handed the code as well, so two readers never split one key.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace gravo {

class KeyQueue {
public:
    void pushChar(std::uint8_t character) { push({character, false}); }
    // 0 followed by the code.
    void pushSpecial(std::uint8_t code) { push({code, true}); }

    // Whether a byte is waiting for this reader: one of the queue's, or the code of a
    // special key whose 0 it took.
    bool hasFor(std::thread::id reader) const {
        std::lock_guard lock(mutex_);
        return !entries_.empty() || heldFor(reader) != held_.end();
    }
    // Whether the queue holds bytes that any reader may take.
    bool hasShared() const {
        std::lock_guard lock(mutex_);
        return !entries_.empty();
    }
    std::optional<std::uint8_t> takeFor(std::thread::id reader) {
        std::lock_guard lock(mutex_);
        if (auto held = heldFor(reader); held != held_.end()) {
            const std::uint8_t code = held->code;
            held_.erase(held);
            return code;
        }
        if (entries_.empty()) return std::nullopt;
        const Entry entry = entries_.front();
        entries_.pop_front();
        if (!entry.special) return entry.byte;
        held_.push_back({reader, entry.byte});
        return std::uint8_t{0};
    }

private:
    struct Entry {
        std::uint8_t byte;  // the character, or the code of a special key
        bool special;
    };
    struct Held {
        std::thread::id reader;
        std::uint8_t code;
    };

    void push(Entry entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    }
    std::vector<Held>::const_iterator heldFor(std::thread::id reader) const {
        for (auto it = held_.begin(); it != held_.end(); ++it)
            if (it->reader == reader) return it;
        return held_.end();
    }

    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
    std::vector<Held> held_;
};

}  // namespace gravo
