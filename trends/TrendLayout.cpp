// The trend's layout: the pieces built from its settings, and their
// drawing inside three clip regions.

#include "trends/Trend.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/system/ProgramMode.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "shapes/Line.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "trends/ChartGeometry.h"
#include "trends/ChartGrid.h"
#include "trends/TrendPen.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A group with tools of its own, so that its members draw with them.
std::unique_ptr<TPicture> NewToolGroup() { return std::make_unique<TPicture>(0); }

void SetGroupPen(TPicture& group, const TMMIColor& color)
{
    TMMIPen pen(&color);
    pen.SetWidth(1);
    pen.SetStyle(psSolid);
    group.SetPen(&pen);
}

void SetGroupTextPen(TPicture& group, const TTrendSettings& settings, const TMMIColor& color)
{
    TTextPen pen(&color, nullptr);
    pen.SetFont(settings.LabelFontKind, "");
    pen.SetStyle(settings.LabelFontStyle);
    pen.SetHeight(settings.LabelFontHeight);
    group.SetTextPen(&pen);
}

// A label of the text on the group's text pen, measured on the display.
std::unique_ptr<TMMILabel> MeasuredLabel(int x, int y, const std::wstring& text,
                                         const TPicture& group)
{
    auto label = std::make_unique<TMMILabel>(x, y, text.c_str(), 1);
    label->SetTextPen(group.GetTextPen());
    const TGraphSpace space(5, 1);
    label->MeasureOnDisplay(&space);
    return label;
}

// Moves the label by the offset when it then lies within the int range;
// whether it did. Labels leave the plot by a few units, which corners at
// the ends of the range leave no room for.
bool PlaceTrendLabel(TMMILabel& label, std::int64_t dx, std::int64_t dy)
{
    if (!FitsInt(dx) || !FitsInt(dy) || !TWideCorners::Of(label).Inset(dx, dy, -dx, -dy).Fit())
        return false;
    label.MoveBy(TMMIPoint(static_cast<int>(dx), static_cast<int>(dy)));
    return true;
}

// The least room between two time labels.
constexpr int TimeLabelGap = 4;

// The shown fields' texts, two digits each, joined by ':'.
std::wstring TimeLabelText(const TTrendSettings& settings, const unsigned* time)
{
    const unsigned seconds = time != nullptr ? *time / 1000 : 0;
    const unsigned fields[] = {seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
    const wchar_t* const patterns[] = {L"HH", L"MM", L"SS"};
    const int shown[] = {settings.LabelHours, settings.LabelMinutes, settings.LabelSeconds};
    std::wstring text;
    for (int i = 0; i < 3; ++i) {
        if (shown[i] == 0)
            continue;
        if (!text.empty())
            text += L':';
        if (time == nullptr) {
            text += patterns[i];
        } else {
            wchar_t digits[8];
            std::swprintf(digits, 8, L"%02u", fields[i]);
            text += digits;
        }
    }
    return text;
}

} // namespace

int TTrend::AtLeastOne(int value) { return value < 1 ? 1 : value; }

bool TTrend::Relayout()
{
    const std::lock_guard lock(TraceLock);
    DeletePieces();
    return BuildPieces();
}

void TTrend::ResetTraces()
{
    const std::lock_guard lock(TraceLock);
    for (int number = 0; number < PenCount; ++number) {
        if (TPolyline* trace = Traces[static_cast<std::size_t>(number)])
            trace->RemoveAllVertices();
        if (TTrendPen* pen = GetPen(number))
            pen->ResetPlot();
    }
}

void TTrend::DeletePieces()
{
    ChartGroup.reset();
    ScrollGroup.reset();
    TimeLabelHolder.reset();
    ChartRect = nullptr;
    ValueLabels = HorizontalMajor = HorizontalMinor = nullptr;
    VerticalMajor = VerticalMinor = TimeLabels = nullptr;
    Traces = {};
}

namespace {

// The plot inside a chart rectangle by the border width; none when it
// leaves the int range or is larger than a window shows (a negative width
// moves its edges outwards, a large one past each other).
std::optional<TMathRect> PlotInside(const TMathRect& chart, int borderWidth)
{
    const TWideCorners plot =
        TWideCorners::EdgesOf(chart).Inset(borderWidth, borderWidth, borderWidth, borderWidth);
    if (!plot.Fit() || !plot.Shows())
        return std::nullopt;
    return TMathRect(plot.Left(), plot.Top(), plot.Right(), plot.Bottom());
}

} // namespace

