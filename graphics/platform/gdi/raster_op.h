// Raster operation codes of bit-block transfers (destination D, source S).
#pragma once

#include <cstdint>

namespace gravo::gdi {

enum class RasterOp : std::uint32_t {
    SrcCopy = 0x00CC0020,     // S
    SrcInvert = 0x00660046,   // D ^ S
    SrcPaint = 0x00EE0086,    // D | S
    SrcAnd = 0x008800C6,      // D & S
    NotSrcCopy = 0x00330008,  // ~S
    SrcErase = 0x00440328,    // S & ~D
    NotSrcErase = 0x001100A6, // ~(D | S)
    DstInvert = 0x00550009,   // ~D
    Blackness = 0x00000042,   // 0
    Whiteness = 0x00FF0062,   // 1
};

}  // namespace gravo::gdi
