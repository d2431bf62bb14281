#include "shapes/Metafile.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/SaveErrorLog.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "graphics/port/Port.h"
#include "owl/Except.h"
#include "resources/shapes/MetafileStringIds.h"
#include "shapes/MetafileFormat.h"
#include "shapes/MetafileMessages.h"
#include "shapes/PictureAttributeKinds.h"

#include <olectl.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

namespace mf = metafile_format;

namespace {

const owl::TStreamRegistration<TMetafile> MetafileRegistration;

// Files before this version carry a header block in front of the byte
// count, and the count as a stream word.
constexpr char RawByteCountVersion[] = "A8.0c";

template <class T>
struct TComRelease {
    void operator()(T* object) const { object->Release(); }
};
template <class T>
using TComPointer = std::unique_ptr<T, TComRelease<T>>;

// The picture OLE loads from the bytes, through a stream on a copy of them
// that frees its memory with the stream; null when it cannot.
TComPointer<IPicture> LoadOlePicture(const BYTE* bytes, std::uint32_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr)
        return nullptr;
    void* copy = GlobalLock(block);
    if (copy == nullptr) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(copy, bytes, size);
    GlobalUnlock(block);
    IStream* rawStream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &rawStream))) {
        GlobalFree(block);
        return nullptr;
    }
    const TComPointer<IStream> stream(rawStream);
    void* picture = nullptr;
    if (FAILED(OleLoadPicture(stream.get(), static_cast<LONG>(size), FALSE, __uuidof(IPicture),
                              &picture)))
        return nullptr;
    return TComPointer<IPicture>(static_cast<IPicture*>(picture));
}

// The Windows metafile of an OLE picture with its extents in HIMETRIC, and
// the metafile's bits; null when any cannot be had.
std::optional<METAFILEPICT> MetafilePictOf(IPicture& picture, std::vector<BYTE>& bits)
{
    short type = PICTYPE_UNINITIALIZED;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    OLE_HANDLE handle = 0;
    if (FAILED(picture.get_Type(&type)) || type != PICTYPE_METAFILE
        || FAILED(picture.get_Width(&width)) || FAILED(picture.get_Height(&height))
        || FAILED(picture.get_Handle(&handle)) || handle == 0)
        return std::nullopt;
    const METAFILEPICT pict{MM_ANISOTROPIC, width, height,
                            static_cast<HMETAFILE>(LongToHandle(static_cast<LONG>(handle)))};
    const UINT size = GetMetaFileBitsEx(pict.hMF, 0, nullptr);
    if (size == 0)
        return std::nullopt;
    bits.resize(size);
    if (GetMetaFileBitsEx(pict.hMF, size, bits.data()) != size)
        return std::nullopt;
    return pict;
}

// The enhanced metafile converted from placeable Windows metafile bytes,
// which must be well formed (an Inch of 0 is not). Null when the bytes or
// OLE refuse; a failed conversion shows the system's text.
HENHMETAFILE ConvertPlaceable(const BYTE* bytes, std::uint32_t size, HWND owner)
{
    if (!mf::ReadWindowsMetafile(bytes, size))
        return nullptr;
    const TComPointer<IPicture> picture = LoadOlePicture(bytes, size);
    std::vector<BYTE> bits;
    const std::optional<METAFILEPICT> pict =
        picture ? MetafilePictOf(*picture, bits) : std::nullopt;
    if (!pict)
        return nullptr;
    const HENHMETAFILE handle =
        SetWinMetaFileBits(static_cast<UINT>(bits.size()), bits.data(), nullptr, &*pict);
    if (handle == nullptr)
        ShowMetafileSystemError(owner, GetLastError(), IDS_METAFILE_CONVERT_FAILED);
    return handle;
}

// The enhanced metafile's bits at the end of the bytes, nBytes long as the
// header they begin with says; null when nBytes exceeds them.
HENHMETAFILE EnhancedFromTail(const BYTE* bytes, std::uint32_t size)
{
    const std::uint32_t metafileSize = mf::Word32At(bytes + mf::EnhSizeOffset);
    if (metafileSize > size)
        return nullptr;
    return SetEnhMetaFileBits(metafileSize, bytes + (size - metafileSize));
}

// The handle's bits when two asks give the same non-empty size and its
// header can be read; null otherwise.
std::optional<std::vector<BYTE>> ReadableBits(HENHMETAFILE handle)
{
    if (handle == nullptr)
        return std::nullopt;
    const UINT size = GetEnhMetaFileBits(handle, 0, nullptr);
    if (size == 0)
        return std::nullopt;
    std::vector<BYTE> bits(size);
    ENHMETAHEADER header{};
    if (GetEnhMetaFileBits(handle, size, bits.data()) != size
        || GetEnhMetaFileHeader(handle, sizeof header, &header) == 0)
        return std::nullopt;
    return bits;
}

// The save error log's line for a picture without a usable metafile: its
// position and the caption of its window when it has one.
std::string InvalidPictureText(const TMetafile& metafile, HWND window)
{
    char text[512] = {};
    if (window != nullptr && IsWindow(window)) {
        char caption[256] = {};
        GetWindowTextA(window, caption, sizeof caption);
        std::snprintf(text, sizeof text, TStringResource(IDS_METAFILE_INVALID_IN_WINDOW).GetText(),
                      metafile.Left(), metafile.Top(), caption);
    } else {
        std::snprintf(text, sizeof text, TStringResource(IDS_METAFILE_INVALID).GetText(),
                      metafile.Left(), metafile.Top());
    }
    return text;
}

} // namespace

