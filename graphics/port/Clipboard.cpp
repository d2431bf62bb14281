#include "graphics/port/Clipboard.h"

#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "controls/URLControl.h"
#include "dynattr/DrawWindowSet.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/streams/MemoryBuf.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/PointCollection.h"
#include "graphics/port/Port.h"
#include "graphics/port/PortOutputs.h"
#include "graphics/port/StartupDisplay.h"
#include "owl/Window.h"
#include "shapes/GIF.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Metafile.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "trends/SuperTrend.h"
#include "trends/XYPlot.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr char Signature[] = "OGC_FILE";
constexpr std::size_t SignatureSize = 10;

void StoreWord16(unsigned char* at, unsigned value)
{
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void StoreWord32(unsigned char* at, unsigned value)
{
    StoreWord16(at, value & 0xFFFF);
    StoreWord16(at + 2, value >> 16);
}

// The clipboard, open on a window for the life of the object.
class TClipboardSession {
  public:
    explicit TClipboardSession(HWND owner) : Open(OpenClipboard(owner) != FALSE) {}
    ~TClipboardSession()
    {
        if (Open)
            CloseClipboard();
    }
    TClipboardSession(const TClipboardSession&) = delete;
    TClipboardSession& operator=(const TClipboardSession&) = delete;

    bool IsOpen() const { return Open; }

  private:
    bool Open;
};

// A memory block locked for the life of the object (or until Unlock); its
// address is null when it cannot be locked.
class TLockedBlock {
  public:
    explicit TLockedBlock(HANDLE block)
        : Block(block), Data(block != nullptr ? GlobalLock(block) : nullptr)
    {}
    ~TLockedBlock() { Unlock(); }
    TLockedBlock(const TLockedBlock&) = delete;
    TLockedBlock& operator=(const TLockedBlock&) = delete;

    void Unlock()
    {
        if (Data != nullptr)
            GlobalUnlock(Block);
        Data = nullptr;
    }
    char* Get() const { return static_cast<char*>(Data); }
    std::size_t Size() const { return GlobalSize(Block); }

  private:
    HANDLE Block;
    void* Data;
};

HWND WindowHandle(const TPort& port)
{
    return port.GetWindow() != nullptr ? port.GetWindow()->GetHandle() : nullptr;
}

// The draw window behind the port's window output, which pasted controls
// take as their owner; null when the output is no window of the kit.
owl::TWindow* OwnerWindow(const TPort& port)
{
    return dynamic_cast<owl::TWindow*>(port.GetWindow());
}

//
// Copy
//

// The object data: the stream behind the reserved bytes, in a block sized
// by measuring the space and the graphic each on a stream of its own,
// which exceeds the joint stream by the second version prefix at least.
// A graphic of a class without a stream form cannot be written: then the
// clipboard gets no object data.
void PutObjectData(const TGraphSpace* space, const TGraphic* graphic)
{
    HGLOBAL block = nullptr;
    bool written = false;
    try {
        const std::size_t size =
            MeasureStreamSize(space) + MeasureStreamSize(graphic) + ClipboardHeaderSize;
        block = GlobalAlloc(GMEM_MOVEABLE, size);
        TLockedBlock locked(block);
        if (locked.Get() != nullptr) {
            TMemoryBuf buffer(locked.Get(), size);
            owl::opstream os(&buffer);
            WriteClipboardHeader(os);
            os << space << graphic;
            os.Flush();
            written = os.Good();
        }
    } catch (const std::exception&) {
        written = false;
    }
    if (block != nullptr
        && (!written || SetClipboardData(ClipboardObjectFormat(), block) == nullptr))
        GlobalFree(block);
}

// The graphic as a bitmap for other programs; false when the clipboard
// refused it, which ends the copy.
bool PutBitmap(TPort& port, TGraphic* graphic, TMMIBitmap& bitmap)
{
    if (!graphic->RenderToBitmap(&port, 1, &bitmap) && !graphic->RenderToBitmap(&port, 0, &bitmap))
        return true;
    const HBITMAP handle = bitmap.GetBitmapHandle(port.GetDC());
    if (handle == nullptr)
        return true;
    if (SetClipboardData(CF_BITMAP, handle) == nullptr) {
        ShowMessageBox(GetFocus(), "SetClipboardData failed", "Error", 0);
        return false;
    }
    bitmap.ReleaseDeviceBitmap();
    return true;
}

// The graphic's text and its terminating NUL, with one spare NUL; a
// graphic without text gives the NULs alone.
void PutText(const TGraphic* graphic)
{
    const auto length = static_cast<std::size_t>(std::max(graphic->GetTextLength(), 0));
    const HGLOBAL block =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (length + 2) * sizeof(wchar_t));
    if (block == nullptr)
        return;
    TLockedBlock locked(block);
    if (locked.Get() == nullptr) {
        GlobalFree(block);
        return;
    }
    graphic->GetTextW(reinterpret_cast<wchar_t*>(locked.Get()), static_cast<unsigned>(length));
    locked.Unlock();
    if (SetClipboardData(CF_UNICODETEXT, block) == nullptr) {
        MessageBeep(0);
        GlobalFree(block);
    }
}

