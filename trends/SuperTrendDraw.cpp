// The SuperTrend's chart: every refresh draws the background, grid, labels,
// pens and border into an off-screen bitmap the size of the plot area and
// copies it to the window in one step, with the object's opacity. Inside
// the bitmap a point (x, h) of the graph lies at (value-label width + x,
// graph height - h); the window's scroll position moves only the copy.

#include "trends/SuperTrend.h"

#include "controls/ControlPlacement.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TrendNumber.h"
#include "foundation/ui/WaitCursor.h"
#include "graphics/port/TranslucentCopy.h"
#include "owl/Window.h"
#include "platform/VantikTrnd/VantikTrnd.h"
#include "resources/trends/SuperTrendStringIds.h"
#include "tags/RefreshTime.h"
#include "trends/SuperTrendLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// A pen and a brush selected into a device context for one drawing step.
class TStTools {
  public:
    // Takes over the pen and the brush, both deleted at the end of the scope. Without a brush, the
    // one already selected stays in use.
    TStTools(HDC dc, HPEN pen, HBRUSH brush = nullptr)
        : Dc(dc), Pen(pen), Brush(brush), OldPen(SelectObject(dc, pen)),
          OldBrush(brush != nullptr ? SelectObject(dc, brush) : nullptr)
    {}
    ~TStTools()
    {
        // The earlier objects go back first: GDI does not delete a pen or brush properly while it
        // is still selected into a device context.
        SelectObject(Dc, OldPen);
        if (Brush != nullptr) {
            SelectObject(Dc, OldBrush);
            DeleteObject(Brush);
        }
        DeleteObject(Pen);
    }
    // A copy would restore and delete the same handles a second time.
    TStTools(const TStTools&) = delete;
    TStTools& operator=(const TStTools&) = delete;

  private:
    HDC Dc;
    HPEN Pen;
    HBRUSH Brush;
    HGDIOBJ OldPen;
    HGDIOBJ OldBrush;
};

// The caller owns the new pen; here each one is handed to a TStTools, which deletes it.
HPEN StSolidPen(COLORREF color) { return CreatePen(PS_SOLID, 1, color); }

