/*
 * Implements a group of graphics as a circular, doubly linked list. LastNode is the only way in:
 * its Next is the first member, and MemberCount, not a null pointer, ends each walk. Drawing runs
 * from first to last, so the last member lies on top and hit tests start there. LinkBefore and
 * UnlinkNode make the changes to the links; most callers then bring the rectangle up to date, with
 * ExtendBounds after an insertion and RecalcBounds after a removal. Removing a member leaves the
 * graphic alive, while deleting, assigning and destroying the group go through DeleteMember.
 */
#include "shapes/Picture.h"

#include "foundation/streams/FileVersion.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "owl/OwnedPointer.h"
#include "shapes/MMIRegion.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <vector>

namespace {

const owl::TStreamRegistration<TPicture> PictureRegistration;

// The first file version that stores the display mode.
constexpr const char* DisplayModeVersion = "A8.3n";

// Whether the member holds the point (reaches into the rectangle).
bool MemberHolds(TGraphic* member, void* point)
{
    // The cast relies on the caller having passed a TMMIPoint as user data; MemberReaches expects
    // a TMathRect in the same way.
    return member->ContainsPoint(*static_cast<const TMMIPoint*>(point));
}

bool MemberReaches(TGraphic* member, void* rect)
{
    return member->IntersectsRect(static_cast<const TMathRect*>(rect));
}

// Whether the point hits the member: one the run mode shows in a state
// it does not know is never hit.
bool IsHitBy(TGraphic* member, void* point)
{
    return member != nullptr && member->HasValidDisplayState() && MemberHolds(member, point);
}

} // namespace

TPicture::TPicture(int sharedTools) : TShape(0, 0, 0, 0, sharedTools)
{
    if (sharedTools == 0)
        TextPen = new TTextPen(nullptr, nullptr);
}

TPicture::TPicture(owl::streamable_init) : TShape(owl::streamableInit) {}

// A derived class's DeleteMember is no longer reached from here, so a class that lets its members
// go differently must empty the list in its own destructor.
TPicture::~TPicture() { DeleteAll(); }

TGraphic* TPicture::Clone() const
{
    auto* copy = new TPicture(1);
    copy->Assign(this);
    return copy;
}

// The group is hit by its own shape or by any one member. The const_cast only fits the predicate's
// void* parameter; the point is not changed.
bool TPicture::ContainsPoint(const TMMIPoint& point) const
{
    return TShape::ContainsPoint(point)
        || FirstThat(MemberHolds, const_cast<TMMIPoint*>(&point)) != nullptr;
}

bool TPicture::IntersectsRect(const TMathRect* r) const
{
    return TShape::IntersectsRect(r)
        || FirstThat(MemberReaches, const_cast<TMathRect*>(r)) != nullptr;
}

// Answers 1 unless some member answers 0, so an empty group counts as primary. HasText is the
// opposite case: it needs one member that says yes, and an empty group answers 0.
int TPicture::IsPrimaryGraphic() const
{
    return FirstThat([](TGraphic* member, void*) { return member->IsPrimaryGraphic() == 0; },
                     nullptr)
            == nullptr
        ? 1
        : 0;
}

int TPicture::HasText() const
{
    return FirstThat([](TGraphic* member, void*) { return member->HasText() != 0; }, nullptr)
            != nullptr
        ? 1
        : 0;
}

void TPicture::DeleteAttributes()
{
    TGraphic::DeleteAttributes();
    ForEach([](TGraphic* member, void*) { member->DeleteAttributes(); }, nullptr);
}

void TPicture::ComputeRuntimeExtent()
{
    ForEach(
        [](TGraphic* member, void*) {
            if (member->GetInterface() != nullptr)
                member->ComputeRuntimeExtent();
        },
        nullptr);
}

// The group ends up with either the shared default pen, for null or the default itself, or a clone
// of its own. The clone is made before the old pen is deleted, so the group's current pen may be
// passed in.
void TPicture::SetTextPen(TTextPen* textPen)
{
    TTextPen* next =
        (textPen == nullptr || textPen == gDefaultTextPen) ? gDefaultTextPen : textPen->Clone();
    if (OwnsTextPen())
        delete TextPen;
    TextPen = next;
}

