#pragma once
// A vector picture: an enhanced metafile, or a Windows metafile (with or
// without a placeable header) converted to one, imported from a file or
// pasted from the clipboard as a Windows metafile picture. The window file
// keeps the picture's bytes; a GDI handle is made from them when the picture
// is drawn, saved or checked.
//
// The bytes hold one of three layouts:
// - the bits of an enhanced metafile (imports and stream reads);
// - a pasted picture: the enhanced metafile's full header, then its bits;
// - a placeable Windows metafile (stream data only), known by its key.
// In the first two the enhanced metafile's bits are the last nBytes bytes,
// nBytes being the size field of the header the bytes begin with.

#include "graphics/model/Graphic.h"
#include "shapes/MetafileFormat.h"
#include "shapes/PicturePlacement.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TDrawWindowRef;
class TMetafile;

// The picture of a metafile graphic, owned by it.
struct TMetafileHolder : TPicturePlacement {
    // Without a file name the holder has no picture; with one it loads the
    // file and throws owl::TXBase when that fails.
    TMetafileHolder(TMetafile* owner, TDrawWindowRef* window, const char* fileName = nullptr);
    TMetafileHolder(const TMetafileHolder&) = delete;
    TMetafileHolder& operator=(const TMetafileHolder&) = delete;
    ~TMetafileHolder();

    // Imports an enhanced metafile, else a Windows metafile, keeping the
    // enhanced metafile's bits; sizes the picture and centres it in the
    // window and marks the window modified. False when the file holds
    // neither (a message then says why, unless the file cannot be opened).
    bool LoadFile(const char* fileName);
    // Converts a Windows metafile file, placeable or not, to the enhanced
    // metafile handle with its natural size in HIMETRIC. Every size the file
    // gives is checked against the file's length before anything is read.
    // False when the file cannot be opened (no message), is no well-formed
    // Windows metafile, or cannot be converted (with a message).
    bool LoadWindowsMetafile(const char* fileName);
    // Converts the Windows metafile of the picture into an enhanced one,
    // kept with its full header in front of its bits, sized from the
    // picture's extents and centred in the window. Shows the system's text
    // and answers false when the conversion fails.
    bool SetFromMetafilePict(const METAFILEPICT* picture);
    // The natural size from HIMETRIC to the window's pixels; without a
    // HIMETRIC size the handle's bounds. False, the size unchanged, when the
    // handle's bounds or frame are inverted (GDI marks an empty picture so)
    // or the bounds are wider or taller than a natural size holds.
    bool ConvertSizeToPixels();
    // Other's file name, window, placement, sizes and bytes (the bits of
    // its handle when it has one); the handle is made anew when needed.
    void Assign(const TMetafileHolder& other);
    void ReleaseHandle();

    TMetafile* Owner;
    std::uint32_t DataSize = 0;
    HENHMETAFILE Handle = nullptr;
    HPALETTE Palette = nullptr;
    // As read from a Windows metafile file; the placeable header is
    // rewritten by a save as a Windows metafile.
    BYTE PlaceableHeader[metafile_format::PlaceableHeaderSize] = {};
    BYTE MetaHeader[metafile_format::MetaHeaderSize] = {};
    std::unique_ptr<BYTE[]> Data;
    // 1: the handle stays after drawing; 0: it is made for each drawing.
    int KeepHandle = 0;
};

class TMetafile : public TGraphic {
  public:
    // The graphic base part, then the picture's bytes behind a uint32
    // count: the enhanced metafile's bits for a picture that has a handle,
    // else the bytes it holds, none for an empty picture. Files older than
    // "A8.0c" carry a header block (a stream word length and its bytes,
    // skipped) and the count as a stream word.
    class Streamer : public owl::TStreamerFor<TMetafile> {
      public:
        using TStreamerFor::TStreamerFor;
        // A picture that fails IsValid is written as well, with the bytes
        // it holds, and listed in the log of a save in progress.
        void Write(owl::opstream& os) const override;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
    };

    // No picture, at (0, 0)-(200, 200).
    TMetafile();
    // The picture of the file, centred in the window; throws owl::TXBase
    // when the file cannot be imported.
    TMetafile(TDrawWindowRef* window, const char* fileName);
    // The converted picture; throws owl::TXBase when it cannot be
    // converted.
    TMetafile(TDrawWindowRef* window, const METAFILEPICT* picture);
    explicit TMetafile(owl::streamable_init);
    ~TMetafile() override;

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TMetafile; }
    const char* NameOf() const override { return "TMetafile"; }
    int HashValue() const override { return 100; }
    const char* GetTypeLabel() const override { return "MetaFile"; }
    // Visibility and blink, rotate, both sizes and both positions.
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    // All but alarm acknowledgement.
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    int CanRotate() const override { return 1; }
    // When the port wants it: played turned; the handle is dropped again
    // unless it is to be kept.
    void Draw(TPort* port) override;

    // The enhanced metafile, made from the bytes when needed; null when
    // there is none or the bytes hold none.
    HENHMETAFILE GetHandle() const;
    // Null when there is none.
    HPALETTE GetPalette() const;
    // Whether the picture has a handle whose bits and header can be read.
    bool IsValid() const;
    // Writes the picture as a placeable Windows metafile, rendered for the
    // window's display, at 1000 units per inch. Failures show the system's
    // text with the failing step as caption; false then.
    bool SaveAsWindowsMetafile(const char* path) const;
    // Copies the enhanced metafile to the file; a failure shows the
    // system's text; false then.
    bool SaveAsEnhancedMetafile(const char* path) const;
    // Sets the window that shows the picture.
    void SetWindow(TDrawWindowRef* window);
    // The graphic part and other's picture.
    void CopyFrom(const TMetafile& other);

    const TMetafileHolder* GetHolder() const { return Holder.get(); }

  private:
    // Sets the shown flag and takes the holder's placement.
    void TakePlacement();

    std::unique_ptr<TMetafileHolder> Holder;
};
