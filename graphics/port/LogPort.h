#pragma once
// The device-independent half of a drawing port: the tools a graphic hands
// to the port before it draws (pen, brush, text pen, palette), the
// coordinate space from logical to device units and, during a repaint, the
// logical rectangle being repainted. The port keeps copies of the tools,
// never the caller's objects, and refuses the shared default tools, so a
// graphic drawing with a shared default draws with whatever the port held.
// Everything that touches a device context is a hook here that TPort fills.

#include "foundation/Object.h"
#include "graphics/model/MathRect.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <memory>
#include <vector>

class TGraphic;
class TGraphSpace;
class TLogColor;
class TMMIBrush;
class TMMIPalette;
class TMMIPen;
class TNSCollection;
class TTextPen;

class TLogPort : public Object, public owl::TStreamableBase {
  public:
    // The port's base part: pen, brush, text pen, coordinate space and
    // palette, each an object pointer (the palette null when none). Read
    // into a port made for the stream, which holds no tools.
    class Streamer : public owl::TStreamerFor<TLogPort> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Pen and text in the window-text system colour, brush and text
    // background in the window-background one; the space of standard unit
    // system 5 at scale 1; detached.
    TLogPort();
    explicit TLogPort(owl::streamable_init);
    TLogPort(const TLogPort&) = delete;
    TLogPort& operator=(const TLogPort&) = delete;
    ~TLogPort() override;

    virtual TLogPort* Clone() const { return nullptr; }
    // Whether the graphic must be drawn now: outside a repaint every
    // graphic; during one, a button reaching into the repaint area, or any
    // other graphic reaching into it in its blink on-phase.
    virtual int NeedsPainting(const TGraphic* graphic) const;
    // Takes a copy of the space (recomputed first when stale); null ignored.
    virtual void SetGraphSpace(TGraphSpace* space);
    // Copy the tool into the port's own; null and the shared defaults are
    // refused without notice.
    virtual void SetBrush(const TMMIBrush* brush);
    virtual void SetPen(const TMMIPen* pen);
    virtual void SetTextPen(const TTextPen* textPen);
    // A palette of copies of the collection's colours, in order; null
    // removes the palette.
    virtual void SetPalette(const TNSCollection* colors);
    // Pen and text back to the window-text colour, brush and text
    // background to the window-background colour.
    virtual void ResetTools();
    virtual void Detach() {}

    int IsA() const override { return TypeId::TLogPort; }
    const char* NameOf() const override { return "TLogPort"; }
    // Only the very same port.
    bool IsEqual(const Object& other) const override { return &other == this; }

    // Bring the tools into the attached output's device context.
    virtual void RealizePen() {}
    virtual void RealizeBrush() {}
    virtual void ApplyMapping() {}
    virtual void RealizePalette() {}
    virtual void RealizeTextPen() {}

    // Detaches, drops the update rectangle and takes other's tools, space
    // and palette; null is ignored.
    void CopyFrom(const TLogPort* other);

    bool IsAttached() const { return Kind != 0; }
    int GetAttachmentKind() const { return Kind; }
    TMMIPen* GetPen() const { return Pen.get(); }
    TMMIBrush* GetBrush() const { return Brush.get(); }
    TTextPen* GetTextPen() const { return TextPen.get(); }
    TMMIPalette* GetPalette() const { return Palette.get(); }
    TGraphSpace* GetGraphSpace() const { return GraphSpace.get(); }
    // The logical rectangle being repainted, null outside a repaint.
    TMathRect* GetUpdateRect() const { return UpdateRect.get(); }

  protected:
    // Outside a repaint again: no update rectangle and no pieces.
    void ClearUpdateArea();

    // Attachment kinds.
    enum TAttachment : int { akNone = 0, akWindow = 1, akBitmap = 2, akPrinter = 3, akDisplay = 4 };

    // 0 while detached; the output itself is kept by TPort.
    int Kind = akNone;
    std::unique_ptr<TMMIPen> Pen;
    std::unique_ptr<TMMIBrush> Brush;
    std::unique_ptr<TTextPen> TextPen;
    std::unique_ptr<TMathRect> UpdateRect;
    // The logical pieces of the area being repainted when it is not one
    // rectangle (the update rectangle bounds them all); empty when the
    // update rectangle is the whole area. A graphic reaching into none of
    // them is clipped away whole, and is not drawn.
    std::vector<TMathRect> UpdatePieces;
    std::unique_ptr<TMMIPalette> Palette;
    std::unique_ptr<TGraphSpace> GraphSpace;
};
