#pragma once
// The program's list dialogs that Find Tag opens modeless share how they
// tell it their state: open while the window exists, accepted once OK has
// closed the window; and how they show a found item: the dialog shown, the
// focus on the control that holds the item's selection.

#include "dialogs/tags/FindListDialogs.h"
#include "owl/Stacking.h"
#include "ui/MMIDialog.h"

#include <windows.h>

class TFindListDialogWindow : public TMMIDialog, public TFindListDialog {
  public:
    using TMMIDialog::TMMIDialog;

    bool IsOpen() const override { return IsWindow(); }
    void BringForward() override { owl::BringForward(Handle); }
    void Close() override { Destroy(IDCANCEL); }

    // A modeless run's OK is told once the window is gone, so that what
    // installs the list finds the dialog closed. A modal run's window is
    // still there: its caller reads how it ended.
    void Destroy(int returnValue = 0) override
    {
        TMMIDialog::Destroy(returnValue);
        if (returnValue == IDOK && !IsWindow())
            TellAccepted();
    }

  protected:
    // After the item's selection: shows the dialog and focuses its list.
    void ShowSelectionIn(const owl::TWindow& list)
    {
        ::ShowWindow(Handle, SW_SHOW);
        ::SetFocus(list.GetHandle());
    }
};
