// Fuzz target: DIB rows of any shape turned into a bitmap. The first bytes choose
// the view's width, height, bit count and color table; the rest are the rows.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "from_dib_input.h"
#include "platform/gdi/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = gravo::fuzz::FromDibInput::parse(data, size);
    if (!input) return 0;
    const auto bitmap = gravo::gdi::fromDib(input->view());
    if (bitmap) {
        // Read every pixel so that a bitmap promising more than it holds is caught.
        volatile gravo::gdi::Pixel sink = 0;
        const auto pixels = bitmap->pixels();
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) sink = sink + pixels.row(y)[x];
    }
    return 0;
}
