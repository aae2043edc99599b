/* A C program of the console era, built against the companion unchanged: conio.h
 * and dos.h beside graphics.h. Its keys come from a pipe on standard input, then
 * from a window once one is open. Exits 0 when every check holds. */
#include <conio.h>
#include <dos.h>
#include <graphics.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static int failures = 0;

static void check(int ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

int main(void) {
    int fds[2];
    if (pipe(fds) != 0 || write(fds[1], "ok", 2) != 2) return 2;
    close(fds[1]);
    dup2(fds[0], 0);

    check(kbhit() == 1, "a byte waits in the pipe");
    check(getch() == 'o', "first byte");
    check(getche() == 'k', "second byte, echoed");
    check(kbhit() == 1, "the end of the input reads at once");
    check(getch() == -1, "then -1");
    sound(440);
    delay(1);
    nosound();
    gotoxy(1, 1);
    cprintf("%s\n", "");

    setheadlessgravo(true);
    initwindow(40, 30, "compat", 0, 0, false, false);
    check(kbhit() == 0, "with a window open, kbhit asks the window");
    closegraph();
    return failures == 0 ? 0 : 1;
}
