#include "ui/LabelInputDialog.h"

#include "resources/ui/LabelInputIds.h"

#include <cwchar>
#include <string>

WNDPROC TLabelInputDialog::EditOwnProc = nullptr;

namespace {

// Posted by a deactivation: the box looks again once it has settled.
constexpr UINT LabelBoxActivationLost = WM_APP + 1;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TLabelInputDialog, TMMIDialog)
    EV_MESSAGE(WM_NCACTIVATE, EvNcActivate),
    EV_MESSAGE(WM_DESTROY, EvDestroy),
    EV_MESSAGE(LabelBoxActivationLost, EvActivationLost),
END_RESPONSE_TABLE;
// clang-format on

TLabelInputDialog::TLabelInputDialog(owl::TWindow* parent, int x, int y, int width, int height,
                                     int maxLength, wchar_t* buffer, owl::TModule* module,
                                     std::unique_ptr<owl::TValidator> validator)
    : TMMIDialog(parent, IDD_LABEL_INPUT, module), MaxLength(maxLength), Buffer(buffer), X(x), Y(y),
      Width(width), Height(height)
{
    if (validator != nullptr) {
        ValidatedEdit = std::make_unique<owl::TEdit>(this, IDE_LABEL_INPUT_TEXT, 0, module);
        ValidatedEdit->SetValidator(std::move(validator));
    }
}

TLabelInputDialog::~TLabelInputDialog() { RestoreEditProc(); }

void TLabelInputDialog::SetFont(HFONT font)
{
    Font = font;
    if (EditHandle != nullptr)
        SendMessageW(EditHandle, WM_SETFONT, WPARAM(font), TRUE);
}

void TLabelInputDialog::ClearText()
{
    SetWindowTextW(EditHandle, L"");
    SetFocus(EditHandle);
}

void TLabelInputDialog::KeepTypedText() { TransferData(owl::TTransferDirection::Get); }

// The base places the box by the project's dialog option; the entry's box
// belongs where the caller put it, over the text it will become.
void TLabelInputDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    EditHandle = GetDlgItem(IDE_LABEL_INPUT_TEXT);
    EditOwnProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(EditHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProc)));
    SendMessageW(EditHandle, EM_LIMITTEXT, WPARAM(MaxLength > 1 ? MaxLength - 1 : 0), 0);
    SetWindowPos(Handle, nullptr, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(EditHandle, nullptr, 0, 0, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
    if (Font != nullptr)
        SendMessageW(EditHandle, WM_SETFONT, WPARAM(Font), TRUE);
}

// The dialog manager destroys the edit after the box: its procedure goes
// back while both still exist.
LRESULT TLabelInputDialog::EvDestroy(WPARAM, LPARAM)
{
    RestoreEditProc();
    return 0;
}

void TLabelInputDialog::RestoreEditProc()
{
    if (EditOwnProc == nullptr || EditHandle == nullptr)
        return;
    if (::IsWindow(EditHandle))
        SetWindowLongPtrW(EditHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditOwnProc));
    EditOwnProc = nullptr;
    EditHandle = nullptr;
}

// The buffer's text is taken only up to its capacity, so that an
// unterminated buffer is never read past its end.
void TLabelInputDialog::TransferData(owl::TTransferDirection direction)
{
    TMMIDialog::TransferData(direction);
    if (Buffer == nullptr || MaxLength < 1)
        return;
    const HWND edit = GetDlgItem(IDE_LABEL_INPUT_TEXT);
    if (direction == owl::TTransferDirection::Set) {
        SetWindowTextW(edit, std::wstring(Buffer, wcsnlen(Buffer, MaxLength - 1)).c_str());
    } else if (direction == owl::TTransferDirection::Get) {
        GetWindowTextW(edit, Buffer, MaxLength);
        ReleaseCapture();
        if (const HWND parent = GetParentH())
            SetFocus(parent);
    }
}

// The edit says it wants Enter, so that the key reaches this procedure
// rather than the dialog manager, which would take Control+Enter as OK too.
// The dialog manager gets the posted key once the edit's turn is over.
LRESULT CALLBACK TLabelInputDialog::EditProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC own = EditOwnProc;
    if (own == nullptr)
        return DefWindowProcW(edit, msg, wParam, lParam);
    if (msg == WM_GETDLGCODE && lParam != 0) {
        const auto* asked = reinterpret_cast<const MSG*>(lParam);
        if (asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN)
            return CallWindowProcW(own, edit, msg, wParam, lParam) | DLGC_WANTMESSAGE;
    }
    if (msg == WM_KEYDOWN && wParam == VK_RETURN && GetKeyState(VK_CONTROL) >= 0) {
        PostMessageW(GetParent(edit), WM_KEYDOWN, VK_RETURN, 0);
        return 0;
    }
    return CallWindowProcW(own, edit, msg, wParam, lParam);
}

// The system also deactivates a box that stays active while it settles the
// activation of a new window, and another program coming to the front can
// hand the activation to the box's disabled owner on its way back: the box
// commits only when an enabled window of the program, one a click can
// reach, has the activation once the change is done. Another program in
// front leaves the entry open for the user's return.
LRESULT TLabelInputDialog::EvNcActivate(WPARAM active, LPARAM)
{
    if (active == FALSE)
        PostMessageW(Handle, LabelBoxActivationLost, 0, 0);
    return TRUE;
}

LRESULT TLabelInputDialog::EvActivationLost(WPARAM, LPARAM)
{
    const HWND active = GetActiveWindow();
    if (active != nullptr && active != Handle && IsWindowEnabled(active) != FALSE)
        PostMessageW(Handle, WM_KEYDOWN, VK_RETURN, 0);
    return 0;
}