void TPicture::BuildSelectionHandles(TPolymark* marks) const
{
    if (marks == nullptr)
        return;
    const TGraphic* only = MemberCount == 1 ? First() : nullptr;
    // A group of a single line offers the line's own sizing handles instead of the handles of a
    // surrounding rectangle.
    if (only != nullptr && only->GetTypeId() == TypeId::TLine) {
        only->AddSizingHandles(marks);
        return;
    }
    TGraphic::BuildSelectionHandles(marks);
    AddAnchorHandle(marks);
}

void TPicture::AddAnchorHandle(TPolymark* marks) const
{
    ForEach([](TGraphic* member,
               void* target) { member->AddAnchorHandle(static_cast<TPolymark*>(target)); },
            marks);
}

void TPicture::AddOutlineToRegion(TMMIRegion* region) const
{
    if (region == nullptr)
        return;
    region->SetCorners(Corner1.X, Corner1.Y, Corner2.X, Corner2.Y);
    ForEach([](TGraphic* member,
               void* target) { member->AddOutlineToRegion(static_cast<TMMIRegion*>(target)); },
            region);
}

// Like AddOutlineToRegion, but each member adds its bounding rectangle instead of its outline, and
// the region's bounds are worked out again at the end.
void TPicture::AddBoundsToRegion(TMMIRegion* region) const
{
    if (region == nullptr)
        return;
    region->SetCorners(Corner1.X, Corner1.Y, Corner2.X, Corner2.Y);
    ForEach(
        [](TGraphic* member, void* target) {
            TMathRect bounds;
            member->GetBounds(bounds);
            const TMMIPoint& a = bounds.FirstCorner();
            // A vertical line from (10, 5) to (10, 50) is added as (10, 5)-(11, 50).
            const TMMIPoint& b = bounds.SecondCorner();
            // A region of no width or height would be empty.
            const int right = bounds.Width() == 0 ? b.X + 1 : b.X;
            const int bottom = bounds.Height() == 0 ? b.Y + 1 : b.Y;
            static_cast<TMMIRegion*>(target)->Append(new TRectangle(a.X, a.Y, right, bottom, 1));
        },
        region);
    region->RecalcBounds();
}

void TPicture::Invalidate(TPort* port)
{
    if (port != nullptr)
        ForEach(
            [](TGraphic* member, void* target) { member->Invalidate(static_cast<TPort*>(target)); },
            port);
}

void TPicture::InvalidateNoErase(TPort* port)
{
    if (port != nullptr)
        ForEach([](TGraphic* member,
                   void* target) { member->InvalidateNoErase(static_cast<TPort*>(target)); },
                port);
}

void TPicture::DrawWithPortTools(TPort* port)
{
    if (port == nullptr || port->NeedsPainting(this) == 0)
        return;
    port->SetPen(Pen);
    port->SetBrush(Brush);
    port->SetTextPen(TextPen);
    ForEach([](TGraphic* member,
               void* target) { member->DrawWithPortTools(static_cast<TPort*>(target)); },
            port);
}

void TPicture::Draw(TPort* port)
{
    if (port != nullptr && port->NeedsPainting(this) != 0)
        ForEach([](TGraphic* member, void* target) { member->Draw(static_cast<TPort*>(target)); },
                port);
    // Runs even when nothing was painted, so the rectangle follows members whose bounds have
    // changed since. The NeedsPainting test above still used the old rectangle.
    RecalcBounds();
}

