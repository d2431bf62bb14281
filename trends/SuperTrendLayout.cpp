// The SuperTrend's layout: the plot area above its toolbar strip, the
// toolbar controls in one or two rows of the strip, and the room the value
// labels and the time and date labels take inside the plot area.

#include "trends/SuperTrend.h"

#include "controls/ControlPlacement.h"
#include "foundation/text/TrendNumber.h"
#include "graphics/model/MathRect.h"
#include "trends/SuperTrendLabel.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Places controls in a row of the toolbar strip, each after the one before.
class TStripRow {
  public:
    TStripRow(std::array<RECT, TSuperTrend::ToolbarControlCount>& rects, int top)
        : Rects(rects), Top(top)
    {}

    // The control at x, a button unless a width is given.
    void At(TSuperTrend::TToolbarControl control, int x, int width = TSuperTrend::ButtonWidth)
    {
        const int height = control == TSuperTrend::PenChooser ? TSuperTrend::ChooserHeight
                                                              : TSuperTrend::ButtonHeight;
        Rects[std::size_t(control)] = RECT{x, Top, x + width, Top + height};
    }
    // The control starting gap pixels right of the right edge of another.
    void After(TSuperTrend::TToolbarControl previous, int gap, TSuperTrend::TToolbarControl control,
               int width = TSuperTrend::ButtonWidth)
    {
        At(control, RightOf(previous) + gap, width);
    }
    int RightOf(TSuperTrend::TToolbarControl control) const
    {
        return Rects[std::size_t(control)].right;
    }

  private:
    std::array<RECT, TSuperTrend::ToolbarControlCount>& Rects;
    int Top;
};

// The zoom buttons, each after the one before by 1, the first after the
// control by gap.
void PlaceStZoomButtons(TStripRow& row, TSuperTrend::TToolbarControl previous, int gap)
{
    row.After(previous, gap, TSuperTrend::ZoomInButton);
    row.After(TSuperTrend::ZoomInButton, 1, TSuperTrend::ZoomNormalButton);
    row.After(TSuperTrend::ZoomNormalButton, 1, TSuperTrend::ZoomOutButton);
}

// Under the shared scale: the zoom buttons and Historical after them by 7,
// after End in row 1 where the strip holds one row, else in row 2 from the
// plot's left. The row they went to.
TStripRow& PlaceStSharedRow(TStripRow& row1, TStripRow& row2, bool oneRow, int plotLeft)
{
    TStripRow& row = oneRow ? row1 : row2;
    if (oneRow) {
        PlaceStZoomButtons(row, TSuperTrend::EndButton, 7);
    } else {
        row.At(TSuperTrend::ZoomInButton, plotLeft);
        row.After(TSuperTrend::ZoomInButton, 1, TSuperTrend::ZoomNormalButton);
        row.After(TSuperTrend::ZoomNormalButton, 1, TSuperTrend::ZoomOutButton);
    }
    row.After(TSuperTrend::ZoomOutButton, 7, TSuperTrend::HistoricalButton);
    return row;
}

// One row wide enough for pen scaling: the zoom buttons after End by 7,
// Zoom Pen after them by 7, the pen chooser reaching to reserve pixels
// short of the plot's right edge, and Historical after it by 7.
void PlaceStPenRow(TStripRow& row, int plotRight, int reserve)
{
    PlaceStZoomButtons(row, TSuperTrend::EndButton, 7);
    row.After(TSuperTrend::ZoomOutButton, 7, TSuperTrend::ZoomPenButton);
    row.After(TSuperTrend::ZoomPenButton, 2, TSuperTrend::PenChooser,
              plotRight - row.RightOf(TSuperTrend::ZoomPenButton) - reserve);
    row.After(TSuperTrend::PenChooser, 7, TSuperTrend::HistoricalButton);
}

int StWidth(const RECT& r) { return r.right - r.left; }

} // namespace

int TSuperTrend::ToolbarStripHeight() const
{
    constexpr int OneRow = 24;
    constexpr int TwoRows = 44;
    const int width = Right() - Left();
    const bool shared = UseDefaultScaling != 0;
    switch (GetLayout()) {
        case Historical:
            return width < (shared ? 302 : 531) ? TwoRows : OneRow;
        case Combined:
        case Hosted:
            return width < (shared ? 331 : 561) ? TwoRows : OneRow;
        default:
            return shared ? 0 : OneRow;
    }
}

