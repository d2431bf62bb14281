/*
 * Moves the logging settings between the sheet's setup and the page's controls. SetupWindow fills
 * the printer list and ticks the boxes from the setup, and CanClose writes them back, with the
 * selected printers kept as one comma-separated string. The two sub-dialogs bypass CanClose: each
 * edits a copy, and its own OK writes that copy to the setup at once.
 */
#include "dialogs/alarms/AlarmSetupLoggingPage.h"

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmPrinter.h"
#include "alarms/AlarmingSetup.h"
#include "dialogs/alarms/AlarmColumnFormatDialog.h"
#include "dialogs/trends/FileAccessDialog.h"
#include "logs/FileAccess.h"
#include "resources/dialogs/alarms/AlarmSetupLoggingPageIds.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"

#include <memory>
#include <string>
#include <string_view>

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmSetupLoggingPage, TAlarmSetupPage)
    EV_COMMAND(IDB_ALARM_LOG_FILE_SETUP, FileSetup),
    EV_COMMAND(IDB_ALARM_LOG_COLUMN_FORMAT, ColumnFormat),
    EV_BN_CLICKED(IDX_ALARM_LOG_FILE_ENABLED, FileLoggingClicked),
END_RESPONSE_TABLE;
// clang-format on

TAlarmSetupLoggingPage::TAlarmSetupLoggingPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup)
    : TAlarmSetupPage(sheet, setup, IDD_ALARM_SETUP_LOGGING, "Logging"),
      Printers(this, IDL_ALARM_LOG_PRINTERS), PrintingBox(this, IDX_ALARM_LOG_PRINTING_ENABLED),
      FileLoggingBox(this, IDX_ALARM_LOG_FILE_ENABLED),
      ReloadHistoryBox(this, IDX_ALARM_LOG_RELOAD_HISTORY),
      FileSetupButton(this, IDB_ALARM_LOG_FILE_SETUP)
{}

// The stored names select the entries they equal, letter case aside; a
// printer no longer there selects nothing and is dropped at the next OK.
void TAlarmSetupLoggingPage::SetupWindow()
{
    // The base class goes first so that the list box has its window before strings are added to
    // it.
    TAlarmSetupPage::SetupWindow();
    for (const std::string& name : AlarmPrinterNames())
        Printers.AddString(name.c_str());
    const char* selected = Setup->SelectedPrinters.GetText();
    // A null text counts as no printers selected, since a string_view must not be built from a
    // null pointer.
    std::string_view rest = selected != nullptr ? selected : "";
    while (!rest.empty()) {
        // "A,,B" gives "A", then an empty piece that is skipped, then "B". The last piece has no
        // comma, so find returns npos, substr takes all that is left, and rest becomes empty,
        // which ends the loop.
        const std::size_t comma = rest.find(',');
        const std::string piece(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (piece.empty())
            continue;
        const int index = Printers.FindStringExact(piece.c_str(), -1);
        if (index >= 0)
            Printers.SetSel(index, true);
    }
    const TAlarmingSetup::TOptions& options = Setup->Options;
    PrintingBox.SetCheck(options.PrintingEnabled != 0 ? BST_CHECKED : BST_UNCHECKED);
    FileLoggingBox.SetCheck(options.FileLoggingEnabled != 0 ? BST_CHECKED : BST_UNCHECKED);
    ReloadHistoryBox.SetCheck(options.ReloadHistoryAlarms != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Setting a check mark from code sends no click notification, so the reload box's enabled
    // state has to be worked out here once.
    FileLoggingClicked();
    FileSetupButton.SetCaption("Log To...");
}

void TAlarmSetupLoggingPage::FileLoggingClicked()
{
    owl::EnableControl(ReloadHistoryBox, FileLoggingBox.IsChecked());
}

void TAlarmSetupLoggingPage::FileSetup()
{
    TFileAccess& logFile = Setup->GetLogFile();
    // The dialog works on the clone through a raw pointer, so the clone is declared before the
    // dialog and is destroyed after it.
    const std::unique_ptr<TFileAccess> edited(logFile.Clone());
    TFileAccessDialog dialog(this, IDD_FILE_ACCESS, "Alarm Logging File Access", edited.get(), true,
                             true, false);
    dialog.SetRolloverWeekday(edited->GetRolloverWeekDay());
    if (dialog.Execute() == IDOK)
        logFile.CopyFrom(edited.get());
}

void TAlarmSetupLoggingPage::ColumnFormat()
{
    TAlarmColumnFormat edited;
    edited.Assign(&Setup->ColumnFormat);
    if (TAlarmColumnFormatDialog(this, &edited).Execute() == IDOK)
        Setup->ColumnFormat.Assign(&edited);
}

bool TAlarmSetupLoggingPage::CanClose()
{
    std::string selected;
    // Every name gets a trailing comma, so selecting A and B stores "A,B,"; SetupWindow reads that
    // form back without an extra entry.
    for (const int index : Printers.GetSelIndexes())
        selected += Printers.GetString(index) + ',';
    Setup->SelectedPrinters.Assign(selected.c_str(), 0);
    TAlarmingSetup::TOptions& options = Setup->Options;
    options.PrintingEnabled = PrintingBox.IsChecked() ? 1 : 0;
    options.FileLoggingEnabled = FileLoggingBox.IsChecked() ? 1 : 0;
    // A disabled box keeps its check mark, so switching file logging off does not clear the stored
    // reload choice.
    options.ReloadHistoryAlarms = ReloadHistoryBox.IsChecked() ? 1 : 0;
    return true;
}
