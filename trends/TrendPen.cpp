/*
 * Keeps one pen's settings and thins its samples into a polyline. AddSample gathers the samples of
 * one pixel column as plain numbers, and FlushColumn turns them into points of the trace the
 * caller passes in. Written then points at those points inside the trace, so a later sample at the
 * same x can amend them. Code that deletes them from the trace has to call ResetPlot before the
 * next sample. Copying, comparing and streaming cover the settings only, not the column state.
 */
#include "trends/TrendPen.h"

#include "owl/OwnedPointer.h"
#include "shapes/Polyshape.h"

#include <algorithm>
#include <cstring>

namespace {

const owl::TStreamRegistration<TTrendPen> TrendPenRegistration;

std::unique_ptr<TMMIPen> DefaultLinePen()
{
    auto pen = std::make_unique<TMMIPen>(nullptr);
    pen->SetWidth(1);
    return pen;
}

} // namespace

TTrendPen::TTrendPen(int penNumber)
    : TDynAttrGraphic(penNumber), PenNumber(penNumber), LinePen(DefaultLinePen())
{
    SetInUse(false);
}

TTrendPen::TTrendPen(owl::streamable_init init) : TDynAttrGraphic(init) {}

TTrendPen::~TTrendPen() = default;

TDynamicAttr* TTrendPen::Clone() const
{
    // The 1 is only a start value, as CopyFrom brings in this pen's number. The copy starts with
    // no open or written column and so holds no pointers into the original's trace.
    auto* copy = new TTrendPen(1);
    copy->CopyFrom(this);
    return copy;
}

void TTrendPen::CopyFrom(const TTrendPen* other)
{
    if (!AssignBase(other))
        return;
    PenNumber = other->PenNumber;
    std::memcpy(MaxText, other->MaxText, sizeof MaxText);
    std::memcpy(MinText, other->MinText, sizeof MinText);
    MaxValue = other->MaxValue;
    MinValue = other->MinValue;
    // Each pen owns its line pen, so the copy gets a clone, or the default pen when the source has
    // none. The new pen is made before reset deletes the old one.
    LinePen.reset(other->LinePen ? other->LinePen->Clone() : DefaultLinePen().release());
}

bool TTrendPen::IsEqual(const Object& other) const
{
    const auto* pen = dynamic_cast<const TTrendPen*>(&other);
    return pen != nullptr && TDynamicAttr::IsEqual(other) && PenNumber == pen->PenNumber
        && SameParts(LinePen.get(), pen->LinePen.get()) && std::strcmp(MaxText, pen->MaxText) == 0
        && std::strcmp(MinText, pen->MinText) == 0 && MaxValue == pen->MaxValue
        && MinValue == pen->MinValue;
}

void TTrendPen::SetInUse(bool inUse)
{
    SetFlags(inUse ? GetFlags() | InUseFlag : GetFlags() & ~InUseFlag);
}

void TTrendPen::SetLinePen(TMMIPen* pen)
{
    if (pen != nullptr)
        LinePen.reset(pen);
}

// Samples at one x with y 50, 20, 80, 60 leave FirstY 50, SmallestY 20, LargestY 80 and LastY 60,
// and the flush writes four points. Samples 50, 40, 30 write two, because the smallest is also the
// last.
void TTrendPen::AddSample(const TMMIPoint& point, TPolyline& trace)
{
    if (ColumnOpen && point.X != ColumnX)
        FlushColumn(trace);
    // A reopened column falls through to the merge below, so the sample counts as a later one and
    // not as the first.
    if (!ColumnOpen && !ReopenColumn(point.X)) {
        FirstY = LastY = SmallestY = LargestY = point.Y;
        HasLast = false;
        ColumnX = point.X;
        NewColumn = true;
        ColumnOpen = true;
        return;
    }
    // A sample repeating the first y before any other leaves the column.
    if (HasLast || point.Y != FirstY) {
        LastY = point.Y;
        HasLast = true;
        SmallestY = std::min(SmallestY, point.Y);
        LargestY = std::max(LargestY, point.Y);
    }
}

// A sample at the x of the column written last takes that column up again
// from its points, so that the column keeps at most four of them.
bool TTrendPen::ReopenColumn(int x)
{
    // Reads through a pointer into the trace, so that point must still exist.
    if (Written.First == nullptr || Written.First->X != x)
        return false;
    FirstY = Written.First->Y;
    HasLast = Written.Last != nullptr;
    LastY = HasLast ? Written.Last->Y : FirstY;
    // An extreme without a point of its own equals the first or the last y: with first 50, last 30
    // and no Smallest, SmallestY becomes 30.
    if (Written.Smallest != nullptr)
        SmallestY = Written.Smallest->Y;
    else
        SmallestY = HasLast && LastY < FirstY ? LastY : FirstY;
    if (Written.Largest != nullptr)
        LargestY = Written.Largest->Y;
    else
        LargestY = HasLast && LastY > FirstY ? LastY : FirstY;
    ColumnX = x;
    NewColumn = false;
    ColumnOpen = true;
    return true;
}

