// A sound device for tests: it keeps every sample the companion plays, and the
// format it was opened with, in place of the system's output. Paced, it takes as
// long as the samples last, as a real device does; unpaced, no time at all.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/channel.h"
#include "sound/pcm_device.h"

namespace gravo::test {

struct Captured {
    std::mutex mutex;
    std::vector<compat::sound::PcmFormat> opened;
    std::vector<std::int16_t> samples;
    int drains = 0;
    int drops = 0;

    std::vector<std::int16_t> snapshot() {
        std::lock_guard lock(mutex);
        return samples;
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return samples.size();
    }
};

class CaptureDevice final : public compat::sound::PcmDevice {
public:
    CaptureDevice(std::shared_ptr<Captured> into, bool paced) : into_(std::move(into)), paced_(paced) {}
    bool open(const compat::sound::PcmFormat& format, std::string&) override {
        format_ = format;
        std::lock_guard lock(into_->mutex);
        into_->opened.push_back(format);
        return true;
    }
    void write(std::span<const std::int16_t> samples) override {
        {
            std::lock_guard lock(into_->mutex);
            into_->samples.insert(into_->samples.end(), samples.begin(), samples.end());
        }
        if (paced_)
            std::this_thread::sleep_for(std::chrono::microseconds(
                static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(format_.channels)) *
                1000000 / format_.rate));
    }
    void drain() override {
        std::lock_guard lock(into_->mutex);
        ++into_->drains;
    }
    void drop() override {
        std::lock_guard lock(into_->mutex);
        ++into_->drops;
    }

private:
    std::shared_ptr<Captured> into_;
    bool paced_;
    compat::sound::PcmFormat format_;
};

// Every sound of the test goes to a capture device; both channels are quiet again
// after it.
class CapturedSound : public ::testing::Test {
protected:
    void capture(bool paced) {
        compat::sound::setDeviceFactory(
            [c = captured_, paced] { return std::make_unique<CaptureDevice>(c, paced); });
    }
    void SetUp() override { capture(false); }
    void TearDown() override {
        compat::sound::waveChannel().stop();
        compat::sound::toneChannel().stop();
        compat::sound::setDeviceFactory(nullptr);
    }
    Captured& captured() { return *captured_; }
    // Waits until at least n samples have arrived (a few seconds at most).
    bool waitForSamples(std::size_t n) {
        for (int i = 0; i < 500 && captured_->count() < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return captured_->count() >= n;
    }

private:
    std::shared_ptr<Captured> captured_ = std::make_shared<Captured>();
};

// The periods of a square wave: how often it rises from low to high (the first
// sample, high, counts as a rise).
inline int rises(const std::vector<std::int16_t>& samples) {
    int n = 0;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (samples[i] > 0 && (i == 0 || samples[i - 1] < 0)) ++n;
    return n;
}

}  // namespace gravo::test
