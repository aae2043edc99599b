// The fill brush model's pairing: a pattern brush paints its set bits in the page's
// text color, so every filled shape sets the text color to the fill color for the
// length of one fill and puts the drawing color back after it. Caller holds
// draw_mutex for the whole lifetime of a FillInk.
#pragma once

#include "draw/color_conversion.h"
#include "platform/gdi/drawing_context.h"
#include "window/window_data.h"

namespace gravo::draw {

class FillInk {
public:
    FillInk(gdi::DrawingContext& dc, const WindowData& w)
        : dc_(dc), drawColor_(toDeviceColor(w.draw_color)) {
        dc_.setTextColor(toDeviceColor(w.fill_settings.load().color));
    }
    ~FillInk() { dc_.setTextColor(drawColor_); }
    FillInk(const FillInk&) = delete;
    FillInk& operator=(const FillInk&) = delete;

private:
    gdi::DrawingContext& dc_;
    gdi::ColorRef drawColor_;
};

}  // namespace gravo::draw
