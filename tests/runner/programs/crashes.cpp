// Opens a window, draws, and dies of a signal (SIGABRT, which the sanitizers of
// the instrumented builds leave to the system).
#include <graphics.h>

#include <cstdlib>

int main() {
    initwindow(160, 120, "Crashes");
    circle(80, 60, 40);
    std::abort();
}
