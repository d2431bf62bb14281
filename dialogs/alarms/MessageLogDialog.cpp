/*
 * Connects the dialog's controls directly to the event log's file settings. The enabled flag is
 * written on each click and the file settings when their own dialog is accepted, so nothing is
 * left to store at OK, and Cancel undoes nothing here. The log is held by reference, so it must be
 * non-null and outlive the dialog.
 */
#include "dialogs/alarms/MessageLogDialog.h"

#include "alarms/EventMessageLog.h"
#include "dialogs/trends/FileAccessDialog.h"
#include "foundation/text/StringResource.h"
#include "logs/FileAccess.h"
#include "resources/dialogs/alarms/MessageLogDialogIds.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"

#include <memory>

namespace {

constexpr int MessageLogHelpContext = 111617;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMessageLogDialog, TMMIDialog)
    EV_BN_CLICKED(IDB_MESSAGE_LOG_FILE_SETUP, OnFileSetup),
    EV_BN_CLICKED(IDX_MESSAGE_LOG_ENABLED, OnEnabled),
END_RESPONSE_TABLE;
// clang-format on

TMessageLogDialog::TMessageLogDialog(owl::TWindow* parent, TEventMessageLog* eventLog)
    : TMMIDialog(parent, IDD_MESSAGE_LOG), EventLog(*eventLog),
      FileSetup(this, IDB_MESSAGE_LOG_FILE_SETUP), Enabled(this, IDX_MESSAGE_LOG_ENABLED),
      DatabaseRecord(this, IDB_MESSAGE_LOG_DATABASE),
      DatabaseEnabled(this, IDX_MESSAGE_LOG_DATABASE_ENABLED)
{}

// The control's id is ignored: every control leads to the same help page.
int TMessageLogDialog::GetHelpContextId(int) const { return MessageLogHelpContext; }

void TMessageLogDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    // Only the value 1 shows as checked; any other value shows as unchecked, and stays stored
    // until the box is clicked.
    Enabled.SetCheck(EventLog.GetLogFile().enabled == 1 ? BST_CHECKED : BST_UNCHECKED);
    DatabaseRecord.Show(SW_HIDE);
    DatabaseEnabled.Show(SW_HIDE);
}

void TMessageLogDialog::OnFileSetup()
{
    TFileAccess& logFile = EventLog.GetLogFile();
    // The clone belongs to this function and is freed on return, whichever way the nested dialog
    // ends.
    const std::unique_ptr<TFileAccess> edited(logFile.Clone());
    const TStringResource caption(IDS_MESSAGE_LOG_FILE_CAPTION);
    TFileAccessDialog dialog(this, IDD_FILE_ACCESS, caption.GetText(), edited.get(), false, true,
                             false);
    // The weekday is handed over separately and before Execute, since that call returns only after
    // the nested dialog has closed.
    dialog.SetRolloverWeekday(edited->GetRolloverWeekDay());
    if (dialog.Execute() == IDOK)
        logFile.CopyFrom(edited.get());
    FocusControl(IDOK);
}

void TMessageLogDialog::OnEnabled() { EventLog.GetLogFile().enabled = Enabled.IsChecked() ? 1 : 0; }
