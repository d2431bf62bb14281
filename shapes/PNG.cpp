#include "shapes/PNG.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/port/Port.h"
#include "shapes/PictureAttributeKinds.h"
#include "shapes/PictureLimits.h"

#include <lodepng.h>

#include <vector>

namespace {

const owl::TStreamRegistration<TPNG> PNGRegistration;

} // namespace

TPNG::TPNG() : TGraphic(0, 0, 0, 0) {}

TPNG::TPNG(TDrawWindowRef* window, const char* fileName) : TGraphic(0, 0, 0, 0)
{
    Window.Set(window);
    LoadFile(fileName);
}

TPNG::TPNG(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TGraphic* TPNG::Clone() const
{
    auto* copy = new TPNG();
    copy->Assign(this);
    copy->Window = Window;
    copy->Data = Data;
    return copy;
}

void TPNG::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    SetPictureEngineAttributeKinds(kinds);
}

void TPNG::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    kinds.Clear(ReadClearKind);
    kinds.Clear(AlarmAckKind);
}

void TPNG::LoadFile(const char* fileName)
{
    Data.ReadFile(fileName);
    if (!DecodeSize())
        MessageBeep(0);
    // The picture bound keeps the size within int.
    const int width = static_cast<int>(ImageWidth);
    const int height = static_cast<int>(ImageHeight);
    const POINT corner = Window.MiddlePlace(width, height);
    SetCorners(corner.x, corner.y, corner.x + width, corner.y + height);
}

// Decoded to 8-bit RGB as a whole, so that a file LodePNG refuses anywhere
// is known at import. The declared size is checked first, and the inflated
// data may not outgrow what that size needs at the widest pixel format, so
// neither a large header nor a compressed bomb makes LodePNG allocate
// without bound.
bool TPNG::DecodeSize()
{
    ImageWidth = 0;
    ImageHeight = 0;
    const std::vector<std::uint8_t>& bytes = Data.Bytes();
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    if (!ReadDeclaredPictureSize(bytes.data(), bytes.size(), width, height)
        || !IsPictureSizeAcceptable(width, height))
        return false;
    lodepng::State state;
    state.info_raw.colortype = LCT_RGB;
    state.info_raw.bitdepth = 8;
    // Eight bytes a pixel and a filter byte a row, for each of the seven
    // passes of an interlaced picture at worst.
    state.decoder.zlibsettings.max_output_size =
        static_cast<std::size_t>((width * 8 + 8) * (height + 8));
    std::vector<unsigned char> pixels;
    unsigned decodedWidth = 0;
    unsigned decodedHeight = 0;
    if (lodepng::decode(pixels, decodedWidth, decodedHeight, state, bytes.data(), bytes.size())
        != 0)
        return false;
    ImageWidth = decodedWidth;
    ImageHeight = decodedHeight;
    return true;
}

void TPNG::Draw(TPort* port)
{
    if (port == nullptr || port->NeedsPainting(this) == 0)
        return;
    BeginRotatedDraw(port);
    Data.Image().Draw(port->GetDC(), Left(), Top(), Width(), Height(), GetOpacity());
    EndRotatedDraw(port);
}

void TPNG::Streamer::Write(owl::opstream& os) const
{
    const TPNG& png = *Target();
    WriteGraphicBasePart(&png, os);
    WritePictureRecord(os, png.GetObjectId(), png.Window, png.Data);
}

void TPNG::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPNG& png = *Target();
    ReadGraphicBasePart(&png, is);
    png.Data.Clear();
    ReadPictureRecord(is, png.Window, png.Data);
}
