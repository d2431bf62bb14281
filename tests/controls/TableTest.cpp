#include "controls/Table.h"

#include "owl/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string ClassOf(HWND window)
{
    char name[64] = "";
    GetClassNameA(window, name, 64);
    return name;
}

TEST(Table, Identity)
{
    const TTable table(0, 0, 10, 10, 1);
    EXPECT_EQ(table.IsA(), 11056);
    EXPECT_STREQ(table.NameOf(), "TTable");
    EXPECT_EQ(table.GetListView(), nullptr);
    const std::unique_ptr<TGraphic> copy(table.Clone());
    EXPECT_EQ(copy->IsA(), 11056);
}

// Attaching gives the table its owner and a list view, a child of the
// owner over the table's rectangle; attaching again replaces it.
TEST(Table, AttachingCreatesTheListViewInTheOwner)
{
    owl::TWindow owner(nullptr, "Table owner");
    owner.Attr().Style = WS_POPUP;
    owner.Attr().W = 200;
    owner.Attr().H = 200;
    ASSERT_TRUE(owner.Create());
    auto table = std::make_unique<TTable>(10, 20, 110, 70, 1);
    table->AttachToWindow(&owner);
    EXPECT_EQ(table->GetOwnerWindow(), &owner);
    const HWND list = table->GetListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ClassOf(list), "SysListView32");
    EXPECT_EQ(GetParent(list), owner.GetHandle());
    RECT place{};
    GetWindowRect(list, &place);
    MapWindowPoints(nullptr, owner.GetHandle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, 10);
    EXPECT_EQ(place.top, 20);
    EXPECT_EQ(place.right, 110);
    EXPECT_EQ(place.bottom, 70);

    table->AttachToWindow(&owner);
    EXPECT_FALSE(IsWindow(list)) << "the first list view is gone";
    const HWND second = table->GetListView();
    table.reset();
    EXPECT_FALSE(IsWindow(second));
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
