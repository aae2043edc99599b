/* Thick lines, an arc, a bar and text, then the window's own page read back with
 * getpixel: "lit <count of row 0>,<row 1>,..." counts the pixels that are not
 * black in each row, for a test to hold the canvas against. A key ends. */
#include <graphics.h>
#include <stdio.h>

enum { WIDTH = 160, HEIGHT = 100 };

int main(void) {
    int x, y;
    initwindow(WIDTH, HEIGHT, "Page read back", 0, 0, false, true);
    setcolor(WHITE);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(10, 10, 150, 10);
    line(20, 20, 20, 90);
    line(30, 30, 90, 90);
    circle(120, 60, 25);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(SOLID_FILL, LIGHTRED);
    bar(40, 20, 60, 40);
    outtextxy(70, 15, "GRAVO");
    printf("lit ");
    for (y = 0; y < HEIGHT; ++y) {
        int lit = 0;
        for (x = 0; x < WIDTH; ++x) lit += getpixel(x, y) != BLACK;
        printf(y ? ",%d" : "%d", lit);
    }
    printf("\n");
    fflush(stdout);
    getch();
    closegraph(WIN_ALL);
    return 0;
}
