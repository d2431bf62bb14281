#pragma once
// The ellipse inscribed in the rectangle of the two corners, outlined with
// the pen and filled with the brush.

#include "shapes/Shape.h"

class TEllipse : public TShape {
  public:
    TEllipse(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TEllipse(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TEllipse; }
    const char* NameOf() const override { return "TEllipse"; }
    const char* GetTypeLabel() const override { return "Ellipse"; }

    // The elliptic region of the pen-widened bounds.
    HRGN CreateGdiRegion() const override;
    void DrawShape(TPort* port) override;
};
