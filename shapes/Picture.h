#pragma once
// The group: a graphic whose contents are an ordered list of member
// graphics. The member order is the drawing order (the first member lies at
// the back, the last in front); hit tests search from the front. The
// group's rectangle always follows from its members' bounds. The contents
// of every window, user groups, the selection handles and the region
// builder are groups. A group owns its members: deleting members or the
// group deletes them through DeleteMember, while Remove, RemoveAt,
// RemoveAllOfType and ForgetAll only let them go.

#include "graphics/model/MMIBrush.h"
#include "shapes/Shape.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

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
    // Hit where the group's outline is, and also where a member says it is
    // hit (reached into): a label's text may be drawn beyond the rectangle
    // that the group's bounds are made of.
    bool ContainsPoint(const TMMIPoint& point) const override;
    bool IntersectsRect(const TMathRect* r) const override;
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
    // The members' whole texts in order, without separators, cut to size -
    // 1 characters.
    void GetText(char* out, unsigned size) const override;
    // The sum of the members' text lengths.
    int GetTextLength() const override;
    // Appends each member's text to what out holds, without separators,
    // never beyond size characters and the terminator behind them.
    void GetTextW(wchar_t* out, unsigned size) const override;
    // Every member's rotation, then the bounds.
    void UpdateRotation() override;
    // A group is never resized about its centre.
    void ResizeAboutCenter(const TMMIPoint*) override {}
    // A group draws nothing of its own.
    void DrawShape(TPort*) override {}

    // Geometry, passed on to the members.
    // The group's corners and frame, then every member.
    void MoveBy(const TMMIPoint& delta) override;
    // Positions and sizes of the members scaled about the origin (a private
    // text pen's height with them), then the group is moved back to its
    // first corner.
    void ScaleByRatio(TScaleRatio x, TScaleRatio y) override;
    // Every member mirrored about the axis, then the bounds.
    void FlipHorizontal(const TMMIPoint& axis) override;
    void FlipVertical(const TMMIPoint& axis) override;
    // As above; a null axis is the group's centre, and the group is then
    // moved back so that its first corner stays where it was.
    virtual void FlipHorizontalAbout(const TMMIPoint* axis);
    virtual void FlipVerticalAbout(const TMMIPoint* axis);
    // Every member turned about the origin (null: the group's centre); the
    // group's rectangle stays as it was.
    void Rotate(int degrees, const TMMIPoint* origin) override;
    // Every member's quarter turn about the centre; the clockwise turn
    // leaves the rectangle as it was, the counter-clockwise one recomputes
    // it.
    void Rotate90Clockwise(const TMMIPoint& centre) override;
    void Rotate90CounterClockwise(const TMMIPoint& centre) override;
    // As above with a null centre standing for the group's centre.
    virtual void Rotate90ClockwiseAbout(const TMMIPoint* centre);
    virtual void Rotate90CounterClockwiseAbout(const TMMIPoint* centre);

    // Bits of the flags word: the fill, line and text colour was applied.
    static constexpr std::uint32_t FillColorAppliedFlag = 0x100;
    static constexpr std::uint32_t LineColorAppliedFlag = 0x200;
    static constexpr std::uint32_t TextColorAppliedFlag = 0x400;

    // The fill, line and text colour commands only mark the group changed
    // (unless the colour was applied already and equals its tool's) and
    // set their applied flag; the text colour also becomes the group's
    // text pen colour and goes to the members through SetTextPenColor.
    void SetFillColor(const TLogColor* color) override;
    void SetLineColor(const TLogColor* color) override;
    void SetTextColor(const TLogColor* color) override;
    // The group's brush and pen colours take the colour, then every member.
    void SetBrushColor(const TLogColor* color) override;
    void SetBrushBackColor(const TLogColor* color) override;
    void SetPenColor(const TLogColor* color) override;
    // The group's own fill colour as any graphic keeps it, and a copy of
    // each member's brush that is not kept already, at every depth: the
    // status editors preview by giving every member a brush of their own.
    // Members that left the group are forgotten.
    void SaveFillColor() override;
    // The group's own brush colour (not passed on to the members), then each
    // member's kept brush, at every depth.
    void RestoreFillColor() override;
    // Every member; the group's own tools stay.
    void SetBrushStyle(int style) override;
    void SetPenStyle(int style) override;
    void SetPenTransparency(int value) override;
    void SetPenWidth(int width) override;
    void SetTextPenColor(const TLogColor* color) override;
    void SetTextBackColor(const TLogColor* color) override;
    void SetTextFont(int kind, const char* face) override;
    void SetTextTransparency(int value) override;
    void SetTextStyle(int style) override;
    void ToggleTextStyle(int style) override;
    void SetTextHeight(int height) override;
    void SetTextLogFont(int kind, const LOGFONTA* font) override;

    // Every engine-driven kind but text in and the percent fills; without
    // the sizes when a member has text, without rotation when a member
    // cannot rotate.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    // Every operator-driven kind but the alarm acknowledgement.
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;

    // Rescales a whole window's contents by the factors, last member to
    // first: containers through their members (and their own rescale),
    // polyshapes about the origin, every other graphic by its corners.
    virtual void ScaleAll(double xFactor, double yFactor);

    // With an attribute container: every member starts over with an empty
    // one and is prepared, then the group gets private default tools and is
    // prepared itself.
    void PrepareRuntime(TRuntimeWindow* window) override;
    // Every prepared member back to its reference width (height) and to its
    // reference place relative to the group's, then the group itself.
    void RestoreReferenceWidth() override;
    void RestoreReferenceHeight() override;

    // Arrangement of the members against each other; the reference is the
    // group's rectangle or the extremes among the members, read once before
    // any member moves. Each ends by recomputing the bounds.
    virtual void MatchWidthsToNarrowest();
    virtual void MatchHeightsToShortest();
    virtual void MatchWidthsToWidest();
    virtual void MatchHeightsToTallest();
    // Every member moved to x 0 (y 0) first, then scaled to the size.
    virtual void SetMemberWidths(int width);
    virtual void SetMemberHeights(int height);
    // Every member scaled to the size exactly, keeping its top-left corner;
    // a member of size 0 or a negative size stays as it is.
    virtual void ScaleMembersToWidth(int width);
    virtual void ScaleMembersToHeight(int height);
    // The members between the two outermost centres spread at equal steps
    // of their centres; a group of fewer than three members stays.
    virtual void SpaceEvenlyVertically();
    virtual void SpaceEvenlyHorizontally();
    // Sorts an array of the group's GetCount members by their left (byLeft
    // nonzero) or top edges, ascending; with two or fewer members the array
    // stays as it is.
    virtual void SortMembers(TGraphic** members, int byLeft) const;
    // The object itself (null stays null).
    virtual TGraphic* FindOrDiscard(TGraphic* object, int key) const;
    virtual void AlignVerticalCenters();
    virtual void AlignHorizontalCenters();
    virtual void AlignTops();
    virtual void AlignLefts();
    virtual void AlignBottoms();
    virtual void AlignRights();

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
    // overlapping members. A member whose display state lies outside 0 to
    // LastDisplayState is never hit. Null for a null point.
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

    // One member of the group's record, an object pointer, appended unless
    // it is null or (with onlyUnplayed) bound to a control engine or in a
    // display state other than 0. A group owns what it reads: a member that
    // refers back to an object read before fails the stream, and a member
    // left out is deleted.
    virtual void ReadMember(owl::ipstream& is, bool onlyUnplayed);

    int GetCount() const { return MemberCount; }
    int GetDisplayMode() const { return DisplayMode; }
    void SetDisplayMode(int mode) { DisplayMode = mode; }

  private:
    // Calls visit with each member, first to last.
    template <class Visit>
    void VisitMembers(Visit visit) const
    {
        const TPictureNode* node = FirstNode();
        for (int i = 0; i < MemberCount; ++i, node = node->Next)
            visit(node->Graphic);
    }
    // The point, or the group's centre for null.
    TMMIPoint CentreOr(const TMMIPoint* point) const;
    // Every member flipped about the axis (null: the centre, with the first
    // corner kept), then the bounds.
    void FlipMembers(const TMMIPoint* axis, void (*flip)(TGraphic*, const TMMIPoint&));
    // One member of ScaleAll, and a container's members first to last.
    static void ScaleMember(TGraphic* member, double xFactor, double yFactor);
    static void ScaleContainer(TGraphic* container, double xFactor, double yFactor);
    // The members' brushes kept and given back, nested groups' members too.
    void KeepMemberBrushes();
    void GiveMemberBrushesBack();
    // Moves and scales for the arrangement operations.
    void ScaleMembersTo(int width, int height);
    void SpaceEvenly(bool horizontal);

    TPictureNode* FirstNode() const { return LastNode != nullptr ? LastNode->Next : nullptr; }
    // Links a new node for the graphic in front of the node, or as the new
    // last node for null.
    void LinkBefore(TPictureNode* node, TGraphic* graphic);
    // The member of the node, or null for no node.
    static TGraphic* MemberOf(const TPictureNode* node);

    TPictureNode* LastNode = nullptr;
    int MemberCount = 0;
    // The members' brushes SaveFillColor kept, by member; never copied.
    std::unordered_map<const TGraphic*, std::unique_ptr<TMMIBrush>> KeptMemberBrushes;
    // Kept for derived graphics; a plain group leaves it 0.
    int DisplayMode = 0;
};

// What ScaleAll asks of a container graphic that lays out its own
// rectangle (trends, SuperTrends) once its members are scaled.
class TScaledContainer {
  public:
    virtual void RescaleContainer(double xFactor, double yFactor) = 0;

  protected:
    ~TScaledContainer() = default;
};

// A group that ScaleAll scales by its corners: as a group it cannot take a
// second corner, so its frame takes it (the XY plot).
class TScaledFrame {
  public:
    virtual void SetFrameCorner(const TMMIPoint* corner) = 0;

  protected:
    ~TScaledFrame() = default;
};

// The group part of a derived group, inside the derived Streamer: the class
// version, then the group's record.
void ReadPictureBasePart(TPicture* picture, owl::ipstream& is);
void WritePictureBasePart(const TPicture* picture, owl::opstream& os);

// The members of a group's record: the int32 count and each member as an
// object pointer, read by the group's ReadMember. A count the stream cannot
// hold fails the stream. With onlyUnplayed, a member bound to a control
// engine or in a display state other than 0 is left out.
void ReadGroupMembers(TPicture* picture, owl::ipstream& is, bool onlyUnplayed);
void WriteGroupMembers(const TPicture* picture, owl::opstream& os);
