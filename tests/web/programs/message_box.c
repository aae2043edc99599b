/* Two message boxes, one after the other: Yes/No, then OK/Cancel. Each answer is
 * printed as "answer <button id>" (1 OK, 2 Cancel, 6 Yes, 7 No). */
#include <graphics.h>
#include <stdio.h>

enum { OK_CANCEL = 0x01, YES_NO = 0x04, QUESTION = 0x20, INFORMATION = 0x40 };

int main(void) {
    initwindow(240, 100, "Message box", 0, 0, false, true);
    outtextxy(4, 4, "Asking...");
    printf("answer %d\n", GRAVO__messagebox("Keep the drawing?", "Question", YES_NO | QUESTION));
    fflush(stdout);
    printf("answer %d\n", GRAVO__messagebox("All done.", "Information", OK_CANCEL | INFORMATION));
    fflush(stdout);
    closegraph(WIN_ALL);
    return 0;
}
