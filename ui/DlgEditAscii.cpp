#include "ui/DlgEditAscii.h"

#include <algorithm>
#include <cwchar>

namespace {

// Whether the clipboard's text is all 7-bit ASCII; true when it holds none.
// The text is read in UTF-16, as the edit pastes it.
bool ClipboardIsAscii(HWND owner)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner))
        return true;
    bool ascii = true;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data)); text != nullptr) {
            const std::size_t length = wcsnlen(text, GlobalSize(data) / sizeof(wchar_t));
            ascii = std::all_of(text, text + length, [](wchar_t c) { return c < 0x80; });
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return ascii;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDlgEditAscii, owl::TEdit)
    EV_MESSAGE(WM_CHAR, EvAsciiChar),
    EV_MESSAGE(WM_PASTE, EvPaste),
END_RESPONSE_TABLE;
// clang-format on

TDlgEditAscii::TDlgEditAscii(owl::TWindow* parent, int resourceId, int textLimit,
                             std::intptr_t userValue, const char* initialText)
    : TEdit(parent, resourceId, textLimit), UserValue(userValue)
{
    if (initialText != nullptr)
        InitialText.Assign(initialText, 0);
}

void TDlgEditAscii::SetupWindow()
{
    TEdit::SetupWindow();
    if (InitialText.Length() > 0)
        SetText(InitialText.GetText());
    SetUpMark = 1;
}

// What passes goes on to the kit edit, whose validator has its say.
LRESULT TDlgEditAscii::EvAsciiChar(WPARAM character, LPARAM keyData)
{
    if (character > 0x7F) {
        MessageBeep(0);
        return 0;
    }
    return EvChar(character, keyData);
}

LRESULT TDlgEditAscii::EvPaste(WPARAM wParam, LPARAM lParam)
{
    if (!ClipboardIsAscii(Handle)) {
        MessageBeep(0);
        return 0;
    }
    return DefaultProcessing({WM_PASTE, 0, WM_PASTE, wParam, lParam});
}
