// The sub-picture refers to its members and never deletes one it was given;
// its record and the selection's are the group's record under their own
// names.

#include "shapes/Chosen.h"
#include "shapes/Subpicture.h"

#include "SelectionFixtures.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;
using selection_test::LoggedMember;
using selection_test::MembersOf;

namespace {

// Three graphics a window owns, named a, b and c, that log their deletion.
class Referenced : public testing::Test {
  protected:
    Referenced()
    {
        Window.Add(new LoggedMember("a", 0, 0, 10, 10, &Deleted));
        Window.Add(new LoggedMember("b", 20, 0, 30, 40, &Deleted));
        Window.Add(new LoggedMember("c", 50, 50, 60, 60, &Deleted));
    }
    // The window goes first; Deleted must outlive it.
    std::vector<std::string> Deleted;
    TPicture Window{1};
};

struct TLetGo {
    const char* Name;
    std::function<void(TSubpicture&, TPicture& window)> Apply;
};

// Each way a group deletes members, on a sub-picture and on a selection,
// leaves every graphic alive; the same on a plain group deletes.
TEST_F(Referenced, NoWayOfLettingGoDeletesAMember)
{
    const TLetGo ways[] = {
        {"DeleteAll", [](TSubpicture& s, TPicture&) { s.DeleteAll(); }},
        {"DeleteAt", [](TSubpicture& s, TPicture&) { s.DeleteAt(1); }},
        {"RemoveAndDelete", [](TSubpicture& s, TPicture&) { s.RemoveAndDelete(s.At(0)); }},
        {"ReplaceAt", [](TSubpicture& s, TPicture& w) { s.ReplaceAt(0, w.At(2)); }},
        {"Assign", [](TSubpicture& s, TPicture& w) { s.Assign(&w); }},
    };
    for (const bool selection : {false, true}) {
        for (const TLetGo& way : ways) {
            SCOPED_TRACE(std::string(way.Name) + (selection ? " on a selection" : ""));
            std::unique_ptr<TSubpicture> group(selection ? new TChosen(1) : new TSubpicture(1));
            group->Add(Window.At(0));
            group->Add(Window.At(1));
            way.Apply(*group, Window);
            group.reset();
            EXPECT_TRUE(Deleted.empty());
        }
    }
    // The control: a plain group owns what it holds.
    TPicture owner(1);
    owner.Add(new LoggedMember("d", 0, 0, 1, 1, &Deleted));
    owner.DeleteAll();
    EXPECT_EQ(Deleted, std::vector<std::string>{"d"});
}

TEST_F(Referenced, AssignAndCloneReferToTheSameGraphics)
{
    Window.SetDisplayMode(2);
    TSubpicture sub(1);
    sub.Add(Window.At(2));
    sub.Assign(&Window);
    EXPECT_EQ(MembersOf(sub), MembersOf(Window));
    EXPECT_EQ(sub.GetDisplayMode(), 0);
    // The rectangle follows the members.
    EXPECT_EQ(sub.Left(), 0);
    EXPECT_EQ(sub.Right(), 60);
    EXPECT_EQ(sub.Bottom(), 60);

    const std::unique_ptr<TGraphic> copy(sub.Clone());
    ASSERT_EQ(copy->IsA(), TypeId::TSubpicture);
    EXPECT_EQ(MembersOf(static_cast<const TSubpicture&>(*copy)), MembersOf(Window));
    EXPECT_STREQ(copy->NameOf(), "TSubpicture");
    EXPECT_STREQ(copy->GetTypeLabel(), "Group");
}

class ReferenceStream : public CurrentFileVersionFixture {};

// The record of a group of the same members, under the class's name.
struct TRecordCase {
    const char* Name;
    std::function<TSubpicture*()> Make;
};

TEST_F(ReferenceStream, RecordIsTheGroupRecordUnderItsOwnName)
{
    const TRecordCase cases[] = {
        {"TSubpicture", [] { return new TSubpicture(1); }},
        {"TChosen", [] { return new TChosen(1); }},
    };
    TPicture window(1);
    window.Add(new TRectangle(0, 0, 10, 10, 1));
    window.Add(new TRectangle(20, 5, 30, 25, 1));
    window.At(0)->SetObjectId(6);
    window.At(1)->SetObjectId(7);
    for (const TRecordCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TSubpicture> group(c.Make());
        group->SetObjectId(5);
        group->Add(window.At(0));
        group->Add(window.At(1));
        // The group of the same members, as a reference record.
        TPicture plain(1);
        plain.TGraphic::Assign(group.get());
        plain.Append(window.At(0)->Clone());
        plain.Append(window.At(1)->Clone());
        plain.RecalcBounds();
        const Bytes expected = Written([&](owl::opstream& os) { os << plain; });
        Bytes renamed = Concat({Prefix, RecordOpening(c.Name)});
        const std::size_t head = Prefix.size() + RecordOpening("TPicture").size();
        renamed.insert(renamed.end(), expected.begin() + std::ptrdiff_t(head), expected.end());
        EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *group; })), Hex(renamed));

        // Read back, the members are graphics the record brought, which
        // the sub-picture deletes with itself.
        std::unique_ptr<TSubpicture> read(c.Make());
        EXPECT_EQ(ReadInto(*read, renamed), owl::pstream::goodbit);
        ASSERT_EQ(read->GetCount(), 2);
        EXPECT_EQ(read->GetObjectId(), 5u);
        EXPECT_EQ(read->At(1)->GetObjectId(), 7u);
        EXPECT_EQ(read->At(1)->Bottom(), 25);
    }
}

// The rotation state is not stored: a turning selection writes the record
// of a still one.
TEST_F(ReferenceStream, SelectionRecordLeavesTheRotationOut)
{
    selection_test::RecordingUndo undo;
    TPicture window(1);
    window.Add(new TRectangle(0, 0, 10, 10, 1));
    TChosen turning(1);
    turning.Add(window.At(0));
    turning.RotateSelection(&window, 90, nullptr, nullptr);
    ASSERT_EQ(turning.IsRotationPrepared(), 1);
    TChosen still(1);
    still.TGraphic::Assign(&turning);
    still.Add(window.At(0));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << turning; })),
              Hex(Written([&](owl::opstream& os) { os << still; })));
}

} // namespace
