// The palette table and the pure color functions of the interface.
#include "draw/color_conversion.h"
#include "graphics.h"

std::array<std::atomic<gravo::gdi::ColorRef>, 16> GRAVO__Colors{};

int converttorgb(int color) {
    return static_cast<int>(gravo::draw::toDeviceColor(color));
}

int COLOR(int r, int g, int b) {
    const auto device = gravo::gdi::rgb(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                        static_cast<std::uint8_t>(b));
    return gravo::draw::toColorValue(device);
}

int getmaxcolor() {
    return 15;
}
