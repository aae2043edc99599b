// The DOS compilers' names beside <stdlib.h>: number to text in any base, and
// random numbers below a bound.
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";

bool validBase(int base) {
    return base >= 2 && base <= static_cast<int>(kDigits.size());
}

// The digits of magnitude in base (lower case), most significant first, after a
// sign when negative; an empty string in a base there are no digits for.
char* toText(std::uint64_t magnitude, bool negative, char* buffer, int base) {
    if (!buffer) return buffer;
    char* out = buffer;
    if (validBase(base)) {
        char reversed[64];
        int count = 0;
        do {
            reversed[count++] = kDigits[magnitude % static_cast<unsigned>(base)];
            magnitude /= static_cast<unsigned>(base);
        } while (magnitude != 0);
        if (negative) *out++ = '-';
        while (count > 0) *out++ = reversed[--count];
    }
    *out = '\0';
    return buffer;
}

}  // namespace

// Windows' C library has itoa and ltoa of its own (but no ultoa).
#ifndef _WIN32
namespace {

// A signed value as those compilers wrote it: a sign in base 10, else the bits of
// its two's complement (32 of them whenever the value fits in 32).
char* signedToText(std::int64_t value, char* buffer, int base) {
    const auto bits = static_cast<std::uint64_t>(value);
    if (value >= 0) return toText(bits, false, buffer, base);
    if (base == 10) return toText(0 - bits, true, buffer, base);
    const bool fits32 = value >= INT32_MIN;
    return toText(fits32 ? (bits & 0xFFFFFFFFu) : bits, false, buffer, base);
}

}  // namespace

char* itoa(int value, char* buffer, int base) {
    return signedToText(value, buffer, base);
}

char* ltoa(long value, char* buffer, int base) {
    return signedToText(value, buffer, base);
}
#endif

char* ultoa(unsigned long value, char* buffer, int base) {
    return toText(value, false, buffer, base);
}

int gravo_compat_random_below(int n) {
    if (n < 1) return 0;
    // Scaled rather than taken modulo n: every value stays reachable when n is
    // above RAND_MAX, and the low bits' patterns do not show.
    const double unit = static_cast<double>(rand()) / (static_cast<double>(RAND_MAX) + 1.0);
    return static_cast<int>(unit * n);
}

void randomize(void) {
    // Nanoseconds, so that two runs in the same second draw differently.
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto mixed = static_cast<std::uint64_t>(now);
    srand(static_cast<unsigned>(mixed ^ (mixed >> 32)));
}
