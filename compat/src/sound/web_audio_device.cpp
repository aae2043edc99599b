// The system's sound output in the browser: the page's Web Audio, fed from the
// program's thread (web_audio_calls.js). Samples are queued one after the other on
// the page's audio clock; writing waits while more than a moment is queued ahead.
// Until the user has touched the page the browser keeps its audio stopped: what is
// written meanwhile is not heard, and nothing waits for it.
#include <chrono>
#include <thread>

#include "pcm_device.h"

extern "C" {
int gravo_sound_open(int rate, int channels);
double gravo_sound_queue(int stream, const std::int16_t* samples, int frames);
double gravo_sound_ahead(int stream);
void gravo_sound_close(int stream);
}

namespace gravo::compat::sound {

namespace {

class WebAudioDevice final : public PcmDevice {
public:
    ~WebAudioDevice() override {
        if (stream_ > 0) gravo_sound_close(stream_);
    }

    bool open(const PcmFormat& format, std::string& error) override {
        stream_ = gravo_sound_open(format.rate, format.channels);
        if (stream_ <= 0) {
            error = "the browser gives this page no sound output";
            return false;
        }
        channels_ = format.channels;
        return true;
    }

    void write(std::span<const std::int16_t> samples) override {
        if (stream_ <= 0) return;
        const auto frames = static_cast<int>(samples.size() / static_cast<std::size_t>(channels_));
        waitWhileAhead(gravo_sound_queue(stream_, samples.data(), frames), kAhead);
    }

    void drain() override {
        if (stream_ > 0) waitWhileAhead(gravo_sound_ahead(stream_), 0);
    }

    void drop() override {
        if (stream_ <= 0) return;
        gravo_sound_close(stream_);
        stream_ = 0;
    }

private:
    // Seconds queued ahead of what is being heard that writing lets be.
    static constexpr double kAhead = 0.1;

    void waitWhileAhead(double ahead, double allowed) {
        while (ahead > allowed) {
            std::this_thread::sleep_for(std::chrono::duration<double>(ahead - allowed));
            ahead = gravo_sound_ahead(stream_);
        }
    }

    int stream_ = 0;
    int channels_ = 1;
};

}  // namespace

std::unique_ptr<PcmDevice> makeSystemDevice() {
    return std::make_unique<WebAudioDevice>();
}

}  // namespace gravo::compat::sound
