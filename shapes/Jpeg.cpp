/*
 * Implements a picture shape that can be loaded from a file, cloned, drawn and streamed. TJpeg
 * owns a TJpegHolder, which keeps the file's bytes and points back to its TJpeg for the opacity.
 * Importing a file decodes the bytes through OLE as well, and that picture supplies the natural
 * size in pixels. Drawing goes through the image of the bytes instead, so a shape read from a
 * stream, which gets bytes but no OLE picture, draws the same way.
 */
#include "shapes/Jpeg.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "graphics/port/Port.h"
#include "owl/Except.h"
#include "resources/shapes/PictureStringIds.h"
#include "shapes/BmpDib.h"
#include "shapes/PictureAttributeKinds.h"
#include "shapes/PictureLimits.h"
#include "shapes/PictureLoadReport.h"

#include <algorithm>
#include <cstring>

namespace {

const owl::TStreamRegistration<TJpeg> JpegRegistration;

constexpr int DefaultSize = 200;

HWND HandleOf(const TDrawWindowRef* window)
{
    return window != nullptr ? window->GetWindowHandle() : nullptr;
}

// Both are the loader's reasons when a JPEG is imported.
void ShowLoadFailure(const TDrawWindowRef* window, const char* text)
{
    ReportPictureLoadFailure(HandleOf(window), text, ApplicationName(), MB_OK | MB_ICONSTOP);
}

void ShowBadFormat(const TDrawWindowRef* window)
{
    ShowLoadFailure(window, TStringResource(IDS_PICTURE_BAD_FORMAT).GetText());
}

} // namespace

TJpegHolder::TJpegHolder(TJpeg* owner, TDrawWindowRef* window, const char* fileName)
    : TPicturePlacement(window, fileName), Owner(owner)
{}

TJpegHolder::~TJpegHolder() { ReleasePicture(); }

// Clearing the pointer makes a repeated call harmless, as when LoadFile releases the picture and
// the destructor comes later.
void TJpegHolder::ReleasePicture()
{
    if (Picture != nullptr)
        Picture->Release();
    Picture = nullptr;
}

// The former picture goes first, so a failed load leaves none behind. The size conversion reads
// the new OLE picture and has to follow LoadPicture.
bool TJpegHolder::LoadFile()
{
    ReleasePicture();
    if (!Data.ReadFile(FileName.c_str()))
        return false;
    if (!LoadPicture())
        return false;
    ConvertSizeToPixels();
    CentreInWindow();
    return true;
}

// The bytes go to the loader through a stream over a memory block of their
// own, which the stream frees. Bytes whose header is refused (more pixels
// than the picture bound allows, GIF frames a decoder cannot be given) are
// refused as a bad format before the loader sees them.
bool TJpegHolder::LoadPicture()
{
    if (Data.Empty())
        return false;
    const std::uint32_t length = Data.Size();
    if (!IsPictureHeaderAcceptable(Data.Bytes().data(), length)) {
        ShowBadFormat(Window);
        return false;
    }
    TMovableBlock block(length);
    {
        const TBlockLock bytes(block.Get());
        if (bytes.Data() == nullptr) {
            ShowLoadFailure(Window, "GlobalAlloc failed. Cannot create jpeg");
            return false;
        }
        std::memcpy(bytes.Data(), Data.Bytes().data(), length);
    }
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block.Get(), TRUE, &stream))) {
        ShowLoadFailure(Window, "GlobalAlloc failed. Cannot create jpeg");
        return false;
    }
    // The stream now owns the block, so the local owner must let go or the memory would be freed
    // twice.
    block.Release();
    const HRESULT loaded = OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture,
                                          reinterpret_cast<void**>(&Picture));
    // Our reference ends here whether or not loading succeeded; with it goes the block, unless the
    // picture holds a reference of its own.
    stream->Release();
    if (FAILED(loaded) || Picture == nullptr) {
        Picture = nullptr;
        ShowBadFormat(Window);
        return false;
    }
    return true;
}

