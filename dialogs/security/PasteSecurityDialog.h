#pragma once
// TPasteSecurityDialog: where copied security permissions are pasted, or in
// merge mode merged: the chosen graphics, this window or all windows. The
// chosen graphics are offered only when some are selected (else this window
// is the first choice), and all windows only when the project has more than
// one. The caller reads the choice after OK.

#include "owl/CheckBox.h"
#include "owl/GroupBox.h"
#include "ui/MMIDialog.h"

class TPasteSecurityDialog : public TMMIDialog {
  public:
    // The modes, as the permission paste numbers them.
    enum TMode : int { Paste = 0, Merge = 1 };

    TPasteSecurityDialog(owl::TWindow* parent, int selectionCount, int windowCount, TMode mode);

    int GetHelpContextId(int controlId) const override;
    bool CanClose() override;
    const char* NameOf() const override { return "TPasteSecurityDialog"; }

    // After OK: the checked button's id, 114 the chosen graphics, 113 this
    // window, 115 all windows.
    int GetTarget() const { return Target; }

  protected:
    // The base's set-up, the merge texts, the first choice checked and the
    // choices not offered greyed.
    void SetupWindow() override;

  private:
    int SelectionCount;
    int WindowCount;
    TMode Mode;
    int Target = 0;
    owl::TGroupBox Group;
    owl::TRadioButton Chosen;
    owl::TRadioButton ThisWindow;
    owl::TRadioButton AllWindows;
};