//
// Paste
//

// What one clipboard format gave: nothing when its data cannot be had (the
// next format is tried), else the paste's result.
using TPasteResult = std::optional<int>;

void TakeSpace(TGraphSpace* space, const TGraphSpace* from)
{
    if (space != nullptr && from != nullptr)
        space->Assign(from);
}

TPasteResult PasteObjects(const TPort& port, TGraphSpace* space, TPicture* target)
{
    TLockedBlock block(GetClipboardData(ClipboardObjectFormat()));
    if (block.Get() == nullptr)
        return std::nullopt;
    TClipboardObjects objects;
    const std::size_t size = block.Size();
    if (size >= ClipboardReservedBytes) {
        TMemoryBuf buffer(block.Get() + ClipboardReservedBytes, size - ClipboardReservedBytes);
        owl::ipstream is(&buffer);
        objects = ReadClipboardObjects(is);
    }
    block.Unlock();
    const std::unique_ptr<TGraphSpace> readSpace(objects.Space);
    const std::unique_ptr<TPicture> group(objects.Group);
    // The block is there but of no use: the paste ends with nothing, and the
    // draw window tells the user.
    if (!group)
        return 0;
    TakeSpace(space, readSpace.get());
    owl::TWindow* window = OwnerWindow(port);
    for (int i = 0; i < group->GetCount(); ++i)
        AdoptPastedMember(group->At(i), window, space, target);
    group->ForgetAll();
    return 1;
}

TPasteResult PasteBitmapData(const TPort& port, TGraphSpace* space, TPicture* target)
{
    const auto handle = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    if (handle == nullptr)
        return std::nullopt;
    auto* bitmap = new TMMIBitmap(0, 0, 0, 0, 0);
    bitmap->SetFromBitmapHandle(handle, port.GetGraphSpace());
    target->Add(bitmap);
    TakeSpace(space, port.GetGraphSpace());
    return 1;
}

// The clipboard's text of the format, up to its NUL or the end of its
// block; nothing when there is no such text or it cannot be locked.
template <class Char>
std::optional<std::basic_string<Char>> ClipboardText(UINT format)
{
    TLockedBlock block(GetClipboardData(format));
    if (block.Get() == nullptr)
        return std::nullopt;
    const auto* text = reinterpret_cast<const Char*>(block.Get());
    const std::size_t units = block.Size() / sizeof(Char);
    return std::basic_string<Char>(text, std::find(text, text + units, Char(0)));
}

std::optional<std::wstring> ClipboardAnsiText()
{
    const std::optional<std::string> text = ClipboardText<char>(CF_TEXT);
    if (!text)
        return std::nullopt;
    const TVantikStringW wide(text->c_str());
    return std::wstring(wide.GetText() != nullptr ? wide.GetText() : L"");
}

// One label per line of the text at the template's position, with the
// port's text pen, measured on the display.
TPasteResult PasteLines(const TPort& port, const std::optional<std::wstring>& text,
                        TGraphSpace* space, TPicture* target)
{
    if (!text)
        return std::nullopt;
    if (text->empty())
        return 0;
    TMMILabel lines(0, 0, L"", 1);
    lines.SetLabelTextW(text->c_str());
    lines.SetTextPen(port.GetTextPen());
    lines.SplitIntoLines(target);
    for (int i = 0; i < target->GetCount(); ++i)
        if (auto* label = OfType<TMMILabel>(target->At(i), TypeId::TMMILabel))
            label->MeasureOnDisplay(space);
    target->RecalcBounds();
    TakeSpace(space, port.GetGraphSpace());
    return 1;
}