// Joins the members' texts from first to last without a separator and cuts them to the buffer,
// always terminated. With size 6, "abc" and "defg" give "abcde": the second member gets 6 - 1 - 3
// = 2 characters.
void TPicture::GetText(char* out, unsigned size) const
{
    if (out == nullptr || size == 0)
        return;
    out[0] = '\0';
    std::size_t used = 0;
    std::vector<char> text;
    VisitMembers([&](const TGraphic* member) {
        const int length = member->GetTextLength();
        // This return leaves only the current member's visit; once the buffer is full, the
        // remaining members are passed over one by one.
        if (length <= 0 || used + 1 >= size)
            return;
        // The room a member needs for its whole text (see TGraphic).
        const std::size_t room = static_cast<std::size_t>(length) + 2;
        text.assign(room, '\0');
        member->GetText(text.data(), static_cast<unsigned>(room));
        // The length is measured again because a member may write less than GetTextLength
        // announced.
        const std::size_t take = std::min(std::strlen(text.data()), size - 1 - used);
        std::memcpy(out + used, text.data(), take);
        used += take;
        out[used] = '\0';
    });
}

int TPicture::GetTextLength() const
{
    // Summed in 64 bits and capped at the largest int, so that many long texts cannot wrap to a
    // negative length.
    std::int64_t length = 0;
    VisitMembers([&](const TGraphic* member) { length += member->GetTextLength(); });
    return static_cast<int>(std::min<std::int64_t>(length, std::numeric_limits<int>::max()));
}

// Unlike GetText, this does not clear the buffer: the caller must pass it terminated, and text
// already there is kept in front. If no terminator lies within size, wcsnlen answers size and
// nothing is written.
void TPicture::GetTextW(wchar_t* out, unsigned size) const
{
    if (out == nullptr)
        return;
    // Each member writes behind what the buffer holds, into the room that
    // is left.
    VisitMembers([&](const TGraphic* member) {
        const std::size_t used = wcsnlen(out, size);
        if (used < size)
            member->GetTextW(out + used, static_cast<unsigned>(size - used));
    });
}

void TPicture::UpdateRotation()
{
    // The members turn first, because the group's rectangle is the union of their new bounds.
    ForEach([](TGraphic* member, void*) { member->UpdateRotation(); }, nullptr);
    RecalcBounds();
}

// Must run after the member is linked, since MemberCount tells whether the rectangle already
// covers others. For the first member the old rectangle is dropped, as an empty group still keeps
// a corner that would stretch the result. Otherwise (10, 10)-(50, 50) and a member at (40, 0)-(80,
// 20) give (10, 0)-(80, 50).
void TPicture::ExtendBounds(const TGraphic* member)
{
    if (member == nullptr)
        return;
    TMathRect bounds;
    member->GetBounds(bounds);
    int left = bounds.Left(), top = bounds.Top(), right = bounds.Right(), bottom = bounds.Bottom();
    if (MemberCount > 1) {
        left = std::min({left, Corner1.X, Corner2.X});
        top = std::min({top, Corner1.Y, Corner2.Y});
        right = std::max({right, Corner1.X, Corner2.X});
        bottom = std::max({bottom, Corner1.Y, Corner2.Y});
    }
    SetCorners(left, top, right, bottom);
}

// Builds the rectangle anew from every member, because a union that is only extended can never
// shrink after a removal or a move.
void TPicture::RecalcBounds()
{
    // Without members the rectangle collapses onto its first corner, so the empty group keeps its
    // place.
    if (MemberCount == 0) {
        const TMMIPoint first = Corner1;
        TMathRect::SetSecondCorner(&first);
        return;
    }
    TMathRect bounds;
    const TPictureNode* node = FirstNode();
    node->Graphic->GetBounds(bounds);
    int left = bounds.Left(), top = bounds.Top(), right = bounds.Right(), bottom = bounds.Bottom();
    for (int i = 1; i < MemberCount; ++i) {
        node = node->Next;
        node->Graphic->GetBounds(bounds);
        left = std::min(left, bounds.Left());
        top = std::min(top, bounds.Top());
        right = std::max(right, bounds.Right());
        bottom = std::max(bottom, bounds.Bottom());
    }
    SetCorners(left, top, right, bottom);
}

// Adds the same graphics, not clones, so both groups then hold them. One of the two must let them
// go with Remove or ForgetAll before it is emptied by deletion, or they are deleted twice. The
// target must be another group: adding to this one would raise MemberCount while the loop counts
// up to it.
void TPicture::CopyMatching(TPredicate predicate, TPicture* target, void* user) const
{
    if (predicate == nullptr || target == nullptr)
        return;
    const TPictureNode* node = FirstNode();
    for (int i = 0; i < MemberCount; ++i, node = node->Next)
        if (predicate(node->Graphic, user))
            target->Add(node->Graphic);
}

