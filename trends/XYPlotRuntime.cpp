// The XY plot at run time: table values of its pens' tags become point
// lists, and a control engine's status colours the pens bound to it.

#include "trends/XYPlot.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/text/Value.h"
#include "graphics/port/PortOutputs.h"
#include "owl/Scroller.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>

namespace {

// Element i of the table into element i of the vector, while both last.
template <class Table>
void StoreXYTable(const Table* table, std::vector<float>* values)
{
    if (table == nullptr || values == nullptr)
        return;
    // A negative Count is raised to 0 before the cast, since as an unsigned size it would be huge.
    // A table of 5 going into a vector of 3 stores 3 elements; a table of 2 leaves the third
    // element as it was.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(table->Count, 0)), values->size());
    for (std::size_t i = 0; i < count; ++i)
        (*values)[i] = static_cast<float>(table->Elements[i]);
}

void StoreXYValues(const TValue& value, TXYValue* target)
{
    if (target == nullptr)
        return;
    // Only the two table types are stored. Any other type leaves the earlier values in place.
    if (value.GetType() == vtIntegerTable)
        StoreXYTable(value.GetIntegerTable(), target->GetValues());
    else if (value.GetType() == vtFloatTable)
        StoreXYTable(value.GetFloatTable(), target->GetValues());
}

// The scroll position of the window that shows the plot; (0, 0) without a
// scroller.
POINT XYScrollPosition(TDrawWindowRef* window)
{
    // The cast gives null both for a null window and for one that isn't a TPortWindow, so both end
    // at (0, 0).
    const auto* portWindow = dynamic_cast<const TPortWindow*>(window);
    const owl::TScroller* scroller = portWindow != nullptr ? portWindow->GetScroller() : nullptr;
    return scroller != nullptr ? POINT{scroller->XPos, scroller->YPos} : POINT{0, 0};
}

// The window's area of the rectangle, shifted by the scroll position.
RECT XYWindowArea(TDrawWindowRef* window, int left, int top, int right, int bottom)
{
    const POINT scroll = XYScrollPosition(window);
    // Turns plot coordinates into window coordinates: a left edge of 100 with the window scrolled
    // by 30 becomes 70.
    return {left - scroll.x, top - scroll.y, right - scroll.x, bottom - scroll.y};
}

} // namespace

// Finds the pen whose X or Y value carries the id, or gives -1. The first match wins, so ids must
// be unique across the pens. Callers test for -1 before using the result as an index.
int TXYPlot::FindPen(int id) const
{
    for (int pen = 0; pen < PenCount; ++pen) {
        const TXYValue* x = XValues[std::size_t(pen)].get();
        const TXYValue* y = YValues[std::size_t(pen)].get();
        if ((x != nullptr && x->GetId() == id) || (y != nullptr && y->GetId() == id))
            return pen;
    }
    return -1;
}

void TXYPlot::StoreXValues(int pen, const TValue& value)
{
    // OnTagValue already holds PointLock when it calls this, so the lock has to be one that the
    // same thread can take twice. A pen outside the range makes at() throw, and the guard then
    // releases the lock.
    const std::lock_guard lock(PointLock);
    StoreXYValues(value, XValues.at(std::size_t(pen)).get());
}

void TXYPlot::StoreYValues(int pen, const TValue& value)
{
    const std::lock_guard lock(PointLock);
    StoreXYValues(value, YValues.at(std::size_t(pen)).get());
}

