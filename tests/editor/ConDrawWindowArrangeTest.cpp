// The draw window's operations on the selection as a whole: taking it out
// with its attachments, grouping and ungrouping it, the z-order moves and the
// position shown in the tool palette.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "controls/Table.h"
#include "editor/GraphicControls.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Subpicture.h"
#include "trends/SuperTrend.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

using editor_testing::AlarmProject;
using editor_testing::TSize;

namespace {

using Graphics = std::vector<TGraphic*>;

class ConDrawWindowArrangeTest : public editor_testing::DrawWindowTest {};

} // namespace

// Taking the selection out leaves the graphics alive for the undo record:
// an alarm window leaves the alarm-window database and its alarm points and
// loses its list view, a table its list view, and so do the members of a
// group, where a SuperTrend also leaves the SuperTrend manager. Putting the
// graphics back registers them all again. The window is modified, shows the
// delete cursor and no longer counts as holding an alarm window.
TEST_F(ConDrawWindowArrangeTest, DeleteSelectionReleasesAttachmentsAndKeepsTheGraphics)
{
    AlarmProject project;
    auto* point = new TAlarmPoint(7);
    project.AlarmPoints.Add(point);
    auto window = MakeWindow(1);
    const Graphics kept = AddRectangles(*window, 2);
    auto* alarm = new TAlarm(10, 10, 90, 60, 1);
    alarm->AddAlarmPointId(7);
    auto* table = new TTable(100, 10, 180, 60, 1);
    auto* inner = new TAlarm(10, 70, 90, 120, 1);
    inner->AddAlarmPointId(7);
    auto* trend = new TSuperTrend(100, 70, 180, 120, 1);
    auto* group = new TPicture(1);
    auto* nested = new TPicture(1);
    nested->Add(trend);
    group->Add(inner);
    group->Add(nested);
    for (TGraphic* graphic : Graphics{alarm, table, group})
        window->GetContents()->Add(graphic);
    window->RegisterAlarmGraphics();
    window->AttachTables();
    inner->AttachToWindow(window.get());
    trend->AttachToWindow(window.get());
    alarm->LinkAlarmPoints();
    inner->LinkAlarmPoints();
    ASSERT_TRUE(window->HoldsAlarmWindow());
    ASSERT_NE(alarm->GetListView(), nullptr);
    ASSERT_NE(table->GetListView(), nullptr);
    ASSERT_NE(inner->GetListView(), nullptr);
    ASSERT_EQ(point->GetAlarmWindowIds().size(), 2u);
    ASSERT_EQ(project.SuperTrends.GetCount(), 1);
    window->ClearModified();

    Select(*window, {alarm, table, group});
    window->UpdateSelectionHandles();
    window->DeleteSelection();

    EXPECT_EQ(ContentsOf(*window), kept);
    EXPECT_EQ(window->GetSelectionCount(), 0);
    EXPECT_EQ(window->GetHandles()->GetCount(), 0);
    EXPECT_EQ(project.AlarmWindows.GetCount(), 0);
    EXPECT_TRUE(point->GetAlarmWindowIds().empty());
    EXPECT_EQ(project.SuperTrends.GetCount(), 0);
    EXPECT_EQ(alarm->GetListView(), nullptr);
    EXPECT_EQ(table->GetListView(), nullptr);
    EXPECT_EQ(inner->GetListView(), nullptr);
    EXPECT_EQ(window->IsModified(), 1);
    EXPECT_EQ(window->GetCursorId(), 14);
    EXPECT_FALSE(window->HoldsAlarmWindow());
    EXPECT_EQ(Frame.Activated.back(), 1);

    for (TGraphic* graphic : Graphics{alarm, group})
        RestoreRegistrations(graphic);
    EXPECT_TRUE(project.AlarmWindows.Contains(alarm));
    EXPECT_TRUE(project.AlarmWindows.Contains(inner));
    EXPECT_EQ(point->GetAlarmWindowIds().size(), 2u);
    EXPECT_NE(project.SuperTrends.FindById(trend->GetSuperTrendId()), nullptr);
    for (TGraphic* graphic : Graphics{alarm, table, group})
        delete graphic;
    EXPECT_EQ(project.AlarmWindows.GetCount(), 0) << "deleted windows leave the database";
}

// The group takes the place of the first selected graphic and lists the
// graphics in selection order; it becomes the selection.
TEST_F(ConDrawWindowArrangeTest, GroupSelectionStandsAtTheFirstSelectedGraphicsPlace)
{
    auto window = MakeWindow(1);
    const Graphics g = AddRectangles(*window, 9);
    Select(*window, {g[3], g[7], g[5]});
    window->GroupSelection();

    ASSERT_EQ(window->GetSelectionCount(), 1);
    auto* group = dynamic_cast<TPicture*>(window->GetSelection()->At(0));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->IsA(), TypeId::TPicture);
    EXPECT_EQ(MembersOf(*group), (Graphics{g[3], g[7], g[5]}));
    EXPECT_EQ(ContentsOf(*window), (Graphics{g[0], g[1], g[2], group, g[4], g[6], g[8]}));
    EXPECT_EQ(window->IsModified(), 1);
}

// The members take the group's place in their own order; the selection
// lists them last to first and the emptied group lives on.
TEST_F(ConDrawWindowArrangeTest, UngroupSelectionPutsTheMembersAtTheGroupsPlace)
{
    auto window = MakeWindow(1);
    const GroupAtFive layout = AddGroupAtFive(*window, 2);
    Select(*window, {layout.Group});

    window->UngroupSelection();

    EXPECT_EQ(ContentsOf(*window), layout.Ungrouped());
    EXPECT_EQ(SelectionOf(*window),
              (Graphics{layout.Members[2], layout.Members[1], layout.Members[0]}));
    EXPECT_EQ(layout.Group->GetCount(), 0);
    EXPECT_EQ(window->IsModified(), 1);
    delete layout.Group;
}

