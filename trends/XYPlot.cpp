/*
 * Creates, copies, compares, scales and flips an XY plot, and gathers the tags for its tip. The
 * corners, pens, colours, title and settings are the lasting state, from which the layout derives
 * the frame, the plot area and the background bitmap. Placing, copying, scaling, flipping and
 * linking a window therefore end in BuildBackground or Rebuild, after the state is in place. The
 * link between corners and frame runs both ways: a layout makes the frame from the corners, and
 * RecalcBounds takes the corners from the frame.
 */
#include "trends/XYPlot.h"

#include "dynattr/DynObjInterface.h"
#include "graphics/model/RuntimeData.h"
#include "graphics/model/RuntimeWindow.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagTipText.h"
#include "trends/MinimumSize.h"

#include <algorithm>

// An index outside the listed cases, even one out of range, gives black.
TMMIColor TXYPlot::DefaultColor(int index)
{
    switch (index) {
        case ChartColor:
        case BackgroundColor:
            return TMMIColor(255, 255, 255);
        case XMinorColor:
        case YMinorColor:
            return TMMIColor(192, 192, 192);
        default:
            return TMMIColor(scBlack);
    }
}

// The list needs one entry per colour index and must grow with ColorCount, or the added entries
// are not set from this black.
std::array<TMMIColor, TXYPlot::ColorCount> TXYPlot::BlackColors()
{
    const TMMIColor black(0, 0, 0);
    return {black, black, black, black, black, black, black, black, black};
}

TXYPlot::TXYPlot() : TPicture(1), Title(L"") { InitPens(); }

TXYPlot::TXYPlot(TDrawWindowRef* window, int x1, int y1, int x2, int y2, int sharedTools)
    : TPicture(sharedTools)
{
    Window.Set(window);
    InitPens();
    // The first corner stays and the second moves: x1 = 10 and x2 = 50 give x2 = 130. A second
    // corner left of the first also ends up 120 to its right.
    if (x2 - x1 < MinimumWidth)
        x2 = x1 + MinimumWidth;
    if (y2 - y1 < MinimumHeight)
        y2 = y1 + MinimumHeight;
    SetCorners(x1, y1, x2, y2);
    SetDefaults();
    BuildBackground();
}

TXYPlot::TXYPlot(owl::streamable_init init) : TPicture(init), Title(L"") { InitPens(); }

// Defined here because the header only declares TRectangle, and PlotArea's deletion needs the
// whole type. Frame is left to the group part, which owns it.
TXYPlot::~TXYPlot() = default;

void TXYPlot::InitPens()
{
    for (std::size_t pen = 0; pen < PenCount; ++pen) {
        // Existing values survive a repeated call, such as the one from SetDefaults; a pen holding
        // just one of the two is left as it is. The ids keep the axes apart: pen 2 gets 102 for X
        // and 202 for Y.
        if (!XValues[pen] && !YValues[pen]) {
            XValues[pen] = std::make_unique<TXYValue>(100 + int(pen), 'X', this);
            YValues[pen] = std::make_unique<TXYValue>(200 + int(pen), 'Y', this);
        }
        PointLists[pen].reset();
        SavedPenColors[pen].reset();
    }
    // Frame is kept, so the plot still has its bounds, but Draw shows nothing until the next
    // layout.
    PlotArea.reset();
    Background.reset();
}

void TXYPlot::SetDefaults()
{
    ObjectId = 0xFFFFFFFF;
    if (Window.Get() == nullptr)
        Window.FindById(Window.Id());
    Pens.fill(TXYPlotPen());
    InitPens();
    Title = L"X Axis = <customize>. Y Axis = <customize>";
    for (int i = 0; i < ColorCount; ++i)
        Colors[std::size_t(i)] = DefaultColor(i);
    Settings = TXYPlotSettings();
    AdoptInterface(std::make_unique<TDynObjInterface>());
}

TGraphic* TXYPlot::Clone() const
{
    auto* copy = new TXYPlot;
    copy->CopyFrom(this);
    return copy;
}

void TXYPlot::CopyFrom(const TXYPlot* source)
{
    if (source == nullptr)
        return;
    // Copies the graphic part only, not the group's members: the source's frame stays with the
    // source, and the layout at the end makes this plot its own.
    TGraphic::Assign(source);
    ObjectId = source->ObjectId;
    // The id is looked up first; the source's own pointer serves when the lookup finds no window.
    Window.FindById(source->Window.Id());
    if (Window.Get() == nullptr && source->Window.Get() != nullptr)
        Window.Set(source->Window.Get());
    Pens = source->Pens;
    for (std::size_t pen = 0; pen < PenCount; ++pen) {
        // Pointers to the holders let one body serve X and Y. A value missing on either side
        // leaves this plot's value unchanged.
        for (auto [mine, theirs] : {std::pair(&XValues[pen], &source->XValues[pen]),
                                    std::pair(&YValues[pen], &source->YValues[pen])}) {
            if (*mine && *theirs) {
                mine->reset((*theirs)->Clone());
                (*mine)->SetOwner(this);
            }
        }
    }
    Colors = source->Colors;
    Title = source->Title;
    Settings = source->Settings;
    // Comes last because the layout reads the pens, colours, title and settings copied above.
    BuildBackground();
}

