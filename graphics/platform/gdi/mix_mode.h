// The 16 binary raster operations that combine a pen or brush color P with a pixel D.
#pragma once

namespace gravo::gdi {

enum class MixMode : int {
    Black = 1,        // 0
    NotMergePen = 2,  // ~(P | D)
    MaskNotPen = 3,   // ~P & D
    NotCopyPen = 4,   // ~P
    MaskPenNot = 5,   // P & ~D
    Not = 6,          // ~D
    XorPen = 7,       // P ^ D
    NotMaskPen = 8,   // ~(P & D)
    MaskPen = 9,      // P & D
    NotXorPen = 10,   // ~(P ^ D)
    Nop = 11,         // D
    MergeNotPen = 12, // ~P | D
    CopyPen = 13,     // P
    MergePenNot = 14, // P | ~D
    MergePen = 15,    // P | D
    White = 16,       // 1
};

}  // namespace gravo::gdi
