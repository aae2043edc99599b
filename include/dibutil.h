/* GRAVO's DIB utilities: device-independent bitmaps (DIBs) packed into one movable
 * memory block, in the bitmap file layout of BMP files; device bitmaps and palettes
 * to and from them; changes of bit depth and compression (RLE8, RLE4).
 *
 * Usable from C and C++ (C linkage, plain types). The handle types are opaque:
 *   gravo_dib      a movable block holding one packed DIB: header, color table,
 *                  pixel rows. Whoever receives one owns it and frees it with
 *                  DestroyDIB. lockdib gives the address of its bytes (the packed DIB)
 *                  until the matching unlockdib.
 *   gravo_bitmap   a device bitmap in the pages' pixel format; freed with deletebitmap.
 *   gravo_palette  a logical palette; freed with deletepalette.
 *   gravo_context  a device context, for PalEntriesOnDevice.
 * Functions taking the address of a packed DIB (PaletteSize, DIBNumColors, DIBWidth,
 * DIBHeight, FindDIBBits) expect the caller to hold the block locked.
 *
 * A device bitmap of a page: getbitmap copies a rectangle of the active page of the
 * current window, putbitmap draws one back. Failures are null results or codes. */
#ifndef GRAVO_DIBUTIL_H
#define GRAVO_DIBUTIL_H

#include <stdint.h>
#include <stdio.h>

#include <gravo/declarations_begin.h>

typedef struct gravo_dib_block *gravo_dib;
typedef struct gravo_bitmap_object *gravo_bitmap;
typedef struct gravo_palette_object *gravo_palette;
typedef struct gravo_context_object *gravo_context;

/* The 40-byte header at the start of a packed DIB, field for field. */
typedef struct gravo_dib_header {
    uint32_t biSize;          /* header size: 40 */
    int32_t biWidth;          /* width in pixels */
    int32_t biHeight;         /* height in rows; the bottom row is stored first */
    uint16_t biPlanes;        /* 1 */
    uint16_t biBitCount;      /* bits per pixel: 1, 4, 8 or 24 */
    uint32_t biCompression;   /* BI_RGB, BI_RLE8 or BI_RLE4 */
    uint32_t biSizeImage;     /* bytes of pixel rows; 0: not given */
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;       /* color table entries; 0: the full table of the bit count */
    uint32_t biClrImportant;
} gravo_dib_header;

#ifndef BI_RGB
enum gravo_dib_compression { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2 };
#endif

/* ---- DIBs and bitmap files ---- */
gravo_dib BitmapToDIB(gravo_bitmap bitmap, gravo_palette palette);
/* 0 written (also for a DIB without the 40-byte header: the file is left empty),
 * 3 the DIB cannot be locked, 4 the file cannot be created or written, 20 no DIB.
 * The file is written whole or not at all: on a failure an old file of that name
 * stays as it was. */
int SaveDIB(gravo_dib dib, const char *fileName);
int DestroyDIB(gravo_dib dib);
uint16_t PaletteSize(const char *dib);
uint16_t DIBNumColors(const char *dib);
int32_t DIBWidth(const char *dib);
int32_t DIBHeight(const char *dib);
char *FindDIBBits(char *dib);
/* Reads a bitmap file from the current position of an open stream; the stream is
 * neither opened nor closed here. Offsets in the file count from that position; a
 * stream that cannot seek (a pipe) is read straight on. */
gravo_dib ReadDIBFile(FILE *file);
/* Reads a bitmap file by name; only a regular file is opened (a FIFO or a device
 * is refused, as a missing file is, with the message box "File not found"). */
gravo_dib LoadDIB(const char *fileName);
gravo_dib CreateDIB(uint32_t width, uint32_t height, uint16_t bitCount);

/* ---- Palettes and format changes ---- */
gravo_bitmap DIBToBitmap(gravo_dib dib, gravo_palette palette);
gravo_palette CreateDIBPalette(gravo_dib dib);
int PalEntriesOnDevice(gravo_context context);
gravo_palette GetSystemPalette(void);
gravo_dib AllocRoomForDIB(gravo_dib_header header, gravo_bitmap bitmap);
gravo_dib ChangeBitmapFormat(gravo_bitmap bitmap, uint16_t bitCount, uint32_t compression,
                             gravo_palette palette);
gravo_dib ChangeDIBFormat(gravo_dib dib, uint16_t bitCount, uint32_t compression);

/* ---- Handles ---- */
/* The address of the packed DIB, until the matching unlockdib; null for no DIB or
 * when it cannot be locked. Locks nest. */
char *lockdib(gravo_dib dib);
void unlockdib(gravo_dib dib);
/* A new device bitmap of the rectangle of the active page from (left, top) by
 * |right - left| + 1 times |bottom - top| + 1 pixels, as getimage measures it
 * (parts outside the page black); null when memory runs out. */
gravo_bitmap getbitmap(int left, int top, int right, int bottom);
/* Draws a device bitmap onto the active page with its top left corner at (left, top),
 * as putimage with COPY_PUT does. */
void putbitmap(int left, int top, gravo_bitmap bitmap);
int bitmapwidth(gravo_bitmap bitmap);
int bitmapheight(gravo_bitmap bitmap);
void deletebitmap(gravo_bitmap bitmap);
void deletepalette(gravo_palette palette);
/* The screen's device context, valid for the whole run (nothing to release). */
gravo_context screencontext(void);

#include <gravo/declarations_end.h>

#endif
