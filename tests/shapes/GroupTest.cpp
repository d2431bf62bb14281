/*
 * Checks how groups of graphics keep their members: order, rectangle, ownership, text, hit tests,
 * selection handles and outlines. A test usually builds a group on the stack, hands it heap-made
 * graphics and compares corners, pointers or order after each call. Members still in a group when
 * it ends are deleted with it, so a test must empty the group first if something else also owns
 * them. Helper rectangles log their deletion or count calls, which makes ownership and forwarding
 * visible. The handle tests depend on program-wide prototypes that their fixture sets anew before
 * each test.
 */
#include "ShapeCorners.h"

#include "graphics/label/MMILabel.h"
#include "shapes/Line.h"
#include "shapes/MMIRegion.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"

#include "support/LabelTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using shapes_test::Corners;
using shapes_test::CornersOf;

// A member that reports its deletion, its text and the text pens it gets.
class Member : public TRectangle {
  public:
    // Only the pointers are stored, so both the log and the text must outlive the member. The
    // tests pass literals or a static string as text.
    Member(int x1, int y1, int x2, int y2, std::vector<std::string>* deleted = nullptr,
           const wchar_t* text = L"")
        : TRectangle(x1, y1, x2, y2, 1), Deleted(deleted), Text(text)
    {}
    // The letter comes from the first corner's X at the time of deletion, by integer division: 0
    // gives "a", 10 gives "b", 20 gives "c". The corner can still be read here because the base
    // part is destroyed after this body.
    ~Member() override
    {
        if (Deleted != nullptr)
            Deleted->push_back(std::string(1, static_cast<char>('a' + FirstCorner().X / 10)));
    }

    TGraphic* Clone() const override
    {
        // The copy gets no log, so deleting a clone adds no letter. The text is passed here
        // because it belongs to this class, and Assign is left to bring over the rest.
        auto* copy = new Member(0, 0, 0, 0, nullptr, Text);
        copy->Assign(this);
        return copy;
    }
    int GetTextLength() const override { return static_cast<int>(std::wcslen(Text)); }
    // Here size leaves out the terminator, so the buffer needs size + 1 characters. wcsncpy writes
    // no terminator when the text fills the space, hence the explicit one at out[size].
    void GetTextW(wchar_t* out, unsigned size) const override
    {
        std::wcsncpy(out, Text, size);
        out[size] = L'\0';
    }
    // Unlike the wide version, size includes the terminator: with size 4, at most three characters
    // are copied and the fourth place ends the string. The cast keeps plain ASCII text intact.
    void GetText(char* out, unsigned size) const override
    {
        std::size_t i = 0;
        for (; Text[i] != L'\0' && i + 1 < size; ++i)
            out[i] = static_cast<char>(Text[i]);
        out[i] = '\0';
    }
    // Records the pointer and does not call the base, so an empty list proves that nobody passed a
    // pen to this member.
    void SetTextPen(TTextPen* textPen) override { PensGiven.push_back(textPen); }

    std::vector<TTextPen*> PensGiven;

  private:
    // Not owned. Tests declare the log before the group or the smart pointers, so it still exists
    // when the last member is destroyed.
    std::vector<std::string>* Deleted;
    const wchar_t* Text;
};

TEST(Group, RectangleFollowsTheMembers)
{
    TPicture group(1);
    group.Add(new TRectangle(10, 10, 20, 20, 1));
    EXPECT_EQ(CornersOf(group), (Corners{10, 10, 20, 20}));
    group.Add(new TRectangle(5, 15, 12, 40, 1));
    // The union of both members: left is min(10, 5), top min(10, 15), right max(20, 12) and bottom
    // max(20, 40).
    EXPECT_EQ(CornersOf(group), (Corners{5, 10, 20, 40}));

    TGraphic* second = group.At(1);
    // Remove only unlinks, so the caller must delete the graphic. The rectangle shrinks back to
    // that of the member left.
    group.Remove(second);
    delete second;
    EXPECT_EQ(group.GetCount(), 1);
    EXPECT_EQ(CornersOf(group), (Corners{10, 10, 20, 20}));

    group.DeleteAll();
    // An emptied group keeps its first corner and collapses to zero size there, instead of jumping
    // to the origin. Recalculating without members must not change that.
    EXPECT_EQ(CornersOf(group), (Corners{10, 10, 10, 10}));
    group.RecalcBounds();
    EXPECT_EQ(CornersOf(group), (Corners{10, 10, 10, 10}));
}

