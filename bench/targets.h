// The speed goals, as ratios of two figures measured in the same run:
// items/s of subject divided by items/s of reference must be at least minimum.
// Add a line here for a new goal; the ratio table prints every pair of one workload
// anyway, goal or not.
#pragma once

#include <array>
#include <string_view>

namespace gravo::bench {

struct Target {
    std::string_view workload;
    std::string_view subject;
    std::string_view reference;
    double minimum;
};

inline constexpr std::array kTargets{
    Target{"W1_clear", "gravo", "memset", 0.8},
    Target{"W2_lines1", "gravo", "cairo", 8},
    Target{"W3_lines3", "gravo", "cairo", 3},
    Target{"W4_polys", "gravo", "cairo", 2},
    Target{"W5_ellipses", "gravo", "cairo", 3},
    Target{"W6_bars", "gravo", "pixman", 1},
    Target{"W7_blit_xor", "gravo", "vector", 0.8},
    Target{"W8_frame", "gravo", "cairo", 2},
    // The public interface may cost at most 1.3 x the layer it calls.
    Target{"W2_lines1", "api", "gravo", 1 / 1.3},
    Target{"W4_polys", "api", "gravo", 1 / 1.3},
    Target{"W5_ellipses", "api", "gravo", 1 / 1.3},
    Target{"W6_bars", "api", "gravo", 1 / 1.3},
    Target{"W8_frame", "api", "gravo", 1 / 1.3},
    // Shared memory is used for local servers only because it is the faster way.
    Target{"present", "xshm", "xputimage", 1},
    // Copying the page and handing the job to CUPS may at most double drawing the PDF.
    Target{"print", "page_640x480_600dpi", "pdf_page_alone", 0.5},
    // A page to a bitmap file costs at most twice writing its bytes; a 24-bit DIB
    // to a page at most 3.3 x copying the page.
    Target{"dib", "save_1920x1080", "fwrite_1920x1080", 0.5},
    Target{"dib", "to_bitmap_1920x1080", "memcpy_1920x1080", 0.3},
};

}  // namespace gravo::bench
