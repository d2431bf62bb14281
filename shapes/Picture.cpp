#include "shapes/Picture.h"

#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "shapes/MMIRegion.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

TPicture::TPicture(int sharedTools) : TShape(0, 0, 0, 0, sharedTools)
{
    if (sharedTools == 0)
        TextPen = new TTextPen(nullptr, nullptr);
}

TPicture::TPicture(owl::streamable_init) : TShape(owl::streamableInit) {}

TPicture::~TPicture() { DeleteAll(); }

TGraphic* TPicture::Clone() const
{
    auto* copy = new TPicture(1);
    copy->Assign(this);
    return copy;
}

int TPicture::IsPrimaryGraphic() const
{
    const TPictureNode* node = FirstNode();
    for (int i = 0; i < MemberCount; ++i, node = node->Next)
        if (node->Graphic->IsPrimaryGraphic() == 0)
            return 0;
    return 1;
}

int TPicture::HasText() const
{
    const TPictureNode* node = FirstNode();
    for (int i = 0; i < MemberCount; ++i, node = node->Next)
        if (node->Graphic->HasText() != 0)
            return 1;
    return 0;
}

void TPicture::SetTextPen(TTextPen* textPen)
{
    TTextPen* next =
        (textPen == nullptr || textPen == gDefaultTextPen) ? gDefaultTextPen : textPen->Clone();
    if (TextPen != nullptr && TextPen != gDefaultTextPen)
        delete TextPen;
    TextPen = next;
    ForEach([](TGraphic* member, void* pen) { member->SetTextPen(static_cast<TTextPen*>(pen)); },
            textPen);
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
    RecalcBounds();
}

int TPicture::GetTextLength() const
{
    int length = 0;
    const TPictureNode* node = FirstNode();
    for (int i = 0; i < MemberCount; ++i, node = node->Next)
        length += node->Graphic->GetTextLength();
    return static_cast<std::uint16_t>(length);
}

void TPicture::GetTextW(wchar_t* out, unsigned short size) const
{
    if (out == nullptr)
        return;
    // Each member writes its text behind what the buffer holds, into the
    // room that is left.
    const TPictureNode* node = FirstNode();
    for (int i = 0; i < MemberCount; ++i, node = node->Next) {
        const std::size_t used = std::wcslen(out);
        if (used + 1 >= size)
            return;
        node->Graphic->GetTextW(out + used, static_cast<unsigned short>(size - used));
    }
}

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

void TPicture::RecalcBounds()
{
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

TGraphic* TPicture::At(int index) const
{
    const TPictureNode* node = NodeAt(index);
    return node != nullptr ? node->Graphic : nullptr;
}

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

void TPicture::Add(TGraphic* graphic)
{
    Append(graphic);
    ExtendBounds(graphic);
}

void TPicture::Append(TGraphic* graphic)
{
    if (graphic == nullptr)
        return;
    auto* node = new TPictureNode{nullptr, nullptr, graphic};
    if (LastNode == nullptr) {
        node->Next = node;
        node->Prev = node;
    } else {
        node->Next = LastNode->Next;
        node->Prev = LastNode;
        LastNode->Next->Prev = node;
        LastNode->Next = node;
    }
    LastNode = node;
    ++MemberCount;
}

void TPicture::Remove(TGraphic* graphic)
{
    TPictureNode* node = FindNode(graphic);
    if (node == nullptr)
        return;
    UnlinkNode(node);
    RecalcBounds();
}

void TPicture::ForgetAll()
{
    while (LastNode != nullptr)
        UnlinkNode(LastNode);
}

void TPicture::DeleteMember(TGraphic* graphic) { delete graphic; }

void TPicture::DeleteAll()
{
    while (LastNode != nullptr) {
        TGraphic* member = FirstNode()->Graphic;
        UnlinkNode(FirstNode());
        DeleteMember(member);
    }
    const TMMIPoint first = Corner1;
    TMathRect::SetSecondCorner(&first);
}

TGraphic* TPicture::First() const { return At(0); }

TGraphic* TPicture::Last() const { return At(MemberCount - 1); }

void TPicture::ForEach(TVisitor visitor, void* user) const
{
    // The next node is taken before the visit, so a visitor may let its
    // member go.
    TPictureNode* node = FirstNode();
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

TPictureNode* TPicture::FindNode(const TGraphic* graphic) const
{
    const int index = IndexOf(graphic);
    return index < 0 ? nullptr : NodeAt(index);
}

TPictureNode* TPicture::NodeAt(int index) const
{
    if (index < 0 || index >= MemberCount)
        return nullptr;
    TPictureNode* node = FirstNode();
    for (int i = 0; i < index; ++i)
        node = node->Next;
    return node;
}

void TPicture::UnlinkNode(TPictureNode* node)
{
    if (node == nullptr)
        return;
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
    if (other == nullptr || other == this)
        return;
    TGraphic::Assign(other);
    DeleteAll();
    other->ForEach(
        [](TGraphic* member, void* self) { static_cast<TPicture*>(self)->Append(member->Clone()); },
        this);
    DisplayMode = other->DisplayMode;
    RecalcBounds();
}