std::optional<TMathRect> TTrend::LayoutChart() const
{
    if (!ChartSizeShows(*this))
        return std::nullopt;
    const TTrendSettings& s = Settings;
    const TWideCorners wide = TWideCorners::Of(*this).Inset(
        s.HorizontalMargin, s.VerticalMargin, s.HorizontalMargin, s.VerticalMargin);
    if (!wide.Fit() || !wide.Shows())
        return std::nullopt;
    const TMathRect chart(wide.Left(), wide.Top(), wide.Right(), wide.Bottom());
    if (!PlotInside(chart, s.BorderWidth))
        return std::nullopt;
    return chart;
}

bool TTrend::BuildPieces()
{
    if (!BuildFrame())
        return false;
    const std::optional<TMathRect> chart = LayoutChart();
    if (!chart)
        return false;
    const TTrendSettings& s = Settings;

    ChartGroup = std::make_unique<TPicture>(1);
    ChartRect = new TRectangle(chart->FirstCorner().X, chart->FirstCorner().Y,
                               chart->SecondCorner().X, chart->SecondCorner().Y, 0);
    ChartRect->GetPen()->SetColor(&Colors[BorderColor]);
    ChartRect->GetPen()->SetWidth(s.BorderWidth);
    ChartRect->GetPen()->SetStyle(psSolid);
    ChartRect->GetBrush()->SetColor(&Colors[ChartColor]);
    ChartRect->GetBrush()->SetStyle(bsSolid);
    auto valueLabels = NewToolGroup();
    auto horizontalMajor = NewToolGroup();
    auto horizontalMinor = NewToolGroup();
    ValueLabels = valueLabels.get();
    HorizontalMajor = horizontalMajor.get();
    HorizontalMinor = horizontalMinor.get();
    ChartGroup->Append(ChartRect);
    ChartGroup->Append(valueLabels.release());
    ChartGroup->Append(horizontalMajor.release());
    ChartGroup->Append(horizontalMinor.release());

    ScrollGroup = std::make_unique<TPicture>(1);
    auto verticalMajor = NewToolGroup();
    auto verticalMinor = NewToolGroup();
    VerticalMajor = verticalMajor.get();
    VerticalMinor = verticalMinor.get();
    ScrollGroup->Append(verticalMajor.release());
    ScrollGroup->Append(verticalMinor.release());
    for (int number = 0; number < PenCount; ++number) {
        auto* trace = new TPolyline(0);
        if (const TTrendPen* pen = GetPen(number))
            trace->SetPen(const_cast<TMMIPen*>(pen->GetLinePen()));
        Traces[static_cast<std::size_t>(number)] = trace;
        ScrollGroup->Append(trace);
    }

    TimeLabelHolder = std::make_unique<TPicture>(1);
    auto timeLabels = NewToolGroup();
    TimeLabels = timeLabels.get();
    TimeLabelHolder->Append(timeLabels.release());

    // A rebuild while running keeps a plot rectangle: sampling and scrolling
    // use it.
    MakePlotRectangle();

    SetGroupPen(*HorizontalMajor, Colors[XMajorColor]);
    SetGroupPen(*HorizontalMinor, Colors[XMinorColor]);
    SetGroupPen(*VerticalMajor, Colors[YMajorColor]);
    SetGroupPen(*VerticalMinor, Colors[YMinorColor]);
    SetGroupTextPen(*ValueLabels, s, Colors[YLabelColor]);
    SetGroupTextPen(*TimeLabels, s, Colors[XLabelColor]);
    BuildValueGrid();
    BuildTimeGrid();
    if (IsConfiguratorMode()) {
        DrawExampleRamp();
        DrawExampleSine();
    }

    TimeLabels->RecalcBounds();
    ChartGroup->RecalcBounds();
    ScrollGroup->RecalcBounds();
    TimeLabelHolder->RecalcBounds();
    RecalcBounds();
    if (!IsRuntimeMode())
        PlotRect.reset();
    return true;
}

