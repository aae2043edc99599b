// The system's sound output on Linux, end to end: ALSA's default device made, by
// the test's own ALSA configuration, a file that receives the samples played.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sound/pcm_device.h"

namespace gravo::test {
namespace {

namespace fs = std::filesystem;
namespace snd = compat::sound;

// Each test points HOME at a folder of its own, whose .asoundrc redefines ALSA's default device,
// and then opens the device that makeSystemDevice returns. The first sends samples through open,
// write and drain and compares the file ALSA wrote with them; the second names a sound card that
// is not there and expects open to fail with a reason. HOME has to be set before open, and it
// stays changed after the test.
TEST(AlsaDevice, TheSamplesPlayedReachTheDefaultDevice) {
    const fs::path home = fs::temp_directory_path() /
                          ("gravo-alsa-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(home);
    const fs::path out = home / "heard.raw";
    // ALSA reads ~/.asoundrc when it first loads its configuration.
    std::ofstream(home / ".asoundrc") << "pcm.!default { type file slave.pcm \"null\" file \""
                                      << out.string() << "\" format \"raw\" }\n";
    ::setenv("HOME", home.c_str(), 1);

    const std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768, 5, 6, 7};
    {
        // The device is destroyed at the end of this block, before the file is read.
        auto device = snd::makeSystemDevice();
        std::string error;
        ASSERT_TRUE(device->open({8000, 2}, error)) << error;
        device->write(samples);
        device->drain();
    }
    std::ifstream in(out, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string bytes = read.str();
    // Two bytes a sample: the 8 samples, 4 frames of 2 channels, make 16 bytes.
    ASSERT_EQ(bytes.size(), samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        // The low byte comes first: -1000 arrives as 0x18 0xFC, which joins to 0xFC18 and narrows
        // back to -1000.
        EXPECT_EQ(static_cast<std::int16_t>(lo | (hi << 8)), samples[i]) << i;
    }
    fs::remove_all(home);
}

TEST(AlsaDevice, WithoutADeviceOpenFailsQuietlyWithTheReason) {
    const fs::path home = fs::temp_directory_path() /
                          ("gravo-alsa-none-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(home);
    std::ofstream(home / ".asoundrc") << "pcm.!default { type hw card 99 }\n";
    ::setenv("HOME", home.c_str(), 1);
    ::testing::internal::CaptureStderr();
    auto device = snd::makeSystemDevice();
    std::string error;
    EXPECT_FALSE(device->open({44100, 1}, error));
    // rfind from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(error.rfind("ALSA: ", 0), 0u) << error;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // ALSA's own reports kept quiet
    fs::remove_all(home);
}

}  // namespace
}  // namespace gravo::test
