#pragma once
// The group of selection handles that a draw window shows around the
// selected graphics. Each handle is a clone of one of two prototypes centred
// on a point that a graphic names: prototype A is the sizing handle (a
// small black square), prototype B the anchor mark (its outline only,
// object id 8). A new handle group takes copies of the program-wide
// prototypes, which start-up sizes from the scroll-bar metrics. Unless
// told to scale with the zoom, the handles keep their size on the screen.

#include "shapes/Picture.h"

#include <memory>

class TRectangle;

class TPolymark : public TPicture {
  public:
    class Streamer : public owl::TStreamerFor<TPolymark> {
      public:
        using TStreamerFor::TStreamerFor;
        // The group as a base part (the handles are its members); prototype
        // A and prototype B (object pointers); scaleWithZoom (int32).
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // sharedTools 0 gives the group a not-xor pen and a black brush.
    explicit TPolymark(int sharedTools);
    // The group part only; the stream sets the prototypes.
    explicit TPolymark(owl::streamable_init);
    ~TPolymark() override;

    // A handle group with private tools, clones of the handles and of both
    // prototypes.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPolymark; }
    const char* NameOf() const override { return "TPolymark"; }

    // The group's rectangle, normalised, inflated on every side by half the
    // larger side of prototype A, plus 1, so that handles centred on its
    // edge lie inside.
    void GetBounds(TMathRect& out) const override;
    // At a zoom of exactly 100 percent the handle drawing, else the group's
    // (always the group's when the handles scale with the zoom).
    void Draw(TPort* port) override;
    // At any zoom but 100 percent the handle drawing, else the group's
    // (always the group's when the handles scale with the zoom).
    void DrawWithPortTools(TPort* port) override;

    // Each handle at the place of its centre, with the size it has at 100
    // percent zoom. A handle on the shared default tools takes the group's.
    virtual void DrawHandles(TPort* port);
    // As DrawHandles, with the group's tools selected on the port first and
    // the handles' tools left alone.
    virtual void DrawHandlesWithPortTools(TPort* port);
    // Adds a clone of prototype A (B) centred on the point; null adds
    // nothing.
    virtual void AddHandleA(const TMMIPoint* centre);
    virtual void AddHandleB(const TMMIPoint* centre);
    // The rectangle, normalised, grown by what a handle at its edge covers
    // at the port's zoom; out is not touched without a port.
    virtual void GetZoomedBounds(TPort* port, TMathRect* out) const;
    // The prototype becomes a clone of the rectangle, or of the program-wide
    // prototype for null. Prototype B always carries object id 8.
    virtual void SetPrototypeA(const TRectangle* prototype);
    virtual void SetPrototypeB(const TRectangle* prototype);

    // The graphic part, clones of the handles and the prototypes, and
    // scaleWithZoom; null is ignored.
    void Assign(const TPolymark* other);

    const TRectangle* GetPrototypeA() const { return PrototypeA.get(); }
    const TRectangle* GetPrototypeB() const { return PrototypeB.get(); }
    int GetScaleWithZoom() const { return ScaleWithZoom; }

    // Set up the program-wide prototypes: corners (0, 0) and the size, a
    // new not-xor pen and a new black brush; prototype B's brush is
    // invisible and its object id 8.
    static void InitHandlePrototypeA(const TMMIPoint& size);
    static void InitHandlePrototypeB(const TMMIPoint& size);
    // Both program-wide prototypes from the horizontal scroll bar's arrow
    // width and height (SM_CXHSCROLL, SM_CYHSCROLL): A is a third of them,
    // B a fifth.
    static void InitHandlePrototypes(int scrollArrowWidth, int scrollBarHeight);

  private:
    // The handle drawing; withPortTools selects the group's tools on the
    // port instead of lending them to the handles.
    void DrawUnzoomedHandles(TPort* port, bool withPortTools);

    std::unique_ptr<TRectangle> PrototypeA;
    std::unique_ptr<TRectangle> PrototypeB;
    // 0: the handles keep their screen size whatever the zoom.
    int ScaleWithZoom = 0;
};
