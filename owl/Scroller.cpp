/*
 * Turns scroll-bar requests, mouse drags outside the client area and direct calls into one
 * position, held in scroll units and converted to pixels only for drawing. HScroll, VScroll,
 * AutoScroll, ScrollBy and SetRange all end in ScrollTo, which clamps the position, shifts or
 * invalidates the window and updates the bars. BeginView then moves the paint origin by the same
 * position, so painting code can draw in unscrolled coordinates.
 */
#include "owl/Scroller.h"

#include "owl/Window.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace owl {

namespace {

// Device offsets are computed wide and clamped, so no position and unit
// overflows the int the system calls take.
int DeviceOffset(int position, int unit)
{
    const std::int64_t offset = std::int64_t(position) * unit;
    return int(std::clamp<std::int64_t>(offset, INT_MIN, INT_MAX));
}

// A negative range counts as 0, which also keeps std::clamp's bounds in order, as it requires.
int Clamped(int position, int range) { return std::clamp(position, 0, std::max(0, range)); }

// A position plus a step, saturated rather than wrapped.
int Moved(int position, std::int64_t step)
{
    // The 64-bit step widens the sum, so a position near INT_MAX plus a page stops at INT_MAX
    // instead of turning negative.
    return int(std::clamp<std::int64_t>(position + step, INT_MIN, INT_MAX));
}

} // namespace

TScroller::TScroller(TWindow* window, int xUnit, int yUnit, int xRange, int yRange)
    : XRange(xRange), YRange(yRange), XUnit(xUnit), YUnit(yUnit)
{
    SetWindow(window);
}

TScroller::TScroller(streamable_init) {}

void TScroller::SetWindow(TWindow* window)
{
    Window = window;
    if (Window == nullptr)
        return;
    // The bar flags are a snapshot of the style; a later style change goes unnoticed until
    // SetWindow is called again.
    const DWORD style = Window->Attr().Style;
    HasHScrollBar = (style & WS_HSCROLL) != 0;
    HasVScrollBar = (style & WS_VSCROLL) != 0;
}

void TScroller::SetUnits(int xUnit, int yUnit)
{
    XUnit = xUnit;
    YUnit = yUnit;
}

void TScroller::SetRange(int xRange, int yRange)
{
    XRange = xRange;
    YRange = yRange;
    // The bars are updated here because ScrollTo returns early when the position still fits. With
    // position 50 and a new range of 30, ScrollTo then moves to 30.
    SetSBarRange();
    ScrollTo(XPos, YPos);
}

void TScroller::SetPageSize()
{
    if (Window == nullptr || Window->GetHandle() == nullptr)
        return;
    RECT client;
    GetClientRect(Window->GetHandle(), &client);
    // An empty client area, as in a minimized window, or a unit of 0 keeps the old page step. A
    // width of 205 with unit 10 gives 20; a window narrower than one unit still pages by 1.
    if (client.right > 0 && XUnit > 0)
        XPage = std::max(1, int(client.right / XUnit));
    if (client.bottom > 0 && YUnit > 0)
        YPage = std::max(1, int(client.bottom / YUnit));
}

void TScroller::SetSBarRange()
{
    if (Window == nullptr || Window->GetHandle() == nullptr)
        return;
    auto setBar = [this](int bar, int range, int position) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        // Without SIF_PAGE the thumb can reach nMax itself, which matches a range that is the
        // largest position.
        info.fMask = SIF_RANGE | SIF_POS;
        info.nMax = std::max(0, range);
        info.nPos = position;
        SetScrollInfo(Window->GetHandle(), bar, &info, TRUE);
    };
    if (HasHScrollBar)
        setBar(SB_HORZ, XRange, XPos);
    if (HasVScrollBar)
        setBar(SB_VERT, YRange, YPos);
}

// Callers make sure that the window and its handle exist.
void TScroller::ShowPositions() const
{
    if (HasHScrollBar)
        SetScrollPos(Window->GetHandle(), SB_HORZ, XPos, TRUE);
    if (HasVScrollBar)
        SetScrollPos(Window->GetHandle(), SB_VERT, YPos, TRUE);
}

void TScroller::ScrollTo(int x, int y)
{
    if (Window == nullptr)
        return;
    const int newX = Clamped(x, XRange);
    const int newY = Clamped(y, YRange);
    if (newX == XPos && newY == YPos)
        return;
    const HWND handle = Window->GetHandle();
    if (handle != nullptr) {
        // The contents move against the position: from 3 to 5 with unit 10 they shift by -20
        // pixels. Without the automatic origin the whole client area is repainted instead.
        if (AutoOrg)
            ScrollWindow(handle, DeviceOffset(XPos - newX, XUnit), DeviceOffset(YPos - newY, YUnit),
                         nullptr, nullptr);
        else
            InvalidateRect(handle, nullptr, TRUE);
    }
    // Stored before UpdateWindow, which paints at once: BeginView must already see the new
    // position.
    XPos = newX;
    YPos = newY;
    if (handle != nullptr) {
        ShowPositions();
        UpdateWindow(handle);
    }
}

