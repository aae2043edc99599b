// The library's window class "GRAVOLibrary" and the process-attach hook that
// registers it once.
#pragma once

#include <cstdint>

inline constexpr const char* kGravoWindowClass = "GRAVOLibrary";
inline constexpr unsigned long kProcessDetach = 0;
inline constexpr unsigned long kProcessAttach = 1;

// The module instance the class is registered for; null in this system. Bound by
// the interface: the attach hook stores it, nothing reads it back.
extern void* GRAVO__hInstance;

// Attach: stores the instance and registers the class (false when that fails, after
// the error box). Detach: unregisters it. Only the first call does anything, and
// initwindow's attach is the only call, so the detach branch never runs.
bool processAttachHook(void* instance, unsigned long reason, void* reserved);
bool registerWindowClass();
// Bound by the interface; only a detach calls it, which no process of this system
// sends (the class lives as long as the process).
void unregisterWindowClass();
