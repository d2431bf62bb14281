/*
 * Holds the selected graphics and turns them step by step without piling up rounding errors. The
 * first RotateSelection clones the members into a snapshot; each turn then replaces the members
 * with fresh clones of it, rotated by the total angle so far. The editing overrides make their
 * change through TSubpicture and then drop the snapshot, since a later turn would otherwise bring
 * back the state before the edit. The closing functions filter the members, or swap them for
 * private copies and delete those again.
 */
#include "shapes/Chosen.h"

#include "foundation/ui/MessageBox.h"
#include "shapes/PictureWalk.h"
#include "shapes/SelectionUndo.h"

#include <vector>

namespace {

const owl::TStreamRegistration<TChosen> ChosenRegistration;

// The types that scale correctly while turned: they turn their own points.
bool ScalesWhileRotated(int typeId)
{
    // A type missing from this list is taken out of the selection by RemoveRotatedUnscalable as
    // soon as it has an angle.
    switch (typeId) {
        case TypeId::TMetafile:
        case TypeId::TJpeg:
        case TypeId::TPolygon:
        case TypeId::TPolyline:
        case TypeId::TBezier:
        case TypeId::TPNG:
            return true;
        default:
            return false;
    }
}

bool IsLockedMember(TGraphic* member, void*) { return member->IsLocked() != 0; }

bool IsRotatedUnscalable(TGraphic* member, void*)
{
    // At 30 degrees a TPolygon stays and a type outside the list goes; at 0 degrees both stay.
    return member->GetAngle() != 0 && !ScalesWhileRotated(member->IsA());
}

// Undo records that refer to the old graphic, or to a member of it when it
// is a plain group, are made to refer to the replacement (or its member).
void RedirectUndo(TGraphic* old, TGraphic* replacement)
{
    ReplaceObjectInUndo(old, replacement);
    // Only exact TPicture groups are entered, and only one level deep. The type test is also what
    // makes the casts below valid.
    if (old->IsA() != TypeId::TPicture || replacement->IsA() != TypeId::TPicture)
        return;
    const auto* oldGroup = static_cast<const TPicture*>(old);
    const auto* newGroup = static_cast<const TPicture*>(replacement);
    // Members are paired by index, so the replacement must keep the old order; the shorter group
    // ends the loop.
    for (int j = 0; j < oldGroup->GetCount() && j < newGroup->GetCount(); ++j)
        ReplaceObjectInUndo(oldGroup->At(j), newGroup->At(j));
}

} // namespace

TChosen::TChosen(int sharedTools) : TSubpicture(sharedTools) {}

TChosen::TChosen(owl::streamable_init) : TSubpicture(owl::streamableInit) {}

TChosen::~TChosen() = default;

TGraphic* TChosen::Clone() const
{
    auto* copy = new TChosen(1);
    // Only the group part is assigned; the snapshot and the running angle are not handed to the
    // copy here.
    copy->TSubpicture::Assign(this);
    return copy;
}

//
// Changes that drop the rotation state
//

void TChosen::MoveBy(const TMMIPoint& delta)
{
    TSubpicture::MoveBy(delta);
    // The snapshot still holds the old positions, so keeping it would make the next
    // RotateSelection undo the move.
    ClearRotationState();
}

void TChosen::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    TSubpicture::ScaleByRatio(x, y);
    ClearRotationState();
}

void TChosen::SetBrushColor(const TLogColor* color)
{
    TSubpicture::SetBrushColor(color);
    // Colours and styles count as well as geometry, because a turn replaces whole graphics, not
    // just their points.
    ClearRotationState();
}

void TChosen::SetBrushBackColor(const TLogColor* color)
{
    TSubpicture::SetBrushBackColor(color);
    ClearRotationState();
}

void TChosen::SetBrushStyle(int style)
{
    TSubpicture::SetBrushStyle(style);
    ClearRotationState();
}

