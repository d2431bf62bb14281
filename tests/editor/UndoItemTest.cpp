// The undo records of drawing changes, run through a history of the test's
// own: what Undo and Redo do to the window's contents, selection and
// attachments, where the graphics they take out go back, how references to
// replaced groups follow, and what each record frees.

#include "editor/UndoItem.h"

#include "DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/StringDynamicObject.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/PointCollection.h"
#include "owl/Except.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"
#include "shapes/SelectionUndo.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"

#include "support/AlarmPointTesting.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

using editor_testing::AlarmProject;

namespace {

using Graphics = std::vector<TGraphic*>;

// A rectangle that counts the live instances of its kind; its clones count
// too.
class CountedRectangle : public TRectangle {
  public:
    CountedRectangle(int x1, int y1, int x2, int y2) : TRectangle(x1, y1, x2, y2, 0) { ++Live; }
    ~CountedRectangle() override { --Live; }
    CountedRectangle(const CountedRectangle&) = delete;
    CountedRectangle& operator=(const CountedRectangle&) = delete;

    TGraphic* Clone() const override
    {
        auto* copy = new CountedRectangle(0, 0, 0, 0);
        copy->Assign(this);
        return copy;
    }

    static inline int Live = 0;
};

// A rectangle whose copy cannot be made: memory runs out.
class UncopyableRectangle : public TRectangle {
  public:
    UncopyableRectangle() : TRectangle(0, 0, 10, 10, 1) {}
    TGraphic* Clone() const override { throw std::bad_alloc(); }
};

class UndoItemTest : public editor_testing::DrawWindowTest {
  protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        Window = MakeWindow(1);
    }

    TChosen* Selection() const { return Window->GetSelection(); }

    // The graphics at these places of the contents, in this order.
    Graphics At(const Graphics& graphics, const std::vector<int>& places) const
    {
        Graphics picked;
        for (const int place : places)
            picked.push_back(graphics[static_cast<std::size_t>(place)]);
        return picked;
    }

    editor_testing::TestHistory History;
    testing_support::ScopedSingleton<TSelectionUndo, GetSelectionUndo, SetSelectionUndo> Installed{
        History};
    std::unique_ptr<TConDrawWindow> Window;
};

} // namespace

// Undo takes the added graphic out, the record holding it; Redo puts it back
// selected where it stood when Undo took it; a history deleted while the
// graphic is in the window leaves it there, alive.
TEST_F(UndoItemTest, InsertUndoRedoAndDeletedHistory)
{
    for (const bool sentToBack : {false, true}) {
        Window = MakeWindow(1);
        const Graphics others = AddRectangles(*Window, 2);
        auto* added = new CountedRectangle(50, 50, 90, 80);
        Window->GetContents()->Add(added);
        Select(*Window, {added});
        auto* record =
            History.Add(new UndoInsertNode(Window.get(), Selection(), 1, "Add Rectangle"));
        EXPECT_STREQ(record->GetName(), "Add Rectangle");
        EXPECT_EQ(record->GetSnapshot(), nullptr);
        EXPECT_FALSE(record->OwnsObjects());
        if (sentToBack)
            Window->GetContents()->SendToBack(added);
        const Graphics before = ContentsOf(*Window);
        Window->ClearModified();

        History.Manager->Undo();
        EXPECT_EQ(ContentsOf(*Window), others);
        EXPECT_EQ(Window->GetSelectionCount(), 0);
        EXPECT_TRUE(record->OwnsObjects());
        EXPECT_EQ(Window->IsModified(), 1);

        History.Manager->Redo();
        EXPECT_EQ(ContentsOf(*Window), before) << "sent to back: " << sentToBack;
        EXPECT_EQ(SelectionOf(*Window), Graphics{added});
        EXPECT_FALSE(record->OwnsObjects());

        History.Manager = std::make_unique<TUndoManager>(50);
        EXPECT_EQ(CountedRectangle::Live, 1);
        EXPECT_EQ(ContentsOf(*Window), before);
        Window.reset();
        EXPECT_EQ(CountedRectangle::Live, 0);
    }
}

