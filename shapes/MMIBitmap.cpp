/*
 * A picture lives here in two forms: a DIB, made of a header block and a movable global block of
 * rows, and a GDI bitmap built from it on demand. KeepBits decides which form outlasts a call of
 * GetBitmapHandle. Draw turns the port, clips it, recolours a monochrome picture and then passes
 * through the base class to DrawPixels, which hands the picture to the port. Copying and streaming
 * carry the DIB but not the GDI bitmap, and both take their row count from HeldImageSize.
 */
#include "shapes/MMIBitmap.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/port/Port.h"
#include "shapes/BmpDib.h"
#include "shapes/PictureAttributeKinds.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

const owl::TStreamRegistration<TMMIBitmap> MMIBitmapRegistration;

// Engine-driven kinds a picture offers, and those it refuses (9 and 10 are
// the percent fills); the contact status kind is left as the caller set it.
constexpr int OfferedEngineKinds[] = {VisibilityBlinkKind,    RotateKind,
                                      HorizontalSizeKind,     VerticalSizeKind,
                                      HorizontalPositionKind, VerticalPositionKind};
constexpr int RefusedEngineKinds[] = {LineColorKind, FillColorKind, TextColorKind, 9, 10,
                                      TextInKind,    AlarmPointKind};

// Cuts the port's drawing to a picture's clip rectangle (in device units)
// for a scope, within whatever clipping the device context already has,
// and puts that clipping back afterwards.
class TClipScope {
  public:
    TClipScope(TPort* port, const TLogBitmap& bitmap) : Dc(port->GetDC())
    {
        // Returning here leaves Saved null, which tells the destructor that there is nothing to
        // put back.
        if (bitmap.GetClipRect() == nullptr || Dc == nullptr || port->GetGraphSpace() == nullptr)
            return;
        // GetClipRgn copies into an existing region, so an empty one is made for it. It returns 1
        // only when the context has a clip region.
        Saved = CreateRectRgn(0, 0, 0, 0);
        HadClip = GetClipRgn(Dc, Saved) == 1;
        TMathRect shown(*bitmap.GetClipRect());
        shown.MapToDevice(*port->GetGraphSpace());
        // Mapping to device units can reverse an axis, so the corners are put in order again.
        shown.Normalize();
        const HRGN region = CreateRectRgn(shown.Left(), shown.Top(), shown.Right(), shown.Bottom());
        ExtSelectClipRgn(Dc, region, RGN_AND);
        // The context keeps its own copy of a selected clip region, so this one can be deleted at
        // once.
        DeleteObject(region);
    }
    ~TClipScope()
    {
        if (Saved == nullptr)
            return;
        // Without an earlier clip region, null removes clipping altogether; selecting the empty
        // Saved region instead would hide all later drawing.
        SelectClipRgn(Dc, HadClip ? Saved : nullptr);
        DeleteObject(Saved);
    }
    TClipScope(const TClipScope&) = delete;
    TClipScope& operator=(const TClipScope&) = delete;

  private:
    HDC Dc;
    HRGN Saved = nullptr;
    bool HadClip = false;
};

} // namespace

TMMIBitmap::TMMIBitmap(int x1, int y1, int x2, int y2, int sharedTools)
    : TLogBitmap(x1, y1, x2, y2, sharedTools)
{
    // The base class starts pictures as monochrome.
    IsColor = 1;
}

TMMIBitmap::TMMIBitmap(owl::streamable_init) : TLogBitmap(owl::streamableInit) {}

TMMIBitmap::~TMMIBitmap()
{
    FreeDib();
    DeleteBitmapHandle();
}

TGraphic* TMMIBitmap::Clone() const
{
    auto* copy = new TMMIBitmap(0, 0, 0, 0, 1);
    copy->CopyBitmap(*this);
    return copy;
}

void TMMIBitmap::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    for (const int kind : OfferedEngineKinds)
        kinds.Set(kind);
    for (const int kind : RefusedEngineKinds)
        kinds.Clear(kind);
}

void TMMIBitmap::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    kinds.Clear(AlarmAckKind);
}

void TMMIBitmap::PrepareRuntime(TRuntimeWindow* window)
{
    TGraphic::PrepareRuntime(window);
    // Only the flag changes here. The rows are still needed to build the GDI bitmap, and the next
    // GetBitmapHandle frees them.
    KeepBits = 0;
}

void TMMIBitmap::SetPen(TMMIPen* pen)
{
    // The base class replaces the pen first, so that the colour table is filled from the new one.
    TLogBitmap::SetPen(pen);
    if (IsColor == 0)
        ApplyPenBrushColors();
}

void TMMIBitmap::SetBrush(TMMIBrush* brush)
{
    TLogBitmap::SetBrush(brush);
    if (IsColor == 0)
        ApplyPenBrushColors();
}

