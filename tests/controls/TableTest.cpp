#include "controls/Table.h"

#include "owl/Window.h"

#include "support/HostedControls.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using testing_support::ClassOf;
using testing_support::EdgesOf;
using TableControls = testing_support::ControlOwnerTest;

TEST(Table, Identity)
{
    const TTable table(0, 0, 10, 10, 1);
    EXPECT_EQ(table.IsA(), 11056);
    EXPECT_STREQ(table.NameOf(), "TTable");
    EXPECT_EQ(table.GetListView(), nullptr);
    const std::unique_ptr<TGraphic> copy(table.Clone());
    EXPECT_EQ(copy->IsA(), 11056);
}

// Attaching gives the table its owner and a hidden list view, a child of
// the owner over the table's rectangle. Resetting destroys it and keeps the
// owner; creating it again, or attaching again, replaces it; a copy has
// none.
TEST_F(TableControls, TheListViewIsCreatedResetAndReplaced)
{
    auto table = std::make_unique<TTable>(10, 20, 110, 70, 1);
    table->AttachToWindow(&Owner);
    EXPECT_EQ(table->GetOwnerWindow(), &Owner);
    const HWND list = table->GetListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ClassOf(list), L"SysListView32");
    EXPECT_EQ(GetParent(list), Owner.GetHandle());
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_EQ(EdgesOf(list), (std::array<long, 4>{10, 20, 110, 70}));
    const std::unique_ptr<TTable> copy(static_cast<TTable*>(table->Clone()));
    EXPECT_EQ(copy->GetListView(), nullptr);

    table->ResetListView();
    EXPECT_FALSE(IsWindow(list));
    EXPECT_EQ(table->GetListView(), nullptr);
    EXPECT_EQ(table->GetOwnerWindow(), &Owner);

    table->CreateListView();
    const HWND created = table->GetListView();
    ASSERT_TRUE(IsWindow(created));
    EXPECT_EQ(EdgesOf(created), (std::array<long, 4>{10, 20, 110, 70}));
    table->CreateListView();
    EXPECT_FALSE(IsWindow(created)) << "creating again replaces the list view";
    table->AttachToWindow(&Owner);
    const HWND attached = table->GetListView();
    EXPECT_TRUE(IsWindow(attached));
    table.reset();
    EXPECT_FALSE(IsWindow(attached));
}

TEST(Table, AWindowWithoutHandleGetsNoListView)
{
    owl::TWindow owner(nullptr, "Not created");
    TTable table(0, 0, 10, 10, 1);
    table.AttachToWindow(&owner);
    EXPECT_EQ(table.GetOwnerWindow(), &owner);
    EXPECT_EQ(table.GetListView(), nullptr);
}

} // namespace