void TTrend::MakePlotRectangle()
{
    const std::optional<TMathRect> plot = PlotInside(*ChartRect, Settings.BorderWidth);
    PlotRect = plot ? std::make_unique<TMathRect>(*plot) : nullptr;
}

namespace {

// Lays an axis's lines into the major and the minor group, at most one a
// pixel: of a run on one pixel the line the trend shows, a minor one when
// the run holds one, as the minor group draws over the major one. A run of
// more than one line holds one, unless the axis has no minor lines.
template <class Position, class MakeLine>
void LayTrendAxis(const TAxisLines& lines, Position position, TPicture& major, TPicture& minor,
                  MakeLine makeLine)
{
    ForEachPixelRun(lines.Count(), position,
                    [&](std::int64_t first, std::int64_t last, std::int64_t pixel) {
                        const std::int64_t shown =
                            lines.MinorLine(last) == 0 && first < last ? last - 1 : last;
                        TPicture& group = lines.MinorLine(shown) == 0 ? major : minor;
                        group.Append(makeLine(static_cast<int>(pixel)));
                    });
}

} // namespace

// Rows in double precision: line i of a division lies at top + i × step,
// its minor lines step / minor apart; the closing line at the bottom.
void TTrend::BuildValueGrid()
{
    const TTrendSettings& s = Settings;
    const int divisions = AtLeastOne(s.YMajorDivisions);
    const int minor = AtLeastOne(s.YMinorDivisions);
    const int interval = AtLeastOne(s.YLabelInterval);
    const int top = PlotRect->Top();
    const int bottom = PlotRect->Bottom();
    const double step = static_cast<double>(PlotRect->Height()) / divisions;
    const auto rowOf = [top, step](std::int64_t division) {
        return top + static_cast<double>(division) * step;
    };
    const TAxisLines lines(divisions, minor);
    LayTrendAxis(
        lines,
        [&](std::int64_t line) {
            return lines.Pixel(line, static_cast<double>(top), step, bottom, top, bottom);
        },
        *HorizontalMajor, *HorizontalMinor, [this](int y) { return MakeHorizontalLine(y); });
    if (s.YLabelsPosition == TTrendSettings::LabelsNone)
        return;
    const double range = static_cast<double>(s.YMaximum) - static_cast<double>(s.YMinimum);
    ForEachPixelRun(
        std::int64_t{divisions} / interval + 1,
        [&](std::int64_t label) { return AxisPixel(rowOf(label * interval), top, bottom); },
        [&](std::int64_t, std::int64_t last, std::int64_t row) {
            const std::int64_t i = last * interval;
            // Between the minimum and the maximum, so an int.
            const std::int64_t value = s.YMaximum
                - static_cast<std::int64_t>(std::trunc(static_cast<double>(i) * range / divisions));
            AddValueLabel(static_cast<int>(value), static_cast<int>(row));
        });
}

// Columns in single precision, as the value grid's rows.
void TTrend::BuildTimeGrid()
{
    const TTrendSettings& s = Settings;
    const int divisions = AtLeastOne(s.XMajorDivisions);
    const int minor = AtLeastOne(s.XMinorDivisions);
    const int interval = AtLeastOne(s.XLabelInterval);
    const int left = PlotRect->Left();
    const int right = PlotRect->Right();
    const float step = static_cast<float>(PlotRect->Width()) / static_cast<float>(divisions);
    const auto columnOf = [left, step](std::int64_t division) {
        return static_cast<float>(left) + static_cast<float>(division) * step;
    };
    const TAxisLines lines(divisions, minor);
    LayTrendAxis(
        lines,
        [&](std::int64_t line) {
            return lines.Pixel(line, static_cast<float>(left), step, right, left, right);
        },
        *VerticalMajor, *VerticalMinor, [this](int x) { return MakeVerticalLine(x); });
    if (s.XLabelsPosition == TTrendSettings::LabelsNone)
        return;
    ForEachPixelRun(
        std::int64_t{divisions} / interval + 1,
        [&](std::int64_t label) { return AxisPixel(columnOf(label * interval), left, right); },
        [&](std::int64_t, std::int64_t, std::int64_t column) {
            AddTimeLabel(static_cast<int>(column), nullptr);
        });
}

TLine* TTrend::MakeHorizontalLine(int y) const
{
    return new TLine(PlotRect->Left(), y, PlotRect->Right(), y, 0);
}