//
// Z-order
//

void TPicture::BringToFront(TGraphic* graphic)
{
    // The end of the list is the front of the picture. A graphic that was not a member is added
    // all the same, since Remove ignores it; SendToBack behaves alike.
    if (graphic == nullptr)
        return;
    Remove(graphic);
    Add(graphic);
}

void TPicture::SendToBack(TGraphic* graphic)
{
    if (graphic == nullptr)
        return;
    Remove(graphic);
    InsertAt(0, graphic);
}

void TPicture::SendBackward(TGraphic* graphic)
{
    // In A B C, sending C backward removes it from index 2 and inserts it at 1, giving A C B. The
    // first member stays at 0.
    const int index = IndexOf(graphic);
    if (index < 0)
        return;
    Remove(graphic);
    InsertAt(std::max(index - 1, 0), graphic);
}

void TPicture::BringForward(TGraphic* graphic)
{
    if (graphic == nullptr)
        return;
    // The index must be taken before the removal. In A B C, B has index 1; with two members left
    // it goes in at min(2, 2), which appends it: A C B. A member already at the front returns to
    // its place.
    const int index = IndexOf(graphic);
    Remove(graphic);
    // An index equal to the count appends.
    InsertAt(std::min(index + 1, MemberCount), graphic);
}

//
// The list
//

TGraphic* TPicture::MemberOf(const TPictureNode* node)
{
    return node != nullptr ? node->Graphic : nullptr;
}

TGraphic* TPicture::FindById(int id) const
{
    // Ids are compared as unsigned 32-bit values, and the first match in list order wins.
    auto wanted = static_cast<std::uint32_t>(id);
    return FirstThat(
        [](TGraphic* member, void* user) {
            return member->GetObjectId() == *static_cast<const std::uint32_t*>(user);
        },
        &wanted);
}

TGraphic* TPicture::At(int index) const { return MemberOf(NodeAt(index)); }

int TPicture::IndexOf(const TGraphic* graphic) const
{
    if (graphic == nullptr)
        return -1;
    const TPictureNode* node = FirstNode();
    for (int i = 0; i < MemberCount; ++i, node = node->Next)
        if (node->Graphic == graphic)
            return i;
    return -1;
}

// Links a new node in front of the given one, or at the end for null. It leaves the rectangle
// alone, which is up to the caller.
void TPicture::LinkBefore(TPictureNode* before, TGraphic* graphic)
{
    auto* node = new TPictureNode{nullptr, nullptr, graphic};
    if (LastNode == nullptr) {
        // A single node is its own neighbour on both sides, so Next and Prev are never null in a
        // linked list.
        node->Next = node;
        node->Prev = node;
        LastNode = node;
    } else {
        // In the ring, the place behind the last node is also the place in front of the first.
        // Appending therefore links at the same spot as inserting first, and only moving LastNode
        // makes the new node the last.
        TPictureNode* next = before != nullptr ? before : LastNode->Next;
        node->Next = next;
        node->Prev = next->Prev;
        next->Prev->Next = node;
        next->Prev = node;
        if (before == nullptr)
            LastNode = node;
    }
    ++MemberCount;
}

void TPicture::InsertAt(int index, TGraphic* graphic)
{
    if (graphic == nullptr)
        return;
    // NodeAt gives null for an index outside the list, and LinkBefore then appends, so a negative
    // index appends too.
    LinkBefore(NodeAt(index), graphic);
    ExtendBounds(graphic);
}

// The new graphic takes over the node and with it the old one's place in the z-order. Passing the
// graphic already there does nothing; otherwise it would be deleted while still listed.
void TPicture::ReplaceAt(int index, TGraphic* graphic)
{
    TPictureNode* node = NodeAt(index);
    if (node == nullptr || graphic == nullptr || node->Graphic == graphic)
        return;
    TGraphic* old = node->Graphic;
    node->Graphic = graphic;
    DeleteMember(old);
    RecalcBounds();
}

