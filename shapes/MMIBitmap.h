#pragma once
// The bitmap picture of a window. It keeps the picture as a
// device-independent bitmap in memory, a header block (BITMAPINFOHEADER and
// colour table) and the pixel rows, and makes a GDI bitmap from them when it
// is drawn. In the editor the bitmap is made anew for every drawing and the
// rows stay; at run time the bitmap stays and the rows go once it exists.
//
// Pixels arrive from BMP files, the program's bitmap resources, GDI bitmaps
// and drawing into the picture through a memory device context
// (BeginBitmapDrawing / EndBitmapDrawing, as a bitmap port does).

#include "shapes/LogBitmap.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TNSCollection;

class TMMIBitmap : public TLogBitmap {
  public:
    // The TLogBitmap base part, the bit count (uint16), the pixel rows
    // (uint32 count, bytes) and the header block (uint32 size, bytes).
    class Streamer : public owl::TStreamerFor<TMMIBitmap> {
      public:
        using TStreamerFor::TStreamerFor;
        // Fails the stream on a header block the rows cannot go to GDI
        // with: see IsUsableDibHeader.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // An empty colour picture without pixels.
    TMMIBitmap(int x1, int y1, int x2, int y2, int sharedTools);
    explicit TMMIBitmap(owl::streamable_init);
    ~TMMIBitmap() override;

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TMMIBitmap; }
    const char* NameOf() const override { return "TBitmap"; }
    const char* GetTypeLabel() const override { return "Bitmap"; }
    // Visibility and blink, rotate, both sizes and both positions; every
    // operator-driven kind but the alarm acknowledgement.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    // The run time keeps the GDI bitmap instead of the rows.
    void PrepareRuntime(TRuntimeWindow* window) override;
    int CanRotate() const override { return 1; }
    // A monochrome picture takes the colours of its private tools.
    void SetPen(TMMIPen* pen) override;
    void SetBrush(TMMIBrush* brush) override;
    // When the port wants it: turned, cut to the clip rectangle, a
    // monochrome picture with shared tools coloured from the port's tools,
    // then pen, brush and pixels.
    void Draw(TPort* port) override;
    // The pixels cut to the clip rectangle, with the port's tools.
    void DrawWithPortTools(TPort* port) override;
    // A target asked for this picture's colour mode becomes a copy of it;
    // otherwise the picture is drawn into the target in the mode asked for.
    bool RenderToBitmap(TPort* port, int colorMode, TMMIBitmap* target) override;

    // The GDI bitmap for the device context, made from the DIB when there
    // is none or, while the rows are kept, anew for every call (the rows
    // are freed once it is made when they are not kept); null without.
    virtual HBITMAP GetBitmapHandle(HDC dc);
    // The colour table's size for the bit count: 4 * 2^bitCount bytes up
    // to 15 bits per pixel, else 0.
    virtual int GetPaletteBytes() const;
    // The colour table's size that the header describes: 0 for a null
    // header, else 4 bytes for each of biClrUsed entries or, when that is
    // 0, of the 2, 16 or 256 entries of 1, 4 or 8 bits per pixel.
    virtual int GetColorTableBytes(const BITMAPINFOHEADER* header) const;
    virtual void DeleteBitmapHandle();
    // The pixel rows, bottom row first; null without.
    virtual HGLOBAL GetBits() const { return Bits; }

