#pragma once
// GDI+ pens and brushes for graphics drawn with an opacity below 255: the
// opacity becomes the alpha of every colour. The caller owns what is made.

#include <windows.h>

// GDI+ needs the COM property types that the lean Windows header leaves out.
#include <objidl.h>
#include <gdiplus.h>

#include <memory>

class TLogColor;
class TMMIPen;

struct TGdiplusPenDeleter {
    void operator()(Gdiplus::GpPen* pen) const;
};

struct TGdiplusBrushDeleter {
    void operator()(Gdiplus::GpBrush* brush) const;
};

using TTranslucentPen = std::unique_ptr<Gdiplus::GpPen, TGdiplusPenDeleter>;
using TTranslucentBrush = std::unique_ptr<Gdiplus::GpBrush, TGdiplusBrushDeleter>;

// (alpha, red, green, blue) of the colour's value; black for no colour.
Gdiplus::ARGB TranslucentColor(BYTE alpha, const TLogColor* color);

// A pen of the pen's colour with the alpha, its width in world units and
// the dash pattern of its style. Null for an Invisible pen, which draws no
// outline, for no pen and when GDI+ makes none.
TTranslucentPen CreateTranslucentPen(BYTE alpha, const TMMIPen* pen);

// Styles 3 to 20: a hatch brush, foreground the fill colour and background
// the background colour, both with the alpha. Style 2 (Invisible): the fill
// colour with alpha 0. Every other style: the fill colour with the alpha.
// Null when GDI+ makes none.
TTranslucentBrush CreateTranslucentBrush(int style, BYTE alpha, const TLogColor* fill,
                                         const TLogColor* back);