void StLine(HDC dc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

void StFill(HDC dc, const RECT& area, COLORREF color)
{
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

SYSTEMTIME StCalendarTime(const FILETIME& time)
{
    // A time that cannot be converted shows as the current local time, so the result is always
    // filled in.
    SYSTEMTIME calendar;
    if (!FileTimeToSystemTime(&time, &calendar))
        GetLocalTime(&calendar);
    return calendar;
}

// "%02d/%02d/%d" in the project's date order.
std::string StDateText(const SYSTEMTIME& time)
{
    char text[32];
    const bool monthFirst = LogMonthFirst();
    std::snprintf(text, sizeof text, "%02d/%02d/%d", monthFirst ? time.wMonth : time.wDay,
                  monthFirst ? time.wDay : time.wMonth, time.wYear);
    return text;
}

// The height of the j-th of n major lines down from the top of the range:
// none for no divisions or an empty range.
bool StMajorHeight(int j, int n, float top, float bottom, int graphHeight, int& height)
{
    if (n <= 0 || top == bottom)
        return false;
    // For a range of 0 to 100 with n = 4 and a graph 200 high, j = 1 gives the value 75 and the
    // height 150. Rounding aside, the range cancels out, so any range that is not empty puts the
    // lines at the same heights. The test above keeps both divisions from dividing by zero.
    const float value = top - float(j) * (top - bottom) / float(n);
    height = int((value - bottom) * float(graphHeight) / (top - bottom));
    return true;
}

void StCircle(HDC dc, int x, int y, int radius)
{
    ::Ellipse(dc, x - radius, y - radius, x + radius, y + radius);
}

} // namespace

// The values at the upper and lower edge of the graph. For a logarithmic axis the same pair also
// carries decades, so that StMajorHeight can place both kinds of line.
struct TSuperTrend::TValueRange {
    float Top;
    float Bottom;
};

HWND TSuperTrend::ChartWindow() const { return owl::HandleOf(ToolbarParent()); }

// The selected pen's scale, or the shared range without one.
TSuperTrend::TValueRange TSuperTrend::GridRange() const
{
    if (SelectedPen != nullptr)
        return {SelectedPen->GetScaleMaximum(), SelectedPen->GetScaleMinimum()};
    return {DefaultMaximum, DefaultMinimum};
}

TSuperTrend::TValueRange TSuperTrend::AxisRange() const
{
    // On a logarithmic axis the selected pen's own scale counts even when default scaling is on;
    // on a linear axis default scaling wins over the pen.
    if (SelectedPen != nullptr && (Logarithmic || !UseDefaultScaling))
        return {SelectedPen->GetScaleMaximum(), SelectedPen->GetScaleMinimum()};
    return {DefaultMaximum, DefaultMinimum};
}

void TSuperTrend::RefreshView(bool withThread)
{
    // 0 means not computed yet, so the seconds are worked out from the refresh group at the first
    // refresh that needs them.
    if (RefreshSeconds == 0)
        ComputeRefreshSeconds();
    if (ViewMode == 0)
        RefreshLiveView(withThread);
    else if (ViewMode == 1)
        RefreshHistoricalView();
}

void TSuperTrend::ComputeRefreshSeconds() { RefreshSeconds = RefreshGroupSeconds(RefreshGroup); }

void TSuperTrend::RefreshLiveView(bool withThread)
{
    // In runtime mode nothing is drawn from here: the call at most starts the refresh thread. Only
    // outside runtime mode does the code below draw a frame, with grid and labels but no pens.
    if (IsRuntimeMode()) {
        if (withThread)
            StartRefreshThread();
        return;
    }
    ComputeLayout();
    RelayoutLabels = true;
    ApplyOpacityToControls();
    DrawFrame([this](HDC dc) {
        // Measuring needs a device context with the frame's font selected, so it runs inside the
        // frame, ahead of the parts that place text by the measured sizes.
        MeasureLabels(dc);
        DrawGrid(dc, ViewStartTime);
        DrawTimeLabels(dc, ViewStartTime);
        DrawValueAxis(dc);
    });
}

void TSuperTrend::RefreshHistoricalView()
{
    const TWaitCursor wait;
    ApplyOpacityToControls();
    DrawFrame([this](HDC dc) {
        // A graph never measured has no area to draw in: it is measured
        // first, as the live paint does.
        if (IsRectEmpty(&GraphArea))
            RelayoutLabels = true;
        if (RelayoutLabels)
            MeasureLabels(dc);
        // A start time of zero means none was chosen: the view then begins one span before now, so
        // that it ends at the present. With a span of 60000 ms at 12:00:00 it starts at 11:59:00.
        // The result is kept in the member, so later refreshes show the same stretch and do not
        // move along with the clock.
        if (IsRuntimeMode() && HistoryStartTime.dwLowDateTime == 0
            && HistoryStartTime.dwHighDateTime == 0) {
            SYSTEMTIME now;
            GetLocalTime(&now);
            SystemTimeToFileTime(&now, &HistoryStartTime);
            VtrSubtractMilliseconds(&HistoryStartTime, CurrentSpan.SpanMilliseconds);
        }
        // The order matters: the time labels and the value axis fill their strips with the
        // background and so wipe out whatever grid and pens drew beyond the graph. The readout
        // comes last, to lie on top of everything.
        DrawGrid(dc, HistoryStartTime);
        DrawHistoryPens(dc);
        DrawTimeLabels(dc, HistoryStartTime);
        DrawValueAxis(dc);
        DrawCursorReadout(dc);
    });
}

// The active pens that are drawn, then the selected pen on top, under the
// history lock: values delivered meanwhile wait for the drawing.
void TSuperTrend::DrawHistoryPens(HDC dc)
{
    // The lock is taken before History is tested and held until the last pen is drawn, so the
    // records cannot change under the loops.
    const auto hold = LockHistory();
    if (History == nullptr)
        return;
    auto draw = [this, dc](const TSuperTrendPen& pen) {
        DrawPenHistory(pen, dc, HistoryStartTime, (*History)[std::size_t(pen.GetNumber())]);
    };
    // Pen slots count from 1. The second limit keeps the loop within PenCount if the count in use
    // is larger.
    for (int slot = 1; slot <= PenCountInUse && slot <= PenCount; ++slot) {
        const TSuperTrendPen& pen = Pens[std::size_t(slot)];
        if (&pen != SelectedPen && pen.GetActive() && pen.GetDrawState() == 0)
            draw(pen);
    }
    // The selected pen is drawn whatever its active flag and draw state say; the loop left it out
    // so that it is not drawn twice.
    if (SelectedPen != nullptr)
        draw(*SelectedPen);
}

// Runs the parts on a bitmap context whose origin is the plot area's corner. Without a live
// window, a plot area or a bitmap the parts are not called at all, so whatever they would measure
// or set stays as it was.
void TSuperTrend::DrawFrame(const std::function<void(HDC frameDc)>& parts)
{
    const HWND window = ChartWindow();
    if (window == nullptr || !IsWindow(window))
        return;
    // Read once per frame and kept, so that CopyFrame and a later InvalidateDrawing work from the
    // same scroll position.
    ScrollOffsets = ScrollPositionOf(Window);
    const int width = PlotArea.right - PlotArea.left;
    const int height = PlotArea.bottom - PlotArea.top;
    const HDC windowDc = GetDC(window);
    const HDC dc = CreateCompatibleDC(windowDc);
    // The bitmap is made from the window's context: a new memory context holds a monochrome
    // bitmap, and one made compatible with it would have no colours.
    const HBITMAP frame = width > 0 && height > 0 && dc != nullptr
        ? CreateCompatibleBitmap(windowDc, width, height)
        : nullptr;
    if (frame != nullptr) {
        const HGDIOBJ oldBitmap = SelectObject(dc, frame);
        const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
        ::SetBkMode(dc, TRANSPARENT);
        {
            const COLORREF background = Colors[BackgroundColor].GetValue();
            // Pen and brush share the colour because Rectangle also outlines its area; another pen
            // would leave a frame.
            const TStTools tools(dc, StSolidPen(background), CreateSolidBrush(background));
            ::Rectangle(dc, 0, 0, width, height);
        }
        parts(dc);
        DrawBorder(dc);
        // The bitmap must leave this context before CopyFrame, which selects it into one of its
        // own: a bitmap can be selected into only one device context at a time.
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        CopyFrame(windowDc, frame);
        DeleteObject(frame);
    }
    if (dc != nullptr)
        DeleteDC(dc);
    ReleaseDC(window, windowDc);
}

// The object area as the last drawing placed it, the plot area and the
// toolbar strip below it.
void TSuperTrend::InvalidateDrawing() const
{
    const HWND window = ChartWindow();
    if (window == nullptr || !IsWindow(window))
        return;
    RECT drawn = ObjectArea;
    OffsetRect(&drawn, -ScrollOffsets.x, -ScrollOffsets.y);
    InvalidateRect(window, &drawn, TRUE);
}

// A black line round the edge of the plot area.
void TSuperTrend::DrawBorder(HDC dc) const
{
    // The last pixel inside the bitmap: a plot 200 wide has its right edge at 199. LineTo leaves
    // out its end point, but each line starts where the one before ended, so the corners are
    // closed.
    const int right = PlotArea.right - PlotArea.left - 1;
    const int bottom = PlotArea.bottom - PlotArea.top - 1;
    const TStTools tools(dc, StSolidPen(RGB(0, 0, 0)));
    ::MoveToEx(dc, 0, 0, nullptr);
    ::LineTo(dc, right, 0);
    ::LineTo(dc, right, bottom);
    ::LineTo(dc, 0, bottom);
    ::LineTo(dc, 0, 0);
}

// At full opacity a plain copy; below it through GDI+, over what the window
// already shows at the plot area.
void TSuperTrend::CopyFrame(HDC windowDc, HBITMAP frame) const
{
    const int width = PlotArea.right - PlotArea.left;
    const int height = PlotArea.bottom - PlotArea.top;
    const int x = PlotArea.left - ScrollOffsets.x;
    const int y = PlotArea.top - ScrollOffsets.y;
    if (GetOpacity() != 255) {
        DrawBitmapTranslucent(windowDc, frame, nullptr, RECT{x, y, x + width, y + height}, width,
                              height, GetOpacity());
        return;
    }
    // Source and target have the same size, so nothing is scaled.
    const HDC source = CreateCompatibleDC(windowDc);
    const HGDIOBJ old = SelectObject(source, frame);
    StretchBlt(windowDc, x, y, width, height, source, 0, 0, width, height, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
}

// Callers rely on results outside 0 to width: the grid stops at the first x beyond the width, and
// the live pens stop at the first x below 0.
int TSuperTrend::TimeToX(const FILETIME& time, const FILETIME& viewStart,
                         std::uint32_t spanMilliseconds, int width)
{
    return VtrTimeToX(time, viewStart, spanMilliseconds, width);
}

void TSuperTrend::DrawGrid(HDC dc, FILETIME viewStart)
{
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, Colors[BackgroundColor].GetValue());
    const int graphHeight = GetGraphHeight();
    const int graphWidth = GraphArea.right - GraphArea.left;
    const int plotWidth = PlotArea.right - PlotArea.left;
    const bool penColors = SelectedPen != nullptr;
    const COLORREF majorColor = penColors && YMajorUsesPenColor ? SelectedPen->GetColor().GetValue()
                                                                : Colors[YMajorColor].GetValue();
    const COLORREF minorColor = penColors && YMinorUsesPenColor ? SelectedPen->GetColor().GetValue()
                                                                : Colors[YMinorColor].GetValue();
    // Takes a height above the graph's bottom and turns it into a bitmap row, which counts
    // downwards. Rows outside the bitmap are clipped, so the loops below need no range test.
    const auto line = [&](COLORREF color, int h) {
        const TStTools tools(dc, StSolidPen(color));
        StLine(dc, ValueLabelWidth, graphHeight - h, plotWidth, graphHeight - h);
    };

    // On a logarithmic axis the lines stand at the decades the value axis
    // showed, not at the stored divisions.
    const int n = Logarithmic ? LogDecades : YMajorDivisions;
    // Counting the range in decades from n down to 0 puts one major line on each decade boundary.
    // With no divisions or an empty range StMajorHeight fails at once and no horizontal line is
    // drawn.
    const TValueRange range = Logarithmic ? TValueRange{float(n), 0.0f} : GridRange();
    int h = 0;
    for (int j = 0; j <= n && graphHeight > 0; ++j) {
        if (!StMajorHeight(j, n, range.Top, range.Bottom, graphHeight, h))
            break;
        line(majorColor, h);
        if (Logarithmic) {
            // With 3 decades on a graph 300 high, a decade is 100 pixels: above each major line
            // the lines for 2 and 5 stand 30 and 69 pixels higher. The one for 10 meets the next
            // major line, hence its major colour. For j = 0 they all fall above the bitmap.
            const float decade = float(graphHeight) / float(n);
            for (int k = 2; k <= 10; ++k)
                line(k == 10 ? majorColor : minorColor,
                     int(float(h) + std::log10(float(k)) * decade));
            continue;
        }
        const float value = range.Top - float(j) * (range.Top - range.Bottom) / float(n);
        // Splits the division above the major line. With a range of 0 to 100, 4 major and 5 minor
        // divisions and a graph 200 high, the minor lines are 5 units or 10 pixels apart. Starting
        // at 1 skips the major line itself.
        for (int l = 1; l < YMinorDivisions; ++l)
            line(minorColor,
                 int((float(l) * ((range.Top - range.Bottom) / float(n)) / float(YMinorDivisions)
                      + value - range.Bottom)
                     * float(graphHeight) / (range.Top - range.Bottom)));
    }

    // A major division of 0 would never move on, and on a graph of no width
    // no time passes its right edge: no vertical lines then.
    const std::uint32_t major = CurrentSpan.MajorMilliseconds;
    if (major == 0 || graphWidth <= 0)
        return;
    const int minors = CurrentSpan.MinorDivisions;
    ::SetTextColor(dc, Colors[XLabelColor].GetValue());
    FILETIME t = viewStart;
    // Only the copy is aligned; viewStart stays the origin from which every x is counted.
    VtrAlignToDivision(&t, major);
    for (;;) {
        const int x = TimeToX(t, viewStart, CurrentSpan.SpanMilliseconds, graphWidth);
        {
            const TStTools tools(dc, StSolidPen(Colors[XMajorColor].GetValue()));
            StLine(dc, ValueLabelWidth + x, 0, ValueLabelWidth + x, graphHeight);
        }
        DrawTimeLabel(dc, t, x);
        if (minors > 0) {
            const TStTools tools(dc, StSolidPen(Colors[XMinorColor].GetValue()));
            FILETIME minor = t;
            // The count is of parts, not lines: 5 minor divisions give 4 lines. The step is a
            // whole number of milliseconds, so a division of 1000 ms in 3 parts has lines at 333
            // and 666.
            for (int i = 1; i < minors; ++i) {
                VtrAddMilliseconds(&minor, major / std::uint32_t(minors));
                const int mx = TimeToX(minor, viewStart, CurrentSpan.SpanMilliseconds, graphWidth);
                StLine(dc, ValueLabelWidth + mx, 0, ValueLabelWidth + mx, graphHeight);
            }
        }
        // Tested after drawing, so the first division beyond the graph's right edge is still drawn
        // before the loop ends.
        if (x > graphWidth)
            break;
        VtrAddMilliseconds(&t, major);
    }
}

// The time and the date of t, centred on the line at graph x.
void TSuperTrend::DrawTimeLabel(HDC dc, const FILETIME& t, int x) const
{
    const SYSTEMTIME calendar = StCalendarTime(t);
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", calendar.wHour, calendar.wMinute,
                  calendar.wSecond);
    const std::string date = StDateText(calendar);
    // The two rows are placed from the bottom of the plot: with a plot 300 high and both texts 15
    // high, the time starts at 268 and the date at 284. The stored extents set the rows, while
    // each text's own width centres it.
    const int plotHeight = PlotArea.bottom - PlotArea.top;
    const int centre = ValueLabelWidth + x;
    SIZE extent{};
    GetTextExtentPoint32A(dc, time, int(std::strlen(time)), &extent);
    ::TextOutA(dc, centre - extent.cx / 2, plotHeight - TimeTextExtent.cy - DateTextExtent.cy - 2,
               time, int(std::strlen(time)));
    GetTextExtentPoint32A(dc, date.c_str(), int(date.size()), &extent);
    ::TextOutA(dc, centre - extent.cx / 2, plotHeight - DateTextExtent.cy - 1, date.c_str(),
               int(date.size()));
}

