/* GRAVO: a procedural 2D drawing interface. Windows served by threads of their own,
 * four pages per window, numbered and composed colors, palettes, pens, brushes,
 * lines, polygons, arcs, flood fill, memory images, text, keyboard and mouse input.
 *
 * Usable from C and C++ (C linkage, plain types). Every drawing operation acts on
 * the current window; calling one when there is none ends the program with a
 * message.
 *
 * Threads. Any thread may call any function, and several may at once; no call
 * corrupts memory or races with another. There is one current window for the
 * whole process, not one per thread: initwindow and setcurrentwindow on one thread
 * change where every thread's drawing goes, and threads that share a window share
 * its settings (color, fill, line style, viewport, position). Each call is whole:
 * it acts on the window it found current when it began, even if another thread
 * makes another window current meanwhile. A program that draws from several
 * threads therefore draws into one window, or makes the threads take turns.
 *  - A window closed while another thread draws on it stays whole until that
 *    call returns; the call draws nothing more. The next call finds no current
 *    window (and ends the program), unless another window has been made current.
 *  - A call that cannot have the window's pages within 5 seconds (another call
 *    holds them) is dropped; the first dropped call of each window says so on
 *    standard error.
 *  - getch may be called from several threads: each byte goes to one of them, and
 *    both bytes of a special key (0, then its code) go to the same thread, so
 *    kbhit tells each thread about the bytes it may take. A getch that waits
 *    while its window is closed ends the program as a call without a current
 *    window does, once the keys typed before the close have been read. */
#ifndef GRAVO_GRAPHICS_H
#define GRAVO_GRAPHICS_H

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include <gravo/declarations_begin.h>

/* ---- Settings records ---- */
struct arccoordstype { int x, y; int xstart, ystart; int xend, yend; };
struct fillsettingstype { int pattern; int color; };
struct linesettingstype { int linestyle; unsigned upattern; int thickness; };
struct textsettingstype { int font; int direction; int charsize; int horiz; int vert; };
struct viewporttype { int left, top, right, bottom; int clip; };

/* ---- Enumerations ---- */
enum { WIN_CURRENT = -1, WIN_ALL = -2, WIN_NONE = -3 };

enum colors {
    BLACK, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

enum line_styles { SOLID_LINE, DOTTED_LINE, CENTER_LINE, DASHED_LINE, USERBIT_LINE };
enum line_widths { NORM_WIDTH = 1, THICK_WIDTH = 3 };

enum fill_styles {
    EMPTY_FILL, SOLID_FILL, LINE_FILL, LTSLASH_FILL, SLASH_FILL, BKSLASH_FILL, LTBKSLASH_FILL,
    HATCH_FILL, XHATCH_FILL, INTERLEAVE_FILL, WIDE_DOT_FILL, CLOSE_DOT_FILL, USER_FILL
};

enum graphics_drivers {
    DETECT, CGA, MCGA, EGA, EGA64, EGAMONO, IBM8514, HERCMONO, ATT400, VGA, PC3270
};

enum graphics_modes {
    CGAC0 = 0, CGAC1 = 1, CGAC2 = 2, CGAC3 = 3, CGAHI = 4,
    MCGAC0 = 0, MCGAC1 = 1, MCGAC2 = 2, MCGAC3 = 3, MCGAMED = 4, MCGAHI = 5,
    EGALO = 0, EGAHI = 1,
    EGA64LO = 0, EGA64HI = 1,
    EGAMONOHI = 3,
    HERCMONOHI = 0,
    ATT400C0 = 0, ATT400C1 = 1, ATT400C2 = 2, ATT400C3 = 3, ATT400MED = 4, ATT400HI = 5,
    VGALO = 0, VGAMED = 1, VGAHI = 2,
    PC3270HI = 0,
    IBM8514LO = 0, IBM8514HI = 1
};

enum graph_errors {
    grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grFileNotFound = -3, grInvalidDriver = -4,
    grNoLoadMem = -5, grNoScanMem = -6, grNoFloodMem = -7, grFontNotFound = -8, grNoFontMem = -9,
    grInvalidMode = -10, grError = -11, grIOerror = -12, grInvalidFont = -13,
    grInvalidFontNum = -14, grInvalidDeviceNum = -15, grInvalidVersion = -18
};

enum putimage_ops { COPY_PUT, XOR_PUT, OR_PUT, AND_PUT, NOT_PUT };

enum font_names {
    DEFAULT_FONT, TRIPLEX_FONT, SMALL_FONT, SANS_SERIF_FONT, GOTHIC_FONT, SCRIPT_FONT,
    SIMPLEX_FONT, TRIPLEX_SCR_FONT, COMPLEX_FONT, EUROPEAN_FONT, BOLD_FONT
};
enum horiz { LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT };
enum vertical { BOTTOM_TEXT, VCENTER_TEXT, TOP_TEXT };
enum { HORIZ_DIR = 0, VERT_DIR = 1 };
enum { USER_CHAR_SIZE = 0 };

/* ---- Windows and the current window ---- */
#ifdef __cplusplus
int initwindow(int width, int height, const char *title = "Windows GRAVO", int left = 0,
               int top = 0, bool dbflag = false, bool closeflag = true);
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver = "");
void closegraph(int window = WIN_ALL);
#else
int initwindow(int width, int height, const char *title, int left, int top, bool dbflag,
               bool closeflag);
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
void closegraph(int window);
#endif
int getcurrentwindow(void);
void setcurrentwindow(int window);
void showerrorbox(const char *msg);
/* Chooses windows without a display (their screen is a bitmap in memory) for the
 * rest of the process; call before the first window. */
