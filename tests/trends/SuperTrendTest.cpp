#include "trends/SuperTrend.h"

#include "logs/FileAccessA.h"
#include "owl/Window.h"

#include "support/HostedControls.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ClassOf;
using testing_support::EdgesOf;
using SuperTrendToolbar = testing_support::ControlOwnerTest;
using Edges = std::array<long, 4>;

// A copy keeps the id: the SuperTrend manager finds its copies by it.
TEST(SuperTrend, IdentityAndCopy)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    EXPECT_EQ(trend.IsA(), 11050);
    EXPECT_EQ(trend.GetSuperTrendId(), -1);
    trend.SetSuperTrendId(3);
    const std::unique_ptr<TGraphic> copy(trend.Clone());
    EXPECT_EQ(copy->IsA(), 11050);
    EXPECT_EQ(static_cast<TSuperTrend*>(copy.get())->GetSuperTrendId(), 3);
}

// Copies carry the named values in order; copying from a SuperTrend without
// any leaves none.
TEST(SuperTrend, CopiesItsNamedValues)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    for (const int value : {4, 9}) {
        auto* entry = new TNamedValue;
        entry->Name.Assign(std::to_wstring(value).c_str(), 0);
        entry->Value = value;
        trend.GetNamedValues().Append(entry);
    }
    const std::unique_ptr<TGraphic> copy(trend.Clone());
    const TNamedValueList& values = static_cast<TSuperTrend*>(copy.get())->GetNamedValues();
    ASSERT_EQ(values.Count(), 2u);
    EXPECT_STREQ(values.At(0).Name.GetText(), L"4");
    EXPECT_EQ(values.At(1).Value, 9);

    const TSuperTrend empty(0, 0, 1, 1, 1);
    trend.CopyFrom(&empty);
    EXPECT_EQ(trend.GetNamedValues().Count(), 0u);
}

// The kinds of a SuperTrend's pen items carry its number.
TEST(SuperTrend, PenItemKindsCarryTheNumber)
{
    TSuperTrend trend(0, 0, 10, 10, 1);
    trend.SetSuperTrendId(3);
    EXPECT_EQ(trend.PenItemKind(0), 0x100030);
    EXPECT_EQ(trend.PenItemKind(15), 0x10003F);
}

struct ToolbarCase {
    Edges Rectangle;
    Edges Toolbar;
};

// The toolbar is a strip along the bottom of the rectangle, or the whole
// rectangle when that is lower than a strip.
const ToolbarCase ToolbarCases[] = {
    {{10, 20, 210, 120}, {10, 96, 210, 120}},
    {{10, 20, 110, 35}, {10, 20, 110, 35}},
};

// Attaching creates the toolbar, a hidden child of the owner; creating it
// again replaces it, and it is gone when destroyed or when the SuperTrend
// is deleted. A copy has none.
TEST_F(SuperTrendToolbar, IsAHiddenChildOfTheOwnerAlongTheBottom)
{
    for (const ToolbarCase& c : ToolbarCases) {
        auto trend = std::make_unique<TSuperTrend>(c.Rectangle[0], c.Rectangle[1], c.Rectangle[2],
                                                   c.Rectangle[3], 1);
        trend->AttachToWindow(&Owner);
        const HWND toolbar = trend->GetToolbar();
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(ClassOf(toolbar), L"ToolbarWindow32");
        EXPECT_EQ(GetParent(toolbar), Owner.GetHandle());
        EXPECT_FALSE(IsWindowVisible(toolbar));
        EXPECT_EQ(EdgesOf(toolbar), c.Toolbar);
        const std::unique_ptr<TSuperTrend> copy(static_cast<TSuperTrend*>(trend->Clone()));
        EXPECT_EQ(copy->GetToolbar(), nullptr);

        trend->DestroyToolbar();
        EXPECT_FALSE(IsWindow(toolbar));
        EXPECT_EQ(trend->GetToolbar(), nullptr);
        trend->CreateToolbar();
        const HWND created = trend->GetToolbar();
        trend->CreateToolbar();
        EXPECT_FALSE(IsWindow(created)) << "creating again replaces the toolbar";
        const HWND last = trend->GetToolbar();
        EXPECT_TRUE(IsWindow(last));
        trend.reset();
        EXPECT_FALSE(IsWindow(last));
    }
}

TEST(SuperTrend, NoToolbarWithoutAnOwnerWindowHandle)
{
    owl::TWindow owner(nullptr, "Not created");
    TSuperTrend trend(0, 0, 100, 100, 1);
    trend.CreateToolbar();
    EXPECT_EQ(trend.GetToolbar(), nullptr);
    trend.AttachToWindow(&owner);
    EXPECT_EQ(trend.GetToolbar(), nullptr);
}

} // namespace

