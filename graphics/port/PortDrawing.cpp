// The port's drawing operations: a graphic of opacity 255 is drawn with
// plain GDI and the tools realised into the device context; any other
// opacity with GDI+ on the same device context, from tools made for the
// call with the opacity as alpha. GDI+'s smoothing and text rendering are
// left at their defaults: no anti-aliasing is asked for. A shape that GDI
// does not take as it is (too large for a window, or beyond GDI's
// coordinates) is drawn as its outline cut to the shown range; so is a
// turned ellipse or rounded rectangle.

#include "graphics/port/Port.h"

#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "foundation/WrapArithmetic.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TranslucentTools.h"
#include "graphics/port/PortGeometry.h"
#include "graphics/port/Regions.h"
#include "graphics/port/ShownOutline.h"
#include "graphics/port/TranslucentCopy.h"
#include "shapes/Line.h"
#include "shapes/MMIBitmap.h"
#include "shapes/MMIIcon.h"
#include "shapes/Metafile.h"
#include "shapes/Pie.h"
#include "shapes/Polyshape.h"

#include <algorithm>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr int Opaque = 255;

bool IsOpaque(const TGraphic& graphic) { return graphic.GetOpacity() == Opaque; }

// A GDI+ drawing surface on a device context for one call.
class TGdiplusCanvas {
  public:
    explicit TGdiplusCanvas(HDC dc)
    {
        if (DllExports::GdipCreateFromHDC(dc, &Graphics) != Ok)
            Graphics = nullptr;
    }
    ~TGdiplusCanvas()
    {
        if (Graphics != nullptr)
            DllExports::GdipDeleteGraphics(Graphics);
    }
    TGdiplusCanvas(const TGdiplusCanvas&) = delete;
    TGdiplusCanvas& operator=(const TGdiplusCanvas&) = delete;

    explicit operator bool() const { return Graphics != nullptr; }
    GpGraphics* Get() const { return Graphics; }

  private:
    GpGraphics* Graphics = nullptr;
};

struct TPathDeleter {
    void operator()(GpPath* path) const { DllExports::GdipDeletePath(path); }
};
using TPath = std::unique_ptr<GpPath, TPathDeleter>;

TPath NewPath()
{
    GpPath* path = nullptr;
    if (DllExports::GdipCreatePath(FillModeAlternate, &path) != Ok)
        return nullptr;
    return TPath(path);
}

// The graphic's own pen and brush with its opacity as alpha.
TTranslucentPen GraphicPen(const TGraphic& graphic)
{
    return CreateTranslucentPen(GraphicAlpha(graphic), graphic.GetPen());
}

TTranslucentBrush GraphicBrush(const TGraphic& graphic)
{
    const TMMIBrush* brush = graphic.GetBrush();
    if (brush == nullptr)
        return nullptr;
    return CreateTranslucentBrush(brush->GetStyle(), GraphicAlpha(graphic), brush->GetColor(),
                                  brush->GetBackColor());
}

std::vector<Point> GdiplusPoints(const TOutline& outline)
{
    std::vector<Point> converted;
    converted.reserve(outline.size());
    for (const POINT& point : outline)
        converted.emplace_back(point.x, point.y);
    return converted;
}

std::vector<TWidePoint> ShapePoints(const TPolyshape& shape)
{
    return WidePoints(shape.GetPointArray(), shape.GetVertexCount());
}

TWideRect BoxOf(const TGraphic& graphic)
{
    return {graphic.Left(), graphic.Top(), graphic.Right(), graphic.Bottom()};
}

// The box of two corners in any order.
TWideRect BoxOf(const TMMIPoint& first, const TMMIPoint& second)
{
    return BoundsOf({{first.X, first.Y}, {second.X, second.Y}});
}

// Whether the device context's world transform turns what is drawn. Wine
// draws the arcs of Ellipse and RoundRect upright, in the box of their
// turned corners; a turned ellipse or rounded rectangle goes to GDI as its
// outline polygon, whose points turn one by one.
bool Turns(HDC dc)
{
    XFORM transform = {};
    return GetWorldTransform(dc, &transform) != FALSE
        && (transform.eM12 != 0.0F || transform.eM21 != 0.0F);
}

