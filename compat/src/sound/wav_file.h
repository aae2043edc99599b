// WAV files as PlaySound reads them: RIFF "WAVE" with a "fmt " chunk and a "data"
// chunk; PCM of 8 (unsigned), 16, 24 or 32 bits, or IEEE floating point of 32 or
// 64 bits, also in the extensible form; one or two channels. Samples become signed
// 16 bits. A data chunk that claims more than the file holds is read as far as the
// file goes, as players do; anything else malformed is refused with the reason.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "pcm.h"

namespace gravo::compat::sound {

std::optional<Clip> decodeWav(std::span<const std::byte> bytes, std::string& error);
std::optional<Clip> readWavFile(const std::string& path, std::string& error);

}  // namespace gravo::compat::sound