TEST(Group, MembersInOrder)
{
    TPicture group(1);
    TGraphic* members[] = {new TRectangle(0, 0, 1, 1, 1), new TRectangle(2, 2, 3, 3, 1),
                           new TRectangle(4, 4, 5, 5, 1)};
    for (TGraphic* member : members)
        group.Add(member);

    EXPECT_EQ(group.First(), members[0]);
    EXPECT_EQ(group.Last(), members[2]);
    EXPECT_EQ(group.At(1), members[1]);
    EXPECT_EQ(group.At(-1), nullptr);
    EXPECT_EQ(group.At(3), nullptr);
    EXPECT_EQ(group.IndexOf(members[2]), 2);
    EXPECT_EQ(group.IndexOf(nullptr), -1);
    // It has the same coordinates as the first member, so the failed lookups below show that
    // members are found by identity and not by equal geometry.
    const TRectangle stranger(0, 0, 1, 1, 1);
    EXPECT_EQ(group.IndexOf(&stranger), -1);
    EXPECT_EQ(group.FindNode(&stranger), nullptr);

    std::vector<TGraphic*> visited;
    // The lambda captures nothing; its result list travels through the untyped pointer, which the
    // callback must cast back to exactly the type passed in.
    group.ForEach([](TGraphic* member,
                     void* out) { static_cast<std::vector<TGraphic*>*>(out)->push_back(member); },
                  &visited);
    EXPECT_EQ(visited, (std::vector<TGraphic*>{members[0], members[1], members[2]}));
    visited.clear();
    group.ForEachReverse(
        [](TGraphic* member, void* out) {
            static_cast<std::vector<TGraphic*>*>(out)->push_back(member);
        },
        &visited);
    EXPECT_EQ(visited, (std::vector<TGraphic*>{members[2], members[1], members[0]}));

    // The list is circular, each node between its neighbours.
    const TPictureNode* last = group.NodeAt(2);
    // Code that follows Next must therefore stop on returning to its starting node, as it will not
    // meet a null at the end.
    EXPECT_EQ(last->Next, group.NodeAt(0));
    EXPECT_EQ(group.NodeAt(0)->Prev, last);
}

TEST(Group, OwnsItsMembers)
{
    std::vector<std::string> deleted;
    {
        TPicture group(1);
        group.Add(new Member(0, 0, 1, 1, &deleted));
        group.Add(new Member(10, 0, 11, 1, &deleted));
        group.DeleteAll();
        EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(group.GetCount(), 0);
        // The group stays usable after DeleteAll. This member is left inside on purpose, so that
        // the group's destructor has to add the "c".
        group.Add(new Member(20, 0, 21, 1, &deleted));
    }
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Group, ForgetAllAndRemoveLetMembersGo)
{
    std::vector<std::string> deleted;
    // The smart pointers stay the owners while the group merely refers to the members. Any
    // deletion by the group would show in the log and lead to a second one at the end of the test.
    auto kept = std::make_unique<Member>(0, 0, 1, 1, &deleted);
    auto removed = std::make_unique<Member>(10, 0, 11, 1, &deleted);
    {
        TPicture group(1);
        group.Add(kept.get());
        group.Add(removed.get());
        group.Remove(removed.get());
        EXPECT_EQ(group.GetCount(), 1);
        // Must come before the group goes out of scope, or its destructor would delete the member
        // that kept still owns.
        group.ForgetAll();
        EXPECT_EQ(group.GetCount(), 0);
        EXPECT_EQ(group.First(), nullptr);
    }
    EXPECT_TRUE(deleted.empty());
}

TEST(Group, CloneOwnsCopiesOfTheMembers)
{
    TPicture group(1);
    group.Add(new TRectangle(1, 2, 3, 4, 1));
    group.Add(new TRectangle(5, 6, 7, 8, 1));
    const std::unique_ptr<TGraphic> copy(group.Clone());
    const auto& copied = static_cast<const TPicture&>(*copy);
    EXPECT_EQ(copied.IsA(), 10025);
    ASSERT_EQ(copied.GetCount(), 2);
    // Different pointers are essential: both groups delete their members, so a shared one would be
    // deleted twice.
    EXPECT_NE(copied.At(0), group.At(0));
    EXPECT_EQ(CornersOf(*copied.At(1)), (Corners{5, 6, 7, 8}));
    EXPECT_EQ(CornersOf(copied), CornersOf(group));
}

