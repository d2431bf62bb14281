#pragma once
// A group that only refers to its members: removing, replacing or deleting
// members, and destroying the sub-picture, never deletes a member graphic.
// The graphics belong to someone else (a window's contents), so several
// sub-pictures may hold the same graphic. A sub-picture read from a stream
// holds graphics the read made; the reader's caller takes them over (a
// paste puts the clipboard's selection into a window).

#include "shapes/Picture.h"

class TSubpicture : public TPicture {
  public:
    // Exactly the group's record.
    class Streamer : public TPicture::Streamer {
      public:
        using TPicture::Streamer::Streamer;
    };

    explicit TSubpicture(int sharedTools);
    explicit TSubpicture(owl::streamable_init);
    // Lets the members go; none is deleted.
    ~TSubpicture() override;

    // A sub-picture with the shared tools referring to the same graphics.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TSubpicture; }
    const char* NameOf() const override { return "TSubpicture"; }

    // The graphic belongs to someone else: nothing is deleted.
    void DeleteMember(TGraphic*) override {}

    // Copies the graphic part, then refers to the other group's members, the
    // same graphics, not copies; the display mode is not taken. Null (or
    // this sub-picture itself) is ignored.
    void Assign(const TPicture* other);
};
