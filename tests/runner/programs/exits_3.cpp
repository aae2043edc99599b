// Records two bad fill styles and one bad font, then ends with exit(3).
#include <graphics.h>

#include <cstdlib>

int main() {
    initwindow(100, 60, "Exits 3");
    setfillstyle(99, RED);
    setfillstyle(-5, RED);
    settextstyle(77, HORIZ_DIR, 1);
    bar(10, 10, 50, 30);
    std::exit(3);
}