TEST(Group, TextOfTheMembersInOrder)
{
    TPicture group(1);
    group.Add(new Member(0, 0, 1, 1, nullptr, L"ab"));
    group.Add(new Member(0, 0, 1, 1, nullptr, L""));
    group.Add(new Member(0, 0, 1, 1, nullptr, L"cde"));
    EXPECT_EQ(group.GetTextLength(), 5);
    // The group appends to what the buffer already holds, so the buffer must start as a terminated
    // string. The limit of 15 leaves the sixteenth place for the terminator.
    wchar_t text[16] = L">";
    group.GetTextW(text, 15);
    EXPECT_STREQ(text, L">abcde");

    wchar_t short_[4] = L"";
    // The limit covers all members together: "ab" uses two of the three characters, so only "c" of
    // "cde" still fits.
    group.GetTextW(short_, 3);
    EXPECT_STREQ(short_, L"abc");
}

TEST(Group, TextPenGoesToTheGroupAlone)
{
    TPicture group(0);
    // A group made with 0 has a text pen of its own. Were it the shared default, setting the pen
    // below could change it for others.
    ASSERT_NE(group.GetTextPen(), gDefaultTextPen);
    auto* member = new Member(0, 0, 1, 1);
    group.Add(member);

    const TMMIColor red(scRed);
    TTextPen pen(&red, nullptr);
    group.SetTextPen(&pen);
    // The group takes over the pen's values and not its address, so the caller keeps ownership of
    // the local pen.
    ASSERT_NE(group.GetTextPen(), &pen);
    EXPECT_TRUE(group.GetTextPen()->IsEqual(pen));
    EXPECT_TRUE(member->PensGiven.empty());

    group.SetTextPen(nullptr);
    EXPECT_EQ(group.GetTextPen(), gDefaultTextPen);
}

TEST(Group, PrimaryAndTextAnswersOfTheMembers)
{
    TPicture group(1);
    EXPECT_EQ(group.IsPrimaryGraphic(), 1);
    EXPECT_EQ(group.HasText(), 0);
    EXPECT_STREQ(group.GetTypeLabel(), "Group");
    group.Add(new TRectangle(0, 0, 1, 1, 1));
    EXPECT_EQ(group.IsPrimaryGraphic(), 1);
}

class HandleGroup : public testing::Test {
  protected:
    // The prototypes are shared by the whole program and one test resizes them. Setting both sizes
    // before each test keeps the results independent of test order.
    HandleGroup()
    {
        TPolymark::InitHandlePrototypeA(TMMIPoint(5, 5));
        TPolymark::InitHandlePrototypeB(TMMIPoint(3, 3));
    }
};

TEST_F(HandleGroup, HandlesAreCentredClonesOfThePrototypes)
{
    TPolymark marks(1);
    const TMMIPoint a(10, 10), b(40, 20);
    marks.AddHandleA(&a);
    marks.AddHandleB(&b);
    ASSERT_EQ(marks.GetCount(), 2);
    // Centring uses integer halves: a side of 5 around 10 starts at 10 - 2 = 8 and ends at 13. The
    // side of 3 around 40 runs from 39 to 42.
    EXPECT_EQ(CornersOf(*marks.At(0)), (Corners{8, 8, 13, 13}));
    EXPECT_EQ(CornersOf(*marks.At(1)), (Corners{39, 19, 42, 22}));

    const TGraphic& handle = *marks.At(0);
    EXPECT_EQ(handle.IsA(), 10013);
    EXPECT_EQ(handle.GetPen()->GetRop(), 8);
    EXPECT_EQ(handle.GetBrush()->GetColor()->GetValue(), RGB(0, 0, 0));
    EXPECT_EQ(handle.GetBrush()->GetStyle(), bsSolid);

    const TGraphic& anchor = *marks.At(1);
    EXPECT_EQ(anchor.GetObjectId(), 8u);
    EXPECT_EQ(anchor.GetPen()->GetRop(), 8);
    EXPECT_EQ(anchor.GetBrush()->GetStyle(), bsInvisible);

    // Half the handle's larger side plus 1 around the group's rectangle.
    TMathRect bounds;
    // The members span 8, 8 to 42, 22. The margin is 5 / 2 + 1 = 3, which gives 5, 5 to 45, 25.
    marks.GetBounds(bounds);
    EXPECT_EQ(CornersOf(bounds), (Corners{5, 5, 45, 25}));

    marks.DeleteAll();
    EXPECT_EQ(marks.GetCount(), 0);
}

