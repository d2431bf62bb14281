#pragma once
// TNoInt64Dialog: the notice that discrete Integer 64 tags are not
// supported, shown modally while older projects open. "Do not show this
// message again." is remembered in the registry whenever the notice closes.

#include "owl/CheckBox.h"
#include "ui/MMIDialog.h"

class TNoInt64Dialog : public TMMIDialog {
  public:
    explicit TNoInt64Dialog(owl::TWindow* parent);

    // The base's answer, after the check box has been written to the
    // registry whatever that answer was.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TNoInt64Dialog"; }

  private:
    owl::TCheckBox DontShowAgain;
};

// Runs the notice modally over the owner. The program's shell installs it as
// the project's Integer 64 notice.
void ShowNoInt64Notice(owl::TWindow* owner);