void TSuperTrend::DrawTimeLabels(HDC dc, FILETIME viewStart)
{
    const COLORREF background = Colors[BackgroundColor].GetValue();
    const int plotWidth = PlotArea.right - PlotArea.left;
    const int plotHeight = PlotArea.bottom - PlotArea.top;
    // Clears the whole strip below the graph, including the labels the grid wrote there and any
    // pen line that ran below the graph, before the labels are written again.
    StFill(dc, RECT{ValueLabelWidth, GetGraphHeight(), plotWidth, plotHeight}, background);
    ::SetTextColor(dc, Colors[XLabelColor].GetValue());
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, background);
    // As in the grid: no labels without a division or a graph width.
    const std::uint32_t major = CurrentSpan.MajorMilliseconds;
    const int graphWidth = GraphArea.right - GraphArea.left;
    if (major == 0 || graphWidth <= 0)
        return;
    FILETIME t = viewStart;
    VtrAlignToDivision(&t, major);
    for (;;) {
        const int x = TimeToX(t, viewStart, CurrentSpan.SpanMilliseconds, graphWidth);
        // Tested before drawing, unlike in the grid, so no label is written for a time beyond the
        // graph's right edge.
        if (x > graphWidth)
            break;
        DrawTimeLabel(dc, t, x);
        VtrAddMilliseconds(&t, major);
    }
}