// With the realised pen and brush.
void DrawPolygonOutline(HDC dc, const TOutline& outline)
{
    if (!outline.empty())
        Polygon(dc, outline.data(), static_cast<int>(outline.size()));
}

// A closed outline with a pen and a brush: the realised ones for an opaque
// graphic, else the graphic's own at its opacity through GDI+.
void DrawClosedOutline(HDC dc, const TGraphic& graphic, const TOutline& outline)
{
    if (outline.empty())
        return;
    if (IsOpaque(graphic)) {
        DrawPolygonOutline(dc, outline);
        return;
    }
    const std::vector<Point> points = GdiplusPoints(outline);
    TGdiplusCanvas canvas(dc);
    if (!canvas)
        return;
    const INT count = static_cast<INT>(points.size());
    if (const TTranslucentPen pen = GraphicPen(graphic))
        DllExports::GdipDrawPolygonI(canvas.Get(), pen.get(), points.data(), count);
    if (const TTranslucentBrush brush = GraphicBrush(graphic))
        DllExports::GdipFillPolygonI(canvas.Get(), brush.get(), points.data(), count,
                                     FillModeAlternate);
}

void DrawPolylines(HDC dc, const std::vector<TOutline>& runs)
{
    for (const TOutline& run : runs)
        Polyline(dc, run.data(), static_cast<int>(run.size()));
}

enum class TBoxShape { Rectangle, Ellipse };

void DrawTranslucentBox(HDC dc, const TGraphic& graphic, TBoxShape shape)
{
    TGdiplusCanvas canvas(dc);
    if (!canvas)
        return;
    const TTranslucentBox box = TranslucentBox(graphic);
    if (const TTranslucentPen pen = GraphicPen(graphic)) {
        const Rect& r = box.Outline;
        if (shape == TBoxShape::Rectangle)
            DllExports::GdipDrawRectangleI(canvas.Get(), pen.get(), r.X, r.Y, r.Width, r.Height);
        else
            DllExports::GdipDrawEllipseI(canvas.Get(), pen.get(), r.X, r.Y, r.Width, r.Height);
    }
    if (const TTranslucentBrush brush = GraphicBrush(graphic)) {
        const Rect& r = box.Fill;
        if (shape == TBoxShape::Rectangle)
            DllExports::GdipFillRectangleI(canvas.Get(), brush.get(), r.X, r.Y, r.Width, r.Height);
        else
            DllExports::GdipFillEllipseI(canvas.Get(), brush.get(), r.X, r.Y, r.Width, r.Height);
    }
}

} // namespace

void TPort::DrawArc(const TEllipticalArc* arc)
{
    if (arc == nullptr || Device.Dc == nullptr)
        return;
    const TMMIPoint& first = arc->FirstCorner();
    const TMMIPoint& second = arc->SecondCorner();
    const TMMIPoint* start = arc->GetStartPoint();
    const TMMIPoint* end = arc->GetEndPoint();
    if (start == nullptr || end == nullptr)
        return;
    const TWideRect box = BoxOf(first, second);
    if (!GdiTakesAsIs(box))
        DrawPolylines(Device.Dc, ShownArc(box, {start->X, start->Y}, {end->X, end->Y}));
    else
        Arc(Device.Dc, first.X, first.Y, second.X, second.Y, start->X, start->Y, end->X, end->Y);
}

void TPort::DrawPie(const TPie* pie)
{
    if (pie == nullptr || Device.Dc == nullptr)
        return;
    const TMMIPoint& first = pie->FirstCorner();
    const TMMIPoint& second = pie->SecondCorner();
    const TMMIPoint* start = pie->GetStartPoint();
    const TMMIPoint* end = pie->GetEndPoint();
    if (start == nullptr || end == nullptr)
        return;
    const TWideRect box = BoxOf(first, second);
    if (!GdiTakesAsIs(box))
        DrawPolygonOutline(Device.Dc, ShownPie(box, {start->X, start->Y}, {end->X, end->Y}));
    else
        Pie(Device.Dc, first.X, first.Y, second.X, second.Y, start->X, start->Y, end->X, end->Y);
}

