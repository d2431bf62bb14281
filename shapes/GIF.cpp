/*
 * Turns the kept bytes of a GIF into a drawable image, places it in its window, and saves and
 * restores it. LoadFile, Load and the stream reader fill Data; Decode then unloads the old
 * picture, decodes the bytes, swaps the image in under ImageLock and lets Place set the bounds and
 * Loaded, without which Draw shows nothing. Reload and the stream reader go through DecodeAt,
 * which puts the first corner back after that centring.
 */
#include "shapes/GIF.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/port/Port.h"
#include "shapes/GIFAnimation.h"
#include "shapes/PictureAttributeKinds.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>

using namespace Gdiplus;

namespace {

const owl::TStreamRegistration<TGIF> GIFRegistration;

// The size, position and rotate kinds a still picture takes.
constexpr int StillPictureKinds[] = {RotateKind, HorizontalSizeKind, VerticalSizeKind,
                                     HorizontalPositionKind, VerticalPositionKind};

// The delays of the image's frame-delay property, in hundredths of a
// second; none when the image has no such property.
std::vector<std::uint32_t> ReadFrameDelays(GpImage* image)
{
    // The first call asks for the size of the whole block, header and values together; the second
    // fills it. item->value points into that block, so the delays are copied out before it is
    // freed.
    UINT size = 0;
    if (DllExports::GdipGetPropertyItemSize(image, PropertyTagFrameDelay, &size) != Ok
        || size < sizeof(PropertyItem))
        return {};
    std::vector<std::uint8_t> block(size);
    auto* item = reinterpret_cast<PropertyItem*>(block.data());
    if (DllExports::GdipGetPropertyItem(image, PropertyTagFrameDelay, size, item) != Ok
        || item->value == nullptr)
        return {};
    // Only as many delays as the block holds, whatever the item claims.
    const std::size_t room = size - sizeof(PropertyItem);
    // With 12 bytes after the header and a claimed length of 400, 3 delays are read; an incomplete
    // last delay is dropped.
    const std::size_t count = std::min<std::size_t>(item->length, room) / sizeof(std::uint32_t);
    const auto* first = static_cast<const std::uint32_t*>(item->value);
    return std::vector<std::uint32_t>(first, first + count);
}

// Counts the frames of the first dimension listed; a failed call gives 0, which IsAnimated takes
// as a still picture.
std::uint32_t ReadFrameCount(GpImage* image)
{
    UINT dimensions = 0;
    if (DllExports::GdipImageGetFrameDimensionsCount(image, &dimensions) != Ok || dimensions == 0)
        return 0;
    std::vector<GUID> ids(dimensions);
    UINT frames = 0;
    if (DllExports::GdipImageGetFrameDimensionsList(image, ids.data(), dimensions) != Ok
        || DllExports::GdipImageGetFrameCount(image, &ids.front(), &frames) != Ok)
        return 0;
    return frames;
}

} // namespace

TGIF::TGIF() : TGraphic(0, 0, 0, 0) { InitState(); }

TGIF::TGIF(TDrawWindowRef* window, const char* fileName) : TGIF()
{
    Window.Set(window);
    LoadFile(fileName);
}

TGIF::TGIF(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TGIF::~TGIF()
{
    // Unload stops the animation, so the event must stay open until it returns.
    Unload();
    if (StopEvent != nullptr)
        CloseHandle(StopEvent);
}

void TGIF::InitState()
{
    ImageWidth = 0;
    ImageHeight = 0;
    CurrentFrame = 0;
    Running = 0;
    StopRequested = 0;
    Loaded = 0;
    // The stream reader calls this on an object whose constructor made no event; the test keeps a
    // repeated call from leaking the handle.
    if (StopEvent == nullptr)
        StopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
}

TGraphic* TGIF::Clone() const
{
    auto* copy = new TGIF;
    copy->Assign(this);
    copy->Window = Window;
    copy->Data = Data;
    return copy;
}

void TGIF::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.ClearAll();
    // FrameCount is 0 until a decode, so a fresh clone of an animated GIF reports the still kinds.
    if (IsAnimated()) {
        kinds.Set(VisibilityBlinkKind);
        return;
    }
    for (const int kind : StillPictureKinds)
        kinds.Set(kind);
}

