#include "graphics/port/Port.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPalette.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/MathRect.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/PortOutputs.h"
#include "graphics/port/Regions.h"
#include "owl/Scroller.h"
#include "owl/Window.h"
#include "shapes/MMIBitmap.h"
#include "shapes/MMIRegion.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const owl::TStreamRegistration<TPort> PortRegistration;

// The frame drawn around a region group, in device pixels.
constexpr int FrameThickness = 2;

// An update region of more rectangles than this is repainted as its
// bounding rectangle: testing every graphic against each would cost more
// than drawing the few it spares.
constexpr DWORD MostUpdatePieces = 16;

// The rectangles of the window's update region, in client pixels, when it
// is made of several and not too many; none when the bounding rectangle
// covers it as well.
std::vector<RECT> UpdateRegionPieces(HWND window)
{
    std::vector<RECT> pieces;
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetUpdateRgn(window, region, FALSE) == COMPLEXREGION) {
        const DWORD size = GetRegionData(region, 0, nullptr);
        // Whole DWORDs, so that the header and the rectangles are aligned.
        std::vector<DWORD> buffer((size + sizeof(DWORD) - 1) / sizeof(DWORD));
        auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
        if (size >= sizeof(RGNDATAHEADER) && GetRegionData(region, size, data) == size
            && data->rdh.nCount <= MostUpdatePieces) {
            const auto* rectangles = reinterpret_cast<const RECT*>(data->Buffer);
            pieces.assign(rectangles, rectangles + data->rdh.nCount);
        }
    }
    DeleteObject(region);
    return pieces;
}

} // namespace

// The window the display attachment draws for: never shown, it gives the
// port a window handle to invalidate and scroll, and holds no graphics.
class TPort::THiddenWindow : public owl::TWindow, public TPortWindow {
  public:
    THiddenWindow() : TWindow(nullptr, "Dummy") { Attr().Style = WS_POPUP; }

    HWND GetHandle() const override { return TWindow::GetHandle(); }
    HDC GetWindowDC() override { return ::GetDC(GetHandle()); }
    void ReleaseWindowDC(HDC dc) override { ::ReleaseDC(GetHandle(), dc); }
    void GetClientMathRect(TMathRect* out) override
    {
        RECT client = {};
        if (out == nullptr || !GetClientRect(GetHandle(), &client))
            return;
        TMMIPoint first(client.left, client.top);
        TMMIPoint second(client.right, client.bottom);
        if (Port) {
            Port->GetGraphSpace()->DeviceToLogical(&first, first);
            Port->GetGraphSpace()->DeviceToLogical(&second, second);
        }
        out->SetCorners(first.X, first.Y, second.X, second.Y);
    }
    void SetPort(TPort* port) override { Port.reset(port != nullptr ? port->Clone() : nullptr); }
    void Paint(TPort*, TMathRect*) override {}
    owl::TScroller* GetScroller() const override { return nullptr; }

  private:
    std::unique_ptr<TPort> Port;
};

TPort::TPort() = default;

TPort::TPort(owl::streamable_init) : TLogPort(owl::streamableInit) {}

TPort::~TPort() { Detach(); }

TPort* TPort::Clone() const
{
    auto* copy = new TPort;
    copy->CopyFrom(this);
    return copy;
}

void TPort::Detach()
{
    switch (Kind) {
        case akWindow:
            DetachWindow();
            break;
        case akBitmap:
            DetachBitmap();
            break;
        case akPrinter:
            DetachPrinter();
            break;
        case akDisplay:
            DetachDisplay();
            break;
        default:
            break;
    }
}

void TPort::BeginAttachment(HDC dc, int kind)
{
    Device.Dc = dc;
    Kind = kind;
    RealizeAllTools();
}

void TPort::EndAttachment()
{
    Device.Dc = nullptr;
    Device.Window = nullptr;
    Device.Bitmap = nullptr;
    Device.Printer = nullptr;
    Kind = akNone;
}

int TPort::AttachWindow(TPortWindow* window)
{
    if (window == nullptr)
        return 0;
    Detach();
    const HDC dc = window->GetWindowDC();
    if (dc == nullptr)
        return 0;
    Device.Window = window;
    BeginAttachment(dc, akWindow);
    return 1;
}

