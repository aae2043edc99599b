// Bar chart: half a year of rainfall as labelled bars, with a title, a scale on
// the left and the months underneath. Clicking a bar picks it out and writes its
// value under the chart. Escape ends the program.
#include <graphics.h>

#include <cstdio>

// Draws the whole chart once, then polls mouse and keyboard and repaints just the bars and the
// status line that a click changes. barLeft and barTop turn an index into pixels for both drawing
// and hit testing, so a click matches the bar on screen. drawChart clears the window, so the first
// status text has to come after it.
const int WIDTH = 520, HEIGHT = 400;
const int LEFT = 80, BOTTOM = 320, TOP = 80;  // the plot area
const int BAR_WIDTH = 40, GAP = 30;
const int MAX_VALUE = 100;
const int STATUS_Y = 372;

const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
const int rainfall[] = {48, 35, 62, 81, 27, 55};
// The loops index months and rainfall up to this count, so it must not exceed the length of
// either.
const int BARS = 6;

int barLeft(int i) { return LEFT + GAP + i * (BAR_WIDTH + GAP); }
// Multiplying before dividing keeps the precision: 48 gives 48 * 240 / 100 = 115, so that bar's
// top is at y = 205.
int barTop(int i) { return BOTTOM - rainfall[i] * (BOTTOM - TOP) / MAX_VALUE; }

void drawBar(int i, int color) {
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, color);
    bar3d(barLeft(i), barTop(i), barLeft(i) + BAR_WIDTH, BOTTOM, 8, 1);
}

void drawChart() {
    cleardevice();
    setcolor(WHITE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(WIDTH / 2, 14, "Rainfall 2026");

    // The scale: a tick and a number every 20 mm.
    line(LEFT, TOP - 10, LEFT, BOTTOM);
    line(LEFT, BOTTOM, WIDTH - 20, BOTTOM);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(RIGHT_TEXT, VCENTER_TEXT);
    char label[16];
    for (int v = 0; v <= MAX_VALUE; v += 20) {
        const int y = BOTTOM - v * (BOTTOM - TOP) / MAX_VALUE;
        line(LEFT - 4, y, LEFT, y);
        std::snprintf(label, sizeof label, "%d", v);
        outtextxy(LEFT - 8, y, label);
    }
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(20, (TOP + BOTTOM) / 2, "millimetres");

    for (int i = 0; i < BARS; ++i) {
        drawBar(i, LIGHTBLUE);
        setcolor(WHITE);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        settextjustify(CENTER_TEXT, TOP_TEXT);
        outtextxy(barLeft(i) + BAR_WIDTH / 2, BOTTOM + 8, months[i]);
        std::snprintf(label, sizeof label, "%d", rainfall[i]);
        settextstyle(SMALL_FONT, HORIZ_DIR, 5);
        settextjustify(CENTER_TEXT, BOTTOM_TEXT);
        // The bar's depth of 8 rises above its front face, so the value sits 12 pixels up to clear
        // it.
        outtextxy(barLeft(i) + BAR_WIDTH / 2, barTop(i) - 12, label);
    }
}

void status(const char* text) {
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, STATUS_Y, WIDTH, HEIGHT);
    setcolor(LIGHTGREEN);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(LEFT, STATUS_Y, text);
}

// The bar under a point, or -1.
int barAt(int x, int y) {
    // The gaps between bars match nothing: bar 0 covers x 110 to 149 and bar 1 starts at 180.
    for (int i = 0; i < BARS; ++i)
        if (x >= barLeft(i) && x < barLeft(i) + BAR_WIDTH && y >= barTop(i) && y < BOTTOM) return i;
    return -1;
}

int main() {
    initwindow(WIDTH, HEIGHT, "Bar chart");
    drawChart();
    status("Click a bar to read its value");
    int picked = -1;
    for (;;) {
        if (ismouseclick(WM_LBUTTONDOWN)) {
            int x, y;
            getmouseclick(WM_LBUTTONDOWN, &x, &y);
            const int i = barAt(x, y);
            if (i >= 0) {
                // Restoring the old bar before painting the new one keeps a second click on the
                // same bar yellow.
                if (picked >= 0) drawBar(picked, LIGHTBLUE);
                drawBar(i, YELLOW);
                picked = i;
                char text[64];
                std::snprintf(text, sizeof text, "%s: %d mm", months[i], rainfall[i]);
                status(text);
            }
        }
        // Testing kbhit first keeps getch from blocking the mouse polling; keys other than Escape
        // are read and dropped.
        if (kbhit() && getch() == 27) break;
        delay(10);
    }
    closegraph();
    return 0;
}