TEST_F(HandleGroup, OwnToolsAndClone)
{
    TPolymark marks(0);
    EXPECT_EQ(marks.GetPen()->GetRop(), 8);
    EXPECT_EQ(marks.GetBrush()->GetColor()->GetValue(), RGB(0, 0, 0));
    EXPECT_STREQ(marks.NameOf(), "TPolymark");
    EXPECT_EQ(marks.IsA(), 10027);

    const TMMIPoint origin(0, 0);
    marks.AddHandleA(&origin);
    const std::unique_ptr<TGraphic> copy(marks.Clone());
    auto& copied = static_cast<TPolymark&>(*copy);
    EXPECT_EQ(copied.GetCount(), 1);
    EXPECT_NE(copied.At(0), marks.At(0));
    // Each handle group has prototypes of its own, and a clone copies them rather than pointing at
    // those of its source.
    EXPECT_NE(copied.GetPrototypeA(), marks.GetPrototypeA());
    EXPECT_EQ(CornersOf(*copied.GetPrototypeA()), (Corners{0, 0, 5, 5}));

    // Resizing the program-wide prototypes reaches handle groups made later.
    TPolymark::InitHandlePrototypeA(TMMIPoint(9, 7));
    // The existing group is unaffected because it holds its own copy, so a new size needs a new
    // group to take effect.
    EXPECT_EQ(CornersOf(*marks.GetPrototypeA()), (Corners{0, 0, 5, 5}));
    const TPolymark later(1);
    EXPECT_EQ(CornersOf(*later.GetPrototypeA()), (Corners{0, 0, 9, 7}));
}

TEST(RegionGroup, OwnToolsAreAOneUnitPenAndGreyBrush)
{
    // The constructor argument decides the tools: with 0 the region makes its own pen and brush,
    // with 1 it uses the shared defaults, as checked at the end.
    const TMMIRegion region(0);
    EXPECT_EQ(region.GetPen()->GetWidth(), 1);
    EXPECT_EQ(region.GetBrush()->GetColor()->GetValue(), RGB(96, 96, 96));
    EXPECT_EQ(region.GetBrush()->GetStyle(), bsSolid);
    EXPECT_EQ(region.IsA(), 10029);
    EXPECT_STREQ(region.NameOf(), "TRegion");
    EXPECT_STREQ(region.GetTypeLabel(), "Group");

    const TMMIRegion shared(1);
    EXPECT_EQ(shared.GetPen(), gDefaultPen);
    EXPECT_EQ(shared.GetBrush(), gDefaultBrush);
}

TEST(RegionGroup, OutlineOfARegionReplacesTheTargetsMembers)
{
    TMMIRegion source(1);
    source.Add(new TRectangle(0, 0, 10, 10, 1));
    source.Add(new TRectangle(20, 0, 30, 10, 1));
    TMMIRegion target(1);
    target.Add(new TRectangle(100, 100, 110, 110, 1));

    source.AddOutlineToRegion(&target);
    ASSERT_EQ(target.GetCount(), 2);
    // The target receives copies, so source and target can each delete their own members.
    EXPECT_NE(target.At(0), source.At(0));
    EXPECT_EQ(CornersOf(*target.At(1)), (Corners{20, 0, 30, 10}));
}

TEST(RegionGroup, OutlineOfAGroupIsItsMembersOutlines)
{
    TPicture group(1);
    group.Add(new TRectangle(0, 0, 10, 10, 1));
    group.Add(new TRectangle(20, 0, 30, 10, 1));
    TMMIRegion region(1);
    group.AddOutlineToRegion(&region);
    ASSERT_EQ(region.GetCount(), 2);
    EXPECT_EQ(CornersOf(*region.At(0)), (Corners{0, 0, 10, 10}));
    EXPECT_TRUE(group.ContainsPoint(TMMIPoint(25, 5)));
    // X 15 lies inside the group's rectangle, 0 to 30, but in the gap between the members. The hit
    // test must therefore ask the members and not just the rectangle.
    EXPECT_FALSE(group.ContainsPoint(TMMIPoint(15, 5)));
}

// Three members a, b, c, back to front, of the group's own.
class ThreeMembers : public testing::Test {
  protected:
    // Makes rectangles starting at X 0, 10 and 20, each 5 wide. The group owns them; the array
    // only remembers the addresses for comparison, so a test that takes them out must delete them
    // or put them back.
    ThreeMembers()
    {
        for (int i = 0; i < 3; ++i)
            Group.Add(Members[i] = new TRectangle(10 * i, 0, 10 * i + 5, 5, 1));
    }

