// Opens a window, draws, and dies of a signal.
#include <graphics.h>

#include <csignal>

int main() {
    initwindow(160, 120, "Crashes");
    circle(80, 60, 40);
    std::raise(SIGSEGV);
    return 0;
}