// The deleted graphics go back to their own places, selected in their former
// selection order; the alarm window among them is listed by its alarm point
// and the alarm-window database again and has its list view back, and the
// SuperTrend is registered again. Redo takes them out again.
TEST_F(UndoItemTest, DeleteUndoPutsEachGraphicBackAtItsPlace)
{
    AlarmProject project;
    auto* point = new TAlarmPoint(7);
    testing_support::AddWithItsId(project.AlarmPoints, point);
    Window = MakeWindow(1);
    const Graphics g = AddRectangles(*Window, 5);
    auto* alarm = new TAlarm(nullptr, 10, 10, 90, 60, 1);
    alarm->AddAlarmPoint(point);
    alarm->SetAlarmWindowId(project.AlarmWindows.NextWindowId());
    Window->GetContents()->InsertAt(2, alarm);
    Window->RegisterAlarmGraphics();
    alarm->LinkAlarmPoints();
    auto* superTrend = new TSuperTrend(20, 20, 80, 80, 1);
    Window->GetContents()->InsertAt(4, superTrend);
    superTrend->AttachToWindow(Window.get());
    const Graphics before = ContentsOf(*Window);
    const Graphics deleted = {g[4], alarm, superTrend, g[1]};
    const std::vector<int> linked = {alarm->GetAlarmWindowId()};

    Select(*Window, deleted);
    auto* record = History.Add(new UndoDeleteNode(Window.get(), Selection(), 1, "Delete"));
    Window->DeleteSelection();
    ASSERT_EQ(ContentsOf(*Window), (Graphics{g[0], g[2], g[3]}));
    ASSERT_TRUE(point->GetAlarmWindowIds().empty());
    EXPECT_TRUE(record->OwnsObjects());

    for (int round = 0; round < 2; ++round) {
        History.Manager->Undo();
        EXPECT_EQ(ContentsOf(*Window), before);
        EXPECT_EQ(SelectionOf(*Window), deleted);
        EXPECT_EQ(point->GetAlarmWindowIds(), linked);
        EXPECT_NE(alarm->GetListView(), nullptr);
        EXPECT_TRUE(project.AlarmWindows.Contains(alarm));
        EXPECT_EQ(project.SuperTrends.GetCount(), 1);
        EXPECT_FALSE(record->OwnsObjects());

        History.Manager->Redo();
        EXPECT_EQ(ContentsOf(*Window), (Graphics{g[0], g[2], g[3]}));
        EXPECT_TRUE(point->GetAlarmWindowIds().empty());
        EXPECT_EQ(alarm->GetListView(), nullptr);
        EXPECT_FALSE(project.AlarmWindows.Contains(alarm));
        EXPECT_EQ(project.SuperTrends.GetCount(), 0);
        EXPECT_TRUE(record->OwnsObjects());
    }
}

// Each step swaps the graphics' state with the snapshot: the colours
// alternate.
TEST_F(UndoItemTest, FillColourAlternatesOverUndoRedoUndo)
{
    const Graphics g = {new TRectangle(0, 0, 10, 10, 0), new TRectangle(20, 0, 30, 10, 0)};
    for (TGraphic* graphic : g)
        Window->GetContents()->Add(graphic);
    const TMMIColor red(255, 0, 0);
    const TMMIColor blue(0, 0, 255);
    g[0]->SetBrushColor(&red);
    g[1]->SetBrushColor(&blue);
    auto fills = [&g] {
        return std::vector<COLORREF>{ColorValue(g[0]->GetBrush()->GetColor()),
                                     ColorValue(g[1]->GetBrush()->GetColor())};
    };
    const std::vector<COLORREF> old = fills();
    Select(*Window, g);
    History.Add(new UndoAttributeChangeNode(Window.get(), Selection(), 1, "Fill Color"));
    const TMMIColor green(0, 255, 0);
    Selection()->SetBrushColor(&green);
    const std::vector<COLORREF> changed = fills();
    ASSERT_NE(changed, old);

    History.Manager->Undo();
    EXPECT_EQ(fills(), old);
    History.Manager->Redo();
    EXPECT_EQ(fills(), changed);
    History.Manager->Undo();
    EXPECT_EQ(fills(), old);
    EXPECT_EQ(ContentsOf(*Window), g);
    EXPECT_EQ(SelectionOf(*Window), g);
}

