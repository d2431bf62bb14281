#pragma once
// The group of selection handles that a draw window shows around the
// selected graphics. Each handle is a clone of one of two prototypes centred
// on a point that a graphic names: the first prototype is the sizing handle
// (a small black square), the second the anchor mark (its outline only,
// object id 8). A new handle group takes copies of the program-wide
// prototypes, which start-up sizes from the display.

#include "shapes/Picture.h"

#include <memory>

class TRectangle;

class TPolymark : public TPicture {
  public:
    // sharedTools 0 gives the group a not-xor pen and a black brush.
    explicit TPolymark(int sharedTools);
    explicit TPolymark(owl::streamable_init);
    ~TPolymark() override;

    // A handle group with private tools, clones of the handles and of both
    // prototypes.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPolymark; }
    const char* NameOf() const override { return "TPolymark"; }

    // The group's rectangle inflated on every side by half the larger side
    // of the first prototype, plus 1, so that handles centred on its edge
    // lie inside.
    void GetBounds(TMathRect& out) const override;

    // Adds a clone of the first (second) prototype centred on the point.
    virtual void AddHandle(const TMMIPoint& centre);
    virtual void AddSecondHandle(const TMMIPoint& centre);

    // Null only while a stream is filling the group.
    const TRectangle* GetFirstPrototype() const { return PrototypeA.get(); }
    const TRectangle* GetSecondPrototype() const { return PrototypeB.get(); }

    // Set up the program-wide prototypes: corners (0, 0) and the size, a
    // new not-xor pen and a new black brush; the second prototype's brush
    // is invisible and its object id 8.
    static void SetFirstHandleSize(const TMMIPoint& size);
    static void SetSecondHandleSize(const TMMIPoint& size);

  private:
    std::unique_ptr<TRectangle> PrototypeA;
    std::unique_ptr<TRectangle> PrototypeB;
    // 0: the handles keep their screen size whatever the zoom.
    int ScaleWithZoom = 0;
};
