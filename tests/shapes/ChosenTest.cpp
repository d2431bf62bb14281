// The selection: rotation from the snapshot of the graphics as they were
// before the first step, the recorder's say over each step, the changes
// that drop the snapshot, and the members the draw window and the undo
// records take out, clone or delete.

#include "shapes/Chosen.h"

#include "graphics/color/MMIColor.h"
#include "shapes/Ellipse.h"
#include "shapes/Polyshape.h"

#include "PolyshapeFixtures.h"
#include "SelectionFixtures.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using selection_test::LoggedMember;
using selection_test::MembersOf;
using selection_test::RecordingUndo;

namespace {

const LoggedMember& Logged(const TGraphic* graphic)
{
    return static_cast<const LoggedMember&>(*graphic);
}

// A window's graphics holding two members, both selected, and a third
// graphic that is not; older undo records refer to the two members.
struct TRotationScene {
    TRotationScene()
    {
        Window.Add(new LoggedMember("a", 10, 10, 30, 20));
        Window.Add(new LoggedMember("b", 40, 10, 60, 50));
        Window.Add(new LoggedMember("c", 80, 80, 90, 90));
        Selection.Add(Window.At(0));
        Selection.Add(Window.At(1));
        Undo.References = {Window.At(0), Window.At(1)};
    }

