#pragma once
// TSuperTrendHotKeysPage: the "Hot Keys" page of the SuperTrend sheet: a
// key with optional Ctrl and Shift for each of the run-time commands "Zoom
// In" to "Log - Forward Screen". Every change of a box or of the key goes
// into the working copy at once for the selected command; the commands
// after them keep what they hold.

#include "dialogs/trends/SuperTrendPage.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/ListBox.h"

class TSuperTrendHotKeysPage : public TSuperTrendPage {
  public:
    static constexpr int HelpTopic = 106705;
    // The commands listed: 0 to 11.
    static constexpr int CommandCount = 12;

    TSuperTrendHotKeysPage(owl::TPropertySheet* sheet, TSuperTrend* trend);

  protected:
    void SetupWindow() override;

  private:
    void CmCommandSelected();
    void CmCtrl();
    void CmShift();
    void CmKeySelected();
    // The selected command's modifier bit set or cleared by the box.
    void SetModifier(int bit, bool on);

    owl::TCheckBox CtrlBox;
    owl::TCheckBox ShiftBox;
    owl::TComboBox KeyList;
    owl::TListBox CommandList;

    DECLARE_RESPONSE_TABLE(TSuperTrendHotKeysPage);
};
