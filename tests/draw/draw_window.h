// The drawing tests' window: the headless fixture at the size programs open most.
#pragma once

#include "graphics.h"
#include "support/headless_window.h"

namespace gravo::test {

class DrawWindow : public HeadlessWindowTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    WindowOptions options() const override {
        return {.width = kWidth, .height = kHeight, .title = "draw test"};
    }
};

}  // namespace gravo::test