// Only a single selected group is taken apart: not a sub-picture, nor two
// groups at once.
TEST_F(ConDrawWindowArrangeTest, UngroupSelectionRefusesSubPicturesAndSeveralGroups)
{
    auto window = MakeWindow(1);
    auto* subpicture = new TSubpicture(1);
    subpicture->Add(new TRectangle(0, 0, 5, 5, 1));
    auto* first = new TPicture(1);
    first->Add(new TRectangle(0, 0, 5, 5, 1));
    auto* second = new TPicture(1);
    second->Add(new TRectangle(0, 0, 5, 5, 1));
    for (TGraphic* graphic : Graphics{subpicture, first, second})
        window->GetContents()->Add(graphic);
    const Graphics before = ContentsOf(*window);
    for (const Graphics& selected : {Graphics{subpicture}, Graphics{first, second}}) {
        Select(*window, selected);
        window->UngroupSelection();
        EXPECT_EQ(ContentsOf(*window), before);
        EXPECT_EQ(SelectionOf(*window), selected);
    }
    EXPECT_EQ(window->IsModified(), 0);
}

// The full moves keep the selected graphics' order among themselves; the
// one-step moves walk the selection first to last.
TEST_F(ConDrawWindowArrangeTest, ZOrderMovesOfTheSelection)
{
    const struct {
        void (TConDrawWindow::*Move)();
        std::vector<int> Expected; // the contents as indices of the former order
    } cases[] = {
        {&TConDrawWindow::SendSelectionToBack, {4, 6, 0, 1, 2, 3, 5, 7}},
        {&TConDrawWindow::BringSelectionToFront, {0, 1, 2, 3, 5, 7, 4, 6}},
        {&TConDrawWindow::MoveSelectionForward, {0, 1, 2, 3, 5, 4, 7, 6}},
        {&TConDrawWindow::MoveSelectionBackward, {0, 1, 2, 4, 3, 6, 5, 7}},
    };
    for (const auto& c : cases) {
        auto window = MakeWindow(1);
        const Graphics g = AddRectangles(*window, 8);
        Select(*window, {g[4], g[6]});
        (window.get()->*c.Move)();
        Graphics expected;
        for (const int i : c.Expected)
            expected.push_back(g[static_cast<std::size_t>(i)]);
        EXPECT_EQ(ContentsOf(*window), expected);
        EXPECT_EQ(SelectionOf(*window), (Graphics{g[4], g[6]}));
        EXPECT_EQ(window->IsModified(), 1);
    }
}

// The handles follow the selection; an empty selection has none.
TEST_F(ConDrawWindowArrangeTest, UpdateSelectionHandlesRebuildsTheMarks)
{
    auto window = MakeWindow(1);
    const Graphics g = AddRectangles(*window, 2);
    Select(*window, g);
    window->UpdateSelectionHandles();
    const int forTwo = window->GetHandles()->GetCount();
    EXPECT_GT(forTwo, 0);
    window->UpdateSelectionHandles();
    EXPECT_EQ(window->GetHandles()->GetCount(), forTwo) << "rebuilt, not added to";
    Select(*window, {});
    window->UpdateSelectionHandles();
    EXPECT_EQ(window->GetHandles()->GetCount(), 0);
}

// The palette shows the single graphic for the selection, the selection's
// rectangle for several, a given point in place of the corner, and nothing
// at all while it is hidden.
TEST_F(ConDrawWindowArrangeTest, ShowPositionInToolboxShowsWhatTheSelectionStandsFor)
{
    auto window = MakeWindow(1);
    auto* one = new TRectangle(10, 20, 50, 35, 1);
    auto* two = new TRectangle(30, 5, 90, 25, 1);
    window->GetContents()->Add(one);
    window->GetContents()->Add(two);
    const TMMIPoint point(7, 9);
    const struct {
        Graphics Selected;
        const TMMIPoint* Point;
        TSize Position; // {-1, -1}: not shown
        TSize Size;     // {-1, -1}: cleared
    } cases[] = {
        {{one}, nullptr, {10, 20}, {40, 15}}, {{one, two}, nullptr, {10, 5}, {80, 30}},
        {{one}, &point, {7, 9}, {40, 15}},    {{}, nullptr, {-1, -1}, {-1, -1}},
        {{}, &point, {7, 9}, {-1, -1}},
    };
    Frame.PaletteVisible = true;
    for (const auto& c : cases) {
        Frame.PalettePositions.clear();
        Frame.PaletteSizes.clear();
        Select(*window, c.Selected);
        window->ShowPositionInToolbox(c.Point, window->GetSelection());
        EXPECT_EQ(Frame.PalettePositions,
                  c.Position == TSize(-1, -1) ? std::vector<TSize>{}
                                              : std::vector<TSize>{c.Position});
        EXPECT_EQ(Frame.PaletteSizes, std::vector<TSize>{c.Size});
    }
    Frame.PaletteVisible = false;
    Frame.PaletteSizes.clear();
    Frame.PalettePositions.clear();
    window->ShowPositionInToolbox(&point, one);
    EXPECT_TRUE(Frame.PaletteSizes.empty());
    EXPECT_TRUE(Frame.PalettePositions.empty());
}
