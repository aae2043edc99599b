// Registration of the window class "GRAVOLibrary": double clicks reported, the
// window procedure WndProc, black behind the system's own repaints.
#include "window/class_registration.h"

#include <mutex>

#include "graphics.h"
#include "platform/window_class.h"
#include "window/window_procedure.h"

void* GRAVO__hInstance = nullptr;

bool registerWindowClass() {
    namespace p = gravo::platform;
    const p::WindowClass windowClass{kGravoWindowClass, p::cs::DoubleClicks | p::cs::SaveBits,
                                     &WndProc, 0x000000};
    if (p::registerClass(windowClass)) return true;
    showerrorbox(nullptr);
    return false;
}

void unregisterWindowClass() {
    gravo::platform::unregisterClass(kGravoWindowClass);
}

// Threads may open their first windows at once: the first call does the work and
// the others wait for it, then return true as any later call does (a failed
// registration is shown and reported once, by the call that tried).
bool processAttachHook(void* instance, unsigned long reason, void* /*reserved*/) {
    static std::mutex calling;
    static bool called = false;
    std::lock_guard lock(calling);
    if (called) return true;
    called = true;
    switch (reason) {
        case kProcessDetach:  // never the first call: initwindow attaches
            unregisterWindowClass();
            return true;
        case kProcessAttach:
            GRAVO__hInstance = instance;
            return registerWindowClass();
        default:
            return true;
    }
}
