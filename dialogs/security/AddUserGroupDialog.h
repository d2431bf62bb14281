#pragma once
// TAddUserGroupDialog: asks for the name of a new runtime user group. OK
// writes the name into the caller's buffer (the wide one when given, else
// the 8-bit one) and is refused while the project's group manager already
// has a group of that name, case counting.

#include "ui/EditTextBuffer.h"
#include "ui/MMIDialog.h"

#include <string>

class TAddUserGroupDialog : public TMMIDialog {
  public:
    // size is the buffer's capacity in characters with the terminator: the
    // field takes at most size - 1 characters.
    TAddUserGroupDialog(owl::TWindow* parent, const char* caption, char* buffer, int size,
                        wchar_t* wideBuffer = nullptr);

    bool CanClose() override;
    const char* NameOf() const override { return "TAddUserGroupDialog"; }

  protected:
    // The base's set-up, the caller's caption, the field's limit and the
    // buffer's text in it.
    void SetupWindow() override;

  private:
    // The field's text into the buffer, and that text as wide text.
    std::wstring TakeName() const;

    std::string Caption;
    TEditTextBuffer Name;
};
