// The trend at run time: values become points at the plot's right edge,
// and each advance scrolls the time grid, the traces and the time labels
// left by the elapsed time, trims what left the plot and adds what comes in
// from the right.

#include "trends/Trend.h"

#include "alarms/AlarmPointDataBase.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/WrapArithmetic.h"
#include "graphics/model/RuntimeWindow.h"
#include "shapes/Line.h"
#include "shapes/Polyshape.h"
#include "trends/TrendPen.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Milliseconds since local midnight, 0 to 86399999: 01:02:03.004 gives 3723004. The value drops
// back to 0 at midnight, which PlotSample allows for.
int SystemTimeOfDay()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return ((now.wHour * 60 + now.wMinute) * 60 + now.wSecond) * 1000 + now.wMilliseconds;
}

// One clock serves all trends; SetTrendClock replaces it, and null brings the system time back.
TTrendClock TrendClock = SystemTimeOfDay;

unsigned SpanUnitMs(int units)
{
    switch (units) {
        case TTrendSettings::Milliseconds:
            return 1;
        case TTrendSettings::Seconds:
            return 1000;
        case TTrendSettings::Minutes:
            return 60000;
        // Hours, and also any unit value not listed above.
        default:
            return 3600000;
    }
}

} // namespace

int TrendTimeOfDay() { return TrendClock(); }

void SetTrendClock(TTrendClock clock) { TrendClock = clock != nullptr ? clock : SystemTimeOfDay; }

// A span of 2 minutes with 4 major and 5 minor divisions, a label interval of 2 and a plot 600
// wide gives SpanMs 120000, MajorMs 30000, MinorMs 6000, LabelMs 60000 and MsPerPixel 200. Without
// a plot width MsPerPixel is 0, which PixelsFor takes as no scale.
void TTrend::ComputeTimeScale()
{
    const TTrendSettings& s = Settings;
    SpanMs = static_cast<unsigned>(s.TimeSpan) * SpanUnitMs(s.TimeSpanUnits);
    MajorMs = static_cast<double>(SpanMs) / AtLeastOne(s.XMajorDivisions);
    MinorMs = MajorMs / AtLeastOne(s.XMinorDivisions);
    LabelMs = AtLeastOne(s.XLabelInterval) * MajorMs;
    const int width = PlotRect != nullptr ? PlotRect->Width() : 0;
    MsPerPixel = width > 0 ? static_cast<double>(SpanMs) / width : 0.0;
}

int TTrend::PixelsFor(double ms) const
{
    return MsPerPixel > 0.0 ? TruncateToInt(ms / MsPerPixel) : 0;
}

void TTrend::PrepareRuntime(TRuntimeWindow* window)
{
    TGraphic::PrepareRuntime(window);
    // Keeps OnFloatValue and AdvanceTime out while the traces and the scale are rebuilt.
    const std::lock_guard lock(TraceLock);
    PixelRemainder = 0.0;
    if (TimeLabels != nullptr)
        TimeLabels->DeleteAll();
    ResetTraces();
    if (ChartRect != nullptr)
        MakePlotRectangle();
    // Needs the plot rectangle made above for its width, and has to run before ReservePoints,
    // which uses SpanMs.
    ComputeTimeScale();
    // The next value that arrives sets the time origin afresh.
    LastDrawnTime = LatestSampleTime = NotStarted;
    ReservePoints();
}

// Three points a sample of the refresh group's period over the span, 5000
// samples at most, so that a trace rarely grows its storage while running.
void TTrend::ReservePoints()
{
    const double periodMs =
        TAlarmPointDataBase::RefreshGroupPeriodSeconds(Settings.RefreshGroup) * 1000.0;
    const auto rate = periodMs >= 1.0 ? static_cast<unsigned>(periodMs) : 15U;
    // A span of one hour at a period of 1 second gives 3600000 / 1000 + 5 = 3605 samples, so room
    // for 10815 points. The cap of 5000 samples means 15000 points at most.
    const int samples = static_cast<int>(std::min(SpanMs / rate + 5, 5000U));
    for (int number = 0; number < PenCount; ++number) {
        const TTrendPen* pen = GetPen(number);
        TPolyline* trace = Traces[static_cast<std::size_t>(number)];
        if (pen != nullptr && pen->IsInUse() != 0 && trace != nullptr)
            trace->ReserveVertices(3 * samples);
    }
}