    // A new colour (red, green, blue) for each colour-table entry, in table
    // order, added to the collection.
    virtual void CollectColors(TNSCollection* colors) const;
    // Pixel size, bit count and colour mode from the header; the mode.
    virtual int ReadInfoHeader(const BITMAPINFOHEADER* header);
    // Pixel size, bit count (the planes for one bit per pixel) and colour
    // mode from a GDI bitmap's record.
    virtual void ReadBitmapInfo(const BITMAP* info);
    // Fills the header block's BITMAPINFOHEADER from the pixel size and bit
    // count; nothing without a header block.
    virtual void BuildInfoHeader();
    // biSizeImage of a compressed picture, else the rows of the pixel size
    // padded to 4 bytes (a negative size wraps as the unsigned product does).
    virtual int GetImageSize() const;
    // A BMP file of the header block and the rows, written in full beside
    // the path and then put in its place; false when there is nothing to
    // write or the file cannot be written (an older file stays).
    virtual bool WriteBmpFile(const char* path);
    // The picture from a BMP file, placed at the first corner in the space
    // given; true for a null path (nothing happens). False, the picture
    // unchanged, for a file that cannot be opened or read, that is not a
    // BMP file, or whose header or rows cannot go to GDI.
    virtual bool ReadBmpFile(const char* path, const TGraphSpace* space);
    // The picture from a bitmap resource of the main window's module; false,
    // the picture unchanged, when there is none or it cannot be used.
    virtual bool LoadResourceById(unsigned id, const TGraphSpace* space);
    virtual bool LoadResourceByName(const char* name, const TGraphSpace* space);
    // Interface colours of the colour table (light grey, black, grey,
    // white, magenta) to the user's button and frame colours. Pictures of
    // other than 1, 4 or 8 bits per pixel have no such table and stay.
    virtual void MapUIColors();
    // A memory device context with the picture selected for drawing into
    // it: the picture's GDI bitmap, or a new white one of the pixel size
    // when there is no DIB yet; null when none can be made.
    virtual HDC BeginBitmapDrawing();
    // Puts the displaced bitmap back, keeps what was drawn as the DIB,
    // deletes the context and the GDI bitmap.
    virtual void EndBitmapDrawing(HDC dc);
    // The picture from a GDI bitmap, placed at the first corner in the
    // space given. The bitmap stays the caller's; null changes nothing.
    virtual void SetFromBitmapHandle(HBITMAP bitmap, const TGraphSpace* space);
    // The GDI bitmap's pixels read into a new DIB of the pixel size and bit
    // count; without pixel memory, no DIB.
    virtual void CaptureDib(HDC dc);
    // Colour-table entry 0 takes a private pen's colour, entry 1 a private
    // brush's; an entry of a shared tool stays.
    virtual void ApplyPenBrushColors();

    // Gives the GDI bitmap away: the picture forgets it without deleting
    // it.
    HBITMAP ReleaseDeviceBitmap();
    // Whether the picture holds an image: a DIB or a GDI bitmap.
    bool HasImage() const;
    int GetKeepBits() const { return KeepBits; }
    void SetKeepBits(int keep) { KeepBits = keep; }
    HBITMAP GetDeviceBitmap() const { return BitmapHandle; }
    int GetBitCount() const { return BitCount; }
    // The header block (BITMAPINFOHEADER and colour table), null without.
    const BITMAPINFO* GetDibHeader() const;
    int GetDibHeaderSize() const { return DibHeaderSize; }

  protected:
    void DrawPixels(TPort* port) override;

  private:
    // The bitmap copy: the picture part, the bit count, copies of the
    // pixel rows and, with them, of the header block.
    void CopyBitmap(const TMMIBitmap& other);
    // The bytes of rows the picture keeps: what its pixel size takes or what
    // its header describes, whichever is more (a stream accepts rows that
    // hold both, so rows written or copied at this size read again); 0
    // without rows or when their block holds fewer.
    std::uint32_t HeldImageSize() const;
    // Takes an accepted header block and rows in place of the DIB, reads
    // the header and places the picture in the space.
    void TakeLoadedDib(std::unique_ptr<BYTE[]> header, int headerSize, HGLOBAL bits,
                       const TGraphSpace* space);
    // The logical size from the pixel size through the space, at the first
    // corner; the space (a copy) becomes the picture's; a monochrome
    // picture takes its tools' colours.
    void PlaceLoadedPicture(const TGraphSpace* space);
    // Colours a monochrome picture with the port's tools in place of shared
    // ones, for one drawing.
    void ColorFromPortTools(TPort* port);
    void FreeDib();

    std::uint16_t BitCount = 1;
    std::unique_ptr<BYTE[]> DibHeader;
    int DibHeaderSize = 0;
    int KeepBits = 1;
    HBITMAP BitmapHandle = nullptr;
    HGLOBAL Bits = nullptr;
    HGDIOBJ SavedBitmap = nullptr;
};
