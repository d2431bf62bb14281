/*
 * Builds GDI+ pens and brushes through the flat API, packing the opacity into each colour with
 * TranslucentColor. Every creation is checked by its status, and the raw handle goes into an
 * owning pointer only on success, so callers must expect null.
 */
#include "graphics/model/TranslucentTools.h"

#include "graphics/color/LogColor.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"

using namespace Gdiplus;

void TGdiplusPenDeleter::operator()(GpPen* pen) const { DllExports::GdipDeletePen(pen); }

void TGdiplusBrushDeleter::operator()(GpBrush* brush) const { DllExports::GdipDeleteBrush(brush); }

ARGB TranslucentColor(BYTE alpha, const TLogColor* color)
{
    if (color == nullptr)
        return ARGB(alpha) << 24;
    // Alpha 128 with red 255, green 0 and blue 0 gives 0x80FF0000.
    return ARGB(alpha) << 24 | ARGB(color->GetRed()) << 16 | ARGB(color->GetGreen()) << 8
        | ARGB(color->GetBlue());
}

TTranslucentPen CreateTranslucentPen(BYTE alpha, const TMMIPen* pen)
{
    if (pen == nullptr || pen->GetStyle() == psInvisible)
        return nullptr;
    GpPen* made = nullptr;
    if (DllExports::GdipCreatePen1(TranslucentColor(alpha, pen->GetColor()),
                                   static_cast<REAL>(pen->GetWidth()), UnitWorld, &made)
        != Ok)
        return nullptr;
    // Owned before the dashes are worked out, so the pen is freed if that throws.
    TTranslucentPen result(made);
    const auto dashes = PenDashPattern(pen->GetStyle());
    // With no pattern the pen keeps GDI+'s default solid line.
    if (!dashes.empty())
        DllExports::GdipSetPenDashArray(made, dashes.data(), static_cast<INT>(dashes.size()));
    return result;
}

TTranslucentBrush CreateTranslucentBrush(int style, BYTE alpha, const TLogColor* fill,
                                         const TLogColor* back)
{
    const int hatch = BrushHatchStyle(style);
    // A negative hatch means the style has none, and a solid brush is made below.
    if (hatch >= 0) {
        GpHatch* made = nullptr;
        if (DllExports::GdipCreateHatchBrush(static_cast<GpHatchStyle>(hatch),
                                             TranslucentColor(alpha, fill),
                                             TranslucentColor(alpha, back), &made)
            != Ok)
            return nullptr;
        return TTranslucentBrush(made);
    }
    GpSolidFill* made = nullptr;
    // Invisible still gives a real brush, so null is left to mean failure.
    const BYTE fillAlpha = style == bsInvisible ? 0 : alpha;
    if (DllExports::GdipCreateSolidFill(TranslucentColor(fillAlpha, fill), &made) != Ok)
        return nullptr;
    return TTranslucentBrush(made);
}
