// Draws without ever opening a window.
#include <graphics.h>

int main() {
    line(0, 0, 10, 10);
    return 0;
}