void TChosen::SetPenColor(const TLogColor* color)
{
    TSubpicture::SetPenColor(color);
    ClearRotationState();
}

void TChosen::SetPenStyle(int style)
{
    TSubpicture::SetPenStyle(style);
    ClearRotationState();
}

void TChosen::SetPenTransparency(int value)
{
    TSubpicture::SetPenTransparency(value);
    ClearRotationState();
}

void TChosen::SetPenWidth(int width)
{
    TSubpicture::SetPenWidth(width);
    ClearRotationState();
}

void TChosen::SetTextColor(const TLogColor* color)
{
    TSubpicture::SetTextColor(color);
    ClearRotationState();
}

void TChosen::SetTextPenColor(const TLogColor* color)
{
    TSubpicture::SetTextPenColor(color);
    ClearRotationState();
}

void TChosen::SetTextBackColor(const TLogColor* color)
{
    TSubpicture::SetTextBackColor(color);
    ClearRotationState();
}

void TChosen::SetTextFont(int kind, const char* face)
{
    TSubpicture::SetTextFont(kind, face);
    ClearRotationState();
}

void TChosen::SetTextTransparency(int value)
{
    TSubpicture::SetTextTransparency(value);
    ClearRotationState();
}

void TChosen::SetTextStyle(int style)
{
    TSubpicture::SetTextStyle(style);
    ClearRotationState();
}

void TChosen::ToggleTextStyle(int style)
{
    TSubpicture::ToggleTextStyle(style);
    ClearRotationState();
}

void TChosen::SetTextHeight(int height)
{
    TSubpicture::SetTextHeight(height);
    ClearRotationState();
}

void TChosen::SetTextLogFont(int kind, const LOGFONTA* font)
{
    TSubpicture::SetTextLogFont(kind, font);
    ClearRotationState();
}

void TChosen::FlipHorizontal(const TMMIPoint& axis)
{
    TSubpicture::FlipHorizontal(axis);
    ClearRotationState();
}

void TChosen::FlipVertical(const TMMIPoint& axis)
{
    TSubpicture::FlipVertical(axis);
    ClearRotationState();
}

void TChosen::FlipHorizontalAbout(const TMMIPoint* axis)
{
    TSubpicture::FlipHorizontalAbout(axis);
    ClearRotationState();
}

void TChosen::FlipVerticalAbout(const TMMIPoint* axis)
{
    TSubpicture::FlipVerticalAbout(axis);
    ClearRotationState();
}

void TChosen::Rotate(int degrees, const TMMIPoint* origin)
{
    TSubpicture::Rotate(degrees, origin);
    // This turns the live members without adding to RotationAngle, so the snapshot and the angle
    // no longer describe them.
    ClearRotationState();
}

void TChosen::Rotate90Clockwise(const TMMIPoint& centre)
{
    TSubpicture::Rotate90Clockwise(centre);
    ClearRotationState();
}

void TChosen::Rotate90CounterClockwise(const TMMIPoint& centre)
{
    TSubpicture::Rotate90CounterClockwise(centre);
    ClearRotationState();
}

void TChosen::Rotate90ClockwiseAbout(const TMMIPoint* centre)
{
    TSubpicture::Rotate90ClockwiseAbout(centre);
    ClearRotationState();
}

void TChosen::Rotate90CounterClockwiseAbout(const TMMIPoint* centre)
{
    TSubpicture::Rotate90CounterClockwiseAbout(centre);
    ClearRotationState();
}

void TChosen::MatchWidthsToNarrowest()
{
    TSubpicture::MatchWidthsToNarrowest();
    ClearRotationState();
}

void TChosen::MatchHeightsToShortest()
{
    TSubpicture::MatchHeightsToShortest();
    ClearRotationState();
}

void TChosen::MatchWidthsToWidest()
{
    TSubpicture::MatchWidthsToWidest();
    ClearRotationState();
}

void TChosen::MatchHeightsToTallest()
{
    TSubpicture::MatchHeightsToTallest();
    ClearRotationState();
}