void setheadlessgravo(bool headless);

/* ---- Keyboard ---- */
int kbhit(void);
int getch(void);

/* ---- Mouse ----
 * Each kind of mouse message keeps the positions (window pixels; the wheel's are
 * screen pixels) of its messages in a queue of its own. By default a queue keeps
 * only the newest position of its kind; setmousequeuestatus(kind, true) makes it
 * keep every one, oldest first. A kind that is none of these records grError
 * (see graphresult) and changes nothing. The calls are safe while the window
 * thread records new messages, and from several threads at once. */
/* The kinds carry the window system's own message numbers; a program that includes
 * <windows.h> first already has them as its macros. */
#ifndef WM_MOUSEMOVE
enum mouse_kinds {
    WM_MOUSEMOVE = 0x200, WM_LBUTTONDOWN = 0x201, WM_LBUTTONUP = 0x202, WM_LBUTTONDBLCLK = 0x203,
    WM_RBUTTONDOWN = 0x204, WM_RBUTTONUP = 0x205, WM_RBUTTONDBLCLK = 0x206,
    WM_MBUTTONDOWN = 0x207, WM_MBUTTONUP = 0x208, WM_MBUTTONDBLCLK = 0x209, WM_MOUSEWHEEL = 0x20A
};
#endif
/* Whether a position of this kind is waiting. */
bool ismouseclick(int kind);
/* Takes the oldest waiting position of this kind into *x and *y (either may be
 * null), or -1 and -1 when none is waiting. */
void getmouseclick(int kind, int *x, int *y);
/* Forgets every waiting position of this kind. */
void clearmouseclick(int kind);
/* The position of the last mouse message of any kind, the wheel's included (in
 * screen pixels); 0, 0 before the first and after graphdefaults. */
int mousex(void);
int mousey(void);
/* Calls handler(x, y) for every message of this kind from then on; null removes
 * it. Handlers run on the window thread while it handles the message, and the
 * window does nothing else meanwhile: a handler must return quickly and must not
 * block (no getch, delay or waiting for the program) nor draw (the window table
 * belongs to the program's thread). Let it note what happened, for the program's
 * thread to act on. */
void registermousehandler(int kind, void (*handler)(int x, int y));
#ifdef __cplusplus
void setmousequeuestatus(int kind, bool keep_all = true);
#else
void setmousequeuestatus(int kind, bool keep_all);
#endif

/* ---- Pages, refresh and timing ---- */
void refreshgravo(int x1, int y1, int x2, int y2);
void refreshallgravo(void);
void setrefreshinggravo(bool value);
bool getrefreshinggravo(void);
void setactivepage(int page);
int getactivepage(void);
void setvisualpage(int page);
int getvisualpage(void);
void swapbuffers(void);
void delay(int msec);
/* Program time, the clock delay uses: milliseconds since the process first asked
 * for it, and a sleep on it. Under gravo-run (GRAVO_CLOCK=virtual) it stands still
 * while the program works and jumps when it sleeps. The companion's GetTickCount
 * and Sleep are these two. */
unsigned long getprogramtimegravo(void);
void sleepgravo(unsigned long msec);

