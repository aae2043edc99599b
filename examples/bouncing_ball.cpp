// Bouncing ball: a ball flies around a box, drawn on the hidden page and then
// shown whole (double buffering), so it never flickers. Any key ends it.
#include <graphics.h>

int main() {
    const int width = 400, height = 300, radius = 20;
    initwindow(width, height, "Bouncing ball", 0, 0, true);  // two pages
    int x = 60, y = 80, dx = 3, dy = 2;
    while (!kbhit()) {
        cleardevice();  // the hidden page
        setcolor(WHITE);
        rectangle(0, 0, width - 1, height - 1);
        setcolor(LIGHTGREEN);
        setfillstyle(SOLID_FILL, LIGHTGREEN);
        fillellipse(x, y, radius, radius);
        swapbuffers();  // show it, draw the next frame on the other page
        delay(20);
        if (x + dx < radius + 2 || x + dx > width - radius - 3) dx = -dx;
        if (y + dy < radius + 2 || y + dy > height - radius - 3) dy = -dy;
        x += dx;
        y += dy;
    }
    getch();
    closegraph();
    return 0;
}
