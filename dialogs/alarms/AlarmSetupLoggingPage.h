#pragma once
// TAlarmSetupLoggingPage: the "Logging" page of the alarming setup sheet.
// It edits, in the sheet's copy of the setup, the printing of alarm lines
// (whether, on which of the machine's printers, in which column format) and
// the alarm log file (whether, with which file settings, and whether the
// run-time program reloads the logged alarms). The column format and the
// file settings are edited on copies that OK of their dialogs takes over.

#include "dialogs/alarms/AlarmSetupPage.h"
#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/ListBox.h"

class TAlarmSetupLoggingPage : public TAlarmSetupPage {
  public:
    // The sheet and the setup stay the caller's.
    TAlarmSetupLoggingPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup);

    // Stores the selected printers (each name followed by a comma) and the
    // three boxes; never refuses.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // "Log To...": the log-file settings dialog on a copy of the alarm log's
    // settings.
    void FileSetup();
    // The column format dialog on a copy of the setup's column format.
    void ColumnFormat();
    // "Reload History Alarms" only counts while file logging is on.
    void FileLoggingClicked();

    owl::TListBox Printers;
    owl::TCheckBox PrintingBox;
    owl::TCheckBox FileLoggingBox;
    owl::TCheckBox ReloadHistoryBox;
    owl::TButton FileSetupButton;

    DECLARE_RESPONSE_TABLE(TAlarmSetupLoggingPage);
};
