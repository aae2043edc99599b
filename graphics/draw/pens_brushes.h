// Internal helpers of the line settings: rebuilding the pens of a window's pages
// and the dash style of its user line pattern.
#pragma once

#include "draw/line_style.h"

// Rebuilds the pen of all four pages of the current window from draw_color and
// line_settings.
void CreateNewPen();

// The dash style for the current window's line_settings.upattern. A name the
// interface binds; the pens themselves are built from UserStyleFromPattern with the
// record already in hand, so nothing here calls it.
gravo::draw::PenStyle CreateUserStyle();
