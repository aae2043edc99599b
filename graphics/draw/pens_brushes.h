// Internal helpers of the line settings: rebuilding the pens of a window's pages
// and the dash style of its user line pattern.
#pragma once

#include "draw/line_style.h"

// Rebuilds the pen of all four pages of the current window from draw_color and
// line_settings.
void CreateNewPen();

// The dash style for the current window's line_settings.upattern.
gravo::draw::PenStyle CreateUserStyle();