void TMMIBitmap::Draw(TPort* port)
{
    if (port == nullptr || port->NeedsPainting(this) == 0)
        return;
    BeginRotatedDraw(port);
    {
        // The inner braces end the clip scope before EndRotatedDraw, so clipping and rotation are
        // undone in the reverse of the order they were set up.
        const TClipScope clip(port, *this);
        // This must come before the base Draw, which puts the picture's own pen and brush into the
        // port and so hides the tools the port held.
        ColorFromPortTools(port);
        TLogBitmap::Draw(port);
    }
    EndRotatedDraw(port);
}

void TMMIBitmap::DrawWithPortTools(TPort* port)
{
    if (port == nullptr)
        return;
    const TClipScope clip(port, *this);
    DrawPixels(port);
}

void TMMIBitmap::DrawPixels(TPort* port) { port->DrawBitmap(this); }

// The colour table is changed for this drawing and the GDI bitmap made
// anew from it. Without rows (at run time, once the GDI bitmap exists) the
// colours cannot change and the kept bitmap is left as it is.
void TMMIBitmap::ColorFromPortTools(TPort* port)
{
    if (IsColor != 0 || (OwnsPen() && OwnsBrush()) || Bits == nullptr)
        return;
    // ApplyPenBrushColors reads the Pen and Brush members, so the port's tools stand in for the
    // shared ones during the call. The saved pointers are put back below because the port's tools
    // do not belong to the picture.
    TMMIPen* const pen = Pen;
    TMMIBrush* const brush = Brush;
    if (!OwnsPen())
        Pen = port->GetPen();
    if (!OwnsBrush())
        Brush = port->GetBrush();
    ApplyPenBrushColors();
    // The old GDI bitmap still has the previous colours. With KeepBits 0 GetBitmapHandle would go
    // on returning it, so it is dropped to force a new one.
    DeleteBitmapHandle();
    Pen = pen;
    Brush = brush;
}

bool TMMIBitmap::RenderToBitmap(TPort* port, int colorMode, TMMIBitmap* target)
{
    if (target == nullptr)
        return false;
    // Both sides are reduced to zero or non-zero, so any non-zero mode counts as colour: mode 2
    // matches an IsColor of 1.
    if ((colorMode == 0) == (IsColor == 0)) {
        target->CopyBitmap(*this);
        return true;
    }
    return TGraphic::RenderToBitmap(port, colorMode, target);
}

// The picture keeps ownership of the handle returned. While KeepBits is 1 the next call deletes it
// and makes another, so a caller must not hold on to it across calls.
HBITMAP TMMIBitmap::GetBitmapHandle(HDC dc)
{
    if (DibHeader && Bits != nullptr) {
        if (KeepBits == 1 || BitmapHandle == nullptr) {
            DeleteBitmapHandle();
            // The lock ends with this block, before the rows can be freed below.
            const TBlockLock bits(Bits);
            const auto* info = reinterpret_cast<const BITMAPINFO*>(DibHeader.get());
            if (bits.Data() != nullptr)
                BitmapHandle = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, bits.Data(), info,
                                              DIB_RGB_COLORS);
        }
        // At run time the GDI bitmap is kept and the rows are not.
        if (KeepBits == 0) {
            GlobalFree(Bits);
            Bits = nullptr;
        }
    } else if (KeepBits == 1) {
        // Without a DIB, KeepBits 1 drops the GDI bitmap and the call returns null, while KeepBits
        // 0 returns the bitmap kept from an earlier call.
        DeleteBitmapHandle();
    }
    return BitmapHandle;
}

void TMMIBitmap::DeleteBitmapHandle()
{
    if (BitmapHandle != nullptr)
        DeleteObject(BitmapHandle);
    BitmapHandle = nullptr;
}

// Ownership passes to the caller, who must delete the bitmap; the destructor no longer will.
HBITMAP TMMIBitmap::ReleaseDeviceBitmap()
{
    const HBITMAP handle = BitmapHandle;
    BitmapHandle = nullptr;
    return handle;
}

bool TMMIBitmap::HasImage() const
{
    return (DibHeader && Bits != nullptr) || BitmapHandle != nullptr;
}

const BITMAPINFO* TMMIBitmap::GetDibHeader() const
{
    return reinterpret_cast<const BITMAPINFO*>(DibHeader.get());
}

void TMMIBitmap::CopyBitmap(const TMMIBitmap& other)
{
    // Copying a picture onto itself would free the rows in FreeDib before they could be copied.
    if (&other == this)
        return;
    CopyLogBitmap(&other);
    BitCount = other.BitCount;
    FreeDib();
    if (const std::uint32_t rows = other.HeldImageSize(); rows > 0)
        Bits = CopyMovableBlock(other.Bits, rows);
    // The header is copied only once the rows are there, so a failed or empty row copy leaves no
    // DIB at all rather than a header without rows.
    if (other.DibHeader && Bits != nullptr) {
        DibHeaderSize = other.DibHeaderSize;
        DibHeader = NewHeaderBlock(static_cast<std::size_t>(DibHeaderSize));
        std::memcpy(DibHeader.get(), other.DibHeader.get(),
                    static_cast<std::size_t>(DibHeaderSize));
    }
}

