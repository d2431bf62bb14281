#pragma once
// The tag of a draw window as a source of mouse state. The run-time draw
// window's own notifications carry their kind in the same word: PointKind
// brings the mouse point as a Point value.

#include "resources/TypeIds.h"
#include "tags/Tag.h"

class TDrawWindowTag : public TTag {
  public:
    class Streamer : public owl::TStreamerFor<TDrawWindowTag> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int PointKind = 1;
    static constexpr int NoWindow = -1;

    explicit TDrawWindowTag(int window = 0) : windowId(window) {}
    explicit TDrawWindowTag(owl::streamable_init) : TTag(owl::streamableInit) {}

    // Mouse State.
    void GetValueType(TValueType& out) const override { out = vtMouseState; }
    // The class name; nothing without out.
    int GetName(char* out, TVantikString* error) const override;
    bool IsConfigured() const override { return windowId != NoWindow; }
    TTag* Clone() const override { return new TDrawWindowTag(windowId); }
    int IsA() const override { return TypeId::TDrawWindowTag; }
    const char* NameOf() const override { return "TDrawWindowTag"; }
    // Another draw-window tag with the same window id.
    bool IsEqual(const Object& other) const override;

    int windowId = 0;
};
