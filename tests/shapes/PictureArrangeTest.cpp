/*
 * Runs the arranging operations of a TPicture group on members of known corners and compares where
 * they end up. A table gives most operations a list of corners before and after, and one
 * parameterized test builds a new group from the first list, applies the operation and compares
 * the second. The single tests below it cover what the table cannot show: pen width, groups of one
 * member or none, the group's own rectangle and the sorting of a caller's array. Corners read
 * left, top, right, bottom throughout.
 */
#include "GroupFixtures.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace group_fixtures;

// One row of the table. Name becomes part of the test's name, so it has to be unique and made of
// letters and digits; googletest rejects a duplicate. After lists the members in the same order as
// Before, whatever their new positions.
struct ArrangeCase {
    std::string Name;
    std::function<void(TPicture&)> Arrange;
    CornerList Before;
    CornerList After;
};

class Arrange : public testing::TestWithParam<ArrangeCase> {};

// The corners are read back in member order, so the test also fails if an operation reorders the
// group. In the horizontal spacing case the member added first stays first, although it lies third
// from the left.
TEST_P(Arrange, MovesAndSizesTheMembers)
{
    const ArrangeCase& c = GetParam();
    auto group = GroupOf(c.Before);
    c.Arrange(*group);
    EXPECT_EQ(MemberCorners(*group), c.After);
}

// Three members with left edges 10, 40, 25 (and tops 10, 40, 25).
const CornerList Staggered = {{10, 0, 30, 10}, {40, 20, 60, 30}, {25, 40, 45, 50}};
// Staggered with x and y exchanged, so the vertical operations can be checked with the same
// numbers as the horizontal ones.
const CornerList StaggeredDown = {{0, 10, 10, 30}, {20, 40, 30, 60}, {40, 25, 50, 45}};
// Widths 50, 20, 80 and heights 5, 20, 10.
const CornerList Sizes = {{0, 0, 50, 5}, {60, 0, 80, 20}, {100, 0, 180, 10}};

