// The group's geometry, drawing attributes, attribute kinds and run-mode
// preparation: each is passed on to the members.

#include "dynattr/AttrKinds.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/WrapArithmetic.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/RuntimeData.h"
#include "graphics/model/TextPen.h"
#include "shapes/Picture.h"

#include <memory>

namespace {

// The engine-driven kinds a group never offers: text in and the two percent
// fills.
constexpr int GroupExcludedEngineKinds[] = {TextInKind, 9, 10};

// Whether the colour is already applied: the flag is up and the colour
// equals the tool's.
bool AlreadyApplied(const TGraphic& group, std::uint32_t flag, const TLogColor* color,
                    const TLogColor* toolColor)
{
    // The flag is needed as well as the colour: a tool that merely happens to have this colour
    // does not count as having had it applied.
    return (group.GetFlags() & flag) != 0 && SameColorValue(color, toolColor);
}

} // namespace

// The group's rectangle and its members move by the same delta, so the bounds still fit and need
// no recomputing.
void TPicture::MoveBy(const TMMIPoint& delta)
{
    TMathRect::MoveBy(delta);
    VisitMembers([&delta](TGraphic* member) { member->MoveBy(delta); });
}

// Scaling about the origin also shifts the group, so its corner is saved first and put back last.
// At ratio 2, members at left 100 and 130 go to 200 and 260; returning the group's corner to 100
// leaves them at 100 and 160, with their distance doubled.
void TPicture::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    const TMMIPoint corner1 = Corner1;
    // Only a text pen the group owns is scaled, since changing a shared one would alter its other
    // users. The height follows the vertical ratio alone.
    if (OwnsTextPen())
        TextPen->SetHeight(y.ApplyRounded(TextPen->GetHeight()));
    // Positions and sizes scale about the origin.
    VisitMembers([x, y](TGraphic* member) {
        // The position is scaled separately because a nested picture's ScaleByRatio returns to the
        // corner it started from.
        member->MoveTo(TMMIPoint(x.Apply(member->Left()), y.Apply(member->Top())));
        member->ScaleByRatio(x, y);
    });
    RecalcBounds();
    MoveTo(corner1);
}

void TPicture::FlipHorizontal(const TMMIPoint& axis) { FlipHorizontalAbout(&axis); }

void TPicture::FlipVertical(const TMMIPoint& axis) { FlipVerticalAbout(&axis); }

void TPicture::FlipHorizontalAbout(const TMMIPoint* axis)
{
    FlipMembers(axis,
                [](TGraphic* member, const TMMIPoint& about) { member->FlipHorizontal(about); });
}

void TPicture::FlipVerticalAbout(const TMMIPoint* axis)
{
    FlipMembers(axis,
                [](TGraphic* member, const TMMIPoint& about) { member->FlipVertical(about); });
}

// The axis point is settled before any member moves, so all flip about the same point. Without a
// given axis the group flips in place, and putting the corner back cancels any shift of its
// bounds. With an axis the group may land elsewhere, so its new position stands.
void TPicture::FlipMembers(const TMMIPoint* axis, void (*flip)(TGraphic*, const TMMIPoint&))
{
    const TMMIPoint corner1 = Corner1;
    const TMMIPoint about = CentreOr(axis);
    VisitMembers([flip, &about](TGraphic* member) { flip(member, about); });
    RecalcBounds();
    if (axis == nullptr)
        MoveTo(corner1);
}

void TPicture::Rotate(int degrees, const TMMIPoint* origin)
{
    // One point serves all members, so they turn as a unit and not each about its own centre.
    const TMMIPoint about = CentreOr(origin);
    VisitMembers([degrees, &about](TGraphic* member) { member->Rotate(degrees, &about); });
}

void TPicture::Rotate90Clockwise(const TMMIPoint& centre) { Rotate90ClockwiseAbout(&centre); }

void TPicture::Rotate90CounterClockwise(const TMMIPoint& centre)
{
    Rotate90CounterClockwiseAbout(&centre);
}

void TPicture::Rotate90ClockwiseAbout(const TMMIPoint* centre)
{
    const TMMIPoint about = CentreOr(centre);
    VisitMembers([&about](TGraphic* member) { member->Rotate90Clockwise(about); });
}

void TPicture::Rotate90CounterClockwiseAbout(const TMMIPoint* centre)
{
    const TMMIPoint about = CentreOr(centre);
    VisitMembers([&about](TGraphic* member) { member->Rotate90CounterClockwise(about); });
    RecalcBounds();
}

// Returns a copy, so the point stays fixed while the caller changes the members.
TMMIPoint TPicture::CentreOr(const TMMIPoint* point) const
{
    if (point != nullptr)
        return *point;
    TMMIPoint centre;
    GetCenter(centre);
    return centre;
}

