// The types of the enhanced metafile records the EMF player reads: the header, the
// end, and those it draws or keeps state and object slots for. Every other type is
// skipped by its size. The numbers are the file format's.
#pragma once

#include <cstdint>

namespace gravo::platform {

enum class EmfRecord : std::uint32_t {
    Header = 1,
    Polygon = 3,
    Polyline = 4,
    PolylineTo = 6,
    PolyPolyline = 7,
    PolyPolygon = 8,
    SetWindowExtent = 9,
    SetWindowOrigin = 10,
    SetViewportExtent = 11,
    SetViewportOrigin = 12,
    EndOfFile = 14,
    SetPixel = 15,
    SetMapMode = 17,
    SetBackgroundMode = 18,
    SetPolyFillMode = 19,
    SetRop2 = 20,
    SetTextColor = 24,
    SetBackgroundColor = 25,
    MoveTo = 27,
    SaveState = 33,
    RestoreState = 34,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrush = 39,
    DeleteObject = 40,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    Arc = 45,
    Chord = 46,
    Pie = 47,
    CreatePalette = 49,
    LineTo = 54,
    BitBlt = 76,
    StretchBlt = 77,
    SetDibitsToDevice = 80,
    StretchDibits = 81,
    CreateFont = 82,
    Polygon16 = 86,
    Polyline16 = 87,
    PolylineTo16 = 89,
    PolyPolyline16 = 90,
    PolyPolygon16 = 91,
    CreateMonoBrush = 93,
    CreateDibPatternBrush = 94,
    ExtCreatePen = 95,
    CreateColorSpace = 99,
    CreateColorSpaceWide = 122,
};

}  // namespace gravo::platform
