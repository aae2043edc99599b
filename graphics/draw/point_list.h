// A caller's point list (n pairs of ints, x then y) as drawing-layer points,
// kept on the stack for the short lists shapes usually have.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"

namespace gravo::draw {

class PointList {
public:
    // Nothing for a null list or a count below 1.
    PointList(int count, const int* coords) {
        if (coords == nullptr || count <= 0) return;
        size_ = static_cast<std::size_t>(count);
        gdi::Point* out = inline_.data();
        if (size_ > inline_.size()) {
            heap_.resize(size_);
            out = heap_.data();
        }
        for (std::size_t i = 0; i < size_; ++i) out[i] = {coords[2 * i], coords[2 * i + 1]};
    }
    PointList(const PointList&) = delete;
    PointList& operator=(const PointList&) = delete;

    std::span<const gdi::Point> points() const {
        return {size_ > inline_.size() ? heap_.data() : inline_.data(), size_};
    }

private:
    std::size_t size_ = 0;
    std::array<gdi::Point, 32> inline_;
    std::vector<gdi::Point> heap_;
};

}  // namespace gravo::draw
