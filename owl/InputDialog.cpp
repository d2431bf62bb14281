/*
 * Shows a prompt and an edit control over a buffer that the caller owns and must keep alive as
 * long as the dialog uses it. TransferData copies the buffer into the edit on Set and back on Get;
 * a null buffer counts as size 0, which turns both into nothing.
 */
#include "owl/InputDialog.h"

#include "resources/owl/OwlRes.h"

namespace owl {

TInputDialog::TInputDialog(TWindow* parent, const char* title, const char* prompt, char* buffer,
                           int bufferSize)
    : TDialog(parent, IDD_OWL_INPUT), Prompt(prompt != nullptr ? prompt : ""), Buffer(buffer),
      BufferSize(buffer != nullptr ? bufferSize : 0)
{
    SetCaption(title);
}

void TInputDialog::SetupWindow()
{
    const std::string title = GetTitle();
    SetCaption(title.c_str());
    SetDlgItemTextA(Handle, IDT_OWL_INPUT_PROMPT, Prompt.c_str());
    TDialog::SetupWindow();
}

void TInputDialog::TransferData(TTransferDirection direction)
{
    if (BufferSize < 1)
        return;
    const HWND edit = GetDlgItem(IDE_OWL_INPUT_TEXT);
    // The limit leaves out the terminator: a buffer of 80 takes 79 characters.
    if (direction == TTransferDirection::Set) {
        ::SendMessageA(edit, EM_LIMITTEXT, WPARAM(BufferSize - 1), 0);
        SetWindowTextA(edit, Buffer);
    } else if (direction == TTransferDirection::Get) {
        GetWindowTextA(edit, Buffer, BufferSize);
    }
}

} // namespace owl
