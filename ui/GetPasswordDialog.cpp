#include "ui/GetPasswordDialog.h"

#include "foundation/ui/MessageBox.h"

#include <algorithm>
#include <string>

namespace {

// Wrong entries allowed before the one that ends the prompt.
constexpr int AllowedWrongEntries = 2;

int WrongEntryCount = 0;

// The characters of an entry that are read, with the terminator.
constexpr int EntryRoom = 255;

} // namespace

TGetPasswordDialog::TGetPasswordDialog(owl::TWindow* parent, const char* caption,
                                       const char* prompt, wchar_t* buffer, int size,
                                       TPasswordCheck matches, bool* accepted)
    : TMMIInputDialog(parent, caption, prompt, nullptr, std::min(size, EntryRoom), buffer, true),
      Matches(std::move(matches)), Accepted(accepted)
{}

// Over whatever window is active, at its own size, without stealing the
// activation from it.
void TGetPasswordDialog::SetupWindow()
{
    TMMIInputDialog::SetupWindow();
    RECT frame;
    ::GetWindowRect(Handle, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    ::SetWindowPos(Handle, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - height) / 3, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

bool TGetPasswordDialog::CanClose()
{
    if (!TMMIInputDialog::CanClose())
        return false;
    if (!Matches)
        return true;
    std::wstring entry = EnteredText();
    const bool right = Matches(entry.c_str());
    // The clear text does not outlive the check.
    SecureZeroMemory(entry.data(), entry.size() * sizeof(wchar_t));
    if (right) {
        WrongEntryCount = 0;
        if (Accepted != nullptr)
            *Accepted = true;
        return true;
    }
    if (WrongEntryCount < AllowedWrongEntries) {
        ++WrongEntryCount;
        ShowMessageBox(Handle, "Incorrect password. Please try again or choose Cancel",
                       "Incorrect Password", MB_OK | MB_ICONEXCLAMATION);
        ClearInput();
        return false;
    }
    WrongEntryCount = 0;
    ShowMessageBox(Handle, "Limit of password attempts reached.", "Incorrect Password",
                   MB_OK | MB_ICONEXCLAMATION);
    if (Accepted != nullptr)
        *Accepted = false;
    return true;
}