// Lists the labels from the top down, each with its height above the graph's bottom. On a
// logarithmic axis it also updates LogDecades, which is why it is not const. The list is empty
// without divisions or with an empty range.
std::vector<TSuperTrend::TAxisLabel> TSuperTrend::ValueAxisLabels()
{
    const TValueRange range = AxisRange();
    const int decimals = Logarithmic && DecimalPlaces == 0 ? 1 : DecimalPlaces;
    std::vector<TAxisLabel> labels;
    int n = YMajorDivisions;
    TValueRange heights = range;
    if (Logarithmic) {
        // A top at or below 0 has no decade: it lies one above the bottom,
        // and the axis always shows at least one decade.
        const int bottom = range.Bottom > 0 ? int(std::floor(std::log10(range.Bottom))) : 0;
        const int top = range.Top > 0 ? int(std::ceil(std::log10(range.Top))) : bottom + 1;
        // A range of 0.5 to 300 runs from decade -1 to decade 3, so there are 4 decades with
        // labels at 1000, 100, 10, 1 and 0.1. DrawGrid takes its line count from this member, so
        // it follows the last run of this method.
        LogDecades = std::max(1, top - bottom);
        n = LogDecades;
        heights = {float(bottom + n), float(bottom)};
    }
    for (int i = 0; i <= n; ++i) {
        int h = 0;
        if (!StMajorHeight(i, n, heights.Top, heights.Bottom, GetGraphHeight(), h))
            break;
        const float value = Logarithmic
            ? std::pow(10.0f, heights.Top - float(i))
            : range.Top - float(i) * (range.Top - range.Bottom) / float(n);
        char text[TrendNumberSize] = "";
        FormatSuperTrendLabel(value, text, this, decimals);
        labels.push_back(TAxisLabel{h, text});
    }
    return labels;
}