TPasteResult PasteMetafile(const TPort& port, TGraphSpace* space, TPicture* target)
{
    TLockedBlock block(GetClipboardData(CF_METAFILEPICT));
    if (block.Get() == nullptr || block.Size() < sizeof(METAFILEPICT))
        return std::nullopt;
    std::unique_ptr<TMetafile> metafile;
    try {
        metafile = std::make_unique<TMetafile>(dynamic_cast<TDrawWindowRef*>(port.GetWindow()),
                                               reinterpret_cast<const METAFILEPICT*>(block.Get()));
    } catch (const std::exception&) {
        return 0;
    }
    target->Add(metafile.release());
    TakeSpace(space, port.GetGraphSpace());
    return 1;
}

} // namespace

void WriteClipboardHeader(owl::opstream& os)
{
    unsigned char header[ClipboardHeaderSize] = {};
    std::memcpy(header, Signature, sizeof Signature - 1);
    StoreWord16(header + 10, ClipboardFormatVersion);
    StoreWord16(header + 12, 0x0100);
    StoreWord32(header + 14, 2);
    os.WriteBytes(header, sizeof header);
}

int ReadClipboardHeader(owl::ipstream& is, char* header)
{
    is.ReadBytes(header, ClipboardHeaderSize);
    if (is.Fail())
        return 0;
    header[SignatureSize - 1] = '\0';
    if (_stricmp(header, Signature) != 0)
        return 0;
    const unsigned version = static_cast<unsigned char>(header[10])
        | static_cast<unsigned>(static_cast<unsigned char>(header[11])) << 8;
    return version == ClipboardFormatVersion ? 1 : 0;
}

std::size_t MeasureStreamSize(const owl::TStreamableBase* object)
{
    TMemoryBuf measure(nullptr, std::numeric_limits<std::size_t>::max());
    {
        owl::opstream os(&measure);
        os << object;
        os.Flush();
    }
    return measure.WriteOffset();
}

TClipboardObjects ReadClipboardObjects(owl::ipstream& is)
{
    if (CurrentFileVersion != nullptr)
        CurrentFileVersion->Assign(CurrentFormatVersion, 0);
    char header[ClipboardHeaderSize];
    if (ReadClipboardHeader(is, header) == 0)
        return {};
    // The point lists of this data are in the object form; saying so on
    // this stream leaves the files read later to decide for themselves.
    SetPointListForm(is, TPointListForm::Object);
    std::unique_ptr<TGraphSpace> space;
    std::unique_ptr<TPicture> group;
    // Data from another program or instance may name a class this one does
    // not know, or hold anything else: it is refused, never let through.
    try {
        TGraphSpace* readSpace = nullptr;
        is >> readSpace;
        space.reset(readSpace);
        TPicture* readGroup = nullptr;
        is >> readGroup;
        group.reset(readGroup);
    } catch (const std::exception&) {
        return {};
    }
    if (is.Fail() || !group)
        return {};
    return {space.release(), group.release()};
}

void AdoptPastedMember(TGraphic* member, owl::TWindow* window, const TGraphSpace* space,
                       TPicture* target)
{
    if (auto* label = OfType<TMMILabel>(member, TypeId::TMMILabel))
        label->MeasureOnDisplay(space);
    BindControlsToWindow(member, window);
    BindPicturesToWindow(member, dynamic_cast<TDrawWindowRef*>(window));
    target->Add(member);
    if (auto* alarm = OfType<TAlarm>(member, TypeId::TAlarm))
        alarm->AttachToWindow(window);
    if (auto* table = OfType<TTable>(member, TypeId::TTable))
        table->AttachToWindow(window);
    if (auto* trend = OfType<TSuperTrend>(member, TypeId::TSuperTrend)) {
        trend->SetSuperTrendId(-1);
        trend->AttachToWindow(window);
    }
}