int TPort::AttachBitmap(TMMIBitmap* bitmap)
{
    if (bitmap == nullptr)
        return 0;
    Detach();
    const HDC dc = bitmap->BeginBitmapDrawing();
    if (dc == nullptr)
        return 0;
    Device.Bitmap = bitmap;
    BeginAttachment(dc, akBitmap);
    return 1;
}

int TPort::AttachPrinter(TPortPrinter* printer)
{
    if (printer == nullptr)
        return 0;
    Detach();
    const HDC dc = printer->GetPrinterDC();
    if (dc == nullptr)
        return 0;
    Device.Printer = printer;
    BeginAttachment(dc, akPrinter);
    return 1;
}

int TPort::AttachDisplay()
{
    Detach();
    auto hidden = std::make_unique<THiddenWindow>();
    if (!hidden->Create())
        return 0;
    hidden->SetPort(this);
    const HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (dc == nullptr)
        return 0;
    Hidden = hidden.release();
    Device.Window = Hidden;
    BeginAttachment(dc, akDisplay);
    return 1;
}

void TPort::DetachWindow()
{
    if (Kind != akWindow)
        return;
    ReleaseAllTools();
    Device.Window->ReleaseWindowDC(Device.Dc);
    EndAttachment();
}

void TPort::DetachBitmap()
{
    if (Kind != akBitmap)
        return;
    ReleaseAllTools();
    Device.Bitmap->EndBitmapDrawing(Device.Dc);
    EndAttachment();
}

// The printer has put the display's standard spaces back: the port's space
// maps anew.
void TPort::DetachPrinter()
{
    if (Kind != akPrinter)
        return;
    ReleaseAllTools();
    Device.Printer->ReleasePrinterDC(Device.Dc);
    EndAttachment();
    GraphSpace->Recompute();
}

void TPort::DetachDisplay()
{
    if (Kind != akDisplay)
        return;
    ReleaseAllTools();
    DeleteDC(Device.Dc);
    EndAttachment();
    delete Hidden;
    Hidden = nullptr;
}

void TPort::SelectTool(HGDIOBJ object, int& stockFlag, int stock)
{
    const HGDIOBJ replaced = SelectObject(Device.Dc, object);
    if (stockFlag == 0 && replaced != nullptr && replaced != object)
        DeleteObject(replaced);
    stockFlag = stock;
}

void TPort::SelectPaletteTool(HPALETTE palette, int stock)
{
    const HPALETTE replaced = SelectPalette(Device.Dc, palette, TRUE);
    if (Device.PaletteStock == 0 && replaced != nullptr && replaced != palette)
        DeleteObject(replaced);
    Device.PaletteStock = stock;
}

void TPort::RealizeAllTools()
{
    Device.PenStock = 1;
    Device.BrushStock = 1;
    Device.FontStock = 1;
    Device.PaletteStock = 1;
    ApplyMapping();
    RealizePalette();
    RealizePen();
    RealizeBrush();
    RealizeTextPen();
}

// The device context does no scaling: its coordinates are logical ones
// shifted so that the logical origin lands on its device position.
void TPort::ApplyMapping()
{
    if (Device.Dc == nullptr)
        return;
    if (Kind == akPrinter || GraphSpace->IsStale())
        GraphSpace->Recompute();
    SetMapMode(Device.Dc, MM_TEXT);
    SetWindowExtEx(Device.Dc, 1, 1, nullptr);
    SetViewportExtEx(Device.Dc, 1, 1, nullptr);
    SetWindowOrgEx(Device.Dc, 0, 0, nullptr);
    const TMMIPoint logicalOrigin(0, 0);
    TMMIPoint origin;
    GraphSpace->LogicalToDevice(&logicalOrigin, origin);
    SetViewportOrgEx(Device.Dc, origin.X, origin.Y, nullptr);
}

void TPort::RealizePen()
{
    if (Device.Dc == nullptr)
        return;
    const HPEN pen = Pen->CreateGdiPen();
    if (pen != nullptr)
        SelectTool(pen, Device.PenStock, 0);
    Pen->ApplyDrawingModes(Device.Dc);
}