void TJpegHolder::ConvertSizeToPixels()
{
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    // Without a picture or a readable size, the natural size keeps its former value.
    if (Picture == nullptr || FAILED(Picture->get_Width(&width))
        || FAILED(Picture->get_Height(&height)))
        return;
    const HWND handle = WindowHandle();
    const HDC dc = GetDC(handle);
    // OLE gives sizes in hundredths of a millimetre, 2540 to the inch: a width of 5080 at 96 dots
    // per inch becomes 5080 * 96 / 2540 = 192 pixels.
    NaturalWidth = static_cast<std::uint16_t>(MulDiv(width, GetDeviceCaps(dc, LOGPIXELSX), 2540));
    NaturalHeight = static_cast<std::uint16_t>(MulDiv(height, GetDeviceCaps(dc, LOGPIXELSY), 2540));
    ReleaseDC(handle, dc);
}

void TJpegHolder::Assign(const TJpegHolder& other)
{
    // Assigning a holder to itself would release the picture before it could be shared.
    if (&other == this)
        return;
    ReleasePicture();
    TPicturePlacement::operator=(other);
    Data = other.Data;
    // QueryInterface adds a reference, so both holders share one OLE picture and each releases its
    // own hold. Owner is not copied: it must go on naming the TJpeg that this holder belongs to.
    if (other.Picture != nullptr)
        other.Picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&Picture));
}

void TJpegHolder::Render(HDC dc, int x, int y, int width, int height) const
{
    // The opacity is asked of the owner at each drawing, so a change needs no update here.
    Data.Image().Draw(dc, x, y, width, height, Owner->GetOpacity());
}

TJpeg::TJpeg() : TGraphic(0, 0, 0, 0), Holder(std::make_unique<TJpegHolder>(this, nullptr, ""))
{
    PlaceFromHolder();
}

TJpeg::TJpeg(TDrawWindowRef* window, const char* fileName)
    : TGraphic(0, 0, 0, 0), Holder(std::make_unique<TJpegHolder>(this, window, fileName))
{
    // Throwing from the constructor destroys the holder and the base part already built, so the
    // caller gets no half-loaded shape.
    if (!Holder->LoadFile())
        throw owl::TXBase("The JPEG picture could not be loaded");
    PlaceFromHolder();
}

// Leaves Holder null until Read makes one, which is why CopyFrom, Draw and Write test it.
// PlaceFromHolder does not, and needs a holder.
TJpeg::TJpeg(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TJpeg::~TJpeg() = default;

void TJpeg::PlaceFromHolder()
{
    SetCorners(Left(), Top(), Left() + DefaultSize, Top() + DefaultSize);
    // Placement lists left, top, right and bottom, in the order SetCorners takes them.
    const int* p = Holder->Placement;
    SetCorners(p[0], p[1], p[2], p[3]);
}

TGraphic* TJpeg::Clone() const
{
    // The new shape starts with an empty holder bound to itself; CopyFrom then fills it. The
    // caller owns the result.
    auto* copy = new TJpeg();
    copy->CopyFrom(*this);
    return copy;
}

void TJpeg::CopyFrom(const TJpeg& other)
{
    Assign(&other);
    if (!Holder)
        Holder = std::make_unique<TJpegHolder>(this, nullptr, "");
    // If the source has no holder, this shape keeps the picture data it had.
    if (other.Holder)
        Holder->Assign(*other.Holder);
}

void TJpeg::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    SetPictureEngineAttributeKinds(kinds);
}

void TJpeg::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    // The order matters: every kind is set first, then the one exception is taken out.
    kinds.SetAll();
    kinds.Clear(AlarmAckKind);
}

void TJpeg::Draw(TPort* port)
{
    if (port == nullptr || port->NeedsPainting(this) == 0)
        return;
    BeginRotatedDraw(port);
    if (Holder)
        Holder->Render(port->GetDC(), Left(), Top(), Width(), Height());
    EndRotatedDraw(port);
}

void TJpeg::Streamer::Write(owl::opstream& os) const
{
    const TJpeg& jpeg = *Target();
    WriteGraphicBasePart(&jpeg, os);
    if (jpeg.Holder)
        WritePictureData(os, jpeg.Holder->Data);
    else
        WritePictureData(os, TPictureBytes());
}

void TJpeg::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TJpeg& jpeg = *Target();
    ReadGraphicBasePart(&jpeg, is);
    // The fresh holder has no window and its Placement knows nothing of the stream, so
    // PlaceFromHolder is not called here: it would replace the shape's corners.
    jpeg.Holder = std::make_unique<TJpegHolder>(&jpeg, nullptr, "");
    ReadPictureData(is, jpeg.Holder->Data);
}
