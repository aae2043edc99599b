/* GRAVO: a procedural 2D drawing interface. Windows served by threads of their own,
 * four pages per window, numbered and composed colors, pens, brushes, lines,
 * polygons, arcs, flood fill, memory images, and keyboard input.
 *
 * Usable from C and C++ (C linkage, plain types). Every drawing operation acts on
 * the current window; calling one when there is none ends the program with a
 * message. */
#ifndef GRAVO_GRAPHICS_H
#define GRAVO_GRAPHICS_H

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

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

/* ---- Colors ---- */
int converttorgb(int color);
int COLOR(int r, int g, int b);
int getmaxcolor(void);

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
char *grapherrormsg(int errorcode);

/* ---- Lines, rectangles, polygons, bars and clearing ---- */
void line(int x1, int y1, int x2, int y2);
void lineto(int x, int y);
void linerel(int dx, int dy);
void rectangle(int left, int top, int right, int bottom);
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

/* ---- Flood fill and memory images ---- */
void floodfill(int x, int y, int border);
int imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void *bitmap);
void putimage(int left, int top, const void *bitmap, int op);

/* ---- Printing ----
 * Prints the rectangle (left, top)-(right, bottom) of a window's visual page (or of
 * its active page when active is true) on a printer the user picks in the print
 * dialog: title (NULL: the window's caption) at the margins, in inches from the top
 * left corner of the printable area, and a quarter inch below it the picture,
 * width_inches wide with its proportions kept. window NULL means the current window.
 * Returns 0 when there is no printer or the dialog was cancelled, else nonzero. */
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

#ifdef __cplusplus
}
#endif

#ifndef __cplusplus
/* C has no default arguments: these let C programs write initgraph(&d, &m) or
 * initgraph(&d, &m, path), and closegraph() or closegraph(id). */
void GRAVO__initgraph_args(int *graphdriver, int *graphmode, ...);
void GRAVO__closegraph_args(int count, ...);
#define initgraph(...) GRAVO__initgraph_args(__VA_ARGS__)
#define closegraph(...) GRAVO__closegraph_args(0 __VA_OPT__(+1, __VA_ARGS__))
#endif

#endif /* GRAVO_GRAPHICS_H */
