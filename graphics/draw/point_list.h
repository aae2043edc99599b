// A caller's point list (n pairs of ints, x then y) as drawing-layer points,
// kept on the stack for the short lists shapes usually have.
#pragma once

#include <array>
#include <cstddef>
#include <new>
#include <span>
#include <vector>

#include "platform/gdi/geometry.h"
#include "platform/memory_range.h"

namespace gravo::draw {

class PointList {
public:
    // Nothing for a null list or a count below 1. A long list is copied only when
    // the caller's array can be there at all (its pages are mapped) and a copy can
    // be had; otherwise the list is unusable.
    PointList(int count, const int* coords) {
        if (coords == nullptr || count <= 0) return;
        const auto size = static_cast<std::size_t>(count);
        gdi::Point* out = inline_.data();
        if (size > inline_.size()) {
            if (!platform::isMapped(coords, size * 2 * sizeof(int))) {
                unusable_ = true;
                return;
            }
            try {
                heap_.resize(size);
            } catch (const std::bad_alloc&) {
                unusable_ = true;
                return;
            }
            out = heap_.data();
        }
        size_ = size;
        for (std::size_t i = 0; i < size_; ++i) out[i] = {coords[2 * i], coords[2 * i + 1]};
    }
    PointList(const PointList&) = delete;
    PointList& operator=(const PointList&) = delete;

    // The points could not be taken: more than can be in memory, or no memory for
    // the copy.
    bool unusable() const { return unusable_; }

    std::span<const gdi::Point> points() const {
        return {size_ > inline_.size() ? heap_.data() : inline_.data(), size_};
    }

private:
    std::size_t size_ = 0;
    bool unusable_ = false;
    std::array<gdi::Point, 32> inline_;
    std::vector<gdi::Point> heap_;
};

}  // namespace gravo::draw
