#pragma once
// TWindowDeleteDialog ("Delete Window(s)"): every draw window of the
// project in a list; OK deletes the chosen ones. Deleting several at once
// cannot be undone, so it asks first, and No keeps the dialog open with its
// choice; deleting one is recorded for Undo.

#include "dialogs/settings/WindowPickList.h"
#include "ui/MMIDialog.h"

class TWindowDeleteDialog : public TMMIDialog {
  public:
    explicit TWindowDeleteDialog(owl::TWindow* parent);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TWindowDeleteDialog"; }
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // Selects every line and offers "Clear All", or deselects them and
    // offers "Select All" again.
    void CmSelectAll();
    // The windows of the selected lines, top to bottom, leave the project
    // (editor/WindowRemoval.h).
    void DeleteWindows();

    TWindowPickList List;

    DECLARE_RESPONSE_TABLE(TWindowDeleteDialog);
};
