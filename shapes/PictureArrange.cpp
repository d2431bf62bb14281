// Arranging a group's members against each other: alignment, matching and
// scaled sizes, even spacing. The reference is the group's rectangle or the
// extremes among the members, taken before any member moves.

#include "foundation/WrapArithmetic.h"
#include "shapes/Picture.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// No matched size exceeds this.
constexpr int LargestMatchedSize = 0x7FFF;

// Halving drops the odd unit: a member at left 10 with width 5 has its centre at 12. SpaceEvenly
// subtracts the same half when it places a member, so the centre lands exactly on the computed
// position.
int HorizontalCentre(const TGraphic* member) { return member->Width() / 2 + member->Left(); }
int VerticalCentre(const TGraphic* member) { return member->Height() / 2 + member->Top(); }

} // namespace

void TPicture::AlignLefts()
{
    const int left = Left();
    VisitMembers([left](TGraphic* member) { member->MoveTo(TMMIPoint(left, member->Top())); });
    RecalcBounds();
}

// MoveTo takes the top left corner, so the shared right edge is turned into a left edge for each
// member: with the right edge at 200, a member 30 wide goes to left 170 and keeps its top.
// AlignBottoms does the same with heights.
void TPicture::AlignRights()
{
    const int right = Right();
    VisitMembers([right](TGraphic* member) {
        member->MoveTo(TMMIPoint(WrapSub(right, member->Width()), member->Top()));
    });
    RecalcBounds();
}

void TPicture::AlignTops()
{
    const int top = Top();
    VisitMembers([top](TGraphic* member) { member->MoveTo(TMMIPoint(member->Left(), top)); });
    RecalcBounds();
}

void TPicture::AlignBottoms()
{
    const int bottom = Bottom();
    VisitMembers([bottom](TGraphic* member) {
        member->MoveTo(TMMIPoint(member->Left(), WrapSub(bottom, member->Height())));
    });
    RecalcBounds();
}

// Only X comes from the group's centre; each member passes its own centre's Y back, so it slides
// sideways and never up or down. AlignVerticalCenters exchanges the axes.
void TPicture::AlignHorizontalCenters()
{
    TMMIPoint centre;
    GetCenter(centre);
    VisitMembers([&centre](TGraphic* member) {
        TMMIPoint own;
        member->GetCenter(own);
        member->CenterAt(TMMIPoint(centre.X, own.Y));
    });
    RecalcBounds();
}

void TPicture::AlignVerticalCenters()
{
    TMMIPoint centre;
    GetCenter(centre);
    VisitMembers([&centre](TGraphic* member) {
        TMMIPoint own;
        member->GetCenter(own);
        member->CenterAt(TMMIPoint(own.X, centre.Y));
    });
    RecalcBounds();
}

// The first pass finds the width and the second sets each right edge to the left edge plus that
// width, so left edges stay put. Starting from LargestMatchedSize also caps the result: widths
// 40000 and 50000 both become 32767.
void TPicture::MatchWidthsToNarrowest()
{
    int width = LargestMatchedSize;
    VisitMembers([&width](TGraphic* member) { width = std::min(width, member->Width()); });
    VisitMembers([width](TGraphic* member) { member->SetRight(WrapAdd(member->Left(), width)); });
    RecalcBounds();
}

// The search has to finish before any member is resized, hence two passes. Without members the
// width stays 0 and the second pass touches nothing.
void TPicture::MatchWidthsToWidest()
{
    int width = 0;
    VisitMembers([&width](TGraphic* member) { width = std::max(width, member->Width()); });
    VisitMembers([width](TGraphic* member) { member->SetRight(WrapAdd(member->Left(), width)); });
    RecalcBounds();
}

void TPicture::MatchHeightsToShortest()
{
    int height = LargestMatchedSize;
    VisitMembers([&height](TGraphic* member) { height = std::min(height, member->Height()); });
    VisitMembers([height](TGraphic* member) { member->SetBottom(WrapAdd(member->Top(), height)); });
    RecalcBounds();
}

