#include "trends/SuperTrend.h"

#include "owl/Window.h"

#include "support/HostedControls.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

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
    trend.Assign(&empty);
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
