// The square wave: high for the first half of each period, low for the second.
#include "tone.h"

namespace gravo::compat::sound {

void SquareWave::fill(std::span<std::int16_t> out) {
    const auto rate = static_cast<std::uint64_t>(kToneFormat.rate);
    for (std::int16_t& sample : out) {
        sample = phase_ * 2 < rate ? kToneAmplitude : static_cast<std::int16_t>(-kToneAmplitude);
        phase_ = (phase_ + frequency_) % rate;
    }
}

std::size_t toneSamples(unsigned milliseconds) {
    return static_cast<std::size_t>(std::uint64_t{milliseconds} *
                                    static_cast<std::uint64_t>(kToneFormat.rate) / 1000);
}

}  // namespace gravo::compat::sound
