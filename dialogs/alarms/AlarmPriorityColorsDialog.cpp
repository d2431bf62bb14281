/*
 * Eighteen colour buttons share one running index, which picks a button's resource id, its slot in
 * the button array and the colour it edits. The constructor and SetupWindow turn the index into a
 * colour through ColorOf, and a click goes the other way, from id back to index, to open that
 * button's chooser. The colours live in the caller's setup, which must therefore outlive the
 * dialog.
 */
#include "dialogs/alarms/AlarmPriorityColorsDialog.h"

#include "alarms/AlarmingSetup.h"
#include "resources/dialogs/alarms/AlarmPriorityColorsDialogIds.h"

// CmChooseColor subtracts a single base id for both groups, so a gap between them would send a
// warning click to the wrong slot.
static_assert(IDB_PRIORITY_WARNING_COLOR_FIRST
                  == IDB_PRIORITY_ALARM_COLOR_FIRST + TAlarmingSetup::PriorityLevelCount,
              "the warning colours' buttons follow the alarm colours'");

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmPriorityColorsDialog, TMMIDialog)
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 0, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 1, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 2, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 3, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 4, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 5, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 6, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 7, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_ALARM_COLOR_FIRST + 8, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 0, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 1, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 2, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 3, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 4, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 5, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 6, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 7, CmChooseColor),
    EV_COMMAND_AND_ID(IDB_PRIORITY_WARNING_COLOR_FIRST + 8, CmChooseColor),
END_RESPONSE_TABLE;
// clang-format on

TAlarmPriorityColorsDialog::TAlarmPriorityColorsDialog(owl::TWindow* parent, TAlarmingSetup* setup)
    : TMMIDialog(parent, IDD_ALARM_PRIORITY_COLORS), Setup(setup)
{
    // ColorOf dereferences Setup here, so the setup passed in must not be null.
    for (int button = 0; button < ButtonCount; ++button)
        Buttons[std::size_t(button)] = std::make_unique<TColorButton>(
            this, IDB_PRIORITY_ALARM_COLOR_FIRST + button, ColorOf(button));
}

TAlarmPriorityColorsDialog::~TAlarmPriorityColorsDialog() = default;

TMMIColor* TAlarmPriorityColorsDialog::ColorOf(int button) const
{
    // With nine levels, button 8 is AlarmColors[8], while button 11 is past the alarm group and
    // gives WarningColors[2].
    constexpr int levels = TAlarmingSetup::PriorityLevelCount;
    auto& colors = button < levels ? Setup->AlarmColors : Setup->WarningColors;
    return &colors[std::size_t(button % levels)];
}

// The swatches show the colours as they are when the dialog opens.
void TAlarmPriorityColorsDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    for (int button = 0; button < ButtonCount; ++button)
        Buttons[std::size_t(button)]->SetColor(ColorOf(button));
}

void TAlarmPriorityColorsDialog::CmChooseColor(UINT buttonId)
{
    // The index needs no range check because the response table routes just the eighteen ids here;
    // the third warning button, for example, gives 9 + 2 = 11.
    Buttons[buttonId - IDB_PRIORITY_ALARM_COLOR_FIRST]->CmChooseColor();
}
