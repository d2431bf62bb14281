#include "ui/GetPasswordDialog.h"

#include "foundation/ui/MessageBox.h"

#include <string>

namespace {

// Wrong entries allowed before the one that ends the prompt.
constexpr int AllowedWrongEntries = 2;

int WrongEntryCount = 0;

} // namespace

TGetPasswordDialog::TGetPasswordDialog(owl::TWindow* parent, const char* caption,
                                       const char* prompt, wchar_t* buffer, int size,
                                       TPasswordCheck matches, bool* accepted)
    : TMMIInputDialog(parent, caption, prompt, nullptr, size, buffer, true),
      Matches(std::move(matches)), Accepted(accepted)
{}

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
