#pragma once
// TAlarmSetupPage: what the pages of the "Alarming Setup" sheet share. Each
// page edits the sheet's copy of the project's alarming setup directly,
// fills its controls in SetupWindow and stores them in CanClose; the sheet's
// "Help" button opens the alarming setup help on every page. The kit's
// activation answer (0, the page may be shown) is kept.

#include "owl/PropertySheet.h"

class TAlarmingSetup;

class TAlarmSetupPage : public owl::TPropertyPage {
  public:
    // Every page of the sheet opens help at this context.
    static constexpr int HelpContext = 16005;

    // The sheet and the setup stay the caller's.
    TAlarmSetupPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup, int templateId,
                    const char* title);

  protected:
    void Help() override;
    // Gives the keyboard focus to the sheet's OK button, as the pages do
    // after a dialog they opened.
    void FocusSheetOk() const;

    TAlarmingSetup* Setup;
};
