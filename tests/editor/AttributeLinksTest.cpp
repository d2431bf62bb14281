// The links of graphics to the alarm points and control engines their
// Alarm Point and Control Engine Status attributes name, through the
// operations that install, copy, paste or delete attribute containers and
// graphics: the attribute editor's OK and Cancel, its Undo and Redo, the
// attribute pastes, deleting graphics with their undo, loading and copying
// graphics, a point taking its attributes back, and closing the project.
// Every list names each graphic at most once and never one that is gone.

#include "DrawWindowTesting.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "editor/UndoDynamicAttrNode.h"
#include "editor/UndoItem.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include "support/AlarmPointTesting.h"
#include "support/LinkingContainer.h"
#include "support/ScopedSingleton.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace attribute_links_test {

// A rectangle that keeps the set of live rectangles of its kind. Its clones
// (undo copies, duplicates) are of its kind too, so a list that names an
// address outside the set names a graphic that is gone.
class LiveRectangle : public TRectangle {
  public:
    LiveRectangle() : TRectangle(10, 10, 60, 40, 1) { Live().insert(this); }
    ~LiveRectangle() override { Live().erase(this); }
    LiveRectangle(const LiveRectangle&) = delete;
    LiveRectangle& operator=(const LiveRectangle&) = delete;

    TGraphic* Clone() const override
    {
        auto* copy = new LiveRectangle;
        copy->Assign(this);
        return copy;
    }

    static std::set<const TGraphic*>& Live()
    {
        static std::set<const TGraphic*> live;
        return live;
    }
};

// The ids of the points and of the engines that list a graphic.
struct Links {
    std::vector<int> Points;
    std::vector<int> Engines;
    bool operator==(const Links&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Links& links)
{
    os << "points {";
    for (int id : links.Points)
        os << ' ' << id;
    os << " } engines {";
    for (int id : links.Engines)
        os << ' ' << id;
    return os << " }";
}

const Links Unlinked{{}, {}};

// A container with the attributes that link to the points (at most one)
// and engines.
std::unique_ptr<TDynObjInterface> ContainerOf(const Links& links)
{
    return testing_support::LinkingContainer(links.Points.empty() ? -1 : links.Points.front(),
                                             links.Engines);
}

// What a page apply of the attribute dialog does to the working copy: the
// attributes of the kinds take the place of those it held.
void ApplyPages(TDynObjInterface& working, const Links& links)
{
    working.DeleteEngineAttr(AlarmPointKind);
    working.DeleteEngineAttr(ContStatKind);
    ContainerOf(links)->ForEachEngineAttr(
        [](TDynamicAttr* attr, void* target) {
            static_cast<TDynObjInterface*>(target)->SetEngineAttr(attr->Clone());
        },
        &working);
}

constexpr int LinkPointIds[] = {1, 2};
constexpr int LinkEngineIds[] = {3, 4};

class AttributeLinksTest : public editor_testing::DrawWindowTest {
  protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        for (int id : LinkPointIds)
            testing_support::AddWithItsId(*Project->AlarmPoints, new TAlarmPoint(id));
        for (int id : LinkEngineIds) {
            auto* engine = new TController;
            engine->SetId(id);
            Project->ControllerList->Add(engine);
        }
        Window = MakeWindow(1);
    }

    void TearDown() override
    {
        ExpectListsSound();
        Window.reset();
        ExpectListsSound();
    }

    // A live rectangle on top of the window with the attributes installed.
    LiveRectangle* AddLinked(const Links& links)
    {
        auto* graphic = new LiveRectangle;
        if (links != Unlinked)
            graphic->AdoptInterface(ContainerOf(links));
        Window->GetContents()->Add(graphic);
        return graphic;
    }

    const std::vector<TGraphic*>* PointList(int id) const
    {
        return Project->AlarmPoints->FindById(id)->DependentGraphics();
    }
    const std::vector<TGraphic*>* EngineList(int id) const
    {
        return Project->ControllerList->FindById(id)->GetDependentGraphics();
    }