void TPort::DrawEllipse(const TGraphic* graphic)
{
    if (graphic == nullptr || Device.Dc == nullptr)
        return;
    const TWideRect box = BoxOf(*graphic);
    if (!GdiTakesAsIs(box) || Turns(Device.Dc))
        DrawClosedOutline(Device.Dc, *graphic, ShownEllipse(box));
    else if (IsOpaque(*graphic))
        Ellipse(Device.Dc, graphic->Left(), graphic->Top(), graphic->Right(), graphic->Bottom());
    else
        DrawTranslucentBox(Device.Dc, *graphic, TBoxShape::Ellipse);
}

void TPort::DrawRectangle(const TGraphic* graphic)
{
    if (graphic == nullptr || Device.Dc == nullptr)
        return;
    const TWideRect box = BoxOf(*graphic);
    if (!GdiTakesAsIs(box))
        DrawClosedOutline(Device.Dc, *graphic,
                          ShownPolygon({{box.Left, box.Top},
                                        {box.Right, box.Top},
                                        {box.Right, box.Bottom},
                                        {box.Left, box.Bottom}}));
    else if (IsOpaque(*graphic))
        Rectangle(Device.Dc, graphic->Left(), graphic->Top(), graphic->Right(), graphic->Bottom());
    else
        DrawTranslucentBox(Device.Dc, *graphic, TBoxShape::Rectangle);
}

void TPort::DrawPolygon(const TPolyshape* shape)
{
    if (shape == nullptr || Device.Dc == nullptr)
        return;
    DrawClosedOutline(Device.Dc, *shape, ShownPolygon(ShapePoints(*shape)));
}

// A run of the polyline for each stretch in view: one run, all its points,
// when GDI takes it as it is.
void TPort::DrawPolyline(const TPolyshape* shape)
{
    if (shape == nullptr || Device.Dc == nullptr)
        return;
    const std::vector<TOutline> runs = ShownPolyline(ShapePoints(*shape));
    if (IsOpaque(*shape)) {
        DrawPolylines(Device.Dc, runs);
        return;
    }
    TGdiplusCanvas canvas(Device.Dc);
    const TPath path = NewPath();
    const TTranslucentPen pen = GraphicPen(*shape);
    if (!canvas || !path || !pen || runs.empty())
        return;
    for (const TOutline& run : runs) {
        const std::vector<Point> points = GdiplusPoints(run);
        DllExports::GdipStartPathFigure(path.get());
        DllExports::GdipAddPathLine2I(path.get(), points.data(), static_cast<INT>(points.size()));
    }
    DllExports::GdipDrawPath(canvas.Get(), pen.get(), path.get());
}

void TPort::DrawRoundRect(const TGraphic* graphic)
{
    if (graphic == nullptr || Device.Dc == nullptr)
        return;
    const TWideRect box = BoxOf(*graphic);
    if (!GdiTakesAsIs(box) || Turns(Device.Dc)) {
        const int corner = RoundRectCorner(graphic);
        DrawClosedOutline(Device.Dc, *graphic, ShownRoundRect(box, corner, corner));
        return;
    }
    if (IsOpaque(*graphic)) {
        const int corner = RoundRectCorner(graphic);
        RoundRect(Device.Dc, graphic->Left(), graphic->Top(), graphic->Right(), graphic->Bottom(),
                  corner, corner);
        return;
    }
    TGdiplusCanvas canvas(Device.Dc);
    const TPath path = NewPath();
    if (!canvas || !path)
        return;
    for (const TPathPiece& piece : RoundRectPath(*graphic)) {
        if (piece.Kind == TPathPiece::Line)
            DllExports::GdipAddPathLineI(path.get(), piece.From.X, piece.From.Y, piece.To.X,
                                         piece.To.Y);
        else
            DllExports::GdipAddPathArcI(path.get(), piece.Box.X, piece.Box.Y, piece.Box.Width,
                                        piece.Box.Height, piece.Start, piece.Sweep);
    }
    DllExports::GdipClosePathFigure(path.get());
    if (const TTranslucentPen pen = GraphicPen(*graphic))
        DllExports::GdipDrawPath(canvas.Get(), pen.get(), path.get());
    if (const TTranslucentBrush brush = GraphicBrush(*graphic))
        DllExports::GdipFillPath(canvas.Get(), brush.get(), path.get());
}