// Aligning moves a member and keeps its size: with AlignRights, 10..30 becomes 40..60. Matching
// keeps the left or top edge and moves the opposite one: with the widest at 80, the member at
// 60..80 becomes 60..140. Scaling works the same way from the left or top edge, while
// SetMemberWidths and SetMemberHeights also bring that edge to 0. The lambda at the end turns Name
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Group, Arrange,
    testing::Values(
        ArrangeCase{"AlignLefts",
                    [](TPicture& g) { g.AlignLefts(); },
                    Staggered,
                    {{10, 0, 30, 10}, {10, 20, 30, 30}, {10, 40, 30, 50}}},
        ArrangeCase{"AlignRights",
                    [](TPicture& g) { g.AlignRights(); },
                    Staggered,
                    {{40, 0, 60, 10}, {40, 20, 60, 30}, {40, 40, 60, 50}}},
        ArrangeCase{"AlignTops",
                    [](TPicture& g) { g.AlignTops(); },
                    StaggeredDown,
                    {{0, 10, 10, 30}, {20, 10, 30, 30}, {40, 10, 50, 30}}},
        ArrangeCase{"AlignBottoms",
                    [](TPicture& g) { g.AlignBottoms(); },
                    StaggeredDown,
                    {{0, 40, 10, 60}, {20, 40, 30, 60}, {40, 40, 50, 60}}},
        // The group spans 10 .. 60: centre x 35.
        ArrangeCase{"AlignHorizontalCenters",
                    [](TPicture& g) { g.AlignHorizontalCenters(); },
                    Staggered,
                    {{25, 0, 45, 10}, {25, 20, 45, 30}, {25, 40, 45, 50}}},
        ArrangeCase{"AlignVerticalCenters",
                    [](TPicture& g) { g.AlignVerticalCenters(); },
                    StaggeredDown,
                    {{0, 25, 10, 45}, {20, 25, 30, 45}, {40, 25, 50, 45}}},
        ArrangeCase{"MatchWidthsToNarrowest",
                    [](TPicture& g) { g.MatchWidthsToNarrowest(); },
                    Sizes,
                    {{0, 0, 20, 5}, {60, 0, 80, 20}, {100, 0, 120, 10}}},
        ArrangeCase{"MatchWidthsToWidest",
                    [](TPicture& g) { g.MatchWidthsToWidest(); },
                    Sizes,
                    {{0, 0, 80, 5}, {60, 0, 140, 20}, {100, 0, 180, 10}}},
        ArrangeCase{"MatchHeightsToShortest",
                    [](TPicture& g) { g.MatchHeightsToShortest(); },
                    Sizes,
                    {{0, 0, 50, 5}, {60, 0, 80, 5}, {100, 0, 180, 5}}},
        ArrangeCase{"MatchHeightsToTallest",
                    [](TPicture& g) { g.MatchHeightsToTallest(); },
                    Sizes,
                    {{0, 0, 50, 20}, {60, 0, 80, 20}, {100, 0, 180, 20}}},
        // Exactly the size, where a whole percentage of 100 / 30 (333) would
        // give 99.
        ArrangeCase{"ScaleMembersToWidth",
                    [](TPicture& g) { g.ScaleMembersToWidth(100); },
                    {{0, 0, 30, 10}, {0, 20, 50, 30}},
                    {{0, 0, 100, 10}, {0, 20, 100, 30}}},
        ArrangeCase{"ScaleMembersToHeight",
                    [](TPicture& g) { g.ScaleMembersToHeight(100); },
                    {{0, 0, 10, 30}},
                    {{0, 0, 10, 100}}},
        // A member of no width keeps it.
        ArrangeCase{"ScaleMembersToWidthOfAnEmptyMember",
                    [](TPicture& g) { g.ScaleMembersToWidth(100); },
                    {{5, 0, 5, 10}},
                    {{5, 0, 5, 10}}},
        ArrangeCase{"ScaleMembersToANegativeWidth",
                    [](TPicture& g) { g.ScaleMembersToWidth(-1); },
                    {{5, 0, 35, 10}},
                    {{5, 0, 35, 10}}},
        // Every left edge goes to 0 before the scaling.
        ArrangeCase{"SetMemberWidths",
                    [](TPicture& g) { g.SetMemberWidths(100); },
                    {{20, 5, 50, 15}, {70, 30, 120, 40}},
                    {{0, 5, 100, 15}, {0, 30, 100, 40}}},
        ArrangeCase{"SetMemberHeights",
                    [](TPicture& g) { g.SetMemberHeights(100); },
                    {{5, 20, 15, 50}},
                    {{5, 0, 15, 100}}},
        // Centres 0, 10, 50, 100 (width 20), added out of order: step 33 and
        // rest 1 move the inner centres to 34 and 67.
        ArrangeCase{"SpaceEvenlyHorizontally",
                    [](TPicture& g) { g.SpaceEvenlyHorizontally(); },
                    {{40, 0, 60, 10}, {-10, 0, 10, 10}, {90, 0, 110, 10}, {0, 0, 20, 10}},
                    {{57, 0, 77, 10}, {-10, 0, 10, 10}, {90, 0, 110, 10}, {24, 0, 44, 10}}},
        // Centres 0, 0, 40, 90: the members on the outer centres stay, the
        // one at 40 goes to 30; a skipped member does not advance the step.
        ArrangeCase{"SpaceEvenlyVertically",
                    [](TPicture& g) { g.SpaceEvenlyVertically(); },
                    {{0, -5, 10, 5}, {20, -5, 30, 5}, {0, 35, 10, 45}, {0, 85, 10, 95}},
                    {{0, -5, 10, 5}, {20, -5, 30, 5}, {0, 25, 10, 35}, {0, 85, 10, 95}}},
        ArrangeCase{"SpaceEvenlyTwoMembers",
                    [](TPicture& g) { g.SpaceEvenlyHorizontally(); },
                    {{0, 0, 10, 10}, {50, 0, 60, 10}},
                    {{0, 0, 10, 10}, {50, 0, 60, 10}}}),
    [](const testing::TestParamInfo<ArrangeCase>& info) { return info.param.Name; });

// A member with a wide pen widens the group's edge: the others align to the
// outer edge of its pen.
TEST(GroupArrange, WidePenSetsTheEdgeOutsideTheShape)
{
    // The pen of 4 puts the group's left edge at 7, which is 3 outside the shape's own 10. Both
    // members land on it, the one with the wide pen too: 10..30 and 40..60 both become 7..27.
    auto group = GroupOf({{10, 0, 30, 10}, {40, 20, 60, 30}});
    group->At(0)->SetPenWidth(4);
    // The pen was set on the member directly, so the group's rectangle is recomputed before
    // AlignLefts takes its edge from there.
    group->RecalcBounds();
    group->AlignLefts();
    EXPECT_EQ(MemberCorners(*group), (CornerList{{7, 0, 27, 10}, {7, 20, 27, 30}}));
}

// Spreading divides by the member count less one: one member or none has
// nothing to spread, and the group stays as it was.
TEST(GroupArrange, SpacingFewerThanTwoMembersLeavesTheGroup)
{
    // The divisor would be -1 for the empty group and 0 for the group of one, so the second would
    // divide by zero without the early way out.
    for (const CornerList& members : {CornerList{}, CornerList{{5, 5, 15, 25}}}) {
        auto group = GroupOf(members);
        // The group's own rectangle is compared as well, since it could change even where no
        // member moved.
        const Corners before = CornersOf(*group);
        group->SpaceEvenlyHorizontally();
        group->SpaceEvenlyVertically();
        EXPECT_EQ(MemberCorners(*group), members);
        EXPECT_EQ(CornersOf(*group), before);
    }
}