// Only flags change here; SetBrushColor is what hands a colour to the members. ChangedFlag is
// raised unless this colour was already applied, so setting the same colour again does not mark
// the group as changed.
void TPicture::SetFillColor(const TLogColor* color)
{
    if (color == nullptr)
        return;
    const TLogColor* brushColor = Brush != nullptr ? Brush->GetColor() : nullptr;
    if (!AlreadyApplied(*this, FillColorAppliedFlag, color, brushColor))
        SetFlags(ChangedFlag);
    SetFlags(FillColorAppliedFlag);
}

void TPicture::SetLineColor(const TLogColor* color)
{
    if (color == nullptr)
        return;
    const TLogColor* penColor = Pen != nullptr ? Pen->GetColor() : nullptr;
    if (!AlreadyApplied(*this, LineColorAppliedFlag, color, penColor))
        SetFlags(ChangedFlag);
    SetFlags(LineColorAppliedFlag);
}

void TPicture::SetTextColor(const TLogColor* color)
{
    if (color == nullptr)
        return;
    const TLogColor* penColor = TextPen != nullptr ? TextPen->GetColor() : nullptr;
    if (AlreadyApplied(*this, TextColorAppliedFlag, color, penColor))
        return;
    // The shared default text pen is never changed in place.
    if (!OwnsTextPen())
        TextPen = (TextPen != nullptr ? TextPen : gDefaultTextPen)->Clone();
    // The group's own pen is coloured separately because SetTextPenColor reaches only the members.
    // The cloning above must come first, or this would recolour a pen that others use.
    TextPen->SetColor(color);
    SetTextPenColor(color);
    SetFlags(ChangedFlag | TextColorAppliedFlag);
}

void TPicture::SetBrushColor(const TLogColor* color)
{
    TShape::SetBrushColor(color);
    VisitMembers([color](TGraphic* member) { member->SetBrushColor(color); });
}

void TPicture::SaveFillColor()
{
    TShape::SaveFillColor();
    KeepMemberBrushes();
}

// The group's own colour alone: its SetBrushColor would give it to every
// member.
void TPicture::RestoreFillColor()
{
    TShape::SetBrushColor(SubstituteFillColor.get());
    GiveMemberBrushesBack();
}

// A nested group keeps its own members' brushes.
void TPicture::KeepMemberBrushes()
{
    std::unordered_map<const TGraphic*, std::unique_ptr<TMMIBrush>> kept;
    VisitMembers([this, &kept](TGraphic* member) {
        // A brush kept earlier is carried over and not copied afresh. If a save is followed by a
        // substitute colour and a second save, the first brush survives and the substitute is not
        // recorded in its place.
        const auto held = KeptMemberBrushes.find(member);
        if (held != KeptMemberBrushes.end())
            kept.emplace(member, std::move(held->second));
        else if (const TMMIBrush* brush = member->GetBrush())
            kept.emplace(member, std::unique_ptr<TMMIBrush>(brush->Clone()));
        // The exact type test is what makes the cast below valid.
        if (member->IsA() == TypeId::TPicture)
            static_cast<TPicture*>(member)->KeepMemberBrushes();
    });
    // Replacing the whole map drops entries of members that have left the group, so no stale
    // pointer stays behind as a key. Members without a brush get no entry.
    KeptMemberBrushes = std::move(kept);
}

void TPicture::GiveMemberBrushesBack()
{
    VisitMembers([this](TGraphic* member) {
        // A member with no kept brush, such as one added since the save, keeps what it has. The
        // map still owns the brush afterwards, so it can be given back again.
        if (const auto held = KeptMemberBrushes.find(member); held != KeptMemberBrushes.end())
            member->SetBrush(held->second.get());
        // The nested group comes after its own SetBrush, so the brushes of its members are the
        // last ones set.
        if (member->IsA() == TypeId::TPicture)
            static_cast<TPicture*>(member)->GiveMemberBrushesBack();
    });
}

void TPicture::SetBrushBackColor(const TLogColor* color)
{
    TShape::SetBrushBackColor(color);
    VisitMembers([color](TGraphic* member) { member->SetBrushBackColor(color); });
}

void TPicture::SetPenColor(const TLogColor* color)
{
    TShape::SetPenColor(color);
    VisitMembers([color](TGraphic* member) { member->SetPenColor(color); });
}

// The group's own text pen is not touched here; SetTextColor colours that one itself.
void TPicture::SetTextPenColor(const TLogColor* color)
{
    VisitMembers([color](TGraphic* member) { member->SetTextPenColor(color); });
}

void TPicture::SetTextBackColor(const TLogColor* color)
{
    VisitMembers([color](TGraphic* member) { member->SetTextBackColor(color); });
}

