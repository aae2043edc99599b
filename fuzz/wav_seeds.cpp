// Seeds of the WAV reader's fuzz target: a file of each sample format it reads.
#include <filesystem>
#include <string>

#include "compat/wav_bytes.h"

// Wraps a few sample bytes in different WAV headers and writes each result under a fixed name into
// the corpus folder.
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    namespace t = gravo::test;
    // The last argument is the folder; any before it are ignored.
    const std::filesystem::path folder = argv[argc - 1];
    std::filesystem::create_directories(folder);
    const std::string data = t::samples16({1, -1, 300, -300});
    t::writeFile(folder / "pcm8.wav", t::wavBytes({.bits = 8}, "\x80\x7F\x01\xFF"));
    t::writeFile(folder / "pcm16_stereo.wav", t::wavBytes({.channels = 2}, data));
    // A 24-bit sample takes 3 bytes, so 6 of the 8 bytes make two whole samples; all 8 would leave
    // 2 over.
    t::writeFile(folder / "pcm24.wav", t::wavBytes({.bits = 24}, data.substr(0, 6)));
    // The 16-bit data is not converted: its 8 bytes are simply labelled as two 32-bit samples.
    t::writeFile(folder / "float.wav", t::wavBytes({.formatCode = 3, .bits = 32}, data));
    t::writeFile(folder / "extensible.wav", t::wavBytes({.formatCode = 0xFFFE}, data));
    t::writeFile(folder / "list_chunk.wav",
                 t::wavBytes({.chunksBefore = t::chunk("LIST", "info")}, data));
    return 0;
}
