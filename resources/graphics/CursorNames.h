#pragma once
// Resource names of the program's tool cursors. Plain macros: the resource
// script includes this header as well as the code.

#define CURSOR_CROSSHAIRS "CROSSHAIRS"
#define CURSOR_FINGER "FINGER"
#define CURSOR_SPREAD "SPREAD"
#define CURSOR_SQUARE "SQUARE"

