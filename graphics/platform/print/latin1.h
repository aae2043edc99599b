// The library's strings are Latin-1 bytes (the code page of this port); cairo and
// the printing system take UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace gravo::platform::print {

inline std::string utf8FromLatin1(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size());
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else {
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

}  // namespace gravo::platform::print
