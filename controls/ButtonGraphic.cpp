#include "controls/ButtonGraphic.h"

#include "controls/ControlPlacement.h"
#include "graphics/port/Port.h"

#include <cwchar>

namespace {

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

TButtonGraphic::TButtonGraphic(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools), Owner(owner)
{
    ClearFlags(OptionFlag1);
}

TButtonGraphic::TButtonGraphic(owl::streamable_init) : TRectangle(owl::streamableInit)
{
    ClearFlags(OptionFlag1);
}

TButtonGraphic::~TButtonGraphic() { DestroyControl(); }

TGraphic* TButtonGraphic::Clone() const
{
    auto* copy = new TButtonGraphic(Owner, 0, 0, 0, 0, 1);
    copy->CopyFrom(*this);
    return copy;
}

void TButtonGraphic::CopyFrom(const TButtonGraphic& source)
{
    Assign(&source);
    Owner = source.Owner;
    CopyCaptions(source);
}

void TButtonGraphic::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->ShowButtonControl(this);
}

void TButtonGraphic::DestroyControl() { DestroyControlWindow(Control); }

HWND TButtonGraphic::CreateControl()
{
    const TControlPlace place = ControlPlace(*this, Owner);
    if (place.Parent == nullptr)
        return nullptr;
    Control = CreateWindowExW(0, L"BUTTON", Caption ? Caption.get() : L"", WS_CHILD, place.X,
                              place.Y, place.Width, place.Height, place.Parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (Control != nullptr)
        SendMessageW(Control, WM_SETFONT,
                     reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return Control;
}

HWND TButtonGraphic::CreateControlWindow() { return CreateControl(); }

void TButtonGraphic::SetText(const wchar_t* text)
{
    Caption = CopyText(text);
    if (Control != nullptr)
        SetWindowTextW(Control, text);
}

void TButtonGraphic::SetText8(const char* text)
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

void TButtonGraphic::CopyCaptions(const TButtonGraphic& other)
{
    if (other.Caption8)
        Caption8 = std::make_unique<TVantikString>(*other.Caption8);
    if (other.Caption)
        Caption = CopyText(other.Caption.get());
}
