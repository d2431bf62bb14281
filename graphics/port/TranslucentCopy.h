#pragma once
// What the port does to show a graphic below full opacity, for the graphics
// that show themselves apart from the port's drawing: their child windows
// layered at the opacity, and a GDI bitmap copied through GDI+ with the
// alpha scaled by it.

#include <windows.h>

class TGraphic;

// The graphic's opacity as a constant alpha, clamped to 0 .. 255.
BYTE GraphicAlpha(const TGraphic& graphic);

// The window becomes layered at the graphic's opacity.
void ShowLayered(HWND window, const TGraphic& graphic);

// Copies the bitmap's source pixels, stretched onto the target rectangle of
// the device context, through the translucent image matrix of the opacity
// (PortGeometry.h). The bitmap must not be selected into a device context.
void DrawBitmapTranslucent(HDC dc, HBITMAP bitmap, HPALETTE palette, const RECT& target,
                           int sourceWidth, int sourceHeight, int opacity);
