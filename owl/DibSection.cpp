/*
 * Describes a 32-bit bitmap to GDI, which allocates it together with its pixel memory.
 */
#include "owl/DibSection.h"

namespace owl {

HBITMAP NewTopDownDibSection(HDC dc, int width, int height, void** bits)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // Negative height stores the top row first: pixel (x, y) is at index y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

} // namespace owl