TLine* TTrend::MakeVerticalLine(int x) const
{
    return new TLine(x, PlotRect->Top() + 1, x, PlotRect->Bottom() - 1, 0);
}

void TTrend::AddValueLabel(int value, int y)
{
    std::unique_ptr<TMMILabel> label = MeasuredLabel(0, y, std::to_wstring(value), *ValueLabels);
    if (!PlaceTrendLabel(*label, 0, -(label->Height() / 2)))
        return;
    const int position = Settings.YLabelsPosition;
    if (position == TTrendSettings::YLabelsRight
        || position == TTrendSettings::YLabelsRightAndLeft) {
        std::unique_ptr<TMMILabel> right(label->Clone());
        if (PlaceTrendLabel(*right, std::int64_t{PlotRect->Right()} + 4 - right->Left(), 0))
            ValueLabels->Append(right.release());
    }
    if (position == TTrendSettings::YLabelsLeft
        || position == TTrendSettings::YLabelsRightAndLeft) {
        if (PlaceTrendLabel(*label,
                            std::int64_t{PlotRect->Left()} - label->Width() - 2 - label->Left(), 0))
            ValueLabels->Append(label.release());
    }
}

void TTrend::AddTimeLabel(int x, const unsigned* time)
{
    const std::unique_ptr<TMMILabel> label =
        MeasuredLabel(x, 0, TimeLabelText(Settings, time), *TimeLabels);
    if (!PlaceTrendLabel(*label, -(label->Width() / 2), 0))
        return;
    // Labels come left to right, at build and as time goes by. One that
    // would run into the label before it is left out: on a plot narrower
    // than its labels, they would overlap into one unreadable run.
    if (const int count = TimeLabels->GetCount(); count > 0
        && std::int64_t{label->Left()}
            < std::int64_t{TimeLabels->At(count - 1)->Right()} + TimeLabelGap)
        return;
    const int position = Settings.XLabelsPosition;
    if (position == TTrendSettings::XLabelsBottom
        || position == TTrendSettings::XLabelsTopAndBottom) {
        std::unique_ptr<TMMILabel> bottom(label->Clone());
        if (PlaceTrendLabel(*bottom, 0, std::int64_t{PlotRect->Bottom()} + 2 - bottom->Top()))
            TimeLabels->Append(bottom.release());
    }
    if (position == TTrendSettings::XLabelsTop || position == TTrendSettings::XLabelsTopAndBottom) {
        std::unique_ptr<TMMILabel> top(label->Clone());
        if (PlaceTrendLabel(*top, 0,
                            std::int64_t{PlotRect->Top()} - top->Height() - 2 - top->Top()))
            TimeLabels->Append(top.release());
    }
}

// Eleven points rising from a tenth above the bottom across the width.
void TTrend::DrawExampleRamp()
{
    TPolyline& trace = *Traces[0];
    const float width = static_cast<float>(PlotRect->Width());
    const float height = static_cast<float>(PlotRect->Height());
    // Whole numbers in double, which the ends of the int range cannot carry
    // past.
    double y = std::trunc(static_cast<float>(PlotRect->Bottom()) - height / 10.0F);
    for (int k = 0; k <= 10; ++k) {
        const double x = PlotRect->Left() + std::trunc(width / 10.0F * static_cast<float>(k));
        if (k > 0)
            y -= std::trunc(height / 15.0F);
        trace.AppendVertex(new TMMIPoint(TruncateToInt(x), TruncateToInt(y)));
    }
    trace.FitBoundsToVertices();
    trace.SyncPointArray();
}

// One full period of a sine across the width, a point per pixel column.
void TTrend::DrawExampleSine()
{
    TPolyline& trace = *Traces[1];
    const int width = PlotRect->Width();
    if (width <= 0)
        return;
    const float span = static_cast<float>(AtLeastOne(Settings.TimeSpan));
    const float centre =
        static_cast<float>(PlotRect->Top()) + static_cast<float>(PlotRect->Height()) / 2.0F;
    const float amplitude = 0.45F * static_cast<float>(PlotRect->Height());
    const float pi = 3.1415926535F;
    for (int k = 0; k < width; ++k) {
        const float angle =
            static_cast<float>(k) * (span / static_cast<float>(width)) * (2.0F * pi / span);
        trace.AppendVertex(
            new TMMIPoint(PlotRect->Left() + k, TruncateToInt(centre + amplitude * std::sin(angle))));
    }
    trace.FitBoundsToVertices();
    trace.SyncPointArray();
}

