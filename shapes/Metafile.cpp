#include "shapes/Metafile.h"

#include "foundation/ui/MessageBox.h"
#include "graphics/port/Port.h"
#include "owl/Except.h"
#include "owl/Window.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Where the header that begins an enhanced metafile keeps its size.
constexpr std::uint32_t EnhHeaderBytesOffset = 48;
// A header shorter than this cannot begin an enhanced metafile.
constexpr std::uint32_t EnhHeaderMinimum = 108;

// The system's text for the last error, in a box with the failing step as
// caption.
void ShowLastError(const char* caption)
{
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, GetLastError(), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    ShowMessageBox(nullptr, text != nullptr ? text : "", caption, MB_OK | MB_ICONEXCLAMATION);
    LocalFree(text);
}

HWND HandleOf(const owl::TWindow* window)
{
    return window != nullptr ? window->GetHandle() : nullptr;
}

} // namespace

TMetafileHolder::TMetafileHolder(TMetafile* owner, owl::TWindow* window)
    : Owner(owner), Window(window)
{}

TMetafileHolder::~TMetafileHolder()
{
    if (Palette != nullptr)
        DeleteObject(Palette);
    ReleaseHandle();
}

bool TMetafileHolder::SetFromMetafilePict(const METAFILEPICT* picture)
{
    KeepHandle = 1;
    Data.reset();
    ReleaseHandle();
    if (Palette != nullptr)
        DeleteObject(Palette);
    Palette = nullptr;

    const UINT size = GetMetaFileBitsEx(picture->hMF, 0, nullptr);
    std::vector<BYTE> bits(size);
    if (size != 0)
        GetMetaFileBitsEx(picture->hMF, size, bits.data());
    Handle = SetWinMetaFileBits(size, bits.data(), nullptr, picture);
    if (Handle == nullptr) {
        ShowLastError("SetWinMetaFileBits failed");
        return false;
    }
    // The picture keeps the full header in front of the metafile's bits.
    const UINT headerSize = GetEnhMetaFileHeader(Handle, 0, nullptr);
    std::vector<BYTE> header(headerSize);
    GetEnhMetaFileHeader(Handle, headerSize, reinterpret_cast<ENHMETAHEADER*>(header.data()));
    const UINT metafileSize = GetEnhMetaFileBits(Handle, 0, nullptr);
    DataSize = headerSize + metafileSize;
    Data = std::make_unique<BYTE[]>(DataSize);
    std::memcpy(Data.get(), header.data(), headerSize);
    GetEnhMetaFileBits(Handle, metafileSize, Data.get() + headerSize);

    NaturalWidth = static_cast<std::uint16_t>(picture->xExt);
    NaturalHeight = static_cast<std::uint16_t>(picture->yExt);
    ConvertSizeToPixels();
    CentreInWindow();
    return true;
}

void TMetafileHolder::ConvertSizeToPixels()
{
    HWND window = HandleOf(Window);
    HDC dc = GetDC(window);
    if (NaturalWidth != 0) {
        NaturalWidth =
            static_cast<std::uint16_t>(MulDiv(NaturalWidth, GetDeviceCaps(dc, LOGPIXELSX), 2540));
        NaturalHeight =
            static_cast<std::uint16_t>(MulDiv(NaturalHeight, GetDeviceCaps(dc, LOGPIXELSY), 2540));
    } else {
        ENHMETAHEADER header{};
        if (Handle != nullptr && GetEnhMetaFileHeader(Handle, sizeof(header), &header) != 0) {
            NaturalWidth =
                static_cast<std::uint16_t>(header.rclBounds.right - header.rclBounds.left);
            NaturalHeight =
                static_cast<std::uint16_t>(header.rclBounds.bottom - header.rclBounds.top);
        }
    }
    ReleaseDC(window, dc);
}

void TMetafileHolder::CentreInWindow()
{
    HWND window = HandleOf(Window);
    if (window == nullptr)
        return;
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    Placement[0] = std::max((width - NaturalWidth) / 2, 0);
    Placement[1] = std::max((height - NaturalHeight) / 2, 0);
    Placement[2] = Placement[0] + NaturalWidth;
    Placement[3] = Placement[1] + NaturalHeight;
}

void TMetafileHolder::Assign(const TMetafileHolder& other)
{
    if (&other == this)
        return;
    Window = other.Window;
    std::copy(std::begin(other.Placement), std::end(other.Placement), std::begin(Placement));
    NaturalWidth = other.NaturalWidth;
    NaturalHeight = other.NaturalHeight;
    DataSize = other.DataSize;
    KeepHandle = other.KeepHandle;
    ReleaseHandle();
    Data.reset();
    if (other.Handle != nullptr) {
        DataSize = GetEnhMetaFileBits(other.Handle, 0, nullptr);
        Data = std::make_unique<BYTE[]>(DataSize);
        GetEnhMetaFileBits(other.Handle, DataSize, Data.get());
        KeepHandle = 0;
    } else if (other.Data) {
        Data = std::make_unique<BYTE[]>(DataSize);
        std::memcpy(Data.get(), other.Data.get(), DataSize);
    }
}

void TMetafileHolder::ReleaseHandle()
{
    if (Handle != nullptr)
        DeleteEnhMetaFile(Handle);
    Handle = nullptr;
}

TMetafile::TMetafile() : TGraphic(0, 0, 0, 0) { Initialise(nullptr); }

TMetafile::TMetafile(owl::TWindow* window, const METAFILEPICT* picture) : TGraphic(0, 0, 0, 0)
{
    Initialise(window);
    if (picture == nullptr || !Holder->SetFromMetafilePict(picture))
        throw owl::TXBase("The metafile picture could not be converted");
    const int* placement = Holder->Placement;
    SetCorners(placement[0], placement[1], placement[2], placement[3]);
}

TMetafile::TMetafile(owl::streamable_init) : TGraphic(owl::streamableInit) {}

TMetafile::~TMetafile() = default;

void TMetafile::Initialise(owl::TWindow* window)
{
    SetFlags(BlinkPhaseFlag);
    Holder = std::make_unique<TMetafileHolder>(this, window);
    const int* placement = Holder->Placement;
    SetCorners(placement[0], placement[1], placement[2], placement[3]);
}

TGraphic* TMetafile::Clone() const
{
    auto* copy = new TMetafile();
    copy->CopyFrom(*this);
    return copy;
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

HENHMETAFILE TMetafile::GetEnhMetafile() const
{
    if (!Holder)
        return nullptr;
    TMetafileHolder& holder = *Holder;
    if (holder.Handle != nullptr)
        return holder.Handle;
    if (holder.DataSize < EnhHeaderMinimum || !holder.Data)
        return nullptr;
    // The metafile's own bits are the last nBytes bytes: a pasted picture
    // keeps a copy of the header in front of them.
    std::uint32_t metafileSize = 0;
    std::memcpy(&metafileSize, holder.Data.get() + EnhHeaderBytesOffset, sizeof(metafileSize));
    if (metafileSize > holder.DataSize)
        return nullptr;
    holder.Handle =
        SetEnhMetaFileBits(metafileSize, holder.Data.get() + (holder.DataSize - metafileSize));
    return holder.Handle;
}

HPALETTE TMetafile::GetPalette() const { return Holder ? Holder->Palette : nullptr; }

void TMetafile::SetWindow(owl::TWindow* window)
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
