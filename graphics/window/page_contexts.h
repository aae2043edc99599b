// The drawing contexts of a window's four pages, and the settings all four take
// alike: the ink (the drawing color: text color and pen color), the pen, the brush
// of a user fill pattern, the background color and the viewport. A setting goes to
// the page named at once and to each other page when that page is next reached
// through this (drawn on, made active, read), so a setting call costs one context
// however many pages there are. The ink, and a brush of one page alone (a fill
// style), are set from any thread without draw_mutex and go to their pages when
// these are next reached.
//
// Every page is reached through here, so a page is up to date before anything
// else is done with it: a setting of its own made afterwards (a fill style,
// setwritemode, moveto) stays. Access, but for setInk and requestBrush, under the
// window's draw_mutex.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>

#include "platform/gdi/drawing_context.h"
#include "window/guarded.h"

namespace gravo {

class PageContexts {
public:
    static constexpr std::size_t kCount = 4;

    gdi::DrawingContext& operator[](std::size_t page) {
        if (pending_[page] != 0 || inkChanged() || brushRequested(page)) bringUpToDate(page);
        return contexts_[page];
    }
    // A page read is brought up to date as well: that changes when it takes its
    // settings, not what they are.
    const gdi::DrawingContext& operator[](std::size_t page) const {
        if (pending_[page] != 0 || inkChanged() || brushRequested(page)) bringUpToDate(page);
        return contexts_[page];
    }

    // Every page's text color, and its pen's color (the pen keeping its width and
    // dashes). From any thread.
    void setInk(gdi::ColorRef color);
    // The brush of one page alone; a brush of all pages set later replaces it.
    // From any thread.
    void requestBrush(std::size_t page, const gdi::Brush& brush);
    // The settings of all pages; `now` is the page that takes it at once.
    // A pen of the ink's color.
    void selectLinePen(int width, std::span<const std::uint32_t> dashes, std::size_t now);
    // The stock pen, and an ink that shows in the text color at once and in the
    // pen from the next line pen or ink on.
    void selectStockPen(gdi::ColorRef ink, std::size_t now);
    void selectBrush(const gdi::Brush& brush, std::size_t now);
    void setBackgroundColor(gdi::ColorRef color, std::size_t now);
    // The clip (device pixels, nullopt for none) and origin, the current position
    // back at the origin.
    void setViewport(std::optional<gdi::Rect> clip, gdi::Point origin, std::size_t now);

    template <typename Pages, typename Context>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = gdi::DrawingContext;
        using difference_type = std::ptrdiff_t;
        using pointer = Context*;
        using reference = Context&;

        Iterator() = default;
        Iterator(Pages* pages, std::size_t page) : pages_(pages), page_(page) {}
        reference operator*() const { return (*pages_)[page_]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++page_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++page_;
            return before;
        }
        bool operator==(const Iterator& other) const { return page_ == other.page_; }

    private:
        Pages* pages_ = nullptr;
        std::size_t page_ = 0;
    };
    using iterator = Iterator<PageContexts, gdi::DrawingContext>;
    using const_iterator = Iterator<const PageContexts, const gdi::DrawingContext>;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, kCount}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kCount}; }

private:
    enum Setting : unsigned {
        kPen = 1u << 0,
        kBrush = 1u << 1,
        kTextColor = 1u << 2,
        kBackgroundColor = 1u << 3,
        kViewport = 1u << 4,
    };

    // An ink is its color with a count of inks set before it (above bit 32), so
    // that each one set differs from the one taken before it.
    static std::uint64_t nextInk(std::uint64_t previous, gdi::ColorRef color) {
        return ((previous >> 32) + 1) << 32 | color;
    }
    static gdi::ColorRef colorOf(std::uint64_t ink) { return static_cast<gdi::ColorRef>(ink); }
    bool inkChanged() const { return ink_.load(std::memory_order_acquire) != inkTaken_; }
    // Gives the pen and text color of all pages the ink set last.
    void takeInk() const;

    // A page's latest requested brush, counted so that each one differs from the
    // one taken before it; requested_ mirrors the count for a check without a copy.
    struct BrushRequest {
        std::uint32_t count = 0;
        gdi::Brush brush;
    };
    bool brushRequested(std::size_t page) const {
        return brushRequests_[page].requested.load(std::memory_order_acquire) !=
               brushRequests_[page].taken;
    }
    // Gives the page the brush requested for it last.
    void takeBrush(std::size_t page) const;

    // The settings are pending on every page but `now`, which takes them.
    void share(unsigned settings, std::size_t now);
    void bringUpToDate(std::size_t page) const;
    void apply(unsigned settings, gdi::DrawingContext& dc) const;

    mutable std::array<gdi::DrawingContext, kCount> contexts_;
    // The settings each page has yet to take.
    mutable std::array<unsigned, kCount> pending_{};
    std::atomic<std::uint64_t> ink_{0};
    mutable std::uint64_t inkTaken_ = 0;
    mutable gdi::Pen pen_;
    mutable gdi::ColorRef textColor_ = 0;
    struct PageBrush {
        Guarded<BrushRequest> latest;
        std::atomic<std::uint32_t> requested{0};
        mutable std::uint32_t taken = 0;
    };
    std::array<PageBrush, kCount> brushRequests_;
    gdi::Brush brush_;
    gdi::ColorRef backgroundColor_ = 0;
    std::optional<gdi::Rect> clip_;
    gdi::Point origin_{};
};

}  // namespace gravo