void TSuperTrend::DrawValueAxis(HDC dc)
{
    const int plotHeight = PlotArea.bottom - PlotArea.top;
    // Covers the strip left of the graph over the full plot height, which hides grid and pen lines
    // that began before the view start.
    StFill(dc, RECT{0, 0, ValueLabelWidth, plotHeight}, Colors[BackgroundColor].GetValue());
    ::SetTextColor(dc,
                   SelectedPen != nullptr && YLabelUsesPenColor ? SelectedPen->GetColor().GetValue()
                                                                : Colors[YLabelColor].GetValue());
    const int graphHeight = GetGraphHeight();
    for (const TAxisLabel& label : ValueAxisLabels()) {
        SIZE extent{};
        GetTextExtentPoint32A(dc, label.Text.c_str(), int(label.Text.size()), &extent);
        // Centres the text on its grid line. The label of the top line would lose its upper half:
        // with a graph 200 high and text 16 high its box starts at -8, and the next step moves it
        // down to 0.
        RECT box{0, graphHeight - label.Height - extent.cy / 2, ValueLabelWidth, 0};
        box.top = std::max(box.top, 0L);
        box.bottom = box.top + extent.cy;
        ::DrawTextA(dc, label.Text.c_str(), int(label.Text.size()), &box,
                    DT_RIGHT | DT_NOCLIP | DT_SINGLELINE);
    }
}

