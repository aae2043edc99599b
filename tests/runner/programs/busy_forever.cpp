// A loop that neither polls nor sleeps: only the wall-time limit ends it.
#include <graphics.h>

int main() {
    initwindow(120, 80, "Busy");
    volatile unsigned long spins = 0;
    for (;;) ++spins;
}
