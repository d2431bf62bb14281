#pragma once
// A PNG picture of a window. It keeps the file's bytes unchanged and stores
// them whole in the window file; GDI+ decodes them once, when the picture is
// first drawn, and the decoded picture is kept until the bytes change. It is
// drawn blended with the graphic's opacity. At import LodePNG decodes the
// file once, only to learn the picture's size.

#include "graphics/model/Graphic.h"
#include "shapes/PictureBytes.h"

#include <cstdint>

class TDrawWindowRef;

class TPNG : public TGraphic {
  public:
    // The graphic part, then the picture record (shapes/PictureBytes.h):
    // object id, window id, byte count, bytes. A picture whose window is
    // not known writes the window id it was last given or read with.
    class Streamer : public owl::TStreamerFor<TPNG> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No window and no bytes, at (0, 0)-(0, 0).
    TPNG();
    // The picture of the file, placed in the middle of the window. It does
    // not fail: a file that cannot be read leaves a picture without bytes,
    // which draws nothing.
    TPNG(TDrawWindowRef* window, const char* fileName);
    explicit TPNG(owl::streamable_init);

    // The graphic part, the same window and a copy of the bytes.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TPNG; }
    int HashValue() const override { return 100; }
    const char* GetTypeLabel() const override { return "PNG"; }
    void GetEngineAttributeKinds(TIndexBitSet& kinds) const override;
    // Every operator-driven kind but read-and-clear and the alarm
    // acknowledgement.
    void GetOperatorAttributeKinds(TIndexBitSet& kinds) const override;
    int CanRotate() const override { return 1; }
    // When the port wants it: turned, the picture scaled into the bounds and
    // blended with the opacity.
    void Draw(TPort* port) override;

    // The size from the file, the picture placed in the middle of the
    // window, then the file's bytes. A file LodePNG cannot decode, or whose
    // declared size the picture bound refuses, beeps and gives the size
    // 0 x 0; its bytes are kept all the same.
    void LoadFile(const char* fileName);
    void SetWindow(TDrawWindowRef* window) { Window.Set(window); }
    TDrawWindowRef* GetWindow() const { return Window.Get(); }
    const TPictureBytes& GetData() const { return Data; }
    std::uint32_t GetImageWidth() const { return ImageWidth; }
    std::uint32_t GetImageHeight() const { return ImageHeight; }

  private:
    // The size as LodePNG decodes it; false, and 0 x 0, on an error.
    bool DecodeSize();

    TPictureWindowLink Window;
    TPictureBytes Data;
    std::uint32_t ImageWidth = 0;
    std::uint32_t ImageHeight = 0;
};