    Links LinksOf(const TGraphic* graphic) const
    {
        const auto lists = [graphic](const std::vector<TGraphic*>* listed) {
            return listed != nullptr
                && std::find(listed->begin(), listed->end(), graphic) != listed->end();
        };
        Links links;
        for (int id : LinkPointIds)
            if (lists(PointList(id)))
                links.Points.push_back(id);
        for (int id : LinkEngineIds)
            if (lists(EngineList(id)))
                links.Engines.push_back(id);
        return links;
    }

    // Every list names live rectangles only, each once.
    void ExpectListsSound() const
    {
        if (!Project)
            return;
        const auto check = [](const std::vector<TGraphic*>* listed, const std::string& owner) {
            if (listed == nullptr)
                return;
            std::set<const TGraphic*> seen;
            for (const TGraphic* graphic : *listed) {
                EXPECT_EQ(LiveRectangle::Live().count(graphic), 1u)
                    << owner << " lists a graphic that is gone";
                EXPECT_TRUE(seen.insert(graphic).second) << owner << " lists a graphic twice";
            }
        };
        for (int id : LinkPointIds)
            check(PointList(id), "point " + std::to_string(id));
        for (int id : LinkEngineIds)
            check(EngineList(id), "engine " + std::to_string(id));
    }

    std::unique_ptr<TMMIProject> Project = std::make_unique<TMMIProject>();
    editor_testing::ScriptedDialogs Dialogs;
    std::unique_ptr<TConDrawWindow> Window;
};

