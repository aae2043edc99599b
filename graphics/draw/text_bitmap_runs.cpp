// Making and keeping the runs of the 8 x 8 font, and laying them out.
#include "draw/text_bitmap_runs.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace gravo::draw::text {
namespace {

constexpr int kTurns = 2;

std::unique_ptr<BitmapRuns> makeRuns(int scale, gdi::Turn turn) {
    auto runs = std::make_unique<BitmapRuns>();
    for (std::size_t c = 0; c < runs->size(); ++c)
        (*runs)[c] = gdi::glyphRuns({bitmapGlyph(static_cast<unsigned char>(c)), 8}, scale, turn);
    return runs;
}

}  // namespace

const BitmapRuns& bitmapRuns(int scale, gdi::Turn turn) {
    struct Slot {
        std::once_flag made;
        std::unique_ptr<BitmapRuns> runs;
    };
    static std::array<Slot, kMaxCharSize * kTurns> slots;
    const int size = std::clamp(scale, 1, kMaxCharSize);
    const int turned = turn == gdi::Turn::QuarterCounterClockwise ? 1 : 0;
    Slot& slot = slots[static_cast<std::size_t>((size - 1) * kTurns + turned)];
    std::call_once(slot.made, [&] { slot.runs = makeRuns(size, turn); });
    return *slot.runs;
}

void placeBitmapGlyphs(const Style& style, const gdi::Rect& box, std::string_view s,
                       const BitmapRuns& runs, std::vector<gdi::PlacedRuns>& out) {
    const std::int64_t cell = std::int64_t{8} * bitmapScale(style);
    const bool vertical = style.settings.direction == VERT_DIR;
    out.reserve(s.size());
    std::int64_t along = 0;
    for (const char c : s) {
        // Turned, the text reads upwards: the first cell sits at the bottom of the box.
        const gdi::Point topLeft =
            vertical ? gdi::Point{box.left, saturate(std::int64_t{box.bottom} - along - cell)}
                     : gdi::Point{saturate(std::int64_t{box.left} + along), box.top};
        out.push_back({topLeft, runs[static_cast<unsigned char>(c)].view()});
        along += cell;
    }
}

}  // namespace gravo::draw::text
