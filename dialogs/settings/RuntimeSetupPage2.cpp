/*
 * Shows and stores the options for off-line colours, clock synchronisation, tooltips and the
 * read/write timeout. SetupWindow fills the controls from the copy, and CanClose stores them in
 * sequence, stopping at the first field that is refused. The name of the synchronisation computer
 * passes through the member Computer, where an empty name stands for the local computer. The
 * colour buttons are bound to the copy's members when the page is built, so they take no part in
 * CanClose.
 */
#include "dialogs/settings/RuntimeSetupPage2.h"

#include "dialogs/network/NetworkDialog.h"
#include "dialogs/settings/RunTimeSetupSheet.h"
#include "project/RunTimeSetup.h"
#include "project/SynchTime.h"
#include "resources/dialogs/settings/RuntimeSetupPage2Ids.h"
#include "ui/InputChecks.h"

#include <memory>
#include <string>

namespace {

constexpr const char* Rts2ClockBalloonTitle = "Synchronize Control Engine Clocks";
// The computer's name is read from up to 254 characters.
constexpr int Rts2ComputerNameChars = 255;
// The bounds of the timeout's validator: 0 falls below them and 301 above.
constexpr long Rts2ShortestTimeout = 1;
constexpr long Rts2LongestTimeout = 300;

// Cuts a longer name instead of refusing it: of 300 typed characters the first 254 are kept. An
// empty field gives an empty string.
std::string Rts2ComputerNameText(const owl::TEdit& edit)
{
    return edit.GetText().substr(0, Rts2ComputerNameChars - 1);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRuntimeSetupPage2, owl::TPropertyPage)
    EV_BN_CLICKED(IDX_RTS2_AUTO_SYNCH, CmAutoSynch),
    EV_BN_CLICKED(IDR_RTS2_REMOTE, CmRemoteComputer),
    EV_CHILD_NOTIFY_AND_ID(IDB_RTS2_LAST_KNOWN_COLOR, BN_CLICKED, CmChooseColor),
    EV_CHILD_NOTIFY_AND_ID(IDB_RTS2_COMM_FAILURE_COLOR, BN_CLICKED, CmChooseColor),
    EV_CHILD_NOTIFY_AND_ID(IDB_RTS2_DETACHED_COLOR, BN_CLICKED, CmChooseColor),
    EV_CHILD_NOTIFY_AND_ID(IDB_RTS2_NULL_POINTER_COLOR, BN_CLICKED, CmChooseColor),
END_RESPONSE_TABLE;
// clang-format on

TRuntimeSetupPage2::TRuntimeSetupPage2(owl::TPropertySheet* sheet, TRunTimeSetup* copy)
    : TPropertyPage(sheet, IDD_RUNTIME_SETUP_PAGE2, "Control Engine"), Copy(*copy),
      LastKnownColor(this, IDB_RTS2_LAST_KNOWN_COLOR, &copy->LastKnownValueColor),
      CommFailureColor(this, IDB_RTS2_COMM_FAILURE_COLOR, &copy->CommFailureColor),
      DetachedColor(this, IDB_RTS2_DETACHED_COLOR, &copy->DetachedColor),
      NullPointerColor(this, IDB_RTS2_NULL_POINTER_COLOR, &copy->NullPointerColor),
      ColorChange(this, IDX_RTS2_COLOR_CHANGE), SynchFields(this),
      AutoSynch(this, IDX_RTS2_AUTO_SYNCH), SynchAtStart(this, IDX_RTS2_SYNCH_AT_START),
      LocalComputer(this, IDR_RTS2_LOCAL), RemoteComputer(this, IDR_RTS2_REMOTE),
      ComputerName(this, IDE_RTS2_COMPUTER), Tooltips(this, IDX_RTS2_TOOLTIPS),
      HintTextOnly(this, IDX_RTS2_HINT_ONLY), Timeout(this, IDE_RTS2_TIMEOUT)
{
    // The edit owns the validator; CanClose fetches it back and asks it directly.
    Timeout.SetValidator(
        std::make_unique<owl::TRangeValidator>(Rts2ShortestTimeout, Rts2LongestTimeout));
    SetFlags(PSP_HASHELP);
}

void TRuntimeSetupPage2::SetupWindow()
{
    TPropertyPage::SetupWindow();
    ColorChange.SetCheck(Copy.EnableColorChange != 0 ? BST_CHECKED : BST_UNCHECKED);
    SynchFields.Show(Copy.SynchDays, Copy.SynchHour, Copy.SynchMinute);
    SynchAtStart.SetCheck(Copy.SynchAtRuntimeStart != 0 ? BST_CHECKED : BST_UNCHECKED);
    AutoSynch.SetCheck(Copy.EnableAutoSynchronization != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Set from the copy because checking a box in code sends no click, so CmAutoSynch does not run
    // here.
    SynchFields.Enable(Copy.EnableAutoSynchronization != 0);
    Tooltips.SetCheck(Copy.AllowRuntimeTooltips != 0 ? BST_CHECKED : BST_UNCHECKED);
    HintTextOnly.SetCheck(Copy.OnlyShowHintText != 0 ? BST_CHECKED : BST_UNCHECKED);
    Computer.CopyFrom(Copy.SynchWithComputer.get());
    // No flag records local or remote; the choice is derived from the name, so a copy without a
    // computer name selects the local button.
    const bool remote = Computer.Length() != 0;
    if (remote)
        ComputerName.SetText(Computer.GetText());
    (remote ? RemoteComputer : LocalComputer).Check();
    Timeout.SetText(std::to_string(Copy.ReadWriteTimeout).c_str());
}

// Only the editing is switched; CanClose reads the fields in either state.
void TRuntimeSetupPage2::CmAutoSynch() { SynchFields.Enable(AutoSynch.IsChecked()); }

// The browser only changes the field; the copy takes the name on OK.
void TRuntimeSetupPage2::CmRemoteComputer()
{
    if (!RemoteComputer.IsChecked())
        return;
    // Browsing starts from the name now in the field, even if it has not been stored yet.
    TVantikString chosen(Rts2ComputerNameText(ComputerName).c_str());
    TNetworkDialog browser(this, &chosen, false);
    if (browser.Execute() != IDOK)
        return;
    Computer.CopyFrom(&chosen);
    Computer.Trim();
    // CanClose takes the name from the field and not from Computer, so the choice has to be shown
    // here to be kept. A null text becomes an empty field.
    ComputerName.SetText(chosen.GetText() != nullptr ? chosen.GetText() : "");
}

// The notification passes the button's id, which lets one handler serve the four colour buttons.
void TRuntimeSetupPage2::CmChooseColor(UINT buttonId)
{
    for (TColorButton* button :
         {&LastKnownColor, &CommFailureColor, &DetachedColor, &NullPointerColor})
        if (button->GetId() == static_cast<int>(buttonId))
            button->CmChooseColor();
}

// The kit's own close test is left out: it would ask the timeout's validator
// only while the page is shown, and before the fields that come first.
bool TRuntimeSetupPage2::CanClose()
{
    // Values are stored as the method goes, so a refusal further down leaves the earlier ones in
    // the copy; the next OK writes them again.
    Copy.EnableColorChange = ColorChange.IsChecked() ? 1 : 0;
    TSynchTimeFields::TTyped typed{};
    if (!SynchFields.Read(Rts2ClockBalloonTitle, typed))
        return false;
    Copy.SynchDays = static_cast<std::uint32_t>(typed.Days);
    Copy.SynchMinute = static_cast<std::uint32_t>(typed.Minute);
    Copy.SynchHour = static_cast<std::uint32_t>(TSynchTimeFields::StoredHour(typed, true));
    // Computed from the copy's members, so the days, hour and minute must be stored first.
    Copy.SynchDate = ComputeNextSynchTime(Copy.SynchDays, Copy.SynchHour, Copy.SynchMinute);
    Copy.SynchAtRuntimeStart = SynchAtStart.IsChecked() ? 1 : 0;
    Copy.EnableAutoSynchronization = AutoSynch.IsChecked() ? 1 : 0;
    Copy.AllowRuntimeTooltips = Tooltips.IsChecked() ? 1 : 0;
    Copy.OnlyShowHintText = HintTextOnly.IsChecked() ? 1 : 0;
    if (RemoteComputer.IsChecked())
        Computer.Assign(Rts2ComputerNameText(ComputerName).c_str(), 0);
    else
        Computer.Clear();
    // The copy owns a clone of its own, apart from the page's Computer.
    Copy.SynchWithComputer.reset(Computer.Clone());
    // A timeout outside the validator's range is refused with its message,
    // whether or not the page is showing.
    const std::string timeout = Timeout.GetText();
    const owl::TValidator& range = *Timeout.GetValidator();
    if (!range.IsValid(timeout)) {
        range.Error(Handle);
        SetFocus(Timeout.GetHandle());
        // Selects the whole text, so typing replaces the refused value.
        Timeout.SetSelection(0, -1);
        return false;
    }
    // Reached only with text the validator accepts; 0 is stored if no leading integer can be read
    // from it.
    Copy.ReadWriteTimeout = LeadingInteger(timeout.c_str()).value_or(0);
    return true;
}

void TRuntimeSetupPage2::Help() { OpenRuntimeSetupHelp(); }
