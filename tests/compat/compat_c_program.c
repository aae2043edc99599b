/* A C program of the console era, built against the companion unchanged: conio.h,
 * dos.h and windows.h beside graphics.h. Its keys come from a pipe on standard input, then
 * from a window once one is open. Exits 0 when every check holds. */
#include <windows.h>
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
    check(kbhit() == 0, "at the end of the input no key waits");
    check(getch() == -1, "and getch gives -1");
    sound(440);
    delay(1);
    nosound();
    gotoxy(1, 1);
    cprintf("%s\n", "");

    setheadlessgravo(true);
    initwindow(40, 30, "compat", 0, 0, false, false);
    check(kbhit() == 0, "with a window open, kbhit asks the window");

    /* The mouse and palette calls from C, beside the companion's names. */
    {
        int x = 0, y = 0;
        struct palettetype palette;
        setmousequeuestatus(WM_LBUTTONDOWN, true);
        getmouseclick(WM_LBUTTONDOWN, &x, &y);
        check(x == -1 && y == -1 && !ismouseclick(WM_LBUTTONDOWN), "no click yet");
        setrgbpalette(WHITE, 1, 2, 3);
        getpalette(&palette);
        check(palette.size == 16 && palette.colors[BLACK] == BLACK, "the palette reads back");
        check(RED_VALUE(WHITE) == 1 && GREEN_VALUE(WHITE) == 2 && BLUE_VALUE(WHITE) == 3,
              "the parts of a changed entry");
        check(IS_PALETTE_COLOR(WHITE) && IS_RGB_COLOR(COLOR(9, 9, 9)), "numbers and composed colors");
        check(graphresult() == grOk, "no error");
    }

    /* The Windows-era names, as a game polls its keys. */
    {
        DWORD start = GetTickCount();
        BOOL quiet = FALSE;
        Sleep(5);
        check(GetTickCount() - start >= 5, "the tick count follows Sleep");
        check(GetAsyncKeyState(VK_LEFT) == 0 && (GetKeyState('A') & 0x8000) == 0, "no key held");
        check(GetActiveWindow() != NULL && GetActiveWindow() == GetForegroundWindow(),
              "the window has the focus");
        check(GetSystemMetrics(SM_CXSCREEN) > 0 && GetSystemMetrics(SM_CYSCREEN) > 0,
              "the screen's size");
        check(MessageBox(GetActiveWindow(), "Again?", "compat", MB_YESNO | MB_ICONQUESTION) == IDNO,
              "nobody answers a headless box");
        quiet = PlaySound(NULL, NULL, SND_ASYNC);
        check(quiet == TRUE, "stopping no sound");
    }
    closegraph();
    return failures == 0 ? 0 : 1;
}
