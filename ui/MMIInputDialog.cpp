/*
 * The template holds a plain and a password edit, and the password flag picks the one that is
 * shown, filled, read and cleared. A Set transfer puts the caller's text into that edit, and a Get
 * transfer takes it back.
 */
#include "ui/MMIInputDialog.h"

#include "resources/foundation/DialogIds.h"

#include <cstring>
#include <string>

TMMIInputDialog::TMMIInputDialog(owl::TWindow* parent, const char* caption, const char* prompt,
                                 char* buffer, int size, wchar_t* wideBuffer, bool password,
                                 owl::TModule* module, std::unique_ptr<owl::TValidator> validator)
    : TMMIDialog(parent, IDD_MMI_INPUT, module),
      Prompt(prompt != nullptr ? prompt : ""), Text{buffer, wideBuffer, size}, Caption(),
      Password(password)
{
    // The array starts zeroed and at most 99 characters are copied, so the last byte stays NUL; a
    // null caption leaves it empty.
    if (caption != nullptr)
        std::strncpy(Caption, caption, CaptionSize - 1);
    if (validator != nullptr) {
        ValidatedEdit = std::make_unique<owl::TEdit>(this, IDE_MMI_INPUT_TEXT, 0, module);
        ValidatedEdit->SetValidator(std::move(validator));
    }
}

int TMMIInputDialog::VisibleEditId() const
{
    return Password ? IDE_MMI_INPUT_PASSWORD : IDE_MMI_INPUT_TEXT;
}

void TMMIInputDialog::ClearInput()
{
    const HWND edit = GetDlgItem(VisibleEditId());
    SetWindowTextA(edit, "");
    // Sent, not posted as in FocusControl, so the focus has moved when this returns.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
}

// The password edit is not limited: its text is cut to the buffer when it is
// read back.
void TMMIInputDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetCaption(Caption);
    // One place is kept for the terminator: a size of 20 lets 19 characters be typed.
    SendDlgItemMessageA(Handle, IDE_MMI_INPUT_TEXT, EM_LIMITTEXT, WPARAM(Text.Size - 1), 0);
}

void TMMIInputDialog::TransferData(owl::TTransferDirection direction)
{
    // Both edits are set on each transfer, whatever its direction, so just one shows.
    ShowWindow(GetDlgItem(IDE_MMI_INPUT_TEXT), Password ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(IDE_MMI_INPUT_PASSWORD), Password ? SW_SHOW : SW_HIDE);
    if (direction == owl::TTransferDirection::Set) {
        SetDlgItemTextA(Handle, IDT_MMI_INPUT_PROMPT, Prompt.c_str());
        Text.PutInto(GetDlgItem(VisibleEditId()));
    } else if (direction == owl::TTransferDirection::Get) {
        Text.TakeFrom(GetDlgItem(VisibleEditId()));
    }
}

std::wstring TMMIInputDialog::EnteredText() const
{
    return Text.Entered(GetDlgItem(VisibleEditId()));
}
