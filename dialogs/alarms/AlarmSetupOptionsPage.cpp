/*
 * Drives the page's check boxes from one table that pairs each control id with a 0/1 field of the
 * setup's options. The constructor builds a box per table row, SetupWindow loads the boxes from
 * the fields, and CanClose stores them back, so a new plain switch needs just a new row. Handlers
 * that need a particular box look it up by id through Box.
 */
#include "dialogs/alarms/AlarmSetupOptionsPage.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "dialogs/alarms/AlarmPriorityColorsDialog.h"
#include "dialogs/alarms/ChooseEMailAlarmPointsDlg.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/alarms/AlarmSetupOptionsPageIds.h"

#include <windows.h>

namespace {

struct TOptionsFlag {
    int Id;
    // A pointer to member names the field without an object; it is applied to Setup->Options when
    // the boxes are loaded and stored.
    std::int32_t TAlarmingSetup::TOptions::*Field;
};

// The boxes in the page's order and the options they edit.
constexpr TOptionsFlag OptionsFlags[] = {
    {IDX_ASO_ENABLED_AT_STARTUP, &TAlarmingSetup::TOptions::AlarmsEnabledAtStartup},
    {IDX_ASO_ENABLED_MENU_ITEM, &TAlarmingSetup::TOptions::AlarmsEnabledMenuItem},
    {IDX_ASO_FILTER_MENU_ITEM, &TAlarmingSetup::TOptions::PriorityFilterMenuItem},
    {IDX_ASO_NEW_POINT_MESSAGE_BOX, &TAlarmingSetup::TOptions::MessageBoxForAlarms},
    {IDX_ASO_SHOW_WARNING_STATE, &TAlarmingSetup::TOptions::ShowWarningState},
    {IDX_ASO_ADJUST_LEVELS, &TAlarmingSetup::TOptions::AdjustAlarmLevels},
    {IDX_ASO_ADJUST_VALUES, &TAlarmingSetup::TOptions::AdjustAlarmValues},
    {IDX_ASO_ADJUST_PRIORITIES, &TAlarmingSetup::TOptions::AdjustAlarmPriorities},
};

constexpr const char* AlarmingDisabledQuestion =
    "Alarming is completely disabled if neither the 'All alarms enabled at startup' or the "
    "'Alarms Enabled menu item' are checked. Ok to continue?";

} // namespace

// Defined here because the header only declares it, which keeps the table's types out of the
// header.
struct TAlarmSetupOptionsPage::TFlagBox {
    TFlagBox(owl::TWindow* page, const TOptionsFlag& flag) : Box(page, flag.Id), Field(flag.Field)
    {}
    owl::TCheckBox Box;
    std::int32_t TAlarmingSetup::TOptions::*Field;
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TAlarmSetupOptionsPage, owl::TPropertyPage)
    EV_BN_CLICKED(IDX_ASO_SHOW_WARNING_STATE, ShowWarningStateClicked),
    EV_BN_CLICKED(IDB_ASO_CHOOSE_WARNING_STATES, ChooseWarningStates),
    EV_BN_CLICKED(IDB_ASO_PRIORITY_COLORS, SetPriorityColors),
    EV_BN_CLICKED(IDX_ASO_NEW_POINT_MESSAGE_BOX, NewPointMessageBoxClicked),
END_RESPONSE_TABLE;
// clang-format on

TAlarmSetupOptionsPage::TAlarmSetupOptionsPage(owl::TPropertySheet* sheet, TAlarmingSetup* setup)
    : TAlarmSetupPage(sheet, setup, IDD_ALARM_SETUP_OPTIONS, "Options"),
      Choose(this, IDB_ASO_CHOOSE_WARNING_STATES), PriorityColors(this, IDB_ASO_PRIORITY_COLORS)
{
    // Each box is allocated on its own, so its address stays the same when the vector grows; the
    // control was built as a child of this page and must not move.
    for (const TOptionsFlag& flag : OptionsFlags)
        Flags.push_back(std::make_unique<TFlagBox>(this, flag));
}

// The destructor stands here, where TFlagBox is complete, because unique_ptr cannot delete an
// incomplete type.
TAlarmSetupOptionsPage::~TAlarmSetupOptionsPage() = default;

// Every id asked for is one of the flag boxes.
owl::TCheckBox& TAlarmSetupOptionsPage::Box(int id)
{
    // The search has no end test, so an id must have a row in OptionsFlags before it is passed
    // here.
    auto flag = Flags.begin();
    while ((*flag)->Box.GetId() != id)
        ++flag;
    return (*flag)->Box;
}

void TAlarmSetupOptionsPage::SetupWindow()
{
    TAlarmSetupPage::SetupWindow();
    for (const std::unique_ptr<TFlagBox>& flag : Flags)
        flag->Box.SetCheck(Setup->Options.*flag->Field != 0 ? BST_CHECKED : BST_UNCHECKED);
    // Loading the boxes sends no click, so the Choose link's enabled state is set by calling the
    // handler directly.
    ShowWarningStateClicked();
}

void TAlarmSetupOptionsPage::ShowWarningStateClicked()
{
    owl::EnableControl(Choose, Box(IDX_ASO_SHOW_WARNING_STATE).IsChecked());
}

void TAlarmSetupOptionsPage::ChooseWarningStates()
{
    TChooseEMailAlarmPointsDlg(this).Execute();
    FocusSheetOk();
}

void TAlarmSetupOptionsPage::SetPriorityColors()
{
    // The dialog gets the sheet's own copy of the setup, so an accepted colour stays when the
    // colour dialog is cancelled and goes only when the sheet is.
    TAlarmPriorityColorsDialog(this, Setup).Execute();
}

void TAlarmSetupOptionsPage::NewPointMessageBoxClicked()
{
    // Without a point database the click changes no points, and the box's state still reaches the
    // setup in CanClose.
    if (TAlarmPointDataBase* points = GetAlarmPointDataBase(); points != nullptr)
        points->SetNewAlarmMessageBoxForAll(Box(IDX_ASO_NEW_POINT_MESSAGE_BOX).IsChecked());
}

bool TAlarmSetupOptionsPage::CanClose()
{
    // The boxes are stored even when the answer is No, so that the copy
    // holds what the page shows; Cancel discards the copy.
    for (const std::unique_ptr<TFlagBox>& flag : Flags)
        Setup->Options.*flag->Field = flag->Box.IsChecked() ? 1 : 0;
    // The || operators stop at the first true operand, so the question appears only when both
    // boxes are clear; with either one ticked the page closes without asking.
    return Box(IDX_ASO_ENABLED_AT_STARTUP).IsChecked() || Box(IDX_ASO_ENABLED_MENU_ITEM).IsChecked()
        || ShowMessageBox(GetFocus(), AlarmingDisabledQuestion, "Alarming Setup",
                          MB_YESNO | MB_ICONQUESTION)
        == IDYES;
}