/* ---- Colors ----
 * A color value is a palette number 0 to 15 (the enumeration colors) or a
 * composed color: COLOR(r, g, b) gives the palette number of a triple that an
 * entry holds, and otherwise the triple with a mark above its low 24 bits (red in
 * bits 0-7, green 8-15, blue 16-23). Any value above 15 taken as unsigned is a
 * composed color. */
int converttorgb(int color);
int COLOR(int r, int g, int b);
int getmaxcolor(void);

/* ---- Palette ----
 * Sixteen entries, shared by all windows, give the palette numbers their colors;
 * every opened window (and graphdefaults, setgraphmode) puts the defaults back.
 * The pages hold true colors, so changing an entry changes no pixel already drawn:
 * it changes later drawing only. Drawing after the change with a palette number
 * uses the entry's new color, also through the drawing, fill and background colors
 * that open windows had chosen before; getpixel names a pixel by the entries as
 * they are then. A bad entry number records grError and changes nothing. */
enum { MAXCOLORS = 15 };
/* colors[i] is the color of entry i: a palette number k when the entry holds the
 * default color of k (so the defaults read 0 to 15), else a composed color. */
struct palettetype { unsigned char size; int colors[MAXCOLORS + 1]; };
void getpalette(struct palettetype *palette);
/* Entry colornum takes the color: a palette number k gives it the default color
 * of k, a composed color that color. */
void setpalette(int colornum, int color);
/* The first palette->size entries (at most 16), each as setpalette; -1 leaves an
 * entry as it is. */
void setallpalette(const struct palettetype *palette);
/* The default palette (size 16, colors 0 to 15); the library owns it. */
struct palettetype *getdefaultpalette(void);
int getpalettesize(void);
/* Entry colornum takes red, green and blue (the low 8 bits of each). */
void setrgbpalette(int colornum, int red, int green, int blue);

/* ---- Line and fill settings, window colors ---- */
void setcolor(int color);
int getcolor(void);
void setbkcolor(int color);
int getbkcolor(void);
void setwritemode(int mode);
void getlinesettings(struct linesettingstype *lineinfo);
void setlinestyle(int linestyle, unsigned upattern, int thickness);
void getfillsettings(struct fillsettingstype *fillinfo);
void setfillstyle(int pattern, int color);
void setfillpattern(const char *upattern, int color);
void getfillpattern(char *pattern);

/* ---- Viewport, position, sizes and defaults ---- */
void setviewport(int left, int top, int right, int bottom, int clip);
void getviewsettings(struct viewporttype *viewport);
void moveto(int x, int y);
void moverel(int dx, int dy);
int getx(void);
int gety(void);
int getmaxx(void);
int getmaxy(void);
void setaspectratio(int xasp, int yasp);
void getaspectratio(int *xasp, int *yasp);
int getwindowwidth(void);
int getwindowheight(void);
int getmaxwidth(void);
int getmaxheight(void);
void graphdefaults(void);

/* Functions that write results through pointers do nothing with a null pointer
 * (setfillpattern and getmoderange then leave grError for graphresult). */

/* ---- Driver, mode and error queries ---- */
void detectgraph(int *graphdriver, int *graphmode);
char *getdrivername(void);
int getgraphmode(void);
int getmaxmode(void);
void getmoderange(int graphdriver, int *lomode, int *himode);
char *getmodename(int mode_number);
void setgraphmode(int mode);
void restorecrtmode(void);
int graphresult(void);
/* A code without a message of its own gives "Unknown error", never a null pointer. */
char *grapherrormsg(int errorcode);

/* ---- Lines, rectangles, polygons, bars and clearing ---- */
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
/* Out of memory (or a count of points that cannot be in memory) draws nothing and
 * leaves grNoScanMem for graphresult; floodfill leaves grNoFloodMem. */
void drawpoly(int numpoints, const int *polypoints);
void fillpoly(int numpoints, const int *polypoints);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, int topflag);
void putpixel(int x, int y, int color);
int getpixel(int x, int y);
int getdisplaycolor(int color);
void cleardevice(void);
void clearviewport(void);

/* ---- Arcs, circles, ellipses and sectors ---- */
void arc(int x, int y, int stangle, int endangle, int radius);
void ellipse(int x, int y, int stangle, int endangle, int xradius, int yradius);
void circle(int x, int y, int radius);
void fillellipse(int x, int y, int xradius, int yradius);
void sector(int x, int y, int stangle, int endangle, int xradius, int yradius);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void getarccoords(struct arccoordstype *arccoords);

