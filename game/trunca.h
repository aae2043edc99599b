// trunca: the game's one conversion from floating point to int, truncating toward zero
// (-2.55 becomes -2). Values beyond the range of int saturate and NaN gives 0, so that
// no coordinate, however far off, makes the conversion undefined. Nothing else here.
#ifndef VANDRELOK_TRUNCA_H
#define VANDRELOK_TRUNCA_H

#include <climits>

constexpr int trunca(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
// Single-precision results of the game's own computations convert exactly to double.
constexpr int trunca(float v) {
    return trunca(static_cast<double>(v));
}

#endif
