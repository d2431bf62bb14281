#pragma once
// The drawing port: how every graphic reaches a Windows device context. A
// port is attached to one output at a time (a window, a bitmap graphic, a
// printer, or the display through a hidden window), realises its pen,
// brush, text pen and palette into that output's device context, applies
// the coordinate mapping, and offers the drawing, clipping, invalidation
// and scrolling operations that graphics and draw windows call.
//
// The device context always runs in MM_TEXT with unit extents: the
// coordinate space does all scaling, and device-context coordinates are
// logical coordinates shifted by the viewport origin.
//
// A graphic of opacity 255 is drawn with plain GDI and the realised tools;
// any other opacity is drawn with GDI+ from the graphic's own tools, the
// opacity as alpha.
//
// Four stock flags record whether the pen, brush, font and palette now
// selected are the device context's own (1) or the port's (0): selecting a
// new object deletes the one it replaces only when that was the port's.

#include "graphics/port/LogPort.h"

#include <windows.h>

class TButtonGraphic;
class TDACombo;
class TURLControl;
class TEllipticalArc;
class TGraphSpace;
class TLine;
class TMMIBitmap;
class TMMIIcon;
class TMMILabel;
class TMMIPoint;
class TMMIRegion;
class TMetafile;
class TPicture;
class TPie;
class TPolyshape;
class TPortPrinter;
class TPortWindow;

class TPort : public TLogPort {
  public:
    // The TLogPort part as a base part, nothing else; a port read back is
    // detached.
    class Streamer : public owl::TStreamerFor<TPort> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    TPort();
    explicit TPort(owl::streamable_init);
    // Detaches first, giving the device context back.
    ~TPort() override;

    // A detached port with copies of this one's tools, space and palette.
    TPort* Clone() const override;
    void Detach() override;

    int IsA() const override { return TypeId::TPort; }
    const char* NameOf() const override { return "TPort"; }

    void RealizePen() override;
    void RealizeBrush() override;
    void ApplyMapping() override;
    void RealizePalette() override;
    void RealizeTextPen() override;

    // Attach to an output: 1, or 0 (detached) for a null output or when it
    // yields no device context. An attached port detaches first.
    virtual int AttachPrinter(TPortPrinter* printer);
    virtual int AttachBitmap(TMMIBitmap* bitmap);
    virtual int AttachWindow(TPortWindow* window);
    // The display, through a hidden window of the port's own.
    virtual int AttachDisplay();
    virtual void DetachDisplay();
    // The window's WM_PAINT: the window paints its graphics through the
    // port on the paint device context; the port's previous attachment is
    // put back afterwards.
    virtual void PaintWindow(TPortWindow* window);

    virtual void DrawArc(const TEllipticalArc* arc);
    virtual void DrawEllipse(const TGraphic* graphic);
    // Dots at the grid points of the space's extent (of its overlap with
    // the repaint area during a repaint), for grids above 2 units.
    virtual void DrawGridDots();
    virtual void DrawLine(const TLine* line);
    virtual void DrawPie(const TPie* pie);
    virtual void DrawPolygon(const TPolyshape* shape);
    virtual void DrawPolyline(const TPolyshape* shape);
    virtual void DrawRectangle(const TGraphic* graphic);
    // Frames the group's region 2 device pixels wide with the realised
    // brush.
    virtual void FrameRegionGroup(const TMMIRegion* group);
    virtual void DrawRoundRect(const TGraphic* graphic);
    // Never played on a printer.
    virtual void DrawMetafile(const TMetafile* metafile);
    // Hosted controls are shown, not painted: layered at the graphic's
    // opacity.
    virtual void ShowButtonControl(TButtonGraphic* button);
    virtual void ShowComboControl(TDACombo* combo);
    // A URL control's page is shown only at run time: the configurator
    // shows nothing for it.
    virtual void ShowURLControl(TURLControl* control);
    // Puts the device context's stock pen, brush, font and palette back in
    // place of the port's, deleting the port's.
    virtual void ReleaseTools();
    virtual void GetClipBounds(TMathRect* out) const;
    virtual void ClipToBounds(const TGraphic* graphic);
    virtual void ClipToOutline(const TGraphic* graphic);
    virtual void ExcludeOutline(const TGraphic* graphic);
    virtual void ExcludeBounds(const TGraphic* graphic);
    // Window outputs only: the rectangle in device pixels, grown by 1.
    virtual void InvalidateArea(const TMathRect* rect, int erase);
    virtual void InvalidateRegionGroup(const TMMIRegion* group, int erase);
    // Inverting the same area twice restores it.
    virtual void InvertArea(const TMathRect* rect);
    virtual void InvertRegionGroup(const TMMIRegion* group);
    virtual void AnimatePaletteEntries(TMMIPalette* palette, int firstItem, int firstEntry,
                                       int count);
    virtual void DrawBitmap(TMMIBitmap* bitmap);
    virtual void DrawIconGraphic(const TMMIIcon* icon);
    virtual void DrawLabel(TMMILabel* label);
    // Measures first when the label needs it; then invalidates its bounds
    // with the area its drawn text covers.
    virtual void InvalidateLabel(TMMILabel* label, int erase);
    // The label's rectangle in the font selected, and the size of its text
    // in the font it is drawn with.
    virtual void MeasureLabel(TMMILabel* label);
    virtual void CopyAreaToBitmap(const TMathRect* area, TMMIBitmap* bitmap);
    // Moves the view's first corner onto the new origin and scrolls the
    // window's pixels along; out takes the new view.
    virtual void ScrollView(const TMMIPoint* origin, TPortWindow* window, TMathRect* out);
    virtual void DetachBitmap();
    virtual void DetachPrinter();
    virtual void DetachWindow();
    // All four stock flags to 1, then mapping, palette, pen, brush, text pen.
    virtual void RealizeAllTools();
    // ReleaseTools, and the brush and palette handles forgotten.
    virtual void ReleaseAllTools();

