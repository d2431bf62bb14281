/*
 * Turns scroll positions, counted in units, into a logical origin and has the window move its view
 * there. SetPageSize derives the page from the client area's logical corners, and ScrollTo
 * compares each move with that page to choose how to repaint. AutoScroll measures the mouse
 * against the same corners, so pages, mouse and origin share one coordinate space.
 */
#include "editor/GScroller.h"

#include "editor/GWindow.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

namespace {

const owl::TStreamRegistration<TGScroller> GScrollerRegistration;

// A position in logical units, saturated rather than wrapped.
int LogicalOffset(int position, int unit)
{
    // The product is formed in 64 bits because it can exceed int: position 100000 with unit 50000
    // gives 5000000000, which becomes INT_MAX.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(position) * unit,
                                                   INT_MIN, INT_MAX));
}

// The corners of the window's client area in logical units.
std::pair<TMMIPoint, TMMIPoint> LogicalClientCorners(TGWindow& window)
{
    TMathRect client;
    window.GetClientMathRect(&client);
    TMMIPoint first = client.FirstCorner();
    TMMIPoint second = client.SecondCorner();
    // Without a space the corners stay in pixels. Mapping may reverse their order, so SetPageSize
    // takes absolute differences.
    if (TGraphSpace* space = window.GetGraphSpace(); space != nullptr) {
        space->DeviceToLogical(&first, first);
        space->DeviceToLogical(&second, second);
    }
    return {first, second};
}

} // namespace

TGScroller::TGScroller(TGWindow* window, int xUnit, int yUnit, int xRange, int yRange)
    : TScroller(window, xUnit, yUnit, xRange, yRange)
{
    AutoOrg = false;
}

TGScroller::TGScroller(owl::streamable_init) : TScroller(owl::streamableInit) {}

TGWindow* TGScroller::Frame() const { return dynamic_cast<TGWindow*>(Window); }

void TGScroller::SetPageSize()
{
    TGWindow* window = Frame();
    if (window == nullptr)
        return;
    const auto [first, second] = LogicalClientCorners(*window);
    const int width = std::abs(second.X - first.X);
    const int height = std::abs(second.Y - first.Y);
    // Keeps the old pages for an empty client area, and keeps a zero unit out of the divisions.
    if (width == 0 || height == 0 || XUnit <= 0 || YUnit <= 0)
        return;
    // With a width of 639 and a unit of 8, 640 / 8 - 1 gives 79.
    XPage = (width + 1) / XUnit - 1;
    YPage = (height + 1) / YUnit - 1;
}

void TGScroller::ScrollTo(int x, int y)
{
    TGWindow* window = Frame();
    if (window == nullptr)
        return;
    // The lower bound is applied last, so a negative range still gives 0.
    const int newX = std::max(0, std::min(x, XRange));
    const int newY = std::max(0, std::min(y, YRange));
    if (newX == XPos && newY == YPos)
        return;
    // Must be computed before XPos and YPos change.
    const bool lessThanAPage =
        std::abs(YPos - newY) < YPage && std::abs(XPos - newX) < XPage;
    TMMIPoint origin(LogicalOffset(newX, XUnit), LogicalOffset(newY, YUnit));
    window->Scroll(&origin);
    XPos = newX;
    YPos = newY;
    const HWND handle = window->GetHandle();
    // Without a handle the new position is still kept.
    if (handle == nullptr)
        return;
    if (HasHScrollBar)
        SetScrollPos(handle, SB_HORZ, XPos, TRUE);
    if (HasVScrollBar)
        SetScrollPos(handle, SB_VERT, YPos, TRUE);
    if (lessThanAPage)
        UpdateWindow(handle);
    else
        InvalidateRect(handle, nullptr, TRUE);
}

void TGScroller::AutoScroll()
{
    TGWindow* window = Frame();
    if (!AutoMode || window == nullptr)
        return;
    TMMIPoint mouse;
    window->GetCursorLogicalPos(&mouse);
    const auto [first, second] = LogicalClientCorners(*window);
    const int dy = AutoScrollStep(mouse.Y, first.Y, second.Y, YLine, YPage);
    const int dx = AutoScrollStep(mouse.X, first.X, second.X, XLine, XPage);
    ScrollBy(dx, dy);
}
