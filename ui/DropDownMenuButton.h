#pragma once
// TDropDownMenuButton: a push button that drops a popup menu of the
// resources down at the point where it is clicked. The chosen command
// reaches the button's parent as an ordinary WM_COMMAND. A check pair marks
// one command of the menu checked and clears the other's state; greyed
// commands drop down disabled, for commands the parent does not offer yet.

#include "owl/Button.h"

#include <string>
#include <vector>

class TDropDownMenuButton : public owl::TButton {
  public:
    // The menu resource's first submenu is what drops down.
    TDropDownMenuButton(owl::TWindow* parent, int resourceId, const char* menuName);

    // -1 for either id shows the menu as the resource has it.
    void SetCheckPair(int checkedId, int uncheckedId);
    void GrayCommand(int id);

  protected:
    void EvLButtonDown(UINT modKeys, POINT point);

  private:
    // Applies the check pair to the menu about to drop down.
    void MarkCheckPair(HMENU popup) const;
    void GrayCommands(HMENU popup) const;

    std::string MenuName;
    int CheckedId = -1;
    int UncheckedId = -1;
    std::vector<int> GrayedIds;

    DECLARE_RESPONSE_TABLE(TDropDownMenuButton);
};
