// A pen's dash lengths as on-intervals along a path: dash i covers arc positions
// [start, end] (its length, without caps), repeating every period from position 0
// at the start of the path. Gaps of length 0 join their neighbours into one dash,
// so a pattern without gaps is solid; so is one whose gaps the pen's caps close
// (no gap longer than the pen is wide). How the intervals become pixels is the
// stroker's business (stroke.cpp, rules in rules.h).
#pragma once

#include <cmath>
#include <span>
#include <vector>

#include "platform/gdi/pen.h"

namespace gravo::gdi::raster {

class DashPattern {
public:
    explicit DashPattern(const Pen& pen);

    bool solid() const { return solid_; }

    // visit(start, end) for every dash that meets [from, to]; none when solid.
    template <class Visit>
    void forEach(double from, double to, Visit&& visit) const;

    // Whether some dash covers pos with pattern on both sides of it (strictly inside).
    bool continuesAt(double pos) const;
    // Whether pos (>= 0) lies in [start - reach, end + reach) of some dash: a pixel
    // at that arc position is lit by a pen whose caps reach that far.
    bool covers(double pos, double reach) const;

private:
    struct Dash {
        double start, end;  // end may pass the period when a dash wraps round
    };
    bool solid_ = true;
    double period_ = 0;
    std::vector<Dash> dashes_;
};

template <class Visit>
void DashPattern::forEach(double from, double to, Visit&& visit) const {
    if (solid_ || to < from) return;
    for (const Dash& d : dashes_) {
        // Repetitions k with k * period + [start, end] meeting [from, to].
        const double k0 = std::floor((from - d.end) / period_);
        const double k1 = std::floor((to - d.start) / period_);
        for (double k = std::max(k0, 0.0); k <= k1; k += 1.0)
            visit(k * period_ + d.start, k * period_ + d.end);
        // A wrapping dash also covers the start of the path.
        if (k0 < 0 && d.end > period_ && from <= d.end - period_) visit(0.0, d.end - period_);
    }
}

}  // namespace gravo::gdi::raster