void TChosen::SetMemberWidths(int width)
{
    TSubpicture::SetMemberWidths(width);
    ClearRotationState();
}

void TChosen::SetMemberHeights(int height)
{
    TSubpicture::SetMemberHeights(height);
    ClearRotationState();
}

void TChosen::ScaleMembersToWidth(int width)
{
    TSubpicture::ScaleMembersToWidth(width);
    ClearRotationState();
}

void TChosen::ScaleMembersToHeight(int height)
{
    TSubpicture::ScaleMembersToHeight(height);
    ClearRotationState();
}

void TChosen::SpaceEvenlyVertically()
{
    TSubpicture::SpaceEvenlyVertically();
    ClearRotationState();
}

void TChosen::SpaceEvenlyHorizontally()
{
    TSubpicture::SpaceEvenlyHorizontally();
    ClearRotationState();
}

void TChosen::AlignVerticalCenters()
{
    TSubpicture::AlignVerticalCenters();
    ClearRotationState();
}

void TChosen::AlignHorizontalCenters()
{
    TSubpicture::AlignHorizontalCenters();
    ClearRotationState();
}

void TChosen::AlignTops()
{
    TSubpicture::AlignTops();
    ClearRotationState();
}

void TChosen::AlignLefts()
{
    TSubpicture::AlignLefts();
    ClearRotationState();
}

void TChosen::AlignBottoms()
{
    TSubpicture::AlignBottoms();
    ClearRotationState();
}

void TChosen::AlignRights()
{
    TSubpicture::AlignRights();
    ClearRotationState();
}

void TChosen::InsertAt(int index, TGraphic* graphic)
{
    TSubpicture::InsertAt(index, graphic);
    // Snapshot and members are matched by index. RotateFromSnapshot compares only their counts, so
    // one removal followed by one insertion would pass its test with the wrong pairs if the state
    // were kept.
    ClearRotationState();
}

void TChosen::RemoveAt(int index)
{
    TSubpicture::RemoveAt(index);
    ClearRotationState();
}

void TChosen::DeleteAt(int index)
{
    TSubpicture::DeleteAt(index);
    ClearRotationState();
}

void TChosen::Add(TGraphic* graphic)
{
    TSubpicture::Add(graphic);
    ClearRotationState();
}

void TChosen::Remove(TGraphic* graphic)
{
    TSubpicture::Remove(graphic);
    ClearRotationState();
}

void TChosen::RemoveAllOfType(int typeId)
{
    TSubpicture::RemoveAllOfType(typeId);
    ClearRotationState();
}

void TChosen::ForgetAll()
{
    TSubpicture::ForgetAll();
    ClearRotationState();
}

void TChosen::RemoveAndDelete(TGraphic* graphic)
{
    TSubpicture::RemoveAndDelete(graphic);
    ClearRotationState();
}

void TChosen::DeleteAll()
{
    TSubpicture::DeleteAll();
    ClearRotationState();
}

//
// Rotation
//

void TChosen::ClearRotationState()
{
    // Zero here makes the next RotateSelection take a new snapshot. The angle restarts with it,
    // because the new snapshot shows the members as they then stand.
    RotationPrepared = 0;
    RotationAngle = 0;
    RotationSnapshot.reset();
}

void TChosen::RotateSelection(TPicture* windowGraphics, int degrees, TPort* port,
                              const TMMIPoint* centre)
{
    // Recorded before anything changes, so that a refusal leaves the
    // graphics, the snapshot and the angle as they were.
    const char* label = degrees > 0 ? "Rotate Clockwise" : "Rotate CounterClockwise";
    if (!RecordAttributeChangeUndo(this, 1, label, 1))
        return;
    // Later turns skip this and keep using the snapshot from the first one, until an edit clears
    // it.
    if (RotationPrepared == 0)
        TakeRotationSnapshot();
    // The kept angle lies in 0 to 359 and the remainder in -359 to 359, so one correction is
    // enough: 350 + 20 = 370 becomes 10, and 10 - 30 = -20 becomes 340.
    int angle = RotationAngle + degrees % 360;
    if (angle >= 360)
        angle -= 360;
    else if (angle < 0)
        angle += 360;
    RotationAngle = angle;
    // The total angle is passed, not the step: three turns of 15 degrees rotate fresh clones by
    // 15, 30 and 45.
    RotateFromSnapshot(windowGraphics, RotationAngle, centre, port);
}