std::uint32_t TMMIBitmap::HeldImageSize() const
{
    if (Bits == nullptr)
        return 0;
    const int imageSize = GetImageSize();
    std::uint64_t size = imageSize > 0 ? static_cast<std::uint64_t>(imageSize) : 0;
    // The larger size wins. A 10 by 10 picture at 24 bits takes 10 rows of 32 bytes, 320 in all;
    // if its header describes 400, the result is 400.
    if (const BITMAPINFO* header = GetDibHeader())
        size = std::max(size, DibPixelBytes(header->bmiHeader));
    // GlobalSize may exceed the size asked for, so it serves as a limit and not as the count. A
    // 320-byte block that should hold 400 gives 0.
    return size <= GlobalSize(Bits) && size <= UINT32_MAX ? static_cast<std::uint32_t>(size) : 0;
}

// Header and rows go together, and the fields are reset so that a second call does nothing. The
// GDI bitmap is left alone.
void TMMIBitmap::FreeDib()
{
    DibHeader.reset();
    DibHeaderSize = 0;
    if (Bits != nullptr)
        GlobalFree(Bits);
    Bits = nullptr;
}

void TMMIBitmap::Streamer::Write(owl::opstream& os) const
{
    const TMMIBitmap& bitmap = *Target();
    os.WriteBaseObject<TLogBitmap>(&bitmap);
    os << bitmap.BitCount;
    const TBlockLock bits(bitmap.Bits);
    // The count comes from the locked block, so rows that cannot be locked are written as a count
    // of 0 with no bytes after it.
    const std::uint32_t n = bits.Data() != nullptr ? bitmap.HeldImageSize() : 0;
    os.WriteWord32(n);
    os.WriteBytes(bits.Data(), n);
    os.WriteWord32(static_cast<owl::uint32>(bitmap.DibHeaderSize));
    os.WriteBytes(bitmap.DibHeader.get(), static_cast<std::size_t>(bitmap.DibHeaderSize));
}

// The colour word follows the bit count, whatever the base part said.
void TMMIBitmap::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMMIBitmap& bitmap = *Target();
    is.ReadBaseObject<TLogBitmap>(&bitmap);
    // GDI handles mean nothing outside the process that made them and are not in the stream; the
    // picture starts without one and builds it from the rows.
    bitmap.BitmapHandle = nullptr;
    bitmap.SavedBitmap = nullptr;
    bitmap.KeepBits = 1;
    bitmap.FreeDib();
    is >> bitmap.BitCount;
    // A bit count of 1 gives a monochrome picture, 4 or 24 a colour one.
    bitmap.IsColor = bitmap.BitCount >= 2 ? 1 : 0;

    const std::uint32_t n = is.ReadWord32();
    // Holds is asked before memory is allocated, so a damaged count cannot cause a huge
    // allocation.
    if (n >= 1 && is.Holds(n)) {
        TMovableBlock block(n);
        const TBlockLock bits(block.Get());
        if (bits.Data() != nullptr) {
            is.ReadBytes(bits.Data(), n);
            bitmap.Bits = block.Release();
        } else {
            // Without memory for the rows their bytes are still passed over, so that the header
            // size is read from its proper place.
            is.SkipBytes(n);
        }
    }
    // Read as signed, so a stored size of 0x80000000 or more turns negative and is passed over
    // like 0.
    const auto headerSize = static_cast<std::int32_t>(is.ReadWord32());
    if (headerSize >= 1 && is.Holds(static_cast<std::uint64_t>(headerSize))) {
        const auto size = static_cast<std::size_t>(headerSize);
        bitmap.DibHeader = NewHeaderBlock(size);
        is.ReadBytes(bitmap.DibHeader.get(), size);
        bitmap.DibHeaderSize = headerSize;
    }
    if (!is.Good())
        return;

    // Stored sizes are not trusted: the rows must hold what the picture's
    // own size and its header say they do.
    const std::uint64_t stored = bitmap.Bits != nullptr ? n : 0;
    // This has to wait until the header is in place, since GetImageSize depends on it for
    // compressed pictures. An uncompressed 10 by 10 picture at 24 bits needs 320 bytes, so 300
    // stored bytes are refused.
    const int imageSize = bitmap.GetImageSize();
    const bool rowsFit =
        stored == 0 || (imageSize >= 0 && static_cast<std::uint64_t>(imageSize) <= stored);
    const bool headerFits = !bitmap.DibHeader
        || IsUsableDibHeader(bitmap.DibHeader.get(), static_cast<std::size_t>(bitmap.DibHeaderSize),
                             stored);
    if (!rowsFit || !headerFits) {
        // Header and rows are both dropped, even when only one of them failed, and the fail bit
        // tells the reader of the stream.
        bitmap.FreeDib();
        is.SetState(owl::pstream::failbit);
    }
}