// Drawn one unit beyond the second corner, so the corner itself is drawn.
// A translucent line takes the port's pen, not its own, at its opacity.
void TPort::DrawLine(const TLine* line)
{
    if (line == nullptr || Device.Dc == nullptr)
        return;
    const TMMIPoint& first = line->FirstCorner();
    const TMMIPoint last = LineEndPoint(first, line->SecondCorner());
    const std::vector<TOutline> runs = ShownPolyline({{first.X, first.Y}, {last.X, last.Y}});
    if (runs.empty())
        return;
    const POINT from = runs.front().front();
    const POINT end = runs.front().back();
    if (IsOpaque(*line)) {
        MoveToEx(Device.Dc, from.x, from.y, nullptr);
        LineTo(Device.Dc, end.x, end.y);
        return;
    }
    TGdiplusCanvas canvas(Device.Dc);
    const TTranslucentPen pen = CreateTranslucentPen(GraphicAlpha(*line), Pen.get());
    if (canvas && pen)
        DllExports::GdipDrawLineI(canvas.Get(), pen.get(), from.x, from.y, end.x, end.y);
}

// Never played on a printer; the metafile's palette is realised for the
// play and the previous one put back.
void TPort::DrawMetafile(const TMetafile* metafile)
{
    if (metafile == nullptr || Device.Dc == nullptr)
        return;
    const HENHMETAFILE picture = metafile->GetHandle();
    if (picture == nullptr)
        return;
    const RECT destination = {metafile->Left(), metafile->Top(), metafile->Right(),
                              metafile->Bottom()};
    const HPALETTE palette = metafile->GetPalette();
    HPALETTE replaced = nullptr;
    if (palette != nullptr) {
        replaced = SelectPalette(Device.Dc, palette, TRUE);
        ::RealizePalette(Device.Dc);
    }
    if (Kind == akWindow || Kind == akBitmap || Kind == akDisplay)
        PlayEnhMetaFile(Device.Dc, picture, &destination);
    if (palette != nullptr) {
        SelectPalette(Device.Dc, replaced, TRUE);
        ::RealizePalette(Device.Dc);
    }
}

// The colour matrix scales the picture's alpha by the opacity: at 255 it is
// the identity.
void DrawBitmapThroughGdiplus(HDC dc, HPALETTE palette, TMMIBitmap& bitmap, const RECT& target,
                              int opacity)
{
    DrawBitmapTranslucent(dc, bitmap.GetBitmapHandle(dc), palette, target, bitmap.GetPixelWidth(),
                          bitmap.GetPixelHeight(), opacity);
}

// Opaque: stretched with the raster operation of the port pen's index; a
// monochrome bitmap takes the port pen's colour for its 0 bits and the port
// brush's fill colour for its 1 bits. Translucent: through GDI+. Either way
// a picture that keeps its rows gives up the GDI bitmap made for the
// drawing.
void TPort::DrawBitmap(TMMIBitmap* bitmap)
{
    if (bitmap == nullptr || Device.Dc == nullptr)
        return;
    if (IsOpaque(*bitmap)) {
        StretchBitmap(*bitmap);
    } else {
        const TMMIPoint& first = bitmap->FirstCorner();
        const TMMIPoint& second = bitmap->SecondCorner();
        DrawBitmapThroughGdiplus(Device.Dc, Device.PaletteHandle, *bitmap,
                                 {first.X, first.Y, second.X, second.Y}, bitmap->GetOpacity());
    }
    if (bitmap->GetKeepBits() != 0)
        bitmap->DeleteBitmapHandle();
}

