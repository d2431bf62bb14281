/*
 * Keeps a real push button window in step with a rectangle graphic. GetBounds drives the pairing:
 * it creates the window when there is none, moves it over the rectangle and records the logical
 * corner in Origin, while DrawShape hands the object to the port. Changes of text or font update
 * the stored value first and then the window, if one exists. Copying and streaming carry the value
 * but no window handle, so a cloned or freshly read button gets its window later.
 */
#include "controls/ButtonGraphic.h"

#include "controls/ControlFont.h"
#include "controls/ControlPlacement.h"
#include "dynattr/AttrKinds.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/port/Port.h"
#include "owl/OwnedPointer.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace {

const owl::TStreamRegistration<TButtonGraphic> ButtonGraphicRegistration;

// Files older than this hold the caption as an 8-bit string object.
constexpr const char* WideCaptionVersion = "A8.5o";

// Each report line is formatted into a buffer of this many characters.
constexpr int ReportLineRoom = 1024;

// Declared ahead because ButtonSubclass needs its address and its body needs ButtonSubclass.
LRESULT CALLBACK ButtonControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The "BUTTON" class procedure that subclassing replaced, kept once for
// every button object.
TControlSubclass ButtonSubclass(&ButtonControlProc);

LRESULT CALLBACK ButtonControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ButtonSubclass.Handle(window, message, wParam, lParam);
}

std::unique_ptr<wchar_t[]> CopyText(const wchar_t* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t length = std::wcslen(text);
    auto copy = std::make_unique<wchar_t[]>(length + 1);
    std::wmemcpy(copy.get(), text, length + 1);
    return copy;
}

} // namespace

TButtonGraphic* AsButtonGraphic(TGraphic* graphic)
{
    if (graphic == nullptr)
        return nullptr;
    const int type = graphic->IsA();
    return type == TypeId::TButtonGraphic || type == TypeId::TDAPIDButton
               ? dynamic_cast<TButtonGraphic*>(graphic)
               : nullptr;
}

void ReadRectangleBasePart(TRectangle* rectangle, owl::ipstream& is)
{
    is.ReadBaseObject<TRectangle>(rectangle);
}

void WriteRectangleBasePart(const TRectangle* rectangle, owl::opstream& os)
{
    os.WriteBaseObject<TRectangle>(rectangle);
}

TButtonGraphic::TButtonGraphic(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools)
{
    Owner.Set(owner);
    ClearFlags(OptionFlag1);
}

TButtonGraphic::TButtonGraphic(owl::streamable_init) : TRectangle(owl::streamableInit)
{
    ClearFlags(OptionFlag1);
}

// The window goes first, while Origin, which its user data points at, still exists. The qualified
// name spells out that no override in a derived class runs from here.
TButtonGraphic::~TButtonGraphic() { TButtonGraphic::DestroyControl(); }

TGraphic* TButtonGraphic::Clone() const
{
    auto* copy = new TButtonGraphic(Owner.Get(), 0, 0, 0, 0, 1);
    copy->CopyFrom(*this);
    return copy;
}

void TButtonGraphic::CopyFrom(const TButtonGraphic& source)
{
    if (&source == this)
        return;
    Assign(&source);
    Owner = source.Owner;
    // The font is rebuilt from its LOGFONT, so each button owns a GDI font of its own and either
    // can be destroyed first.
    if (source.Font)
        SetFont(source.Font->GetLogFont());
    else
        Font.reset();
    Caption8 = source.Caption8 ? std::make_unique<TVantikString>(*source.Caption8) : nullptr;
    Caption = CopyText(source.Caption.get());
    // Only the values are copied into this object's record; its address stays the same, so a
    // control already pointing at it remains attached.
    if (source.Control != nullptr)
        Origin = source.Origin;
    // SetFont or the reset has just dropped the font object the control was showing, so the
    // control needs the new handle.
    if (Control != nullptr)
        ApplyFont(Font.get());
}

void TButtonGraphic::GetBounds(TMathRect& out) const
{
    // The draw window asks for the extent whenever it lays the window out,
    // and the control follows it; the control is no part of the button's
    // value, which stays as it was.
    auto& self = const_cast<TButtonGraphic&>(*this);
    if (Control == nullptr)
        self.CreateControl();
    TRectangle::GetBounds(out);
    if (Control == nullptr)
        return;
    // The window is placed with the scroll position taken off, but Origin keeps the unscrolled
    // corner. With Left 300 and a scroll of 100 the control sits at 200 and Origin.Left is 300, so
    // a click 5 pixels inside it is relayed as 305.
    const TControlPlace place = ControlPlace(out, Owner.Get());
    MoveWindow(Control, place.X, place.Y, place.Width, place.Height, TRUE);
    Origin = {out.Left(), out.Top()};
}

void TButtonGraphic::GetEngineAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.ClearAll();
    kinds.Set(VisibilityBlinkKind);
    kinds.Set(TextInKind);
}

void TButtonGraphic::GetOperatorAttributeKinds(TIndexBitSet& kinds) const
{
    kinds.SetAll();
    kinds.Clear(ReadClearKind);
    kinds.Clear(AlarmAckKind);
}

void TButtonGraphic::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->ShowButtonControl(this);
}

void TButtonGraphic::DestroyControl()
{
    if (Control == nullptr)
        return;
    // Must come before the window is destroyed: DestroyControlWindow sets Control to null, and
    // SubclassControl does nothing for a null Control.
    SubclassControl(false);
    DestroyControlWindow(Control);
}

HWND TButtonGraphic::CreateControl() { return CreateButtonControl(true); }