    TPicture Window{1};
    TChosen Selection{1};
    RecordingUndo Undo;
};

class SelectionRotation : public testing::Test, protected TRotationScene {};

struct TRotationCase {
    const char* Name;
    std::vector<int> Steps;
    // The total angle after each step.
    std::vector<int> Angles;
    std::vector<std::string> Labels;
};

const TRotationCase RotationCases[] = {
    {"three clockwise quarters",
     {90, 90, 90},
     {90, 180, 270},
     {"Rotate Clockwise", "Rotate Clockwise", "Rotate Clockwise"}},
    {"counter-clockwise first", {-90}, {270}, {"Rotate CounterClockwise"}},
    {"back and forth",
     {-90, 90, 45},
     {270, 0, 45},
     {"Rotate CounterClockwise", "Rotate Clockwise", "Rotate Clockwise"}},
    {"whole turns fold into one",
     {450, -720},
     {90, 90},
     {"Rotate Clockwise", "Rotate CounterClockwise"}},
};

// Every step turns fresh copies of the graphics as they were before the
// first step by the total angle: each window graphic has been turned once.
TEST(SelectionRotationSteps, EachStepTurnsFreshCopiesByTheTotalAngle)
{
    for (const TRotationCase& c : RotationCases) {
        SCOPED_TRACE(c.Name);
        TRotationScene scene;
        TChosen& selection = scene.Selection;
        const TMMIPoint centre(50, 50);

        for (std::size_t step = 0; step < c.Steps.size(); ++step) {
            const std::vector<TGraphic*> before = MembersOf(selection);
            selection.RotateSelection(&scene.Window, c.Steps[step], nullptr, &centre);

            EXPECT_EQ(selection.GetRotationAngle(), c.Angles[step]);
            EXPECT_EQ(selection.IsRotationPrepared(), 1);
            for (int i = 0; i < 2; ++i) {
                const TGraphic* member = selection.At(i);
                EXPECT_NE(member, before[std::size_t(i)]) << "a new copy every step";
                EXPECT_EQ(scene.Window.At(i), member);
                EXPECT_EQ(Logged(member).Name, i == 0 ? "a" : "b");
                EXPECT_EQ(Logged(member).Turns, std::vector<int>{c.Angles[step]});
                EXPECT_EQ(member->GetRotationOrigin().X, 50);
                EXPECT_EQ(member->GetRotationOrigin().Y, 50);
            }
            // The undo records follow the graphics into the window.
            EXPECT_EQ(scene.Undo.References, MembersOf(selection));
        }
        EXPECT_EQ(scene.Undo.Labels, c.Labels);
        // The graphic that was not selected stays as it was.
        EXPECT_EQ(Logged(scene.Window.At(2)).Name, "c");
        EXPECT_TRUE(Logged(scene.Window.At(2)).Turns.empty());
    }
}

TEST_F(SelectionRotation, EachStepIsRecordedForTheSelectionBeforeItTurns)
{
    const std::vector<TGraphic*> unturned = MembersOf(Selection);
    Selection.RotateSelection(&Window, 90, nullptr, nullptr);
    ASSERT_EQ(Undo.Selections.size(), 1u);
    EXPECT_EQ(Undo.Selections[0], &Selection);
    EXPECT_EQ(Undo.RecordedMembers[0], unturned);
    EXPECT_EQ(Undo.GroupFlags[0], 1);
    EXPECT_EQ(Undo.Asks[0], 1);
    EXPECT_NE(MembersOf(Selection), unturned);
    // Without a centre each graphic turns about its own.
    EXPECT_EQ(Selection.At(0)->GetRotationOrigin().X, 0);
}

// A refused step leaves the graphics, the snapshot and the angle as they
// were, both before the first step and after one.
TEST_F(SelectionRotation, RefusedStepChangesNothing)
{
    Undo.Proceed = false;
    const std::vector<TGraphic*> unturned = MembersOf(Selection);
    Selection.RotateSelection(&Window, 90, nullptr, nullptr);
    EXPECT_EQ(MembersOf(Selection), unturned);
    EXPECT_EQ(std::vector<TGraphic*>({Window.At(0), Window.At(1)}), unturned);
    EXPECT_EQ(Selection.IsRotationPrepared(), 0);
    EXPECT_EQ(Selection.GetRotationSnapshot(), nullptr);
    EXPECT_TRUE(Logged(unturned[0]).Turns.empty());

    Undo.Proceed = true;
    Selection.RotateSelection(&Window, 90, nullptr, nullptr);
    const std::vector<TGraphic*> turned = MembersOf(Selection);
    const TPicture* snapshot = Selection.GetRotationSnapshot();

    Undo.Proceed = false;
    Selection.RotateSelection(&Window, 90, nullptr, nullptr);
    EXPECT_EQ(MembersOf(Selection), turned);
    EXPECT_EQ(Window.At(0), turned[0]);
    EXPECT_EQ(Selection.GetRotationAngle(), 90);
    EXPECT_EQ(Selection.GetRotationSnapshot(), snapshot);
    EXPECT_EQ(Logged(turned[0]).Turns, std::vector<int>{90});
    EXPECT_EQ(Undo.Labels.size(), 3u);
}

TEST_F(SelectionRotation, MovingBetweenStepsStartsFromTheMovedGraphics)
{
    Selection.RotateSelection(&Window, 90, nullptr, nullptr);
    const TMMIPoint delta(5, 0);
    Selection.MoveBy(delta);
    EXPECT_EQ(Selection.IsRotationPrepared(), 0);
    Selection.RotateSelection(&Window, 90, nullptr, nullptr);
    EXPECT_EQ(Selection.GetRotationAngle(), 90);
    EXPECT_EQ(Logged(Selection.At(0)).Turns, (std::vector<int>{90, 90}));
}

struct TSelectionChange {
    const char* Name;
    std::function<void(TChosen&, TPicture& window)> Apply;
};

// Every change of the selection but the rotation's own replacements drops
// the snapshot, so that no later step brings back the graphics as they were.
TEST_F(SelectionRotation, ChangesDropTheSnapshot)
{
    const TMMIColor red(255, 0, 0);
    const TMMIPoint origin(0, 0);
    const TSelectionChange changes[] = {
        {"MoveBy", [&](TChosen& s, TPicture&) { s.MoveBy(TMMIPoint(1, 1)); }},
        {"ScaleBy", [](TChosen& s, TPicture&) { s.ScaleBy(200, 100); }},
        {"SetBrushColor", [&](TChosen& s, TPicture&) { s.SetBrushColor(&red); }},
        {"SetBrushBackColor", [&](TChosen& s, TPicture&) { s.SetBrushBackColor(&red); }},
        {"SetBrushStyle", [](TChosen& s, TPicture&) { s.SetBrushStyle(2); }},
        {"SetPenColor", [&](TChosen& s, TPicture&) { s.SetPenColor(&red); }},
        {"SetPenStyle", [](TChosen& s, TPicture&) { s.SetPenStyle(3); }},
        {"SetPenTransparency", [](TChosen& s, TPicture&) { s.SetPenTransparency(1); }},
        {"SetPenWidth", [](TChosen& s, TPicture&) { s.SetPenWidth(4); }},
        {"SetTextColor", [&](TChosen& s, TPicture&) { s.SetTextColor(&red); }},
        {"SetTextPenColor", [&](TChosen& s, TPicture&) { s.SetTextPenColor(&red); }},
        {"SetTextBackColor", [&](TChosen& s, TPicture&) { s.SetTextBackColor(&red); }},
        {"SetTextFont", [](TChosen& s, TPicture&) { s.SetTextFont(1, "Arial"); }},
        {"SetTextTransparency", [](TChosen& s, TPicture&) { s.SetTextTransparency(1); }},
        {"SetTextStyle", [](TChosen& s, TPicture&) { s.SetTextStyle(1); }},
        {"ToggleTextStyle", [](TChosen& s, TPicture&) { s.ToggleTextStyle(1); }},
        {"SetTextHeight", [](TChosen& s, TPicture&) { s.SetTextHeight(20); }},
        {"SetTextLogFont", [](TChosen& s, TPicture&) { s.SetTextLogFont(1, nullptr); }},
        {"FlipHorizontal", [&](TChosen& s, TPicture&) { s.FlipHorizontal(origin); }},
        {"FlipVertical", [&](TChosen& s, TPicture&) { s.FlipVertical(origin); }},
        {"Rotate", [&](TChosen& s, TPicture&) { s.Rotate(10, &origin); }},
        {"Rotate90Clockwise", [&](TChosen& s, TPicture&) { s.Rotate90Clockwise(origin); }},
        {"Rotate90CounterClockwise",
         [&](TChosen& s, TPicture&) { s.Rotate90CounterClockwise(origin); }},
        {"FlipHorizontalAbout", [](TChosen& s, TPicture&) { s.FlipHorizontalAbout(nullptr); }},
        {"FlipVerticalAbout", [](TChosen& s, TPicture&) { s.FlipVerticalAbout(nullptr); }},
        {"Rotate90ClockwiseAbout",
         [](TChosen& s, TPicture&) { s.Rotate90ClockwiseAbout(nullptr); }},
        {"Rotate90CounterClockwiseAbout",
         [](TChosen& s, TPicture&) { s.Rotate90CounterClockwiseAbout(nullptr); }},
        {"MatchWidthsToNarrowest", [](TChosen& s, TPicture&) { s.MatchWidthsToNarrowest(); }},
        {"MatchHeightsToShortest", [](TChosen& s, TPicture&) { s.MatchHeightsToShortest(); }},
        {"MatchWidthsToWidest", [](TChosen& s, TPicture&) { s.MatchWidthsToWidest(); }},
        {"MatchHeightsToTallest", [](TChosen& s, TPicture&) { s.MatchHeightsToTallest(); }},
        {"SetMemberWidths", [](TChosen& s, TPicture&) { s.SetMemberWidths(50); }},
        {"SetMemberHeights", [](TChosen& s, TPicture&) { s.SetMemberHeights(50); }},
        {"ScaleMembersToWidth", [](TChosen& s, TPicture&) { s.ScaleMembersToWidth(50); }},
        {"ScaleMembersToHeight", [](TChosen& s, TPicture&) { s.ScaleMembersToHeight(50); }},
        {"SpaceEvenlyVertically", [](TChosen& s, TPicture&) { s.SpaceEvenlyVertically(); }},
        {"SpaceEvenlyHorizontally", [](TChosen& s, TPicture&) { s.SpaceEvenlyHorizontally(); }},
        {"AlignVerticalCenters", [](TChosen& s, TPicture&) { s.AlignVerticalCenters(); }},
        {"AlignHorizontalCenters", [](TChosen& s, TPicture&) { s.AlignHorizontalCenters(); }},
        {"AlignTops", [](TChosen& s, TPicture&) { s.AlignTops(); }},
        {"AlignLefts", [](TChosen& s, TPicture&) { s.AlignLefts(); }},
        {"AlignBottoms", [](TChosen& s, TPicture&) { s.AlignBottoms(); }},
        {"AlignRights", [](TChosen& s, TPicture&) { s.AlignRights(); }},
        {"InsertAt", [](TChosen& s, TPicture& w) { s.InsertAt(0, w.At(2)); }},
        {"Add", [](TChosen& s, TPicture& w) { s.Add(w.At(2)); }},
        {"RemoveAt", [](TChosen& s, TPicture&) { s.RemoveAt(0); }},
        {"Remove", [](TChosen& s, TPicture&) { s.Remove(s.At(0)); }},
        {"RemoveAllOfType", [](TChosen& s, TPicture&) { s.RemoveAllOfType(TypeId::TEllipse); }},
        {"ForgetAll", [](TChosen& s, TPicture&) { s.ForgetAll(); }},
        {"DeleteAt", [](TChosen& s, TPicture&) { s.DeleteAt(0); }},
        {"RemoveAndDelete", [](TChosen& s, TPicture&) { s.RemoveAndDelete(s.At(0)); }},
        {"DeleteAll", [](TChosen& s, TPicture&) { s.DeleteAll(); }},
    };
    for (const TSelectionChange& change : changes) {
        SCOPED_TRACE(change.Name);
        Selection.ForgetAll();
        Selection.Add(Window.At(0));
        Selection.Add(Window.At(1));
        Selection.RotateSelection(&Window, 90, nullptr, nullptr);
        ASSERT_NE(Selection.GetRotationSnapshot(), nullptr);
        change.Apply(Selection, Window);
        EXPECT_EQ(Selection.IsRotationPrepared(), 0);
        EXPECT_EQ(Selection.GetRotationAngle(), 0);
        EXPECT_EQ(Selection.GetRotationSnapshot(), nullptr);
    }
    // The selection let its members go; the window still owns all three.
    EXPECT_EQ(Window.GetCount(), 3);
}

// A member appended behind the snapshot's back (Append keeps it) makes the
// snapshot useless: the step is reported and turns nothing.
TEST_F(SelectionRotation, SnapshotOfOtherMembersIsReportedAndDropped)
{
    Selection.RotateSelection(&Window, 90, nullptr, nullptr);
    Selection.Append(Window.At(2));
    EXPECT_EQ(Selection.IsRotationPrepared(), 1);
    const std::vector<TGraphic*> members = MembersOf(Selection);

    MessageBoxRecorder boxes;
    Selection.RotateSelection(&Window, 90, nullptr, nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Rotate Error - call VANTIK");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"ROTATE");
    EXPECT_EQ(MembersOf(Selection), members);
    EXPECT_EQ(Logged(members[0]).Turns, std::vector<int>{90});
    EXPECT_EQ(Selection.IsRotationPrepared(), 0);
    EXPECT_EQ(Selection.GetRotationSnapshot(), nullptr);
}

// Undo records that refer to a member of a selected group follow it into
// the turned copy of the group.
TEST_F(SelectionRotation, UndoRecordsFollowTheMembersOfASelectedGroup)
{
    auto* group = new TPicture(1);
    group->Add(new LoggedMember("inner", 0, 0, 10, 10));
    Window.Add(group);
    Selection.ForgetAll();
    Selection.Add(group);
    Undo.References = {group, group->At(0)};

    for (int step = 0; step < 2; ++step) {
        // Compared while it lives: a freed graphic's address may come back.
        const TGraphic* before = Selection.At(0);
        Selection.RotateSelection(&Window, 90, nullptr, nullptr);
        const auto* copy = static_cast<const TPicture*>(Selection.At(0));
        ASSERT_NE(copy, before);
        EXPECT_EQ(Window.At(3), copy);
        EXPECT_EQ(Undo.References, (std::vector<TGraphic*>{Window.At(3), copy->At(0)}));
    }
}

TEST(Selection, CloneRefersToTheSameGraphicsWithoutRotationState)
{
    RecordingUndo undo;
    TPicture window(1);
    window.Add(new LoggedMember("a", 0, 0, 10, 10));
    TChosen selection(1);
    selection.Add(window.At(0));
    selection.RotateSelection(&window, 90, nullptr, nullptr);

    const std::unique_ptr<TGraphic> copy(selection.Clone());
    ASSERT_EQ(copy->IsA(), TypeId::TChosen);
    const auto& chosen = static_cast<const TChosen&>(*copy);
    EXPECT_EQ(MembersOf(chosen), MembersOf(selection));
    EXPECT_EQ(chosen.IsRotationPrepared(), 0);
    EXPECT_EQ(chosen.GetRotationSnapshot(), nullptr);
    EXPECT_STREQ(chosen.NameOf(), "TChosen");
    EXPECT_STREQ(chosen.GetTypeLabel(), "Group");
}

// The members of a window a resize drag or a drag of the selection leaves
// out, in a table: the graphic, whether it stays.
TEST(Selection, DropsLockedOrRotatedUnscalableMembers)
{
    struct TCase {
        const char* Name;
        TGraphic* Graphic;
        int Angle;
        int Locked;
        bool KeptByResize;
        bool KeptByDrag;
    };
    const polyshape_test::Points points = {{0, 0}, {20, 0}, {10, 20}};
    const TCase cases[] = {
        {"rotated rectangle", new TRectangle(0, 0, 10, 10, 1), 30, 0, false, true},
        {"rotated polygon", polyshape_test::ShapeOf<TPolygon>(points).release(), 30, 0, true, true},
        {"rotated polyline", polyshape_test::ShapeOf<TPolyline>(points).release(), 45, 0, true,
         true},
        {"rotated ellipse", new TEllipse(0, 0, 10, 10, 1), 90, 0, false, true},
        {"unrotated rectangle", new TRectangle(0, 0, 10, 10, 1), 0, 0, true, true},
        {"locked rectangle", new TRectangle(50, 50, 60, 60, 1), 0, 1, true, false},
    };
    TPicture window(1);
    TChosen selection(1);
    for (const TCase& c : cases) {
        // The angle as files and the rotate attribute leave it; a polyshape's
        // own Rotate turns its points instead.
        c.Graphic->TGraphic::Rotate(c.Angle, nullptr);
        c.Graphic->SetLocked(c.Locked);
        window.Add(c.Graphic);
        selection.Add(c.Graphic);
    }

    TChosen forResize(1);
    forResize.TSubpicture::Assign(&selection);
    EXPECT_TRUE(forResize.RemoveRotatedUnscalable());
    EXPECT_FALSE(forResize.RemoveRotatedUnscalable());
    TChosen forDrag(1);
    forDrag.TSubpicture::Assign(&selection);
    EXPECT_TRUE(forDrag.RemoveLockedMembers());
    EXPECT_FALSE(forDrag.RemoveLockedMembers());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(forResize.IndexOf(c.Graphic) >= 0, c.KeptByResize);
        EXPECT_EQ(forDrag.IndexOf(c.Graphic) >= 0, c.KeptByDrag);
    }
    // Nothing was deleted: the window still holds every graphic.
    EXPECT_EQ(window.GetCount(), 6);
    // The rectangle follows the members that stayed.
    EXPECT_EQ(forDrag.Right(), 20);
}

// The undo records keep private copies of the selected graphics and free
// them when they are discarded.
TEST(Selection, PrivateCopiesOfTheMembers)
{
    std::vector<std::string> deleted;
    TPicture window(1);
    window.Add(new LoggedMember("a", 0, 0, 10, 10, &deleted));
    window.Add(new LoggedMember("b", 20, 0, 30, 10, &deleted));
    {
        TChosen record(1);
        record.Add(window.At(1));
        record.Add(window.At(0));
        record.CloneMembers();
        ASSERT_EQ(record.GetCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const TGraphic* original = window.At(1 - i);
            EXPECT_NE(record.At(i), original);
            EXPECT_EQ(static_cast<const LoggedMember*>(record.At(i))->Name,
                      static_cast<const LoggedMember*>(original)->Name);
            EXPECT_EQ(record.At(i)->Left(), original->Left());
        }
        EXPECT_TRUE(deleted.empty());
        record.DeleteMembersAndForget();
        EXPECT_EQ(record.GetCount(), 0);
        EXPECT_EQ(deleted, (std::vector<std::string>{"b", "a"}));
    }
    EXPECT_EQ(window.GetCount(), 2);
    EXPECT_EQ(deleted.size(), 2u);
}

// Until the undo system installs its recorder, every step goes ahead.
TEST(Selection, WithoutARecorderEveryStepGoesAhead)
{
    TSelectionUndo* const installed = GetSelectionUndo();
    SetSelectionUndo(nullptr);
    TPicture window(1);
    window.Add(new LoggedMember("a", 0, 0, 10, 10));
    TChosen selection(1);
    selection.Add(window.At(0));
    EXPECT_TRUE(RecordAttributeChangeUndo(&selection, 1, "Rotate Clockwise", 1));
    selection.RotateSelection(&window, 90, nullptr, nullptr);
    EXPECT_EQ(Logged(window.At(0)).Turns, std::vector<int>{90});
    EXPECT_EQ(selection.At(0), window.At(0));
    SetSelectionUndo(installed);
}

} // namespace
