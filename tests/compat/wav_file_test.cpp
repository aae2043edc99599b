// The WAV reader: the sample formats that play, as signed 16-bit samples; chunks
// around the two it reads; what it refuses, and why.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/wav_file.h"
#include "wav_bytes.h"

namespace gravo::test {
namespace {

namespace snd = compat::sound;

// The length is passed along with the pointer, since the files made here contain zero bytes that
// would end a C string.
std::optional<snd::Clip> decode(const std::string& bytes, std::string& error) {
    return snd::decodeWav(std::as_bytes(std::span(bytes.data(), bytes.size())), error);
}

// Floating-point samples (float or double) as the data of a WAV file.
template <typename Real>
std::string reals(std::initializer_list<Real> values) {
    std::string out;
    for (Real v : values) {
        char bytes[sizeof v];
        // The bytes are copied in the machine's own order, so this helper gives correct WAV data
        // only on a little-endian host.
        std::memcpy(bytes, &v, sizeof v);  // little-endian, as WAV files are
        out.append(bytes, sizeof v);
    }
    return out;
}

struct FormatCase {
    const char* name;
    WavLayout layout;
    std::string data;
    std::vector<std::int16_t> samples;
};

// Integer samples keep their top 16 bits. Eight-bit ones are centred on 0x80 first: 0xFF gives 127
// * 256 = 32512 and 0x00 gives -32768. The 32-bit 0x12349999 becomes 0x1234, where rounding would
// give 0x1235.
TEST(WavFile, EachSampleFormatBecomesSigned16Bits) {
    // Floating-point samples are scaled by 32767, rounded and clamped: 0.5 gives 16383.5 and so
    // 16384, -1.0 gives -32767, and 2.0 stops at 32767.
    const FormatCase cases[] = {
        {"8 bits, unsigned", {.bits = 8}, std::string("\x80\xFF\x00\x81", 4), {0, 32512, -32768, 256}},
        {"16 bits, stereo", {.channels = 2}, samples16({1, -2, 32767, -32768}), {1, -2, 32767, -32768}},
        {"24 bits", {.bits = 24}, std::string("\x00\x00\x80\xFF\xFF\x7F\x00\x34\x12", 9),
         {-32768, 32767, 0x1234}},
        {"32 bits", {.bits = 32}, std::string("\x00\x00\x00\x80\x99\x99\x34\x12", 8), {-32768, 0x1234}},
        {"float", {.formatCode = 3, .bits = 32}, reals<float>({0.5f, -1.0f, 2.0f, 0.0f}),
         {16384, -32767, 32767, 0}},
        {"double", {.formatCode = 3, .bits = 64}, reals<double>({-0.5, 1.0}), {-16384, 32767}},
        {"extensible PCM", {.formatCode = 0xFFFE}, samples16({7, -7}), {7, -7}},
        {"extensible float", {.formatCode = 0xFFFE, .bits = 32, .subFormat = 3}, reals<float>({1.0f}), {32767}},
        {"chunks before, one of odd size", {.chunksBefore = chunk("LIST", "abc") + chunk("fact", "1234")},
         samples16({5}), {5}},
        {"data cut short: the whole frames there are",
         {.channels = 2, .dataSizeDelta = 100}, samples16({1, 2, 3}), {1, 2}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto clip = decode(wavBytes(c.layout, c.data), error);
        ASSERT_TRUE(clip) << error;
        // No row sets a rate, so each file carries the 8000 that WavLayout starts with.
        EXPECT_EQ(clip->format.rate, 8000);
        EXPECT_EQ(clip->format.channels, c.layout.channels);
        // In the row cut short, three samples of stereo data hold one whole frame and half of
        // another, so only {1, 2} remains. In the row with chunks before, "LIST" has 3 bytes and a
        // padding byte, which the reader must skip to find the next chunk.
        EXPECT_EQ(clip->samples, c.samples);
    }
}

TEST(WavFile, WhatIsRefusedSaysWhy) {
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // Literals with zero bytes inside are given an explicit length, as they would otherwise end at
    // the first zero. The "RIFF" of size 4 holds nothing but "WAVE", so it is a valid start
    // without any chunk.
    const Case cases[] = {
        {"RIFX....WAVEfmt ", "it is not a WAV file"},
        {"", "it is not a WAV file"},
        {wavBytes({.dataFirst = true}, samples16({1})), "its data comes before its format"},
        {std::string("RIFF\x04\x00\x00\x00WAVE", 12), "it has no sound data"},
        {wavBytes({.channels = 3}, samples16({1, 2, 3})), "it has 3 channels (one or two play)"},
        {wavBytes({.channels = 0}, ""), "it has 0 channels (one or two play)"},
        {wavBytes({.rate = 0}, samples16({1})), "its rate of 0 frames a second is out of range"},
        {wavBytes({.formatCode = 2, .bits = 4}, "\x11"),
         "its samples are neither PCM of 8 to 32 bits nor floating point"},
        {wavBytes({.bits = 12}, "\x11\x22"),
         "its samples are neither PCM of 8 to 32 bits nor floating point"},
        {std::string("RIFF\x0C\x00\x00\x00WAVEfmt \x04\x00\x00\x00\x01\x00\x01\x00", 24),
         "its format chunk is too short"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decode(c.bytes, error));
        // The reason is compared word for word because it reaches the user: PlaySound prints it
        // after "does not play:".
        EXPECT_EQ(error, c.reason);
    }
}

TEST(WavFile, AFileThatIsNotThere) {
    std::string error;
    // A missing file gets a reason of its own, distinct from a file that opens but holds no WAV
    // data.
    EXPECT_FALSE(snd::readWavFile("no/such/file.wav", error));
    EXPECT_EQ(error, "it cannot be opened");
}

}  // namespace
}  // namespace gravo::test
