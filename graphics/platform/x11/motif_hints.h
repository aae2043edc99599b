// _MOTIF_WM_HINTS: how window managers are told which decorations and functions a
// window wants. A window with a title gets a border, title bar and window menu (and
// a minimise button when asked), and can be moved and closed but not resized; one
// without a title gets no decorations at all (it draws its own frame).
#pragma once

namespace gravo::platform::x11 {

struct MotifHints {
    unsigned long flags = 0;
    unsigned long functions = 0;
    unsigned long decorations = 0;
    long inputMode = 0;
    unsigned long status = 0;
};

inline MotifHints motifHints(bool titled, bool minimizable) {
    constexpr unsigned long kFunctions = 1, kDecorations = 2;
    constexpr unsigned long kFuncMove = 4, kFuncMinimize = 8, kFuncClose = 32;
    constexpr unsigned long kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32;
    MotifHints m;
    if (!titled) {
        m.flags = kDecorations;
        return m;
    }
    m.flags = kFunctions | kDecorations;
    m.functions = kFuncMove | kFuncClose | (minimizable ? kFuncMinimize : 0);
    m.decorations = kDecorBorder | kDecorTitle | kDecorMenu | (minimizable ? kDecorMinimize : 0);
    return m;
}

}  // namespace gravo::platform::x11
