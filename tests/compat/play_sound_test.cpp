// Beep and PlaySound of the companion's <windows.h>, heard through a capture
// device: the tone's samples, the WAV file's samples, and the SND_ flags.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

#include "capture_device.h"
#include "sound/tone.h"
#include "wav_bytes.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;
namespace snd = compat::sound;

using BeepTest = CapturedSound;

// The 50 rises follow from 1000 periods a second for 0.05 seconds. The single drain shows that the
// call waited for the device to play everything out before it returned.
TEST_F(BeepTest, ATonePlaysForItsTimeAtItsFrequencyAndReturnsWhenHeard) {
    EXPECT_TRUE(Beep(1000, 50));
    const auto heard = captured().snapshot();
    EXPECT_EQ(heard.size(), snd::toneSamples(50));
    EXPECT_EQ(rises(heard), 50);
    EXPECT_EQ(captured().opened, (std::vector<snd::PcmFormat>{snd::kToneFormat}));
    EXPECT_EQ(captured().drains, 1);
}

TEST_F(BeepTest, FrequenciesOutOfRangeAreRefusedAndNoTimeIsNoSound) {
    // 36 and 32768 lie one step outside the accepted range of 37 to 32767. 37 is inside it, so
    // with a duration of zero the call succeeds but must leave no samples behind.
    EXPECT_FALSE(Beep(36, 100));
    EXPECT_FALSE(Beep(32768, 100));
    EXPECT_TRUE(Beep(37, 0));
    EXPECT_TRUE(captured().snapshot().empty());
}

class PlaySoundTest : public CapturedSound {
protected:
    void SetUp() override {
        CapturedSound::SetUp();
        // The test's name is part of the path, so tests of this fixture that run side by side in
        // separate processes don't write into or delete each other's files.
        dir_ = fs::temp_directory_path() /
               ("gravo-playsound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        CapturedSound::TearDown();
        fs::remove_all(dir_);
    }
    // A stereo WAV file of these 16-bit samples at 11025 frames a second.
    std::string wav(const std::string& name, const std::vector<std::int16_t>& samples) {
        const fs::path path = dir_ / name;
        writeFile(path, wavBytes({.channels = 2, .rate = 11025}, samples16(samples)));
        return path.string();
    }

    fs::path dir_;
};

TEST_F(PlaySoundTest, AFileIsHeardAsItIsWithSndSync) {
    const std::vector<std::int16_t> samples{100, -100, 2000, -2000, 32767, -32768};
    // The string from wav() lives until the end of the full expression, so its c_str() stays valid
    // for the whole call. Both extremes of the 16-bit range are among the samples, so scaling or
    // clipping on the way would show.
    EXPECT_TRUE(PlaySound(wav("a.wav", samples).c_str(), nullptr, SND_FILENAME | SND_SYNC));
    EXPECT_EQ(captured().snapshot(), samples);
    EXPECT_EQ(captured().opened, (std::vector<snd::PcmFormat>{{11025, 2}}));
    // PlaySoundA is the same call; the name alone is a file name too.
    EXPECT_TRUE(PlaySoundA(wav("b.wav", {1, 2}).c_str(), nullptr, SND_SYNC));
    // The capture goes on collecting across sounds: six samples of the first file and two of the
    // second make 8.
    EXPECT_EQ(captured().count(), samples.size() + 2);
}

TEST_F(PlaySoundTest, AsyncReturnsAtOnceNullStopsAndNoStopLeavesAPlayingSoundAlone) {
    capture(true);
    // Ten seconds of stereo are 2 * 11025 * 10 = 220500 samples, all 5, while the short file holds
    // only 7s. The value of a captured sample therefore tells which file it came from.
    const std::string long_ = wav("long.wav", std::vector<std::int16_t>(2 * 11025 * 10, 5));
    const std::string short_ = wav("short.wav", {7, 7});
    EXPECT_TRUE(PlaySound(long_.c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    EXPECT_LT(captured().count(), 2u * 11025 * 10);  // ten seconds are not over yet
    // SND_NOSTOP gives way to the sound already playing: the call returns FALSE, and the last
    // sample after the wait below is still a 5 of the long file.
    EXPECT_FALSE(PlaySound(short_.c_str(), nullptr, SND_FILENAME | SND_NOSTOP));
    ASSERT_TRUE(waitForSamples(2000));
    EXPECT_EQ(captured().snapshot().back(), 5);
    // A null name stops the current sound. What was queued is dropped, not drained, so the stop
    // doesn't wait out the ten seconds.
    EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
    EXPECT_EQ(captured().drops, 1);
    // With nothing playing, SND_NOSTOP plays.
    EXPECT_TRUE(PlaySound(short_.c_str(), nullptr, SND_FILENAME | SND_NOSTOP));
    // Without SND_ASYNC the call above returned only after the short file was heard, so its 7 is
    // already the last sample and no wait is needed.
    EXPECT_EQ(captured().snapshot().back(), 7);
}

TEST_F(PlaySoundTest, ALoopGoesOnUntilTheNextPlaySound) {
    capture(true);
    const std::vector<std::int16_t> clip{1, 2, 3, 4};
    // SND_LOOP without SND_ASYNC still returns: a loop never ends by itself.
    EXPECT_TRUE(PlaySound(wav("loop.wav", clip).c_str(), nullptr, SND_FILENAME | SND_LOOP));
    // 800 samples are 200 rounds of the four-sample clip, enough to cross the seam between rounds
    // many times.
    ASSERT_TRUE(waitForSamples(clip.size() * 200));
    EXPECT_TRUE(PlaySound(nullptr, nullptr, 0));
    const auto heard = captured().snapshot();
    // The stop may fall anywhere in a round, so the length isn't checked, only that sample i is
    // clip[i % 4]. A gap or a doubled sample at a seam would shift all that follows.
    for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(heard[i], clip[i % clip.size()]) << i;
}

TEST_F(PlaySoundTest, AFileThatDoesNotPlayIsNamedOnceAndGivesFalse) {
    const std::string missing = (dir_ / "missing.wav").string();
    const std::string text = (dir_ / "text.wav").string();
    writeFile(text, "not a sound");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(PlaySound(missing.c_str(), nullptr, SND_FILENAME | SND_SYNC));
    // The same missing file fails again but adds no second line to standard error. With SND_ASYNC
    // the failure still comes back as FALSE, so the file has to be tried before the call returns.
    EXPECT_FALSE(PlaySound(missing.c_str(), nullptr, SND_FILENAME | SND_ASYNC));
    EXPECT_FALSE(PlaySound(text.c_str(), nullptr, SND_FILENAME));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "PlaySound: \"" + missing + "\" does not play: it cannot be opened\n" +
                  "PlaySound: \"" + text + "\" does not play: it is not a WAV file\n");
    EXPECT_TRUE(captured().snapshot().empty());
}

}  // namespace
}  // namespace gravo::test
