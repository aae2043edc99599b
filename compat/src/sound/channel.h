// A channel plays one sound at a time on a thread of its own; starting a sound
// stops the one before. Without a sound device a sound takes its time in silence,
// and the first such sound of the process says so on standard error.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "pcm.h"

namespace gravo::compat::sound {

class Channel {
public:
    // Fills the start of the piece with the next samples (whole frames) and says
    // how many; 0 ends the sound.
    using Source = std::function<std::size_t(std::span<std::int16_t>)>;

    Channel() = default;
    ~Channel() { stop(); }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Plays the source's samples; with wait, returns once they have been heard (or
    // the sound was stopped from another thread).
    void play(const PcmFormat& format, Source source, bool wait);
    // Stops the sound that plays, if any, and returns when it has stopped.
    void stop();
    bool playing() const;

private:
    void stopLocked();

    mutable std::mutex mutex_;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> stopRequested_;  // the playing thread's
    std::shared_future<void> done_;
};

// The channel of PlaySound, and that of Beep and sound/nosound: the two are heard
// together, as the system they come from plays them.
Channel& waveChannel();
Channel& toneChannel();

// A source that plays the clip's samples once, or again and again.
Channel::Source clipSource(Clip clip, bool loop);

}  // namespace gravo::compat::sound
