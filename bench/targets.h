// The speed goals, as ratios of two figures measured in the same run:
// items/s of subject divided by items/s of reference must be at least minimum.
// Both are medians when the run is repeated; a goal that must hold in every
// repetition takes the subject's slowest one instead (that needs the repetitions
// reported: not with --benchmark_report_aggregates_only).
// Add a line here for a new goal; the ratio table prints every pair of one workload
// anyway, goal or not.
#pragma once

#include <array>
#include <string_view>

namespace gravo::bench {

enum class Reading { Median, EveryRepetition };

struct Target {
    std::string_view workload;
    std::string_view subject;
    std::string_view reference;
    double minimum;
    Reading reading = Reading::Median;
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
    Target{"W8_frame", "gravo_two_windows", "cairo", 2},
    // Copying a whole page, between pages of the second window open.
    // A flood fill costs at most 4 x a clear of the same pixels, and a small one
    // the same on a large page as on a small one.
    Target{"W9_floodfill", "small_640x480", "clear_small_640x480", 0.25},
    Target{"W9_floodfill", "small_3840x2160", "clear_small_3840x2160", 0.25},
    Target{"W9_floodfill", "page_640x480", "clear_page_640x480", 0.25},
    Target{"W9_floodfill", "page_3840x2160", "clear_page_3840x2160", 0.25},
    Target{"W9_floodfill", "small_3840x2160", "small_640x480", 1 / 1.5},
    Target{"W10_bigpoly", "random", "cairo_random", 1},
    Target{"W10_bigpoly", "star", "cairo_star", 1},
    // Large polygons at every page size: at least 1.1 x cairo.
    Target{"W10_bigpoly", "regular_640x480", "cairo_regular_640x480", 1.1},
    Target{"W10_bigpoly", "regular_1920x1080", "cairo_regular_1920x1080", 1.1},
    Target{"W10_bigpoly", "regular_3840x2160", "cairo_regular_3840x2160", 1.1},
    Target{"W10_bigpoly", "random_640x480", "cairo_random_640x480", 1.1},
    Target{"W10_bigpoly", "random_1920x1080", "cairo_random_1920x1080", 1.1},
    Target{"W10_bigpoly", "random_3840x2160", "cairo_random_3840x2160", 1.1},
    Target{"page_copy_640x480", "gravo", "memcpy", 0.8},
    Target{"page_copy_1920x1080", "gravo", "memcpy", 0.8},
    Target{"page_copy_3840x2160", "gravo", "memcpy", 0.8},
    // The public interface may cost at most 1.3 x the layer it calls, and lines,
    // polygons and bars (many small calls) at most 1 / 0.85 x. fillpoly outlines
    // what it fills, so W4 through the interface is held against the layer filling
    // and outlining.
    Target{"W2_lines1", "api", "gravo", 0.85},
    Target{"W4_polys", "api", "gravo_outlined", 0.85},
    Target{"W5_ellipses", "api", "gravo", 1 / 1.3},
    Target{"W6_bars", "api", "gravo", 0.85},
    Target{"W8_frame", "api", "gravo", 1 / 1.3},
    // Double-buffered frames with the window thread presenting meanwhile: at the
    // drawing layer's speed in every repetition, and the game's frame on two cores
    // at most 1.2 x as long as on one.
    Target{"W8_frame", "api_swap", "gravo", 0.85, Reading::EveryRepetition},
    Target{"game", "frame_two_cores", "frame_one_core", 1 / 1.2},
    // Picture files: reading a JPEG costs at most a little more than decoding and
    // stretching it; BMP files move at a third of memcpy's speed at least.
    Target{"image/read_jpeg_1920x1080", "gravo", "decode_plus_stretch", 0.8},
    Target{"image/read_bmp_1920x1080", "gravo", "memcpy", 0.3},
    Target{"image/write_bmp_1920x1080", "gravo", "memcpy", 0.3},
    // A picture read at its own size costs at most a little more than its library
    // decoding it into memory.
    Target{"image", "read_jpeg_1920x1080", "libjpeg_decode_1920x1080", 0.9},
    Target{"image", "read_gif_1920x1080", "giflib_decode_1920x1080", 0.9},
    Target{"image", "read_png_1920x1080", "libpng_decode_1920x1080", 0.9},
    // Program time costs nothing: the game's 1000 frames with their delays under
    // gravo-run cost at most 1.25 x drawing them.
    Target{"run/game_1000_frames", "gravo_run", "gravo", 0.8},
    // putimage of a whole page runs at memory speed.
    Target{"putimage", "copy_640x480", "memcpy_640x480", 0.8},
    Target{"putimage", "copy_1920x1080", "memcpy_1920x1080", 0.8},
    Target{"putimage", "copy_3840x2160", "memcpy_3840x2160", 0.8},
    // Text costs little more than a plain loop writing the same ink runs: at most
    // 1.25 x for the 8 x 8 font, twice for a stroked one.
    Target{"text", "outtextxy_default", "ink_runs_default", 0.8},
    Target{"text", "outtextxy_stroked", "ink_runs_stroked", 0.5},
    // Shared memory is used for local servers only because it is the faster way.
    Target{"present", "xshm", "xputimage", 1},
    // A page to a bitmap file costs at most twice writing its bytes; a 24-bit DIB
    // to a page at most 3.3 x copying the page.
    Target{"dib", "save_1920x1080", "fwrite_1920x1080", 0.5},
    Target{"dib", "to_bitmap_1920x1080", "memcpy_1920x1080", 0.3},
    // End to end on X: a frame loop costs at most 1.3 x drawing and presenting one
    // frame after the other, and shows at least 0.8 of the frames it could.
    Target{"e2e/x11_frame_640x480", "loop", "drawing+xshm", 1 / 1.3},
    Target{"e2e/x11_frame_640x480", "shown", "min_loop_xshm", 0.8},
    Target{"e2e/x11_frame_1920x1080", "loop", "drawing+xshm", 1 / 1.3},
    Target{"e2e/x11_frame_1920x1080", "shown", "min_loop_xshm", 0.8},
    // A key reaches getch at most 1.5 x as late as a bare Xlib window's XNextEvent.
    Target{"e2e/key_latency", "getch", "xlib", 1 / 1.5},
    // Copying the page and handing the job to CUPS may at most double drawing the PDF.
    Target{"print", "page_640x480_600dpi", "pdf_page_alone", 0.5},
};

}  // namespace gravo::bench
