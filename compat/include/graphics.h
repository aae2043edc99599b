/* GRAVO companion for console-era programs: <graphics.h> as those programs took
 * it, the library's own header with what they used without including it:
 * <stdio.h>, <stdlib.h> (the companion's, with itoa and random) and <string.h>,
 * and outside Windows the companion's <windows.h> (on Windows the system's own
 * stands, for a program to include when it wants it).
 *
 * Found before the library's header because the companion's folder comes first
 * (pkg-config gravo-compat, the CMake target gravo::compat). */
#ifndef GRAVO_COMPAT_GRAPHICS_H
#define GRAVO_COMPAT_GRAPHICS_H

#pragma GCC system_header /* for #include_next */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef _WIN32
#include <windows.h>
#endif

/* <conio.h> names the colors with macros when it comes first; the library's
 * header names them in its enumeration. */
#ifdef GRAVO_COMPAT_CONIO_COLORS
#undef GRAVO_COMPAT_CONIO_COLORS
#undef BLACK
#undef BLUE
#undef GREEN
#undef CYAN
#undef RED
#undef MAGENTA
#undef BROWN
#undef LIGHTGRAY
#undef DARKGRAY
#undef LIGHTBLUE
#undef LIGHTGREEN
#undef LIGHTCYAN
#undef LIGHTRED
#undef LIGHTMAGENTA
#undef YELLOW
#undef WHITE
#endif

#if defined(__GNUC__)
#include_next <graphics.h>
#else
#error "the companion's graphics.h needs #include_next (GCC, Clang)"
#endif

#endif /* GRAVO_COMPAT_GRAPHICS_H */
