#pragma once
// The group: a graphic whose contents are an ordered list of member
// graphics. The member order is the drawing order (the first member lies at
// the back); the group's rectangle always follows from its members' bounds.
// The contents of every window, user groups, the selection handles and the
// region builder are groups. A group owns its members: deleting members or
// the group deletes them through DeleteMember, while ForgetAll only lets
// them go.

#include "shapes/Shape.h"

#include <cstdint>

// One member's place in the group's circular, doubly linked list.
struct TPictureNode {
    TPictureNode* Next = nullptr;
    TPictureNode* Prev = nullptr;
    TGraphic* Graphic = nullptr;
};

class TPicture : public TShape {
  public:
    // Called with each member and the caller's value.
    using TVisitor = void (*)(TGraphic* member, void* user);

    // Empty at (0, 0, 0, 0); sharedTools 0 also gives it a private text pen.
    explicit TPicture(int sharedTools);
    // The shared tools and no text pen, for the stream to fill.
    explicit TPicture(owl::streamable_init);
    // Deletes the members.
    ~TPicture() override;

    // A group with the shared tools holding clones of the members.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPicture; }
    const char* NameOf() const override { return "TPicture"; }
    const char* GetTypeLabel() const override { return "Group"; }
    int IsPrimaryGraphic() const override;
    int HasText() const override;

    // The corners follow the members; they are never set directly.
    void SetFirstCorner(const TMMIPoint*) override {}
    void SetSecondCorner(const TMMIPoint*) override {}
    void SetTop(int) override {}
    void SetLeft(int) override {}
    TMMIPoint& SetBottom(int) override { return Corner2; }
    void SetRight(int) override {}

    // The group's text pen becomes a copy of the given one (the shared
    // default for null or the shared default itself), and every member
    // gets the pen.
    void SetTextPen(TTextPen* textPen) override;
    // The region's corners become the group's; every member adds its
    // outline.
    void AddOutlineToRegion(TMMIRegion* region) const override;
    // When the port wants the group, every member with the group's tools.
    void DrawWithPortTools(TPort* port) override;
    // When the port wants the group, every member with its own tools; the
    // bounds are recomputed after every call.
    void Draw(TPort* port) override;
    // The sum of the members' text lengths, as a 16-bit count.
    int GetTextLength() const override;
    // Appends each member's text to what out holds, without separators.
    void GetTextW(wchar_t* out, unsigned short size) const override;
    // A group draws nothing of its own.
    void DrawShape(TPort*) override {}

    // Grows the corners to a member just added: with one member they are
    // its bounds. Null is ignored.
    virtual void ExtendBounds(const TGraphic* member);
    // Corners := the union of the members' bounds; with no members the
    // group shrinks to its first corner.
    virtual void RecalcBounds();
    // Null outside 0 .. count - 1.
    virtual TGraphic* At(int index) const;
    // -1 for null or a graphic that is not a member.
    virtual int IndexOf(const TGraphic* graphic) const;
    // Append, then ExtendBounds.
    virtual void Add(TGraphic* graphic);
    // A new last member, the group taking it over; the rectangle stays.
    // Null is ignored.
    virtual void Append(TGraphic* graphic);
    // Lets the member go (it is not deleted) and recomputes the bounds.
    virtual void Remove(TGraphic* graphic);
    // Lets every member go without deleting it; the rectangle stays.
    virtual void ForgetAll();
    // Deletes the graphic; null is ignored.
    virtual void DeleteMember(TGraphic* graphic);
    // DeleteMember of every member, first to last; the group shrinks to its
    // first corner.
    virtual void DeleteAll();
    virtual TGraphic* First() const;
    virtual TGraphic* Last() const;
    virtual void ForEach(TVisitor visitor, void* user) const;
    virtual void ForEachReverse(TVisitor visitor, void* user) const;
    // The first node holding the graphic; null for null or a non-member.
    virtual TPictureNode* FindNode(const TGraphic* graphic) const;
    // Null outside 0 .. count - 1.
    virtual TPictureNode* NodeAt(int index) const;
    // Frees the node; the member is neither deleted nor are the bounds
    // changed. Null is ignored.
    virtual void UnlinkNode(TPictureNode* node);

    // Copies the graphic part, then replaces the members by clones of
    // other's; null is ignored.
    void Assign(const TPicture* other);

    int GetCount() const { return MemberCount; }
    int GetDisplayMode() const { return DisplayMode; }

  private:
    TPictureNode* FirstNode() const { return LastNode != nullptr ? LastNode->Next : nullptr; }

    TPictureNode* LastNode = nullptr;
    int MemberCount = 0;
    // Kept for derived graphics; a plain group leaves it 0.
    int DisplayMode = 0;
};