void TChosen::TakeRotationSnapshot()
{
    ClearRotationState();
    RotationSnapshot = std::make_unique<TPicture>(1);
    // The snapshot needs clones, since turning the live graphics must not change what later turns
    // start from.
    for (TGraphic* member : MembersOf(*this))
        RotationSnapshot->Append(member->Clone());
    RotationSnapshot->RecalcBounds();
}

void TChosen::RotateFromSnapshot(TPicture* windowGraphics, int angle, const TMMIPoint* centre,
                                 TPort*)
{
    // The loop below reads both lists by the same index, so differing counts would pair wrong
    // graphics or run past the end. Clearing the state lets the next turn start afresh.
    if (RotationSnapshot == nullptr || RotationSnapshot->GetCount() != GetCount()) {
        ShowMessageBox(nullptr, "Rotate Error - call VANTIK", "ROTATE", MB_OK);
        ClearRotationState();
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        TGraphic* member = At(i);
        TGraphic* copy = RotationSnapshot->At(i)->Clone();
        // The undo records follow the graphic from the window to its copy
        // before the window deletes it.
        RedirectUndo(member, copy);
        // The old graphic is looked up by its pointer, so this must happen while the selection
        // still refers to it.
        if (windowGraphics != nullptr)
            windowGraphics->ReplaceAt(windowGraphics->IndexOf(member), copy);
        // Window and selection now share the same copy, so the rotation below shows in both.
        ReplaceAt(i, copy);
    }
    RecalcBounds();
    // The members are turned one by one because the group's own Rotate would clear the snapshot
    // needed for the next turn.
    for (TGraphic* member : MembersOf(*this))
        member->Rotate(angle, centre);
    // The members have moved since the bounds were last worked out, so they are worked out again.
    RecalcBounds();
    // Set only after a completed turn; the error path above leaves it at 0.
    RotationPrepared = 1;
}

//
// Members for the draw window and the undo records
//

bool TChosen::RemoveMembersWhere(TPredicate predicate)
{
    bool removed = false;
    // Members are removed during the loop, so it relies on MembersOf giving a list that Remove
    // does not alter.
    for (TGraphic* member : MembersOf(*this)) {
        if (predicate(member, nullptr)) {
            // This goes through the override, so a match also drops the rotation state; without a
            // match the snapshot survives.
            Remove(member);
            removed = true;
        }
    }
    RecalcBounds();
    return removed;
}

bool TChosen::RemoveLockedMembers() { return RemoveMembersWhere(IsLockedMember); }

bool TChosen::RemoveRotatedUnscalable() { return RemoveMembersWhere(IsRotatedUnscalable); }

void TChosen::CloneMembers()
{
    // The list is copied first because ForgetAll empties the group. The originals are not deleted
    // here and must outlive that call, as they are cloned right after it.
    const std::vector<TGraphic*> originals = MembersOf(*this);
    ForgetAll();
    for (TGraphic* original : originals)
        Append(original->Clone());
}

// Call this only when the selection holds private copies, as after CloneMembers; graphics still
// shared with a window would be deleted from under it.
void TChosen::DeleteMembersAndForget()
{
    const std::vector<TGraphic*> copies = MembersOf(*this);
    // Forgetting comes before deleting, so the group never holds pointers to deleted graphics. The
    // override also drops the rotation state.
    ForgetAll();
    for (TGraphic* copy : copies)
        delete copy;
}
