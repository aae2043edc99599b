// User line pattern to dash style.
#include "draw/line_style.h"

#include <bit>

namespace gravo::draw {

PenStyle userStyleFromPattern(unsigned upattern) {
    std::uint32_t p = upattern & 0xFFFFu;
    if (p == 0) return PenStyle{2, {0, 16}};

    PenStyle style;
    auto append = [&style](std::uint32_t length) {
        style.lengths[static_cast<std::size_t>(style.count++)] = length;
    };
    const auto lead = static_cast<std::uint32_t>(std::countr_zero(p));
    p >>= lead;
    std::uint32_t total = lead;
    for (;;) {
        const auto ones = static_cast<std::uint32_t>(std::countr_one(p));
        p >>= ones;
        append(ones - 1);
        total += ones;
        if (p == 0) break;
        const auto zeros = static_cast<std::uint32_t>(std::countr_zero(p));
        p >>= zeros;
        append(zeros + 1);
        total += zeros;
    }
    // The pattern ends with a dash, so one gap closes it: the 0 bits above the
    // highest 1 bit and the lead 0 bits, plus one. When bit 15 is 1 there are no
    // bits above and the gap is lead + 1, which for lead 0 (bits 15 and 0 both set)
    // is the single unit the caps cover: the last dash runs on into the first one.
    append(17 - total + lead);
    return style;
}

}  // namespace gravo::draw
