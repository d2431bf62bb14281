/*
 * Shows the scanner's location, heartbeat and message flag from the runtime options and writes
 * them back on OK. The location edit is what counts: the radio button and the network browser only
 * put text into it, and CanClose reads it back. The text "No computer selected" doubles as a
 * marker for a remote choice not yet made.
 */
#include "dialogs/engines/OPCServerDialog.h"

#include "dialogs/network/NetworkDialog.h"
#include "foundation/text/VantikString.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/engines/OPCServerDialogIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"

#include <memory>

namespace {

constexpr int ScannerHelp = 8503;
constexpr const char* ThisComputerText = "This Computer";
constexpr const char* NoComputerText = "No computer selected";
// The edits' limits count the closing NUL; the heartbeat reader reads at
// most 4 characters.
constexpr int LocationChars = 255;
// Four digits, enough for the longest heartbeat of 3600, and the closing NUL.
constexpr int HeartbeatChars = 5;
constexpr unsigned int LongestHeartbeat = 3600;
// What the network browser's result holds.
constexpr int BrowsedLocationBytes = 128;

std::string TextOf(const owl::TEdit& edit)
{
    char text[LocationChars + 1] = {};
    GetWindowTextA(edit.GetHandle(), text, LocationChars + 1);
    return text;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TOPCServerDialog, TMMIDialog)
    EV_BN_CLICKED(IDR_OPC_THIS_COMPUTER, OnThisComputer),
    EV_BN_CLICKED(IDB_OPC_REMOTE, OnRemoteLocation),
END_RESPONSE_TABLE;
// clang-format on

TOPCServerDialog::TOPCServerDialog(owl::TWindow* parent, TRunTimeSetup& options)
    : TMMIDialog(parent, IDD_OPC_SERVER_LOCATION), Options(options),
      LocationEdit(this, IDE_OPC_LOCATION, LocationChars),
      ThisComputer(this, IDR_OPC_THIS_COMPUTER), Heartbeat(this, IDE_OPC_HEARTBEAT, HeartbeatChars),
      AwaitingConnection(this, IDC_OPC_AWAITING_CONNECTION)
{}

// A project without a location is shown as one on this computer; it gets
// its location text only when OK stores one.
void TOPCServerDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    const TVantikString* stored = Options.IOScannerMachine.get();
    // Both the string object and its text may be missing; either counts as no location.
    Location = stored != nullptr && stored->GetText() != nullptr ? stored->GetText() : "";
    if (Location.empty() || Location == ThisComputerText)
        ThisComputer.Check();
    if (!Location.empty())
        LocationEdit.SetText(Location.c_str());
    Heartbeat.SetText(std::to_string(Options.Heartbeat).c_str());
    AwaitingConnection.SetCheck(Options.AwaitingConnectionMessages != 0 ? BST_CHECKED
                                                                        : BST_UNCHECKED);
    // A project without a location has an empty edit up to here; this fills in "This Computer" to
    // match the button checked above.
    OnThisComputer();
}

void TOPCServerDialog::OnThisComputer()
{
    if (ThisComputer.IsChecked())
        LocationEdit.SetText(ThisComputerText);
}

void TOPCServerDialog::OnRemoteLocation()
{
    // The marker goes in before the browser opens, so a cancelled browse cannot leave the earlier
    // location standing as if it had been chosen. CanClose refuses the marker.
    ThisComputer.Uncheck();
    LocationEdit.SetText(NoComputerText);
    TVantikString chosen(BrowsedLocationBytes);
    chosen.Assign(NoComputerText, 0);
    TNetworkDialog browser(this, &chosen, false);
    browser.SetCaption("Choose Remote VantikOPCServer Location");
    if (browser.Execute() != IDOK)
        return;
    Location = chosen.GetText() != nullptr ? chosen.GetText() : "";
    LocationEdit.SetText(Location.c_str());
}

bool TOPCServerDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    // The text is read from the edit, which may have changed since Location was last set.
    Location = TextOf(LocationEdit);
    if (Location == NoComputerText) {
        TEditFieldCheck(GetHandle(), LocationEdit, "Scanner Location")
            .ShowBalloon("Scanner Location",
                         "Please select a location of the VantikOPC Server or click Cancel");
        SetFocus(LocationEdit.GetHandle());
        return false;
    }
    unsigned int heartbeat = 0;
    if (!ReadField(
            GetHandle(), Heartbeat, heartbeat,
            TFieldRead<unsigned int>(HeartbeatChars, "Heartbeat").Range(1, LongestHeartbeat)))
        return false;
    // Nothing is stored until both checks have passed, so a refusal leaves the options as they
    // were. The string is created only now for a project that had none.
    if (Options.IOScannerMachine == nullptr)
        Options.IOScannerMachine = std::make_unique<TVantikString>("");
    Options.IOScannerMachine->Assign(Location.c_str(), 0);
    Options.Heartbeat = heartbeat;
    Options.AwaitingConnectionMessages = AwaitingConnection.IsChecked() ? 1 : 0;
    return true;
}

int TOPCServerDialog::GetHelpContextId(int) const { return ScannerHelp; }