// With one member or none there is nothing to arrange against: aligning,
// matching and spacing leave the members where they are.
TEST(GroupArrange, OneMemberOrNoneStaysAsItIs)
{
    // The operations that take a size are left out on purpose: ScaleMembersToHeight and
    // SetMemberHeights do change a single member, as their cases in the table show. The names here
    // just label a failure.
    const std::vector<std::pair<std::string, std::function<void(TPicture&)>>> operations = {
        {"AlignLefts", [](TPicture& g) { g.AlignLefts(); }},
        {"AlignRights", [](TPicture& g) { g.AlignRights(); }},
        {"AlignTops", [](TPicture& g) { g.AlignTops(); }},
        {"AlignBottoms", [](TPicture& g) { g.AlignBottoms(); }},
        {"AlignHorizontalCenters", [](TPicture& g) { g.AlignHorizontalCenters(); }},
        {"AlignVerticalCenters", [](TPicture& g) { g.AlignVerticalCenters(); }},
        {"MatchWidthsToNarrowest", [](TPicture& g) { g.MatchWidthsToNarrowest(); }},
        {"MatchWidthsToWidest", [](TPicture& g) { g.MatchWidthsToWidest(); }},
        {"MatchHeightsToShortest", [](TPicture& g) { g.MatchHeightsToShortest(); }},
        {"MatchHeightsToTallest", [](TPicture& g) { g.MatchHeightsToTallest(); }},
        {"SpaceEvenlyHorizontally", [](TPicture& g) { g.SpaceEvenlyHorizontally(); }},
        {"SpaceEvenlyVertically", [](TPicture& g) { g.SpaceEvenlyVertically(); }},
    };
    for (const CornerList& members : {CornerList{}, CornerList{{5, 7, 25, 19}}})
        for (const auto& [name, arrange] : operations) {
            // A new group for every operation, so a change made by one cannot carry over into the
            // next or be undone by it.
            auto group = GroupOf(members);
            arrange(*group);
            EXPECT_EQ(MemberCorners(*group), members) << name;
        }
}

// The answer is the pointer passed in: a member comes back as itself when asked with 0, and null
// stays null when asked with 1.
TEST(GroupArrange, FindOrDiscardAnswersTheObject)
{
    auto group = GroupOf(Staggered);
    TGraphic* member = group->At(1);
    EXPECT_EQ(group->FindOrDiscard(member, 0), member);
    EXPECT_EQ(group->FindOrDiscard(nullptr, 1), nullptr);
}

// The test never calls RecalcBounds, so the operations must do it themselves. AlignLefts brings
// the three members, each 20 wide, to 10..30 and leaves the tops and bottoms spanning 0..50.
// Matching widths then changes nothing, and SetMemberHeights moves the tops to 0 with height 20,
// which gives 0..20.
TEST(GroupArrange, ArrangingRecomputesTheGroupsRectangle)
{
    auto group = GroupOf(Staggered);
    group->AlignLefts();
    EXPECT_EQ(CornersOf(*group), (Corners{10, 0, 30, 50}));
    group->MatchWidthsToWidest();
    group->SetMemberHeights(20);
    EXPECT_EQ(CornersOf(*group), (Corners{10, 0, 30, 20}));
}

// Order holds the members' indexes in the group, listed as the sorted array should have them.
// ByLeft is 1 to sort by left edge and 0 to sort by top edge.
struct SortCase {
    CornerList Members;
    int ByLeft;
    std::vector<int> Order;
};

// By left the keys are 30, 10, 20, 10: members 1 and 3 tie at 10 and come out as 1, 3, which is
// the order of their indexes and of their tops alike. By top the keys are 5, 0, 9, 1, which puts
// member 0 ahead of member 2.
TEST(GroupArrange, SortMembersByLeftOrTop)
{
    const SortCase cases[] = {
        {{{30, 5, 40, 10}, {10, 0, 20, 10}, {20, 9, 30, 10}, {10, 1, 15, 10}}, 1, {1, 3, 2, 0}},
        {{{30, 5, 40, 10}, {10, 0, 20, 10}, {20, 9, 30, 10}, {10, 1, 15, 10}}, 0, {1, 3, 0, 2}},
        // Two members are left as they are.
        {{{30, 0, 40, 10}, {10, 0, 20, 10}}, 1, {0, 1}},
    };
    for (const SortCase& c : cases) {
        auto group = GroupOf(c.Members);
        std::vector<TGraphic*> array;
        for (int i = 0; i < group->GetCount(); ++i)
            array.push_back(group->At(i));
        // SortMembers is given no length, so the array must hold one pointer for each member of
        // the group. It reorders the pointers in place.
        group->SortMembers(array.data(), c.ByLeft);
        // IndexOf turns the sorted pointers back into indexes, which works because the group
        // itself keeps its order.
        std::vector<int> order;
        for (TGraphic* member : array)
            order.push_back(group->IndexOf(member));
        EXPECT_EQ(order, c.Order) << "byLeft " << c.ByLeft;
        // The group's own order stays.
        EXPECT_EQ(MemberCorners(*group), c.Members);
    }
}

} // namespace
