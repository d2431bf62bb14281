#pragma once
// A group that only refers to its members: removing, replacing or deleting
// members, and destroying the sub-picture, never deletes a graphic that
// belongs to someone else (a window's contents), so several sub-pictures
// may hold the same graphic.
//
// Read from a stream, a sub-picture refers back to the graphics the stream
// held before it (the members of a group read earlier), and owns the
// graphics its own record brings (a clipboard block or a symbol file holds
// the graphics themselves): it deletes those that it still holds, as a
// group would, until ForgetAll hands them to the caller (a paste puts them
// into a window).

#include "shapes/Picture.h"

#include <vector>

class TSubpicture : public TPicture {
  public:
    // Exactly the group's record.
    class Streamer : public TPicture::Streamer {
      public:
        using TPicture::Streamer::Streamer;
    };

    explicit TSubpicture(int sharedTools);
    explicit TSubpicture(owl::streamable_init);
    // Lets the members go; only those its record brought are deleted.
    ~TSubpicture() override;

    // A sub-picture with the shared tools referring to the same graphics.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TSubpicture; }
    const char* NameOf() const override { return "TSubpicture"; }

    // Deletes the graphic only when this sub-picture's record brought it.
    void DeleteMember(TGraphic* graphic) override;
    // Lets every member go; the graphics its record brought become the
    // caller's.
    void ForgetAll() override;

    // Copies the graphic part, then refers to the other group's members, the
    // same graphics, not copies; the display mode is not taken. Null (or
    // this sub-picture itself) is ignored.
    void Assign(const TPicture* other);

    // A new record is a graphic the sub-picture brings and owns; a
    // back-reference is a graphic it refers to, which must not be the
    // sub-picture itself nor a group whose record encloses it (that fails
    // the stream). With onlyUnplayed, a member bound to a control engine or
    // in a display state other than 0 is left out (and deleted when it was
    // brought).
    void ReadMember(owl::ipstream& is, bool onlyUnplayed) override;

  private:
    // The graphics this sub-picture's record brought and that it has not
    // handed over or deleted yet.
    std::vector<TGraphic*> Brought;
};