// A move by the arrow keys goes back and forth with the selection's
// top-left corner; the record keeps no copies of the graphics.
TEST_F(UndoItemTest, MoveUndoAndRedo)
{
    const Graphics g = AddRectangles(*Window, 3);
    Select(*Window, {g[1], g[2]});
    auto topLeft = [this] {
        Selection()->RecalcBounds();
        return std::make_pair(Selection()->Left(), Selection()->Top());
    };
    const auto before = topLeft();
    const auto* record = History.Add(new UndoMoveNode(Window.get(), Selection(), 1, "Move"));
    EXPECT_EQ(record->GetSnapshot(), nullptr);
    Selection()->MoveBy(TMMIPoint(3, -2));
    const auto moved = topLeft();

    History.Manager->Undo();
    EXPECT_EQ(topLeft(), before);
    EXPECT_EQ(g[1]->Left(), 10);
    History.Manager->Redo();
    EXPECT_EQ(topLeft(), moved);
    EXPECT_EQ(g[1]->Left(), 13);
    EXPECT_EQ(SelectionOf(*Window), (Graphics{g[1], g[2]}));
}

// Undo of Group leaves the graphics separate and selected at the group's
// place; Redo groups them again in their order, and a record made after the
// grouping refers to the new group.
TEST_F(UndoItemTest, GroupUndoRedoFollowsTheNewGroup)
{
    const Graphics g = AddRectangles(*Window, 4);
    Select(*Window, {g[1], g[3]});
    Window->GroupSelection();
    auto* first = Selection()->At(0);
    auto* grouping = History.Add(
        new UndoByCommandNode(Window.get(), Selection(), CM_GROUP, 1, "Group", nullptr));
    auto* later = History.Add(new UndoMoveNode(Window.get(), Selection(), 1, "Move"));

    History.Manager->Undo();
    History.Manager->Undo();
    EXPECT_EQ(ContentsOf(*Window), (Graphics{g[0], g[1], g[3], g[2]}));
    EXPECT_EQ(SelectionOf(*Window), (Graphics{g[3], g[1]}));
    EXPECT_TRUE(grouping->OwnsGroup());

    History.Manager->Redo();
    ASSERT_EQ(Window->GetSelectionCount(), 1);
    auto* regrouped = dynamic_cast<TPicture*>(Selection()->At(0));
    ASSERT_NE(regrouped, nullptr);
    EXPECT_NE(static_cast<TGraphic*>(regrouped), first);
    EXPECT_EQ(MembersOf(*regrouped), (Graphics{g[1], g[3]}));
    EXPECT_EQ(ContentsOf(*Window), (Graphics{g[0], regrouped, g[2]}));
    EXPECT_EQ(later->GetObjects(), Graphics{regrouped});
    EXPECT_EQ(grouping->GetGroup(), regrouped);
    EXPECT_FALSE(grouping->OwnsGroup());
}

// Undo of Ungroup makes the group again with the members in their own order
// at its place; Redo dissolves it again.
TEST_F(UndoItemTest, UngroupUndoRegroupsInTheMembersOrder)
{
    const GroupAtFive layout = AddGroupAtFive(*Window, 1);
    Select(*Window, {layout.Group});
    Window->UngroupSelection();
    auto* record = History.Add(
        new UndoByCommandNode(Window.get(), Selection(), CM_UNGROUP, 1, "UnGroup", layout.Group));
    EXPECT_TRUE(record->OwnsGroup());

    History.Manager->Undo();
    ASSERT_EQ(Window->GetContents()->GetCount(), 7);
    auto* regrouped = dynamic_cast<TPicture*>(Window->GetContents()->At(5));
    ASSERT_NE(regrouped, nullptr);
    EXPECT_EQ(MembersOf(*regrouped), layout.Members);
    EXPECT_EQ(SelectionOf(*Window), Graphics{regrouped});
    EXPECT_FALSE(record->OwnsGroup());

    History.Manager->Redo();
    EXPECT_EQ(ContentsOf(*Window), layout.Ungrouped());
    EXPECT_TRUE(record->OwnsGroup());
}

