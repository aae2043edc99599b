// Writes what it is given to the file named by its argument, one line each: the
// bytes getch returns ("key N") and the clicks its handlers see ("left X Y",
// "double X Y", "right X Y"), until the run ends it while it waits in getch.
#include <graphics.h>

#include <cstdio>

namespace {

std::FILE* out = nullptr;

void note(const char* what, int x, int y) {
    std::fprintf(out, "%s %d %d\n", what, x, y);
    std::fflush(out);
}

void left(int x, int y) { note("left", x, y); }
void doubleClick(int x, int y) { note("double", x, y); }
void right(int x, int y) { note("right", x, y); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !(out = std::fopen(argv[1], "w"))) return 2;
    initwindow(200, 100, "Input log");
    registermousehandler(WM_LBUTTONDOWN, left);
    registermousehandler(WM_LBUTTONDBLCLK, doubleClick);
    registermousehandler(WM_RBUTTONDOWN, right);
    for (;;) {
        const int key = getch();
        std::fprintf(out, "key %d at %lu\n", key, getprogramtimegravo());
        std::fflush(out);
    }
}
