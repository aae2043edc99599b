/* GRAVO companion for console-era programs: the console calls of <conio.h>.
 *
 * Reached only through its own include folder (pkg-config gravo-compat, or the
 * CMake target gravo::compat); nothing here enters the system include path.
 *
 * getch, getche and kbhit read the current GRAVO window when one is open (as the
 * library's own getch and kbhit do) and the terminal otherwise, without waiting
 * for Enter and without echo; a special key on the terminal (arrows, Home, End,
 * Page Up and Down, Insert, Delete, F1 to F4) reads as 0 then the same code the
 * window gives. At the end of the input (a file or pipe that has ended, or
 * standard input closed) kbhit is 0 and getch returns -1, so that
 * "while (kbhit()) getch();" ends.
 *
 * The screen calls write the terminal's escape sequences to standard output (on
 * Windows the console is switched to reading them). Text attributes take effect
 * at once, for everything written to the terminal from then on, printf's output
 * included. Until a program chooses a color the terminal keeps its own. */
#ifndef GRAVO_COMPAT_CONIO_H
#define GRAVO_COMPAT_CONIO_H

#include <gravo/declarations_begin.h>

int gravo_compat_getch(void);
int gravo_compat_getche(void);
int gravo_compat_kbhit(void);

/* Clears the terminal and puts the cursor at its top left corner. */
void clrscr(void);
/* Puts the terminal's cursor at column x, row y, both counted from 1. */
void gotoxy(int x, int y);
int putch(int c);
int cputs(const char *text);
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* The cursor's column and row, from 1: where gotoxy and clrscr put it, moved on by
 * what putch, cputs and cprintf wrote (line ends, carriage returns, backspaces,
 * tabs, wrapping at the terminal's width). Only the companion's own output is
 * followed: text written through printf or other streams does not move it. */
int wherex(void);
int wherey(void);

/* Text attributes, as on a PC's text screen: the foreground color (0 to 15; BLINK
 * added makes it blink), the background (0 to 7; higher values take their low
 * three bits) and both in one byte, foreground in bits 0 to 3, background in bits
 * 4 to 6, blinking in bit 7. */
void textcolor(int newcolor);
void textbackground(int newcolor);
void textattr(int newattr);
/* The bright and the normal form of the foreground color (for the terminal's own
 * color: bold and not bold); normvideo gives the terminal its own colors back. */
void highvideo(void);
void lowvideo(void);
void normvideo(void);

/* Clears from the cursor to the end of its line; removes the cursor's line, moving
 * the lines below it up; inserts an empty line there, moving the lines below down.
 * The cursor stays where it is. */
void clreol(void);
void delline(void);
void insline(void);

#include <gravo/declarations_end.h>

#define BLINK 128

/* The sixteen colors' names, for programs that include <conio.h> without
 * <graphics.h>. <graphics.h> has them too, as its enumeration colors: the
 * companion's <graphics.h> withdraws these macros before it, and when it came
 * first, they are not defined here. Nor are they where the library's folder comes
 * before the companion's (so its <graphics.h> would not be the one found): the
 * library's header would then meet them. */
#if !defined(GRAVO_GRAPHICS_H) && defined(__has_include_next)
#if __has_include_next(<graphics.h>)
#define GRAVO_COMPAT_CONIO_COLORS
#define BLACK 0
#define BLUE 1
#define GREEN 2
#define CYAN 3
#define RED 4
#define MAGENTA 5
#define BROWN 6
#define LIGHTGRAY 7
#define DARKGRAY 8
#define LIGHTBLUE 9
#define LIGHTGREEN 10
#define LIGHTCYAN 11
#define LIGHTRED 12
#define LIGHTMAGENTA 13
#define YELLOW 14
#define WHITE 15
#endif
#endif

/* The library's getch and kbhit stop the program when no window is open; these
 * names take the versions above instead, also where <graphics.h> declares them. */
#define getch gravo_compat_getch
#define getche gravo_compat_getche
#define kbhit gravo_compat_kbhit

#endif /* GRAVO_COMPAT_CONIO_H */
