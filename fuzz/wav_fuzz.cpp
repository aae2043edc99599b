// The companion's WAV reader on any bytes: it refuses or gives whole frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "sound/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = gravo::compat::sound::decodeWav(
        std::as_bytes(std::span(data, size)), error);
    if (clip && clip->samples.size() % static_cast<std::size_t>(clip->format.channels) != 0)
        std::abort();
    volatile std::size_t sink = clip ? clip->samples.size() : error.size();
    (void)sink;
    return 0;
}
