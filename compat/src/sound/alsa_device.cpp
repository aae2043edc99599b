// The system's sound output on Linux: ALSA's "default" device, which desktops route
// to their sound server. ALSA's own messages are kept off standard error: a
// missing device is reported once, by the channel, in one line.
#include <alsa/asoundlib.h>

#include <cstdarg>

#include "pcm_device.h"

namespace gravo::compat::sound {

namespace {

// Silences ALSA's library-wide error reports (e.g. "cannot find card '0'").
void quietErrors(const char*, int, const char*, int, const char*, ...) {}

class AlsaDevice final : public PcmDevice {
public:
    ~AlsaDevice() override {
        if (pcm_) snd_pcm_close(pcm_);
    }

    bool open(const PcmFormat& format, std::string& error) override {
        static const bool quiet = (snd_lib_error_set_handler(quietErrors), true);
        (void)quiet;
        // Opened without waiting for a busy device, then written to with waits.
        int r = snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        if (r >= 0) r = snd_pcm_nonblock(pcm_, 0);
        if (r >= 0)
            r = snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                                   static_cast<unsigned>(format.channels),
                                   static_cast<unsigned>(format.rate), 1, kLatencyMicroseconds);
        if (r < 0) {
            error = std::string("ALSA: ") + snd_strerror(r);
            if (pcm_) snd_pcm_close(pcm_);
            pcm_ = nullptr;
            return false;
        }
        channels_ = format.channels;
        return true;
    }

    void write(std::span<const std::int16_t> samples) override {
        auto frames = static_cast<snd_pcm_uframes_t>(samples.size() / static_cast<std::size_t>(channels_));
        const std::int16_t* at = samples.data();
        while (pcm_ && frames > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, at, frames);
            if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
            if (written < 0) return;  // the device went away: the rest is not heard
            frames -= static_cast<snd_pcm_uframes_t>(written);
            at += written * channels_;
        }
    }

    void drain() override {
        if (pcm_) snd_pcm_drain(pcm_);
    }
    void drop() override {
        if (pcm_) snd_pcm_drop(pcm_);
    }

private:
    // Enough buffer to ride over a busy moment; a stop is heard this late at most.
    static constexpr unsigned kLatencyMicroseconds = 100000;
    snd_pcm_t* pcm_ = nullptr;
    int channels_ = 1;
};

}  // namespace

std::unique_ptr<PcmDevice> makeSystemDevice() {
    return std::make_unique<AlsaDevice>();
}

}  // namespace gravo::compat::sound