void TPicture::RemoveAt(int index)
{
    TPictureNode* node = NodeAt(index);
    if (node == nullptr)
        return;
    // Only the node is freed. A caller that wants the graphic must fetch it with At first.
    UnlinkNode(node);
    RecalcBounds();
}

void TPicture::DeleteAt(int index)
{
    TPictureNode* node = NodeAt(index);
    if (node == nullptr)
        return;
    // Kept aside because UnlinkNode frees the node that holds the pointer.
    TGraphic* old = node->Graphic;
    UnlinkNode(node);
    RecalcBounds();
    DeleteMember(old);
}

void TPicture::Add(TGraphic* graphic)
{
    Append(graphic);
    ExtendBounds(graphic);
}

// Leaves the rectangle unchanged. Assign works it out once after the last member, and reading from
// a stream takes it from the record.
void TPicture::Append(TGraphic* graphic)
{
    if (graphic != nullptr)
        LinkBefore(nullptr, graphic);
}

void TPicture::Remove(TGraphic* graphic)
{
    TPictureNode* node = FindNode(graphic);
    if (node == nullptr)
        return;
    UnlinkNode(node);
    RecalcBounds();
}

void TPicture::RemoveAllOfType(int typeId)
{
    TPictureNode* node = FirstNode();
    for (int i = MemberCount; i > 0; --i) {
        // Taken before UnlinkNode can free the node. The count is fixed at the start, so the
        // pointer taken in the last pass is never followed. The graphics removed are not deleted.
        TPictureNode* next = node->Next;
        if (node->Graphic->GetTypeId() == typeId)
            UnlinkNode(node);
        node = next;
    }
    RecalcBounds();
}

// Empties the list without deleting any graphic and keeps the rectangle, for a group whose members
// belong elsewhere.
void TPicture::ForgetAll()
{
    while (LastNode != nullptr)
        UnlinkNode(LastNode);
}

void TPicture::RemoveAndDelete(TGraphic* graphic)
{
    // Unlinked first, since RecalcBounds asks the remaining members for their bounds and must not
    // meet a deleted one. The delete follows even if the graphic was not a member.
    Remove(graphic);
    DeleteMember(graphic);
}

void TPicture::DeleteMember(TGraphic* graphic) { delete graphic; }

void TPicture::DeleteAll()
{
    while (LastNode != nullptr) {
        // Each member leaves the list before it is deleted, so the list holds no dangling pointer
        // while a destructor runs.
        TGraphic* member = FirstNode()->Graphic;
        UnlinkNode(FirstNode());
        DeleteMember(member);
    }
    const TMMIPoint first = Corner1;
    TMathRect::SetSecondCorner(&first);
}

//
// Searches and iteration
//

TGraphic* TPicture::First() const { return At(0); }

// Searches from the back of the picture to the front. The predicate must not remove its member,
// because the node is still needed for the step to the next; ForEach allows that.
TGraphic* TPicture::FirstThat(TPredicate predicate, void* user) const
{
    const TPictureNode* node = FirstNode();
    for (int i = 0; i < MemberCount; ++i, node = node->Next)
        if (predicate(node->Graphic, user))
            return node->Graphic;
    return nullptr;
}

TGraphic* TPicture::Last() const { return At(MemberCount - 1); }

// The same search from the front of the picture to the back, so the first hit is the topmost.
TGraphic* TPicture::LastThat(TPredicate predicate, void* user) const
{
    const TPictureNode* node = LastNode;
    for (int i = 0; i < MemberCount; ++i, node = node->Prev)
        if (predicate(node->Graphic, user))
            return node->Graphic;
    return nullptr;
}

// Wraps around: the last member is followed by the first, and a lone member by itself. Null comes
// only for a graphic that is not in the group.
TGraphic* TPicture::NextOf(const TGraphic* graphic) const
{
    const TPictureNode* node = FindNode(graphic);
    return node != nullptr ? node->Next->Graphic : nullptr;
}