    // The members in order, as letters a, b, c (x for any other).
    std::string Order() const
    {
        std::string order;
        for (int i = 0; i < Group.GetCount(); ++i) {
            const TGraphic* member = Group.At(i);
            char letter = 'x';
            for (int k = 0; k < 3; ++k)
                if (member == Members[k])
                    letter = static_cast<char>('a' + k);
            order += letter;
        }
        return order;
    }

    TPicture Group{1};
    TGraphic* Members[3] = {};
};

TEST_F(ThreeMembers, ZOrderSteps)
{
    using TMove = void (TPicture::*)(TGraphic*);
    struct Case {
        const char* what;
        TMove move;
        int member;
        const char* order;
    };
    // The start of the list is the back and its end the front. From "abc", one step back for c
    // swaps it with b and gives "acb", while sending it to the back gives "cab".
    const Case cases[] = {
        {"the first one step back stays first", &TPicture::SendBackward, 0, "abc"},
        {"the last one step forward stays last", &TPicture::BringForward, 2, "abc"},
        {"the last one step back", &TPicture::SendBackward, 2, "acb"},
        {"the first one step forward", &TPicture::BringForward, 0, "bac"},
        {"the first to the front", &TPicture::BringToFront, 0, "bca"},
        {"the last to the back", &TPicture::SendToBack, 2, "cab"},
    };
    for (const Case& c : cases) {
        TGraphic* const order[] = {Members[0], Members[1], Members[2]};
        // Resets the order without deleting, so the same three graphics serve every case and no
        // case builds on the one before.
        Group.ForgetAll();
        for (TGraphic* member : order)
            Group.Add(member);
        (Group.*c.move)(Members[c.member]);
        EXPECT_EQ(Order(), c.order) << c.what;
        EXPECT_EQ(Group.GetCount(), 3) << c.what;
    }
    Group.SendBackward(nullptr);
    Group.BringForward(nullptr);
    EXPECT_EQ(Group.GetCount(), 3);
}

TEST_F(ThreeMembers, OutsidersAreInsertedByAllButSendBackward)
{
    auto* outsider = new TRectangle(0, 0, 1, 1, 1);
    // A graphic that is not a member leaves the group unchanged here, so the test still owns it
    // until BringForward puts it in.
    Group.SendBackward(outsider);
    EXPECT_EQ(Group.IndexOf(outsider), -1);
    // One step forward from nowhere is the first place.
    Group.BringForward(outsider);
    EXPECT_EQ(Order(), "xabc");
    Group.RemoveAndDelete(outsider);
    EXPECT_EQ(Order(), "abc");
}

TEST_F(ThreeMembers, NeighboursWrapAround)
{
    EXPECT_EQ(Group.NextOf(Members[2]), Members[0]);
    EXPECT_EQ(Group.PreviousOf(Members[0]), Members[2]);
    // Nothing is returned where NextOf would wrap, which lets a loop over the members end after
    // the last one.
    EXPECT_EQ(Group.NextUnlessFirst(Members[2]), nullptr);
    EXPECT_EQ(Group.NextUnlessFirst(Members[0]), Members[1]);
    TRectangle stranger(0, 0, 1, 1, 1);
    EXPECT_EQ(Group.NextOf(&stranger), nullptr);
    EXPECT_EQ(Group.PreviousOf(&stranger), nullptr);
    EXPECT_EQ(Group.NextUnlessFirst(&stranger), nullptr);

    // Once round, the member started from tried last.
    const auto any = [](TGraphic*, void*) { return true; };
    EXPECT_EQ(Group.NextThat(Members[2], any, nullptr), Members[0]);
    EXPECT_EQ(Group.PreviousThat(Members[0], any, nullptr), Members[2]);
    const auto isA = [](TGraphic* member, void* a) { return member == a; };
    EXPECT_EQ(Group.NextThat(Members[0], isA, Members[0]), Members[0]);
    EXPECT_EQ(Group.PreviousThat(Members[0], isA, Members[0]), Members[0]);
    // The start must be a member. From a stranger the search finds nothing, even with a condition
    // that accepts everything.
    EXPECT_EQ(Group.NextThat(&stranger, any, nullptr), nullptr);
    EXPECT_EQ(Group.FirstThat(isA, Members[1]), Members[1]);
    EXPECT_EQ(Group.LastThat(isA, &stranger), nullptr);
}