void TSuperTrend::ComputeLayout()
{
    ObjectArea = RECT{Left(), Top(), Right(), Bottom()};
    PlotArea = ObjectArea;
    PlotArea.bottom -= ToolbarStripHeight();
    const int width = StWidth(ObjectArea);
    const bool shared = UseDefaultScaling != 0;
    const int layout = GetLayout();
    TStripRow row1(ControlRects, PlotArea.bottom + 1);
    TStripRow row2(ControlRects, PlotArea.bottom + 28);

    if ((layout == RealTime || layout == Hosted) && !shared) {
        row1.At(ZoomPenButton, ObjectArea.left);
        const int chooser = std::min(300, StWidth(PlotArea) - ButtonWidth - 2);
        row1.After(ZoomPenButton, 2, PenChooser, chooser);
    }
    if (layout == Historical || layout == Combined) {
        row1.At(BeginingButton, ObjectArea.left);
        row1.After(BeginingButton, 1, BigBackButton);
        row1.After(BigBackButton, 1, LittleBackButton);
        row1.After(LittleBackButton, 1, LittleForwardButton);
        row1.After(LittleForwardButton, 1, BigForwardButton);
        row1.After(BigForwardButton, 1, EndButton);
    }
    if (layout == Combined && shared) {
        PlaceStSharedRow(row1, row2, width > 330, PlotArea.left)
            .After(HistoricalButton, 1, RealTimeButton);
    } else if (layout == Combined && width > 560) {
        PlaceStPenRow(row1, PlotArea.right, 65);
        row1.After(HistoricalButton, 1, RealTimeButton);
    } else if (layout == Combined) {
        PlaceStZoomButtons(row1, EndButton, 5);
        row1.After(ZoomOutButton, 5, HistoricalButton);
        row1.After(HistoricalButton, 1, RealTimeButton);
        row2.At(ZoomPenButton, PlotArea.left);
        const int chooserLeft = row2.RightOf(ZoomPenButton) + 2;
        row2.At(PenChooser, chooserLeft, row1.RightOf(RealTimeButton) - 2 - chooserLeft);
    } else if (layout == Historical && shared) {
        PlaceStSharedRow(row1, row2, width > 301, PlotArea.left);
    } else if (layout == Historical && width > 530) {
        PlaceStPenRow(row1, PlotArea.right, 37);
    } else if (layout == Historical) {
        PlaceStZoomButtons(row1, EndButton, 7);
        row1.After(ZoomOutButton, 7, HistoricalButton);
        row2.At(ZoomPenButton, PlotArea.left);
        row2.After(ZoomPenButton, 2, PenChooser,
                   row1.RightOf(HistoricalButton) - PlotArea.left - 30);
    }

    // A span of 0 would divide by zero: no pixel stands for any time then.
    const std::uint32_t span = CurrentSpan.SpanMilliseconds;
    PixelsPerMillisecond = span != 0 ? float(width) / float(span) : 0.0f;
}

void TSuperTrend::PlaceControls() const
{
    for (int control = 0; control < ToolbarControlCount; ++control) {
        const HWND handle = ToolbarControls[std::size_t(control)];
        if (handle == nullptr)
            continue;
        const RECT& r = ControlRects[std::size_t(control)];
        MoveControlWindow(
            handle, ControlPlace(TMathRect(r.left, r.top, r.right, r.bottom), ToolbarParent()));
    }
}

void TSuperTrend::MeasureLabels(HDC dc)
{
    RelayoutLabels = false;
    constexpr char TimeText[] = "88:88:88";
    constexpr char DateText[] = "88/88/8888";
    GetTextExtentPoint32A(dc, TimeText, int(std::strlen(TimeText)), &TimeTextExtent);
    GetTextExtentPoint32A(dc, DateText, int(std::strlen(DateText)), &DateTextExtent);
    TimeLabelHeight = TimeTextExtent.cy + DateTextExtent.cy + 4;

    const int decimals = Logarithmic && DecimalPlaces == 0 ? 1 : DecimalPlaces;
    std::size_t longest = 0;
    const auto measure = [&](float value) {
        char text[TrendNumberSize] = "";
        FormatSuperTrendLabel(value, text, this, decimals);
        longest = std::max(longest, std::strlen(text));
    };
    if (UseDefaultScaling || Logarithmic) {
        measure(DefaultMaximum);
        measure(DefaultMinimum);
    } else {
        for (int slot = 0; slot <= PenCountInUse && slot <= PenCount; ++slot) {
            const TSuperTrendPen& pen = Pens[std::size_t(slot)];
            if (pen.GetActive() || (OfflinePenMask >> slot & 1)) {
                measure(pen.GetScaleMaximum());
                measure(pen.GetScaleMinimum());
            }
        }
    }
    const std::string zeros(longest + 1, '0');
    GetTextExtentPoint32A(dc, zeros.c_str(), int(zeros.size()), &LabelExtent);
    ValueLabelWidth = LabelExtent.cx + 3;
    GraphArea = RECT{ObjectArea.left + ValueLabelWidth, ObjectArea.top, ObjectArea.right,
                     PlotArea.bottom - TimeLabelHeight};
}