// A style that gives no GDI brush leaves the previous brush selected.
void TPort::RealizeBrush()
{
    if (Device.Dc == nullptr)
        return;
    const HBRUSH brush = CreateGdiBrush(Device.Dc, Brush.get());
    if (brush == nullptr)
        return;
    Device.BrushHandle = brush;
    SelectTool(brush, Device.BrushStock, 0);
}

// Font kinds 1, 2 and 6 draw with a stock font; a font GDI cannot make
// leaves the previous one selected.
void TPort::RealizeTextPen()
{
    if (Device.Dc == nullptr)
        return;
    const int stockFont = TextPen->StockFont();
    if (stockFont >= 0) {
        SelectTool(GetStockObject(stockFont), Device.FontStock, 1);
    } else if (const HFONT font = TextPen->CreateGdiFont(); font != nullptr) {
        SelectTool(font, Device.FontStock, 0);
    }
    TextPen->ApplyTextColors(Device.Dc);
}

// A palette without colours, or one GDI refuses, changes nothing; no
// palette puts the default one back.
void TPort::RealizePalette()
{
    if (Device.Dc == nullptr)
        return;
    if (Palette) {
        if (Palette->GetCount() == 0)
            return;
        const LOGPALETTE* colors = Palette->GetLogPalette();
        const HPALETTE palette = colors != nullptr ? CreatePalette(colors) : nullptr;
        if (palette == nullptr)
            return;
        Device.PaletteHandle = palette;
        SelectPaletteTool(palette, 0);
        ::RealizePalette(Device.Dc);
    } else if (Device.PaletteStock == 0) {
        SelectPaletteTool(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 1);
        Device.PaletteHandle = nullptr;
    }
}

// The port's objects are deleted as the stock ones take their place, so
// their handles are forgotten with them.
void TPort::ReleaseTools()
{
    if (Device.Dc == nullptr)
        return;
    if (Device.PenStock == 0)
        SelectTool(GetStockObject(BLACK_PEN), Device.PenStock, 1);
    if (Device.BrushStock == 0) {
        SelectTool(GetStockObject(WHITE_BRUSH), Device.BrushStock, 1);
        Device.BrushHandle = nullptr;
    }
    if (Device.FontStock == 0)
        SelectTool(GetStockObject(SYSTEM_FONT), Device.FontStock, 1);
    if (Device.PaletteStock == 0) {
        SelectPaletteTool(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), 1);
        Device.PaletteHandle = nullptr;
    }
}

void TPort::ReleaseAllTools()
{
    ReleaseTools();
    Device.BrushHandle = nullptr;
    Device.PaletteHandle = nullptr;
}

void TPort::AnimatePaletteEntries(TMMIPalette* palette, int firstItem, int firstEntry, int count)
{
    if (!Palette || Device.PaletteHandle == nullptr || palette == nullptr)
        return;
    const LOGPALETTE* entries = palette->GetLogPalette();
    if (entries == nullptr || firstItem < 0 || count < 0 || firstEntry < 0
        || firstItem + count > entries->palNumEntries)
        return;
    AnimatePalette(Device.PaletteHandle, static_cast<UINT>(firstEntry), static_cast<UINT>(count),
                   &entries->palPalEntry[firstItem]);
}

