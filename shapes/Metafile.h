#pragma once
// A vector picture: an enhanced metafile kept as its bytes, from which a GDI
// handle is made when it is drawn. A metafile pasted from the clipboard
// arrives as a Windows metafile picture and is converted.

#include "graphics/model/Graphic.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace owl {
class TWindow;
}

class TMetafile;

// The picture of a metafile graphic, owned by it.
struct TMetafileHolder {
    TMetafileHolder(TMetafile* owner, owl::TWindow* window);
    TMetafileHolder(const TMetafileHolder&) = delete;
    TMetafileHolder& operator=(const TMetafileHolder&) = delete;
    ~TMetafileHolder();

    // Converts the Windows metafile of the picture into an enhanced one,
    // kept with its full header in front of its bits, sized from the
    // picture's extents and centred in the window. Shows the system's text
    // and answers false when the conversion fails.
    bool SetFromMetafilePict(const METAFILEPICT* picture);
    // The natural size from HIMETRIC to the window's pixels; without a
    // HIMETRIC size the handle's bounds.
    void ConvertSizeToPixels();
    // The placement centred in the window's client area, never left of or
    // above it; nothing without a window.
    void CentreInWindow();
    // Other's placement, sizes and bytes (the bits of its handle when it has
    // one); the handle is made anew when needed.
    void Assign(const TMetafileHolder& other);
    void ReleaseHandle();

    TMetafile* Owner;
    owl::TWindow* Window;
    // Left, top, right, bottom.
    int Placement[4] = {0, 0, 200, 200};
    std::uint16_t NaturalWidth = 0;
    std::uint16_t NaturalHeight = 0;
    std::uint32_t DataSize = 0;
    HENHMETAFILE Handle = nullptr;
    HPALETTE Palette = nullptr;
    std::unique_ptr<BYTE[]> Data;
    // 1: the handle stays after drawing; 0: it is made for each drawing.
    int KeepHandle = 0;
};

class TMetafile : public TGraphic {
  public:
    // No picture, at (0, 0)-(200, 200).
    TMetafile();
    // The converted picture; throws owl::TXBase when it cannot be
    // converted.
    TMetafile(owl::TWindow* window, const METAFILEPICT* picture);
    explicit TMetafile(owl::streamable_init);
    ~TMetafile() override;

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TMetafile; }
    const char* NameOf() const override { return "TMetafile"; }
    int HashValue() const override { return 100; }
    const char* GetTypeLabel() const override { return "MetaFile"; }
    int CanRotate() const override { return 1; }
    // When the port wants it: played turned; the handle is dropped again
    // unless it is to be kept.
    void Draw(TPort* port) override;

    // The enhanced metafile, made from the bytes when needed; null when
    // there is none or the bytes hold none.
    HENHMETAFILE GetEnhMetafile() const;
    // Null when there is none.
    HPALETTE GetPalette() const;
    // Sets the window that shows the picture.
    void SetWindow(owl::TWindow* window);
    // The graphic part and other's picture.
    void CopyFrom(const TMetafile& other);

    const TMetafileHolder* GetHolder() const { return Holder.get(); }

  private:
    // Sets the shown flag, makes the holder and takes its placement.
    void Initialise(owl::TWindow* window);

    std::unique_ptr<TMetafileHolder> Holder;
};
