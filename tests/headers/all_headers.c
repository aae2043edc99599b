/* Every public header, compiled under each C and C++ standard that programs are
 * built with (CMakeLists.txt beside this file): the build fails on a warning. */
#include <graphics.h>
#include <dibutil.h>
#include <conio.h>
#include <dos.h>
#ifndef _WIN32
#include <windows.h> /* the companion's, outside Windows */
#endif

int gravo_headers_compile(void) {
    return RED_VALUE(YELLOW) + (int)sizeof(struct linesettingstype);
}