// The snapshot holds one clone of the alarm window, unregistered and
// without controls. Undo replaces the alarm window by a fresh copy at its
// own place, attached to the window with an id of its own, and every record
// follows; its point knows only the copy.
TEST_F(UndoItemTest, AlarmWindowInASnapshotAndItsReplacement)
{
    AlarmProject project;
    auto* point = new TAlarmPoint(7);
    testing_support::AddWithItsId(project.AlarmPoints, point);
    Window = MakeWindow(1);
    const Graphics g = AddRectangles(*Window, 2);
    auto* alarm = new TAlarm(nullptr, 10, 10, 90, 60, 1);
    alarm->AddAlarmPoint(point);
    alarm->SetAlarmWindowId(project.AlarmWindows.NextWindowId());
    Window->GetContents()->InsertAt(1, alarm);
    Window->RegisterAlarmGraphics();
    Select(*Window, {alarm});

    auto* record =
        History.Add(new UndoAttributeChangeNode(Window.get(), Selection(), 1, "Fill Color"));
    ASSERT_NE(record->GetSnapshot(), nullptr);
    ASSERT_EQ(record->GetSnapshot()->GetCount(), 1);
    const auto* clone = dynamic_cast<const TAlarm*>(record->GetSnapshot()->At(0));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, alarm);
    EXPECT_EQ(clone->GetListView(), nullptr);
    EXPECT_EQ(project.AlarmWindows.Count(), 1);
    auto* later = History.Add(new UndoMoveNode(Window.get(), Selection(), 1, "Move"));
    History.Manager->Undo();

    History.Manager->Undo();
    ASSERT_EQ(Window->GetContents()->GetCount(), 3);
    auto* replacement = dynamic_cast<TAlarm*>(Window->GetContents()->At(1));
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(ContentsOf(*Window), (Graphics{g[0], replacement, g[1]}));
    EXPECT_EQ(record->GetObjects(), Graphics{replacement});
    EXPECT_EQ(later->GetObjects(), Graphics{replacement});
    EXPECT_EQ(SelectionOf(*Window), Graphics{replacement});
    EXPECT_TRUE(project.AlarmWindows.Contains(replacement));
    EXPECT_EQ(project.AlarmWindows.Count(), 1);
    EXPECT_NE(replacement->GetListView(), nullptr);
    EXPECT_EQ(replacement->GetAlarmWindowId(), 2);
    EXPECT_EQ(point->GetAlarmWindowIds(), std::vector<int>{2});
}

// A SuperTrend that an attribute undo replaces by a copy stays registered
// once with the SuperTrend manager, under its own id, through every step.
TEST_F(UndoItemTest, ReplacedSuperTrendStaysRegisteredOnce)
{
    AlarmProject project;
    Window = MakeWindow(1);
    auto* superTrend = new TSuperTrend(10, 10, 90, 60, 1);
    Window->GetContents()->Add(superTrend);
    superTrend->AttachToWindow(Window.get());
    const int id = superTrend->GetSuperTrendId();
    Select(*Window, {superTrend});
    History.Add(new UndoAttributeChangeNode(Window.get(), Selection(), 1, "Fill Color"));

    for (int step = 0; step < 3; ++step) {
        step % 2 == 0 ? History.Manager->Undo() : History.Manager->Redo();
        EXPECT_EQ(project.SuperTrends.GetCount(), 1) << step;
        ASSERT_EQ(Window->GetContents()->GetCount(), 1);
        const auto* current = dynamic_cast<const TSuperTrend*>(Window->GetContents()->At(0));
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetSuperTrendId(), id);
        EXPECT_NE(project.SuperTrends.FindById(id), nullptr);
    }
}

