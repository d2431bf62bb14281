#pragma once
// The group: a graphic whose contents are an ordered list of member
// graphics. The member order is the drawing order (the first member lies at
// the back, the last in front); hit tests search from the front. The
// group's rectangle always follows from its members' bounds. The contents
// of every window, user groups, the selection handles and the region
// builder are groups. A group owns its members: deleting members or the
// group deletes them through DeleteMember, while Remove, RemoveAt,
// RemoveAllOfType and ForgetAll only let them go.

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
    class Streamer : public owl::TStreamerFor<TPicture> {
      public:
        using TStreamerFor::TStreamerFor;
        // The shape as a base part; the text pen (object pointer, null for
        // the shared default); the member count (int32) and each member
        // (object pointer), first to last; the display mode (int32) from
        // "A8.3n".
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Called with each member and the caller's value.
    using TVisitor = void (*)(TGraphic* member, void* user);
    using TPredicate = bool (*)(TGraphic* member, void* user);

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
    // An empty group is primary; else every member must be.
    int IsPrimaryGraphic() const override;
    int HasText() const override;
    int CanRotate() const override { return 1; }
    // The group's own attributes, then every member's.
    void DeleteAttributes() override;
    // Every member with an attribute container computes its extent.
    void ComputeRuntimeExtent() override;

    // The corners follow the members; they are never set directly.
    void SetFirstCorner(const TMMIPoint*) override {}
    void SetSecondCorner(const TMMIPoint*) override {}
    void SetTop(int) override {}
    void SetLeft(int) override {}
    TMMIPoint& SetBottom(int) override { return Corner2; }
    void SetRight(int) override {}

    // The group's text pen becomes a copy of the given one (the shared
    // default for null or the shared default itself); the members keep
    // theirs.
    void SetTextPen(TTextPen* textPen) override;

    // A lone line keeps its two end handles; any other group gets the
    // handles around its rectangle and its members' anchors.
    void BuildSelectionHandles(TPolymark* marks) const override;
    void AddAnchorHandle(TPolymark* marks) const override;
    // The region's corners become the group's; every member adds its
    // outline.
    void AddOutlineToRegion(TMMIRegion* region) const override;
    // The region's corners become the group's; every member adds a
    // rectangle of its bounds, at least one unit wide and high.
    void AddBoundsToRegion(TMMIRegion* region) const override;
    void Invalidate(TPort* port) override;
    void InvalidateNoErase(TPort* port) override;
    // When the port wants the group, every member with the group's tools.
    void DrawWithPortTools(TPort* port) override;
    // When the port wants the group, every member with its own tools; the
    // bounds are recomputed after every call.
    void Draw(TPort* port) override;
    // The members' texts in order, without separators, cut to size - 1
    // characters.
    void GetText(char* out, unsigned short size) const override;
    // The sum of the members' text lengths, as a 16-bit count.
    int GetTextLength() const override;
    // Appends each member's text to what out holds, without separators,
    // never beyond size characters with the terminator.
    void GetTextW(wchar_t* out, unsigned short size) const override;
    // Every member's rotation, then the bounds.
    void UpdateRotation() override;
    // A group is never resized about its centre.
    void ResizeAboutCenter(const TMMIPoint*) override {}
    // A group draws nothing of its own.
    void DrawShape(TPort*) override {}

    // Grows the corners to a member just added: with one member they are
    // its bounds. Null is ignored.
    virtual void ExtendBounds(const TGraphic* member);
    // Corners := the union of the members' bounds; with no members the
    // group shrinks to its first corner.
    virtual void RecalcBounds();
    // target->Add of every member, in order, the predicate accepts.
    virtual void CopyMatching(TPredicate predicate, TPicture* target, void* user) const;

    // Z-order. A graphic that is not a member is inserted by all but
    // SendBackward; null is ignored.
    virtual void BringToFront(TGraphic* graphic);
    virtual void SendToBack(TGraphic* graphic);
    // One step back; the first member stays first.
    virtual void SendBackward(TGraphic* graphic);
    // One step forward; the last member stays last.
    virtual void BringForward(TGraphic* graphic);

    // The first member with the object id, else null.
    virtual TGraphic* FindById(int id) const;
    // Null outside 0 .. count - 1.
    virtual TGraphic* At(int index) const;
    // -1 for null or a graphic that is not a member.
    virtual int IndexOf(const TGraphic* graphic) const;
    // The graphic takes the index; any index outside 0 .. count - 1
    // appends. Then ExtendBounds. Null is ignored.
    virtual void InsertAt(int index, TGraphic* graphic);
    // The member at the index is deleted and the graphic takes its place.
    // Ignored outside the range or for null.
    virtual void ReplaceAt(int index, TGraphic* graphic);
    // Lets the member at the index go (it is not deleted).
    virtual void RemoveAt(int index);
    // Deletes the member at the index.
    virtual void DeleteAt(int index);
    // Append, then ExtendBounds.
    virtual void Add(TGraphic* graphic);
    // A new last member, the group taking it over; the rectangle stays.
    // Null is ignored.
    virtual void Append(TGraphic* graphic);
    // Lets the member go (it is not deleted) and recomputes the bounds.
    virtual void Remove(TGraphic* graphic);
    // Lets every member of the type go (none is deleted).
    virtual void RemoveAllOfType(int typeId);
    // Lets every member go without deleting it; the rectangle stays.
    virtual void ForgetAll();
    // Remove, then DeleteMember: the graphic is deleted even when it was
    // not a member.
    virtual void RemoveAndDelete(TGraphic* graphic);
    // Deletes the graphic; null is ignored.
    virtual void DeleteMember(TGraphic* graphic);
    // DeleteMember of every member, first to last; the group shrinks to its
    // first corner.
    virtual void DeleteAll();

    // Searches and iteration. The neighbour searches wrap around and find
    // nothing for a graphic that is not a member.
    virtual TGraphic* First() const;
    virtual TGraphic* FirstThat(TPredicate predicate, void* user) const;
    virtual TGraphic* Last() const;
    virtual TGraphic* LastThat(TPredicate predicate, void* user) const;
    virtual TGraphic* NextOf(const TGraphic* graphic) const;
    // From the member after `after` on, once round: `after` is tried last.
    virtual TGraphic* NextThat(const TGraphic* after, TPredicate predicate, void* user) const;
    virtual TGraphic* PreviousOf(const TGraphic* graphic) const;
    virtual TGraphic* PreviousThat(const TGraphic* before, TPredicate predicate, void* user) const;
    virtual void ForEach(TVisitor visitor, void* user) const;
    virtual void ForEachReverse(TVisitor visitor, void* user) const;
    // The front-most member the point hits; NextAt and PreviousAt step on
    // from a member to the next one hit, so that repeated clicks go through
    // overlapping members. Null for a null point.
    virtual TGraphic* TopmostAt(const TMMIPoint* point) const;
    virtual TGraphic* NextAt(const TMMIPoint* point, const TGraphic* after) const;
    virtual TGraphic* PreviousAt(const TMMIPoint* point, const TGraphic* before) const;
    // The member after the graphic, or null when the graphic is the last
    // member or no member.
    virtual TGraphic* NextUnlessFirst(const TGraphic* graphic) const;

    // The first node holding the graphic; null for null or a non-member.
    virtual TPictureNode* FindNode(const TGraphic* graphic) const;
    // Null outside 0 .. count - 1.
    virtual TPictureNode* NodeAt(int index) const;
    // Frees the node; the member is neither deleted nor are the bounds
    // changed. Null is ignored.
    virtual void UnlinkNode(TPictureNode* node);

    // Copies the graphic part, then replaces the members by clones of
    // other's and takes its display mode; null is ignored.
    void Assign(const TPicture* other);

    int GetCount() const { return MemberCount; }
    int GetDisplayMode() const { return DisplayMode; }
    void SetDisplayMode(int mode) { DisplayMode = mode; }

  private:
    TPictureNode* FirstNode() const { return LastNode != nullptr ? LastNode->Next : nullptr; }
    // Links a new node for the graphic in front of the node, or as the new
    // last node for null.
    void LinkBefore(TPictureNode* node, TGraphic* graphic);
    // The member of the node, or null for no node.
    static TGraphic* MemberOf(const TPictureNode* node);

    TPictureNode* LastNode = nullptr;
    int MemberCount = 0;
    // Kept for derived graphics; a plain group leaves it 0.
    int DisplayMode = 0;
};

// The group part of a derived group, inside the derived Streamer: the class
// version, then the group's record.
void ReadPictureBasePart(TPicture* picture, owl::ipstream& is);
void WritePictureBasePart(const TPicture* picture, owl::opstream& os);

// The members of a group's record: the int32 count and each member as an
// object pointer. Reading appends them with Append; a count the stream
// cannot hold or a member that refers back to an object already read (the
// group itself, a group enclosing it, another member) fails the stream.
// With onlyUnbound, a member bound to a control engine is left out.
void ReadGroupMembers(TPicture* picture, owl::ipstream& is, bool onlyUnbound);
void WriteGroupMembers(const TPicture* picture, owl::opstream& os);
