#include "ui/DlgItemHandle.h"

#include <commctrl.h>

// The subclass is per control (not one procedure kept program-wide), so any
// number of handles can be attached at once, to controls of any class.
DlgItemHandle::DlgItemHandle(int id, const char* text) : Id(id)
{
    if (text != nullptr)
        Text.Assign(text, 0);
}

DlgItemHandle::~DlgItemHandle() { Detach(); }

LRESULT CALLBACK DlgItemHandle::PassOnProc(HWND control, UINT msg, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR)
{
    return DefSubclassProc(control, msg, wParam, lParam);
}

bool DlgItemHandle::Attach(HWND dialog)
{
    Detach();
    Handle = GetDlgItem(dialog, Id);
    if (Handle == nullptr)
        return false;
    SetWindowSubclass(Handle, &DlgItemHandle::PassOnProc, 0, 0);
    SetWindowLongPtrA(Handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&Text));
    return true;
}

// A control destroyed meanwhile has lost its subclass with its window.
void DlgItemHandle::Detach()
{
    if (Handle == nullptr || !IsWindow(Handle)) {
        Handle = nullptr;
        return;
    }
    RemoveWindowSubclass(Handle, &DlgItemHandle::PassOnProc, 0);
    if (GetWindowLongPtrA(Handle, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(&Text))
        SetWindowLongPtrA(Handle, GWLP_USERDATA, 0);
    Handle = nullptr;
}

void DlgItemHandle::SetTextW(const wchar_t* text) const
{
    if (Handle != nullptr)
        SendMessageW(Handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : L""));
}

int DlgItemHandle::GetTextW(HWND dialog, wchar_t* buffer, int size) const
{
    if (buffer == nullptr || size < 1)
        return 0;
    return int(GetDlgItemTextW(dialog, Id, buffer, size));
}
