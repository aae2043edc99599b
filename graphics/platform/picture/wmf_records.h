// The function numbers of the Windows metafile records the WMF player reads: the
// end, and those it draws or keeps state and object slots for. Every other record
// is skipped by its size. The numbers are the file format's; the high byte is the
// number of parameter words the call has, most of them stored in reverse order.
#pragma once

#include <cstdint>

namespace gravo::platform {

enum class WmfRecord : std::uint16_t {
    EndOfFile = 0x0000,
    SaveState = 0x001E,
    CreatePalette = 0x00F7,
    SetBackgroundMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    RestoreState = 0x0127,
    SelectObject = 0x012D,
    CreateDibPatternBrush = 0x0142,
    DeleteObject = 0x01F0,
    CreatePatternBrush = 0x01F9,
    SetBackgroundColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrigin = 0x020B,
    SetWindowExtent = 0x020C,
    OffsetWindowOrigin = 0x020F,
    LineTo = 0x0213,
    MoveTo = 0x0214,
    CreatePen = 0x02FA,
    CreateFont = 0x02FB,
    CreateBrush = 0x02FC,
    Polygon = 0x0324,
    Polyline = 0x0325,
    ScaleWindowExtent = 0x0410,
    Ellipse = 0x0418,
    Rectangle = 0x041B,
    SetPixel = 0x041F,
    PolyPolygon = 0x0538,
    RoundRect = 0x061C,
    CreateRegion = 0x06FF,
    Arc = 0x0817,
    Pie = 0x081A,
    Chord = 0x0830,
    DibBitBlt = 0x0940,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

}  // namespace gravo::platform