TEST_F(ThreeMembers, InsertingAndReplacing)
{
    auto* inserted = new TRectangle(0, 0, 1, 1, 1);
    Group.InsertAt(1, inserted);
    EXPECT_EQ(Group.IndexOf(inserted), 1);
    // RemoveAt does not delete, which is why the same rectangle can be inserted again below.
    Group.RemoveAt(1);
    EXPECT_EQ(Order(), "abc");
    // Any index outside the range appends.
    Group.InsertAt(3, inserted);
    EXPECT_EQ(Group.IndexOf(inserted), 3);
    Group.RemoveAt(3);
    Group.InsertAt(-1, inserted);
    EXPECT_EQ(Group.IndexOf(inserted), 3);
    // A null graphic is ignored, so the count stays at the three members plus the inserted one.
    Group.InsertAt(0, nullptr);
    EXPECT_EQ(Group.GetCount(), 4);

    std::vector<std::string> deleted;
    Group.ReplaceAt(3, new Member(10, 0, 11, 1, &deleted));
    EXPECT_EQ(Group.IndexOf(inserted), -1);
    TGraphic* replacement = Group.At(3);
    // Replacing a member by itself must leave it alive; the log is still empty afterwards.
    Group.ReplaceAt(3, replacement);
    auto* outside = new Member(20, 0, 21, 1, &deleted);
    // With four members, 4 is one past the last index. Nothing is replaced and the group does not
    // take the graphic, so the test deletes it itself.
    Group.ReplaceAt(4, outside);
    EXPECT_EQ(Group.IndexOf(outside), -1);
    EXPECT_TRUE(deleted.empty());
    delete outside;
    Group.DeleteAt(3);
    // The outsider at X 20 was deleted first and logged "c"; DeleteAt then deleted the replacement
    // at X 10, logging "b".
    EXPECT_EQ(deleted, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(Order(), "abc");
}

TEST_F(ThreeMembers, RemovingByTypeKeepsTheGraphics)
{
    auto* line = new TLine(0, 0, 50, 50, 1);
    Group.InsertAt(1, line);
    Group.RemoveAllOfType(TypeId::TRectangle);
    ASSERT_EQ(Group.GetCount(), 1);
    EXPECT_EQ(Group.First(), line);
    EXPECT_EQ(CornersOf(Group), (Corners{0, 0, 50, 50}));
    // The removed rectangles now belong to the test, since removal by type only unlinks them.
    for (TGraphic* member : Members)
        delete member;
}

TEST_F(ThreeMembers, FindByIdAndCopyMatching)
{
    Members[1]->SetObjectId(4711);
    EXPECT_EQ(Group.FindById(4711), Members[1]);
    EXPECT_EQ(Group.FindById(4712), nullptr);

    TPicture target(1);
    // The target gets the very same graphics, not clones. The condition keeps b at X 10 and c at X
    // 20, so the target spans 10 to 25.
    Group.CopyMatching([](TGraphic* member, void*) { return member->Left() >= 10; }, &target,
                       nullptr);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.At(0), Members[1]);
    EXPECT_EQ(CornersOf(target), (Corners{10, 0, 25, 5}));
    // Both groups now list b and c and would both delete them, so the target has to let go first.
    target.ForgetAll();
}

// Two overlapping members and one apart: hits come from the front and a
// repeated search steps through the overlap.
TEST(Group, HitsComeFromTheFrontAndStepAround)
{
    TPicture group(1);
    auto* back = new TRectangle(0, 0, 20, 20, 1);
    auto* front = new TRectangle(10, 10, 30, 30, 1);
    auto* apart = new TRectangle(50, 50, 60, 60, 1);
    group.Add(back);
    group.Add(front);
    group.Add(apart);

    const TMMIPoint overlap(15, 15);
    EXPECT_EQ(group.TopmostAt(&overlap), front);
    // The search starts after the given member and wraps: from front it passes apart, which misses
    // the point, and reaches back.
    EXPECT_EQ(group.NextAt(&overlap, front), back);
    EXPECT_EQ(group.NextAt(&overlap, back), front);
    EXPECT_EQ(group.PreviousAt(&overlap, front), back);
    EXPECT_EQ(group.PreviousAt(&overlap, back), front);

    // The point is within the group's rectangle, 0 to 60, yet on none of its members.
    const TMMIPoint nowhere(40, 40);
    EXPECT_EQ(group.TopmostAt(&nowhere), nullptr);
    EXPECT_EQ(group.NextAt(&nowhere, back), nullptr);
    EXPECT_EQ(group.TopmostAt(nullptr), nullptr);
    EXPECT_EQ(group.NextAt(nullptr, back), nullptr);

    const TPicture empty(1);
    EXPECT_EQ(empty.TopmostAt(&overlap), nullptr);
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Last(), nullptr);
}