    // Clipboard operations of a port attached to a window or the display;
    // the clipboard is opened on the attached window's handle and closed on
    // every path. Copy places the graphic as object data (the private
    // format), as a bitmap and as Unicode text.
    virtual void CopyToClipboard(TGraphic* graphic);
    // Adds what the clipboard holds to the target: object data, else a
    // bitmap, Unicode text, 8-bit text or a metafile. space takes the
    // coordinate space the graphics were made in. 1 when something was
    // pasted; 0 when nothing was, object data that cannot be read included.
    virtual int PasteFromClipboard(TGraphSpace* space, TPicture* target);
    // The label takes the clipboard's 8-bit text and the port's text pen;
    // 1 when there was such text.
    virtual int PasteText(TMMILabel* label);
    // The bitmap graphic is built from the clipboard's bitmap in the port's
    // space; 1 when there was one.
    virtual int PasteBitmap(TMMIBitmap* bitmap);

    HDC GetDC() const { return Device.Dc; }
    HBRUSH GetBrushHandle() const { return Device.BrushHandle; }
    HPALETTE GetPaletteHandle() const { return Device.PaletteHandle; }
    int IsPenStock() const { return Device.PenStock; }
    int IsBrushStock() const { return Device.BrushStock; }
    int IsFontStock() const { return Device.FontStock; }
    int IsPaletteStock() const { return Device.PaletteStock; }
    // The output attached to, by kind; null when the port is attached to
    // another kind of output or detached. The display's hidden window is a
    // window output.
    TPortWindow* GetWindow() const { return Device.Window; }
    TMMIBitmap* GetBitmap() const { return Device.Bitmap; }
    TPortPrinter* GetPrinter() const { return Device.Printer; }

  private:
    class THiddenWindow;

    // The device context, the GDI objects the port made for it and the
    // output it came from. A repaint puts the previous one back whole.
    struct TDevice {
        HDC Dc = nullptr;
        HBRUSH BrushHandle = nullptr;
        HPALETTE PaletteHandle = nullptr;
        int PenStock = 1;
        int BrushStock = 1;
        int FontStock = 1;
        int PaletteStock = 1;
        TPortWindow* Window = nullptr;
        TMMIBitmap* Bitmap = nullptr;
        TPortPrinter* Printer = nullptr;
    };

    // Selects the object, deleting the replaced one unless the stock flag
    // says it is the device context's; the flag becomes stock.
    void SelectTool(HGDIOBJ object, int& stockFlag, int stock);
    // The same for palettes, selected as background palettes.
    void SelectPaletteTool(HPALETTE palette, int stock);
    // Takes the device context of an output of the kind; RealizeAllTools.
    void BeginAttachment(HDC dc, int kind);
    // Clears the device context, the output and the kind, after the tools
    // are released and the device context given back.
    void EndAttachment();
    // Whether the attached output is a window (kinds 1 and 4).
    bool HasWindowOutput() const;
    // Maps the rectangle's corners to device units, normalised.
    RECT DeviceRect(const TMathRect& rect) const;
    // An opaque picture stretched into its bounds with the port's tools.
    void StretchBitmap(TMMIBitmap& bitmap);

    TDevice Device;
    THiddenWindow* Hidden = nullptr;
};

// The whole picture stretched into the target rectangle of the device
// context by GDI+ in pixel units, with its alpha scaled by opacity / 255
// (the colours pass unchanged at 255). Nothing when the picture yields no
// GDI bitmap.
void DrawBitmapThroughGdiplus(HDC dc, HPALETTE palette, TMMIBitmap& bitmap, const RECT& target,
                              int opacity);