// Tries right below, right above and left above the anchor, 4 pixels away, and takes the first box
// that lies wholly in the graph. Left below is the last resort and is not tested. With a graph
// from 50 to 450 across and 200 high, an anchor at (400, 100) and a box of 80 by 60, both right
// places end at 484, so the box goes to (316, 36).
RECT TSuperTrend::ReadoutBox(POINT anchor, SIZE size) const
{
    const RECT graph{ValueLabelWidth, 0, PlotArea.right - PlotArea.left, GetGraphHeight()};
    const auto fits = [&](const RECT& box) {
        return box.left >= graph.left && box.top >= graph.top && box.right <= graph.right
            && box.bottom <= graph.bottom;
    };
    const LONG right = anchor.x + 4;
    const LONG left = anchor.x - 4 - size.cx;
    const LONG below = anchor.y + 4;
    const LONG above = anchor.y - 4 - size.cy;
    for (const RECT box : {RECT{right, below, right + size.cx, below + size.cy},
                           RECT{right, above, right + size.cx, above + size.cy},
                           RECT{left, above, left + size.cx, above + size.cy}})
        if (fits(box))
            return box;
    return RECT{left, below, left + size.cx, below + size.cy};
}

void TSuperTrend::DrawCursorReadout(HDC dc) const
{
    const TSuperTrendPen* pen = CursorReadout.Pen;
    // The readout needs a selected pen as well as its own pen, though colour and height come from
    // the latter.
    if (SelectedPen == nullptr || !CursorReadout.Active || pen == nullptr)
        return;
    const COLORREF color = pen->GetColor().GetValue();
    const int plotHeight = PlotArea.bottom - PlotArea.top;
    const int x = ValueLabelWidth + CursorReadout.X;
    {
        // GDI draws dashes only for pens at most one pixel wide. The line spans the plot height,
        // so it also crosses the time labels.
        const TStTools tools(dc, CreatePen(PS_DASH, 1, color));
        StLine(dc, x, 0, x, plotHeight);
    }
    ::SetTextColor(dc, color);

    const SYSTEMTIME time = StCalendarTime(CursorReadout.Time);
    char lines[3][128];
    // The string resource is a temporary that lives until the end of the whole statement, long
    // enough for its text to be copied. Text too long for the buffer is cut, not overrun.
    std::snprintf(lines[0], sizeof lines[0], "%s: %f",
                  TStringResource(IDS_SUPERTREND_READOUT_VALUE).GetText(),
                  double(CursorReadout.Value));
    std::snprintf(lines[1], sizeof lines[1], "%s: %02d:%02d:%02d.%03d",
                  TStringResource(IDS_SUPERTREND_READOUT_TIME).GetText(), time.wHour, time.wMinute,
                  time.wSecond, time.wMilliseconds);
    std::snprintf(lines[2], sizeof lines[2], "%s: %s",
                  TStringResource(IDS_SUPERTREND_READOUT_DATE).GetText(), StDateText(time).c_str());
    SIZE box{0, 8};
    std::array<SIZE, 3> extents{};
    for (std::size_t i = 0; i < extents.size(); ++i) {
        GetTextExtentPoint32A(dc, lines[i], int(std::strlen(lines[i])), &extents[i]);
        box.cx = std::max(box.cx, extents[i].cx + 8);
        box.cy += extents[i].cy;
    }

    // The anchor is the point where the cursor line meets the value on the pen's own scale.
    const POINT anchor{x, GetGraphHeight() - pen->HeightOf(CursorReadout.Value)};
    const RECT place = ReadoutBox(anchor, box);
    {
        const TStTools tools(dc, StSolidPen(color),
                             CreateSolidBrush(Colors[BackgroundColor].GetValue()));
        ::Rectangle(dc, place.left + 1, place.top + 1, place.right - 1, place.bottom - 1);
    }
    int y = place.top + 4;
    for (std::size_t i = 0; i < extents.size(); ++i) {
        ::TextOutA(dc, place.left + 4, y, lines[i], int(std::strlen(lines[i])));
        y += extents[i].cy;
    }
}

