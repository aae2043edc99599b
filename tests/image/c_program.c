/* A C program using the DIB utilities as a user would: draw on a page, take a device
 * bitmap of it, save it as a bitmap file, load it back, halve its colors through a
 * 4-bit RLE DIB, and draw it back beside the original. Exits 0 when every check holds.
 * The file is written to the path given as the only argument. */
#include <dibutil.h>
#include <graphics.h>
#include <stdio.h>

static int failures = 0;

static void check(int ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    setheadlessgravo(true);
    initwindow(200, 100, "dib", 0, 0, false, false);
    setfillstyle(SOLID_FILL, YELLOW);
    bar(10, 10, 60, 40);
    setcolor(LIGHTRED);
    circle(50, 50, 30);

    gravo_bitmap page = getbitmap(0, 0, 99, 99);
    check(page != NULL && bitmapwidth(page) == 100 && bitmapheight(page) == 100, "getbitmap");
    gravo_dib dib = BitmapToDIB(page, NULL);
    check(dib != NULL, "BitmapToDIB");
    check(SaveDIB(dib, argv[1]) == 0, "SaveDIB");
    DestroyDIB(dib);

    gravo_dib loaded = LoadDIB(argv[1]);
    check(loaded != NULL, "LoadDIB");
    char* bytes = lockdib(loaded);
    check(DIBWidth(bytes) == 100 && DIBHeight(bytes) == 100, "DIBWidth and DIBHeight");
    check(PaletteSize(bytes) == 0 && DIBNumColors(bytes) == 0, "24 bits: no color table");
    unlockdib(loaded);

    gravo_dib rle = ChangeBitmapFormat(page, 4, BI_RLE4, NULL);
    check(rle != NULL, "ChangeBitmapFormat to RLE4");
    gravo_palette palette = CreateDIBPalette(rle);
    check(palette != NULL, "CreateDIBPalette of 16 colors");
    gravo_bitmap back = DIBToBitmap(rle, palette);
    check(back != NULL, "DIBToBitmap of RLE4");
    putbitmap(100, 0, back);
    /* The sixteen numbered colors are in the 4-bit table: the copy is exact. */
    check(getpixel(130, 20) == YELLOW && getpixel(30, 20) == YELLOW, "yellow bar copied");
    check(getpixel(150, 20) == getpixel(50, 20), "circle copied");
    check(PalEntriesOnDevice(screencontext()) == 1, "32-bit screen");

    deletebitmap(back);
    deletepalette(palette);
    DestroyDIB(rle);
    DestroyDIB(loaded);
    deletebitmap(page);
    closegraph();
    return failures == 0 ? 0 : 1;
}
