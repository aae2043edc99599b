// Driver, mode and error queries. Every window is one color driver in its high
// resolution mode, so the answers are fixed, apart from the mode name (the
// window's real size) and the window's error code.
#include <cstdio>

#include "draw/drawing_frame.h"
#include "graphics.h"

namespace {

// Indexed by minus the error code. Callers get non-const pointers through the
// C interface but must not write through them.
constexpr const char* msg[16] = {
    "No error",
    "Graphics not installed",
    "Graphics hardware not detected",
    "Device driver not found",
    "Invalid device driver file",
    "Insufficient memory to load driver",
    "Out of memory in scan fill",
    "Out of memory in flood fill",
    "Font file not found",
    "Not enough meory to load font",
    "Invalid mode for selected driver",
    "Graphics error",
    "Graphics I/O error",
    "Invalid font file",
    "Invalid font number",
    "Invalid device number",
};

// Room for "%d*%d VGAHI" with two of the longest ints; one per thread, so that
// threads asking at once do not write over each other's answer.
thread_local char mode[30];

constexpr const char* kUnknownError = "Unknown error";

struct ModeRange {
    int lo;
    int hi;
};

// Indexed by driver number + 1, from -1 (the detected driver) to PC3270; DETECT
// itself has no modes.
constexpr ModeRange kModeRanges[] = {
    {0, 2}, {-1, -1}, {0, 4}, {0, 5}, {0, 1}, {0, 1},
    {3, 3}, {0, 1},   {0, 0}, {0, 5}, {0, 2}, {0, 0},
};

}  // namespace

void detectgraph(int* graphdriver, int* graphmode) {
    if (graphdriver) *graphdriver = VGA;
    if (graphmode) *graphmode = VGAHI;
}

char* getdrivername() {
    static constexpr const char* kName = "EGAVGA";
    return const_cast<char*>(kName);
}

int getgraphmode() {
    return VGAHI;
}
int getmaxmode() {
    return VGAHI;
}

void getmoderange(int graphdriver, int* lomode, int* himode) {
    auto& w = gravo::draw::currentWindow();
    const unsigned index = static_cast<unsigned>(graphdriver) + 1u;
    const ModeRange range = index < std::size(kModeRanges) ? kModeRanges[index] : ModeRange{-1, -1};
    if (lomode == nullptr || himode == nullptr) {
        w.error_code = grError;
        return;
    }
    if (range.lo < 0) w.error_code = grInvalidDriver;
    *lomode = range.lo;
    *himode = range.hi;
}

char* getmodename(int /*mode_number*/) {
    const auto& w = gravo::draw::currentWindow();
    std::snprintf(mode, sizeof mode, "%d*%d VGAHI", w.width, w.height);
    return mode;
}

void setgraphmode(int /*mode*/) {
    graphdefaults();
    cleardevice();
}

void restorecrtmode() {}

int graphresult() {
    auto& w = gravo::draw::currentWindow();
    return w.error_code.exchange(grOk);
}

char* grapherrormsg(int errorcode) {
    // A fixed text rather than a null pointer: callers print the answer directly.
    if (errorcode < -15 || errorcode > 0) return const_cast<char*>(kUnknownError);
    return const_cast<char*>(msg[-errorcode]);
}