TMetafile::TMetafile() : TGraphic(0, 0, 0, 0)
{
    Holder = std::make_unique<TMetafileHolder>(this, nullptr);
    TakePlacement();
}

TMetafile::TMetafile(TDrawWindowRef* window, const char* fileName) : TGraphic(0, 0, 0, 0)
{
    Holder = std::make_unique<TMetafileHolder>(this, window, fileName);
    TakePlacement();
}

TMetafile::TMetafile(TDrawWindowRef* window, const METAFILEPICT* picture) : TGraphic(0, 0, 0, 0)
{
    Holder = std::make_unique<TMetafileHolder>(this, window);
    if (picture == nullptr || !Holder->SetFromMetafilePict(picture))
        throw owl::TXBase("The metafile picture could not be converted");
    TakePlacement();
}

TMetafile::TMetafile(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TMetafile::~TMetafile() = default;

void TMetafile::TakePlacement()
{
    SetFlags(BlinkPhaseFlag);
    const int* placement = Holder->Placement;
    SetCorners(placement[0], placement[1], placement[2], placement[3]);
}

TGraphic* TMetafile::Clone() const
{
    auto* copy = new TMetafile();
    copy->CopyFrom(*this);
    return copy;
}

void TMetafile::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    SetPictureEngineAttributeKinds(kinds);
}

void TMetafile::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    kinds.Clear(AlarmAckKind);
}

void TMetafile::Draw(TPort* port)
{
    if (!Holder || port == nullptr || port->NeedsPainting(this) == 0)
        return;
    BeginRotatedDraw(port);
    port->DrawMetafile(this);
    EndRotatedDraw(port);
    if (Holder->KeepHandle == 0)
        Holder->ReleaseHandle();
}

HENHMETAFILE TMetafile::GetHandle() const
{
    if (!Holder)
        return nullptr;
    TMetafileHolder& holder = *Holder;
    if (holder.Handle != nullptr)
        return holder.Handle;
    if (holder.DataSize < mf::EnhHeaderMinimum || !holder.Data)
        return nullptr;
    const BYTE* bytes = holder.Data.get();
    holder.Handle = mf::IsPlaceable(bytes, holder.DataSize)
        ? ConvertPlaceable(bytes, holder.DataSize, holder.WindowHandle())
        : EnhancedFromTail(bytes, holder.DataSize);
    return holder.Handle;
}

HPALETTE TMetafile::GetPalette() const { return Holder ? Holder->Palette : nullptr; }

bool TMetafile::IsValid() const { return ReadableBits(GetHandle()).has_value(); }

void TMetafile::SetWindow(TDrawWindowRef* window)
{
    if (Holder)
        Holder->Window = window;
}

void TMetafile::CopyFrom(const TMetafile& other)
{
    Assign(&other);
    if (!Holder)
        Holder = std::make_unique<TMetafileHolder>(this, nullptr);
    if (other.Holder)
        Holder->Assign(*other.Holder);
}

//
// Streams
//

void TMetafile::Streamer::Write(owl::opstream& os) const
{
    const TMetafile& metafile = *Target();
    WriteGraphicBasePart(&metafile, os);
    const std::optional<std::vector<BYTE>> bits = ReadableBits(metafile.GetHandle());
    if (bits) {
        os.WriteWord32(static_cast<std::uint32_t>(bits->size()));
        os.WriteBytes(bits->data(), bits->size());
        return;
    }
    // Kept as it came, so that nothing of the window is lost and the
    // stream stays in step; the save says which picture shows nothing.
    const TMetafileHolder* holder = metafile.GetHolder();
    const std::uint32_t held = holder != nullptr && holder->Data ? holder->DataSize : 0;
    os.WriteWord32(held);
    os.WriteBytes(held != 0 ? holder->Data.get() : nullptr, held);
    if (TSaveErrorLog* log = CurrentSaveErrorLog())
        log->Add(
            InvalidPictureText(metafile, holder != nullptr ? holder->WindowHandle() : nullptr));
}

void TMetafile::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMetafile& metafile = *Target();
    ReadGraphicBasePart(&metafile, is);
    metafile.Holder = std::make_unique<TMetafileHolder>(&metafile, nullptr);
    TMetafileHolder& holder = *metafile.Holder;
    if (CompareFileVersion(RawByteCountVersion) == fvOlder) {
        const std::uint32_t headerBytes = is.ReadWord();
        if (!is.Good() || !is.Holds(headerBytes))
            return;
        is.SkipBytes(headerBytes);
        holder.DataSize = is.ReadWord();
    } else {
        holder.DataSize = is.ReadWord32();
    }
    if (!is.Good() || holder.DataSize == 0 || !is.Holds(holder.DataSize))
        return;
    holder.Data.reset(new (std::nothrow) BYTE[holder.DataSize]());
    if (holder.Data)
        is.ReadBytes(holder.Data.get(), holder.DataSize);
    else
        is.SkipBytes(holder.DataSize);
}
