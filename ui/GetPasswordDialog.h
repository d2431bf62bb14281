#pragma once
// TGetPasswordDialog: the masked prompt for a password that must match a
// stored one, such as a protected window's when the runtime opens it. A wrong
// entry is refused with a message and the prompt stays open for another try;
// the third wrong entry in a row ends the prompt with the acceptance cleared.
// The count of wrong entries is one for the whole program: a prompt that is
// cancelled keeps it, so the next prompt continues it.
//
// The prompt knows the stored password only through the check it is given,
// so that it serves any holder of a password. It reads at most 254
// characters, as many as the password dialog stores, so a password typed to
// the edit's end still matches. It opens topmost, centred across the screen
// and at a third of its height, without taking the activation.

#include "ui/MMIInputDialog.h"

#include <functional>

class TGetPasswordDialog : public TMMIInputDialog {
  public:
    // Whether the entry is the stored password.
    using TPasswordCheck = std::function<bool(const wchar_t* entry)>;

    // The entry goes to buffer, which holds size characters with the
    // terminator (at most the 254 read are written). accepted is set by a right entry and cleared
    // when the attempts run out; without a check every entry closes the prompt.
    TGetPasswordDialog(owl::TWindow* parent, const char* caption, const char* prompt,
                       wchar_t* buffer, int size, TPasswordCheck matches, bool* accepted);

    // OK with a right entry, or with the last allowed wrong one.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    TPasswordCheck Matches;
    bool* Accepted;
};