TGraphic* TPicture::NextThat(const TGraphic* after, TPredicate predicate, void* user) const
{
    const TPictureNode* node = FindNode(after);
    if (node == nullptr)
        return nullptr;
    // Starts behind the given member and goes once round, testing that member last. In A B C D
    // after B the order is C, D, A, B, so B itself is returned when it alone matches. PreviousThat
    // goes the other way round.
    for (int i = 0; i < MemberCount; ++i) {
        node = node->Next;
        if (predicate(node->Graphic, user))
            return node->Graphic;
    }
    return nullptr;
}

TGraphic* TPicture::PreviousOf(const TGraphic* graphic) const
{
    const TPictureNode* node = FindNode(graphic);
    return node != nullptr ? node->Prev->Graphic : nullptr;
}

TGraphic* TPicture::PreviousThat(const TGraphic* before, TPredicate predicate, void* user) const
{
    const TPictureNode* node = FindNode(before);
    if (node == nullptr)
        return nullptr;
    for (int i = 0; i < MemberCount; ++i) {
        node = node->Prev;
        if (predicate(node->Graphic, user))
            return node->Graphic;
    }
    return nullptr;
}

void TPicture::ForEach(TVisitor visitor, void* user) const
{
    // The next node is taken before the visit, so a visitor may let its
    // member go.
    TPictureNode* node = FirstNode();
    // The count is fixed at the start and the next node is already held, so a visitor may remove
    // its own member but no other.
    for (int i = MemberCount; i > 0; --i) {
        TPictureNode* next = node->Next;
        visitor(node->Graphic, user);
        node = next;
    }
}

void TPicture::ForEachReverse(TVisitor visitor, void* user) const
{
    TPictureNode* node = LastNode;
    for (int i = MemberCount; i > 0; --i) {
        TPictureNode* prev = node->Prev;
        visitor(node->Graphic, user);
        node = prev;
    }
}

TGraphic* TPicture::TopmostAt(const TMMIPoint* point) const
{
    return point != nullptr ? LastThat(IsHitBy, const_cast<TMMIPoint*>(point)) : nullptr;
}

TGraphic* TPicture::NextAt(const TMMIPoint* point, const TGraphic* after) const
{
    // Repeated calls with the last result step through the overlapping members under the point and
    // wrap around, so a member that is hit alone is returned again.
    return point != nullptr ? NextThat(after, IsHitBy, const_cast<TMMIPoint*>(point)) : nullptr;
}

TGraphic* TPicture::PreviousAt(const TMMIPoint* point, const TGraphic* before) const
{
    return point != nullptr ? PreviousThat(before, IsHitBy, const_cast<TMMIPoint*>(point))
                            : nullptr;
}

// NextOf without the wrap: the last member has no successor here, which lets a loop end.
TGraphic* TPicture::NextUnlessFirst(const TGraphic* graphic) const
{
    const TPictureNode* node = FindNode(graphic);
    return node != nullptr && node != LastNode ? node->Next->Graphic : nullptr;
}

TPictureNode* TPicture::FindNode(const TGraphic* graphic) const
{
    if (graphic == nullptr)
        return nullptr;
    TPictureNode* node = FirstNode();
    for (int i = 0; i < MemberCount; ++i, node = node->Next)
        if (node->Graphic == graphic)
            return node;
    return nullptr;
}

TPictureNode* TPicture::NodeAt(int index) const
{
    // The null for an index out of range is relied on: At passes it on, and InsertAt uses it to
    // append.
    if (index < 0 || index >= MemberCount)
        return nullptr;
    TPictureNode* node = FirstNode();
    for (int i = 0; i < index; ++i)
        node = node->Next;
    return node;
}

// Frees the node but never the graphic, and leaves the rectangle to the caller.
void TPicture::UnlinkNode(TPictureNode* node)
{
    if (node == nullptr)
        return;
    // The only node is its own neighbour, so relinking would leave LastNode pointing at the freed
    // node.
    if (MemberCount == 1) {
        LastNode = nullptr;
    } else {
        node->Prev->Next = node->Next;
        node->Next->Prev = node->Prev;
        if (node == LastNode)
            LastNode = node->Prev;
    }
    --MemberCount;
    delete node;
}

