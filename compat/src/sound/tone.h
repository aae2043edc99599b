// The tone of Beep and of dos.h's sound: a square wave, as the PC speaker made it,
// at a quarter of full scale. Its phase goes on from one piece to the next, so a
// tone made in pieces is the same as one made whole.
#pragma once

#include <cstdint>
#include <span>

#include "pcm.h"

namespace gravo::compat::sound {

inline constexpr PcmFormat kToneFormat{44100, 1};
inline constexpr std::int16_t kToneAmplitude = 8192;

class SquareWave {
public:
    explicit SquareWave(unsigned frequency) : frequency_(frequency) {}
    // Fills out with the next samples of the wave.
    void fill(std::span<std::int16_t> out);

private:
    unsigned frequency_;
    // Where in the period the next sample lies, in 1/rate of a period: whole
    // numbers keep the frequency exact however long the tone lasts.
    std::uint64_t phase_ = 0;
};

// The number of samples that make this many milliseconds in the tone's format.
std::size_t toneSamples(unsigned milliseconds);

}  // namespace gravo::compat::sound
