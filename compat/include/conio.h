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
 * "while (kbhit()) getch();" ends. clrscr, gotoxy, putch, cputs and cprintf write
 * to the terminal. */
#ifndef GRAVO_COMPAT_CONIO_H
#define GRAVO_COMPAT_CONIO_H

#ifdef __cplusplus
extern "C" {
#endif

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

#ifdef __cplusplus
}
#endif

/* The library's getch and kbhit stop the program when no window is open; these
 * names take the versions above instead, also where <graphics.h> declares them. */
#define getch gravo_compat_getch
#define getche gravo_compat_getche
#define kbhit gravo_compat_kbhit

#endif /* GRAVO_COMPAT_CONIO_H */
