/*
 * Shows a set of configurator options in check boxes and a monitor list, reads them back on
 * closing, and compares two sets. SetupWindow and CanClose mirror each other, so a new option
 * needs a line in both and a term in the comparison. The monitor list carries its choice as item
 * data, from which the dialog placement is stored.
 */
#include "dialogs/settings/ConfiguratorOptionsDialog.h"

#include "dialogs/settings/MonitorChoices.h"
#include "foundation/system/DisplayMonitors.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/ConfiguratorOptionsDialogIds.h"

#include <algorithm>

namespace {

constexpr int CfoHelpContext = 20000;

void CfoShowOption(owl::TCheckBox& box, int value)
{
    // Any value but 0 shows as checked, and CfoCheckedOption reads it back as 1, so a 2 does not
    // survive the round trip.
    box.SetCheck(value != 0 ? BST_CHECKED : BST_UNCHECKED);
}

int CfoCheckedOption(const owl::TCheckBox& box) { return box.IsChecked() ? 1 : 0; }

} // namespace

bool TConfiguratorOptions::operator==(const TConfiguratorOptions& other) const
{
    // Placements are compared by all four corners, so a shift of one edge already makes two sets
    // differ.
    int corners[4] = {};
    int otherCorners[4] = {};
    DialogPlacement.GetRect(corners);
    other.DialogPlacement.GetRect(otherCorners);
    return ReloadPrevious == other.ReloadPrevious
        && AutoIncrementVersion == other.AutoIncrementVersion
        && SearchGroupedObjects == other.SearchGroupedObjects
        && WindowScrollBars == other.WindowScrollBars
        && OlderDynamicAttributeDialogs == other.OlderDynamicAttributeDialogs
        && std::equal(corners, corners + 4, otherCorners);
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TConfiguratorOptionsDialog, TMMIDialog)
    EV_COMMAND(IDC_CFO_RESET_DIALOG_POSITIONS, CmResetDialogPositions),
END_RESPONSE_TABLE;
// clang-format on

TConfiguratorOptionsDialog::TConfiguratorOptionsDialog(owl::TWindow* parent,
                                                       TConfiguratorOptions* options)
    : TMMIDialog(parent, IDD_CONFIGURATOR_OPTIONS), Options(*options),
      LoadPrevious(this, IDX_CFO_LOAD_PREVIOUS),
      AutoIncrementVersion(this, IDX_CFO_AUTO_INCREMENT_VERSION),
      SearchGrouped(this, IDX_CFO_SEARCH_GROUPED),
      WindowScrollBars(this, IDX_CFO_WINDOW_SCROLL_BARS),
      OlderDialogs(this, IDX_CFO_OLDER_DA_DIALOGS), CentreOn(this, IDC_CFO_CENTRE_DIALOGS_ON)
{}

int TConfiguratorOptionsDialog::GetHelpContextId(int) const { return CfoHelpContext; }

// The parent window does the resetting. The message is sent, not posted, so it has been handled
// when this returns, and a later Cancel does not take it back.
void TConfiguratorOptionsDialog::CmResetDialogPositions()
{
    ::SendMessageA(GetParentH(), WM_COMMAND, CM_RESET_DIALOG_POSITIONS, 0);
}

void TConfiguratorOptionsDialog::FillMonitorList()
{
    // This text has to sort ahead of the other entries, because SetupWindow selects it by the
    // fixed index 0; rewording it can move it.
    FillMonitorChoices(CentreOn, "Center of Configurator Window");
}

int TConfiguratorOptionsDialog::FindMonitorIndex(const TMathRect& rect) const
{
    return FindMonitorChoice(CentreOn, rect);
}

void TConfiguratorOptionsDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    CfoShowOption(LoadPrevious, Options.ReloadPrevious);
    CfoShowOption(AutoIncrementVersion, Options.AutoIncrementVersion);
    CfoShowOption(SearchGrouped, Options.SearchGroupedObjects);
    CfoShowOption(WindowScrollBars, Options.WindowScrollBars);
    CfoShowOption(OlderDialogs, Options.OlderDynamicAttributeDialogs);
    // With a single monitor the list is greyed but still filled and given a selection below.
    owl::EnableControl(CentreOn, DisplayMonitors().size() > 1);
    FillMonitorList();
    // The sorted list puts the configurator window's entry first and the
    // overall centre second.
    const TMathRect& placement = Options.DialogPlacement;
    // A placement with some height is a monitor's rectangle and is looked up in the list: top 0
    // and bottom 1080, for example. Equal top and bottom mean a code instead, held in the bottom:
    // MonitorChoiceMainWindow selects entry 0, any other value entry 1.
    if (placement.Top() != placement.Bottom())
        CentreOn.SetSelIndex(FindMonitorIndex(placement));
    else
        CentreOn.SetSelIndex(placement.Bottom() == MonitorChoiceMainWindow ? 0 : 1);
}

bool TConfiguratorOptionsDialog::CanClose()
{
    // The base's answer is kept for the return and does not stop the storing, so the options take
    // the boxes' states even when the base refuses to close.
    const bool accepted = TMMIDialog::CanClose();
    Options.ReloadPrevious = CfoCheckedOption(LoadPrevious);
    Options.AutoIncrementVersion = CfoCheckedOption(AutoIncrementVersion);
    Options.SearchGroupedObjects = CfoCheckedOption(SearchGrouped);
    Options.WindowScrollBars = CfoCheckedOption(WindowScrollBars);
    Options.OlderDynamicAttributeDialogs = CfoCheckedOption(OlderDialogs);
    // No entry is selected while the stored monitor is gone and the user
    // picked none: the stored placement stays.
    const int entry = CentreOn.GetSelIndex();
    if (entry >= 0)
        StoreMonitorChoice(CentreOn.GetItemData(entry), Options.DialogPlacement);
    return accepted;
}
