// One-bit pictures as runs of ink: each row's runs of set bits become one
// rectangle each (scale rows high, or scale columns wide once turned).
#include "platform/gdi/raster/bit_rows.h"

namespace gravo::gdi::raster {

void paintBitRows(SpanPainter& painter, WidePoint topLeft, const BitGlyph& picture, int scale,
                  Turn turn) {
    if (scale < 1 || picture.width < 1 || picture.width > 8) return;
    const std::int64_t s = scale;
    const auto rowCount = static_cast<std::int64_t>(picture.rows.size());
    const bool turned = turn == Turn::QuarterCounterClockwise;
    const std::int64_t boxWidth = (turned ? rowCount : picture.width) * s;
    const std::int64_t boxHeight = (turned ? picture.width : rowCount) * s;
    const Rect& clip = painter.clip();
    if (topLeft.x >= clip.right || topLeft.y >= clip.bottom || topLeft.x + boxWidth <= clip.left ||
        topLeft.y + boxHeight <= clip.top)
        return;

    const unsigned widthMask = 0xFFu << (8 - picture.width) & 0xFFu;
    for (std::int64_t r = 0; r < rowCount; ++r) {
        unsigned bits = picture.rows[static_cast<std::size_t>(r)] & widthMask;
        int column = 0;
        while (bits != 0) {
            // Skip the clear bits, then take the run of set ones.
            while ((bits & 0x80u) == 0) {
                bits = bits << 1 & 0xFFu;
                ++column;
            }
            const int runStart = column;
            while ((bits & 0x80u) != 0) {
                bits = bits << 1 & 0xFFu;
                ++column;
            }
            const std::int64_t a = runStart * s;
            const std::int64_t b = column * s;
            if (!turned) {
                const std::int64_t y = topLeft.y + r * s;
                painter.fillRect(topLeft.x + a, y, topLeft.x + b, y + s);
            } else {
                // Glyph (u, v) lands on (v, width - 1 - u) of the turned box.
                const std::int64_t x = topLeft.x + r * s;
                const std::int64_t bottom = topLeft.y + boxHeight;
                painter.fillRect(x, bottom - b, x + s, bottom - a);
            }
        }
    }
}

}  // namespace gravo::gdi::raster
