/* How long delay(500) takes on the wall clock: "delay 500 took <ms> ms". */
#define _POSIX_C_SOURCE 200809L
#include <graphics.h>
#include <stdio.h>
#include <time.h>

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

int main(void) {
    double start;
    initwindow(200, 40, "Delay timing", 0, 0, false, true);
    start = nowMs();
    delay(500);
    printf("delay 500 took %.0f ms\n", nowMs() - start);
    closegraph();
    return 0;
}