// After the SuperTrend sheet gave the SuperTrend a new id, Undo and Redo
// swap the ids of the window's SuperTrend and of its one registration.
TEST_F(UndoItemTest, SuperTrendIdChangeUndoesInTheRegister)
{
    AlarmProject project;
    Window = MakeWindow(1);
    auto* superTrend = new TSuperTrend(10, 10, 90, 60, 1);
    Window->GetContents()->Add(superTrend);
    superTrend->AttachToWindow(Window.get());
    const int before = superTrend->GetSuperTrendId();
    const int after = before + 5;
    Select(*Window, {superTrend});
    History.Add(
        new UndoAttributeChangeNode(Window.get(), Selection(), 1, "Edit Dynamic Attributes"));
    const std::unique_ptr<TGraphic> working(superTrend->Clone());
    static_cast<TSuperTrend&>(*working).SetSuperTrendId(after);
    CopySuperTrendSettings(*superTrend, static_cast<const TSuperTrend&>(*working));

    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const int id = step % 2 == 0 ? before : after;
        step % 2 == 0 ? History.Manager->Undo() : History.Manager->Redo();
        const auto* current = dynamic_cast<const TSuperTrend*>(Window->GetContents()->At(0));
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetSuperTrendId(), id);
        EXPECT_EQ(project.SuperTrends.GetCount(), 1);
        EXPECT_NE(project.SuperTrends.FindById(id), nullptr);
    }
}

// Undo of each z-order move puts every graphic back where it stood; Redo
// moves them again.
TEST_F(UndoItemTest, ZOrderUndoRestoresEachPlace)
{
    const struct {
        int Command;
        void (TConDrawWindow::*Move)();
    } cases[] = {
        {CM_BRING_TO_FRONT, &TConDrawWindow::BringSelectionToFront},
        {CM_SEND_TO_BACK, &TConDrawWindow::SendSelectionToBack},
        {CM_MOVE_FORWARD, &TConDrawWindow::MoveSelectionForward},
        {CM_MOVE_BACKWARD, &TConDrawWindow::MoveSelectionBackward},
    };
    for (const auto& c : cases) {
        Window = MakeWindow(1);
        const Graphics g = AddRectangles(*Window, 6);
        Select(*Window, {g[4], g[1]});
        auto* record = History.Add(
            new UndoByCommandNode(Window.get(), Selection(), c.Command, 1, "Arrange", nullptr));
        EXPECT_EQ(record->GetSnapshot(), nullptr);
        (Window.get()->*c.Move)();
        const Graphics moved = ContentsOf(*Window);
        ASSERT_NE(moved, g) << c.Command;

        History.Manager->Undo();
        EXPECT_EQ(ContentsOf(*Window), g) << c.Command;
        EXPECT_EQ(SelectionOf(*Window), (Graphics{g[4], g[1]}));
        History.Manager->Redo();
        EXPECT_EQ(ContentsOf(*Window), moved) << c.Command;
        History.Manager->Undo();
        EXPECT_EQ(ContentsOf(*Window), g) << c.Command;
        History.Manager = std::make_unique<TUndoManager>(50);
    }
}

// A snapshot that runs out of memory is the window kit's out-of-memory
// failure, and the copies made before it are freed.
TEST_F(UndoItemTest, SnapshotOutOfMemoryFreesThePartialCopies)
{
    auto* counted = new CountedRectangle(0, 0, 5, 5);
    auto* uncopyable = new UncopyableRectangle;
    Window->GetContents()->Add(counted);
    Window->GetContents()->Add(uncopyable);
    Select(*Window, {counted, uncopyable});
    EXPECT_THROW(UndoAttributeChangeNode(Window.get(), Selection(), 1, "Fill Color"),
                 owl::TXOutOfMemory);
    EXPECT_EQ(CountedRectangle::Live, 1);
}

