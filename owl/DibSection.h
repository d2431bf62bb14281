#pragma once
// Pictures whose pixels the program reads and writes itself.

#include <windows.h>

namespace owl {

// A 32-bit top-down DIB section of the size, its pixels at *bits, for the
// device context given (or none); null when it cannot be made.
HBITMAP NewTopDownDibSection(HDC dc, int width, int height, void** bits);

} // namespace owl
