#include "shapes/MMIRegion.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"

#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

using Corners = std::array<int, 4>;

Corners CornersOf(const TMathRect& r)
{
    return {r.FirstCorner().X, r.FirstCorner().Y, r.SecondCorner().X, r.SecondCorner().Y};
}

// A member that reports its deletion, its text and the text pens it gets.
class Member : public TRectangle {
  public:
    Member(int x1, int y1, int x2, int y2, std::vector<std::string>* deleted = nullptr,
           const wchar_t* text = L"")
        : TRectangle(x1, y1, x2, y2, 1), Deleted(deleted), Text(text)
    {}
    ~Member() override
    {
        if (Deleted != nullptr)
            Deleted->push_back(std::string(1, static_cast<char>('a' + FirstCorner().X / 10)));
    }

    TGraphic* Clone() const override
    {
        auto* copy = new Member(0, 0, 0, 0, nullptr, Text);
        copy->Assign(this);
        return copy;
    }
    int GetTextLength() const override { return static_cast<int>(std::wcslen(Text)); }
    void GetTextW(wchar_t* out, unsigned short size) const override
    {
        std::wcsncpy(out, Text, size);
        out[size - 1] = L'\0';
    }
    void SetTextPen(TTextPen* textPen) override { PensGiven.push_back(textPen); }

    std::vector<TTextPen*> PensGiven;

  private:
    std::vector<std::string>* Deleted;
    const wchar_t* Text;
};

TEST(Group, RectangleFollowsTheMembers)
{
    TPicture group(1);
    group.Add(new TRectangle(10, 10, 20, 20, 1));
    EXPECT_EQ(CornersOf(group), (Corners{10, 10, 20, 20}));
    group.Add(new TRectangle(5, 15, 12, 40, 1));
    EXPECT_EQ(CornersOf(group), (Corners{5, 10, 20, 40}));

    TGraphic* second = group.At(1);
    group.Remove(second);
    delete second;
    EXPECT_EQ(group.GetCount(), 1);
    EXPECT_EQ(CornersOf(group), (Corners{10, 10, 20, 20}));

    group.DeleteAll();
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
    const TRectangle stranger(0, 0, 1, 1, 1);
    EXPECT_EQ(group.IndexOf(&stranger), -1);
    EXPECT_EQ(group.FindNode(&stranger), nullptr);

    std::vector<TGraphic*> visited;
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
        group.Add(new Member(20, 0, 21, 1, &deleted));
    }
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Group, ForgetAllAndRemoveLetMembersGo)
{
    std::vector<std::string> deleted;
    auto kept = std::make_unique<Member>(0, 0, 1, 1, &deleted);
    auto removed = std::make_unique<Member>(10, 0, 11, 1, &deleted);
    {
        TPicture group(1);
        group.Add(kept.get());
        group.Add(removed.get());
        group.Remove(removed.get());
        EXPECT_EQ(group.GetCount(), 1);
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
    wchar_t text[16] = L">";
    group.GetTextW(text, 16);
    EXPECT_STREQ(text, L">abcde");

    wchar_t short_[4] = L"";
    group.GetTextW(short_, 4);
    EXPECT_STREQ(short_, L"abc");
}

TEST(Group, TextLengthIsASixteenBitCount)
{
    static const std::wstring longText(40000, L'x');
    TPicture group(1);
    group.Add(new Member(0, 0, 1, 1, nullptr, longText.c_str()));
    group.Add(new Member(0, 0, 1, 1, nullptr, longText.c_str()));
    EXPECT_EQ(group.GetTextLength(), 80000 - 65536);
}

TEST(Group, TextPenGoesToTheGroupAndItsMembers)
{
    TPicture group(0);
    ASSERT_NE(group.GetTextPen(), gDefaultTextPen);
    auto* member = new Member(0, 0, 1, 1);
    group.Add(member);

    const TMMIColor red(scRed);
    TTextPen pen(&red, nullptr);
    group.SetTextPen(&pen);
    ASSERT_NE(group.GetTextPen(), &pen);
    EXPECT_TRUE(group.GetTextPen()->IsEqual(pen));
    EXPECT_EQ(member->PensGiven, (std::vector<TTextPen*>{&pen}));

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
    HandleGroup()
    {
        TPolymark::SetFirstHandleSize(TMMIPoint(5, 5));
        TPolymark::SetSecondHandleSize(TMMIPoint(3, 3));
    }
};

TEST_F(HandleGroup, HandlesAreCentredClonesOfThePrototypes)
{
    TPolymark marks(1);
    marks.AddHandle(TMMIPoint(10, 10));
    marks.AddSecondHandle(TMMIPoint(40, 20));
    ASSERT_EQ(marks.GetCount(), 2);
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

    marks.AddHandle(TMMIPoint(0, 0));
    const std::unique_ptr<TGraphic> copy(marks.Clone());
    auto& copied = static_cast<TPolymark&>(*copy);
    EXPECT_EQ(copied.GetCount(), 1);
    EXPECT_NE(copied.At(0), marks.At(0));
    EXPECT_NE(copied.GetFirstPrototype(), marks.GetFirstPrototype());
    EXPECT_EQ(CornersOf(*copied.GetFirstPrototype()), (Corners{0, 0, 5, 5}));

    // Resizing the program-wide prototypes reaches handle groups made later.
    TPolymark::SetFirstHandleSize(TMMIPoint(9, 7));
    EXPECT_EQ(CornersOf(*marks.GetFirstPrototype()), (Corners{0, 0, 5, 5}));
    const TPolymark later(1);
    EXPECT_EQ(CornersOf(*later.GetFirstPrototype()), (Corners{0, 0, 9, 7}));
}

TEST(RegionGroup, OwnToolsAreAOneUnitPenAndGreyBrush)
{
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
    EXPECT_FALSE(group.ContainsPoint(TMMIPoint(15, 5)));
}

} // namespace