// Every kind, constructed and then undone and redone as far as the case
// says, frees its snapshot clones and the graphics it holds out of the
// window when it is deleted, and nothing the window holds.
TEST_F(UndoItemTest, EachRecordFreesWhatItOwnsAndNothingElse)
{
    using Make = std::function<UndoNode*(TConDrawWindow*, TChosen*)>;
    const Make insert = [](TConDrawWindow* w, TChosen* s) {
        return new UndoInsertNode(w, s, 1, "Add");
    };
    const Make remove = [](TConDrawWindow* w, TChosen* s) {
        return new UndoDeleteNode(w, s, 1, "Cut");
    };
    const Make change = [](TConDrawWindow* w, TChosen* s) {
        return new UndoAttributeChangeNode(w, s, 1, "Pen Color");
    };
    const Make move = [](TConDrawWindow* w, TChosen* s) {
        return new UndoMoveNode(w, s, 1, "Move");
    };
    const Make front = [](TConDrawWindow* w, TChosen* s) {
        return new UndoByCommandNode(w, s, CM_BRING_TO_FRONT, 1, "Bring To Front", nullptr);
    };
    const Make group = [](TConDrawWindow* w, TChosen* s) {
        w->GroupSelection();
        return new UndoByCommandNode(w, s, CM_GROUP, 1, "Group", nullptr);
    };
    const Make ungroup = [](TConDrawWindow* w, TChosen* s) {
        w->GroupSelection();
        auto* dissolved = static_cast<TPicture*>(s->At(0));
        w->UngroupSelection();
        return new UndoByCommandNode(w, s, CM_UNGROUP, 1, "UnGroup", dissolved);
    };
    const struct {
        const char* Name;
        const Make* MakeRecord;
        bool DeletesSelection; // the caller takes the graphics out after recording
        int Steps;             // 0 as made, 1 undone, 2 undone and redone
        int LiveAfter;         // counted graphics left once the record is deleted
    } cases[] = {
        {"insert", &insert, false, 0, 3},   {"insert", &insert, false, 1, 1},
        {"insert", &insert, false, 2, 3},   {"delete", &remove, true, 0, 1},
        {"delete", &remove, true, 1, 3},    {"delete", &remove, true, 2, 1},
        {"change", &change, false, 0, 3},   {"change", &change, false, 1, 3},
        {"change", &change, false, 2, 3},   {"move", &move, false, 0, 3},
        {"move", &move, false, 1, 3},       {"move", &move, false, 2, 3},
        {"front", &front, false, 0, 3},     {"front", &front, false, 1, 3},
        {"front", &front, false, 2, 3},     {"group", &group, false, 0, 3},
        {"group", &group, false, 1, 3},     {"group", &group, false, 2, 3},
        {"ungroup", &ungroup, false, 0, 3}, {"ungroup", &ungroup, false, 1, 3},
        {"ungroup", &ungroup, false, 2, 3},
    };
    for (const auto& c : cases) {
        const std::string which = std::string(c.Name) + " after " + std::to_string(c.Steps);
        History.Manager = std::make_unique<TUndoManager>(50);
        Window = MakeWindow(1);
        auto* stays = new CountedRectangle(0, 0, 5, 5);
        Window->GetContents()->Add(stays);
        const Graphics concerned = {new CountedRectangle(10, 10, 20, 20),
                                    new CountedRectangle(30, 10, 40, 20)};
        for (TGraphic* graphic : concerned)
            Window->GetContents()->Add(graphic);
        Select(*Window, concerned);
        History.Manager->Add((*c.MakeRecord)(Window.get(), Selection()));
        if (c.DeletesSelection)
            Window->DeleteSelection();
        if (c.Steps >= 1)
            History.Manager->Undo();
        if (c.Steps >= 2)
            History.Manager->Redo();

        History.Manager.reset();
        EXPECT_EQ(CountedRectangle::Live, c.LiveAfter) << which;
        Window.reset();
        EXPECT_EQ(CountedRectangle::Live, 0) << which;
    }
}

