// A vector that keeps its first N elements inside itself: the point and edge
// lists of everyday shapes (a line, a five-sided polygon) then cost no heap
// allocation. Only what the rasterizer needs: append, index, iterate.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace gravo::gdi::raster {

template <class T, std::size_t N>
class SmallVector {
    // The inline slots are left unset until used, so an empty vector costs nothing.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    SmallVector() = default;
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;

    void reserve(std::size_t n) {
        if (n > N) spill(n);
    }
    void push_back(const T& value) {
        if (!onHeap_ && size_ < N) {
            std::construct_at(&inline_.items[size_++], value);
            return;
        }
        if (!onHeap_) spill(2 * N);
        heap_.push_back(value);
        ++size_;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return onHeap_ ? heap_.data() : inline_.items; }
    const T* data() const { return onHeap_ ? heap_.data() : inline_.items; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    operator std::span<const T>() const { return {data(), size_}; }

private:
    void spill(std::size_t capacity) {
        // Grow geometrically, or appending piece by piece turns quadratic.
        if (capacity > heap_.capacity()) heap_.reserve(std::max(capacity, 2 * heap_.capacity()));
        if (!onHeap_) heap_.assign(inline_.items, inline_.items + size_);
        onHeap_ = true;
    }

    union Slots {
        Slots() {}
        T items[N];
    } inline_;
    std::size_t size_ = 0;
    bool onHeap_ = false;
    std::vector<T> heap_;  // holds everything once in use
};

}  // namespace gravo::gdi::raster
