/* A user's program built against an installed GRAVO by each route the README gives
 * (tests/consumer/run.sh): it links every public function (the table that
 * public_functions.py writes from the headers) and the companion's, draws without a
 * display and reads a PNG, a JPEG and a GIF. Prints "consumer: ok" and exits 0 when
 * all is as drawn.
 *     consumer PICTURES_FOLDER */
#include <graphics.h>
#include <dibutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern void (*const public_functions[])(void);
extern const int public_functions_count;
int consumer_compat_linked(void); /* consumer_compat.c */

static int failures = 0;

static void expect_color(const char *what, int x, int y, int red, int green, int blue) {
    const int rgb = converttorgb(getpixel(x, y));
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    if (abs(r - red) > 12 || abs(g - green) > 12 || abs(b - blue) > 12) {
        fprintf(stderr, "consumer: %s at (%d, %d) is %d,%d,%d, not %d,%d,%d\n", what, x, y, r, g,
                b, red, green, blue);
        ++failures;
    }
}

static void read_picture(const char *folder, const char *name, int left) {
    char path[1024];
    snprintf(path, sizeof path, "%s/%s", folder, name);
    /* The test pictures are 16 x 12; pixel (4, 4) is magenta in each. */
    readimagefile(path, left, 100, left + 15, 111);
    expect_color(name, left + 4, 104, 170, 0, 170);
}

int main(int argc, char **argv) {
    int i;
    if (argc != 2) {
        fprintf(stderr, "usage: consumer PICTURES_FOLDER\n");
        return 2;
    }
    for (i = 0; i < public_functions_count; ++i) {
        if (!public_functions[i]) {
            fprintf(stderr, "consumer: public function %d has no address\n", i);
            return 1;
        }
    }
    if (!consumer_compat_linked()) return 1;
    setheadlessgravo(true);
    if (initwindow(200, 150, "consumer", 0, 0, false, true) < 0) {
        fprintf(stderr, "consumer: no window\n");
        return 1;
    }
    setcolor(YELLOW);
    line(10, 10, 60, 10);
    setfillstyle(SOLID_FILL, LIGHTRED);
    bar(10, 20, 40, 40);
    expect_color("line", 30, 10, 255, 255, 0);
    expect_color("bar", 25, 30, 255, 128, 128);
    expect_color("background", 100, 60, 0, 0, 0);
    read_picture(argv[1], "png_rgb.png", 10);
    read_picture(argv[1], "jpeg_baseline.jpg", 40);
    read_picture(argv[1], "gif_opaque.gif", 70);
    closegraph(WIN_ALL);
    if (failures) return 1;
    printf("consumer: ok, %d public functions linked\n", public_functions_count);
    return 0;
}
