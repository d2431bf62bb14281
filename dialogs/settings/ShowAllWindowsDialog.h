#pragma once
// TShowAllWindowsDialog: "Select Window", every window of the caller's set
// in a list where any number can be chosen. OK appends the chosen windows,
// top to bottom in the list, to the result set; nothing chosen is refused.
// Cancel leaves the set alone. A caller that wants every window offered
// asks for every line selected at the start.

#include "dialogs/settings/WindowPickList.h"
#include "ui/MMIDialog.h"

class TDrawings;
class TSubDrawings;

class TShowAllWindowsDialog : public TMMIDialog {
  public:
    // windows and result are borrowed for the dialog's life.
    TShowAllWindowsDialog(owl::TWindow* parent, const TDrawings* windows, TSubDrawings* result);

    // Every line selected when the dialog opens; call it before it runs.
    void SelectAllAtStart() { SelectAllFirst = true; }

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TShowAllWindowsDialog"; }
    bool CanClose() override;

  protected:
    // An empty list leaves nothing to choose: OK and both selection
    // buttons are greyed.
    void SetupWindow() override;

  private:
    void CmSelectAll();
    void CmClearAll();

    TWindowPickList List;
    const TDrawings* Windows;
    TSubDrawings* Result;
    bool SelectAllFirst = false;

    DECLARE_RESPONSE_TABLE(TShowAllWindowsDialog);
};
