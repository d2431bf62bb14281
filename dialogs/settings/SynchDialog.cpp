#include "dialogs/settings/SynchDialog.h"

#include "foundation/system/Registry.h"
#include "project/RunTimeSetup.h"
#include "project/SynchTime.h"
#include "resources/dialogs/settings/SynchDialogIds.h"

namespace {

constexpr const char* SynchDialogBalloonTitle = "Synchronize Control Engine Time";

// A registry value and what reading accepts of it: an unreadable value
// counts as 0 before the check, and one outside the range is the default.
struct TSynchRegistryValue {
    const char* Name;
    DWORD Minimum;
    DWORD Maximum;
    DWORD Default;
};

constexpr TSynchRegistryValue SynchHourValue{"SynchHour", 1, 23, 12};
constexpr TSynchRegistryValue SynchMinuteValue{"SynchMinute", 0, 59, 0};
constexpr TSynchRegistryValue SynchDaysValue{"SynchDays", 1, 365, 7};
constexpr TSynchRegistryValue SynchStartValue{"SynchRTStart", 0, 1, 0};

DWORD ReadSynchRegistryValue(const TSynchRegistryValue& entry)
{
    DWORD value = 0;
    ReadRegistryDword(TRunTimeSetup::RuntimeKey, entry.Name, &value);
    return value >= entry.Minimum && value <= entry.Maximum ? value : entry.Default;
}

} // namespace

TSynchDialog::TSynchDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_SYNCH_CONTROLLER_TIME), SynchFields(this),
      SynchAtStart(this, IDX_SYNCH_AT_START)
{}

int TSynchDialog::GetHelpContextId(int) const { return 0; }

void TSynchDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SynchFields.Show(ReadSynchRegistryValue(SynchDaysValue), ReadSynchRegistryValue(SynchHourValue),
                     ReadSynchRegistryValue(SynchMinuteValue));
    SynchAtStart.SetCheck(ReadSynchRegistryValue(SynchStartValue) != 0 ? BST_CHECKED
                                                                       : BST_UNCHECKED);
}

// 12 with AM stores 12 here, as 12 PM does: the runtime reads a stored 0 as
// missing, so midnight cannot be kept in the registry.
bool TSynchDialog::CanClose()
{
    TSynchTimeFields::TTyped typed{};
    if (!TMMIDialog::CanClose() || !SynchFields.Read(SynchDialogBalloonTitle, typed))
        return false;
    const auto hour = static_cast<DWORD>(TSynchTimeFields::StoredHour(typed, false));
    const auto days = static_cast<DWORD>(typed.Days);
    const auto minute = static_cast<DWORD>(typed.Minute);
    const SYSTEMTIME next = ComputeNextSynchTime(days, hour, minute);
    const char* key = TRunTimeSetup::RuntimeKey;
    WriteRegistryDword(key, SynchHourValue.Name, hour);
    WriteRegistryDword(key, SynchMinuteValue.Name, minute);
    WriteRegistryDword(key, SynchDaysValue.Name, days);
    WriteRegistryDword(key, SynchStartValue.Name, SynchAtStart.IsChecked() ? 1 : 0);
    WriteRegistryBinary(key, "SynchDate", &next, sizeof next);
    return true;
}
