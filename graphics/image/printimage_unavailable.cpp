// printimage where the printing layer is not built (the Windows build for now):
// there is no printer to print on, which the caller learns as from a system
// without one (0), and the user from one line on standard error.
#include <cstdio>

#include "graphics.h"

int printimage(const char* /*title*/, double /*width_inches*/, double /*border_left_inches*/,
               double /*border_top_inches*/, int /*left*/, int /*top*/, int /*right*/,
               int /*bottom*/, bool /*active*/, void* /*hwnd*/) {
    std::fputs("Printing is not available in this build of GRAVO.\n", stderr);
    return 0;
}
