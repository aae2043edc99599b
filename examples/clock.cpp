// Clock: a clock face with its hour numbers in a stroked font, three hands, and
// the time written out under it in the 8 x 8 font, redrawn every second on the
// hidden page and then shown whole. "clock 10:08:00" sets it going from that time
// instead of the system's. Escape (or q) ends it.
#include <graphics.h>

#include <cmath>
#include <cstdio>
#include <ctime>

const int WIDTH = 400, HEIGHT = 440;
const int CX = 200, CY = 200, RADIUS = 170;
const double PI = 3.14159265358979;

// The point at a distance from the centre, at an angle in degrees clockwise from 12.
int pointX(double degrees, int distance) { return CX + (int)std::lround(distance * std::sin(degrees * PI / 180)); }
int pointY(double degrees, int distance) { return CY - (int)std::lround(distance * std::cos(degrees * PI / 180)); }

void drawFace() {
    setcolor(WHITE);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    circle(CX, CY, RADIUS);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    for (int minute = 0; minute < 60; ++minute) {
        const int inner = minute % 5 == 0 ? RADIUS - 14 : RADIUS - 6;
        line(pointX(minute * 6, inner), pointY(minute * 6, inner), pointX(minute * 6, RADIUS - 2),
             pointY(minute * 6, RADIUS - 2));
    }
    setcolor(YELLOW);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    settextjustify(CENTER_TEXT, VCENTER_TEXT);
    char number[12];
    for (int hour = 1; hour <= 12; ++hour) {
        std::snprintf(number, sizeof number, "%d", hour);
        outtextxy(pointX(hour * 30, RADIUS - 36), pointY(hour * 30, RADIUS - 36), number);
    }
}

void drawHand(double degrees, int length, int thickness, int color) {
    setcolor(color);
    setlinestyle(SOLID_LINE, 0, thickness);
    line(CX, CY, pointX(degrees, length), pointY(degrees, length));
}

void drawClock(int seconds) {
    const int h = seconds / 3600 % 12, m = seconds / 60 % 60, s = seconds % 60;
    cleardevice();
    drawFace();
    drawHand(h * 30 + m * 0.5, 80, THICK_WIDTH, LIGHTGRAY);
    drawHand(m * 6 + s * 0.1, 125, THICK_WIDTH, WHITE);
    drawHand(s * 6, 140, NORM_WIDTH, LIGHTRED);
    setfillstyle(SOLID_FILL, LIGHTRED);
    setcolor(LIGHTRED);
    fillellipse(CX, CY, 5, 5);

    char digital[40];
    std::snprintf(digital, sizeof digital, "%02d:%02d:%02d", seconds / 3600 % 24, m, s);
    setcolor(LIGHTGREEN);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(CX, 396, digital);
}

// Seconds since midnight now: the system's local time, or the time given at the
// start plus the seconds since then.
int secondsNow(int start, std::time_t startedAt) {
    const std::time_t now = std::time(nullptr);
    if (start >= 0) return (start + (int)(now - startedAt)) % 86400;
    const std::tm* local = std::localtime(&now);
    return local->tm_hour * 3600 + local->tm_min * 60 + local->tm_sec;
}

int main(int argc, char* argv[]) {
    int start = -1, h, m, s;
    if (argc > 1 && std::sscanf(argv[1], "%d:%d:%d", &h, &m, &s) == 3)
        start = ((h * 60 + m) * 60 + s) % 86400;
    const std::time_t startedAt = std::time(nullptr);

    initwindow(WIDTH, HEIGHT, "Clock", 0, 0, true);
    int shown = -1;
    for (;;) {
        const int now = secondsNow(start, startedAt);
        if (now != shown) {
            drawClock(now);
            swapbuffers();
            shown = now;
        }
        if (kbhit()) {
            const int key = getch();
            if (key == 27 || key == 'q') break;
        }
        delay(50);
    }
    closegraph();
    return 0;
}
