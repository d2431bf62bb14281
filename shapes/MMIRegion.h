#pragma once
// A group whose members together describe an area: the union of the GDI
// regions the members produce. Hit tests, clipping and outline inversion
// fill one with a graphic's outline pieces; drawing one frames its region.

#include "shapes/Picture.h"

class TMMIRegion : public TPicture {
  public:
    class Streamer : public owl::TStreamerFor<TMMIRegion> {
      public:
        using TStreamerFor::TStreamerFor;
        // The shape as a base part, the member count (int32) and each member
        // (object pointer), first to last; no text pen.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // sharedTools 0 gives it a one-unit pen and a solid grey (96, 96, 96)
    // brush; builders used for a moment share the default tools.
    explicit TMMIRegion(int sharedTools);
    // The group part only, for the stream to fill.
    explicit TMMIRegion(owl::streamable_init);

    // A region with the shared tools holding clones of the members.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TMMIRegion; }
    const char* NameOf() const override { return "TRegion"; }

    // The target takes this region's graphic part and clones of its members
    // in place of its own.
    void AddOutlineToRegion(TMMIRegion* target) const override;
    // Frames the region with the port's current tools.
    void DrawWithPortTools(TPort* port) override;
    // The shape drawing: own pen and brush, then DrawShape.
    void Draw(TPort* port) override;
    // Frames the region.
    void DrawShape(TPort* port) override;
};
