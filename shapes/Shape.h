#pragma once
// The graphic that draws itself with its own pen and brush: the base of the
// primitives (lines, rectangles, ellipses, pies, polyshapes), of the group
// and, through the rectangle, of the hosted controls.
//
// A shape's pen and brush are either the program-wide shared defaults or
// private copies that the shape alone owns; the sharedTools argument of the
// constructors says which a new shape starts with (0: private copies, any
// other value: the shared defaults; copies and stream readers pass 1
// because they set the tools right afterwards). A shared default is never
// written into a stream: a null tool pointer stands for it.

#include "graphics/model/Graphic.h"

class TIndexBitSet;

class TShape : public TGraphic {
  public:
    // The graphic's base part, then the pen and the brush as object
    // pointers, each null for the shared default. Reading a tool of the
    // shape's own also makes its colour the one the shape restores after
    // run-time colour changes. Rectangles, round rectangles and ellipses
    // stream exactly this record.
    class Streamer : public owl::TStreamerFor<TShape> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    TShape(int x1, int y1, int x2, int y2, int sharedTools);
    // No tools, for the stream to fill.
    explicit TShape(owl::streamable_init);

    int IsA() const override { return TypeId::TShape; }
    const char* NameOf() const override { return "TShape"; }

    // The normalised corners widened on every side by the pen margin.
    void GetBounds(TMathRect& out) const override;
    // The shape keeps a copy of the tool, or the shared default for null or
    // the shared default itself; a private tool it held is deleted.
    void SetPen(TMMIPen* pen) override;
    void SetBrush(TMMIBrush* brush) override;
    // DrawShape with whatever pen and brush the port holds.
    void DrawWithPortTools(TPort* port) override;
    // When the port wants the shape and drawing is enabled: the shape's pen
    // and brush to the port, DrawShape, the port's tools released, the
    // rotated drawing ended. Drawing is enabled again afterwards.
    void Draw(TPort* port) override;
    // Resizes the shape symmetrically about its centre so that the point
    // becomes one of its corners; null changes nothing.
    virtual void ResizeAboutCenter(const TMMIPoint* corner);
    // Draws outline and fill with the port's current tools; nothing here.
    virtual void DrawShape(TPort* port);

    // How far the pen widens the bounds: 0 for the shared default pen or a
    // width below 2, else width / 2 + 1.
    int PenMargin() const;

  protected:
    // The pen as a record holds it: an object pointer, null for the shared
    // default. Reading replaces the shape's pen and answers whether the
    // record held a pen of the shape's own.
    void WritePen(owl::opstream& os) const;
    bool ReadPen(owl::ipstream& is);
};

// The TShape part of a derived shape, inside the derived Streamer: the class
// version (read only from a versioned stream), then the TShape record.
void ReadShapeBasePart(TShape* shape, owl::ipstream& is);
void WriteShapeBasePart(const TShape* shape, owl::opstream& os);

// The attribute kinds a filled primitive (rectangle, round rectangle,
// ellipse) offers: every engine-driven kind but the text colour, the two
// percent fills and text in; every operator-driven kind but the alarm
// acknowledgement.
void MarkFilledShapeEngineKinds(TIndexBitSet& kinds);
void MarkFilledShapeOperatorKinds(TIndexBitSet& kinds);
