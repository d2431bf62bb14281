#pragma once
// A JPEG picture of a window. It keeps the file's bytes unchanged and stores
// them whole in the window file. GDI+ decodes them once, when the picture is
// first drawn, and the decoded picture is kept until the bytes change. At
// import the file is also loaded as an OLE picture, which gives the picture
// its natural size.

#include "graphics/model/Graphic.h"
#include "shapes/PictureBytes.h"
#include "shapes/PicturePlacement.h"

#include <ole2.h>
#include <olectl.h>

#include <memory>

class TDrawWindowRef;
class TJpeg;

// The picture of a JPEG graphic, owned by it.
struct TJpegHolder : TPicturePlacement {
    TJpegHolder(TJpeg* owner, TDrawWindowRef* window, const char* fileName);
    TJpegHolder(const TJpegHolder&) = delete;
    TJpegHolder& operator=(const TJpegHolder&) = delete;
    ~TJpegHolder();

    // Reads the file into the bytes and loads it as an OLE picture for its
    // size, then centres the placement in the window. False when the file
    // cannot be read (no message), or with a message when no memory can be
    // had or the bytes are no picture the OLE loader accepts, or their header
    // is refused (shapes/PictureLimits.h, before the loader sees them).
    bool LoadFile();
    // The OLE picture from the bytes; false for none (no message) and for
    // bytes refused or not accepted (message 3214).
    bool LoadPicture();
    // The natural size from the OLE picture's HIMETRIC size to the pixels of
    // the window's client device context.
    void ConvertSizeToPixels();
    // Other's file name, window, placement, natural size and a copy of its
    // bytes; the OLE picture is shared. The owner stays.
    void Assign(const TJpegHolder& other);
    void ReleasePicture();
    // The decoded picture into the rectangle, with the owner's opacity.
    void Render(HDC dc, int x, int y, int width, int height) const;

    TJpeg* Owner;
    IPicture* Picture = nullptr;
    TPictureBytes Data;
};

class TJpeg : public TGraphic {
  public:
    // The graphic part, uint32 byte count, the bytes. A picture without
    // bytes writes a count of 0 and reads back as one.
    class Streamer : public owl::TStreamerFor<TJpeg> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No picture, at (0, 0)-(200, 200).
    TJpeg();
    // The picture of the file, centred in the window; throws owl::TXBase
    // when the file cannot be loaded.
    TJpeg(TDrawWindowRef* window, const char* fileName);
    explicit TJpeg(owl::streamable_init);
    ~TJpeg() override;

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TJpeg; }
    const char* NameOf() const override { return "TJpeg"; }
    int HashValue() const override { return 101; }
    const char* GetTypeLabel() const override { return "JPEG"; }
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    // Every operator-driven kind but the alarm acknowledgement.
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    int CanRotate() const override { return 1; }
    // When the port wants it: turned, the picture scaled into the bounds.
    void Draw(TPort* port) override;

    // The graphic part, then the holder's picture.
    void CopyFrom(const TJpeg& other);
    const TJpegHolder* GetHolder() const { return Holder.get(); }

  private:
    // Second corner at the first plus (200, 200), then the holder's
    // placement.
    void PlaceFromHolder();

    std::unique_ptr<TJpegHolder> Holder;
};
