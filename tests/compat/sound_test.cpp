// The companion's sound: the square wave of tones, the channels that play sounds
// on a device (once, looped, stopped, one after another), dos.h's sound and
// nosound, and what happens without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <dos.h>

#include "capture_device.h"
#include "sound/tone.h"

namespace gravo::test {
namespace {

namespace snd = compat::sound;

TEST(SquareWave, ItsFrequencyHoldsOverASecondAndInPieces) {
    // At 44100 samples a second, 1000 Hz has a period of 44.1 samples and 440 Hz one of about
    // 100.2, so the wave has to carry fractions of a sample from one period to the next.
    for (unsigned frequency : {37u, 440u, 1000u, 4186u}) {
        SCOPED_TRACE(frequency);
        std::vector<std::int16_t> whole(snd::toneSamples(1000));
        ASSERT_EQ(whole.size(), 44100u);
        snd::SquareWave(frequency).fill(whole);
        // A period rounded to 44 samples would give about 1002 rises at 1000 Hz, so the exact
        // count catches a drift that a short stretch would hide.
        EXPECT_EQ(rises(whole), static_cast<int>(frequency));
        EXPECT_TRUE(std::all_of(whole.begin(), whole.end(), [](std::int16_t s) {
            return s == snd::kToneAmplitude || s == -snd::kToneAmplitude;
        }));
        const auto high = std::count(whole.begin(), whole.end(), snd::kToneAmplitude);
        // Half a period is rarely a whole number of samples: at 1000 Hz it is 22.05. The tolerance
        // allows one sample of error for each period.
        EXPECT_NEAR(static_cast<double>(high), 22050.0, frequency);  // half of each period
        // The same wave made in pieces of odd sizes.
        std::vector<std::int16_t> pieces(whole.size());
        // One object makes all the pieces, so it must keep its phase between calls to fill.
        // Starting afresh each time would differ from the whole wave.
        snd::SquareWave wave(frequency);
        // The sizes run 1, 4, 13, 40 and so on, so the cuts fall at varied points of the period.
        // The min trims the last piece to what is left, and at then passes the end and stops the
        // loop.
        for (std::size_t at = 0, size = 1; at < pieces.size(); at += size, size = size * 3 + 1)
            wave.fill(std::span(pieces).subspan(at, std::min(size, pieces.size() - at)));
        EXPECT_EQ(pieces, whole);
    }
}

using Channels = CapturedSound;

TEST_F(Channels, AClipPlaysOnceAndIsHeardToTheEnd) {
    std::vector<std::int16_t> samples(3000);
    // A rising ramp gives each sample its own value, so one that is lost, repeated or out of place
    // shows in the comparison.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i);
    snd::waveChannel().play({22050, 2}, snd::clipSource({{22050, 2}, samples}, false), true);
    EXPECT_EQ(captured().snapshot(), samples);
    EXPECT_EQ(captured().opened, (std::vector<snd::PcmFormat>{{22050, 2}}));
    // A clip that ends by itself is drained so that its tail is heard. A drop here would mean that
    // the end was cut off.
    EXPECT_EQ(captured().drains, 1);
    EXPECT_EQ(captured().drops, 0);
    EXPECT_FALSE(snd::waveChannel().playing());
}

TEST_F(Channels, ALoopRepeatsUntilStoppedAndTheStopDropsWhatWasNotHeard) {
    capture(true);
    const std::vector<std::int16_t> clip{1, 2, 3, 4, 5, 6, 7};
    snd::waveChannel().play({8000, 1}, snd::clipSource({{8000, 1}, clip}, true), false);
    // 700 samples are 100 rounds of the seven-sample clip.
    ASSERT_TRUE(waitForSamples(clip.size() * 100));
    EXPECT_TRUE(snd::waveChannel().playing());
    snd::waveChannel().stop();
    EXPECT_FALSE(snd::waveChannel().playing());
    const auto heard = captured().snapshot();
    for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], clip[i % clip.size()]) << i;
    EXPECT_EQ(captured().drops, 1);
    EXPECT_EQ(captured().drains, 0);
}

TEST_F(Channels, ASoundStopsTheOneBeforeAndTheTwoChannelsPlayTogether) {
    capture(true);
    snd::waveChannel().play({8000, 1}, snd::clipSource({{8000, 1}, {9}}, true), false);
    sound(440);
    ASSERT_TRUE(waitForSamples(8000));
    EXPECT_TRUE(snd::waveChannel().playing());
    EXPECT_TRUE(snd::toneChannel().playing());
    // The new clip ends the loop on its own channel only. Because the last argument is true, the
    // call returns after the clip was heard, and the tone must still be sounding then.
    snd::waveChannel().play({8000, 1}, snd::clipSource({{8000, 1}, {1, 2}}, false), true);
    EXPECT_GE(captured().drops, 1);  // the loop, stopped
    EXPECT_TRUE(snd::toneChannel().playing());
    nosound();
    EXPECT_FALSE(snd::toneChannel().playing());
}

TEST_F(Channels, DosSoundGoesOnUntilNosoundAtItsFrequency) {
    capture(true);
    sound(1000);
    ASSERT_TRUE(waitForSamples(snd::toneSamples(200)));
    nosound();
    const auto heard = captured().snapshot();
    // The device may take more samples between the end of the wait and nosound, so 8820, or 200
    // ms, is only the lower bound.
    ASSERT_GE(heard.size(), snd::toneSamples(200));
    EXPECT_EQ(captured().opened.front(), snd::kToneFormat);
    // Whole periods of 44.1 samples: 1000 rises a second.
    const double seconds = static_cast<double>(heard.size()) / snd::kToneFormat.rate;
    // The duration comes from the samples heard and not from a clock, so delays of the test
    // machine don't matter. 8820 samples are 0.2 seconds and 200 rises, and the tolerance covers a
    // period cut at the end.
    EXPECT_NEAR(rises(heard), 1000 * seconds, 1.0);
    sound(500);
    sound(0);  // stops it, as nosound
    EXPECT_FALSE(snd::toneChannel().playing());
}

// A device that cannot be opened, as on a machine without sound.
class NoDevice final : public snd::PcmDevice {
public:
    bool open(const snd::PcmFormat&, std::string& error) override {
        error = "no card here";
        return false;
    }
    // After open has failed nothing may reach the device, so a write fails the test.
    void write(std::span<const std::int16_t>) override { ADD_FAILURE() << "written"; }
    void drain() override {}
    void drop() override {}
};

TEST(NoSoundDevice, SoundsTakeTheirTimeInSilenceAndSaySoOnce) {
    snd::setDeviceFactory([] { return std::make_unique<NoDevice>(); });
    ::testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    // 800 samples at 8000 a second last 100 ms. With no device the blocking call still has to take
    // that long, so a program's timing stays the same without sound.
    snd::waveChannel().play({8000, 1}, snd::clipSource({{8000, 1}, std::vector<std::int16_t>(800)}, false),
                            true);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    // A second sound, on the other channel, must add no second message: the expected text holds
    // one line for both.
    snd::toneChannel().play(snd::kToneFormat, snd::clipSource({snd::kToneFormat, {1, 2}}, false), true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "gravo-compat: no sound output (no card here); sounds play in silence\n");
    // The factory serves both channels and outlives this test, so it is cleared to keep NoDevice
    // away from later ones.
    snd::setDeviceFactory(nullptr);
}

}  // namespace
}  // namespace gravo::test
