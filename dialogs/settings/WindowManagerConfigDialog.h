#pragma once
// TWindowManagerConfigDialog: "Window Manager Configuration", the name, the
// window action and the start trigger of one window manager. The action and
// the trigger go into the manager as soon as their own dialogs are
// accepted, the name at every OK (also a refused one): the caller hands in
// a new manager or a clone, which it keeps or drops.

#include "ui/MMIDialog.h"

#include <string>

class TDrawings;
class TWindowManager;
class TWindowManagerList;

class TWindowManagerConfigDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 80897;
    static constexpr int AddMode = 0;
    static constexpr int ModifyMode = 1;

    // The list (for the name test), the manager and the windows stay the
    // caller's. In modify mode the manager's name is the one it may keep.
    TWindowManagerConfigDialog(owl::TWindow* parent, const TWindowManagerList& list,
                               TWindowManager& manager, const TDrawings& windows, int mode);

    int GetHelpContextId(int) const override { return HelpContext; }
    const char* NameOf() const override { return "TWindowManagerConfigDialog"; }
    // A name (spaces count as one) that no other manager has in any letter
    // case, and a trigger on a configured tag.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The name and the trigger's text into their edits.
    void ShowManager();
    void ShowTrigger();
    void CmTrigger();
    void CmPopWindow();

    const TWindowManagerList& List;
    TWindowManager& Manager;
    const TDrawings& Windows;
    std::wstring InitialName;

    DECLARE_RESPONSE_TABLE(TWindowManagerConfigDialog);
};
