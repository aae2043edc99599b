// A set of pixels kept as sorted, merged runs per row: how a primitive collects
// its pen's pixels first when the mix mode reads the destination, so that each
// pixel is combined once even where strokes overlap, and so that the interior can
// leave those pixels out.
#pragma once

#include <vector>

#include "platform/gdi/raster/span_sink.h"

namespace gravo::gdi::raster {

class SpanSet final : public SpanSink {
public:
    explicit SpanSet(const Rect& clip) : SpanSink(clip) {}

    // Sorts and merges what was added; call before reading.
    void finish();
    void paintTo(SpanSink& out) const;
    // Hands to out the parts of row y, [x0, x1), that the set does not hold.
    void subtract(int y, int x0, int x1, SpanSink& out) const;
    bool empty() const { return runs_.empty(); }

    struct Run {
        int y, x0, x1;
    };
    const std::vector<Run>& runs() const { return runs_; }

protected:
    void emit(int y, int x0, int x1) override { runs_.push_back({y, x0, x1}); }

private:
    std::vector<Run> runs_;
};

// Passes on everything it receives minus the pixels of a finished set.
class SubtractingSink final : public SpanSink {
public:
    SubtractingSink(const SpanSet& minus, SpanSink& out)
        : SpanSink(out.clip()), minus_(minus), out_(out) {}

protected:
    void emit(int y, int x0, int x1) override { minus_.subtract(y, x0, x1, out_); }

private:
    const SpanSet& minus_;
    SpanSink& out_;
};

}  // namespace gravo::gdi::raster
