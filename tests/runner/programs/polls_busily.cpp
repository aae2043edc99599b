// Busy waiting for keys, as beginners write it: no delay in the loop.
#include <graphics.h>

int main() {
    initwindow(120, 80, "Busy polling");
    for (;;) {
        while (!kbhit()) {
        }
        getch();
    }
}
