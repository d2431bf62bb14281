#pragma once
// What any raster picture needs besides its pixels: the size in pixels, the
// coordinate space that relates pixels to the window's logical units, an
// optional clip rectangle that crops the part shown, and whether the
// picture is in colour (a monochrome picture is coloured by its pen and
// brush). The corners give the logical rectangle into which the picture is
// stretched.

#include "graphics/model/Graphic.h"

#include <memory>

class TLogBitmap : public TGraphic {
  public:
    // The graphic's base part, pen and brush (object pointers, null for the
    // shared defaults), pixel width and height (4 raw bytes each), the clip
    // rectangle (object pointer, null when none), the colour word and the
    // space (object pointer).
    class Streamer : public owl::TStreamerFor<TLogBitmap> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // sharedTools 0 gives the picture a private pen and brush. A monochrome
    // picture of no pixels in a space of one pixel per unit.
    TLogBitmap(int x1, int y1, int x2, int y2, int sharedTools);
    // No tools and no space, for the stream to fill.
    explicit TLogBitmap(owl::streamable_init);
    ~TLogBitmap() override;

    int IsA() const override { return TypeId::TLogBitmap; }
    const char* NameOf() const override { return "TLogBitmap"; }

    // The normalised corners, cut down to the clip rectangle when there is
    // one: a cropped picture is hit only where it is shown.
    void GetBounds(TMathRect& out) const override;
    // The clip rectangle moves with the picture.
    void MoveBy(const TMMIPoint& delta) override;
    // Scales the picture and its clip rectangle, the first corner staying
    // where it is.
    void ScaleByRatio(TScaleRatio x, TScaleRatio y) override;
    // As a shape's: a private copy, or the shared default.
    void SetPen(TMMIPen* pen) override;
    void SetBrush(TMMIBrush* brush) override;
    // A rectangle over the bounds.
    void AddOutlineToRegion(TMMIRegion* region) const override;
    // The pen and brush to the port, then the pixels.
    void Draw(TPort* port) override;
    // The pixels with the port's tools.
    void DrawWithPortTools(TPort* port) override;

    // Pixel width and height := the logical size mapped to device units
    // through the picture's space.
    virtual void UpdatePixelSize();
    // The picture's space becomes a copy of the given one; null changes
    // nothing.
    virtual void SetGraphSpace(const TGraphSpace* space);
    // The clip rectangle becomes a copy of the given one; null removes it.
    virtual void SetClipRect(const TMathRect* clip);
    // The bounds in device units of the picture's space.
    virtual void GetDeviceBounds(TMathRect& out) const;
    // Where the picture's pixels start: always (0, 0).
    virtual void GetPixelOrigin(TMMIPoint& out) const;

    TGraphSpace* GetGraphSpace() const { return GraphSpace.get(); }
    const TMathRect* GetClipRect() const { return ClipRect.get(); }
    int GetPixelWidth() const { return PixelWidth; }
    int GetPixelHeight() const { return PixelHeight; }
    // 1 for a colour picture, 0 for a monochrome one.
    int GetColorMode() const { return IsColor; }
    void SetColorMode(int mode) { IsColor = mode; }

  protected:
    // The bitmap part of other: the graphic, the clip rectangle, the space,
    // colour mode, pixel size and opacity. Null is ignored.
    void CopyLogBitmap(const TLogBitmap* other);
    // The pixels, with whatever tools the port holds; a picture of no
    // pixels of its own draws nothing.
    virtual void DrawPixels(TPort*) {}

    int IsColor = 0;
    std::unique_ptr<TGraphSpace> GraphSpace;
    int PixelWidth = 0;
    int PixelHeight = 0;
    std::unique_ptr<TMathRect> ClipRect;
};