// This setter and those after it, down to SetTextLogFont, pass the value to the members alone and
// leave the group's own tools as they are.
void TPicture::SetBrushStyle(int style)
{
    VisitMembers([style](TGraphic* member) { member->SetBrushStyle(style); });
}

void TPicture::SetPenStyle(int style)
{
    VisitMembers([style](TGraphic* member) { member->SetPenStyle(style); });
}

void TPicture::SetPenTransparency(int value)
{
    VisitMembers([value](TGraphic* member) { member->SetPenTransparency(value); });
}

void TPicture::SetPenWidth(int width)
{
    VisitMembers([width](TGraphic* member) { member->SetPenWidth(width); });
}

void TPicture::SetTextTransparency(int value)
{
    VisitMembers([value](TGraphic* member) { member->SetTextTransparency(value); });
}

void TPicture::SetTextStyle(int style)
{
    VisitMembers([style](TGraphic* member) { member->SetTextStyle(style); });
}

void TPicture::ToggleTextStyle(int style)
{
    VisitMembers([style](TGraphic* member) { member->ToggleTextStyle(style); });
}

void TPicture::SetTextHeight(int height)
{
    VisitMembers([height](TGraphic* member) { member->SetTextHeight(height); });
}

void TPicture::SetTextFont(int kind, const char* face)
{
    VisitMembers([kind, face](TGraphic* member) { member->SetTextFont(kind, face); });
}

void TPicture::SetTextLogFont(int kind, const LOGFONTA* font)
{
    VisitMembers([kind, font](TGraphic* member) { member->SetTextLogFont(kind, font); });
}

void TPicture::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    // Starts from the full set and takes kinds away, so whatever the caller had in the set is
    // lost.
    kinds.SetAll();
    for (const int kind : GroupExcludedEngineKinds)
        kinds.Clear(kind);
    if (HasText() != 0) {
        kinds.Clear(HorizontalSizeKind);
        kinds.Clear(VerticalSizeKind);
    }
    // A single member that cannot rotate is enough to withdraw rotation from the whole group.
    if (FirstThat([](TGraphic* member, void*) { return member->CanRotate() == 0; }, nullptr)
        != nullptr)
        kinds.Clear(RotateKind);
}

void TPicture::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    kinds.Clear(AlarmAckKind);
}

void TPicture::PrepareRuntime(TRuntimeWindow* window)
{
    // Without an interface the group has no attributes to act by, so the members keep their own.
    if (GetInterface() == nullptr)
        return;
    // The group's attributes act on the whole group: the members lose
    // theirs.
    VisitMembers([window](TGraphic* member) {
        // The interface is obtained before the member is prepared because a nested picture returns
        // at once from PrepareRuntime when it has none, and its own members would then be left
        // out.
        member->TGraphic::DeleteAttributes();
        member->DeleteRuntimeData();
        member->GetOrCreateInterface();
        member->PrepareRuntime(window);
    });
    // Fresh private tools; the setters keep copies of them.
    TMMIPen pen(nullptr);
    TMMIBrush brush(nullptr);
    TTextPen textPen(nullptr, nullptr);
    SetPen(&pen);
    SetBrush(&brush);
    SetTextPen(&textPen);
    // The base prepares the group itself last, once the members and the new tools are in place.
    TGraphic::PrepareRuntime(window);
}

void TPicture::RestoreReferenceWidth()
{
    if (!RuntimeData)
        return;
    // The shift is how far the group has moved since its reference rectangle was recorded. If that
    // rectangle began at 100 and the group now stands at 130, a member whose reference left was
    // 120 goes to 150, so the layout returns without undoing the move.
    const int shift = WrapSub(Corner1.X, RuntimeData->ReferenceRect.Left());
    VisitMembers([shift](TGraphic* member) {
        const TRuntimeDataMembers* data = member->GetRuntimeData();
        if (data == nullptr)
            return;
        // The width is restored before the move, so MoveTo has the last word on the left edge.
        // Members without runtime data are passed over.
        member->RestoreReferenceWidth();
        member->MoveTo(TMMIPoint(WrapAdd(data->ReferenceRect.Left(), shift), member->Top()));
    });
    TGraphic::RestoreReferenceWidth();
}

void TPicture::RestoreReferenceHeight()
{
    if (!RuntimeData)
        return;
    // The same scheme on the vertical axis: reference top plus the group's shift, with each
    // member's left edge kept.
    const int shift = WrapSub(Corner1.Y, RuntimeData->ReferenceRect.Top());
    VisitMembers([shift](TGraphic* member) {
        const TRuntimeDataMembers* data = member->GetRuntimeData();
        if (data == nullptr)
            return;
        member->RestoreReferenceHeight();
        member->MoveTo(TMMIPoint(member->Left(), WrapAdd(data->ReferenceRect.Top(), shift)));
    });
    TGraphic::RestoreReferenceHeight();
}