// The window paints on the paint device context; the port's attachment
// before the repaint, with its device context and tools, is put back
// afterwards.
void TPort::PaintWindow(TPortWindow* window)
{
    if (window == nullptr)
        return;
    const TDevice saved = Device;
    const int savedKind = Kind;
    Device = TDevice();
    Device.Window = window;
    Kind = akWindow;

    PAINTSTRUCT paint = {};
    const HWND handle = window->GetHandle();
    // Asked before BeginPaint, which empties it.
    const std::vector<RECT> pieces = UpdateRegionPieces(handle);
    const HDC dc = BeginPaint(handle, &paint);
    RECT area = paint.rcPaint;
    owl::TScroller* scroller = window->GetScroller();
    if (scroller != nullptr)
        scroller->BeginView(dc, area);
    Device.Dc = dc;
    RealizeAllTools();

    // The view's shift moves the pieces as it moved the paint rectangle.
    const int shiftX = area.left - paint.rcPaint.left;
    const int shiftY = area.top - paint.rcPaint.top;
    auto logical = [this](const RECT& device, int dx, int dy) {
        TMMIPoint first(device.left + dx, device.top + dy);
        TMMIPoint second(device.right + dx, device.bottom + dy);
        GraphSpace->DeviceToLogical(&first, first);
        GraphSpace->DeviceToLogical(&second, second);
        TMathRect rect(first.X, first.Y, second.X, second.Y);
        rect.Normalize();
        return rect;
    };
    UpdateRect = std::make_unique<TMathRect>(logical(area, 0, 0));
    for (const RECT& piece : pieces)
        UpdatePieces.push_back(logical(piece, shiftX, shiftY));
    window->Paint(this, UpdateRect.get());

    ReleaseAllTools();
    EndPaint(handle, &paint);
    if (scroller != nullptr)
        scroller->EndView();
    ClearUpdateArea();
    Device = saved;
    Kind = savedKind;
}

// Black dots at the grid points, snapped corners and both ends included;
// grids of 2 units or less would blacken the view and are not dotted.
void TPort::DrawGridDots()
{
    if (Device.Dc == nullptr)
        return;
    const TMMIPoint& grid = GraphSpace->GetGrid();
    if (grid.X <= 2 || grid.Y <= 2)
        return;
    TMathRect area(GraphSpace->GetExtent());
    if (UpdateRect) {
        TMathRect overlap;
        if (area.Intersect(UpdateRect.get(), overlap) == 0)
            return;
        area = overlap;
    }
    TMMIPoint first = area.FirstCorner();
    TMMIPoint second = area.SecondCorner();
    GraphSpace->SnapToGrid(first);
    GraphSpace->SnapToGrid(second);
    TMathRect dotted(first.X, first.Y, second.X, second.Y);
    dotted.Normalize();

    const int savedMode = SetROP2(Device.Dc, R2_NOTXORPEN);
    for (int y = dotted.Top(); y <= dotted.Bottom(); y += grid.Y)
        for (int x = dotted.Left(); x <= dotted.Right(); x += grid.X)
            SetPixel(Device.Dc, x, y, RGB(0, 0, 0));
    SetROP2(Device.Dc, savedMode);
}

void TPort::FrameRegionGroup(const TMMIRegion* group)
{
    const HRGN region = CreateGroupRegion(group);
    if (region == nullptr)
        return;
    TMMIPoint thickness(FrameThickness, FrameThickness);
    GraphSpace->DeviceToLogical(&thickness, thickness);
    const TMMIPoint& origin = GraphSpace->GetWindow().FirstCorner();
    if (Device.Dc != nullptr)
        FrameRgn(Device.Dc, region, Device.BrushHandle, std::abs(thickness.X - origin.X),
                 std::abs(thickness.Y - origin.Y));
    DeleteObject(region);
}

void TPort::GetClipBounds(TMathRect* out) const
{
    RECT box = {};
    if (Device.Dc == nullptr || out == nullptr || GetClipBox(Device.Dc, &box) == ERROR)
        return;
    out->SetCorners(box.left, box.top, box.right, box.bottom);
}

RECT TPort::DeviceRect(const TMathRect& rect) const
{
    TMMIPoint first;
    TMMIPoint second;
    GraphSpace->LogicalToDevice(&rect.FirstCorner(), first);
    GraphSpace->LogicalToDevice(&rect.SecondCorner(), second);
    TMathRect mapped(first.X, first.Y, second.X, second.Y);
    mapped.Normalize();
    return {mapped.Left(), mapped.Top(), mapped.Right(), mapped.Bottom()};
}

bool TPort::HasWindowOutput() const
{
    return (Kind == akWindow || Kind == akDisplay) && Device.Window != nullptr;
}