/* ---- Text ----
 * Strings are Latin-1 bytes; a byte without a glyph draws the font's replacement.
 * DEFAULT_FONT is an 8 x 8 bitmap font scaled by whole multiples (charsize 1 is 8
 * pixels a character, 2 is 16, ...; 0 draws as 1), painted in the drawing color.
 * The other ten fonts are stroked: lines in the drawing color and line thickness.
 * Charsize 4 is a font's natural size; charsize 1 to 10 scale it by 0.57, 0.60,
 * 0.75, 1, 1.27, 1.60, 1.95, 2.30, 2.65 and 3.00 (in textwidth and textheight
 * too), and charsize USER_CHAR_SIZE scales by the factors of setusercharsize
 * instead. A stroked font's box runs from its top line, where its tallest glyphs
 * reach (a little above the capitals), down to its baseline; descenders hang
 * below it.
 * Text follows the viewport, its clipping and the write mode; only the glyphs'
 * pixels are painted, never a background.
 * Justification places the text's box (textwidth by textheight; turned for
 * VERT_DIR) on the screen's axes: LEFT_TEXT puts its left column at x,
 * CENTER_TEXT its middle, RIGHT_TEXT its right column; TOP_TEXT puts its top
 * row at y, VCENTER_TEXT its middle, BOTTOM_TEXT its bottom row. VERT_DIR turns
 * the text a quarter counter-clockwise: it reads upwards.
 * outtext draws at the current position and moves it on by textwidth exactly when
 * the direction is HORIZ_DIR and the justification LEFT_TEXT.
 * A charsize above 10 draws (and reads back) as 10. A bad argument (font:
 * grInvalidFontNum; direction, charsize below 0, justification, user factors not
 * above 0: grError) changes nothing and is reported by graphresult. A null
 * string draws nothing and measures 0. */
void outtext(const char *textstring);
void outtextxy(int x, int y, const char *textstring);
void settextstyle(int font, int direction, int charsize);
void gettextsettings(struct textsettingstype *texttypeinfo);
void settextjustify(int horiz, int vert);
void setusercharsize(int multx, int divx, int multy, int divy);
int textwidth(const char *textstring);
int textheight(const char *textstring);

/* ---- Flood fill and memory images ---- */
void floodfill(int x, int y, int border);
int imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void *bitmap);
/* putimage draws the pixel rows stored in the block after its header, so a block
 * may be copied, moved or saved and read back. */
void putimage(int left, int top, const void *bitmap, int op);

/* ---- Image files ---- */
/* A window of the library, as the image and printing operations take it; NULL
 * means the current window. Declared in the one form the Windows headers also use,
 * so that a program may include both. */
#ifndef GRAVO_HWND_DECLARED /* also by the companion's <windows.h>: once for C99 */
#define GRAVO_HWND_DECLARED
typedef struct HWND__ *HWND;
#endif
/* Reads a BMP, GIF, JPEG, PNG, ICO, WMF or EMF file (asking for one when the name
 * is NULL) and draws it stretched to the corners given, both included. A file that
 * cannot be read draws nothing and shows no box: graphresult then gives
 * grFileNotFound (it cannot be opened) or grIOerror (it cannot be read, or holds no
 * picture of these kinds), and a line on standard error names the file.
 * File names written for Windows work on every system, for reading and writing
 * pictures and bitmap files: where the name as given does not exist, '\' is taken
 * as '/', and a part of the path whose letters differ only in case from one entry of
 * its folder is taken as that entry (from two such entries none is guessed). */
/* Saves the rectangle between the corners (clamped to the window) as a BMP file, or
 * as PNG when the name ends in .png; asks for a name when it is NULL. The file is
 * written whole or not at all: a failed write leaves any old file of that name as it
 * was. 0 when the dialog was cancelled, or when no file was written (the reason is
 * then a line on standard error). */
#ifdef __cplusplus
void readimagefile(const char *filename = 0, int left = 0, int top = 0, int right = 2147483647,
                   int bottom = 2147483647);
int writeimagefile(const char *filename = 0, int left = 0, int top = 0, int right = 2147483647,
                   int bottom = 2147483647, bool active = true, HWND hwnd = 0);
#else
void readimagefile(const char *filename, int left, int top, int right, int bottom);
int writeimagefile(const char *filename, int left, int top, int right, int bottom, bool active,
                   HWND hwnd);
#endif

