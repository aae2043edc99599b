/* The companion's headers as a program that asks for them sees them: its folder
 * first, so that its graphics.h and stdlib.h are the ones found (CMakeLists.txt
 * beside this file compiles it under each standard). */
#include <graphics.h>
#include <stdlib.h>
#include <conio.h>
#include <dos.h>
#ifdef __cplusplus
#include <iostream.h>
#include <fstream.h>
#include <iomanip.h>
#endif

int gravo_companion_headers_compile(void) {
    char digits[33];
    return (int)strlen(itoa(-1, digits, 16)) + random(6) + (int)sizeof(union REGS);
}
