// A loop that polls the keyboard and the mouse and never ends by itself.
#include <graphics.h>

int main() {
    initwindow(120, 80, "Polls");
    for (;;) {
        if (kbhit()) getch();
        if (ismouseclick(WM_LBUTTONDOWN)) clearmouseclick(WM_LBUTTONDOWN);
        delay(10);
    }
}
