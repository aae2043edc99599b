/* Two windows of different sizes, each cleared to a color of its own; a key ends. */
#include <graphics.h>

int main(void) {
    int first = initwindow(300, 200, "First window", 0, 0, false, true);
    setbkcolor(COLOR(200, 40, 60));
    cleardevice();
    initwindow(160, 120, "Second window", 320, 0, false, true);
    setbkcolor(COLOR(30, 160, 90));
    cleardevice();
    setcurrentwindow(first);
    getch();
    closegraph(WIN_ALL);
    return 0;
}