// Undo of an insertion releases the child windows of the graphics it takes
// out, members of groups included; Redo makes them again and shows a
// top-level button or combo box. Undo of a deletion makes them again too.
TEST_F(UndoItemTest, ChildWindowsFollowTheGraphicsOutAndBack)
{
    using Hosted = std::pair<TGraphic*, std::function<HWND()>>;
    const std::function<Hosted(TConDrawWindow*)> kinds[] = {
        [](TConDrawWindow* w) -> Hosted {
            auto* button = new TButtonGraphic(w, 10, 10, 60, 30, 1);
            button->CreateButtonWindow();
            return {button, [button] { return button->GetControlHandle(); }};
        },
        [](TConDrawWindow* w) -> Hosted {
            auto* combo = new TDACombo(w, 10, 10, 60, 30, 1);
            combo->CreateComboWindow();
            return {combo, [combo] { return combo->GetControlHandle(); }};
        },
        [](TConDrawWindow* w) -> Hosted {
            auto* table = new TTable(nullptr, 10, 10, 60, 30, 1);
            table->AttachToWindow(w);
            return {table, [table] { return table->GetListView(); }};
        },
        [](TConDrawWindow* w) -> Hosted {
            auto* alarm = new TAlarm(nullptr, 10, 10, 60, 30, 1);
            alarm->AttachToWindow(w);
            return {alarm, [alarm] { return alarm->GetListView(); }};
        },
        [](TConDrawWindow* w) -> Hosted {
            auto* trend = new TSuperTrend(10, 10, 60, 60, 1);
            trend->AttachToWindow(w);
            return {trend,
                    [trend] { return trend->GetToolbarControl(TSuperTrend::HistoricalControl); }};
        },
        [](TConDrawWindow* w) -> Hosted {
            auto* table = new TTable(nullptr, 10, 10, 60, 30, 1);
            table->AttachToWindow(w);
            auto* group = new TPicture(1);
            group->Add(table);
            return {group, [table] { return table->GetListView(); }};
        },
    };
    for (const auto& kind : kinds) {
        for (const bool inserted : {true, false}) {
            History.Manager = std::make_unique<TUndoManager>(50);
            Window = MakeWindow(1);
            const auto [graphic, control] = kind(Window.get());
            Window->GetContents()->Add(graphic);
            ASSERT_NE(control(), nullptr) << graphic->GetClassName();
            Select(*Window, {graphic});
            if (inserted) {
                History.Add(new UndoInsertNode(Window.get(), Selection(), 1, "Add"));
                History.Manager->Undo();
            } else {
                History.Add(new UndoDeleteNode(Window.get(), Selection(), 1, "Delete"));
                Window->DeleteSelection();
            }
            EXPECT_EQ(control(), nullptr) << graphic->GetClassName();

            inserted ? History.Manager->Redo() : History.Manager->Undo();
            const HWND made = control();
            ASSERT_NE(made, nullptr) << graphic->GetClassName();
            EXPECT_EQ(GetParent(made), Window->GetHandle());
            const bool shown = inserted
                && (graphic->IsA() == TypeId::TButtonGraphic || graphic->IsA() == TypeId::TDACombo);
            EXPECT_TRUE(!shown || IsWindowVisible(made)) << graphic->GetClassName();
        }
    }
}

