// The draw window's operations on the selection as a whole: taking it out
// with its attachments, grouping and ungrouping it, the z-order moves and the
// position shown in the tool palette.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "controls/Table.h"
#include "editor/GraphicControls.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Subpicture.h"
#include "trends/SuperTrend.h"

#include "support/AlarmPointTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using editor_testing::AlarmProject;
using editor_testing::TSize;

namespace {

using Graphics = std::vector<TGraphic*>;

class ConDrawWindowArrangeTest : public editor_testing::DrawWindowTest {};

} // namespace

// Taking the selection out leaves the graphics alive for the undo record:
// a selected alarm window leaves the alarm-window database and its alarm
// points and loses its list view, a table its list view. The members of a
// selected group only lose their child windows: their alarm window and
// SuperTrend stay registered. Putting the graphics back registers them all. The window is modified, shows the
// delete cursor and no longer counts as holding an alarm window.
TEST_F(ConDrawWindowArrangeTest, DeleteSelectionReleasesAttachmentsAndKeepsTheGraphics)
{
    AlarmProject project;
    auto* point = new TAlarmPoint(7);
    testing_support::AddWithItsId(project.AlarmPoints, point);
    auto window = MakeWindow(1);
    const Graphics kept = AddRectangles(*window, 2);
    auto* alarm = new TAlarm(nullptr, 10, 10, 90, 60, 1);
    alarm->AddAlarmPoint(point);
    alarm->SetAlarmWindowId(project.AlarmWindows.NextWindowId());
    auto* table = new TTable(nullptr, 100, 10, 180, 60, 1);
    auto* inner = new TAlarm(nullptr, 10, 70, 90, 120, 1);
    inner->AddAlarmPoint(point);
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
    EXPECT_FALSE(project.AlarmWindows.Contains(alarm));
    EXPECT_TRUE(project.AlarmWindows.Contains(inner));
    EXPECT_EQ(point->GetAlarmWindowIds().size(), 1u);
    EXPECT_EQ(project.SuperTrends.GetCount(), 1);
    EXPECT_EQ(alarm->GetListView(), nullptr);
    EXPECT_EQ(table->GetListView(), nullptr);
    EXPECT_EQ(inner->GetListView(), nullptr);
    EXPECT_EQ(window->IsModified(), 1);
    EXPECT_EQ(window->GetCursorId(), 14);
    EXPECT_FALSE(window->HoldsAlarmWindow());
    EXPECT_EQ(Frame.Activated.back(), 1);

    for (TGraphic* graphic : Graphics{alarm, group})
        RestoreRegistrations(graphic, window->GetWindowId());
    EXPECT_TRUE(project.AlarmWindows.Contains(alarm));
    EXPECT_TRUE(project.AlarmWindows.Contains(inner));
    EXPECT_EQ(point->GetAlarmWindowIds().size(), 2u);
    EXPECT_NE(project.SuperTrends.FindById(trend->GetSuperTrendId()), nullptr);
    for (TGraphic* graphic : Graphics{alarm, table, group})
        delete graphic;
    EXPECT_EQ(project.AlarmWindows.Count(), 0) << "deleted windows leave the database";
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

// The full moves keep the selected graphics' order among themselves. A
// one-step move takes neighbouring selected graphics along together, in
// whatever order they were selected, and a selected block at the end stays.
TEST_F(ConDrawWindowArrangeTest, ZOrderMovesOfTheSelection)
{
    using Move = void (TConDrawWindow::*)();
    const Move back = &TConDrawWindow::SendSelectionToBack;
    const Move front = &TConDrawWindow::BringSelectionToFront;
    const Move forward = &TConDrawWindow::MoveSelectionForward;
    const Move backward = &TConDrawWindow::MoveSelectionBackward;
    const struct {
        Move Moved;
        std::vector<int> Selected;
        std::vector<int> Expected; // the contents as indices of the former order
    } cases[] = {
        {back, {4, 6}, {4, 6, 0, 1, 2, 3, 5, 7}},
        {front, {4, 6}, {0, 1, 2, 3, 5, 7, 4, 6}},
        {forward, {4, 6}, {0, 1, 2, 3, 5, 4, 7, 6}},
        {backward, {4, 6}, {0, 1, 2, 4, 3, 6, 5, 7}},
        {forward, {4, 5}, {0, 1, 2, 3, 6, 4, 5, 7}},
        {forward, {5, 4}, {0, 1, 2, 3, 6, 4, 5, 7}},
        {backward, {4, 5}, {0, 1, 2, 4, 5, 3, 6, 7}},
        {forward, {5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {forward, {3, 6, 7}, {0, 1, 2, 4, 3, 5, 6, 7}},
        {backward, {1, 0}, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        auto window = MakeWindow(1);
        const Graphics g = AddRectangles(*window, 8);
        auto pick = [&g](const std::vector<int>& indices) {
            Graphics picked;
            for (const int i : indices)
                picked.push_back(g[static_cast<std::size_t>(i)]);
            return picked;
        };
        Select(*window, pick(c.Selected));
        (window.get()->*c.Moved)();
        EXPECT_EQ(ContentsOf(*window), pick(c.Expected));
        EXPECT_EQ(SelectionOf(*window), pick(c.Selected));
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

namespace {

// Three graphics of different sizes: A (10,0)-(30,10), B (40,20)-(50,50)
// and C (25,60)-(65,80); the selection's rectangle is (10,0)-(65,80).
Graphics AddThreeSizes(TConDrawWindow& window)
{
    const Graphics added = {new TRectangle(10, 0, 30, 10, 1), new TRectangle(40, 20, 50, 50, 1),
                            new TRectangle(25, 60, 65, 80, 1)};
    for (TGraphic* graphic : added)
        window.GetContents()->Add(graphic);
    return added;
}

int CentreX(const TGraphic* graphic)
{
    TMMIPoint centre;
    graphic->GetCenter(centre);
    return centre.X;
}

int CentreY(const TGraphic* graphic)
{
    TMMIPoint centre;
    graphic->GetCenter(centre);
    return centre.Y;
}

} // namespace

// Each size and align command brings one measure of every selected graphic
// to the selection's extreme or centre; the window is modified, the handles
// follow and the palette shows the selection.
TEST_F(ConDrawWindowArrangeTest, SizeAndAlignCommandsBringEveryGraphicToTheSameMeasure)
{
    using Measure = int (*)(const TGraphic*);
    const Measure left = [](const TGraphic* g) { return g->Left(); };
    const Measure right = [](const TGraphic* g) { return g->Right(); };
    const Measure top = [](const TGraphic* g) { return g->Top(); };
    const Measure bottom = [](const TGraphic* g) { return g->Bottom(); };
    const Measure width = [](const TGraphic* g) { return g->Right() - g->Left(); };
    const Measure height = [](const TGraphic* g) { return g->Bottom() - g->Top(); };
    const struct {
        int Command;
        bool Align;
        Measure Measured;
        int Expected;
    } cases[] = {
        {CM_ALIGN_LEFT, true, left, 10},
        {CM_ALIGN_CENTER, true, CentreX, 37},
        {CM_ALIGN_RIGHT, true, right, 65},
        {CM_ALIGN_TOP, true, top, 0},
        {CM_ALIGN_MIDDLE, true, CentreY, 40},
        {CM_ALIGN_BOTTOM, true, bottom, 80},
        {CM_GROW_TO_LARGEST_HEIGHT, false, height, 30},
        {CM_GROW_TO_LARGEST_WIDTH, false, width, 40},
        {CM_SHRINK_TO_SMALLEST_HEIGHT, false, height, 10},
        {CM_SHRINK_TO_SMALLEST_WIDTH, false, width, 10},
    };
    Frame.PaletteVisible = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        auto window = MakeWindow(1);
        const Graphics g = AddThreeSizes(*window);
        Select(*window, g);
        Frame.PaletteSizes.clear();
        if (c.Align)
            window->AlignSelection(c.Command);
        else
            window->MatchSelectionSize(c.Command);
        for (const TGraphic* graphic : g)
            EXPECT_EQ(c.Measured(graphic), c.Expected);
        EXPECT_EQ(window->IsModified(), 1);
        EXPECT_GT(window->GetHandles()->GetCount(), 0);
        EXPECT_EQ(Frame.PaletteSizes.size(), 1u);
    }
}

// Spacing orders the graphics by their centres and spreads the centres
// evenly between the outer ones; snapping to the grid moves the selection
// as a whole.
TEST_F(ConDrawWindowArrangeTest, SpacingAndSnappingToTheGrid)
{
    auto window =
        MakeWindow(1, [](TWindowProperties& p) { p.Grid = std::make_unique<TMMIPoint>(10, 10); });
    const Graphics g = {new TRectangle(0, 0, 10, 10, 1), new TRectangle(0, 50, 10, 70, 1),
                        new TRectangle(0, 14, 10, 20, 1)};
    for (TGraphic* graphic : g)
        window->GetContents()->Add(graphic);
    Select(*window, g);
    window->SpaceSelectionEvenly(0);
    EXPECT_EQ((std::vector<int>{CentreY(g[0]), CentreY(g[2]), CentreY(g[1])}),
              (std::vector<int>{5, 33, 60}));

    g[0]->MoveBy(TMMIPoint(13, 16));
    Select(*window, {g[0]});
    window->AlignSelectionToGrid();
    EXPECT_EQ(g[0]->Left(), 10);
    EXPECT_EQ(g[0]->Top(), 20);
}

// A flip is recorded first and turns the selection about its centre, which
// keeps its place; a refused record changes nothing.
TEST_F(ConDrawWindowArrangeTest, FlipsAreRecordedBeforeTheyChangeAnything)
{
    const struct {
        int Command;
        bool Allowed;
        const char* Label;
        std::vector<int> First; // the first graphic's corners afterwards
    } cases[] = {
        {CM_FLIP_HORIZONTAL, true, "Flip Horizontal", {45, 0, 65, 10}},
        {CM_FLIP_VERTICAL, true, "Flip Vertical", {10, 70, 30, 80}},
        {CM_FLIP_HORIZONTAL, false, "Flip Horizontal", {10, 0, 30, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        auto window = MakeWindow(1);
        const Graphics g = AddThreeSizes(*window);
        Select(*window, g);
        Frame.Recorded.clear();
        Frame.RecordAnswer = c.Allowed;
        window->FlipRotateSelection(c.Command);
        EXPECT_EQ(Frame.Recorded, std::vector<std::string>{c.Label});
        EXPECT_EQ((std::vector<int>{g[0]->Left(), g[0]->Top(), g[0]->Right(), g[0]->Bottom()}),
                  c.First);
        EXPECT_EQ(window->IsModified(), c.Allowed ? 1 : 0);
    }
    Frame.RecordAnswer = true;
}

// The rotate dialog starts at a single graphic's angle. Cancelled, it turns
// nothing but the window counts as modified; confirmed, the selection turns
// by the angle entered.
TEST_F(ConDrawWindowArrangeTest, RotateThroughTheDialog)
{
    editor_testing::ScriptedDialogs dialogs;
    auto window = MakeWindow(1);
    const Graphics g = AddThreeSizes(*window);
    g[0]->Rotate(30, nullptr);
    Select(*window, {g[0]});
    window->FlipRotateSelection(CM_ROTATE_CLOCKWISE);
    EXPECT_EQ(dialogs.RotateStarts, std::vector<int>{30});
    EXPECT_EQ(ContentsOf(*window), g);
    EXPECT_EQ(window->IsModified(), 1);

    window->ClearModified();
    Select(*window, {g[1], g[2]});
    dialogs.RotateAnswer = true;
    dialogs.Rotate = {90, true};
    window->FlipRotateSelection(CM_ROTATE_CLOCKWISE);
    EXPECT_EQ(dialogs.RotateStarts, (std::vector<int>{30, 0}));
    EXPECT_EQ(window->GetSelection()->GetRotationAngle(), 90);
    EXPECT_EQ(window->IsModified(), 1);
}

// A rotation or a size confirmed after the selection has emptied under its
// dialog (a tool chosen meanwhile clears it) changes nothing: no step is
// recorded and the window is not marked modified.
TEST_F(ConDrawWindowArrangeTest, ConfirmedEditOfASelectionEmptiedUnderItsDialogRecordsNothing)
{
    editor_testing::ScriptedDialogs dialogs;
    dialogs.RotateAnswer = true;
    dialogs.Rotate = {90, true};
    dialogs.SizeAnswer = true;
    dialogs.Size = {4, 0, 333, 0};
    const struct {
        const char* Name;
        void (*Edit)(TConDrawWindow& window);
    } cases[] = {
        {"rotate", [](TConDrawWindow& window) { window.FlipRotateSelection(CM_ROTATE_CLOCKWISE); }},
        {"size", [](TConDrawWindow& window) { window.SizeSelectionByDialog(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto window = MakeWindow(1);
        const Graphics g = AddThreeSizes(*window);
        const std::vector<int> corners = {g[0]->Left(), g[0]->Top(), g[0]->Right(), g[0]->Bottom()};
        Select(*window, {g[0], g[1]});
        window->ClearModified();
        Frame.Recorded.clear();
        dialogs.WhileUp = [&window] { Select(*window, {}); };
        c.Edit(*window);
        EXPECT_EQ(Frame.Recorded, std::vector<std::string>{});
        EXPECT_EQ(window->IsModified(), 0);
        EXPECT_EQ((std::vector<int>{g[0]->Left(), g[0]->Top(), g[0]->Right(), g[0]->Bottom()}),
                  corners);
        EXPECT_EQ(g[0]->GetAngle(), 0);
    }
}

// Locking and unlocking touch the selected graphics only, and mark nothing.
TEST_F(ConDrawWindowArrangeTest, LockAndUnlockThePosition)
{
    auto window = MakeWindow(1);
    const Graphics g = AddRectangles(*window, 3);
    Select(*window, {g[0], g[2]});
    window->LockSelectionPosition();
    EXPECT_EQ((std::vector<int>{g[0]->IsLocked(), g[1]->IsLocked(), g[2]->IsLocked()}),
              (std::vector<int>{1, 0, 1}));
    Select(*window, {g[2]});
    window->UnlockSelectionPosition();
    EXPECT_EQ((std::vector<int>{g[0]->IsLocked(), g[1]->IsLocked(), g[2]->IsLocked()}),
              (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(window->IsModified(), 0);
}
