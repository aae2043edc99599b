// The speaker calls of <dos.h>: sound starts a tone that goes on until nosound,
// on the companion's tone channel. delay is the library's own.
#include <dos.h>

#include <memory>

#include "sound/channel.h"
#include "sound/tone.h"

namespace snd = gravo::compat::sound;

void sound(unsigned frequency) {
    if (frequency == 0) {
        nosound();
        return;
    }
    auto wave = std::make_shared<snd::SquareWave>(frequency);
    snd::toneChannel().play(
        snd::kToneFormat,
        [wave](std::span<std::int16_t> piece) {
            wave->fill(piece);
            return piece.size();
        },
        false);
}

void nosound(void) {
    snd::toneChannel().stop();
}