void TPicture::MatchHeightsToTallest()
{
    int height = 0;
    VisitMembers([&height](TGraphic* member) { height = std::max(height, member->Height()); });
    VisitMembers([height](TGraphic* member) { member->SetBottom(WrapAdd(member->Top(), height)); });
    RecalcBounds();
}

void TPicture::ScaleMembersToWidth(int width) { ScaleMembersTo(width, -1); }

void TPicture::ScaleMembersToHeight(int height) { ScaleMembersTo(-1, height); }

// The members first go to left 0, keeping their tops, and are then scaled; ScaleMembersToWidth
// scales them from where they stand.
void TPicture::SetMemberWidths(int width)
{
    VisitMembers([](TGraphic* member) { member->MoveTo(TMMIPoint(0, member->Top())); });
    ScaleMembersTo(width, -1);
}

void TPicture::SetMemberHeights(int height)
{
    VisitMembers([](TGraphic* member) { member->MoveTo(TMMIPoint(member->Left(), 0)); });
    ScaleMembersTo(-1, height);
}

// A negative value means no size is given for that direction. When both are negative no member is
// scaled, but the bounds are still recomputed.
void TPicture::ScaleMembersTo(int width, int height)
{
    if (width >= 0 || height >= 0)
        VisitMembers([width, height](TGraphic* member) {
            member->ScaleToSize(width, height);
        });
    RecalcBounds();
}

void TPicture::SpaceEvenlyHorizontally() { SpaceEvenly(true); }

void TPicture::SpaceEvenlyVertically() { SpaceEvenly(false); }

void TPicture::SpaceEvenly(bool horizontal)
{
    // One member or none has nothing to spread between.
    if (MemberCount < 2)
        return;
    const auto centreOf = horizontal ? HorizontalCentre : VerticalCentre;
    std::vector<std::pair<int, TGraphic*>> sorted;
    sorted.reserve(static_cast<std::size_t>(MemberCount));
    VisitMembers([&](TGraphic* member) { sorted.emplace_back(centreOf(member), member); });
    // The stable sort keeps members with equal centres in visiting order, so the same group always
    // gets the same result.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const int first = sorted.front().first;
    const int last = sorted.back().first;
    const int gaps = MemberCount - 1;
    // The distance between the outer centres is cut into whole steps, and the remainder goes out
    // one unit at a time to the first gaps. Centres 0, 2, 5 and 11 give three gaps, step 3 and
    // rest 2, so the inner members move to 4 and 8, leaving gaps of 4, 4 and 3.
    const int step = WrapSub(last, first) / gaps;
    int rest = WrapSub(last, first) % gaps;
    int position = first;
    for (const auto& [centre, member] : sorted) {
        // The outer members, and any centred on them, stay.
        if (centre == first || centre == last)
            continue;
        position = WrapAdd(position, step + (rest != 0 ? 1 : 0));
        if (horizontal)
            member->MoveTo(TMMIPoint(WrapSub(position, member->Width() / 2), member->Top()));
        else
            member->MoveTo(TMMIPoint(member->Left(), WrapSub(position, member->Height() / 2)));
        rest = std::max(rest - 1, 0);
    }
    RecalcBounds();
}

// Sorts the caller's array in place, by left edge or, when byLeft is 0, by top edge. The array
// must hold at least MemberCount valid pointers.
void TPicture::SortMembers(TGraphic** members, int byLeft) const
{
    if (members == nullptr || MemberCount <= 2)
        return;
    const auto key = [byLeft](const TGraphic* member) {
        return byLeft != 0 ? member->Left() : member->Top();
    };
    // After pass i, slot i holds the smallest remaining key: 30, 10, 20 becomes 10, 30, 20 and
    // then 10, 20, 30.
    for (int i = 0; i < MemberCount; ++i)
        for (int j = i + 1; j < MemberCount; ++j)
            if (key(members[j]) < key(members[i]))
                std::swap(members[i], members[j]);
}

TGraphic* TPicture::FindOrDiscard(TGraphic* object, int) const { return object; }