/* ---- Printing ----
 * Prints the rectangle (left, top)-(right, bottom) of a window's visual page (or of
 * its active page when active is true) on a printer the user picks in the print
 * dialog: title (NULL: the window's caption) at the margins, in inches from the top
 * left corner of the printable area, and a quarter inch below it the picture,
 * width_inches wide with its proportions kept. window NULL means the current window.
 * Returns 1 once the printing system has accepted the job, 0 when nothing was printed:
 * no printer, the dialog cancelled, or a job not accepted (standard error says why). */
#ifdef __cplusplus
int printimage(const char *title = NULL, double width_inches = 7, double border_left_inches = 0.75,
               double border_top_inches = 0.75, int left = 0, int top = 0,
               int right = 2147483647, int bottom = 2147483647, bool active = true,
               void *window = NULL);
#else
int printimage(const char *title, double width_inches, double border_left_inches,
               double border_top_inches, int left, int top, int right, int bottom, bool active,
               void *window);
#endif

/* ---- Key state and the window system, for Windows-era programs ----
 * What the companion's <windows.h> builds GetAsyncKeyState, GetKeyState,
 * GetActiveWindow, GetSystemMetrics and MessageBox on; any program may call them. */
/* The state of a key by its virtual-key code (the window system's numbers: letters
 * and digits are their upper-case characters, VK_LEFT is 0x25 ...), or of a mouse
 * button (1 left, 2 right, 4 middle), as bits: */
enum { GRAVO__KEY_DOWN = 1, GRAVO__KEY_PRESSED = 2, GRAVO__KEY_TOGGLED = 4 };
/* GRAVO__KEY_DOWN while the key is down now; GRAVO__KEY_PRESSED when it went down
 * since the previous call that took it (take_pressed true clears it for the next
 * one); GRAVO__KEY_TOGGLED when it went down an odd number of times. Keys count
 * while one of the program's windows has the keyboard focus: when the focus goes
 * to another program they read as released. Mouse buttons follow the pointer's
 * messages in the windows' client areas. Shift, Ctrl and Alt read under their
 * generic codes and under those of each side. A code outside 0 to 255 gives 0. */
int GRAVO__keystate(int virtual_key, bool take_pressed);
/* The program's window that has the keyboard focus (as readimagefile and
 * writeimagefile take windows), or NULL. */
HWND GRAVO__focuswindow(void);
/* The screen's size in pixels. */
void GRAVO__screensize(int *width, int *height);
/* A message box: "caption: text" on standard error, and a dialog where a display
 * is. style takes the window system's numbers: the buttons in its low 4 bits (0 OK,
 * 1 OK and Cancel, 4 Yes and No; others show OK), the icon in bits 4 to 7 (0x10
 * error, 0x20 question, 0x30 warning, 0x40 information). The result is the button
 * pressed: 1 OK, 2 Cancel, 6 Yes, 7 No. A box that nobody can answer (no display,
 * no dialog tool) or that is closed without a button gives OK, Cancel or No. */
int GRAVO__messagebox(const char *text, const char *caption, unsigned style);

/* C has no default arguments: this lets C programs write initgraph(&d, &m) or
 * initgraph(&d, &m, path) (the macro below). */
void GRAVO__initgraph_args(int *graphdriver, int *graphmode, ...);

#include <gravo/declarations_end.h>
#ifdef __cplusplus
/* The same, for programs that pass the two ints themselves. */
inline void getmouseclick(int kind, int &x, int &y) { getmouseclick(kind, &x, &y); }
#endif

/* The parts of a color value as it draws now: a palette number through its entry,
 * a composed color as it is. */
static inline int RED_VALUE(int color) { return converttorgb(color) & 0xFF; }
static inline int GREEN_VALUE(int color) { return (converttorgb(color) >> 8) & 0xFF; }
static inline int BLUE_VALUE(int color) { return (converttorgb(color) >> 16) & 0xFF; }
/* Which of the two a color value is: exactly one holds for every value. */
static inline bool IS_PALETTE_COLOR(int color) { return color >= 0 && color <= MAXCOLORS; }
static inline bool IS_RGB_COLOR(int color) { return color < 0 || color > MAXCOLORS; }

#ifndef __cplusplus
#define initgraph(...) GRAVO__initgraph_args(__VA_ARGS__)
/* closegraph() or closegraph(id): the last of WIN_ALL and the id given, in plain C99. */
#define closegraph(...) \
    closegraph((int[]){WIN_ALL, __VA_ARGS__}[sizeof((int[]){WIN_ALL, __VA_ARGS__}) / sizeof(int) - 1])
#endif

#endif /* GRAVO_GRAPHICS_H */
