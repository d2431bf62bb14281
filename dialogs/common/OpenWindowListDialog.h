#pragma once
// TOpenWindowListDialog: "Bring Window To Front", the names of the project's
// open windows from which the user picks one. OK, or a double click on a
// name, puts the first open window of that caption into the caller's
// pointer; null when nothing is chosen or no window has the name any more.

#include "ui/MMIDialog.h"

class TMMIDrawWindow;
class TSubDrawings;

class TOpenWindowListDialog : public TMMIDialog {
  public:
    TOpenWindowListDialog(owl::TWindow* parent, const TSubDrawings* windows,
                          TMMIDrawWindow** result);

    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TOpenWindowListDialog"; }

  protected:
    void SetupWindow() override;

  private:
    void LbnDblClk();

    HWND List = nullptr;
    const TSubDrawings* Windows;
    TMMIDrawWindow** Result;

    DECLARE_RESPONSE_TABLE(TOpenWindowListDialog);
};
