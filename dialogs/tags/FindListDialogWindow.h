#pragma once
// The program's list dialogs that Find Tag opens modeless share how they
// tell it their state: open while the window exists, kept when it was
// closed with OK; and how they show a found item: the dialog shown, the
// focus on the control that holds the item's selection.

#include "dialogs/tags/FindListDialogs.h"
#include "ui/MMIDialog.h"

#include <windows.h>

class TFindListDialogWindow : public TMMIDialog, public TFindListDialog {
  public:
    using TMMIDialog::TMMIDialog;

    bool IsOpen() const override { return IsWindow(); }
    bool EndedWithOk() const override { return !IsWindow() && GetReturnValue() == IDOK; }

  protected:
    // After the item's selection: shows the dialog and focuses its list.
    void ShowSelectionIn(const owl::TWindow& list)
    {
        ::ShowWindow(Handle, SW_SHOW);
        ::SetFocus(list.GetHandle());
    }
};
