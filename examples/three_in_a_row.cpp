// Three in a row: two players take turns clicking the squares of a 3 x 3 board,
// crosses first. Three of a kind in a row, column or diagonal wins and is struck
// through; a click after the game starts a new one. The line under the board says
// whose turn it is and how a game ended. Escape ends the program.
#include <graphics.h>

const int CELL = 100;           // side of a square, in pixels
const int LEFT = 20, TOP = 20;  // where the board starts
const int SIZE = 3 * CELL;
const int STATUS_Y = TOP + SIZE + 12;  // the status line, under the board

int board[3][3];  // 0 empty, 1 cross, 2 circle

void drawBoard() {
    cleardevice();
    setcolor(WHITE);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    for (int i = 1; i < 3; ++i) {
        line(LEFT + i * CELL, TOP, LEFT + i * CELL, TOP + SIZE);
        line(LEFT, TOP + i * CELL, LEFT + SIZE, TOP + i * CELL);
    }
}

// Replaces the status line with a new text.
void status(const char* text) {
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, STATUS_Y, getmaxx(), getmaxy());
    setcolor(WHITE);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(LEFT, STATUS_Y, text);
}

int centerX(int col) {
    return LEFT + col * CELL + CELL / 2;
}
int centerY(int row) {
    return TOP + row * CELL + CELL / 2;
}

void drawCross(int row, int col) {
    const int x = centerX(col), y = centerY(row), r = CELL / 3;
    setcolor(LIGHTRED);
    line(x - r, y - r, x + r, y + r);
    line(x - r, y + r, x + r, y - r);
}

void drawCircle(int row, int col) {
    setcolor(LIGHTBLUE);
    circle(centerX(col), centerY(row), CELL / 3);
}

// The player who has three in a row, and which three; 0 when nobody has.
int winner(int& r1, int& c1, int& r2, int& c2) {
    static const int lines[8][6] = {
        {0, 0, 0, 1, 0, 2}, {1, 0, 1, 1, 1, 2}, {2, 0, 2, 1, 2, 2},  // rows
        {0, 0, 1, 0, 2, 0}, {0, 1, 1, 1, 2, 1}, {0, 2, 1, 2, 2, 2},  // columns
        {0, 0, 1, 1, 2, 2}, {0, 2, 1, 1, 2, 0},                      // diagonals
    };
    for (const auto& l : lines) {
        const int p = board[l[0]][l[1]];
        if (p != 0 && p == board[l[2]][l[3]] && p == board[l[4]][l[5]]) {
            r1 = l[0], c1 = l[1], r2 = l[4], c2 = l[5];
            return p;
        }
    }
    return 0;
}

bool boardFull() {
    for (auto& row : board)
        for (int cell : row)
            if (cell == 0) return false;
    return true;
}

// Waits for a left click and returns it; false when Escape was pressed instead.
// A quick second click arrives as a double click: it counts as a click too.
bool waitForClick(int& x, int& y) {
    for (;;) {
        if (ismouseclick(WM_LBUTTONDOWN)) {
            getmouseclick(WM_LBUTTONDOWN, &x, &y);
            return true;
        }
        if (ismouseclick(WM_LBUTTONDBLCLK)) {
            getmouseclick(WM_LBUTTONDBLCLK, &x, &y);
            return true;
        }
        if (kbhit() && getch() == 27) return false;
        delay(10);
    }
}

int main() {
    initwindow(LEFT * 2 + SIZE, TOP * 2 + SIZE + 24, "Three in a row");
    // Keep every click, not just the newest: quick players lose no move.
    setmousequeuestatus(WM_LBUTTONDOWN, true);
    setmousequeuestatus(WM_LBUTTONDBLCLK, true);
    int player = 1;
    bool over = false;
    drawBoard();
    status("Crosses to play");
    int x, y;
    while (waitForClick(x, y)) {
        if (over) {  // a new game
            for (auto& row : board)
                for (int& cell : row) cell = 0;
            player = 1;
            over = false;
            drawBoard();
            status("Crosses to play");
            continue;
        }
        const int col = (x - LEFT) / CELL, row = (y - TOP) / CELL;
        if (x < LEFT || y < TOP || col > 2 || row > 2 || board[row][col] != 0) continue;
        board[row][col] = player;
        if (player == 1)
            drawCross(row, col);
        else
            drawCircle(row, col);
        player = 3 - player;
        int r1, c1, r2, c2;
        if (const int won = winner(r1, c1, r2, c2)) {
            setcolor(YELLOW);
            line(centerX(c1), centerY(r1), centerX(c2), centerY(r2));
            status(won == 1 ? "Crosses win! Click to play again"
                            : "Circles win! Click to play again");
            over = true;
        } else if (boardFull()) {
            status("A draw. Click to play again");
            over = true;
        } else {
            status(player == 1 ? "Crosses to play" : "Circles to play");
        }
    }
    closegraph();
    return 0;
}
