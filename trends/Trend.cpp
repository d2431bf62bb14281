/*
 * Creates, copies, compares and transforms the trend graphic and keeps its frame rectangle. The
 * corners and the frame define each other: BuildFrame puts the frame one unit inside the corners,
 * and RecalcBounds derives the corners from the frame. Scaling and flipping change the group first
 * and then call Relayout, which builds the visible pieces from corners and settings; moving shifts
 * the existing pieces instead. Copies take over settings and colours but never the frame or the
 * pieces, which each trend builds for itself.
 */
#include "trends/Trend.h"

#include "dynattr/DynObjInterface.h"
#include "shapes/Rectangle.h"
#include "trends/ChartGeometry.h"
#include "trends/MinimumSize.h"
#include "trends/TrendPen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

int Truncated(double value) { return static_cast<int>(std::trunc(value)); }

int BackwardCompatibility = 0;

// The default colours, in their stored order.
TMMIColor DefaultTrendColor(int index)
{
    switch (index) {
        case TTrend::ChartColor:
            return TMMIColor(255, 255, 255);
        case TTrend::BorderColor:
            return TMMIColor(scBlue);
        case TTrend::XMinorColor:
        case TTrend::YMinorColor:
            return TMMIColor(127, 127, 127);
        case TTrend::XMajorColor:
            return TMMIColor(scBlack);
        // The label colours and the major Y grid lines end here, in black.
        default:
            return TMMIColor(0, 0, 0);
    }
}

} // namespace

TTrend::TTrend() : TPicture(1), Title(L"") {}

TTrend::TTrend(int x1, int y1, int x2, int y2, int sharedTools) : TPicture(sharedTools)
{
    // A drag to the left gives a negative width and is widened too: from x1 = 200 to x2 = 150, x2
    // becomes 290.
    if (x2 - x1 < MinimumWidth)
        x2 = x1 + MinimumWidth;
    if (y2 - y1 < MinimumHeight)
        y2 = y1 + MinimumHeight;
    SetCorners(x1, y1, x2, y2);
    ApplyDefaults();
    // Comes last, as it reads the corners and the defaults. During construction the virtual call
    // reaches TTrend's own Relayout, even for a derived object.
    Relayout();
}

TTrend::TTrend(owl::streamable_init init) : TPicture(init), Title(L"") {}

TTrend::~TTrend() = default;

void TTrend::ApplyDefaults()
{
    Title = L"Example Trend";
    for (int i = 0; i < ColorCount; ++i)
        Colors[static_cast<std::size_t>(i)] = DefaultTrendColor(i);
    Settings = TTrendSettings();
    TDynObjInterface& pens = GetOrCreateInterface();
    // The pens are numbered 0 to 3, and GetPen finds them by the same number.
    for (int number = 0; number < PenCount; ++number)
        pens.SetEngineAttr(new TTrendPen(number));
}

TGraphic* TTrend::Clone() const
{
    auto* copy = new TTrend;
    copy->CopyFrom(this);
    return copy;
}

void TTrend::CopyFrom(const TTrend* other)
{
    if (other == nullptr)
        return;
    CopyUnlaidFrom(*other);
    Relayout();
}

// Builds only the frame, so IsLaidOut stays false for the copy until Relayout runs on it.
std::unique_ptr<TTrend> TTrend::UnlaidCopy() const
{
    auto copy = std::make_unique<TTrend>();
    copy->CopyUnlaidFrom(*this);
    copy->BuildFrame();
    return copy;
}

void TTrend::CopyUnlaidFrom(const TTrend& other)
{
    // Runs the TGraphic level alone. Frame and the piece pointers are left out below, so two
    // trends never share a graphic that one of them owns.
    TGraphic::Assign(&other);
    TrendId = other.TrendId;
    WindowId = other.WindowId;
    Title = other.Title;
    Colors = other.Colors;
    Settings = other.Settings;
    DisableMode = other.DisableMode;
    ScanGroupHandle = other.ScanGroupHandle;
    ScanRegistered = other.ScanRegistered;
}

bool TTrend::IsEqual(const Object& other) const
{
    const auto* trend = dynamic_cast<const TTrend*>(&other);
    if (trend == nullptr)
        return false;
    const TDynObjInterface* pens = GetInterface();
    const TDynObjInterface* otherPens = trend->GetInterface();
    // Two trends without a pen container match here; one with and one without do not.
    if ((pens == nullptr) != (otherPens == nullptr)
        || (pens != nullptr && !pens->IsSameAs(*otherPens)))
        return false;
    for (std::size_t i = 0; i < ColorCount; ++i)
        if (!Colors[i].IsEqual(trend->Colors[i]))
            return false;
    return Title.IsEqual(trend->Title) && Settings == trend->Settings
        && DisableMode == trend->DisableMode && ScanGroupHandle == trend->ScanGroupHandle;
}

TTrendPen* TTrend::GetPen(int number) const
{
    const TDynObjInterface* pens = GetInterface();
    return pens != nullptr ? dynamic_cast<TTrendPen*>(pens->GetEngineAttr(number)) : nullptr;
}

