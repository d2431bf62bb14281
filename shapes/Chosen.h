#pragma once
// The selection of a draw window: a sub-picture whose members are the
// selected graphics. The window's edit, format, flip, alignment and size
// commands go through it to every selected graphic.
//
// Rotating the selection step by step always starts from copies of the
// graphics as they were before the first step (the snapshot) and turns
// fresh copies of them by the total angle, so that the steps add up without
// the rounding of turning turned graphics. Any other change of the
// selection drops the snapshot; the next rotation starts from the graphics
// as they are then.
//
// The undo records keep their own selections holding private copies of the
// graphics (CloneMembers, DeleteMembersAndForget).

#include "shapes/Subpicture.h"

#include <memory>

class TChosen : public TSubpicture {
  public:
    // The group's record; the rotation state is not stored.
    class Streamer : public TSubpicture::Streamer {
      public:
        using TSubpicture::Streamer::Streamer;
    };

    explicit TChosen(int sharedTools);
    explicit TChosen(owl::streamable_init);
    // Deletes the snapshot; the members live on.
    ~TChosen() override;

    // A selection with the shared tools referring to the same graphics,
    // without rotation state.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TChosen; }
    const char* NameOf() const override { return "TChosen"; }

    // Each of these is the group's operation, after which the rotation
    // state is dropped.
    void MoveBy(const TMMIPoint& delta) override;
    void ScaleByRatio(TScaleRatio x, TScaleRatio y) override;
    void SetBrushColor(const TLogColor* color) override;
    void SetBrushBackColor(const TLogColor* color) override;
    void SetBrushStyle(int style) override;
    void SetPenColor(const TLogColor* color) override;
    void SetPenStyle(int style) override;
    void SetPenTransparency(int value) override;
    void SetPenWidth(int width) override;
    void SetTextColor(const TLogColor* color) override;
    void SetTextPenColor(const TLogColor* color) override;
    void SetTextBackColor(const TLogColor* color) override;
    void SetTextFont(int kind, const char* face) override;
    void SetTextTransparency(int value) override;
    void SetTextStyle(int style) override;
    void ToggleTextStyle(int style) override;
    void SetTextHeight(int height) override;
    void SetTextLogFont(int kind, const LOGFONTA* font) override;
    void FlipHorizontal(const TMMIPoint& axis) override;
    void FlipVertical(const TMMIPoint& axis) override;
    void FlipHorizontalAbout(const TMMIPoint* axis) override;
    void FlipVerticalAbout(const TMMIPoint* axis) override;
    void Rotate(int degrees, const TMMIPoint* origin) override;
    void Rotate90Clockwise(const TMMIPoint& centre) override;
    void Rotate90CounterClockwise(const TMMIPoint& centre) override;
    void Rotate90ClockwiseAbout(const TMMIPoint* centre) override;
    void Rotate90CounterClockwiseAbout(const TMMIPoint* centre) override;
    void MatchWidthsToNarrowest() override;
    void MatchHeightsToShortest() override;
    void MatchWidthsToWidest() override;
    void MatchHeightsToTallest() override;
    void SetMemberWidths(int width) override;
    void SetMemberHeights(int height) override;
    void ScaleMembersToWidth(int width) override;
    void ScaleMembersToHeight(int height) override;
    void SpaceEvenlyVertically() override;
    void SpaceEvenlyHorizontally() override;
    void AlignVerticalCenters() override;
    void AlignHorizontalCenters() override;
    void AlignTops() override;
    void AlignLefts() override;
    void AlignBottoms() override;
    void AlignRights() override;
    void InsertAt(int index, TGraphic* graphic) override;
    void RemoveAt(int index) override;
    void DeleteAt(int index) override;
    void Add(TGraphic* graphic) override;
    void Remove(TGraphic* graphic) override;
    void RemoveAllOfType(int typeId) override;
    void ForgetAll() override;
    void RemoveAndDelete(TGraphic* graphic) override;
    void DeleteAll() override;
    // ReplaceAt and Append keep the rotation state: the rotation itself
    // uses them.

    // Drops the snapshot and the angle.
    virtual void ClearRotationState();
    // The rotate command of the draw window: turns the selected graphics by
    // degrees more, about the centre or, for null, each about its own
    // centre. The step is first recorded for undo ("Rotate Clockwise" for a
    // positive step, else "Rotate CounterClockwise"); when the recorder
    // says not to go on, nothing changes. The window's graphics are
    // replaced by turned copies of the snapshot; the port is not used.
    virtual void RotateSelection(TPicture* windowGraphics, int degrees, TPort* port,
                                 const TMMIPoint* centre);
    // Starts a new snapshot of clones of the members.
    virtual void TakeRotationSnapshot();
    // Replaces every member, in the window's graphics and in the selection,
    // by a fresh clone of its snapshot copy turned by angle. A snapshot that
    // no longer matches the members is reported and dropped, and nothing
    // turns.
    virtual void RotateFromSnapshot(TPicture* windowGraphics, int angle, const TMMIPoint* centre,
                                    TPort* port);
    // Lets every member with its position lock set go; whether any went.
    virtual bool RemoveLockedMembers();
    // Lets every turned member go whose type cannot be scaled while turned
    // (all but metafiles, JPEG and PNG pictures, polygons, polylines and
    // Bezier curves); whether any went.
    virtual bool RemoveRotatedUnscalable();
    // The members become private clones of themselves, in the same order;
    // the former members are left alone.
    virtual void CloneMembers();
    // Deletes every member (the private clones) and empties the list.
    virtual void DeleteMembersAndForget();

    int IsRotationPrepared() const { return RotationPrepared; }
    int GetRotationAngle() const { return RotationAngle; }
    const TPicture* GetRotationSnapshot() const { return RotationSnapshot.get(); }

  private:
    // Lets go of every member the predicate names; whether any went.
    bool RemoveMembersWhere(TPredicate predicate);

    // Clones of the members before the first rotation step; null when none.
    std::unique_ptr<TPicture> RotationSnapshot;
    // 1 while the snapshot belongs to the current members.
    int RotationPrepared = 0;
    // The rotation since the snapshot, 0 .. 359 degrees.
    int RotationAngle = 0;
};
