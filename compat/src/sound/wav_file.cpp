// The WAV reader: the chunks in any order up to "data", each checked against the
// bytes there are before it is read.
#include "wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace gravo::compat::sound {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Reads size bytes, 4 at most, lowest first: 0x44 0xAC gives 0xAC44, which is 44100. There is no
// bounds check here, so callers make sure that at + size lies within b.
std::uint32_t le(std::span<const std::byte> b, std::size_t at, std::size_t size) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < size; ++i)
        v |= static_cast<std::uint32_t>(std::to_integer<std::uint8_t>(b[at + i])) << (8 * i);
    return v;
}

bool tagIs(std::span<const std::byte> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Format {
    std::uint16_t code = 0;  // kFormatPcm or kFormatFloat
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

// Accepts only what toSample can convert and the channel can play. decodeWav relies on this: bits
// is at least 8 and channels at least 1 in any Format returned, so its frame size is never 0.
std::optional<Format> parseFormat(std::span<const std::byte> chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "its format chunk is too short";
        return std::nullopt;
    }
    Format f;
    f.code = static_cast<std::uint16_t>(le(chunk, 0, 2));
    f.channels = static_cast<int>(le(chunk, 2, 2));
    const std::uint32_t rate = le(chunk, 4, 4);
    f.bits = static_cast<int>(le(chunk, 14, 2));
    // The extensible form keeps the real code in the first two bytes of its sub-format, at offset
    // 24, hence the 26 bytes needed. With a shorter chunk the code stays 0xFFFE and is refused
    // below.
    if (f.code == kFormatExtensible && chunk.size() >= 26) f.code = static_cast<std::uint16_t>(le(chunk, 24, 2));
    const bool pcm = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool real = f.code == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!pcm && !real) {
        error = "its samples are neither PCM of 8 to 32 bits nor floating point";
        return std::nullopt;
    }
    if (f.channels < 1 || f.channels > 2) {
        error = "it has " + std::to_string(f.channels) + " channels (one or two play)";
        return std::nullopt;
    }
    // Checked while still unsigned, so a huge value cannot turn negative in the cast to int.
    if (rate < 1000 || rate > 384000) {
        error = "its rate of " + std::to_string(rate) + " frames a second is out of range";
        return std::nullopt;
    }
    f.rate = static_cast<int>(rate);
    return f;
}

// Converts the one sample that starts at byte at; the caller guarantees that all its bytes are
// there.
std::int16_t toSample(const Format& f, std::span<const std::byte> b, std::size_t at) {
    if (f.code == kFormatFloat) {
        double v;
        if (f.bits == 32) {
            float x;
            std::memcpy(&x, b.data() + at, sizeof x);  // little-endian, as the machines here
            v = static_cast<double>(x);
        } else {
            std::memcpy(&v, b.data() + at, sizeof v);
        }
        // Must come before the clamp: fmin passes over a NaN and returns the 1.0, which would play
        // as full scale instead of silence.
        if (!(v == v)) v = 0;  // NaN
        // Clamping first keeps the scaled value within 16 bits: 1.0 becomes 32767, -1.0 becomes
        // -32767, and anything louder is cut to those.
        v = std::fmax(-1.0, std::fmin(1.0, v));
        return static_cast<std::int16_t>(std::lround(v * 32767.0));
    }
    const auto bytes = static_cast<std::size_t>(f.bits / 8);
    // Samples of 8 bits are unsigned around 128: 128 becomes 0, 0 becomes -32768 and 255 becomes
    // 32512.
    if (bytes == 1) return static_cast<std::int16_t>((static_cast<int>(le(b, at, 1)) - 128) * 256);
    // The top 16 bits of a signed little-endian value.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(le(b, at + bytes - 2, 2)));
}

}  // namespace

std::optional<Clip> decodeWav(std::span<const std::byte> bytes, std::string& error) {
    if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) {
        error = "it is not a WAV file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::size_t at = 12;
    // Each turn needs the 8 bytes of tag and length, which also means start never passes the end
    // and the subtraction below cannot wrap.
    while (at + 8 <= bytes.size()) {
        const std::size_t declared = le(bytes, at + 4, 4);
        const std::size_t start = at + 8;
        // The declared length comes from the file, so the chunk is cut to the bytes that exist.
        const std::size_t size = std::min(declared, bytes.size() - start);
        const auto chunk = bytes.subspan(start, size);
        if (tagIs(bytes, at, "fmt ")) {
            format = parseFormat(chunk, error);
            if (!format) return std::nullopt;
        } else if (tagIs(bytes, at, "data")) {
            if (!format) {
                error = "its data comes before its format";
                return std::nullopt;
            }
            const std::size_t frameBytes =
                static_cast<std::size_t>(format->bits / 8 * format->channels);
            // Rounds down, dropping a partial last frame: 10 bytes of 16-bit stereo, at 4 bytes a
            // frame, make 2 frames. An empty chunk gives a clip without samples, which clipSource
            // ends at once.
            const std::size_t frames = chunk.size() / frameBytes;
            Clip clip;
            clip.format = {format->rate, format->channels};
            clip.samples.reserve(frames * static_cast<std::size_t>(format->channels));
            for (std::size_t i = 0; i < frames * static_cast<std::size_t>(format->channels); ++i)
                clip.samples.push_back(toSample(*format, chunk, i * static_cast<std::size_t>(format->bits / 8)));
            return clip;
        }
        // A chunk cut short by the end of the file has nothing after it.
        if (declared > bytes.size() - start) break;
        // A chunk of 5 bytes starting at 20 is followed by one at 26, not 25.
        at = start + size + (size & 1);  // chunks are padded to even sizes
    }
    error = "it has no sound data";
    return std::nullopt;
}

std::optional<Clip> readWavFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "it cannot be opened";
        return std::nullopt;
    }
    // The whole file is taken into memory, since decodeWav checks every length against the total
    // size.
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "it cannot be read";
        return std::nullopt;
    }
    return decodeWav(std::as_bytes(std::span(raw)), error);
}

}  // namespace gravo::compat::sound
