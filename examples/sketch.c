/* Sketch: a console-era drawing toy. The arrow keys draw, the digits 1 to 9 pick
 * a color, C clears the screen and Escape quits. Written for an old compiler's
 * conio.h and dos.h, unchanged: built with the companion (gravo::compat, or
 * pkg-config gravo-compat). */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>

#define STEP 4

int main(void) {
    int gd = DETECT, gm, x, y, ch, dx, dy;

    clrscr();
    gotoxy(1, 1);
    cprintf("SKETCH\r\n");
    gotoxy(1, 3);
    cprintf("Arrows draw, 1-9 pick a color, C clears, Esc quits.\r\n");

    initgraph(&gd, &gm, "C:\\DRIVERS"); /* the driver path of old programs, unused */
    if (graphresult() != grOk) {
        cprintf("Graphics error\r\n");
        return 1;
    }
    x = getmaxx() / 2;
    y = getmaxy() / 2;
    moveto(x, y);

    for (;;) {
        ch = getch();
        if (ch == 27) break;
        if (ch == 0) {
            dx = dy = 0;
            switch (getch()) {
                case 72: dy = -STEP; break;
                case 80: dy = STEP; break;
                case 75: dx = -STEP; break;
                case 77: dx = STEP; break;
            }
            if (x + dx < 0 || x + dx > getmaxx() || y + dy < 0 || y + dy > getmaxy()) {
                sound(220); /* bump the edge */
                delay(50);
                nosound();
                continue;
            }
            x += dx;
            y += dy;
            lineto(x, y);
        } else if (ch >= '1' && ch <= '9') {
            setcolor(ch - '0');
        } else if (ch == 'c' || ch == 'C') {
            cleardevice();
            moveto(x, y);
        }
    }
    closegraph();
    gotoxy(1, 5);
    cprintf("Bye.\r\n");
    return 0;
}