void TTrendPen::FlushColumn(TPolyline& trace)
{
    if (!ColumnOpen)
        return;
    if (NewColumn)
        WriteNewColumn(trace);
    else
        UpdateWrittenColumn(trace);
    ColumnOpen = false;
    HasLast = false;
    NewColumn = true;
}

void TTrendPen::WriteNewColumn(TPolyline& trace)
{
    // Lets go of the previous column, whose points stay in the trace as they are.
    Written = {};
    Written.First = AppendPoint(trace, FirstY);
    if (SmallestY < FirstY && SmallestY < LastY)
        Written.Smallest = AppendPoint(trace, SmallestY);
    if (LargestY > FirstY && LargestY > LastY)
        Written.Largest = AppendPoint(trace, LargestY);
    if (HasLast)
        Written.Last = AppendPoint(trace, LastY);
}

// The first point stays put. If 50, 20, 80, 60 is written and a sample of 10 arrives, the smallest
// is now the last, so the point at 20 goes and the last point moves to 10. The extremes are
// settled before the last point, which keeps a newly appended last behind them.
void TTrendPen::UpdateWrittenColumn(TPolyline& trace)
{
    SettleExtreme(trace, Written.Smallest, SmallestY < FirstY && SmallestY < LastY, SmallestY);
    SettleExtreme(trace, Written.Largest, LargestY > FirstY && LargestY > LastY, LargestY);
    if (!HasLast)
        return;
    if (Written.Last != nullptr) {
        Written.Last->Y = LastY;
        trace.ExtendBoundsToPoint(Written.Last);
    } else {
        Written.Last = AppendPoint(trace, LastY);
    }
}

void TTrendPen::SettleExtreme(TPolyline& trace, TMMIPoint*& point, bool wanted, int y)
{
    const TPointCollection* points = trace.GetVertices();
    if (!wanted) {
        if (point != nullptr && points != nullptr && points->IndexOf(point) >= 0)
            trace.RemoveVertexAt(points->IndexOf(point));
        point = nullptr;
        return;
    }
    if (point != nullptr) {
        point->Y = y;
        trace.ExtendBoundsToPoint(point);
        return;
    }
    // An extreme found after the last point was written goes in just before it, or the line would
    // run back from the last point to the extreme. Without a last point, appending gives the same
    // order.
    const int lastIndex =
        Written.Last != nullptr && points != nullptr ? points->IndexOf(Written.Last) : -1;
    if (lastIndex < 0) {
        point = AppendPoint(trace, y);
        return;
    }
    point = new TMMIPoint(ColumnX, y);
    trace.InsertVertex(lastIndex, point);
}

TMMIPoint* TTrendPen::AppendPoint(TPolyline& trace, int y)
{
    auto* point = new TMMIPoint(ColumnX, y);
    trace.AppendVertex(point);
    trace.ExtendBoundsToPoint(point);
    return point;
}

// An open column is left alone, since it holds only numbers and no pointers.
void TTrendPen::ResetPlot() { Written = {}; }

void TTrendPen::Streamer::Write(owl::opstream& os) const
{
    // Read takes the fields in this same order, so a change here needs the matching change there.
    const TTrendPen& pen = *Target();
    WriteGraphicAttrBasePart(&pen, os);
    os.WriteWord32(static_cast<owl::uint32>(pen.PenNumber));
    os << static_cast<const TMMIPen*>(pen.LinePen.get());
    os.WriteString(pen.MaxText);
    os.WriteString(pen.MinText);
    os << pen.MaxValue << pen.MinValue;
}

// A missing line pen reads as the default one and a text longer than its
// field is cut, so drawing and the report always find both.
void TTrendPen::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TTrendPen& pen = *Target();
    ReadGraphicAttrBasePart(&pen, is);
    pen.PenNumber = static_cast<int>(is.ReadWord32());
    pen.LinePen = owl::ReadOwnedPointer<TMMIPen>(is);
    if (!pen.LinePen)
        pen.LinePen = DefaultLinePen();
    ReadFieldText(is, pen.MaxText);
    ReadFieldText(is, pen.MinText);
    is >> pen.MaxValue >> pen.MinValue;
}
