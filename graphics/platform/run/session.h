// A scripted run: the run's settings (run_settings.h), read once when first needed;
// the player that posts the script's events into a window's queue as a window
// system reports them (Window::keyInput / pointerInput); pictures of the windows
// at the moments asked for; the summary. Outside a scripted run every call here
// returns at once.
//
// The player plays on the program's threads, at the moments the library tells it
// of: the program polls input and finds none, it is about to wait for input, a page
// is shown, program time passed. At each it plays the events up to the next wait
// that is not over ("wait MS" in program time; "wait input" until the next such
// moment of polling or waiting) and, after each event, waits until the window's
// thread has handled it, so a run's course depends on the program and the script
// alone. A program waiting for input while the script waits for time makes the
// time pass; one waiting with the script used up ends (status 0), as one that only
// polls does after the idle time. Calls on a window's own thread (a mouse handler)
// play nothing.
#pragma once

#include <string_view>

#include "platform/window.h"

namespace gravo::platform::run {

// Reads the settings and, for a scripted run, starts its clock (program_clock.h)
// and its summary. Once; every entry below calls it.
void start();

// A backend made this window (its owner thread) / the window goes.
void windowCreated(Window& window);
void windowDestroyed(Window& window);

// The program polled the window's input and found none.
void inputPolled(Window* window);
// The program is about to wait for input of the window: true when something was
// played, so the program looks at its input again before it waits.
bool waitingForInput(Window* window);
// The window shows a new page (swapbuffers, setvisualpage).
void pageShown(Window* window);
// Program time passed (program_clock.h).
void timePassed();

// For the summary: an error code the interface recorded, its text; the
// no-window message; a close by the close box that ends the process.
void interfaceError(int code, std::string_view text);
void noWindowMessage();
void closedByCloseBox();

}  // namespace gravo::platform::run
