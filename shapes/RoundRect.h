#pragma once
// A rectangle with rounded corners: corner ellipses one sixth of the larger
// side wide and high.

#include "shapes/Shape.h"

class TRoundRect : public TShape {
  public:
    // Exactly the shape's record.
    class Streamer : public TShape::Streamer {
      public:
        using TShape::Streamer::Streamer;
    };

    TRoundRect(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TRoundRect(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TRoundRect; }
    const char* NameOf() const override { return "TRoundRect"; }
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    const char* GetTypeLabel() const override { return "Round Rectangle"; }

    // The round-rectangle region of the pen-widened bounds.
    HRGN CreateGdiRegion() const override;
    void DrawShape(TPort* port) override;
};
