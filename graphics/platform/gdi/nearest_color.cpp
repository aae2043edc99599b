// Nearest-color search: a linear scan, exact matches ending it early.
#include "nearest_color.h"

namespace gravo::gdi {

int nearestIndex(std::span<const Rgb> table, Rgb color) {
    int best = -1;
    int bestDistance = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const int dr = table[i].red - color.red;
        const int dg = table[i].green - color.green;
        const int db = table[i].blue - color.blue;
        // The largest possible value is 3 * 255 * 255 = 195075, well within int.
        const int distance = dr * dr + dg * dg + db * db;
        // The best < 0 test admits the first entry at any distance; the strict comparison then
        // keeps the earlier entry on a tie.
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
            if (distance == 0) break;
        }
    }
    return best;
}

int NearestColorCache::operator()(Rgb color) {
    const std::uint32_t key =
        std::uint32_t{color.red} << 16 | std::uint32_t{color.green} << 8 | color.blue;
    // One lookup serves hit and miss: the 0 is only a placeholder, replaced below when the key is
    // new.
    const auto [it, added] = known_.try_emplace(key, 0);
    if (added) it->second = nearestIndex(table_, color);
    return it->second;
}

}  // namespace gravo::gdi