void TPort::ClipToBounds(const TGraphic* graphic)
{
    if (!IsAttached())
        return;
    TMathRect area;
    if (graphic != nullptr) {
        graphic->GetBounds(area);
        area.MapToDevice(*GraphSpace);
    } else if (Device.Window != nullptr) {
        Device.Window->GetClientMathRect(&area);
    } else {
        return;
    }
    const HRGN region = CreateRectRgn(area.Left(), area.Top(), area.Right(), area.Bottom());
    SelectClipRgn(Device.Dc, region);
    DeleteObject(region);
}

// The region of the graphic's outline pieces, each mapped to device units
// first.
void TPort::ClipToOutline(const TGraphic* graphic)
{
    if (!IsAttached())
        return;
    if (graphic == nullptr) {
        ClipToBounds(nullptr);
        return;
    }
    TMMIRegion outline(1);
    graphic->AddOutlineToRegion(&outline);
    outline.ForEach(
        [](TGraphic* piece, void* space) { piece->MapToDevice(*static_cast<TGraphSpace*>(space)); },
        GraphSpace.get());
    const HRGN region = CreateGroupRegion(&outline);
    SelectClipRgn(Device.Dc, region);
    DeleteObject(region);
}

// Each outline piece's rectangle, in logical units, leaves the clip area.
void TPort::ExcludeOutline(const TGraphic* graphic)
{
    if (Device.Dc == nullptr || graphic == nullptr)
        return;
    TMMIRegion outline(1);
    graphic->AddOutlineToRegion(&outline);
    outline.ForEach(
        [](TGraphic* piece, void* dc) {
            ExcludeClipRect(static_cast<HDC>(dc), piece->Left(), piece->Top(), piece->Right(),
                            piece->Bottom());
        },
        Device.Dc);
}

void TPort::ExcludeBounds(const TGraphic* graphic)
{
    if (Device.Dc == nullptr || graphic == nullptr)
        return;
    TMathRect bounds;
    graphic->GetBounds(bounds);
    ExcludeClipRect(Device.Dc, bounds.Left(), bounds.Top(), bounds.Right(), bounds.Bottom());
}

void TPort::InvalidateArea(const TMathRect* rect, int erase)
{
    if (rect == nullptr || !HasWindowOutput())
        return;
    RECT area = DeviceRect(*rect);
    InflateRect(&area, 1, 1);
    InvalidateRect(Device.Window->GetHandle(), &area, erase);
}

void TPort::InvalidateRegionGroup(const TMMIRegion* group, int erase)
{
    if (group == nullptr || !HasWindowOutput())
        return;
    const HRGN region = CreateGroupRegion(group);
    InvalidateRgn(Device.Window->GetHandle(), region, erase);
    DeleteObject(region);
}

void TPort::InvertArea(const TMathRect* rect)
{
    if (rect == nullptr || Device.Dc == nullptr)
        return;
    const RECT area = DeviceRect(*rect);
    InvertRect(Device.Dc, &area);
}

void TPort::InvertRegionGroup(const TMMIRegion* group)
{
    if (group == nullptr || Device.Dc == nullptr)
        return;
    const HRGN region = CreateGroupRegion(group);
    InvertRgn(Device.Dc, region);
    DeleteObject(region);
}

// The view's first corner moves onto the new origin; the window's pixels
// move by the device distance the old corner travelled, and the window
// repaints the strip uncovered.
void TPort::ScrollView(const TMMIPoint* origin, TPortWindow* window, TMathRect* out)
{
    if (origin == nullptr || window == nullptr || !HasWindowOutput())
        return;
    const TMMIPoint previous = GraphSpace->GetWindow().FirstCorner();
    GraphSpace->MoveWindowTo(origin);
    TMMIPoint offset;
    GraphSpace->LogicalToDevice(&previous, offset);
    ScrollWindow(window->GetHandle(), offset.X, offset.Y, nullptr, nullptr);
    if (out != nullptr)
        out->Assign(&GraphSpace->GetWindow());
}

void TPort::Streamer::Write(owl::opstream& os) const { os.WriteBaseObject<TLogPort>(Target()); }

// A port read back is detached: its stock flags 1 and no device context.
void TPort::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPort& port = *Target();
    port.Detach();
    is.ReadBaseObject<TLogPort>(&port);
    port.Device = TDevice();
}
