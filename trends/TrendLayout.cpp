// The trend's layout: the pieces built from its settings, and their
// drawing inside three clip regions.

#include "trends/Trend.h"

#include "foundation/system/ProgramMode.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "shapes/Line.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "trends/TrendPen.h"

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

void TTrend::Relayout()
{
    const std::lock_guard lock(TraceLock);
    DeletePieces();
    BuildPieces();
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

void TTrend::BuildPieces()
{
    BuildFrame();
    const int x1 = Corner1.X;
    const int y1 = Corner1.Y;
    const int x2 = Corner2.X;
    const int y2 = Corner2.Y;
    const TTrendSettings& s = Settings;

    ChartGroup = std::make_unique<TPicture>(1);
    ChartRect = new TRectangle(x1 + s.HorizontalMargin, y1 + s.VerticalMargin,
                               x2 - s.HorizontalMargin, y2 - s.VerticalMargin, 0);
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
}

void TTrend::MakePlotRectangle()
{
    const int bw = Settings.BorderWidth;
    PlotRect = std::make_unique<TMathRect>(ChartRect->Left() + bw, ChartRect->Top() + bw,
                                           ChartRect->Right() - bw, ChartRect->Bottom() - bw);
}

void TTrend::BuildValueGrid()
{
    const TTrendSettings& s = Settings;
    const int divisions = AtLeastOne(s.YMajorDivisions);
    const int minor = AtLeastOne(s.YMinorDivisions);
    const int interval = AtLeastOne(s.YLabelInterval);
    const double step = static_cast<double>(PlotRect->Height()) / divisions;
    for (int i = 0; i <= divisions; ++i) {
        const double y = PlotRect->Top() + i * step;
        if (i < divisions) {
            HorizontalMajor->Append(MakeHorizontalLine(static_cast<int>(y)));
            for (int j = 1; j < minor; ++j)
                HorizontalMinor->Append(MakeHorizontalLine(static_cast<int>(y + j * step / minor)));
        } else {
            HorizontalMajor->Append(MakeHorizontalLine(PlotRect->Bottom()));
        }
        if (s.YLabelsPosition != TTrendSettings::LabelsNone && i % interval == 0) {
            const int value = s.YMaximum
                - static_cast<int>(std::trunc(static_cast<double>(i) * (s.YMaximum - s.YMinimum)
                                              / divisions));
            AddValueLabel(value, static_cast<int>(y));
        }
    }
}

void TTrend::BuildTimeGrid()
{
    const TTrendSettings& s = Settings;
    const int divisions = AtLeastOne(s.XMajorDivisions);
    const int minor = AtLeastOne(s.XMinorDivisions);
    const int interval = AtLeastOne(s.XLabelInterval);
    const float step = static_cast<float>(PlotRect->Width()) / static_cast<float>(divisions);
    for (int i = 0; i <= divisions; ++i) {
        const float x = static_cast<float>(PlotRect->Left()) + static_cast<float>(i) * step;
        if (i < divisions) {
            VerticalMajor->Append(MakeVerticalLine(static_cast<int>(x)));
            for (int j = 1; j < minor; ++j)
                VerticalMinor->Append(MakeVerticalLine(static_cast<int>(
                    x + static_cast<float>(j) * step / static_cast<float>(minor))));
        } else {
            VerticalMajor->Append(MakeVerticalLine(PlotRect->Right()));
        }
        if (s.XLabelsPosition != TTrendSettings::LabelsNone && i % interval == 0)
            AddTimeLabel(static_cast<int>(x), nullptr);
    }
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
    label->MoveBy(TMMIPoint(0, -(label->Height() / 2)));
    const int position = Settings.YLabelsPosition;
    if (position == TTrendSettings::YLabelsRight
        || position == TTrendSettings::YLabelsRightAndLeft) {
        std::unique_ptr<TMMILabel> right(label->Clone());
        right->MoveBy(TMMIPoint(PlotRect->Right() + 4 - right->Left(), 0));
        ValueLabels->Append(right.release());
    }
    if (position == TTrendSettings::YLabelsLeft
        || position == TTrendSettings::YLabelsRightAndLeft) {
        label->MoveBy(TMMIPoint(PlotRect->Left() - label->Width() - 2 - label->Left(), 0));
        ValueLabels->Append(label.release());
    }
}

void TTrend::AddTimeLabel(int x, const unsigned* time)
{
    const std::unique_ptr<TMMILabel> label =
        MeasuredLabel(x, 0, TimeLabelText(Settings, time), *TimeLabels);
    label->MoveBy(TMMIPoint(-(label->Width() / 2), 0));
    const int position = Settings.XLabelsPosition;
    if (position == TTrendSettings::XLabelsBottom
        || position == TTrendSettings::XLabelsTopAndBottom) {
        std::unique_ptr<TMMILabel> bottom(label->Clone());
        bottom->MoveBy(TMMIPoint(0, PlotRect->Bottom() + 2 - bottom->Top()));
        TimeLabels->Append(bottom.release());
    }
    if (position == TTrendSettings::XLabelsTop || position == TTrendSettings::XLabelsTopAndBottom) {
        std::unique_ptr<TMMILabel> top(label->Clone());
        top->MoveBy(TMMIPoint(0, PlotRect->Top() - top->Height() - 2 - top->Top()));
        TimeLabels->Append(top.release());
    }
}

// Eleven points rising from a tenth above the bottom across the width.
void TTrend::DrawExampleRamp()
{
    TPolyline& trace = *Traces[0];
    const float width = static_cast<float>(PlotRect->Width());
    const float height = static_cast<float>(PlotRect->Height());
    int y = static_cast<int>(static_cast<float>(PlotRect->Bottom()) - height / 10.0F);
    for (int k = 0; k <= 10; ++k) {
        const int x = PlotRect->Left() + static_cast<int>(width / 10.0F * static_cast<float>(k));
        if (k > 0)
            y -= static_cast<int>(height / 15.0F);
        trace.AppendVertex(new TMMIPoint(x, y));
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
        trace.AppendVertex(new TMMIPoint(PlotRect->Left() + k,
                                         static_cast<int>(centre + amplitude * std::sin(angle))));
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

// Selects the rectangle (logical units) as the clip region, intersected
// with the region the drawing started with; nothing when that is empty.
void ClipTrendArea(TPort& port, HRGN remembered, int left, int top, int right, int bottom)
{
    TMathRect area(left, top, right, bottom);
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
        const int x1 = Corner1.X;
        const int y1 = Corner1.Y;
        const int x2 = Corner2.X;
        const int y2 = Corner2.Y;
        const int hm = Settings.HorizontalMargin;
        const int vm = Settings.VerticalMargin;
        const int bw = Settings.BorderWidth;
        ClipTrendArea(*port, remembered, x1, y1, x2, y2);
        ChartRect->Draw(port);
        for (TPicture* group : {ValueLabels, HorizontalMajor, HorizontalMinor})
            group->DrawWithPortTools(port);
        ClipTrendArea(*port, remembered, x1 + hm + bw - 1, y1 + vm + bw, x2 - hm - bw + 2,
                      y2 - vm - bw + 1);
        for (TPicture* group : {VerticalMajor, VerticalMinor})
            group->DrawWithPortTools(port);
        for (TPolyline* trace : Traces)
            trace->Draw(port);
        ClipTrendArea(*port, remembered, x1 + hm + bw, y1, x2 - hm - bw, y2);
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
