#pragma once
// Bitmap pictures. TLogBitmap is what any raster picture needs besides its
// pixels: the size in pixels, the coordinate space that relates pixels to
// the window's logical units and whether the picture is in colour (the mode
// word; a monochrome picture is coloured by pen and brush). TMMIBitmap keeps
// the picture as a device-independent bitmap (a header block and the pixel
// rows) and makes a device-dependent bitmap from it when it is drawn. The
// corners give the logical rectangle into which the picture is stretched.
//
// A bitmap is also a drawing surface: GetMemoryDC hands out a memory device
// context with the device-dependent bitmap selected, and ReleaseMemoryDC
// takes what was drawn into the kept DIB.

#include "graphics/model/Graphic.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TLogBitmap : public TGraphic {
  public:
    // sharedTools 0 gives the picture a private pen and brush.
    TLogBitmap(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TLogBitmap(owl::streamable_init);
    ~TLogBitmap() override;

    int IsA() const override { return TypeId::TLogBitmap; }
    const char* NameOf() const override { return "TLogBitmap"; }

    // As a shape's: a private copy, or the shared default.
    void SetPen(TMMIPen* pen) override;
    void SetBrush(TMMIBrush* brush) override;
    // A rectangle over the bounds.
    void AddOutlineToRegion(TMMIRegion* region) const override;

    // Pixel width and height := the logical size mapped to device units
    // through the picture's space.
    virtual void ComputePixelSize();
    // The picture's space becomes a copy of the given one; null changes
    // nothing.
    virtual void SetBitmapSpace(const TGraphSpace* space);

    TGraphSpace* GetBitmapSpace() const { return GraphSpace.get(); }
    int GetPixelWidth() const { return PixelWidth; }
    int GetPixelHeight() const { return PixelHeight; }
    // The mode word: 1 for a colour picture, 0 for a monochrome one.
    int GetColorMode() const { return IsColor; }
    void SetColorMode(int mode) { IsColor = mode; }

  protected:
    // The bitmap part of other; null is ignored.
    void CopyLogBitmap(const TLogBitmap* other);

    int IsColor = 0;
    std::unique_ptr<TGraphSpace> GraphSpace;
    int PixelWidth = 0;
    int PixelHeight = 0;
};

class TMMIBitmap : public TLogBitmap {
  public:
    // An empty colour picture without pixels.
    TMMIBitmap(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TMMIBitmap(owl::streamable_init);
    ~TMMIBitmap() override;

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TMMIBitmap; }
    const char* NameOf() const override { return "TBitmap"; }
    const char* GetTypeLabel() const override { return "Bitmap"; }
    int CanRotate() const override { return 1; }
    // When the port wants it: turned, pen and brush to the port, drawn.
    void Draw(TPort* port) override;
    // The port's bitmap drawing with the port's tools.
    void DrawWithPortTools(TPort* port) override;

    // The device-dependent bitmap for the device context, made from the
    // kept DIB when it is missing or, while the bits are kept, anew for
    // every call; null when there is neither.
    virtual HBITMAP GetBitmapHandle(HDC dc);
    // Deletes the device-dependent bitmap, if any.
    virtual void FreeDeviceBitmap();
    // Builds the picture from a device-dependent bitmap: the kept DIB, the
    // pixel size and colour mode from the bitmap, a copy of the space, and
    // corners from (0, 0) spanning the pixel size mapped to logical units.
    // The handle stays the caller's; a null or unreadable one changes
    // nothing.
    virtual void SetFromBitmapHandle(HBITMAP bitmap, const TGraphSpace* space);
    // Gives the device-dependent bitmap away: the graphic forgets it
    // without deleting it.
    HBITMAP ReleaseDeviceBitmap();
    // A memory device context holding the device-dependent bitmap, made
    // from the DIB, or when there is none a new white one of the pixel
    // size; null when none can be made. The caller gives it back with
    // ReleaseMemoryDC.
    virtual HDC GetMemoryDC();
    // Puts the displaced bitmap back, keeps what was drawn as the DIB,
    // deletes the context and the device-dependent bitmap.
    virtual void ReleaseMemoryDC(HDC dc);
    // The size of the colour table for the bit count: 4 * 2^bitCount bytes
    // up to 15 bits per pixel, else 0.
    virtual int GetPaletteBytes() const;
    // biSizeImage of a compressed header, else the rows of the pixel size
    // padded to 4 bytes.
    virtual int GetImageSize() const;

    // Whether the picture holds an image: kept DIB bits or a
    // device-dependent bitmap.
    bool HasImage() const;
    int GetKeepBits() const { return KeepBits; }
    void SetKeepBits(int keep) { KeepBits = keep; }
    HBITMAP GetDeviceBitmap() const { return BitmapHandle; }
    int GetBitCount() const { return BitCount; }
    // The header block (BITMAPINFOHEADER and colour table), null without.
    const BITMAPINFO* GetDibHeader() const;
    // The pixel rows, bottom row first; null without.
    HGLOBAL GetBits() const { return Bits; }

  private:
    // The bitmap copy: the picture part, the bit count, copies of the
    // pixel rows and of the header block.
    void CopyBitmap(const TMMIBitmap& other);
    // Pixel size, bit count and colour mode from a device-dependent bitmap.
    void ReadBitmapInfo(const BITMAP& info);
    // The header block describing the pixel size and bit count.
    void BuildInfoHeader();
    // Pixel size, bit count and colour mode from the header; the mode.
    int ReadInfoHeader(const BITMAPINFOHEADER* header);
    // Turns the device-dependent bitmap into the kept DIB.
    void CaptureDib(HDC dc);
    void FreeDib();

    std::uint16_t BitCount = 1;
    std::unique_ptr<BYTE[]> DibHeader;
    int DibHeaderSize = 0;
    // 1 in the editor: the DIB is kept and a device bitmap made per
    // drawing; 0 at run time: the device bitmap is kept instead.
    int KeepBits = 1;
    HBITMAP BitmapHandle = nullptr;
    HGLOBAL Bits = nullptr;
    HGDIOBJ SavedBitmap = nullptr;
};