void TSuperTrend::DrawPenSamples(const TSuperTrendPen& pen, HDC dc)
{
    // A pen without new samples is skipped unless a full redraw is pending.
    if (pen.GetCapacity() == 0 || (!pen.HasNewData() && !RedrawPending))
        return;
    const COLORREF color = pen.GetColor().GetValue();
    const TStTools tools(dc, CreatePen(pen.GetLineStyle(), pen.GetLineWidth(), color),
                         CreateSolidBrush(color));
    const int graphHeight = GetGraphHeight();
    const int graphWidth = GraphArea.right - GraphArea.left;
    bool first = true;
    bool done = false;
    pen.ForEachSampleNewestFirst([&](int slot) {
        // The callback has no way to end the walk, so once the left edge is passed the remaining
        // calls simply return.
        if (done)
            return;
        const int x =
            TimeToX(pen.SampleTime(slot), ViewStartTime, CurrentSpan.SpanMilliseconds, graphWidth);
        const int px = ValueLabelWidth + x;
        const int py = graphHeight - pen.SampleHeight(slot);
        if (first)
            ::MoveToEx(dc, px, py, nullptr);
        else
            ::LineTo(dc, px, py);
        first = false;
        if (pen.GetMarkerShown())
            StCircle(dc, px, py, pen.GetMarkerSize());
        // Set only after the sample is drawn, so the line reaches the left edge: with samples at x
        // = 40, 10 and -20, the one at -20 is still joined and the next is not.
        done = x < 0;
    });
}

// The height of a record's value, not truncated: by the pen's decades on a
// logarithmic axis, else by the shared or the pen's range; 0 for an empty
// range or equal decades.
float TSuperTrend::HistoryHeight(const TSuperTrendPen& pen, float value) const
{
    const float graphHeight = float(GetGraphHeight());
    if (Logarithmic)
        return pen.ScaleLogValue(value);
    const float top = UseDefaultScaling ? DefaultMaximum : pen.GetScaleMaximum();
    const float bottom = UseDefaultScaling ? DefaultMinimum : pen.GetScaleMinimum();
    // Values outside the range are not held back: in a range of 0 to 100 on a graph 200 high, 25
    // gives 50 and 110 gives 220, above the graph.
    return top != bottom ? (value - bottom) * graphHeight / (top - bottom) : 0.0f;
}