// Takes a table for one axis, stores it and pairs both axes into a new point list. The kind
// argument is the id of the X or Y value the table is for. The lock is held to the end, so the
// value vectors and the point list change together.
void TXYPlot::OnTagValue(TTag*, TValue value, int kind, int, const FILETIME*)
{
    const int pen = FindPen(kind);
    if (pen < 0)
        return;
    TXYValue* x = XValues[std::size_t(pen)].get();
    TXYValue* y = YValues[std::size_t(pen)].get();
    if (x == nullptr || y == nullptr || x->IsInUse() == 0)
        return;
    const std::lock_guard lock(PointLock);
    // The vectors are made on the first table to arrive. Both get the range count of the X value's
    // tag, even if the table is for Y, so the axes start with equal lengths.
    if (x->GetValues() == nullptr || y->GetValues() == nullptr) {
        const auto* tag = dynamic_cast<const TQuelan200Tag*>(x->GetTag());
        // A table without a range has no elements to plot: a count below 1
        // drops the value.
        const int count = tag != nullptr ? tag->rangeCount : -1;
        if (count < 1 || (value.GetType() != vtIntegerTable && value.GetType() != vtFloatTable))
            return;
        if (x->GetValues() == nullptr)
            x->MakeValues(count);
        if (y->GetValues() == nullptr)
            y->MakeValues(count);
    }
    if (kind == x->GetId())
        StoreXValues(pen, value);
    else if (kind == y->GetId())
        StoreYValues(pen, value);

    TDrawWindowRef* window = Window.Get();
    const HWND handle = window != nullptr ? window->GetWindowHandle() : nullptr;
    // The new values are already stored at this point. A missing or minimised window only skips
    // the point list, which the next table rebuilds from the current vectors.
    if (handle == nullptr || !IsWindow(handle) || IsIconic(handle))
        return;
    const std::vector<float>& xs = *x->GetValues();
    const std::vector<float>& ys = *y->GetValues();
    auto points = std::make_unique<TPointList>();
    // Points need both coordinates, so the shorter vector sets the count: 10 X values and 8 Y
    // values give 8 points.
    const std::size_t count = std::min(xs.size(), ys.size());
    points->reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        points->emplace_back(xs[i], ys[i]);
    // The list is filled completely before it replaces the old one, which is freed by the
    // assignment.
    PointLists[std::size_t(pen)] = std::move(points);
    if (PlotArea != nullptr) {
        // The margin around the plot area is repainted too. With Left at 100 and a scroll of 10,
        // the area starts at 100 - 40 - 10 = 50.
        const RECT area = XYWindowArea(window, PlotArea->Left() - 40, PlotArea->Top() - 30,
                                       PlotArea->Right() + 40, PlotArea->Bottom() + 30);
        InvalidateRect(handle, &area, FALSE);
    }
}

// Only the X value's tag decides which engine a pen belongs to. A pen with no X value, no tag or
// another kind of tag belongs to none.
bool TXYPlot::PenOfEngine(int pen, int engineId) const
{
    const TXYValue* x = XValues[std::size_t(pen)].get();
    const auto* tag = x != nullptr ? dynamic_cast<const TQuelan200Tag*>(x->GetTag()) : nullptr;
    return tag != nullptr && tag->engineId == engineId;
}

void TXYPlot::ShowCommFailureColor(int engineId)
{
    ShowEngineColor(engineId, OpenProjectEngineStatusColor(escCommFailure));
}

void TXYPlot::ShowLastKnownValueColor(int engineId)
{
    ShowEngineColor(engineId, OpenProjectEngineStatusColor(escLastKnownValue));
}

void TXYPlot::ShowEngineColor(int engineId, COLORREF color)
{
    {
        // The inner block releases the lock before InvalidateWhole calls into the window system.
        const std::lock_guard lock(PointLock);
        const TMMIColor status(GetRValue(color), GetGValue(color), GetBValue(color));
        for (std::size_t pen = 0; pen < PenCount; ++pen) {
            if (!PenOfEngine(int(pen), engineId))
                continue;
            // The colour is saved only the first time. If a communication failure is followed by
            // the last-known-value status, the second call must not save the failure colour as the
            // one to restore.
            if (!SavedPenColors[pen])
                SavedPenColors[pen] = std::make_unique<TMMIColor>(Pens[pen].Color);
            Pens[pen].Color = status;
        }
    }
    InvalidateWhole(true);
}

void TXYPlot::RestorePenColors(int engineId)
{
    {
        const std::lock_guard lock(PointLock);
        // The saved colour is kept after restoring, so a later status change reuses it and doesn't
        // save again. Pens whose colour was never replaced are left alone.
        for (std::size_t pen = 0; pen < PenCount; ++pen)
            if (PenOfEngine(int(pen), engineId) && SavedPenColors[pen])
                Pens[pen].Color = *SavedPenColors[pen];
    }
    InvalidateWhole(true);
}

// Recolours all pens whatever their engine, and saves first as ShowEngineColor does, so
// RestorePenColors can undo it engine by engine.
void TXYPlot::SetAllPenColors(const TMMIColor* color)
{
    if (color == nullptr)
        return;
    {
        const std::lock_guard lock(PointLock);
        for (std::size_t pen = 0; pen < PenCount; ++pen) {
            if (!SavedPenColors[pen])
                SavedPenColors[pen] = std::make_unique<TMMIColor>(Pens[pen].Color);
            Pens[pen].Color = *color;
        }
    }
    InvalidateWhole(true);
}

void TXYPlot::InvalidateWhole(bool erase) const
{
    TDrawWindowRef* window = Window.Get();
    const HWND handle = window != nullptr ? window->GetWindowHandle() : nullptr;
    if (handle == nullptr)
        return;
    // Covers the plot's full bounds, not just the plot area, and needs no layout to exist.
    const RECT area = XYWindowArea(window, Left(), Top(), Right(), Bottom());
    InvalidateRect(handle, &area, erase ? TRUE : FALSE);
}
