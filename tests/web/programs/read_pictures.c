/* Reads pictures of every kind into a grid of cells and waits for a key: the
   browser's decoders against the other builds' (the same golden). */
#include <graphics.h>
#include <stdio.h>

static const char *const pictures[] = {
    "bmp_24.bmp", "bmp_8_rle.bmp", "png_rgb.png", "png_rgba.png", "png_palette.png",
    "gif_opaque.gif", "gif_transparent.gif", "gif_frame_offset.gif", "jpeg_baseline.jpg",
    "jpeg_progressive.jpg", "jpeg_gray.jpg", "wmf_placeable.wmf",
};

int main(void) {
    const int count = (int)(sizeof pictures / sizeof pictures[0]);
    int i;
    initwindow(4 * 80 + 10, 3 * 80 + 10, "Pictures", 0, 0, false, true);
    setbkcolor(COLOR(40, 60, 80));
    cleardevice();
    for (i = 0; i < count; ++i) {
        const int left = 5 + (i % 4) * 80, top = 5 + (i / 4) * 80;
        readimagefile(pictures[i], left, top, left + 75, top + 75);
        if (graphresult() != grOk) printf("%s: not read\n", pictures[i]);
    }
    printf("read %d pictures\n", count);
    getch();
    closegraph(WIN_ALL);
    return 0;
}
