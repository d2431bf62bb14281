#pragma once
// The rectangle spanned by the two corners, outlined with the pen and
// filled with the brush; also the base of the hosted controls.

#include "shapes/Shape.h"

class TRectangle : public TShape {
  public:
    // Exactly the shape's record.
    class Streamer : public TShape::Streamer {
      public:
        using TShape::Streamer::Streamer;
    };

    TRectangle(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TRectangle(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TRectangle; }
    const char* NameOf() const override { return "TRectangle"; }
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    const char* GetTypeLabel() const override { return "Rectangle"; }

    // Turned with the graphic's world transform.
    void DrawShape(TPort* port) override;
};

// A rectangle over the corners with the shared tools, drawn with a black
// pen of width 1 in the style and an invisible brush: the frame that a group
// hosting a child window draws around or under it.
TRectangle* NewHostFrame(int x1, int y1, int x2, int y2, int penStyle);

// Adds to the region a rectangle of the host's corners moved one unit right
// and down: what a group hosting a child window gives hit tests and
// repaints in place of its members' outlines. Null adds nothing.
void AddHostBoundsToRegion(const TGraphic& host, TMMIRegion* region);