HWND TButtonGraphic::CreateButtonControl(bool ownFont)
{
    // Drops any earlier window, so that its handle is not overwritten and lost. When creation
    // fails below, the button is therefore left without a control.
    DestroyControl();
    const TControlPlace place = ControlPlace(*this, Owner.Get());
    if (place.Parent == nullptr)
        return nullptr;
    // WS_VISIBLE is left out, so the window stays hidden until it is shown explicitly.
    Control = CreateWindowExW(0, L"BUTTON", Caption ? Caption.get() : L"", WS_CHILD, place.X,
                              place.Y, place.Width, place.Height, place.Parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (Control == nullptr)
        return nullptr;
    // Filled in before SubclassControl passes its address on, so the record is already current
    // when the control starts using it.
    Origin = {Left(), Top()};
    SubclassControl(true);
    ApplyFont(ownFont ? Font.get() : nullptr);
    return Control;
}

HWND TButtonGraphic::CreateButtonWindow() { return CreateControl(); }

void TButtonGraphic::SubclassControl(bool install)
{
    if (Control == nullptr)
        return;
    if (install)
        ButtonSubclass.Install(Control, &Origin);
    else
        ButtonSubclass.Remove(Control);
}

bool TButtonGraphic::ReplaceButtonText(const wchar_t* find, const wchar_t* replacement)
{
    if (!Caption)
        return false;
    TVantikStringW text(Caption.get());
    if (!text.Replace(find, replacement))
        return false;
    SetText(text.GetText());
    return true;
}

void TButtonGraphic::SetText(const wchar_t* text)
{
    Caption = CopyText(text);
    if (Control != nullptr)
        SetWindowTextW(Control, text);
}

void TButtonGraphic::SetTextA(const char* text)
{
    if (Caption8)
        Caption8->Assign(text, 0);
    else
        Caption8 = std::make_unique<TVantikString>(text);
    if (Control != nullptr) {
        SendMessageA(Control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        UpdateWindow(Control);
    }
}

void TButtonGraphic::ShowControl(bool show)
{
    if (Control != nullptr)
        ShowWindow(Control, show ? SW_SHOW : SW_HIDE);
}

void TButtonGraphic::ChooseButtonFont()
{
    LOGFONTA chosen = {};
    if (!ChooseControlFont(Owner.Get(), Font.get(), chosen))
        return;
    SetFont(chosen);
    if (Control != nullptr)
        ApplyFont(Font.get());
}

void TButtonGraphic::SetFont(const LOGFONTA& logFont)
{
    // The new font is made before the old one is released. A caller with a live control must
    // follow with ApplyFont, as CopyFrom and ChooseButtonFont do.
    Font = MakeControlFont(logFont);
}

void TButtonGraphic::ApplyFont(const owl::TFont* font) const
{
    // WM_SETFONT does not hand over ownership: the control only uses the handle, so the font
    // object has to live as long as the control shows it.
    if (font != nullptr)
        SendMessageW(Control, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetHandle()), TRUE);
    else
        SendMessageW(Control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

void TButtonGraphic::WriteReport() const
{
    TRectangle::WriteReport();
    if (!gReportBuffer)
        return;
    AppendReportFormat(*gReportBuffer, ReportLineRoom, L"%-30ls: %ls\r\n", L"Button Text",
                       Caption ? Caption.get() : L"");
    if (Font)
        WriteControlFontReport(*Font);
}

//
// Stream form
//

void TButtonGraphic::Streamer::Write(owl::opstream& os) const
{
    const TButtonGraphic& button = *Target();
    WriteRectangleBasePart(&button, os);
    os.WriteWord32(static_cast<owl::uint32>(button.Owner.Id()));
    // The count is in bytes and leaves out the terminator: "Stop" is stored as 8 and then 8 bytes.
    // No caption and an empty one both give 0, and both read back as an empty, non-null caption.
    const std::size_t characters = button.Caption ? std::wcslen(button.Caption.get()) : 0;
    os.WriteWord32(static_cast<owl::uint32>(characters * sizeof(wchar_t)));
    os.WriteBytes(button.Caption.get(), characters * sizeof(wchar_t));
    WriteControlFont(os, button.Font.get());
}

void TButtonGraphic::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TButtonGraphic& button = *Target();
    ReadRectangleBasePart(&button, is);
    button.Owner.FindById(static_cast<int>(is.ReadWord()));
    // In the older form both captions are filled, the wide one converted from the 8-bit one; a
    // missing string gives an empty wide caption.
    if (CompareFileVersion(WideCaptionVersion) == fvOlder) {
        button.Caption8 = owl::ReadOwnedPointer<TVantikString>(is);
        const char* text = button.Caption8 ? button.Caption8->GetText() : nullptr;
        const std::wstring wide = daskel::detail::AnsiToWide(text != nullptr ? text : "");
        button.Caption = CopyText(wide.c_str());
    } else {
        // A count beyond the data fails the stream before anything is made.
        const owl::uint32 bytes = is.ReadWord();
        if (!is.Holds(bytes))
            return;
        // An odd count still fits: 9 bytes give 4 characters and a buffer of 5, which is 10 bytes.
        // The ninth byte lands in the last element, which the terminator then overwrites.
        const std::size_t characters = bytes / sizeof(wchar_t);
        button.Caption = std::make_unique<wchar_t[]>(characters + 1);
        is.ReadBytes(button.Caption.get(), bytes);
        button.Caption[characters] = L'\0';
    }
    button.Font = ReadControlFont(is);
    button.Control = nullptr;
}