// Undo restores each kind by its own copy: a polyline's vertices, a
// label's text, a button's caption, a combo box's entries; a group member
// by member, each member a fresh copy that every record then refers to.
TEST_F(UndoItemTest, AttributeUndoRestoresEachKindsOwnState)
{
    using Probe = std::function<std::wstring(const TGraphic*)>;
    const struct {
        std::function<TGraphic*(TConDrawWindow*)> Make;
        std::function<void(TGraphic*)> Change;
        Probe Read;
    } cases[] = {
        {[](TConDrawWindow*) -> TGraphic* {
             auto* line = new TPolyline(1);
             line->AddVertex(new TMMIPoint(0, 0));
             line->AddVertex(new TMMIPoint(30, 20));
             return line;
         },
         [](TGraphic* g) { static_cast<TPolyline*>(g)->AddVertex(new TMMIPoint(50, 5)); },
         [](const TGraphic* g) {
             std::wstring points;
             const TPointCollection* vertices = static_cast<const TPolyline*>(g)->GetVertices();
             for (int i = 0; i < vertices->GetCount(); ++i)
                 points += std::to_wstring(vertices->At(i)->X) + L","
                     + std::to_wstring(vertices->At(i)->Y) + L" ";
             return points;
         }},
        {[](TConDrawWindow*) -> TGraphic* { return new TMMILabel(5, 5, L"Pump", 1); },
         [](TGraphic* g) { static_cast<TMMILabel*>(g)->SetLabelTextW(L"Valve"); },
         [](const TGraphic* g) {
             return std::wstring(static_cast<const TMMILabel*>(g)->GetWideText());
         }},
        {[](TConDrawWindow* w) -> TGraphic* {
             auto* button = new TButtonGraphic(w, 0, 0, 40, 20, 1);
             button->SetText(L"Start");
             return button;
         },
         [](TGraphic* g) { static_cast<TButtonGraphic*>(g)->SetText(L"Stop"); },
         [](const TGraphic* g) {
             return std::wstring(static_cast<const TButtonGraphic*>(g)->GetText());
         }},
        {[](TConDrawWindow* w) -> TGraphic* {
             auto* combo = new TDACombo(w, 0, 0, 40, 20, 1);
             combo->AddItem(std::make_unique<TStringDynamicObject>(L"Low"));
             return combo;
         },
         [](TGraphic* g) {
             static_cast<TDACombo*>(g)->AddItem(std::make_unique<TStringDynamicObject>(L"High"));
         },
         [](const TGraphic* g) {
             return std::to_wstring(static_cast<const TDACombo*>(g)->GetItemCount());
         }},
    };
    for (const auto& c : cases) {
        History.Manager = std::make_unique<TUndoManager>(50);
        Window = MakeWindow(1);
        TGraphic* graphic = c.Make(Window.get());
        Window->GetContents()->Add(graphic);
        const std::wstring before = c.Read(graphic);
        Select(*Window, {graphic});
        History.Add(new UndoAttributeChangeNode(Window.get(), Selection(), 1, "Change"));
        c.Change(graphic);
        const std::wstring after = c.Read(graphic);
        ASSERT_NE(after, before);

        History.Manager->Undo();
        EXPECT_EQ(c.Read(graphic), before);
        History.Manager->Redo();
        EXPECT_EQ(c.Read(graphic), after);
        EXPECT_EQ(ContentsOf(*Window), Graphics{graphic});
    }

    // A group: the members, nested ones too, are fresh copies afterwards.
    History.Manager = std::make_unique<TUndoManager>(50);
    Window = MakeWindow(1);
    auto* member = new TRectangle(0, 0, 10, 10, 0);
    auto* nestedMember = new TRectangle(20, 0, 30, 10, 0);
    auto* nested = new TPicture(1);
    nested->Add(nestedMember);
    auto* group = new TPicture(1);
    group->Add(member);
    group->Add(nested);
    Window->GetContents()->Add(group);
    Select(*Window, {member});
    auto* memberRecord = History.Add(new UndoMoveNode(Window.get(), Selection(), 1, "Move"));
    Select(*Window, {group});
    History.Add(new UndoAttributeChangeNode(Window.get(), Selection(), 1, "Fill Color"));
    const TMMIColor green(0, 255, 0);
    Selection()->SetBrushColor(&green);
    History.Manager->Undo();

    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_NE(group->At(0), member);
    EXPECT_EQ(group->At(1), nested);
    ASSERT_EQ(nested->GetCount(), 1);
    EXPECT_NE(nested->At(0), nestedMember);
    EXPECT_NE(ColorValue(group->At(0)->GetBrush()->GetColor()), RGB(0, 255, 0));
    EXPECT_NE(ColorValue(nested->At(0)->GetBrush()->GetColor()), RGB(0, 255, 0));
    EXPECT_EQ(memberRecord->GetObjects(), Graphics{group->At(0)});
    EXPECT_EQ(ContentsOf(*Window), Graphics{group});
}
