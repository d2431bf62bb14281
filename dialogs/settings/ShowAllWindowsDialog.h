#pragma once
// TShowAllWindowsDialog: "Select Window", the captions of the project's
// windows in a list where any number can be chosen. OK puts the chosen
// windows, in the project's order, into the result set in place of what it
// held; Cancel leaves the set alone.

#include "ui/MMIDialog.h"

class TDrawings;
class TSubDrawings;

class TShowAllWindowsDialog : public TMMIDialog {
  public:
    TShowAllWindowsDialog(owl::TWindow* parent, const TDrawings* windows, TSubDrawings* result);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TShowAllWindowsDialog"; }
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    const TDrawings* Windows;
    TSubDrawings* Result;
};