// The run mode's display state decides whether a member can be hit: the
// states 0 to 6 can, any other cannot, and the search goes on to the
// member behind it.
TEST(Group, HitsOnlyMembersInAKnownDisplayState)
{
    struct Case {
        int State;
        bool FrontHit;
    };
    const Case cases[] = {{0, true}, {3, true}, {6, true}, {-1, false}, {7, false}};
    for (const Case& c : cases) {
        TPicture group(1);
        auto* back = new TRectangle(0, 0, 20, 20, 1);
        auto* front = new TRectangle(10, 10, 30, 30, 1);
        group.Add(back);
        group.Add(front);
        // Only the front member's state varies; the one behind stays hittable, so it shows where
        // the search goes on.
        front->SetDisplayState(c.State);
        const TMMIPoint overlap(15, 15);
        const TMMIPoint frontOnly(25, 25);
        EXPECT_EQ(group.TopmostAt(&overlap), c.FrontHit ? front : back) << "state " << c.State;
        EXPECT_EQ(group.TopmostAt(&frontOnly), c.FrontHit ? front : nullptr) << "state " << c.State;
        // With the front member skipped, the search wraps all the way round and returns the member
        // it started from.
        EXPECT_EQ(group.NextAt(&overlap, back), c.FrontHit ? front : back) << "state " << c.State;
        EXPECT_EQ(group.PreviousAt(&overlap, back), c.FrontHit ? front : back)
            << "state " << c.State;
    }
}

// The group's rectangle is made of its members' rectangles, but a label's
// text may be drawn beyond its own: there the label, and every group that
// holds it, is hit and repainted.
TEST(Group, ALabelsTextBeyondItsRectangleCountsForTheGroupsHolding)
{
    TPicture contents(1);
    auto* group = new TPicture(1);
    auto* label = new TMMILabel(10, 10, L"WWWWWW", 0);
    label->SetTextFont(1, "");
    label->SetTextHeight(40);
    label->MeasureOnDisplay(nullptr);
    group->Add(label);
    group->Add(new TRectangle(0, 0, 5, 5, 1));
    contents.Add(group);
    const RECT drawn = testing_support::DrawnLabelText(*label);
    // Guards the checks below: without a clear overhang, the tail point could fall inside the
    // rectangles and prove nothing about the text.
    ASSERT_GT(drawn.right, contents.Right() + 10) << "drawn beyond the rectangles";

    // Two units inside the text's right end, while the next point is three units past it. The hit
    // is reported as the inner group, the direct member of contents, and not as the label.
    const TMMIPoint tail(drawn.right - 2, (drawn.top + drawn.bottom) / 2);
    const TMMIPoint beyond(drawn.right + 3, tail.Y);
    EXPECT_EQ(contents.TopmostAt(&tail), group);
    EXPECT_EQ(contents.TopmostAt(&beyond), nullptr);
    // Starts 4 units before the text's end, and the overhang exceeds 10, so it touches the drawn
    // text but none of the rectangles.
    const TMathRect tailOnly(drawn.right - 4, drawn.top, drawn.right + 20, drawn.bottom);
    const TMathRect besideIt(drawn.right + 2, drawn.top, drawn.right + 20, drawn.bottom);
    EXPECT_TRUE(contents.IntersectsRect(&tailOnly));
    EXPECT_FALSE(contents.IntersectsRect(&besideIt));
}

// Counts the extents it was asked to compute.
class ExtentMember : public TRectangle {
  public:
    ExtentMember() : TRectangle(0, 0, 1, 1, 1) {}
    // Counts instead of computing, so the number shows whether the group forwarded the call.
    void ComputeRuntimeExtent() override { ++Computed; }
    int Computed = 0;
};

TEST(Group, AttributesGoWithTheMembersAndOnlyMembersWithThemComputeExtents)
{
    TPicture group(1);
    auto* with = new ExtentMember;
    auto* without = new ExtentMember;
    group.Add(with);
    group.Add(without);
    // Only this member gets an interface, which is what the group looks at when it chooses whose
    // extents to compute.
    with->GetOrCreateInterface();
    group.GetOrCreateInterface();

    group.ComputeRuntimeExtent();
    EXPECT_EQ(with->Computed, 1);
    EXPECT_EQ(without->Computed, 0);

    group.DeleteAttributes();
    EXPECT_EQ(group.GetInterface(), nullptr);
    EXPECT_EQ(with->GetInterface(), nullptr);
}

