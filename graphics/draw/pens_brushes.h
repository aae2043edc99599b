// Internal helpers of the line settings: rebuilding the pens of a window's pages
// and the dash style of its user line pattern.
#pragma once

#include "draw/line_style.h"

// Rebuilds the pen of all four pages of the current window from draw_color and
// line_settings.
void CreateNewPen();

// The dash style for the current window's line_settings.upattern. Bound by the
// interface, called by nothing here: the pens take their style from
// userStyleFromPattern on the settings they were read with, so that style and
// thickness come from one reading.
gravo::draw::PenStyle CreateUserStyle();
