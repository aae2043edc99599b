/* closegraph after a key; the program goes on without a window for two seconds and
 * ends with status 3. */
#include <graphics.h>
#include <stdio.h>

int main(void) {
    initwindow(240, 100, "Close graph", 0, 0, false, true);
    outtextxy(4, 4, "A key closes the window");
    getch();
    closegraph(WIN_ALL);
    printf("closed\n");
    fflush(stdout);
    delay(2000);
    printf("done\n");
    return 3;
}
