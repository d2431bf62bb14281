#pragma once
// The numbers the drawing port hands to GDI and GDI+ for a graphic,
// computed apart from the drawing itself: where a line ends, which raster
// operation copies a bitmap, and the rectangles, arcs and colour matrix of
// the translucent (GDI+) path.

#include "graphics/model/MMIPoint.h"

#include <windows.h>

// GDI+ needs the COM property types that the lean Windows header leaves out.
#include <objidl.h>
#include <gdiplus.h>

#include <array>

class TGraphic;

// The point a line from `from` to `to` is drawn to: one unit beyond `to`,
// away from `from` along each axis the line runs on, because GDI leaves out
// a line's last pixel.
TMMIPoint LineEndPoint(const TMMIPoint& from, const TMMIPoint& to);

// The StretchBlt raster operation of a pen's raster-operation index 0 to 8;
// a copy for any other index.
DWORD BitmapRasterOp(int rop);

// A translucent rectangle or ellipse: its outline one unit out at the left
// and top and one unit wider and higher, then the inside, painted over the
// inner half of the outline.
struct TTranslucentBox {
    Gdiplus::Rect Outline;
    Gdiplus::Rect Fill;
};
TTranslucentBox TranslucentBox(const TGraphic& graphic);

// One piece of the path of a translucent rounded rectangle: a line from
// From to To, or an arc in Box from Start sweeping Sweep degrees.
struct TPathPiece {
    enum TKind { Line, Arc };
    TKind Kind;
    Gdiplus::Point From;
    Gdiplus::Point To;
    Gdiplus::Rect Box;
    float Start;
    float Sweep;
};

// The pieces in path order, clockwise from the top edge, with corner arcs
// of half the corner size as radius; the figure is closed after them.
using TRoundRectPath = std::array<TPathPiece, 6>;
TRoundRectPath RoundRectPath(const TGraphic& graphic);

// The colour matrix of a translucent bitmap: identity but for the alpha,
// scaled by opacity / 255.
Gdiplus::ColorMatrix TranslucentImageMatrix(int opacity);
