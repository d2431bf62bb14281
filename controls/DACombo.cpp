#include "controls/DACombo.h"

#include "controls/ControlPlacement.h"
#include "graphics/port/Port.h"
#include "owl/Window.h"

#include <utility>

namespace {

// The height of a combo created with the default font.
constexpr int DefaultComboHeight = 24;

} // namespace

TDACombo::TDACombo(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools), Owner(owner)
{
    ClearFlags(OptionFlag1 | OptionFlag2);
}

TDACombo::TDACombo(owl::streamable_init) : TRectangle(owl::streamableInit)
{
    ClearFlags(OptionFlag1 | OptionFlag2);
}

TDACombo::~TDACombo() { DestroyControl(); }

TGraphic* TDACombo::Clone() const
{
    auto* copy = new TDACombo(Owner, 0, 0, 0, 0, 1);
    copy->CopyFrom(*this);
    return copy;
}

void TDACombo::CopyFrom(const TDACombo& source)
{
    if (&source == this)
        return;
    Assign(&source);
    Owner = source.Owner;
    SetItems(source.GetItems());
    Font = source.Font ? std::make_unique<owl::TFont>(*source.Font) : nullptr;
    HeightMultiplier = source.HeightMultiplier;
}

void TDACombo::DrawShape(TPort* port)
{
    if (port == nullptr)
        return;
    BeginRotatedDraw(port);
    port->ShowComboControl(this);
}

HWND TDACombo::CreateComboWindow()
{
    DestroyControl();
    if (Owner == nullptr || Owner->GetHandle() == nullptr)
        return nullptr;
    if (!Font) {
        Font = std::make_unique<owl::TFont>("Microsoft Sans Serif", 18);
        SetBottom(Top() + DefaultComboHeight);
    }
    const TControlPlace place = ControlPlace(*this, Owner);
    Control = CreateWindowExW(0, L"COMBOBOX", nullptr, WS_CHILD | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                              place.X, place.Y, place.Width, place.Height, place.Parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (Control == nullptr)
        return nullptr;
    SendMessageW(Control, WM_SETFONT, reinterpret_cast<WPARAM>(Font->GetHandle()), TRUE);
    for (const auto& item : Items) {
        const wchar_t* text = item->GetText();
        SendMessageW(Control, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(text != nullptr ? text : L""));
    }
    return Control;
}

void TDACombo::DestroyControl() { DestroyControlWindow(Control); }

void TDACombo::AddItem(std::unique_ptr<TStringDynamicObject> item)
{
    if (item)
        Items.push_back(std::move(item));
}

TStringDynamicObject* TDACombo::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? Items[static_cast<std::size_t>(index)].get()
                                                : nullptr;
}

void TDACombo::SetItems(const std::vector<TStringDynamicObject*>& items)
{
    std::vector<std::unique_ptr<TStringDynamicObject>> copies;
    copies.reserve(items.size());
    for (const TStringDynamicObject* item : items)
        if (item != nullptr)
            copies.emplace_back(item->Clone());
    Items = std::move(copies);
}

std::vector<TStringDynamicObject*> TDACombo::GetItems() const
{
    std::vector<TStringDynamicObject*> items;
    items.reserve(Items.size());
    for (const auto& item : Items)
        items.push_back(item.get());
    return items;
}
