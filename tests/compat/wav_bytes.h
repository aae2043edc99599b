// WAV files made byte by byte for the sound tests: a "fmt " chunk, other chunks
// where a test wants them, and the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gravo::test {

struct WavLayout {
    std::uint16_t formatCode = 1;  // 1 PCM, 3 floating point, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint16_t subFormat = 1;    // of the extensible form
    std::string chunksBefore{};     // whole chunks put before "fmt "
    bool dataFirst = false;         // "data" before "fmt "
    std::int64_t dataSizeDelta = 0;  // what the data chunk claims beyond its bytes
};

inline void putLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string chunk(const std::string& tag, const std::string& body) {
    std::string out = tag;
    putLe(out, body.size(), 4);
    out += body;
    if (body.size() & 1) out.push_back('\0');
    return out;
}

inline std::string wavBytes(const WavLayout& l, const std::string& data) {
    std::string fmt;
    putLe(fmt, l.formatCode, 2);
    putLe(fmt, l.channels, 2);
    putLe(fmt, l.rate, 4);
    const unsigned block = l.channels * l.bits / 8u;
    putLe(fmt, l.rate * block, 4);
    putLe(fmt, block, 2);
    putLe(fmt, l.bits, 2);
    if (l.formatCode == 0xFFFE) {
        putLe(fmt, 22, 2);
        putLe(fmt, l.bits, 2);
        putLe(fmt, 0, 4);
        putLe(fmt, l.subFormat, 2);
        fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    std::string dataChunk = "data";
    putLe(dataChunk, static_cast<std::uint64_t>(static_cast<std::int64_t>(data.size()) + l.dataSizeDelta), 4);
    dataChunk += data;
    const std::string fmtChunk = chunk("fmt ", fmt);
    const std::string body = "WAVE" + l.chunksBefore +
                             (l.dataFirst ? dataChunk + fmtChunk : fmtChunk + dataChunk);
    std::string out = "RIFF";
    putLe(out, body.size(), 4);
    return out + body;
}

// 16-bit samples as the data of a WAV file.
inline std::string samples16(const std::vector<std::int16_t>& samples) {
    std::string out;
    for (std::int16_t s : samples) putLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace gravo::test
