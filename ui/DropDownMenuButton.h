#pragma once
// TDropDownMenuButton: a push button that drops a popup menu of the
// resources down at the point where it is clicked. The chosen command
// reaches the button's parent as an ordinary WM_COMMAND. A check pair marks
// one command of the menu checked and clears the other's state.

#include "owl/Button.h"

#include <string>

class TDropDownMenuButton : public owl::TButton {
  public:
    // The menu resource's first submenu is what drops down.
    TDropDownMenuButton(owl::TWindow* parent, int resourceId, const char* menuName);

    // -1 for either id shows the menu as the resource has it.
    void SetCheckPair(int checkedId, int uncheckedId);

  protected:
    void EvLButtonDown(UINT modKeys, POINT point);

  private:
    // Applies the check pair to the menu about to drop down.
    void MarkCheckPair(HMENU popup) const;

    std::string MenuName;
    int CheckedId = -1;
    int UncheckedId = -1;

    DECLARE_RESPONSE_TABLE(TDropDownMenuButton);
};
