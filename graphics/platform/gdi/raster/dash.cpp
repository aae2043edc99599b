// Building the dash intervals of a pen.
#include "platform/gdi/raster/dash.h"

#include <algorithm>

namespace gravo::gdi::raster {

DashPattern::DashPattern(const Pen& pen) {
    if (pen.solid()) return;
    std::vector<double> lengths(pen.dashes().begin(), pen.dashes().end());
    // An odd count swaps dash and gap on every other repetition: spell both out.
    if (lengths.size() % 2 != 0) {
        const std::size_t n = lengths.size();
        for (std::size_t i = 0; i < n; ++i) lengths.push_back(lengths[i]);
    }
    // The caps close every gap no longer than the pen is wide: then the line is
    // solid, and nothing has to walk a pattern far finer than the pen.
    double widestGap = 0;
    for (std::size_t i = 1; i < lengths.size(); i += 2) widestGap = std::max(widestGap, lengths[i]);
    if (widestGap <= std::max(pen.width(), 1)) return;
    double pos = 0;
    for (std::size_t i = 0; i < lengths.size(); i += 2) {
        const double dash = lengths[i], gap = lengths[i + 1];
        if (!dashes_.empty() && dashes_.back().end == pos)
            dashes_.back().end = pos + dash;  // the gap before was 0
        else
            dashes_.push_back({pos, pos + dash});
        pos += dash + gap;
    }
    period_ = pos;
    if (period_ <= 0) return;  // all zero: nothing but dashes of no length, drawn solid
    // A last gap of 0 joins the last dash to the first of the next repetition.
    if (dashes_.size() > 1 && dashes_.back().end == period_) {
        dashes_.back().end = period_ + dashes_.front().end;
        dashes_.erase(dashes_.begin());
    } else if (dashes_.size() == 1 && dashes_.back().end == period_) {
        return;  // one dash filling the whole period
    }
    solid_ = false;
}

bool DashPattern::continuesAt(double pos) const {
    if (solid_) return true;
    bool inside = false;
    forEach(pos, pos, [&](double start, double end) { inside |= start < pos && pos < end; });
    return inside;
}

bool DashPattern::covers(double pos, double reach) const {
    if (solid_) return true;
    bool lit = false;
    forEach(pos - reach, pos + reach,
            [&](double start, double end) { lit |= pos >= start - reach && pos < end + reach; });
    return lit;
}

}  // namespace gravo::gdi::raster