void TTrend::MoveBy(const TMMIPoint& delta)
{
    TPicture::MoveBy(delta);
    // The three groups are held beside the group's members, so TPicture::MoveBy does not reach
    // them.
    for (TPicture* group : {ChartGroup.get(), ScrollGroup.get(), TimeLabelHolder.get()})
        if (group != nullptr)
            group->MoveBy(delta);
}

void TTrend::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    TPicture::ScaleByRatio(x, y);
    // A frame scaled to nothing cannot be scaled back up: the minimum size
    // is taken directly.
    if (Frame == nullptr || Frame->Width() == 0 || Frame->Height() == 0) {
        SetCorners(Left(), Top(), Left() + std::max(Width(), MinimumWidth),
                   Top() + std::max(Height(), MinimumHeight));
    } else {
        // A factor of 100 means that the side is long enough. The second scaling runs if either
        // side is short and leaves the other at 100 percent.
        const int heightFactor = MinimumSizeFactor(Height(), MinimumHeight);
        const int widthFactor = MinimumSizeFactor(Width(), MinimumWidth);
        if (heightFactor != 100 || widthFactor != 100)
            TPicture::ScaleByRatio(TScaleRatio::Percent(widthFactor),
                                   TScaleRatio::Percent(heightFactor));
    }
    Relayout();
}

void TTrend::FlipHorizontal(const TMMIPoint& axis)
{
    TPicture::FlipHorizontal(axis);
    Relayout();
}

void TTrend::FlipVertical(const TMMIPoint& axis)
{
    TPicture::FlipVertical(axis);
    Relayout();
}

void TTrend::RecalcBounds()
{
    if (Frame == nullptr)
        return;
    // For example, a frame from 11 to 99 gives corners at 10 and 100. Without a frame the corners
    // stay.
    SetCorners(Frame->Left() - 1, Frame->Top() - 1, Frame->Right() + 1, Frame->Bottom() + 1);
}

// Only the frame and the corners follow the point; the pieces keep their layout.
void TTrend::SetSecondCorner(const TMMIPoint* point)
{
    if (Frame == nullptr || point == nullptr)
        return;
    Frame->SetSecondCorner(point);
    RecalcBounds();
}

void TTrend::Rescale(double xFactor, double yFactor)
{
    RescaleTrendCorners(*this, xFactor, yFactor);
    Relayout();
}

std::array<TMMIColor, TTrend::ColorCount> TTrend::BlackColors()
{
    const TMMIColor black(0, 0, 0);
    // Needs one entry for each colour: a shorter list would leave the rest default-made.
    return {black, black, black, black, black, black, black, black};
}

// Size and position are truncated separately, so equal sizes stay equal wherever they lie. With x
// from 3 to 8 and a factor of 1.5 the size 7.5 becomes 7, the start 4.5 becomes 4 and the end is
// 11, where scaling the end directly would give 12.
void RescaleTrendCorners(TMathRect& rect, double xFactor, double yFactor)
{
    const TMMIPoint& first = rect.FirstCorner();
    const TMMIPoint& second = rect.SecondCorner();
    int x1 = first.X;
    int y1 = first.Y;
    int x2 = second.X;
    int y2 = second.Y;
    if (xFactor != 1.0) {
        // The size is taken first, while x1 still holds its old value.
        x2 = Truncated((x2 - x1) * xFactor);
        x1 = Truncated(x1 * xFactor);
        x2 += x1;
    }
    if (yFactor != 1.0) {
        y2 = Truncated((y2 - y1) * yFactor);
        y1 = Truncated(y1 * yFactor);
        y2 += y1;
    }
    rect.SetCorners(x1, y1, x2, y2);
}

bool TTrend::ReplaceTitleText(const wchar_t* find, const wchar_t* replacement)
{
    return Title.Replace(find, replacement);
}

// The frame lies one unit inside the corners; it replaces the frame of the
// layout before, so that the trend never holds more than one.
bool TTrend::BuildFrame()
{
    // Tested before anything changes, so a refusal leaves the old frame in place.
    if (!ChartFrameFits(*this))
        return false;
    // Copied by value, so the new frame comes from the corners as they were on entry.
    const TMMIPoint first = Corner1;
    const TMMIPoint second = Corner2;
    // Frame is already null while the old rectangle is removed, so a RecalcBounds in between
    // returns without touching the corners.
    if (TRectangle* old = std::exchange(Frame, nullptr))
        RemoveAndDelete(old);
    Frame = new TRectangle(first.X + 1, first.Y + 1, second.X - 1, second.Y - 1, 0);
    const TMMIColor black(0, 0, 0);
    Frame->GetPen()->SetColor(&black);
    Frame->GetPen()->SetWidth(1);
    Frame->GetPen()->SetStyle(psInvisible);
    Frame->GetBrush()->SetColor(&Colors[ChartColor]);
    Frame->GetBrush()->SetStyle(bsInvisible);
    Append(Frame);
    RecalcBounds();
    return true;
}

int GetTrendBackwardCompatibility() { return BackwardCompatibility; }

void SetTrendBackwardCompatibility(int value) { BackwardCompatibility = value; }