// The attribute dialog edits a working copy; only the edit operation's OK
// installs it. Two page applies before OK or Cancel, and the operation run
// twice: the graphic is listed once by what its installed attributes name,
// and by nothing else.
TEST_F(AttributeLinksTest, TheEditOperationLinksWhatItInstallsOnce)
{
    const struct {
        const char* Name;
        Links Before;
        Links Applied;
        TAttrDialogEnd End;
        Links After;
    } cases[] = {
        {"OK links", Unlinked, {{1}, {3, 4}}, TAttrDialogEnd::Ok, {{1}, {3, 4}}},
        {"Cancel links nothing", Unlinked, {{1}, {3, 4}}, TAttrDialogEnd::Cancel, Unlinked},
        {"OK moves the links", {{1}, {3, 4}}, {{2}, {4}}, TAttrDialogEnd::Ok, {{2}, {4}}},
        {"Cancel keeps the links", {{1}, {3}}, {{2}, {4}}, TAttrDialogEnd::Cancel, {{1}, {3}}},
        {"OK without the attributes unlinks", {{1}, {3}}, Unlinked, TAttrDialogEnd::Ok, Unlinked},
        {"OK with the same attributes", {{1}, {3}}, {{1}, {3}}, TAttrDialogEnd::Ok, {{1}, {3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Window->GetSelection()->ForgetAll();
        Window->GetContents()->DeleteAll();
        LiveRectangle* graphic = AddLinked(c.Before);
        Select(*Window, {graphic});
        Dialogs.EditAttributes = [&](TGraphic&, TDynAttrValues& values, TDynObjInterface& working) {
            ApplyPages(working, c.Applied);
            ApplyPages(working, c.Applied);
            // A change of the beep alone still installs the container.
            values.Beep = values.Beep != 0 ? 0 : 1;
            return c.End;
        };
        for (int run = 0; run < 2; ++run) {
            Window->EditSelectionDynamicAttributes();
            EXPECT_EQ(LinksOf(graphic), c.After) << "run " << run;
            ExpectListsSound();
        }
    }
}

// Undo and Redo exchange the graphic's attributes with the record's copy:
// each of the two is listed by what it holds at that moment, and the copy
// goes unlinked with the record.
TEST_F(AttributeLinksTest, UndoAndRedoOfTheEditFollowTheAttributes)
{
    const struct {
        const char* Name;
        Links Before;
        Links Edited;
    } cases[] = {
        {"attributes replaced", {{1}, {3}}, {{2}, {3, 4}}},
        {"attributes given", Unlinked, {{1}, {4}}},
        {"attributes taken", {{2}, {4}}, Unlinked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Window->GetContents()->DeleteAll();
        LiveRectangle* graphic = AddLinked(c.Before);
        Select(*Window, {graphic});
        auto record = std::make_unique<UndoDynamicAttrNode>(Window.get(), graphic);
        const TGraphic* stored = record->GetStored();
        EXPECT_EQ(LinksOf(stored), c.Before);
        Dialogs.EditAttributes = [&](TGraphic&, TDynAttrValues&, TDynObjInterface& working) {
            ApplyPages(working, c.Edited);
            return TAttrDialogEnd::Ok;
        };
        Window->EditSelectionDynamicAttributes();
        ASSERT_EQ(LinksOf(graphic), c.Edited);

        for (int round = 0; round < 2; ++round) {
            record->Undo();
            EXPECT_EQ(LinksOf(graphic), c.Before);
            EXPECT_EQ(LinksOf(stored), c.Edited);
            ExpectListsSound();
            record->Redo();
            EXPECT_EQ(LinksOf(graphic), c.Edited);
            EXPECT_EQ(LinksOf(stored), c.Before);
            ExpectListsSound();
        }
        record.reset();
        EXPECT_EQ(LinksOf(graphic), c.Edited);
        ExpectListsSound();
    }
}

// Deleted graphics, a group member among them, stay listed once while the
// delete record can put them back, and are unlisted when the record deletes
// them.
TEST_F(AttributeLinksTest, DeletedGraphicsAreUnlistedWhenTheyGo)
{
    editor_testing::TestHistory history;
    const testing_support::ScopedSingleton<TSelectionUndo, GetSelectionUndo, SetSelectionUndo>
        installed{history};
    LiveRectangle* alone = AddLinked({{1}, {3}});
    auto* member = new LiveRectangle;
    member->AdoptInterface(ContainerOf({{1}, {3, 4}}));
    auto* group = new TPicture(1);
    group->Add(member);
    Window->GetContents()->Add(group);
    AddLinked({{2}, {4}});

    Select(*Window, {alone, group});
    history.Add(new UndoDeleteNode(Window.get(), Window->GetSelection(), 1, "Delete"));
    Window->DeleteSelection();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(LinksOf(alone), (Links{{1}, {3}}));
        EXPECT_EQ(LinksOf(member), (Links{{1}, {3, 4}}));
        ExpectListsSound();
        history.Manager->Undo();
        EXPECT_EQ(LinksOf(member), (Links{{1}, {3, 4}}));
        ExpectListsSound();
        history.Manager->Redo();
    }
    history.Manager.reset();
    EXPECT_EQ(PointList(1)->size(), 0u);
    EXPECT_EQ(EngineList(3)->size(), 0u);
    EXPECT_EQ(EngineList(4)->size(), 1u);
}

// The three pastes put the clipboard's attributes into each selected
// graphic in place, and deleting the selection's attributes takes them
// away: each step leaves every graphic listed by what it holds, once.
TEST_F(AttributeLinksTest, AttributePastesAndDeletionRelink)
{
    LiveRectangle* first = AddLinked({{1}, {3}});
    LiveRectangle* second = AddLinked(Unlinked);
    Select(*Window, {first, second});
    const auto clipboard = ContainerOf({{2}, {4}});
    const auto other = ContainerOf({{1}, {3, 4}});
    const struct {
        const char* Name;
        std::function<void()> Step;
        Links First;
        Links Second;
    } steps[] = {
        {"replace duplicates",
         [&] { Window->PasteDynamicAttributesReplaceDuplicates(clipboard.get()); },
         {{2}, {4}},
         {{2}, {4}}},
        {"replace duplicates again",
         [&] { Window->PasteDynamicAttributesReplaceDuplicates(clipboard.get()); },
         {{2}, {4}},
         {{2}, {4}}},
        {"ignore duplicates",
         [&] { Window->PasteDynamicAttributesIgnoreDuplicates(other.get()); },
         {{2}, {4}},
         {{2}, {4}}},
        {"delete existing",
         [&] { Window->PasteDynamicAttributesDeleteExisting(other.get(), 0, 0); },
         {{1}, {3, 4}},
         {{1}, {3, 4}}},
        {"delete attributes", [&] { Window->DeleteSelectionDynamicAttributes(); }, Unlinked,
         Unlinked},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Name);
        s.Step();
        EXPECT_EQ(LinksOf(first), s.First);
        EXPECT_EQ(LinksOf(second), s.Second);
        ExpectListsSound();
    }
}

// A graphic read from a stream (as from a window file or the clipboard)
// with the attributes is linked, group members too; so is a duplicate; each
// is unlinked when deleted.
TEST_F(AttributeLinksTest, LoadedAndDuplicatedGraphicsAreLinked)
{
    TPicture group(1);
    auto* member = new TRectangle(0, 0, 10, 10, 1);
    member->AdoptInterface(ContainerOf({{2}, {3}}));
    group.Add(member);
    const testing_support::Bytes bytes =
        testing_support::Written([&](owl::opstream& os) { os << static_cast<TGraphic*>(&group); });
    group.DeleteAll();

    testing_support::ReadingStream in(bytes);
    TGraphic* read = nullptr;
    in.Stream() >> read;
    std::unique_ptr<TPicture> loaded(dynamic_cast<TPicture*>(read));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetCount(), 1);
    const TGraphic* loadedMember = loaded->At(0);
    EXPECT_EQ(LinksOf(loadedMember), (Links{{2}, {3}}));

    std::unique_ptr<TGraphic> duplicate(loaded->Clone());
    const TGraphic* duplicateMember = static_cast<TPicture*>(duplicate.get())->At(0);
    EXPECT_EQ(LinksOf(duplicateMember), (Links{{2}, {3}}));
    EXPECT_EQ(PointList(2)->size(), 2u);

    loaded.reset();
    EXPECT_EQ(*PointList(2), std::vector<TGraphic*>{const_cast<TGraphic*>(duplicateMember)});
    duplicate.reset();
    EXPECT_TRUE(PointList(2)->empty());
    EXPECT_TRUE(EngineList(3)->empty());
}

// A point takes its attributes back from the graphics that show it,
// whether or not it is still in the database: each such graphic loses the
// attribute and leaves the list, and the walk reaches every one of them.
TEST_F(AttributeLinksTest, APointTakingItsAttributesBackUnlistsTheGraphics)
{
    for (const bool takenOut : {false, true}) {
        SCOPED_TRACE(takenOut ? "point taken out of the database" : "point in the database");
        Window->GetContents()->DeleteAll();
        LiveRectangle* first = AddLinked({{1}, {3}});
        LiveRectangle* second = AddLinked({{1}, {}});
        LiveRectangle* showsOther = AddLinked({{2}, {}});
        TAlarmPoint* point = Project->AlarmPoints->FindById(1);
        if (takenOut)
            Project->AlarmPoints->RemoveAlarmPoint(point);

        point->RemoveLinkedAttributes();
        EXPECT_TRUE(point->DependentGraphics()->empty());
        for (const TGraphic* graphic : {first, second}) {
            EXPECT_EQ(graphic->GetInterface()->GetEngineAttr(AlarmPointKind), nullptr);
            EXPECT_EQ(graphic->GetAttributeLinks().GetPointId(), TGraphicLinks::NoPoint);
        }
        if (takenOut) {
            delete point;
            testing_support::AddWithItsId(*Project->AlarmPoints, new TAlarmPoint(1));
        }
        EXPECT_EQ(LinksOf(first), (Links{{}, {3}}));
        EXPECT_EQ(LinksOf(showsOther), (Links{{2}, {}}));
        ExpectListsSound();
    }
}

// Closing the project deletes its windows before its alarm points and
// engines; a linked graphic that outlives the project (as an undo copy
// does) finds neither afterwards and is deleted without touching them.
TEST_F(AttributeLinksTest, ClosingTheProjectWithLinkedGraphicsIsClean)
{
    AddLinked({{1}, {3, 4}});
    auto* member = new LiveRectangle;
    member->AdoptInterface(ContainerOf({{2}, {4}}));
    auto* group = new TPicture(1);
    group->Add(member);
    Window->GetContents()->Add(group);
    Window->MarkContentsLoaded();
    Project->Drawings->Add(Window.release());
    std::unique_ptr<TGraphic> survivor(member->Clone());
    EXPECT_EQ(LinksOf(survivor.get()), (Links{{2}, {4}}));

    Project.reset();
    EXPECT_EQ(GetAlarmPointDataBase(), nullptr);
    EXPECT_EQ(GetControllerList(), nullptr);
    EXPECT_EQ(LiveRectangle::Live().size(), 1u);
    survivor.reset();
    EXPECT_TRUE(LiveRectangle::Live().empty());
}

} // namespace attribute_links_test
