// A C++ program of the DOS era, built against the companion unchanged: the
// pre-standard stream headers with their names unqualified, graphics.h with what
// it gave (sprintf, itoa, random), conio.h after it, and the mouse through int86.
// Exits 0 when every check holds.
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <fstream.h>
#include <iomanip.h>
#include <iostream.h>

#include <cstdio>
#include <sstream>

#include "program_check.h"

#ifndef GRAVO_COMPAT_GRAPHICS_H
#error "the library's graphics.h was found before the companion's"
#endif

int main() {
    char text[40];
    check(strcmp(itoa(255, text, 2), "11111111") == 0, "itoa in base 2");
    sprintf(text, "%05d", random(100));
    check(strlen(text) == 5, "sprintf and random(n) from graphics.h");
    randomize();
    const int r = random(3);
    check(r >= 0 && r < 3, "random(3)");
#ifndef _WIN32
    srandom(5);
    const long first = random();
    srandom(5);
    check(::random() == first, "random() stays the C library's");
#endif

    // Streams by their old names.
    std::ostringstream formatted;
    formatted << setw(6) << setfill('*') << 42 << ' ' << setprecision(3) << 3.14159 << ' '
              << hex << 255 << dec << ends;
    check(formatted.str() == std::string("****42 3.14 ff") + '\0', "manipulators");
    const char* path = "dos_names_program.txt";
    {
        ofstream out(path, ios::out | ios::trunc);
        out << "moves " << 17 << endl;
    }
    ifstream in(path);
    std::string word;
    int moves = 0;
    in >> word >> moves;
    check(word == "moves" && moves == 17, "ofstream then ifstream");
    in.close();
    fstream both(path, ios::in | ios::out | ios::app);
    check(both.is_open(), "fstream");
    both.close();
    std::remove(path);
    cout << "streams " << flush;

    textcolor(YELLOW);
    cout << "in color";
    normvideo();
    cout << endl;

    setheadlessgravo(true);
    initwindow(64, 48, "dos names");
    union REGS regs;
    regs.x.ax = 0;
    check(int86(0x33, &regs, &regs) == 0xFFFF && regs.x.bx == 3, "the mouse is there");
    regs.x.ax = 7;
    regs.x.cx = 10;
    regs.x.dx = 20;
    int86(0x33, &regs, &regs);
    regs.x.ax = 3;
    int86(0x33, &regs, &regs);
    check(regs.x.cx == 10 && regs.x.dx == 0, "a range clamps the position");
    closegraph();
    return program_result();
}