void TTrend::SpreadOpacity()
{
    if (Frame != nullptr)
        Frame->SetOpacity(0);
    if (ChartRect != nullptr)
        ChartRect->SetOpacity(Opacity);
    for (TPicture* group : {ValueLabels, HorizontalMajor, HorizontalMinor, VerticalMajor,
                            VerticalMinor, TimeLabels}) {
        if (group != nullptr)
            group->ForEach([](TGraphic* member,
                              void* opacity) { member->SetOpacity(*static_cast<int*>(opacity)); },
                           &Opacity);
    }
    for (TPolyline* trace : Traces)
        if (trace != nullptr)
            trace->SetOpacity(Opacity);
}

namespace {

// Selects the rectangle (logical units, kept to the int range) as the clip
// region, intersected with the region the drawing started with; nothing
// when that is empty.
void ClipTrendArea(TPort& port, HRGN remembered, const TWideCorners& wide)
{
    const auto kept = [](std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
    };
    TMathRect area(kept(wide.X1), kept(wide.Y1), kept(wide.X2), kept(wide.Y2));
    if (TGraphSpace* space = port.GetGraphSpace())
        area.MapToDevice(*space);
    const HDC dc = port.GetDC();
    const HRGN region = CreateRectRgn(area.Left(), area.Top(), area.Right(), area.Bottom());
    if (remembered != nullptr)
        CombineRgn(region, region, remembered, RGN_AND);
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

} // namespace

void TTrend::Draw(TPort* port)
{
    const std::lock_guard lock(TraceLock);
    if (port == nullptr || ChartGroup == nullptr)
        return;
    SpreadOpacity();
    const HDC dc = port->GetDC();
    HRGN remembered = dc != nullptr ? CreateRectRgn(0, 0, 0, 0) : nullptr;
    if (remembered != nullptr && GetClipRgn(dc, remembered) != 1) {
        DeleteObject(remembered);
        remembered = nullptr;
    }
    TPicture::Draw(port);
    if (dc != nullptr) {
        const TWideCorners corners = TWideCorners::Of(*this);
        // Margin and border width together, on each side.
        const std::int64_t h = std::int64_t{Settings.HorizontalMargin} + Settings.BorderWidth;
        const std::int64_t v = std::int64_t{Settings.VerticalMargin} + Settings.BorderWidth;
        ClipTrendArea(*port, remembered, corners);
        ChartRect->Draw(port);
        for (TPicture* group : {ValueLabels, HorizontalMajor, HorizontalMinor})
            group->DrawWithPortTools(port);
        ClipTrendArea(*port, remembered, corners.Inset(h - 1, v, h - 2, v - 1));
        for (TPicture* group : {VerticalMajor, VerticalMinor})
            group->DrawWithPortTools(port);
        for (TPolyline* trace : Traces)
            trace->Draw(port);
        ClipTrendArea(*port, remembered, corners.Inset(h, 0, h, 0));
        TimeLabels->DrawWithPortTools(port);
        SelectClipRgn(dc, remembered);
    }
    if (remembered != nullptr)
        DeleteObject(remembered);
}

void TTrend::DrawWithPortTools(TPort* port)
{
    TPicture::DrawWithPortTools(port);
    for (TPicture* group : {ChartGroup.get(), ScrollGroup.get(), TimeLabelHolder.get()})
        if (group != nullptr)
            group->DrawWithPortTools(port);
}

void TTrend::Invalidate(TPort* port)
{
    TPicture::Invalidate(port);
    for (TPicture* group : {ChartGroup.get(), ScrollGroup.get(), TimeLabelHolder.get()})
        if (group != nullptr)
            group->Invalidate(port);
}

void TTrend::InvalidateNoErase(TPort* port)
{
    TPicture::InvalidateNoErase(port);
    for (TPicture* group : {ChartGroup.get(), ScrollGroup.get(), TimeLabelHolder.get()})
        if (group != nullptr)
            group->InvalidateNoErase(port);
}
