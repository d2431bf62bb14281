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
        const int height = control == TSuperTrend::PenChooserControl ? TSuperTrend::ChooserHeight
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
    row.After(previous, gap, TSuperTrend::ZoomInControl);
    row.After(TSuperTrend::ZoomInControl, 1, TSuperTrend::ZoomNormalControl);
    row.After(TSuperTrend::ZoomNormalControl, 1, TSuperTrend::ZoomOutControl);
}

// Under the shared scale: the zoom buttons and Historical after them by 7,
// after End in row 1 where the strip holds one row, else in row 2 from the
// plot's left. The row they went to.
TStripRow& PlaceStSharedRow(TStripRow& row1, TStripRow& row2, bool oneRow, int plotLeft)
{
    TStripRow& row = oneRow ? row1 : row2;
    if (oneRow) {
        PlaceStZoomButtons(row, TSuperTrend::EndControl, 7);
    } else {
        row.At(TSuperTrend::ZoomInControl, plotLeft);
        row.After(TSuperTrend::ZoomInControl, 1, TSuperTrend::ZoomNormalControl);
        row.After(TSuperTrend::ZoomNormalControl, 1, TSuperTrend::ZoomOutControl);
    }
    row.After(TSuperTrend::ZoomOutControl, 7, TSuperTrend::HistoricalControl);
    return row;
}

// One row wide enough for pen scaling: the zoom buttons after End by 7,
// Zoom Pen after them by 7, the pen chooser reaching to reserve pixels
// short of the plot's right edge, and Historical after it by 7.
void PlaceStPenRow(TStripRow& row, int plotRight, int reserve)
{
    PlaceStZoomButtons(row, TSuperTrend::EndControl, 7);
    row.After(TSuperTrend::ZoomOutControl, 7, TSuperTrend::ZoomPenControl);
    row.After(TSuperTrend::ZoomPenControl, 2, TSuperTrend::PenChooserControl,
              plotRight - row.RightOf(TSuperTrend::ZoomPenControl) - reserve);
    row.After(TSuperTrend::PenChooserControl, 7, TSuperTrend::HistoricalControl);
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
        row1.At(ZoomPenControl, ObjectArea.left);
        const int chooser = std::min(300, StWidth(PlotArea) - ButtonWidth - 2);
        row1.After(ZoomPenControl, 2, PenChooserControl, chooser);
    }
    if (layout == Historical || layout == Combined) {
        row1.At(BeginingControl, ObjectArea.left);
        row1.After(BeginingControl, 1, BigBackControl);
        row1.After(BigBackControl, 1, LittleBackControl);
        row1.After(LittleBackControl, 1, LittleForwardControl);
        row1.After(LittleForwardControl, 1, BigForwardControl);
        row1.After(BigForwardControl, 1, EndControl);
    }
    if (layout == Combined && shared) {
        PlaceStSharedRow(row1, row2, width > 330, PlotArea.left)
            .After(HistoricalControl, 1, RealTimeControl);
    } else if (layout == Combined && width > 560) {
        PlaceStPenRow(row1, PlotArea.right, 65);
        row1.After(HistoricalControl, 1, RealTimeControl);
    } else if (layout == Combined) {
        PlaceStZoomButtons(row1, EndControl, 5);
        row1.After(ZoomOutControl, 5, HistoricalControl);
        row1.After(HistoricalControl, 1, RealTimeControl);
        row2.At(ZoomPenControl, PlotArea.left);
        const int chooserLeft = row2.RightOf(ZoomPenControl) + 2;
        row2.At(PenChooserControl, chooserLeft, row1.RightOf(RealTimeControl) - 2 - chooserLeft);
    } else if (layout == Historical && shared) {
        PlaceStSharedRow(row1, row2, width > 301, PlotArea.left);
    } else if (layout == Historical && width > 530) {
        PlaceStPenRow(row1, PlotArea.right, 37);
    } else if (layout == Historical) {
        PlaceStZoomButtons(row1, EndControl, 7);
        row1.After(ZoomOutControl, 7, HistoricalControl);
        row2.At(ZoomPenControl, PlotArea.left);
        row2.After(ZoomPenControl, 2, PenChooserControl,
                   row1.RightOf(HistoricalControl) - PlotArea.left - 30);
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
