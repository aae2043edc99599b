// Making and keeping the runs of the 8 x 8 font.
#include "draw/text_bitmap_runs.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace gravo::draw::text {
namespace {

// Stride of the slot table: each size has an upright slot and a turned one beside it.
constexpr int kTurns = 2;

std::unique_ptr<BitmapRuns> makeRuns(int scale, gdi::Turn turn) {
    auto made = std::make_unique<BitmapRuns>();
    for (std::size_t c = 0; c < made->runs.size(); ++c) {
        // The view is taken once the runs stand in their final place on the heap; handing over the
        // pointer later does not move them.
        made->runs[c] = gdi::glyphRuns({bitmapGlyph(static_cast<unsigned char>(c)), 8}, scale, turn);
        made->glyphs[c] = made->runs[c].view();
    }
    return made;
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
    // Scale 3 turned gives (3 - 1) * 2 + 1 = slot 5; scale 12 is first clamped to 10.
    Slot& slot = slots[static_cast<std::size_t>((size - 1) * kTurns + turned)];
    std::call_once(slot.made, [&] { slot.runs = makeRuns(size, turn); });
    return *slot.runs;
}

}  // namespace gravo::draw::text