TEST(Group, NarrowTextIsCutToTheBuffer)
{
    TPicture group(1);
    group.Add(new Member(0, 0, 1, 1, nullptr, L"ab"));
    group.Add(new Member(0, 0, 1, 1, nullptr, L"cde"));
    char text[16] = "old";
    // In contrast to GetTextW, the narrow version starts at the beginning of the buffer, so "old"
    // is overwritten.
    group.GetText(text, 16);
    EXPECT_STREQ(text, "abcde");
    char cut[5] = "";
    // The size includes the terminator: 5 leaves room for four characters, "ab" and then "cd".
    group.GetText(cut, 5);
    EXPECT_STREQ(cut, "abcd");
}

// A buffer shorter than the members' texts: they stop at its end, the
// terminator included.
TEST(Group, WideTextStopsAtTheBuffer)
{
    // Static, as the members store only the pointer. Two texts of 40000 exceed the limit of 50000,
    // so the second is cut after 10000 characters.
    static const std::wstring longText(40000, L'x');
    TPicture group(1);
    group.Add(new Member(0, 0, 1, 1, nullptr, longText.c_str()));
    group.Add(new Member(0, 0, 1, 1, nullptr, longText.c_str()));
    constexpr unsigned Size = 50000;
    constexpr wchar_t Guard = L'#';
    // Room for the text and its terminator, then 64 guard characters that reveal any write past
    // the end.
    std::vector<wchar_t> buffer(Size + 1 + 64, Guard);
    // The group appends after existing text, so the buffer needs a terminator at its start; the
    // guard characters contain none.
    buffer[0] = L'\0';
    group.GetTextW(buffer.data(), Size);
    EXPECT_EQ(std::wcslen(buffer.data()), Size);
    for (std::size_t i = Size + 1; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], Guard) << i;
}

TEST_F(HandleGroup, LoneLineKeepsItsEndHandles)
{
    TPolymark marks(1);
    TPicture line(1);
    line.Add(new TLine(0, 0, 40, 20, 1));
    line.BuildSelectionHandles(&marks);
    ASSERT_EQ(marks.GetCount(), 2);
    // The 5 by 5 handle is centred on each end of the line: 0 gives -2 to 3, 40 gives 38 to 43.
    EXPECT_EQ(CornersOf(*marks.At(0)), (Corners{-2, -2, 3, 3}));
    EXPECT_EQ(CornersOf(*marks.At(1)), (Corners{38, 18, 43, 23}));

    // Any other group: the eight handles around it and one anchor mark for
    // each member.
    TPicture pair(1);
    pair.Add(new TLine(0, 0, 40, 20, 1));
    pair.Add(new TRectangle(50, 0, 60, 20, 1));
    pair.BuildSelectionHandles(&marks);
    // Ten and not twelve: building the handles again replaces the two left in marks by the
    // previous call.
    ASSERT_EQ(marks.GetCount(), 10);
    EXPECT_EQ(marks.At(8)->GetObjectId(), 8u);
    EXPECT_EQ(marks.At(9)->GetObjectId(), 8u);
}

TEST(RegionGroup, BoundsOfTheMembersAreAtLeastOneUnitWide)
{
    TPicture group(1);
    group.Add(new TRectangle(0, 0, 10, 10, 1));
    group.Add(new TLine(20, 5, 40, 5, 1));
    TMMIRegion region(1);
    group.AddBoundsToRegion(&region);
    ASSERT_EQ(region.GetCount(), 2);
    EXPECT_EQ(region.At(0)->IsA(), TypeId::TRectangle);
    EXPECT_EQ(CornersOf(*region.At(0)), (Corners{0, 0, 10, 10}));
    // The line is horizontal and has no height, so its bottom is moved from 5 to 6. An empty
    // rectangle would add no area to the region.
    EXPECT_EQ(CornersOf(*region.At(1)), (Corners{20, 5, 40, 6}));
    EXPECT_EQ(CornersOf(region), (Corners{0, 0, 40, 10}));
}

TEST(RegionGroup, RegionIsTheUnionOfTheMembersOutlines)
{
    TMMIRegion region(1);
    region.Add(new TLine(0, 50, 100, 50, 1));
    region.Add(new TRectangle(60, 0, 80, 20, 1));
    EXPECT_TRUE(region.ContainsPoint(TMMIPoint(10, 50)));
    EXPECT_TRUE(region.ContainsPoint(TMMIPoint(70, 10)));
    // The point is inside the rectangle around both members, 0, 0 to 100, 50, but on neither
    // outline, so the union must not contain it.
    EXPECT_FALSE(region.ContainsPoint(TMMIPoint(10, 10)));
}

} // namespace
