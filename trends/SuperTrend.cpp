#include "trends/SuperTrend.h"

#include "controls/ControlPlacement.h"
#include "owl/CommonControls.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

TSuperTrendPen::TSuperTrendPen(const TSuperTrendPen& other)
    : Number(other.Number), Tag(other.Tag ? other.Tag->Clone() : nullptr), Name(other.Name)
{}

TSuperTrendPen& TSuperTrendPen::operator=(const TSuperTrendPen& other)
{
    if (this != &other) {
        Number = other.Number;
        Tag.reset(other.Tag ? other.Tag->Clone() : nullptr);
        Name = other.Name;
    }
    return *this;
}

std::array<TSuperTrendPen, TSuperTrend::PenCount> TSuperTrend::NumberedPens()
{
    return [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        return std::array<TSuperTrendPen, PenCount>{TSuperTrendPen(int(Index) + 1)...};
    }(std::make_index_sequence<PenCount>());
}

TSuperTrend::TSuperTrend(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{}

TSuperTrend::~TSuperTrend() { DestroyToolbar(); }

TGraphic* TSuperTrend::Clone() const
{
    auto* copy = new TSuperTrend(0, 0, 0, 0, 1);
    copy->Assign(this);
    copy->SuperTrendId = SuperTrendId;
    copy->WindowId = WindowId;
    return copy;
}

void TSuperTrend::Assign(const TSuperTrend* other)
{
    if (other == nullptr)
        return;
    TGraphic::Assign(other);
    DisplayMode = other->DisplayMode;
    Pens = other->Pens;
    RefreshGroup = other->RefreshGroup;
    NamedValues.CopyFrom(other->NamedValues);
}

bool TSuperTrend::ReplaceSuperTrendText(const wchar_t* find, const wchar_t* replacement)
{
    bool changed = false;
    for (TSuperTrendPen& pen : Pens)
        if (pen.GetName().Replace(find, replacement))
            changed = true;
    return changed;
}

void TSuperTrend::RescaleContainer(double xFactor, double yFactor)
{
    RescaleTrendCorners(*this, xFactor, yFactor);
    Normalize();
    FrameFromCorners();
}

int TSuperTrend::GetLayout() const
{
    constexpr int LastLayout = 3;
    return DisplayMode >= 0 && DisplayMode <= LastLayout ? DisplayMode : 0;
}

void TSuperTrend::AttachToWindow(owl::TWindow* window)
{
    Window = window;
    if (TSuperTrendMgr* manager = GetSuperTrendMgr())
        manager->Register(*this);
    CreateToolbar();
}

void TSuperTrend::CreateToolbar()
{
    DestroyToolbar();
    TControlPlace place = ControlPlace(*this, Window);
    const int height = std::clamp(place.Height, 0, ToolbarHeight);
    place.Y += place.Height - height;
    place.Height = height;
    owl::InitCommonControlClasses(ICC_BAR_CLASSES);
    Toolbar = CreateHostedWindow(
        TOOLBARCLASSNAMEA, CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | TBSTYLE_FLAT, place);
}

void TSuperTrend::DestroyToolbar() { DestroyControlWindow(Toolbar); }
