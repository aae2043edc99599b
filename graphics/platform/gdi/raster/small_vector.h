// A vector that keeps its first N elements inside itself: the point and edge
// lists of everyday shapes (a line, a five-sided polygon) then cost no heap
// allocation. Only what the rasterizer needs: append, index, iterate.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

namespace gravo::gdi::raster {

template <class T, std::size_t N>
class SmallVector {
    // The inline slots are left unset until used, so an empty vector costs nothing.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    SmallVector() = default;
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;
    ~SmallVector() {
        if (heap_) std::allocator<T>{}.deallocate(heap_, capacity_);
    }

    // Grows geometrically, or appending piece by piece turns quadratic.
    void reserve(std::size_t n) {
        if (n > capacity_) grow(std::max(n, 2 * capacity_));
    }
    void push_back(const T& value) {
        if (size_ == capacity_) grow(2 * capacity_);
        std::construct_at(data() + size_, value);
        ++size_;
    }
    // Appends what write(out) puts at out[0, count) and returns as count, at most
    // n: one pass with a plain pointer for loops that make many elements.
    template <class Write>
    void append(std::size_t n, Write&& write) {
        reserve(size_ + n);
        size_ += write(data() + size_);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return heap_ ? heap_ : inline_.items; }
    const T* data() const { return heap_ ? heap_ : inline_.items; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    operator std::span<const T>() const { return {data(), size_}; }

private:
    void grow(std::size_t capacity) {
        T* const grown = std::allocator<T>{}.allocate(capacity);
        std::copy(data(), data() + size_, grown);
        if (heap_) std::allocator<T>{}.deallocate(heap_, capacity_);
        heap_ = grown;
        capacity_ = capacity;
    }

    union Slots {
        Slots() {}
        T items[N];
    } inline_;
    std::size_t size_ = 0;
    std::size_t capacity_ = N;
    T* heap_ = nullptr;  // holds everything once in use
};

}  // namespace gravo::gdi::raster
