// Playing on a channel: pieces of 20 ms from the source to the device, until the
// source ends (then what was written is heard to the end) or a stop (dropped).
#include "channel.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pcm_device.h"

namespace gravo::compat::sound {

namespace {

// In place of a device that could not be opened: each piece takes its time.
class SilentDevice final : public PcmDevice {
public:
    explicit SilentDevice(PcmFormat format) : format_(format) {}
    bool open(const PcmFormat&, std::string&) override { return true; }
    void write(std::span<const std::int16_t> samples) override {
        const auto frames = samples.size() / static_cast<std::size_t>(format_.channels);
        // Sleeping for the piece's length keeps a silent sound as long as an audible one: 882
        // frames at 44100 a second take 20000 microseconds. Without it a looping source would
        // spin. The 64-bit product matters at high rates, as 3840 frames times 1000000 no longer
        // fits 32 bits.
        std::this_thread::sleep_for(std::chrono::microseconds(
            static_cast<std::int64_t>(frames) * 1000000 / format_.rate));
    }
    void drain() override {}
    void drop() override {}

private:
    PcmFormat format_;
};

void reportNoDevice(const std::string& reason) {
    // exchange returns the earlier value, so even when both channels fail at the same moment just
    // one of them prints.
    static std::atomic<bool> told{false};
    if (told.exchange(true)) return;
    std::fprintf(stderr, "gravo-compat: no sound output (%s); sounds play in silence\n",
                 reason.c_str());
    std::fflush(stderr);
}

// Never returns null: when there is no device or it fails to open, the silent one takes its place,
// so run needs no failure path.
std::unique_ptr<PcmDevice> openDevice(const PcmFormat& format) {
    std::unique_ptr<PcmDevice> device = makeDevice();
    std::string error;
    if (device && device->open(format, error)) return device;
    reportNoDevice(error.empty() ? "no device" : error);
    return std::make_unique<SilentDevice>(format);
}

// Body of the playing thread, which opens, feeds and destroys the device itself. The stop flag is
// looked at between pieces, so a stop takes effect once the current source call and write return.
void run(const std::atomic<bool>& stop, const PcmFormat& format, const Channel::Source& source) {
    const std::unique_ptr<PcmDevice> device = openDevice(format);
    // A fiftieth of a second: 882 frames at 44100. The floor of 1 keeps the piece from being empty
    // at rates under 50.
    const int frames = format.rate / 50 > 0 ? format.rate / 50 : 1;
    std::vector<std::int16_t> piece(static_cast<std::size_t>(frames * format.channels));
    while (!stop.load(std::memory_order_acquire)) {
        const std::size_t count = source(piece);
        if (count == 0) break;
        device->write(std::span(piece).first(count));
    }
    if (stop.load(std::memory_order_acquire))
        device->drop();
    else
        device->drain();
}

}  // namespace

void Channel::play(const PcmFormat& format, Source source, bool wait) {
    // A copy of the future, so that the wait below happens after the mutex is released; waiting
    // under the lock would keep stop from getting in until the sound had ended.
    std::shared_future<void> done;
    {
        std::lock_guard lock(mutex_);
        stopLocked();
        auto finished = std::make_shared<std::promise<void>>();
        done = done_ = finished->get_future().share();
        // Each sound gets a flag of its own, shared with its thread, so the new sound starts
        // unstopped whatever happened to the one before.
        stopRequested_ = std::make_shared<std::atomic<bool>>(false);
        thread_ = std::thread([format, source = std::move(source), finished,
                               stop = stopRequested_] {
            run(*stop, format, source);
            finished->set_value();
        });
    }
    if (wait) done.wait();
}

void Channel::stop() {
    std::lock_guard lock(mutex_);
    stopLocked();
}

// The caller holds mutex_. Joining under it works because run never takes that mutex.
void Channel::stopLocked() {
    // A thread that has finished by itself is still joinable until joined, and assigning over a
    // joinable std::thread ends the program, so play comes through here first.
    if (!thread_.joinable()) return;
    stopRequested_->store(true, std::memory_order_release);
    thread_.join();
}

bool Channel::playing() const {
    std::lock_guard lock(mutex_);
    // done_ is not valid until the first play; after that a wait of zero seconds just polls it.
    return done_.valid() && done_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

Channel& waveChannel() {
    static Channel channel;
    return channel;
}

Channel& toneChannel() {
    static Channel channel;
    return channel;
}

Channel::Source clipSource(Clip clip, bool loop) {
    return [clip = std::move(clip), loop, at = std::size_t{0}](
               std::span<std::int16_t> piece) mutable -> std::size_t {
        if (clip.samples.empty()) return 0;
        const std::size_t frame = static_cast<std::size_t>(clip.format.channels);
        std::size_t filled = 0;
        // A looping clip wraps within a piece: 500 mono samples into a piece of 882 give 500, then
        // 382 from the start, and the next call goes on at 382.
        while (filled < piece.size()) {
            if (at == clip.samples.size()) {
                if (!loop) break;
                at = 0;
            }
            std::size_t n = std::min(piece.size() - filled, clip.samples.size() - at);
            // Rounds down to whole frames so that left and right never swap; when less than a
            // frame remains n is 0, and the break below keeps the loop from spinning.
            n -= n % frame;
            if (n == 0) break;
            std::copy_n(clip.samples.begin() + static_cast<std::ptrdiff_t>(at), n,
                        piece.begin() + static_cast<std::ptrdiff_t>(filled));
            at += n;
            filled += n;
        }
        return filled;
    };
}

}  // namespace gravo::compat::sound
