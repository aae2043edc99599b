// Clicks: every click of the left button leaves a numbered dot where it landed.
// Any key ends the program. (The README's program, built there by hand.)
#include <conio.h>
#include <graphics.h>
#include <stdio.h>

int main() {
    initwindow(320, 200, "Clicks");
    outtextxy(10, 10, "Click anywhere, press a key to end");
    int clicks = 0;
    while (!kbhit()) {
        int x, y;
        getmouseclick(WM_LBUTTONDOWN, &x, &y);
        if (x != -1) {
            char label[12];
            snprintf(label, sizeof label, "%d", ++clicks);
            setcolor(YELLOW);
            setfillstyle(SOLID_FILL, YELLOW);
            fillellipse(x, y, 3, 3);
            outtextxy(x + 6, y - 3, label);
        }
        delay(10);
    }
    getch();
    closegraph();
    return 0;
}
