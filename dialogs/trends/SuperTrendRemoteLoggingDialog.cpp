/*
 * Lets the user choose between logging on this computer and on a named remote one, and writes the
 * answer into the TSuperTrendLogging it was given. SetupWindow checks the radio button that
 * matches the stored choice, and UpdateControls then derives the name field and the Browse button
 * from the radio buttons. Browse stores a picked name at once, while CanClose stores the final
 * choice or refuses a remote name it cannot accept.
 */
#include "dialogs/trends/SuperTrendRemoteLoggingDialog.h"

#include "dialogs/network/NetworkDialog.h"
#include "project/SuperTrendLogging.h"
#include "resources/dialogs/trends/SuperTrendRemoteLoggingDialogIds.h"
#include "ui/EditFieldCheck.h"

#include <windows.h>

#include <string>

namespace {

constexpr const char* LoggingSetupTitle = "Logging Setup";
constexpr const char* LocalComputerText = "Local Computer";

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSuperTrendRemoteLoggingDialog, TMMIDialog)
    EV_BN_CLICKED(IDX_ST_LOGGING_LOCAL, UpdateControls),
    EV_BN_CLICKED(IDX_ST_LOGGING_REMOTE, UpdateControls),
    EV_BN_CLICKED(IDB_ST_LOGGING_BROWSE, CmBrowse),
END_RESPONSE_TABLE;
// clang-format on

TSuperTrendRemoteLoggingDialog::TSuperTrendRemoteLoggingDialog(owl::TWindow* parent,
                                                               TSuperTrendLogging& logging)
    : TMMIDialog(parent, IDD_ST_REMOTE_LOGGING), Logging(logging),
      Local(this, IDX_ST_LOGGING_LOCAL), Remote(this, IDX_ST_LOGGING_REMOTE),
      Computer(this, IDE_ST_LOGGING_COMPUTER, TSuperTrendLogging::ComputerNameChars + 1)
{}

void TSuperTrendRemoteLoggingDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    owl::TRadioButton& chosen = Logging.IsLocal() ? Local : Remote;
    chosen.Check();
    ::SetFocus(chosen.GetHandle());
    // Nothing has been clicked yet, so the name field and Browse are brought into line with the
    // checked button here.
    UpdateControls();
}

void TSuperTrendRemoteLoggingDialog::UpdateControls()
{
    const bool local = Local.IsChecked();
    // The placeholder goes into the same field as a real name, which is why CanClose refuses
    // exactly this text for a remote choice.
    Computer.SetText(local ? LocalComputerText : Logging.GetComputer());
    EnableWindow(GetDlgItem(IDB_ST_LOGGING_BROWSE), local ? FALSE : TRUE);
    ::SetFocus((local ? Local : Remote).GetHandle());
}

void TSuperTrendRemoteLoggingDialog::CmBrowse()
{
    TVantikString chosen(TEditFieldCheck(Handle, Computer, LoggingSetupTitle)
                             .Text(TSuperTrendLogging::ComputerNameChars + 1)
                             .c_str());
    if (TNetworkDialog(this, &chosen, false).Execute() != IDOK)
        return;
    // The name is stored before the field shows it, because UpdateControls refills the field from
    // Logging whenever Remote is clicked. A null result counts as an empty name.
    Logging.SetComputer(chosen.GetText() != nullptr ? chosen.GetText() : "");
    Computer.SetText(Logging.GetComputer());
}

bool TSuperTrendRemoteLoggingDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    if (!Remote.IsChecked()) {
        // A local choice also clears the name, so no remote computer stays behind in Logging.
        Logging.SetComputer("");
        Logging.SetLocal(true);
        return true;
    }
    const std::string name = TEditFieldCheck(Handle, Computer, LoggingSetupTitle)
                                 .Text(TSuperTrendLogging::ComputerNameChars + 1);
    if (name.empty()) {
        Refuse("Computer Name Required");
        FocusControl(IDB_ST_LOGGING_BROWSE);
        return false;
    }
    if (name == LocalComputerText) {
        Refuse("Computer Name Cannot be \"Local Computer\"");
        return false;
    }
    Logging.SetComputer(name.c_str());
    Logging.SetLocal(false);
    return true;
}

void TSuperTrendRemoteLoggingDialog::Refuse(const char* text)
{
    TEditFieldCheck(Handle, Computer, LoggingSetupTitle).ShowBalloon(LoggingSetupTitle, text);
}
