// The 16 binary mix modes as function objects, and the one switch that picks the
// loop instantiated for each. Only the colour bits are combined: the unused top
// byte of a pixel stays 0 whatever the mode.
#pragma once

#include "platform/gdi/color.h"
#include "platform/gdi/mix_mode.h"

namespace gravo::gdi::raster {

inline constexpr Pixel kColorMask = 0x00FFFFFFu;

template <MixMode M>
struct Mix {
    static constexpr MixMode mode = M;
    // True when the result does not depend on the destination pixel.
    static constexpr bool overwrites = M == MixMode::Black || M == MixMode::White ||
                                       M == MixMode::CopyPen || M == MixMode::NotCopyPen;

    constexpr Pixel operator()(Pixel p, Pixel d) const {
        Pixel r = 0;
        if constexpr (M == MixMode::Black)
            r = 0;
        else if constexpr (M == MixMode::NotMergePen)
            r = ~(p | d);
        else if constexpr (M == MixMode::MaskNotPen)
            r = ~p & d;
        else if constexpr (M == MixMode::NotCopyPen)
            r = ~p;
        else if constexpr (M == MixMode::MaskPenNot)
            r = p & ~d;
        else if constexpr (M == MixMode::Not)
            r = ~d;
        else if constexpr (M == MixMode::XorPen)
            r = p ^ d;
        else if constexpr (M == MixMode::NotMaskPen)
            r = ~(p & d);
        else if constexpr (M == MixMode::MaskPen)
            r = p & d;
        else if constexpr (M == MixMode::NotXorPen)
            r = ~(p ^ d);
        else if constexpr (M == MixMode::Nop)
            r = d;
        else if constexpr (M == MixMode::MergeNotPen)
            r = ~p | d;
        else if constexpr (M == MixMode::CopyPen)
            r = p;
        else if constexpr (M == MixMode::MergePenNot)
            r = p | ~d;
        else if constexpr (M == MixMode::MergePen)
            r = p | d;
        else
            r = ~Pixel{0};
        return r & kColorMask;
    }
};

// True when drawing with mode m ignores what is already there.
constexpr bool overwrites(MixMode m) {
    return m == MixMode::Black || m == MixMode::White || m == MixMode::CopyPen ||
           m == MixMode::NotCopyPen;
}

// Calls body(Mix<m>{}); modes outside 1..16 draw as copy.
template <class Body>
inline decltype(auto) withMix(MixMode m, Body&& body) {
    switch (m) {
        case MixMode::Black:
            return body(Mix<MixMode::Black>{});
        case MixMode::NotMergePen:
            return body(Mix<MixMode::NotMergePen>{});
        case MixMode::MaskNotPen:
            return body(Mix<MixMode::MaskNotPen>{});
        case MixMode::NotCopyPen:
            return body(Mix<MixMode::NotCopyPen>{});
        case MixMode::MaskPenNot:
            return body(Mix<MixMode::MaskPenNot>{});
        case MixMode::Not:
            return body(Mix<MixMode::Not>{});
        case MixMode::XorPen:
            return body(Mix<MixMode::XorPen>{});
        case MixMode::NotMaskPen:
            return body(Mix<MixMode::NotMaskPen>{});
        case MixMode::MaskPen:
            return body(Mix<MixMode::MaskPen>{});
        case MixMode::NotXorPen:
            return body(Mix<MixMode::NotXorPen>{});
        case MixMode::Nop:
            return body(Mix<MixMode::Nop>{});
        case MixMode::MergeNotPen:
            return body(Mix<MixMode::MergeNotPen>{});
        case MixMode::MergePenNot:
            return body(Mix<MixMode::MergePenNot>{});
        case MixMode::MergePen:
            return body(Mix<MixMode::MergePen>{});
        case MixMode::White:
            return body(Mix<MixMode::White>{});
        case MixMode::CopyPen:
        default:
            return body(Mix<MixMode::CopyPen>{});
    }
}

}  // namespace gravo::gdi::raster
