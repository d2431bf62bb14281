#include "ui/MMIInputDialog.h"

#include "resources/foundation/DialogIds.h"

#include <cstring>
#include <cwchar>
#include <string>

TMMIInputDialog::TMMIInputDialog(owl::TWindow* parent, const char* caption, const char* prompt,
                                 char* buffer, int size, wchar_t* wideBuffer, bool password,
                                 owl::TModule* module, std::unique_ptr<owl::TValidator> validator)
    : TMMIDialog(parent, IDD_MMI_INPUT, module), Prompt(prompt != nullptr ? prompt : ""),
      Buffer(buffer), Size(size), Caption(), Password(password), WideBuffer(wideBuffer)
{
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
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
}

// The password edit is not limited: its text is cut to the buffer when it is
// read back.
void TMMIInputDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetCaption(Caption);
    SendDlgItemMessageA(Handle, IDE_MMI_INPUT_TEXT, EM_LIMITTEXT, WPARAM(Size - 1), 0);
}

void TMMIInputDialog::TransferData(owl::TTransferDirection direction)
{
    ShowWindow(GetDlgItem(IDE_MMI_INPUT_TEXT), Password ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(IDE_MMI_INPUT_PASSWORD), Password ? SW_SHOW : SW_HIDE);
    if (direction == owl::TTransferDirection::Set) {
        SetDlgItemTextA(Handle, IDT_MMI_INPUT_PROMPT, Prompt.c_str());
        PutBufferText(GetDlgItem(VisibleEditId()));
    } else if (direction == owl::TTransferDirection::Get) {
        TakeBufferText(GetDlgItem(VisibleEditId()));
    }
}

// The buffer's text is taken only up to its size, so that an unterminated
// buffer is never read past its end.
void TMMIInputDialog::PutBufferText(HWND edit) const
{
    if (Size < 1)
        return;
    if (WideBuffer != nullptr)
        SetWindowTextW(edit, std::wstring(WideBuffer, wcsnlen(WideBuffer, Size - 1)).c_str());
    else if (Buffer != nullptr)
        SetWindowTextA(edit, std::string(Buffer, strnlen(Buffer, Size - 1)).c_str());
}

std::wstring TMMIInputDialog::EnteredText() const
{
    if (Size < 1)
        return {};
    std::wstring text(static_cast<std::size_t>(Size), L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(GetDlgItem(VisibleEditId()), text.data(), Size)));
    return text;
}

void TMMIInputDialog::TakeBufferText(HWND edit) const
{
    if (Size < 1)
        return;
    if (WideBuffer != nullptr)
        GetWindowTextW(edit, WideBuffer, Size);
    else if (Buffer != nullptr)
        GetWindowTextA(edit, Buffer, Size);
}
