// The scaling filter behind the stretched transfer. Per axis, each target pixel i
// of a run of D pixels gets a list of weighted source pixels out of S:
//   shrinking (D < S): the source interval [i*S/D, (i+1)*S/D), each source pixel
//     weighted by how much of it lies inside; computed in exact integers.
//   enlarging or equal (D >= S): the sample point (i + 0.5) * S / D - 0.5 between
//     its two neighbours, clamped to the first and last pixel; equal sizes give
//     weight 1 on pixel i, so a 1:1 scaling is an exact copy.
// Rows are filtered vertically into a float accumulator, then horizontally.
#include "resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace gravo::gdi {

namespace {

struct Tap {
    int index = 0;
    float weight = 0;
};

// Taps of the target pixels start..end-1 (positions relative to the run's start).
class AxisFilter {
public:
    AxisFilter(std::int64_t start, std::int64_t end, std::int64_t targetLength, int sourceLength) {
        first_.reserve(static_cast<std::size_t>(end - start) + 1);
        for (std::int64_t i = start; i < end; ++i) {
            first_.push_back(taps_.size());
            if (targetLength >= sourceLength) {
                addInterpolated(i, targetLength, sourceLength);
            } else {
                addAveraged(i, targetLength, sourceLength);
            }
        }
        first_.push_back(taps_.size());
    }

    std::span<const Tap> of(std::size_t k) const {
        return {taps_.data() + first_[k], first_[k + 1] - first_[k]};
    }
    int lowest() const { return lowest_; }
    int highest() const { return highest_; }

private:
    void add(int index, float weight) {
        if (weight <= 0) return;
        taps_.push_back({index, weight});
        lowest_ = std::min(lowest_, index);
        highest_ = std::max(highest_, index);
    }

    void addInterpolated(std::int64_t i, std::int64_t d, int s) {
        const double u = (static_cast<double>(i) + 0.5) * s / static_cast<double>(d) - 0.5;
        if (u <= 0) return add(0, 1);
        if (u >= s - 1) return add(s - 1, 1);
        const double k = std::floor(u);
        const auto frac = static_cast<float>(u - k);
        add(static_cast<int>(k), 1 - frac);
        add(static_cast<int>(k) + 1, frac);
    }

    // Here d < s <= INT_MAX, so i * s stays far inside 64 bits.
    void addAveraged(std::int64_t i, std::int64_t d, int s) {
        const std::int64_t lo = i * s;  // in units of 1/d source pixels
        const std::int64_t hi = lo + s;
        const auto scale = 1.0f / static_cast<float>(s);
        for (std::int64_t k = lo / d; k * d < hi; ++k) {
            const std::int64_t covered = std::min(hi, (k + 1) * d) - std::max(lo, k * d);
            add(static_cast<int>(k), static_cast<float>(covered) * scale);
        }
    }

    std::vector<std::size_t> first_;
    std::vector<Tap> taps_;
    int lowest_ = INT32_MAX;
    int highest_ = -1;
};

std::uint32_t channelOf(float v) {
    const int c = static_cast<int>(v + 0.5f);
    return static_cast<std::uint32_t>(std::clamp(c, 0, 255));
}

}  // namespace

void resample(PixelView target, const Rect& visible, const WideRect& place, PixelView source) {
    if (visible.empty() || source.width <= 0 || source.height <= 0) return;
    const AxisFilter columns(visible.left - place.left, visible.right - place.left, place.width(),
                             source.width);
    const AxisFilter rows(visible.top - place.top, visible.bottom - place.top, place.height(),
                          source.height);

    // Only the source columns some target column reads are accumulated.
    const int x0 = columns.lowest();
    const auto span = static_cast<std::size_t>(columns.highest() - x0 + 1);
    std::vector<float> red(span), green(span), blue(span);

    for (int y = visible.top; y < visible.bottom; ++y) {
        std::fill(red.begin(), red.end(), 0.0f);
        std::fill(green.begin(), green.end(), 0.0f);
        std::fill(blue.begin(), blue.end(), 0.0f);
        for (const Tap& t : rows.of(static_cast<std::size_t>(y - visible.top))) {
            const Pixel* in = source.row(t.index) + x0;
            for (std::size_t x = 0; x < span; ++x) {
                const Pixel p = in[x];
                red[x] += t.weight * static_cast<float>(p >> 16 & 0xFFu);
                green[x] += t.weight * static_cast<float>(p >> 8 & 0xFFu);
                blue[x] += t.weight * static_cast<float>(p & 0xFFu);
            }
        }
        Pixel* out = target.row(y);
        for (int x = visible.left; x < visible.right; ++x) {
            float r = 0, g = 0, b = 0;
            for (const Tap& t : columns.of(static_cast<std::size_t>(x - visible.left))) {
                const auto k = static_cast<std::size_t>(t.index - x0);
                r += t.weight * red[k];
                g += t.weight * green[k];
                b += t.weight * blue[k];
            }
            out[x] = channelOf(r) << 16 | channelOf(g) << 8 | channelOf(b);
        }
    }
}

}  // namespace gravo::gdi
