// Never opens a window: draws without one (the no-window message), or, given an
// argument, ends at once with status 5.
#include <graphics.h>

int main(int argc, char**) {
    if (argc > 1) return 5;
    line(0, 0, 10, 10);
    return 0;
}
