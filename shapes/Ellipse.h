#pragma once
// The ellipse inscribed in the rectangle of the two corners, outlined with
// the pen and filled with the brush.

#include "shapes/Shape.h"

class TEllipse : public TShape {
  public:
    // Exactly the shape's record.
    class Streamer : public TShape::Streamer {
      public:
        using TShape::Streamer::Streamer;
    };

    TEllipse(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TEllipse(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TEllipse; }
    const char* NameOf() const override { return "TEllipse"; }
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    const char* GetTypeLabel() const override { return "Ellipse"; }

    // The anchor mark in the middle of the top edge, where the ellipse
    // touches its bounds.
    void AddAnchorHandle(TPolymark* marks) const override;
    // The elliptic region of the pen-widened bounds.
    HRGN CreateGdiRegion() const override;
    void DrawShape(TPort* port) override;
};
