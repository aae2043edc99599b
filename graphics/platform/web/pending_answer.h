// An answer the page gives later: the asking thread waits on it, the page's thread
// fills it in through one of the functions the page calls (page_events.cpp). The page
// is handed its address and gives it back with the answer, once.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace gravo::platform::web {

struct PendingAnswer {
    std::string text;
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;

    template <class Fill>
    void give(Fill&& fill) {
        {
            std::lock_guard lock(mutex_);
            fill(*this);
            given_ = true;
        }
        given_cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex_);
        given_cv_.wait(lock, [this] { return given_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable given_cv_;
    bool given_ = false;
};

}  // namespace gravo::platform::web