void TGIF::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    kinds.Clear(ReadClearKind);
    kinds.Clear(AlarmAckKind);
}

void TGIF::Draw(TPort* port)
{
    if (port == nullptr || port->NeedsPainting(this) == 0 || Loaded == 0)
        return;
    BeginRotatedDraw(port);
    {
        const std::lock_guard<std::mutex> lock(ImageLock);
        if (GetOpacity() == 255)
            Image.Draw(port->GetDC(), Left(), Top(), Width(), Height(), 255);
        else
            DrawCutTranslucent(port->GetDC(), Image.Get(), *this);
    }
    EndRotatedDraw(port);
}

void TGIF::SetWindow(TDrawWindowRef* window) { Window.Set(window); }

void TGIF::Reload() { DecodeAt(FirstCorner().X, FirstCorner().Y); }

bool TGIF::DecodeAt(int x, int y)
{
    if (Window.Get() != nullptr)
        Decode();
    int right = 0;
    int bottom = 0;
    // The size is read after Decode, which may have changed it. At x = 2147483600 a width of 100
    // would pass 2147483647, so the corners are not put back and the caller gets false.
    if (__builtin_add_overflow(x, Width(), &right) || __builtin_add_overflow(y, Height(), &bottom))
        return false;
    SetCorners(x, y, right, bottom);
    return true;
}

bool TGIF::LoadFile(const char* fileName)
{
    if (!Data.ReadFile(fileName))
        return false;
    // A failed decode is not passed on: true means only that the bytes were read, and IsLoaded
    // tells the rest.
    Decode();
    return true;
}

bool TGIF::Load(const void* bytes, std::uint32_t size)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    Data.Assign(std::vector<std::uint8_t>(first, first + size));
    return Decode();
}

bool TGIF::Decode()
{
    // Bytes that fail to decode leave the picture unloaded but with its former corners, which
    // Unload does not touch.
    Unload();
    TGdiplusImage image(Data.Bytes().data(), Data.Size());
    if (!image)
        return false;
    FrameCount = ReadFrameCount(image.Get());
    FrameDelays = ReadFrameDelays(image.Get());
    ImageWidth = static_cast<int>(image.Width());
    ImageHeight = static_cast<int>(image.Height());
    {
        const std::lock_guard<std::mutex> lock(ImageLock);
        Image = std::move(image);
    }
    Place(ImageWidth, ImageHeight);
    return true;
}

void TGIF::Place(int w, int h)
{
    const POINT corner = Window.MiddlePlace(w, h);
    SetCorners(corner.x, corner.y, corner.x + w, corner.y + h);
    Loaded = 1;
}

void TGIF::Unload()
{
    StopAnimation();
    Loaded = 0;
    CurrentFrame = 0;
    FrameCount = 0;
    FrameDelays.clear();
    ImageWidth = 0;
    ImageHeight = 0;
    const std::lock_guard<std::mutex> lock(ImageLock);
    Image = TGdiplusImage();
}

//
// Streams
//

void TGIF::Streamer::Write(owl::opstream& os) const
{
    const TGIF& gif = *Target();
    WriteGraphicBasePart(&gif, os);
    WritePictureRecord(os, gif.GetObjectId(), gif.Window, gif.Data);
}

void TGIF::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TGIF& gif = *Target();
    ReadGraphicBasePart(&gif, is);
    gif.InitState();
    ReadPictureRecord(is, gif.Window, gif.Data);
    // Undecodable bytes do not fail the stream here, since DecodeAt ignores Decode's result; a far
    // corner out of range does.
    if (is.Good() && !gif.DecodeAt(gif.FirstCorner().X, gif.FirstCorner().Y))
        is.SetState(owl::pstream::failbit);
}
