// The port's text operations: drawing, measuring and invalidating a label.

#include "graphics/port/PortLabel.h"

#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/color/LogColor.h"
#include "graphics/model/TextPen.h"
#include "graphics/model/TranslucentTools.h"
#include "graphics/port/Port.h"

#include <memory>

using namespace Gdiplus;

namespace {

// Half transparent whatever the label's opacity.
constexpr BYTE TranslucentTextAlpha = 128;

// One deleter serves the three GDI+ handle types by overload. unique_ptr skips it for a null
// handle, so a failed create call needs no separate cleanup.
struct TGdiplusDeleter {
    void operator()(GpGraphics* graphics) const { DllExports::GdipDeleteGraphics(graphics); }
    void operator()(GpFont* font) const { DllExports::GdipDeleteFont(font); }
    void operator()(GpFontFamily* family) const { DllExports::GdipDeleteFontFamily(family); }
};

template <class T>
using TGdiplusPtr = std::unique_ptr<T, TGdiplusDeleter>;

const TTextPen& TextPenOf(const TMMILabel& label)
{
    return label.GetTextPen() != nullptr ? *label.GetTextPen() : *gDefaultTextPen;
}

// Gives an empty pointer when the family or the font can't be made. The family is needed only
// while the font is created and is released on return.
TGdiplusPtr<GpFont> FallbackFont()
{
    GpFontFamily* family = nullptr;
    if (DllExports::GdipCreateFontFamilyFromName(FallbackLabelFace, nullptr, &family) != Ok)
        return nullptr;
    const TGdiplusPtr<GpFontFamily> owned(family);
    GpFont* font = nullptr;
    DllExports::GdipCreateFont(family, FallbackLabelPoints, FontStyleRegular, UnitPoint, &font);
    return TGdiplusPtr<GpFont>(font);
}

// DrawString of the label's text in the logical font; a font GDI+ refuses
// is replaced by the fallback font.
void DrawTranslucentText(HDC dc, const TMMILabel& label, const LOGFONTA& logFont)
{
    // The surface is owned before the brush and fonts are made, so it is destroyed after them on
    // the way out.
    GpGraphics* graphics = nullptr;
    if (DllExports::GdipCreateFromHDC(dc, &graphics) != Ok)
        return;
    const TGdiplusPtr<GpGraphics> surface(graphics);
    const TTranslucentLabelText text = TranslucentLabelText(label);
    GpSolidFill* fill = nullptr;
    if (DllExports::GdipCreateSolidFill(text.Color, &fill) != Ok)
        return;
    const TTranslucentBrush brush(fill);
    GpFont* font = nullptr;
    // The result is not checked here: GDI+ takes only fonts it supports, such as TrueType, and on
    // refusal the font stays null, which makes the draw call below report InvalidParameter.
    DllExports::GdipCreateFontFromLogfontA(dc, &logFont, &font);
    const TGdiplusPtr<GpFont> labelFont(font);
    // A layout rectangle of zero width and height sets only the starting point; the text is
    // neither wrapped nor cut to it.
    const RectF layout(text.Origin.X, text.Origin.Y, 0.0f, 0.0f);
    const wchar_t* chars = label.GetWideText();
    // Only InvalidParameter leads to the second attempt. Success and other errors both end here,
    // so the text isn't drawn twice. The length -1 means that the text ends at its null character.
    if (DllExports::GdipDrawString(graphics, chars, -1, labelFont.get(), &layout, nullptr, fill)
        != InvalidParameter)
        return;
    const TGdiplusPtr<GpFont> fallback = FallbackFont();
    DllExports::GdipDrawString(graphics, chars, -1, fallback.get(), &layout, nullptr, fill);
}

} // namespace

TTranslucentLabelText TranslucentLabelText(const TMMILabel& label)
{
    const TMMIPoint& start = label.FirstCorner();
    return {TranslucentColor(TranslucentTextAlpha, TextPenOf(label).GetColor()),
            PointF(static_cast<REAL>(start.X), static_cast<REAL>(start.Y))};
}

void TPort::DrawLabel(TMMILabel* label)
{
    const HDC dc = GetDC();
    if (dc == nullptr || label == nullptr)
        return;
    // Measuring has to come before the pen's font is selected below, because MeasureLabel takes
    // the label's extent in whatever font the device context holds at that moment.
    if (label->NeedsMeasure())
        MeasureLabel(label);
    const wchar_t* text = label->GetWideText();
    if (text == nullptr || *text == L'\0')
        return;
    // The font of the text pen for every font kind, stock kinds included.
    HFONT font = TextPenOf(*label).CreateGdiFont();
    HGDIOBJ previous = SelectObject(dc, font);
    // Only an opacity of exactly 255 is drawn by GDI. With no tab stops given, TabbedTextOutW uses
    // its default ones, as the measuring call does, so tabs take the same room in both.
    if (label->GetOpacity() == 255) {
        TabbedTextOutW(dc, label->Left(), label->Top(), text, label->GetTextLength(), 0, nullptr,
                       0);
        SelectObject(dc, previous);
        DeleteObject(font);
        return;
    }
    // The GDI font serves here only to describe itself: its LOGFONT is read while the handle is
    // still valid, then the context gets its old font back before this one is deleted, and GDI+
    // builds its own font from the copy.
    LOGFONTA logFont = {};
    GetObjectA(font, sizeof logFont, &logFont);
    SelectObject(dc, previous);
    DeleteObject(font);
    DrawTranslucentText(dc, *label, logFont);
}

// Stores two sizes in the label, and does so even when it has no text. It selects no font itself,
// so the caller must have the right one selected in the port.
void TPort::MeasureLabel(TMMILabel* label)
{
    const HDC dc = GetDC();
    if (dc == nullptr || label == nullptr)
        return;
    TMMIPoint size;
    TMMIPoint drawn;
    if (const wchar_t* text = label->GetWideText()) {
        // The rectangle with the font the port has selected, a stock one for
        // kinds 1, 2 and 6; the text as DrawLabel draws it, in the font of
        // the text pen.
        const int length = label->GetTextLength();
        const DWORD extent = GetTabbedTextExtentW(dc, text, length, 0, nullptr);
        // The extent packs the width in its low word and the height in its high word. The factors
        // give it the sign of the axes: 120 by 16 becomes (120, -16) where YDirection() is -1. The
        // drawn size below stays unsigned.
        size.Set(LOWORD(extent) * GraphSpace->XDirection(),
                 HIWORD(extent) * GraphSpace->YDirection());
        const TTextPen& pen = TextPenOf(*label);
        // A pen with a stock font is measured a second time, since the selected stock font and the
        // font DrawLabel creates can differ in size. For other pens the first extent serves for
        // both.
        const SIZE drawnExtent = pen.StockFont() >= 0 ? pen.DrawnTextExtent(dc, text, length)
                                                      : SIZE{LOWORD(extent), HIWORD(extent)};
        drawn.Set(static_cast<int>(drawnExtent.cx), static_cast<int>(drawnExtent.cy));
    }
    label->SetExtent(&size);
    label->SetDrawnSize(drawn);
}

void TPort::InvalidateLabel(TMMILabel* label, int erase)
{
    if (label == nullptr || !IsAttached())
        return;
    if (label->NeedsMeasure()) {
        // The label's pen goes into the port first, because MeasureLabel measures with the
        // selected font. The painted bounds are asked for only after the new sizes are stored.
        SetTextPen(label->GetTextPen());
        MeasureLabel(label);
    }
    TMathRect painted;
    label->GetPaintedBounds(painted);
    InvalidateArea(&painted, erase);
}
