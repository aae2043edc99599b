/* Echoes each key getch returns, until Escape: "key <code>" on standard output,
 * the same as text in the window, and a white bar as many pixels wide as the code
 * (row 40 on), so the picture can be read back without a golden. */
#include <graphics.h>
#include <stdio.h>

int main(void) {
    char text[32];
    int key = 0;
    initwindow(300, 60, "Getch echo", 0, 0, false, true);
    outtextxy(4, 4, "Type a key");
    while (key != 27) {
        key = getch();
        snprintf(text, sizeof text, "key %d", key);
        printf("%s\n", text);
        fflush(stdout);
        cleardevice();
        setcolor(WHITE);
        outtextxy(4, 4, text);
        if (key > 0) {
            setfillstyle(SOLID_FILL, WHITE);
            bar(0, 40, key, 50);
        }
    }
    closegraph();
    return 0;
}