void TTrend::ComputeRuntimeExtent()
{
    if (TRuntimeDataMembers* data = GetRuntimeData())
        GetBounds(data->Extent);
}

void TTrend::OnIntValue(int value, int kind, int, const FILETIME*)
{
    // A float holds whole numbers exactly only up to 16777216, so larger values may be rounded.
    OnFloatValue(static_cast<float>(value), kind, -1, nullptr);
}

// The time stamp passed in is not used: a sample is placed by the trend clock at the moment it is
// plotted.
void TTrend::OnFloatValue(float value, int kind, int, const FILETIME*)
{
    const std::lock_guard lock(TraceLock);
    if (LastDrawnTime == NotStarted) {
        // One millisecond back, so that a sample plotted in this same millisecond still differs
        // from LastDrawnTime and AdvanceTime does not skip it.
        LastDrawnTime = TrendTimeOfDay() - 1;
        WindowStart = LastDrawnTime - static_cast<int>(SpanMs);
        NextMajorTime = LastDrawnTime + MajorMs;
        NextMinorTime = LastDrawnTime + MinorMs;
        NextLabelTime = LastDrawnTime;
    }
    if (GetInterface() == nullptr)
        return;
    // Set before the kind is checked, so a value for no known pen also counts as a change.
    ValuesChanged = 1;
    if (kind < 0 || kind >= PenCount)
        return;
    TTrendPen* pen = GetPen(kind);
    TPolyline* trace = Traces[static_cast<std::size_t>(kind)];
    if (pen != nullptr && trace != nullptr && PlotRect != nullptr)
        PlotSample(*pen, value, *trace);
}

int TTrend::HaveValuesChanged() const
{
    const std::lock_guard lock(TraceLock);
    return ValuesChanged;
}

void TTrend::PlotSample(TTrendPen& pen, float value, TPolyline& trace)
{
    int now = TrendTimeOfDay();
    // After midnight the clock starts again from 0. With the latest sample at 86399900, a reading
    // of 50 becomes 86400050, so sample times do not run backwards.
    while (LatestSampleTime != NotStarted && now < LatestSampleTime)
        now += MsPerDay;
    // Time since the last advance lies right of the plot: at 200 ms a pixel, a sample 1000 ms
    // later goes 5 pixels past the right edge, and the next advance scrolls it in.
    const int x = PlotRect->Right() + PixelsFor(static_cast<double>(now) - LastDrawnTime);

    // Without Y labels no common scale is shown, so each pen uses its own range.
    const bool ownRange = GetTrendBackwardCompatibility() != 0
        || Settings.YLabelsPosition == TTrendSettings::LabelsNone;
    const double max = ownRange ? pen.GetMaxValue() : Settings.YMaximum;
    const double min = ownRange ? pen.GetMinValue() : Settings.YMinimum;
    int y = PlotRect->Bottom();
    // An empty range has no scale: its values lie on the bottom edge.
    if (max != min && !std::isnan(value)) {
        // With Top 100, Height 200 and a range of 0 to 100, the value 75 gives scale 2, distance
        // 50 and y 150. The clamp holds huge values within the int range.
        const double scale = PlotRect->Height() / (max - min);
        const double d = std::clamp((max - value) * scale, double(INT_MIN), double(INT_MAX));
        y = TruncateToInt(PlotRect->Top() + d);
        // With max above min, a value over max comes out at or above the top edge anyway. These
        // two branches act only when y landed on the wrong side, and send it to the top or bottom
        // of the screen.
        if (value > max && y > PlotRect->Top())
            y = 0;
        else if (value < min && y < PlotRect->Bottom())
            y = GetSystemMetrics(SM_CYSCREEN);
    }
    pen.AddSample(TMMIPoint(x, y), trace);
    LatestSampleTime = now;
}

