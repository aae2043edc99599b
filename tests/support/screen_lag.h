// How far the screen falls behind the visual page while the caller's thread draws
// flat out: the current window draws frame after frame (the whole page in a color
// that numbers the frame, then swapbuffers, no delay) while another thread reads
// back what the window shows. The lag at a reading is the time since the first
// frame newer than the one shown became the visual page; a starved painter shows
// as a long lag, however fast the loop.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "graphics.h"

namespace gravo::test {

struct ScreenLag {
    int framesDrawn = 0;
    int framesSeen = 0;                  // distinct frames read back from the screen
    std::chrono::microseconds worst{0};  // the longest lag seen
};

// The color of frame n, 0x00RRGGBB with n in red, green and blue (never black).
inline std::uint32_t frameColor(int n) {
    return static_cast<std::uint32_t>(n + 1) & 0xFFFFFF;
}
inline std::optional<int> frameOfColor(std::uint32_t rgb) {
    if ((rgb & 0xFFFFFF) == 0) return std::nullopt;
    return static_cast<int>(rgb & 0xFFFFFF) - 1;
}

// shownColor reads the color (0x00RRGGBB) of one pixel of what the window shows;
// nullopt when it cannot. Draws on the current window, which should be double
// buffered, for duration.
inline ScreenLag measureScreenLag(std::chrono::milliseconds duration,
                                  const std::function<std::optional<std::uint32_t>()>& shownColor) {
    using Clock = std::chrono::steady_clock;
    std::mutex mutex;
    std::vector<Clock::time_point> swappedAt;  // by frame number
    std::atomic<bool> done{false};
    ScreenLag result;

    std::thread reader([&] {
        int lastSeen = -1;
        while (!done.load()) {
            // Readings a millisecond apart, so that reading never crowds out painting.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto color = shownColor();
            const auto now = Clock::now();
            const std::optional<int> shown = color ? frameOfColor(*color) : std::nullopt;
            std::lock_guard lock(mutex);
            const int newest = static_cast<int>(swappedAt.size()) - 1;
            if (shown && *shown <= newest) {
                if (*shown != lastSeen) ++result.framesSeen;
                lastSeen = *shown;
                if (*shown < newest) {
                    const auto lag = std::chrono::duration_cast<std::chrono::microseconds>(
                        now - swappedAt[static_cast<std::size_t>(*shown) + 1]);
                    result.worst = std::max(result.worst, lag);
                }
            }
        }
    });

    setfillstyle(SOLID_FILL, 0);
    const auto end = Clock::now() + duration;
    int n = 0;
    for (; Clock::now() < end; ++n) {
        const std::uint32_t rgb = frameColor(n);
        setfillstyle(SOLID_FILL, COLOR((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        bar(0, 0, getmaxx() + 1, getmaxy() + 1);
        {
            // Recorded before the swap: a reading can never see a frame not yet listed.
            std::lock_guard lock(mutex);
            swappedAt.push_back(Clock::now());
        }
        swapbuffers();
    }
    done.store(true);
    reader.join();
    result.framesDrawn = n;
    return result;
}

}  // namespace gravo::test