void TPicture::Assign(const TPicture* other)
{
    // Assigning a group to itself must stop here, because DeleteAll would destroy the members
    // about to be cloned.
    if (other == nullptr || other == this)
        return;
    TGraphic::Assign(other);
    DeleteAll();
    // Cloning a member that is a group clones its members in turn. Append keeps the order, and one
    // RecalcBounds at the end replaces a union per member.
    other->ForEach(
        [](TGraphic* member, void* self) { static_cast<TPicture*>(self)->Append(member->Clone()); },
        this);
    DisplayMode = other->DisplayMode;
    RecalcBounds();
}

//
// Streams
//

void TPicture::Streamer::Write(owl::opstream& os) const
{
    const TPicture& picture = *Target();
    WriteShapeBasePart(&picture, os);
    // A shared pen is written as null, which Read turns back into the default text pen. The order
    // of shape part, pen, members and display mode must match Read.
    os << (picture.OwnsTextPen() ? static_cast<const TTextPen*>(picture.TextPen) : nullptr);
    WriteGroupMembers(&picture, os);
    os.WriteWord32(static_cast<std::uint32_t>(picture.DisplayMode));
}

void TPicture::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPicture& picture = *Target();
    // A group read in place lets its members go the way it would delete
    // them; the rectangle then comes from the record.
    picture.DeleteAll();
    // The shape part leaves the group on the shared default tools.
    ReadShapeBasePart(&picture, is);
    std::unique_ptr<TTextPen> pen = owl::ReadOwnedPointer<TTextPen>(is);
    picture.TextPen = pen ? pen.release() : gDefaultTextPen;
    // With true, ReadMember keeps only members whose IsUnplayed says yes.
    ReadGroupMembers(&picture, is, true);
    // Older files have no such word, and reading it would consume the bytes that follow the group.
    picture.DisplayMode =
        CompareFileVersion(DisplayModeVersion) == fvOlder ? 0 : static_cast<int>(is.ReadWord32());
}

void ReadPictureBasePart(TPicture* picture, owl::ipstream& is)
{
    is.ReadBaseObject<TPicture>(picture);
}

void WritePictureBasePart(const TPicture* picture, owl::opstream& os)
{
    os.WriteBaseObject<TPicture>(picture);
}

// Checks the count before using it: a stored 0xFFFFFFFF reads as -1 and fails the stream, and a
// count larger than the stream can hold is refused before any member is read. The members are
// appended without touching the rectangle.
void ReadGroupMembers(TPicture* picture, owl::ipstream& is, bool onlyUnplayed)
{
    const auto count = static_cast<std::int32_t>(is.ReadWord32());
    if (!is.Good())
        return;
    // Every member takes at least its pointer tag.
    if (count < 0) {
        is.SetState(owl::pstream::failbit);
        return;
    }
    if (!is.Holds(static_cast<owl::uint64>(count)))
        return;
    for (std::int32_t i = 0; i < count && is.Good(); ++i)
        picture->ReadMember(is, onlyUnplayed);
}

void TPicture::ReadMember(owl::ipstream& is, bool onlyUnplayed)
{
    std::unique_ptr<TGraphic> member = owl::ReadOwnedPointer<TGraphic>(is);
    // A member that is filtered out is deleted by the unique_ptr, and a null pointer in the stream
    // is skipped, so the list never gets a null graphic from here.
    if (member && (!onlyUnplayed || member->IsUnplayed()))
        Append(member.release());
}

void WriteGroupMembers(const TPicture* picture, owl::opstream& os)
{
    // The count goes first because ReadGroupMembers loops by it. The members follow from first to
    // last, so appending them restores the z-order.
    os.WriteWord32(static_cast<std::uint32_t>(picture->GetCount()));
    picture->ForEach(
        [](TGraphic* member, void* stream) {
            *static_cast<owl::opstream*>(stream) << static_cast<const TGraphic*>(member);
        },
        &os);
}
