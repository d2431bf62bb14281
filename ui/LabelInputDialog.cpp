#include "ui/LabelInputDialog.h"

#include "resources/ui/LabelInputIds.h"

#include <cwchar>
#include <string>

// The box's edit. Return without Control is OK for the box, whether or not
// the key came through the dialog manager; the character it then types is
// dropped, so that a box that stays open (a refused text) gets no line
// break from it. Control+Return is the edit's own: a new line.
class TLabelInputDialog::TEntryEdit : public owl::TEdit {
  public:
    using TEdit::TEdit;

  protected:
    // OK may close the box and destroy this edit: nothing of the edit is
    // touched after it.
    LRESULT EvKeyDown(WPARAM key, LPARAM keyData)
    {
        if (key == VK_RETURN && GetKeyState(VK_CONTROL) >= 0) {
            ::SendMessageA(GetParentH(), WM_COMMAND, IDOK, 0);
            return 0;
        }
        return DefaultProcessing({WM_KEYDOWN, 0, WM_KEYDOWN, key, keyData});
    }
    LRESULT EvTypedChar(WPARAM character, LPARAM keyData)
    {
        return character == '\r' ? 0 : EvChar(character, keyData);
    }

  private:
    DECLARE_RESPONSE_TABLE(TEntryEdit);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TLabelInputDialog::TEntryEdit, owl::TEdit)
    EV_MESSAGE(WM_KEYDOWN, EvKeyDown),
    EV_MESSAGE(WM_CHAR, EvTypedChar),
END_RESPONSE_TABLE;
// clang-format on

TLabelInputDialog::TLabelInputDialog(owl::TWindow* parent, int x, int y, int width, int height,
                                     int maxLength, wchar_t* buffer, owl::TModule* module,
                                     std::unique_ptr<owl::TValidator> validator)
    : TMMIDialog(parent, IDD_LABEL_INPUT, module), X(x), Y(y), Width(width), Height(height),
      MaxLength(maxLength), Buffer(buffer),
      Edit(std::make_unique<TEntryEdit>(this, IDE_LABEL_INPUT_TEXT, maxLength, module))
{
    if (validator != nullptr)
        Edit->SetValidator(std::move(validator));
}

TLabelInputDialog::~TLabelInputDialog() = default;

void TLabelInputDialog::SetFont(HFONT font)
{
    Font = font;
    if (Handle != nullptr)
        SendDlgItemMessageW(Handle, IDE_LABEL_INPUT_TEXT, WM_SETFONT, WPARAM(font), TRUE);
}

void TLabelInputDialog::KeepTypedText() { TransferData(owl::TTransferDirection::Get); }

// The base places the box by the project's dialog option; the entry's box
// belongs where the caller put it, over the text it will become.
void TLabelInputDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    MoveWindow(X, Y, Width, Height, true);
    RECT client = {};
    GetClientRect(Handle, &client);
    const HWND edit = GetDlgItem(IDE_LABEL_INPUT_TEXT);
    ::MoveWindow(edit, 0, 0, client.right, client.bottom, TRUE);
    if (Font != nullptr)
        SendMessageW(edit, WM_SETFONT, WPARAM(Font), TRUE);
}

// The buffer's text is taken only up to its capacity, so that an
// unterminated buffer is never read past its end.
void TLabelInputDialog::TransferData(owl::TTransferDirection direction)
{
    if (Buffer == nullptr || MaxLength < 1)
        return;
    const HWND edit = GetDlgItem(IDE_LABEL_INPUT_TEXT);
    if (direction == owl::TTransferDirection::Set)
        SetWindowTextW(edit, std::wstring(Buffer, wcsnlen(Buffer, MaxLength - 1)).c_str());
    else if (direction == owl::TTransferDirection::Get)
        GetWindowTextW(edit, Buffer, MaxLength);
}
