/* A C program written for this interface, built unchanged: initgraph with and
 * without the driver path, closegraph with and without an id, initwindow with all
 * its arguments, text settings and measures. Exits 0 when every check holds. */
#include <graphics.h>
#include <stdio.h>

static int failures = 0;

static void check(int ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

int main(void) {
    int driver = DETECT, mode = 0;
    setheadlessgravo(true);

    initgraph(&driver, &mode, "");
    check(driver == VGA && mode == VGAHI, "DETECT writes back VGA and VGAHI");
    check(getcurrentwindow() == 0, "initgraph opened window 0");
    check(getmaxx() == 639 && getmaxy() == 479, "the window is 640 x 480");

    struct textsettingstype text;
    settextstyle(SANS_SERIF_FONT, VERT_DIR, 2);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    gettextsettings(&text);
    check(text.font == SANS_SERIF_FONT && text.direction == VERT_DIR && text.charsize == 2 &&
              text.horiz == CENTER_TEXT && text.vert == VCENTER_TEXT,
          "text settings from C");
    outtextxy(100, 100, "C");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    check(textwidth("ab") == 16 && textheight("ab") == 8, "text measures from C");

    driver = EGA;
    mode = EGAHI;
    initgraph(&driver, &mode);
    check(getcurrentwindow() == 1, "two-argument initgraph opened window 1");
    closegraph(1);
    check(getcurrentwindow() == WIN_NONE, "closegraph(id) closed the current window");

    check(initwindow(50, 40, "c", 0, 0, false, false) == 2, "initwindow from C");
    /* The test points CUPS at a server that is not there: no printer, so 0. */
    check(printimage(NULL, 2.0, 0.75, 0.75, 0, 0, 2147483647, 2147483647, false, NULL) == 0,
          "printimage from C without a printer");
    closegraph();
    setcurrentwindow(0);
    check(getcurrentwindow() == WIN_NONE, "closegraph() closed every window");
    return failures == 0 ? 0 : 1;
}
