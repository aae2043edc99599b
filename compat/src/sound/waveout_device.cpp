// The system's sound output on Windows: the wave mapper, fed a few buffers ahead
// and waited on through an event that the system sets as each one finishes.
#include <windows.h>
#include <mmsystem.h>

#include <array>
#include <string>
#include <vector>

#include "pcm_device.h"

namespace gravo::compat::sound {

namespace {

class WaveOutDevice final : public PcmDevice {
public:
    // The order matters: the reset makes the system give back the buffers it still holds, only
    // then can their headers be unprepared, and the device closes last. The event outlives the
    // device that signals it.
    ~WaveOutDevice() override {
        if (out_) {
            waveOutReset(out_);
            for (Buffer& b : buffers_)
                if (b.header.dwFlags & WHDR_PREPARED)
                    waveOutUnprepareHeader(out_, &b.header, sizeof b.header);
            waveOutClose(out_);
        }
        if (done_) CloseHandle(done_);
    }

    bool open(const PcmFormat& format, std::string& error) override {
        // An auto-reset event, initially unset: each wait that it wakes clears it again.
        done_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        WAVEFORMATEX wave{};
        wave.wFormatTag = WAVE_FORMAT_PCM;
        wave.nChannels = static_cast<WORD>(format.channels);
        wave.nSamplesPerSec = static_cast<DWORD>(format.rate);
        wave.wBitsPerSample = 16;
        // Bytes in one frame: 2 for mono, 4 for stereo.
        wave.nBlockAlign = static_cast<WORD>(2 * format.channels);
        wave.nAvgBytesPerSec = wave.nSamplesPerSec * wave.nBlockAlign;
        const MMRESULT r =
            done_ ? waveOutOpen(&out_, WAVE_MAPPER, &wave, reinterpret_cast<DWORD_PTR>(done_), 0,
                                CALLBACK_EVENT)
                  : MMSYSERR_NOMEM;
        if (r != MMSYSERR_NOERROR) {
            // The other methods and the destructor take a null out_ to mean that no device is
            // open.
            out_ = nullptr;
            error = "the wave mapper refused (error " + std::to_string(r) + ")";
            return false;
        }
        return true;
    }

    void write(std::span<const std::int16_t> samples) override {
        if (!out_) return;
        // Buffers are used in rotation, so the next one is the oldest written. With all four
        // queued, waiting for it is what holds the caller back to the speed of playback.
        Buffer& b = buffers_[next_];
        next_ = (next_ + 1) % buffers_.size();
        // Has to come before the samples are replaced: the system reads them in place until the
        // buffer is done, and assign may move them.
        waitUntilDone(b);
        if (b.header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(out_, &b.header, sizeof b.header);
        b.samples.assign(samples.begin(), samples.end());
        b.header = WAVEHDR{};
        b.header.lpData = reinterpret_cast<LPSTR>(b.samples.data());
        b.header.dwBufferLength = static_cast<DWORD>(b.samples.size() * sizeof(std::int16_t));
        waveOutPrepareHeader(out_, &b.header, sizeof b.header);
        waveOutWrite(out_, &b.header, sizeof b.header);
    }

    void drain() override {
        // Buffers never written have no flags set and pass straight through.
        for (Buffer& b : buffers_) waitUntilDone(b);
    }
    void drop() override {
        if (out_) waveOutReset(out_);
    }

private:
    struct Buffer {
        WAVEHDR header{};
        std::vector<std::int16_t> samples;
    };

    // The event does not say which buffer finished, so the buffer's own flags decide and a wake-up
    // for another one just loops. The 100 ms limit has the flags looked at again even when no
    // signal comes.
    void waitUntilDone(Buffer& b) {
        while ((b.header.dwFlags & WHDR_PREPARED) && !(b.header.dwFlags & WHDR_DONE))
            WaitForSingleObject(done_, 100);
    }

    HWAVEOUT out_ = nullptr;
    HANDLE done_ = nullptr;
    std::array<Buffer, 4> buffers_;
    std::size_t next_ = 0;
};

}  // namespace

std::unique_ptr<PcmDevice> makeSystemDevice() {
    return std::make_unique<WaveOutDevice>();
}

}  // namespace gravo::compat::sound