void TSuperTrend::DrawPenHistory(const TSuperTrendPen& pen, HDC dc, FILETIME viewStart,
                                 const std::vector<SuperTrendLogRecord>& records) const
{
    const COLORREF color = pen.GetColor().GetValue();
    const TStTools tools(dc, CreatePen(pen.GetLineStyle(), pen.GetLineWidth(), color),
                         CreateSolidBrush(color));
    const float plotWidth = float(PlotArea.right - PlotArea.left);
    const int graphWidth = GraphArea.right - GraphArea.left;
    const int graphHeight = GetGraphHeight();
    // The two halves are joined into one 64-bit number, so that times compare in a single step.
    const ULARGE_INTEGER start{{viewStart.dwLowDateTime, viewStart.dwHighDateTime}};
    bool first = true;
    float previousX = 0, previousH = 0;
    int drawnX = 0, drawnH = 0;
    // Records in time order start at the first after the view start, found
    // by halves; others are walked from the first.
    auto from = records.begin();
    // Halving works only on records sorted by time, so a pen flagged as out of order keeps the
    // start at its first record and relies on the test in the loop.
    if (!HistoryOutOfOrder[std::size_t(pen.GetNumber())])
        from = std::partition_point(
            records.begin(), records.end(), [&start](const SuperTrendLogRecord& record) {
                const FILETIME time = record.Time();
                return ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart
                    <= start.QuadPart;
            });
    for (auto next = from; next != records.end(); ++next) {
        const SuperTrendLogRecord& record = *next;
        const FILETIME time = record.Time();
        const ULARGE_INTEGER at{{time.dwLowDateTime, time.dwHighDateTime}};
        // Skips records up to the view start until one has been drawn. After that even an earlier
        // time is kept, as out-of-order records may step back.
        if (first && at.QuadPart <= start.QuadPart)
            continue;
        const float value = record.Value();
        // Zero and negative values have no logarithm. They are left out, and the line joins the
        // records on either side.
        if (Logarithmic && value <= 0)
            continue;
        float x = float(TimeToX(time, viewStart, CurrentSpan.SpanMilliseconds, graphWidth));
        float h = HistoryHeight(pen, value);
        bool drawn = first;
        if (first) {
            ::MoveToEx(dc, ValueLabelWidth + int(x), graphHeight - int(h), nullptr);
            first = false;
        } else {
            if (x >= plotWidth) {
                // Cuts the segment at the right edge by interpolation: from (380, 100) to (420,
                // 140) with an edge at 400 the height becomes 120. The divisor cannot be 0,
                // because the loop ends at the first point that reaches the edge, so previousX is
                // always left of it.
                h -= (x - plotWidth) * (h - previousH) / (x - previousX);
                x = plotWidth;
            }
            drawn = int(x) > drawnX || int(h) > drawnH;
            if (drawn)
                ::LineTo(dc, ValueLabelWidth + int(x), graphHeight - int(h));
        }
        // Kept for every record used, drawn or not, since the cut at the right edge needs the true
        // neighbour; drawnX and drawnH follow only the points that were drawn.
        previousX = x;
        previousH = h;
        if (drawn) {
            drawnX = int(x);
            drawnH = int(h);
            if (pen.GetMarkerShown() && x >= 0 && x < plotWidth)
                StCircle(dc, ValueLabelWidth + int(x), graphHeight - int(h), pen.GetMarkerSize());
        }
        // The first record at or beyond the right edge ends the pen, even where later records are
        // out of order.
        if (x >= plotWidth)
            break;
    }
}

void TSuperTrend::ApplyOpacityToControls() const
{
    // At full opacity the controls are left as they are.
    if (GetOpacity() == 255)
        return;
    for (const HWND control : ToolbarControls)
        if (control != nullptr)
            ShowLayered(control, *this);
}

// Only stores the readout; it appears when the historical view is next drawn. x counts from the
// graph's left edge. The pen is kept as a pointer, so it must outlive the readout; a null pen
// makes DrawCursorReadout draw nothing.
void TSuperTrend::SetCursorReadout(const TSuperTrendPen* pen, int x, float value, DWORD timeLow,
                                   DWORD timeHigh)
{
    CursorReadout.Pen = pen;
    CursorReadout.X = x;
    CursorReadout.Value = value;
    CursorReadout.Time = FILETIME{timeLow, timeHigh};
    CursorReadout.Active = true;
}