namespace {

// A new SuperTrend's settings.
TEST(SuperTrendModel, NewSuperTrendDefaults)
{
    const TSuperTrend trend(0, 0, 200, 100, 1);
    EXPECT_EQ(trend.GetDisplayMode(), TSuperTrend::Combined);
    EXPECT_EQ(trend.GetSuperTrendId(), -1);
    EXPECT_EQ(trend.GetPenCount(), 16);
    for (int slot = 0; slot <= TSuperTrend::PenCount; ++slot) {
        EXPECT_EQ(trend.GetPen(slot).GetNumber(), slot);
        EXPECT_EQ(trend.GetPen(slot).GetOwner(), &trend);
        EXPECT_EQ(trend.GetLastLoggedValue(slot), -2147483648.0f);
        EXPECT_EQ(trend.GetDeadband(slot), 0.0f);
    }
    const struct {
        const XAxisSpan& Span;
        std::uint32_t SpanMs;
        int Count, Unit;
        std::uint32_t MajorMs;
        int MajorCount, MajorUnit, Minor;
    } spans[] = {
        {trend.GetNormalSpan(), 300000, 5, TimerUnit::Minutes, 60000, 1, TimerUnit::Minutes, 6},
        {trend.GetCurrentSpan(), 300000, 5, TimerUnit::Minutes, 60000, 1, TimerUnit::Minutes, 6},
        {trend.GetZoomInSpan(), 30000, 30, TimerUnit::Seconds, 10000, 10, TimerUnit::Seconds, 10},
        {trend.GetZoomOutSpan(), 1800000, 30, TimerUnit::Minutes, 600000, 10, TimerUnit::Minutes,
         10},
    };
    for (const auto& s : spans) {
        EXPECT_EQ(s.Span.SpanMilliseconds, s.SpanMs);
        EXPECT_EQ(s.Span.SpanCount, s.Count);
        EXPECT_EQ(s.Span.SpanUnit.Get(), s.Unit);
        EXPECT_EQ(s.Span.MajorMilliseconds, s.MajorMs);
        EXPECT_EQ(s.Span.MajorCount, s.MajorCount);
        EXPECT_EQ(s.Span.MajorUnit.Get(), s.MajorUnit);
        EXPECT_EQ(s.Span.MinorDivisions, s.Minor);
    }
    const struct {
        TSuperTrend::TColorSlot Slot;
        COLORREF Color;
    } colors[] = {{TSuperTrend::BackgroundColor, RGB(0, 0, 0)},
                  {TSuperTrend::XMajorColor, RGB(128, 128, 128)},
                  {TSuperTrend::XMinorColor, RGB(64, 64, 64)},
                  {TSuperTrend::XLabelColor, RGB(192, 192, 192)},
                  {TSuperTrend::YMajorColor, RGB(128, 128, 128)},
                  {TSuperTrend::YMinorColor, RGB(64, 64, 64)},
                  {TSuperTrend::YLabelColor, RGB(192, 192, 192)}};
    for (const auto& c : colors)
        EXPECT_EQ(trend.GetColor(c.Slot).GetValue(), c.Color) << c.Slot;
    EXPECT_EQ(trend.GetYMajorDivisions(), 5);
    EXPECT_EQ(trend.GetYMinorDivisions(), 4);
    EXPECT_EQ(trend.GetDefaultMinimum(), 0.0f);
    EXPECT_EQ(trend.GetDefaultMaximum(), 100.0f);
    EXPECT_EQ(trend.GetSaveAsText(), 1);
    EXPECT_TRUE(trend.GetHeaderPending());
    EXPECT_EQ(trend.GetLabelFormat(), 0);
    EXPECT_EQ(trend.GetUpperThreshold(), 1000.0f);
    EXPECT_EQ(trend.GetLowerThreshold(), -1000.0f);
    EXPECT_EQ(trend.GetDecimalPlaces(), 3);
    EXPECT_FALSE(trend.IsLogarithmic());
    ASSERT_NE(trend.GetLogFile(), nullptr);
    EXPECT_STREQ(trend.GetLogFile()->name->GetText(), "STREND");
    for (int action = 0; action < TSuperTrend::HotKeyCount; ++action)
        EXPECT_EQ(trend.GetHotKey(action), 0);
}

// Dragged smaller than 100 by 50, a placed SuperTrend keeps its first
// corner and takes the minimum size.
TEST(SuperTrendModel, PlacedSizeHasAMinimum)
{
    const struct {
        int X2, Y2;
        Edges Expected;
    } cases[] = {
        {40, 30, {10, 20, 110, 70}},
        {300, 30, {10, 20, 300, 70}},
        {40, 200, {10, 20, 110, 200}},
        {110, 70, {10, 20, 110, 70}},
    };
    for (const auto& c : cases) {
        const TSuperTrend trend(nullptr, 7, 10, 20, c.X2, c.Y2, 1);
        EXPECT_EQ((Edges{trend.FirstCorner().X, trend.FirstCorner().Y, trend.SecondCorner().X,
                         trend.SecondCorner().Y}),
                  c.Expected);
        EXPECT_EQ(trend.GetWindowId(), 7);
    }
}

TSuperTrend* ConfiguredSuperTrend()
{
    auto* trend = new TSuperTrend(5, 6, 205, 106, 1);
    trend->SetSuperTrendId(4);
    trend->SetWindowId(9);
    trend->SetDisplayMode(1);
    trend->GetPen(2).GetName().Assign(L"Flow", 0);
    trend->GetPen(2).SetActive(1);
    trend->GetColor(TSuperTrend::YLabelColor).SetRGB(1, 2, 3);
    trend->GetZoomOutSpan().MinorDivisions = 3;
    trend->SetDefaultRange(-1, 1);
    trend->SetYDivisions(7, 2);
    trend->SetUseDefaultScaling(1);
    trend->SetUsesPenColor(1, 0, 1);
    trend->SetRefreshGroup(3);
    trend->SetDisableScanning(2);
    trend->SetScanGroup(5, 1);
    trend->SetHotKey(3, VK_F1, TSuperTrend::HotKeyCtrl);
    trend->SetSaveAsText(0);
    trend->SetDeadband(16, 0.5f, true);
    trend->SetLogarithmic(true);
    trend->SetLabelFormat(1, 1, 1, 50.0f, -50.0f, 2);
    return trend;
}

// A copy has every setting and equals its source; each difference shows.
TEST(SuperTrendModel, CopyEqualsItsSource)
{
    const std::unique_ptr<TSuperTrend> trend(ConfiguredSuperTrend());
    const std::unique_ptr<TGraphic> copy(trend->Clone());
    const auto& copied = static_cast<const TSuperTrend&>(*copy);
    EXPECT_TRUE(copied.IsEqual(*trend));
    EXPECT_EQ(copied.GetSuperTrendId(), 4);
    EXPECT_STREQ(copied.GetPen(2).GetName().GetText(), L"Flow");
    EXPECT_TRUE(copied.GetPen(9).IsLogarithmic());
    EXPECT_EQ(copied.GetScanGroup(), 5);
    EXPECT_NE(copied.GetLogFile(), trend->GetLogFile());

    const std::vector<void (*)(TSuperTrend&)> changes = {
        [](TSuperTrend& t) { t.SetSuperTrendId(5); },
        [](TSuperTrend& t) { t.GetPen(2).SetActive(0); },
        [](TSuperTrend& t) { t.GetColor(TSuperTrend::YLabelColor).SetRGB(1, 2, 4); },
        [](TSuperTrend& t) { t.GetZoomOutSpan().MinorDivisions = 4; },
        [](TSuperTrend& t) { t.GetCurrentSpan().MajorCount = 9; },
        [](TSuperTrend& t) { t.SetDefaultRange(-1, 1.0000001f); },
        [](TSuperTrend& t) { t.SetScanGroup(5, 0); },
        [](TSuperTrend& t) { t.SetHotKey(3, VK_F1, TSuperTrend::HotKeyShift); },
        [](TSuperTrend& t) { t.SetDeadband(0, 0.25f, false); },
        [](TSuperTrend& t) { t.SetLabelFormat(1, 1, 1, 50.0f, -50.0f, 3); },
        [](TSuperTrend& t) { t.GetLogFile()->maxFilesToKeep = 3; },
        [](TSuperTrend& t) { t.SetLogFile(nullptr); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const std::unique_ptr<TGraphic> changed(trend->Clone());
        changes[i](static_cast<TSuperTrend&>(*changed));
        EXPECT_FALSE(changed->IsEqual(*trend)) << "change " << i;
    }
}

// The item set is the source's own: a copy neither shares nor takes it.
TEST(SuperTrendModel, CopyLeavesTheItemSetItsOwn)
{
    const std::unique_ptr<TSuperTrend> trend(ConfiguredSuperTrend());
    auto item = std::make_unique<TSuperTrendPen>();
    const Object* held = item.get();
    trend->AddItem(std::move(item));
    EXPECT_TRUE(trend->HasItem(held));
    const std::unique_ptr<TGraphic> copy(trend->Clone());
    EXPECT_FALSE(static_cast<TSuperTrend&>(*copy).HasItem(held));
    trend->ClearItemSet();
    EXPECT_FALSE(trend->HasItem(held));
}

} // namespace
