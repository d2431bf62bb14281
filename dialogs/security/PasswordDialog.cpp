/*
 * Asks for a password twice and accepts it only when both entries match. TPasswordDialog works on
 * clear text in a string its caller supplies; EditScrambledPassword wraps it for a stored,
 * scrambled password by unscrambling before the dialog and scrambling again after OK.
 */
#include "dialogs/security/PasswordDialog.h"

#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/security/PasswordDialogIds.h"
#include "ui/PasswordScramble.h"
#include "ui/EditFieldCheck.h"

#include <string>

namespace {

// What each edit takes; one character less is read back.
constexpr int PasswordChars = 255;
constexpr int PasswordHelp = 20001;

// The edit's text, at most PasswordChars - 1 characters.
std::wstring EntryOf(const owl::TEdit& edit)
{
    // The size passed includes the terminator. The returned length cuts off the unused zeros, so
    // "abc" gives a string of 3 and the two entries compare by their text alone.
    std::wstring text(PasswordChars, L'\0');
    text.resize(std::size_t(GetWindowTextW(edit.GetHandle(), text.data(), PasswordChars)));
    return text;
}

} // namespace

// The caller's string must outlive the dialog, as CanClose writes the accepted password into it.
TPasswordDialog::TPasswordDialog(owl::TWindow* parent, TVantikStringW& password)
    : TMMIDialog(parent, IDD_PASSWORD), Password(password), Entry(this, IDE_PASSWORD),
      Confirmation(this, IDE_PASSWORD_CONFIRM)
{}

void TPasswordDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    for (owl::TEdit* edit : {&Entry, &Confirmation}) {
        edit->LimitText(PasswordChars);
        // Both edits start with the current password, so OK without any typing passes the
        // comparison.
        if (Password.Length() > 0)
            SetWindowTextW(edit->GetHandle(), Password.GetText());
    }
}

bool TPasswordDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    std::wstring entry = EntryOf(Entry);
    std::wstring confirmation = EntryOf(Confirmation);
    // Kept in a flag because both strings are overwritten before the return. Two empty entries
    // count as equal and give an empty password.
    const bool same = entry == confirmation;
    if (same)
        Password.Assign(entry.c_str(), int(entry.size()));
    else {
        TEditFieldCheck(Handle, Entry, "Passwords")
            .ShowBalloon("Passwords", "Passwords differ. Please try again");
        SetFocus(Entry.GetHandle());
    }
    // The clear texts do not outlive the check.
    SecureZeroMemory(entry.data(), entry.size() * sizeof(wchar_t));
    SecureZeroMemory(confirmation.data(), confirmation.size() * sizeof(wchar_t));
    return same;
}

int TPasswordDialog::GetHelpContextId(int) const { return PasswordHelp; }

bool EditScrambledPassword(owl::TWindow* parent, TVantikStringW& stored, const char* caption)
{
    TVantikStringW clear(256);
    UnscramblePasswordW(stored.GetText(), clear);
    TPasswordDialog dialog(parent, clear);
    dialog.SetCaption(caption);
    if (dialog.Execute() != IDOK)
        return false;
    // Reached only after OK; a cancelled dialog leaves the stored password untouched.
    ScramblePasswordW(clear.GetText(), stored);
    return true;
}