void TScroller::ScrollBy(int dx, int dy) { ScrollTo(Moved(XPos, dx), Moved(YPos, dy)); }

int TScroller::AutoScrollStep(int mouse, int low, int high, int line, int page)
{
    const std::int64_t lineStep = line;
    const std::int64_t pageStep = page;
    if (mouse < low) {
        const std::int64_t step = (std::int64_t(mouse) - low) / 10 * lineStep;
        return int(std::clamp<std::int64_t>(std::min(-lineStep, std::max(-pageStep, step)), INT_MIN,
                                            INT_MAX));
    }
    if (mouse > high) {
        const std::int64_t step = (std::int64_t(mouse) - high) / 10 * lineStep;
        return int(std::clamp<std::int64_t>(std::max(lineStep, std::min(pageStep, step)), INT_MIN,
                                            INT_MAX));
    }
    return 0;
}

void TScroller::AutoScroll()
{
    if (!AutoMode || Window == nullptr || Window->GetHandle() == nullptr)
        return;
    POINT mouse;
    GetCursorPos(&mouse);
    ScreenToClient(Window->GetHandle(), &mouse);
    RECT client;
    GetClientRect(Window->GetHandle(), &client);
    ScrollBy(AutoScrollStep(mouse.x, client.left, client.right, XLine, XPage),
             AutoScrollStep(mouse.y, client.top, client.bottom, YLine, YPage));
}

int TScroller::RequestedPosition(UINT request, int thumbPosition, int position, int range, int line,
                                 int page) const
{
    // The result may lie outside the range, since ScrollTo clamps it. Requests not listed, such as
    // SB_ENDSCROLL, return the current position and so scroll nothing.
    switch (request) {
        case SB_LINEUP:
            return Moved(position, -std::int64_t(line));
        case SB_LINEDOWN:
            return Moved(position, line);
        case SB_PAGEUP:
            return Moved(position, -std::int64_t(page));
        case SB_PAGEDOWN:
            return Moved(position, page);
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return range;
        case SB_THUMBTRACK:
            return TrackMode ? thumbPosition : position;
        case SB_THUMBPOSITION:
            return thumbPosition;
        default:
            return position;
    }
}

void TScroller::HScroll(UINT request, int thumbPosition)
{
    ScrollTo(RequestedPosition(request, thumbPosition, XPos, XRange, XLine, XPage), YPos);
}

void TScroller::VScroll(UINT request, int thumbPosition)
{
    ScrollTo(XPos, RequestedPosition(request, thumbPosition, YPos, YRange, YLine, YPage));
}

void TScroller::BeginView(HDC dc, RECT& paintRect)
{
    if (!AutoOrg)
        return;
    const int xOrigin = DeviceOffset(XPos, XUnit);
    const int yOrigin = DeviceOffset(YPos, YUnit);
    // Origin and rectangle move in opposite directions: at position 5 with unit 10 the origin goes
    // to -50, and a paint rectangle of 0 to 100 becomes 50 to 150.
    SetViewportOrgEx(dc, -xOrigin, -yOrigin, nullptr);
    OffsetRect(&paintRect, xOrigin, yOrigin);
}

void TScroller::EndView()
{
    if (Window != nullptr && Window->GetHandle() != nullptr)
        ShowPositions();
}

void TScroller::Streamer::Write(opstream& os) const
{
    // The order of values here is the stream format, and Read must take them in the same order.
    const TScroller& scroller = *Target();
    for (const int value :
         {scroller.XUnit, scroller.YUnit, scroller.XPos, scroller.YPos, scroller.XRange,
          scroller.YRange, scroller.XLine, scroller.YLine, scroller.XPage, scroller.YPage})
        os.WriteWord32(uint32(value));
    for (const bool flag : {scroller.AutoMode, scroller.TrackMode, scroller.AutoOrg,
                            scroller.HasHScrollBar, scroller.HasVScrollBar})
        os.WriteWord32(flag ? 1 : 0);
}

void TScroller::Streamer::Read(ipstream& is, uint32) const
{
    // Fields are filled directly, without clamping or touching a window; a later SetWindow with a
    // window replaces the two bar flags from its style.
    TScroller& scroller = *Target();
    for (int* value :
         {&scroller.XUnit, &scroller.YUnit, &scroller.XPos, &scroller.YPos, &scroller.XRange,
          &scroller.YRange, &scroller.XLine, &scroller.YLine, &scroller.XPage, &scroller.YPage})
        *value = int(is.ReadWord32());
    for (bool* flag : {&scroller.AutoMode, &scroller.TrackMode, &scroller.AutoOrg,
                       &scroller.HasHScrollBar, &scroller.HasVScrollBar})
        *flag = is.ReadWord32() != 0;
}

} // namespace owl