void TTrend::Refresh(int)
{
    // One advance request is outstanding at a time; AdvanceTime clears the mark.
    if (RefreshPending != 0)
        return;
    const TRuntimeDataMembers* data = GetRuntimeData();
    const HWND window =
        data != nullptr && data->Window != nullptr ? data->Window->GetWindowHandle() : nullptr;
    // Without a window a post would go to the thread's queue, where no
    // window answers it, and leave the request pending for ever.
    if (window == nullptr)
        return;
    // The message carries the bare pointer, so the trend has to exist until the window has handled
    // it.
    const auto self = reinterpret_cast<LPARAM>(this);
    if (PostMessageA(window, AdvanceMessage, 0, self))
        RefreshPending = 1;
    else
        SendMessageA(window, AdvanceMessage, 0, self);
}

void TTrend::AdvanceTime()
{
    const std::lock_guard lock(TraceLock);
    RefreshPending = 0;
    ValuesChanged = 0;
    // The chart moves by sample times, not by the clock, so without a new sample it stands still.
    if (LatestSampleTime == LastDrawnTime || PlotRect == nullptr)
        return;
    const unsigned diff = static_cast<unsigned>(LatestSampleTime - LastDrawnTime);
    if (diff < SpanMs) {
        WindowStart += static_cast<int>(diff);
    } else {
        // The gap covers the whole span, so no old grid line or label can remain visible. The grid
        // starts again at the new window start, with the first minor line one step after the major
        // one.
        VerticalMajor->DeleteAll();
        VerticalMinor->DeleteAll();
        TimeLabels->DeleteAll();
        WindowStart = LatestSampleTime - static_cast<int>(SpanMs);
        NextMajorTime = WindowStart;
        NextMinorTime = WindowStart + MinorMs;
        NextLabelTime = WindowStart;
        PixelRemainder = 0.0;
    }

    // At 200 ms a pixel, advances of 1100 ms ask for 5.5 pixels. The first two move 5 and the
    // remainder grows to 1.0; the third brings it to 1.5, moves 6 and leaves 0.5. Without the
    // remainder the traces would lag behind the time grid.
    const double f = MsPerPixel > 0.0 ? -static_cast<double>(diff) / MsPerPixel : 0.0;
    int n = TruncateToInt(f);
    PixelRemainder += std::fabs(f - n);
    if (PixelRemainder > 1.0) {
        n -= 1;
        PixelRemainder -= 1.0;
    }

    for (int number = 0; number < PenCount; ++number) {
        TPolyline* trace = Traces[static_cast<std::size_t>(number)];
        TTrendPen* pen = GetPen(number);
        // The open column was measured from the old LastDrawnTime, so its points must be in the
        // trace before the trace is shifted.
        if (pen != nullptr && pen->IsInUse() != 0 && pen->HasOpenColumn())
            pen->FlushColumn(*trace);
        if (trace->GetVertexCount() > 0)
            trace->SyncPointArray();
    }

    const TMMIPoint shift(n, 0);
    ScrollGroup->MoveBy(shift);
    TimeLabelHolder->MoveBy(shift);
    // Bounded only at the plot's left edge, so points and labels still waiting on the right are
    // not trimmed.
    const TMathRect clip(Corner1.X + Settings.HorizontalMargin + Settings.BorderWidth, INT_MIN,
                         INT_MAX, INT_MAX);
    TrimScrolled(*ScrollGroup, clip);
    TrimScrolled(*TimeLabelHolder, clip);

    // Has to come before the grid and the labels, which are filled up to this time.
    LastDrawnTime = LatestSampleTime;
    AddGridLines();
    AddTimeLabels();

    // Taking a day off all six times together leaves their differences, and so the picture,
    // unchanged, and stops the times from growing day after day.
    if (WindowStart >= MsPerDay) {
        WindowStart -= MsPerDay;
        LastDrawnTime -= MsPerDay;
        LatestSampleTime -= MsPerDay;
        NextMajorTime -= MsPerDay;
        NextMinorTime -= MsPerDay;
        NextLabelTime -= MsPerDay;
    }
}

