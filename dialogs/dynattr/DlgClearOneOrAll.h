#pragma once
// DlgClearOneOrAll: asks whether clearing an operator-driven kind that holds
// several instances clears the selected instance only or all of them. The
// caller runs it modally and reads the choice: 101 the selected one, 102
// all, -1 cancelled (also by the close box); anything but 101 or 102 means
// no change.

#include "owl/CheckBox.h"
#include "ui/MMIDialog.h"

class DlgClearOneOrAll : public TMMIDialog {
  public:
    static constexpr int ClearSelected = 101;
    static constexpr int ClearAll = 102;
    static constexpr int Cancelled = -1;

    explicit DlgClearOneOrAll(owl::TWindow* parent);

    int GetChoice() const { return Choice; }
    bool CanClose() override;
    const char* NameOf() const override { return "DlgClearOneOrAll"; }

  protected:
    // The base's set-up, then the selected instance only offered.
    void SetupWindow() override;

  private:
    void CmSelectedOnly() { Choice = ClearSelected; }
    void CmAll() { Choice = ClearAll; }
    void CmCancel();

    int Choice = Cancelled;
    owl::TRadioButton SelectedOnly;
    owl::TRadioButton All;

    DECLARE_RESPONSE_TABLE(DlgClearOneOrAll);
};
