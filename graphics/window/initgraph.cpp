// initgraph: a window sized after an old display driver and mode, titled
// "Windows GRAVO" at the screen's corner, closing ends the process. Also the entry
// points through which C programs call initgraph and closegraph with or without
// their optional arguments.
#include <cstdarg>

#include "graphics.h"
#include "window/window_table.h"

namespace {

struct ClientSize {
    int width = 0;
    int height = 0;
};

// Modes 0 to 3 at 320 x 200 and mode 4 at 640 x 200: the rows of the colour
// adapters of that generation.
ClientSize lowResolution(int mode) {
    if (mode >= 0 && mode <= 3) return {320, 200};
    if (mode == 4) return {640, 200};
    return {};
}

ClientSize sizeFor(int driver, int mode) {
    switch (driver) {
        case CGA:
            return lowResolution(mode);
        case MCGA:
            if (mode == MCGAHI) return {640, 480};
            return lowResolution(mode);
        case EGA:
        case EGA64:
            if (mode == EGALO) return {640, 200};
            if (mode == EGAHI) return {640, 350};
            return {};
        case EGAMONO:
            return {640, 350};
        case IBM8514:
            if (mode == IBM8514LO) return {640, 480};
            if (mode == IBM8514HI) return {1024, 768};
            return {};
        case HERCMONO:
            return {720, 348};
        case ATT400:
            if (mode == ATT400HI) return {640, 400};
            return lowResolution(mode);
        case VGA:
            if (mode == VGALO) return {640, 200};
            if (mode == VGAMED) return {640, 350};
            if (mode == VGAHI) return {640, 480};
            return {};
        case PC3270:
            return {720, 350};
        default:  // not a driver: sized as CGA, flagged after opening
            return lowResolution(mode);
    }
}

}  // namespace

void initgraph(int* graphdriver, int* graphmode, const char* /*pathtodriver*/) {
    if (graphdriver == nullptr || graphmode == nullptr) return;
    if (*graphdriver == DETECT) {
        *graphdriver = VGA;
        *graphmode = VGAHI;
    }
    const int driver = *graphdriver;
    const ClientSize size = sizeFor(driver, *graphmode);
    const int id = initwindow(size.width, size.height, "Windows GRAVO", 0, 0, false, true);
    if (driver >= DETECT && driver <= PC3270) return;
    // The window just opened, whatever another thread has made current since.
    if (const gravo::WindowRef opened = GRAVO__WindowTable.at(id))
        opened->error_code = grInvalidDriver;
    else
        GRAVO__GetWindowDataPtr(nullptr)->error_code = grInvalidDriver;
}

extern "C" void GRAVO__initgraph_args(int* graphdriver, int* graphmode, ...) {
    initgraph(graphdriver, graphmode, "");
}