// A zero span has no time grid: its divisions would never advance.
void TTrend::AddGridLines()
{
    if (SpanMs == 0)
        return;
    // Stops half a step before the next major line so that rounding cannot put a minor line on top
    // of it: with steps of 6000 and a major line at 30000, the last minor line is at 24000.
    const auto addMinorLines = [this] {
        while (NextMinorTime < LastDrawnTime && NextMinorTime < NextMajorTime - MinorMs / 2) {
            TLine* line =
                MakeVerticalLine(PlotRect->Left() + PixelsFor(NextMinorTime - WindowStart));
            VerticalMinor->Append(line);
            VerticalMinor->ExtendBounds(line);
            NextMinorTime += MinorMs;
        }
    };
    addMinorLines();
    while (NextMajorTime < LastDrawnTime) {
        TLine* line = MakeVerticalLine(PlotRect->Left() + PixelsFor(NextMajorTime - WindowStart));
        VerticalMajor->Append(line);
        VerticalMajor->ExtendBounds(line);
        // Counting the minor lines from each major line keeps rounding errors from adding up.
        NextMinorTime = NextMajorTime + MinorMs;
        NextMajorTime += MajorMs;
        addMinorLines();
    }
}

void TTrend::AddTimeLabels()
{
    if (Settings.XLabelsPosition == TTrendSettings::LabelsNone || SpanMs == 0)
        return;
    // A label is added half a major division early, while still right of the plot, so that it
    // scrolls in whole. With MajorMs 30000, the label for 60000 is added from 45000 on.
    while (LastDrawnTime >= NextLabelTime - MajorMs / 2) {
        auto time = static_cast<unsigned>(NextLabelTime);
        // Brings the label back to a time of day: 86460000 becomes 60000, one minute past
        // midnight.
        while (time > MsPerDay - 1)
            time -= MsPerDay;
        AddTimeLabel(PlotRect->Left() + PixelsFor(NextLabelTime - WindowStart), &time);
        TimeLabels->RecalcBounds();
        NextLabelTime += LabelMs;
    }
}

void TTrend::TrimScrolled(TPicture& group, const TMathRect& clip)
{
    for (int i = 0; i < group.GetCount(); ++i) {
        TGraphic* member = group.At(i);
        if (member->IsA() == TypeId::TPicture) {
            auto& inner = static_cast<TPicture&>(*member);
            // Lines and labels are appended in time order, so the leftmost is at the front and the
            // search can end at the first one still inside.
            while (inner.GetCount() > 0) {
                TMathRect bounds;
                inner.At(0)->GetBounds(bounds);
                if (bounds.IntersectsRect(&clip))
                    break;
                inner.DeleteAt(0);
            }
        } else if (member->IsA() == TypeId::TPolyline) {
            auto& trace = static_cast<TPolyline&>(*member);
            int outside = 0;
            while (outside < trace.GetVertexCount()
                   && !clip.ContainsPoint(*trace.GetVertices()->At(outside)))
                ++outside;
            // The last point outside is kept, because the line from it to the first point inside
            // crosses the left edge. With four points outside, three are deleted.
            if (outside < 2)
                continue;
            for (int k = 0; k < outside - 1; ++k)
                trace.DeleteVertexAt(0);
            trace.FitBoundsToVertices();
            ForgetTrimmedColumn(trace);
        }
    }
}

void TTrend::ForgetTrimmedColumn(const TPolyline& trace)
{
    // The points of the column written last share one x and end the trace, so trimming reaches
    // them only when the whole trace is outside, which leaves a single point. The pen then has to
    // drop its pointers, since some may name deleted points.
    if (trace.GetVertexCount() != 1)
        return;
    for (int number = 0; number < PenCount; ++number)
        if (Traces[static_cast<std::size_t>(number)] == &trace)
            if (TTrendPen* pen = GetPen(number))
                pen->ResetPlot();
}