void BindControlsToWindow(TGraphic* graphic, owl::TWindow* window)
{
    auto bind = [window](TGraphic* part) {
        if (auto* button = AsButtonGraphic(part))
            button->SetOwnerWindow(window);
        else if (auto* combo = OfType<TDACombo>(part, TypeId::TDACombo))
            combo->SetOwnerWindow(window);
        else if (auto* url = OfType<TURLControl>(part, TypeId::TURLControl))
            url->SetOwnerWindow(dynamic_cast<TDrawWindowRef*>(window));
    };
    VisitSelfAndMembers(graphic, bind);
}

void BindPicturesToWindow(TGraphic* graphic, TDrawWindowRef* window)
{
    auto bind = [window](TGraphic* part) {
        if (auto* png = OfType<TPNG>(part, TypeId::TPNG))
            png->SetWindow(window);
        else if (auto* gif = OfType<TGIF>(part, TypeId::TGIF))
            gif->SetWindow(window);
        else if (auto* metafile = OfType<TMetafile>(part, TypeId::TMetafile))
            metafile->SetWindow(window);
        else if (auto* plot = OfType<TXYPlot>(part, TypeId::TXYPlot))
            plot->SetWindow(window);
    };
    VisitSelfAndMembers(graphic, bind);
}

void LoadGraphicsResource(const char* name, TGraphSpace* space, TPicture* target)
{
    const HMODULE module = GetModuleHandleA(nullptr);
    const HRSRC resource = FindResourceA(module, name, "OGC");
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr)
        return;
    // The buffer only reads from the resource.
    TMemoryBuf buffer(const_cast<char*>(static_cast<const char*>(data)),
                      SizeofResource(module, resource));
    owl::ipstream is(&buffer);
    const TClipboardObjects objects = ReadClipboardObjects(is);
    const std::unique_ptr<TGraphSpace> readSpace(objects.Space);
    const std::unique_ptr<TPicture> group(objects.Group);
    if (!group)
        return;
    TakeSpace(space, readSpace.get());
    for (int i = 0; target != nullptr && i < group->GetCount(); ++i)
        target->Add(group->At(i));
    if (target != nullptr)
        group->ForgetAll();
}

void LoadGraphicsResourceById(int id, TGraphSpace* space, TPicture* target)
{
    LoadGraphicsResource(MAKEINTRESOURCEA(id), space, target);
}

//
// The port's operations
//

void TPort::CopyToClipboard(TGraphic* graphic)
{
    TMMIBitmap bitmap(0, 0, 0, 0, 1);
    if (graphic == nullptr || GetDC() == nullptr || !HasWindowOutput())
        return;
    const TClipboardSession clipboard(WindowHandle(*this));
    if (!clipboard.IsOpen())
        return;
    EmptyClipboard();
    PutObjectData(GetGraphSpace(), graphic);
    if (PutBitmap(*this, graphic, bitmap))
        PutText(graphic);
}

int TPort::PasteFromClipboard(TGraphSpace* space, TPicture* target)
{
    if (target == nullptr)
        return 0;
    const TClipboardSession clipboard(WindowHandle(*this));
    if (!clipboard.IsOpen())
        return 0;
    TPasteResult result = PasteObjects(*this, space, target);
    if (!result)
        result = PasteBitmapData(*this, space, target);
    if (!result)
        result = PasteLines(*this, ClipboardText<wchar_t>(CF_UNICODETEXT), space, target);
    if (!result)
        result = PasteLines(*this, ClipboardAnsiText(), space, target);
    if (!result)
        result = PasteMetafile(*this, space, target);
    return result.value_or(0);
}

int TPort::PasteText(TMMILabel* label)
{
    if (label == nullptr)
        return 0;
    const TClipboardSession clipboard(WindowHandle(*this));
    if (!clipboard.IsOpen())
        return 0;
    const std::optional<std::wstring> text = ClipboardAnsiText();
    if (!text)
        return 0;
    label->SetLabelTextW(text->c_str());
    label->SetTextPen(GetTextPen());
    return 1;
}

int TPort::PasteBitmap(TMMIBitmap* bitmap)
{
    if (bitmap == nullptr)
        return 0;
    const TClipboardSession clipboard(WindowHandle(*this));
    if (!clipboard.IsOpen())
        return 0;
    const auto handle = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    if (handle == nullptr)
        return 0;
    bitmap->SetFromBitmapHandle(handle, GetGraphSpace());
    return 1;
}
