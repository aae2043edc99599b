// Sound as the companion plays it: signed 16-bit samples, the channels of one
// frame side by side.
#pragma once

#include <cstdint>
#include <vector>

namespace gravo::compat::sound {

struct PcmFormat {
    int rate = 44100;  // frames a second
    int channels = 1;
    friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
};

struct Clip {
    PcmFormat format;
    std::vector<std::int16_t> samples;  // frames x channels
};

}  // namespace gravo::compat::sound