bool TXYPlot::IsEqual(const Object& other) const
{
    const auto* plot = dynamic_cast<const TXYPlot*>(&other);
    if (plot == nullptr)
        return false;
    const TDynObjInterface* mine = GetInterface();
    const TDynObjInterface* theirs = plot->GetInterface();
    // Two missing containers count as equal. The first test also ensures that theirs exists before
    // it is dereferenced.
    if ((mine == nullptr) != (theirs == nullptr) || (mine != nullptr && !mine->IsSameAs(*theirs)))
        return false;
    for (std::size_t i = 0; i < ColorCount; ++i)
        if (!Colors[i].IsEqual(plot->Colors[i]))
            return false;
    const TXYPlotSettings& a = Settings;
    const TXYPlotSettings& b = plot->Settings;
    // The Y limits are compared exactly, so a limit that is not a number makes a plot unequal even
    // to itself.
    if (!Title.IsEqual(plot->Title) || a.XMajorDivisions != b.XMajorDivisions
        || a.XMinorDivisions != b.XMinorDivisions || a.YMajorDivisions != b.YMajorDivisions
        || a.YMinorDivisions != b.YMinorDivisions || a.YMaximum != b.YMaximum
        || a.YMinimum != b.YMinimum || a.XMaximum != b.XMaximum || a.XMinimum != b.XMinimum
        || a.LabelsOnLeft != b.LabelsOnLeft || a.LabelsOnRight != b.LabelsOnRight
        || a.LabelsOnTop != b.LabelsOnTop || a.LabelsOnBottom != b.LabelsOnBottom
        || a.AllowRangeChange != b.AllowRangeChange)
        return false;
    for (std::size_t pen = 0; pen < PenCount; ++pen) {
        const TXYPlotPen& p = Pens[pen];
        const TXYPlotPen& q = plot->Pens[pen];
        if (p.RuntimeLegend != q.RuntimeLegend || p.ConnectingLines != q.ConnectingLines
            || p.Width != q.Width || !p.Color.IsEqual(q.Color))
            return false;
        // A value that only one plot has is skipped and does not make them unequal.
        if (XValues[pen] && plot->XValues[pen] && !XValues[pen]->IsSameAs(plot->XValues[pen].get()))
            return false;
        if (YValues[pen] && plot->YValues[pen] && !YValues[pen]->IsSameAs(plot->YValues[pen].get()))
            return false;
    }
    return true;
}

void TXYPlot::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    TPicture::ScaleByRatio(x, y);
    // A ratio cannot bring back a size of zero, as 0 times any percentage stays 0; that case is
    // left to the corner correction below.
    if (Width() > 0 && Height() > 0) {
        const int heightFactor = MinimumSizeFactor(Height(), MinimumHeight);
        const int widthFactor = MinimumSizeFactor(Width(), MinimumWidth);
        if (heightFactor != 100 || widthFactor != 100)
            TPicture::ScaleByRatio(TScaleRatio::Percent(widthFactor),
                                   TScaleRatio::Percent(heightFactor));
    }
    // A size scaled to nothing, or to a frame of a few units that the
    // factors cannot bring back, takes the minimum directly.
    if (Width() < MinimumWidth - 1 || Height() < MinimumHeight - 1)
        SetCorners(Left(), Top(), Left() + std::max(Width(), MinimumWidth),
                   Top() + std::max(Height(), MinimumHeight));
    Rebuild();
}

// Only the place changes, not the reading direction: the new layout again paints the X minimum at
// the left.
void TXYPlot::FlipHorizontal(const TMMIPoint& axis)
{
    TPicture::FlipHorizontal(axis);
    Rebuild();
}

void TXYPlot::FlipVertical(const TMMIPoint& axis)
{
    TPicture::FlipVertical(axis);
    Rebuild();
}

void TXYPlot::RecalcBounds()
{
    if (Frame == nullptr)
        return;
    // Undoes the layout's inset, so repeated layouts do not drift: corners (10, 20) and (130, 110)
    // give a frame from (11, 21) to (129, 109), and back.
    SetCorners(Frame->Left() - 1, Frame->Top() - 1, Frame->Right() + 1, Frame->Bottom() + 1);
}

void TXYPlot::SetFrameCorner(const TMMIPoint* point)
{
    if (Frame == nullptr || point == nullptr)
        return;
    // Nothing is laid out here: the plot area and bitmap remain those of the last layout until a
    // Rebuild.
    Frame->SetSecondCorner(point);
    RecalcBounds();
}

void TXYPlot::PrepareRuntime(TRuntimeWindow* window)
{
    TGraphic::PrepareRuntime(window);
    // Must precede Rebuild, since a layout without a window makes no bitmap. A window of another
    // kind leaves the link as it was.
    if (auto* shown = dynamic_cast<TDrawWindowRef*>(window))
        Window.Set(shown);
    Rebuild();
}

void TXYPlot::ComputeRuntimeExtent()
{
    if (TRuntimeDataMembers* data = GetRuntimeData())
        GetBounds(data->Extent);
}

void TXYPlot::SetWindow(TDrawWindowRef* window)
{
    Window.Set(window);
    Rebuild();
}

void TXYPlot::DescribeInputs(char* text) const
{
    for (std::size_t pen = 0; pen < PenCount && !IsTagTipTextClosed(text); ++pen) {
        if (!XValues[pen] || !YValues[pen])
            continue;
        const TTag* x = XValues[pen]->GetTag();
        const TTag* y = YValues[pen]->GetTag();
        // A null Y tag fails its cast, so it skips the pen too. Whether the Y tag is configured is
        // not tested.
        if (x == nullptr || !x->IsConfigured() || dynamic_cast<const TQuelan200Tag*>(x) == nullptr
            || dynamic_cast<const TQuelan200Tag*>(y) == nullptr)
            continue;
        AppendTagTipTag(text, x, false);
        AppendTagTipTag(text, y, false);
    }
}

bool TXYPlot::ReplaceInTitle(const wchar_t* find, const wchar_t* replacement)
{
    // The title is painted into the background bitmap, so the new text appears only after another
    // layout.
    return Title.Replace(find, replacement);
}