void TPort::StretchBitmap(TMMIBitmap& bitmap)
{
    const HDC memory = CreateCompatibleDC(Device.Dc);
    if (memory == nullptr)
        return;
    if (Device.PaletteHandle != nullptr) {
        SelectPalette(memory, Device.PaletteHandle, FALSE);
        ::RealizePalette(memory);
    }
    SetTextColor(Device.Dc, ColorValue(Pen->GetColor()));
    SetBkColor(Device.Dc, ColorValue(Brush->GetColor()));
    if (const HBITMAP handle = bitmap.GetBitmapHandle(Device.Dc)) {
        const HGDIOBJ replaced = SelectObject(memory, handle);
        const TMMIPoint& first = bitmap.FirstCorner();
        StretchBlt(Device.Dc, first.X, first.Y, bitmap.Width() * GraphSpace->XDirection(),
                   bitmap.Height() * GraphSpace->YDirection(), memory, 0, 0, bitmap.GetPixelWidth(),
                   bitmap.GetPixelHeight(), BitmapRasterOp(Pen->GetRop()));
        SelectObject(memory, replaced);
    }
    DeleteDC(memory);
}

// From the program's icons, else the system's.
void TPort::DrawIconGraphic(const TMMIIcon* icon)
{
    if (icon == nullptr || icon->GetIconName() == nullptr)
        return;
    HICON loaded = LoadIconA(GetModuleHandleA(nullptr), icon->GetIconName());
    if (loaded == nullptr)
        loaded = LoadIconA(nullptr, icon->GetIconName());
    if (loaded != nullptr && Device.Dc != nullptr)
        DrawIcon(Device.Dc, icon->FirstCorner().X, icon->FirstCorner().Y, loaded);
}

// A hosted control is shown, not painted: its window is made when missing,
// layered at the graphic's opacity, and a button follows its blink phase.
void TPort::ShowButtonControl(TButtonGraphic* button)
{
    if (button == nullptr || Device.Dc == nullptr)
        return;
    HWND window = button->GetControlHandle();
    if (window == nullptr) {
        window = button->CreateButtonWindow();
        if (window == nullptr)
            return;
        SetWindowTextW(window, button->GetText());
    }
    SetWindowTextW(window, button->GetText());
    ShowLayered(window, *button);
    ShowWindow(window, button->TestFlags(TGraphic::BlinkPhaseFlag) ? SW_SHOW : SW_HIDE);
}

// A combo box drawn into a bitmap is not shown.
void TPort::ShowComboControl(TDACombo* combo)
{
    if (combo == nullptr || Device.Dc == nullptr)
        return;
    HWND window = combo->GetControlHandle();
    if (window == nullptr)
        window = combo->CreateComboWindow();
    if (window == nullptr || Kind == akBitmap)
        return;
    ShowWindow(window, SW_SHOW);
    ShowLayered(window, *combo);
}

void TPort::ShowURLControl(TURLControl*) {}

void TPort::CopyAreaToBitmap(const TMathRect* area, TMMIBitmap* bitmap)
{
    if (area == nullptr || bitmap == nullptr || Device.Dc == nullptr)
        return;
    bitmap->SetCorners(0, 0, area->Width(), area->Height());
    bitmap->SetColorMode(1);
    bitmap->SetGraphSpace(GraphSpace.get());
    bitmap->UpdatePixelSize();
    const HDC memory = bitmap->BeginBitmapDrawing();
    if (memory == nullptr)
        return;
    StretchBlt(memory, 0, 0, bitmap->GetPixelWidth(), bitmap->GetPixelHeight(), Device.Dc,
               area->Left(), area->Top(), area->Width(), area->Height(), SRCCOPY);
    bitmap->EndBitmapDrawing(memory);
}
