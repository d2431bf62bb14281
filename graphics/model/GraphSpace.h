#pragma once
// A coordinate space maps the logical coordinates in which graphics are
// stored to device coordinates (pixels of the screen or of a printer page)
// and back: a logical window shown in a device viewport, a zoom percentage
// per axis and a snapping grid.
//
// Sizes are converted through a program-wide table of five standard spaces
// that describe the output device in five units of measure, built from the
// device's size in pixels and in millimetres. A space of unit u and scale s
// has logical units of S.scale / s of the unit of standard space u: (5, 1)
// is one device pixel, (1, 100) a hundredth of an inch, (2, 10) a
// millimetre.
//
// All arithmetic is 32-bit integer arithmetic; "rounded at one decimal"
// means a quotient taken in tenths and rounded with halves away from zero.

#include "foundation/Object.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <memory>

// The units of the standard spaces.
enum TGraphUnit : int {
    guNone = 0,
    guHundredthsOfInch = 1,
    guMillimetres = 2,
    guPicas = 3,
    guPoints = 4,
    guPixels = 5,
};

class TGraphSpace : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TGraphSpace> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Unit 0: empty rectangles, zoom 100, no grid, independent axes. Units 1
    // to 5: a copy of that standard space with the scale given. Every space
    // made for drawing is (guPixels, 1): its logical unit is the pixel.
    TGraphSpace(int unit, int scale);
    explicit TGraphSpace(owl::streamable_init);
    TGraphSpace(const TGraphSpace&) = delete;
    TGraphSpace& operator=(const TGraphSpace&) = delete;
    ~TGraphSpace() override;

    virtual TGraphSpace* Clone() const;
    // Grid steps are the absolute coordinates of the point; null: no grid.
    virtual void SetGrid(const TMMIPoint* step);
    // Marks the space stale only when the flag changes.
    virtual void SetIndependentAxes(int independent);
    virtual void SetWindowRect(const TMathRect* rect);
    virtual void SetExtentRect(const TMathRect* rect);
    virtual void SetUnits(int unit, int scale);
    // The viewport follows from the window, the zoom and the device; with
    // dependent axes the y zoom is the x zoom.
    virtual TGraphSpace& SetZoom(int xPercent, int yPercent);
    // The zoom follows from the viewport given.
    virtual void SetViewportRect(const TMathRect* rect);
    // Moves the window so that its first corner lands on the point; the
    // viewport is not recomputed.
    virtual void MoveWindowTo(const TMMIPoint* point);
    virtual TGraphSpace& Recompute();
    virtual void SetWindowSize(int cy, int cx);
    // Snaps each coordinate to the nearest multiple of its grid step, halves
    // away from zero; a step of 0 leaves it, a negative one (only a file
    // holds one) snaps as its magnitude.
    virtual void SnapToGrid(TMMIPoint& point) const;
    virtual int YDirection() const;
    virtual int XDirection() const;
    virtual bool IsBelowExtent(int y) const;
    virtual bool IsAboveExtent(int y) const;
    virtual bool IsRightOfExtent(int x) const;
    virtual bool IsLeftOfExtent(int x) const;
    // A length in this space's extent measured in other's; 0 without other
    // or when this extent is empty on that axis.
    virtual int ScaleHeightTo(int length, const TGraphSpace* other) const;
    virtual int ScaleWidthTo(int length, const TGraphSpace* other) const;
    // A size of this space in other's logical units.
    virtual void ConvertSize(const TMMIPoint* size, const TGraphSpace* other, TMMIPoint& out) const;
    // Device positions are relative to the viewport's origin. out may be the
    // point itself; a null point does nothing.
    virtual void LogicalToDevice(const TMMIPoint* point, TMMIPoint& out);
    virtual void DeviceToLogical(const TMMIPoint* point, TMMIPoint& out);
    virtual void LogicalToDeviceSize(const TMMIPoint& size, TMMIPoint& out) const;
    virtual void DeviceToLogicalSize(const TMMIPoint& size, TMMIPoint& out) const;

    int IsA() const override { return TypeId::TGraphSpace; }
    const char* NameOf() const override { return "TGraphSpace"; }
    // Only the very same space.
    bool IsEqual(const Object& other) const override { return &other == this; }

    // With dependent axes, fits the viewport to the window's aspect ratio
    // and the device's pixel aspect.
    virtual void FitAspect();

    // Copies rectangles, zoom, grid, axis mode, unit, scale and the stale
    // mark; null is ignored.
    void Assign(const TGraphSpace* other);

    const TMathRect& GetExtent() const { return *Extent; }
    const TMathRect& GetWindow() const { return *Window; }
    const TMathRect& GetViewport() const { return *Viewport; }
    const TMMIPoint& GetZoom() const { return *Zoom; }
    const TMMIPoint& GetGrid() const { return *Grid; }
    int GetUnit() const { return Unit; }
    int GetScale() const { return Scale; }
    int HasIndependentAxes() const { return IndependentAxes; }
    bool IsStale() const { return Stale; }

  private:
    void SetViewportSecondCorner(int x, int y);

    std::unique_ptr<TMathRect> Extent;
    std::unique_ptr<TMathRect> Window;
    std::unique_ptr<TMathRect> Viewport;
    int Unit = guNone;
    int Scale = 1;
    int IndependentAxes = 1;
    std::unique_ptr<TMMIPoint> Zoom;
    std::unique_ptr<TMMIPoint> Grid;
    bool Stale = false;
};

// The standard space of a unit 1 to 5; null for other units and before the
// table is built.
TGraphSpace* StandardGraphSpace(int unit);

// Replaces the five standard spaces by those of a device of the given size in
// pixels and in millimetres. Runs at start-up with the display's size, and
// when printing switches to a printer's page and back.
void BuildStandardGraphSpaces(const TMMIPoint& pixels, const TMMIPoint& millimetres);
// Deletes the standard spaces; StandardGraphSpace answers null until they
// are built again.
void ReleaseStandardGraphSpaces();
