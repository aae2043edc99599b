/* A C program of the DOS era, built against the companion unchanged: it takes
 * printf, sprintf, strlen, rand and itoa from graphics.h, as its compiler let it,
 * names the colors through conio.h before graphics.h, and calls the mouse driver
 * through int86. Exits 0 when every check holds. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>

#include "program_check.h"

#ifndef GRAVO_COMPAT_GRAPHICS_H
#error "the library's graphics.h was found before the companion's"
#endif

int main(void) {
    char text[40];
    union REGS in, out;
    int i, low = 0, high = 0;

    check(strcmp(itoa(-2, text, 16), "fffffffe") == 0, "itoa, negative in base 16");
    check(strcmp(ltoa(-2L, text, 10), "-2") == 0, "ltoa in base 10");
    check(strcmp(ultoa(36UL, text, 36), "10") == 0, "ultoa in base 36");
    sprintf(text, "%d", 42);
    check(strlen(text) == 2, "sprintf and strlen from graphics.h");

    randomize();
    for (i = 0; i < 500; ++i) {
        int r = random(6);
        low |= r == 0;
        high |= r == 5;
        check(r >= 0 && r < 6, "random(6) from 0 to 5");
    }
    check(low && high, "random(6) reaches both ends");
#ifndef _WIN32
    {
        long (*library_random)(void) = random; /* the C library's, not a call */
        long first;
        srandom(3);
        first = random();
        srandom(3);
        check(library_random() == first && first > RAND_MAX / 100000L,
              "random() stays the C library's");
    }
#endif

    textcolor(LIGHTRED);
    textbackground(BLUE);
    gotoxy(3, 2);
    cputs("DOS names");
    check(wherex() == 12 && wherey() == 2, "the cursor moved on over the text");
    clreol();
    highvideo();
    lowvideo();
    normvideo();
    delline();
    insline();
    textattr(WHITE | (BLACK << 4));
    normvideo();
    cprintf("\r\n");

    in.x.ax = 0;
    int86(0x33, &in, &out);
    check(out.x.ax == 0, "no window, no mouse");

    setheadlessgravo(true);
    initwindow(64, 48, "dos names", 0, 0, false, false);
    check(getcolor() == WHITE, "graphics.h's colors after conio.h's");
    in.x.ax = 0;
    int86(0x33, &in, &out);
    check(out.x.ax == 0xFFFF && out.x.bx == 3, "the mouse is there");
    in.x.ax = 1;
    int86(0x33, &in, &in);
    in.x.ax = 3;
    int86(0x33, &in, &out);
    check(out.x.bx == 0 && out.x.cx == 0 && out.x.dx == 0, "no button, at the corner");
    closegraph();
    return program_result();
}
