// The "Alarming Setup" sheet on a setup of the test's own: its caption,
// buttons, tabs and help, pages that store only once shown, the Options
// page's boxes, its question when alarming could never be switched on, the
// message-box box acting on the project's points at once, and the Alert
// Window page's choice stored as its radio button's id.

#include "dialogs/alarms/AlarmSetupSheet.h"

#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "resources/dialogs/alarms/AlarmSetupOptionsPageIds.h"
#include "resources/dialogs/alarms/AlarmWatchWindowPageIds.h"
#include "resources/dialogs/alarms/ChooseEMailAlarmPointsDlgIds.h"

#include "support/AlarmPointTesting.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <string>

using testing_support::Click;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::SheetTabText;
using testing_support::WhenShown;

namespace {

using TOptionsField = std::int32_t TAlarmingSetup::TOptions::*;

constexpr int OptionsTab = 0;
constexpr const char* DisabledQuestion =
    "Alarming is completely disabled if neither the 'All alarms enabled at startup' or the "
    "'Alarms Enabled menu item' are checked. Ok to continue?";

// The index of the sheet's tab with the title.
int TabOf(const TAlarmSetupSheet& sheet, const char* title)
{
    for (int tab = 0; tab < int(sheet.GetPages().size()); ++tab)
        if (SheetTabText(sheet.GetHandle(), tab) == title)
            return tab;
    ADD_FAILURE() << "no tab " << title;
    return 0;
}

// The sheet open, modeless, on the test's setup.
class AlarmSetupSheetTest : public testing::Test {
  protected:
    void Open() { ASSERT_TRUE(Sheet.Create()); }
    HWND Page(int tab)
    {
        Sheet.SelectPage(tab);
        return Sheet.GetPages()[std::size_t(tab)]->GetHandle();
    }
    HWND Item(int tab, int id) { return GetDlgItem(Page(tab), id); }
    bool Checked(int tab, int id) { return SendMessageA(Item(tab, id), BM_GETCHECK, 0, 0) != 0; }
    bool Enabled(int tab, int id) { return IsWindowEnabled(Item(tab, id)) != FALSE; }

    TAlarmingSetup Setup;
    TAlarmSetupSheet Sheet{nullptr, &Setup};
};

} // namespace

TEST_F(AlarmSetupSheetTest, CaptionButtonsTabsAndHelpOnEveryPage)
{
    HtmlHelpRecorder help;
    Open();
    EXPECT_EQ(Sheet.GetCaption(), "Alarming Setup");
    EXPECT_EQ(TAlarmSetupSheet::SheetFlags, DWORD(0x280));
    EXPECT_EQ(GetWindowLongA(Sheet.GetHandle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
    const HWND apply = GetDlgItem(Sheet.GetHandle(), 0x3021);
    EXPECT_TRUE(apply == nullptr || !IsWindowVisible(apply));
    EXPECT_NE(GetDlgItem(Sheet.GetHandle(), IDHELP), nullptr);
    EXPECT_EQ(Sheet.GetCurrentPage(), Sheet.GetPages()[OptionsTab]);
    const char* tabs[] = {"Options", "Email", "Alert Window", "Logging", "Sound"};
    ASSERT_EQ(Sheet.GetPages().size(), std::size(tabs));
    for (int tab = 0; tab < int(std::size(tabs)); ++tab) {
        EXPECT_EQ(SheetTabText(Sheet.GetHandle(), tab), tabs[tab]);
        Page(tab);
        Press(Sheet, IDHELP);
        ASSERT_EQ(help.Calls().size(), std::size_t(tab + 1));
        EXPECT_EQ(help.Calls().back().Caller, GetDesktopWindow());
        EXPECT_EQ(help.Calls().back().Command, UINT(HH_HELP_CONTEXT));
        EXPECT_EQ(help.Calls().back().Data, DWORD_PTR(16005)) << tabs[tab];
    }
}

// Each box shows its field and stores it at OK; "&Choose..." follows
// "Show &Warning State".
TEST_F(AlarmSetupSheetTest, OptionsBoxesShowAndStoreTheirFields)
{
    const struct {
        int Id;
        TOptionsField Field;
    } boxes[] = {
        {IDX_ASO_ENABLED_AT_STARTUP, &TAlarmingSetup::TOptions::AlarmsEnabledAtStartup},
        {IDX_ASO_ENABLED_MENU_ITEM, &TAlarmingSetup::TOptions::AlarmsEnabledMenuItem},
        {IDX_ASO_FILTER_MENU_ITEM, &TAlarmingSetup::TOptions::PriorityFilterMenuItem},
        {IDX_ASO_NEW_POINT_MESSAGE_BOX, &TAlarmingSetup::TOptions::MessageBoxForAlarms},
        {IDX_ASO_SHOW_WARNING_STATE, &TAlarmingSetup::TOptions::ShowWarningState},
        {IDX_ASO_ADJUST_LEVELS, &TAlarmingSetup::TOptions::AdjustAlarmLevels},
        {IDX_ASO_ADJUST_VALUES, &TAlarmingSetup::TOptions::AdjustAlarmValues},
        {IDX_ASO_ADJUST_PRIORITIES, &TAlarmingSetup::TOptions::AdjustAlarmPriorities},
    };
    // Every other box set, against the defaults, and a stored 2 reads as set.
    bool set = false;
    for (const auto& box : boxes) {
        Setup.Options.*box.Field = set ? 2 : 0;
        set = !set;
    }
    Setup.Options.AlarmsEnabledMenuItem = 1;
    TAlarmPointDataBase points;
    testing_support::ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase,
                                     SetAlarmPointDataBase>
        installed(points);
    Open();
    for (const auto& box : boxes)
        EXPECT_EQ(Checked(OptionsTab, box.Id), Setup.Options.*box.Field != 0) << box.Id;
    EXPECT_FALSE(Enabled(OptionsTab, IDB_ASO_CHOOSE_WARNING_STATES));

    for (const auto& box : boxes)
        if (box.Id != IDX_ASO_ENABLED_MENU_ITEM)
            Click(Item(OptionsTab, box.Id));
    EXPECT_TRUE(Enabled(OptionsTab, IDB_ASO_CHOOSE_WARNING_STATES));
    Press(Sheet, IDOK);
    ASSERT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetReturnValue(), IDOK);
    set = true;
    for (const auto& box : boxes) {
        const int expected = box.Id == IDX_ASO_ENABLED_MENU_ITEM ? 1 : set ? 1 : 0;
        EXPECT_EQ(Setup.Options.*box.Field, expected) << box.Id;
        set = !set;
    }
}

// With neither way to switch alarming on, each OK asks once; No keeps the
// sheet open and shows the Options page, Yes lets it close.
TEST_F(AlarmSetupSheetTest, OptionsAskOncePerOkWhenAlarmingCannotBeSwitchedOn)
{
    Open();
    Click(Item(OptionsTab, IDX_ASO_ENABLED_AT_STARTUP));
    Click(Item(OptionsTab, IDX_ASO_ENABLED_MENU_ITEM));
    const int alertTab = TabOf(Sheet, "Alert Window");
    Page(alertTab);

    MessageBoxRecorder boxes({IDNO, IDYES});
    Press(Sheet, IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), DisabledQuestion);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Alarming Setup");
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
              UINT(MB_YESNO | MB_ICONQUESTION));
    ASSERT_TRUE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetCurrentPage(), Sheet.GetPages()[OptionsTab]);

    Press(Sheet, IDOK);
    EXPECT_EQ(boxes.Calls().size(), 2u);
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetReturnValue(), IDOK);
    EXPECT_EQ(Setup.Options.AlarmsEnabledAtStartup, 0);
    EXPECT_EQ(Setup.Options.AlarmsEnabledMenuItem, 0);
}

// Either way of switching alarming on is enough: no question.
TEST_F(AlarmSetupSheetTest, OptionsAskNothingWhileAlarmingCanBeSwitchedOn)
{
    for (const int cleared : {IDX_ASO_ENABLED_AT_STARTUP, IDX_ASO_ENABLED_MENU_ITEM}) {
        TAlarmingSetup setup;
        TAlarmSetupSheet sheet(nullptr, &setup);
        ASSERT_TRUE(sheet.Create());
        Click(GetDlgItem(sheet.GetPages()[OptionsTab]->GetHandle(), cleared));
        MessageBoxRecorder boxes;
        Press(sheet, IDOK);
        EXPECT_TRUE(boxes.Calls().empty()) << cleared;
        EXPECT_FALSE(sheet.IsWindow());
    }
}

// The box sets every point's own flag as it is clicked; Cancel takes that
// back from no point, and the setup keeps its value.
TEST_F(AlarmSetupSheetTest, MessageBoxBoxActsOnEveryPointAtOnce)
{
    TAlarmPointDataBase points;
    for (int id = 1; id <= 3; ++id)
        testing_support::AddWithItsId(points, new TAlarmPoint(id));
    points.FindById(2)->Settings.ShowDialogWhenAlarmed = 1;
    testing_support::ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase,
                                     SetAlarmPointDataBase>
        installed(points);
    const auto flags = [&] {
        std::string shown;
        for (int id = 1; id <= 3; ++id)
            shown += char('0' + points.FindById(id)->Settings.ShowDialogWhenAlarmed);
        return shown;
    };
    Open();
    Click(Item(OptionsTab, IDX_ASO_NEW_POINT_MESSAGE_BOX));
    EXPECT_EQ(flags(), "111");
    Click(Item(OptionsTab, IDX_ASO_NEW_POINT_MESSAGE_BOX));
    EXPECT_EQ(flags(), "000");
    Click(Item(OptionsTab, IDX_ASO_NEW_POINT_MESSAGE_BOX));
    Press(Sheet, IDCANCEL);
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(flags(), "111");
    EXPECT_EQ(Setup.Options.MessageBoxForAlarms, 0);
}

// The warning-state choice writes the points' own flags at its OK, at
// once; the focus is then on the sheet's OK button.
TEST_F(AlarmSetupSheetTest, WarningStatesAreChosenOnThePointsThenOkHasTheFocus)
{
    TAlarmPointDataBase points;
    for (int id = 1; id <= 2; ++id)
        testing_support::AddWithItsId(points, new TAlarmPoint(id));
    testing_support::ScopedSingleton<TAlarmPointDataBase, GetAlarmPointDataBase,
                                     SetAlarmPointDataBase>
        installed(points);
    Setup.Options.ShowWarningState = 1;
    Open();
    WhenShown choice("Choose Warning States", [](HWND dialog) {
        Click(GetDlgItem(dialog, IDX_CHOOSE_POINTS_SELECT_ALL));
        Press(dialog, IDOK);
    });
    Press(Sheet.GetPages()[OptionsTab]->GetHandle(), IDB_ASO_CHOOSE_WARNING_STATES);
    ASSERT_TRUE(choice.Done());
    for (int id = 1; id <= 2; ++id)
        EXPECT_EQ(points.FindById(id)->Settings.ShowWarningState, 1) << id;
    EXPECT_EQ(GetFocus(), GetDlgItem(Sheet.GetHandle(), IDOK));
    Press(Sheet, IDCANCEL);
    EXPECT_EQ(points.FindById(1)->Settings.ShowWarningState, 1);
}

TEST_F(AlarmSetupSheetTest, PriorityColorsOpenOnTheSetup)
{
    Open();
    WhenShown colors("Alarm Priority Colors", [](HWND dialog) { Press(dialog, IDCANCEL); });
    Press(Sheet.GetPages()[OptionsTab]->GetHandle(), IDB_ASO_PRIORITY_COLORS);
    EXPECT_TRUE(colors.Done());
    EXPECT_TRUE(Sheet.IsWindow());
}

// The radio button whose id is stored is checked, none for a value outside
// 152..154, which OK then keeps; a button clicked is stored as its id.
TEST_F(AlarmSetupSheetTest, AlertWindowChoiceIsTheRadioButtonsId)
{
    const struct {
        std::int32_t Stored;
        int Clicked; // 0: none
        std::int32_t Kept;
    } cases[] = {
        {152, 0, 152},
        {153, 0, 153},
        {154, 0, 154},
        {160, 0, 160},
        {160, IDR_ASW_MINIMIZE, 153},
        {152, IDR_ASW_LEAVE_OPEN, 154},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Stored << " clicked " << c.Clicked);
        TAlarmingSetup setup;
        setup.Options.WhenNoAlarmPoints = c.Stored;
        TAlarmSetupSheet sheet(nullptr, &setup);
        ASSERT_TRUE(sheet.Create());
        const int tab = TabOf(sheet, "Alert Window");
        sheet.SelectPage(tab);
        const HWND page = sheet.GetPages()[std::size_t(tab)]->GetHandle();
        for (const int id : {IDR_ASW_HIDE, IDR_ASW_MINIMIZE, IDR_ASW_LEAVE_OPEN})
            EXPECT_EQ(IsDlgButtonChecked(page, id) == BST_CHECKED, id == c.Stored) << id;
        if (c.Clicked != 0)
            Click(GetDlgItem(page, c.Clicked));
        Press(sheet, IDOK);
        EXPECT_FALSE(sheet.IsWindow());
        EXPECT_EQ(setup.Options.WhenNoAlarmPoints, c.Kept);
    }
}

// The box enables the group and its buttons, and is stored as 1 or 0.
TEST_F(AlarmSetupSheetTest, AlertWindowBoxEnablesTheChoice)
{
    Setup.Options.AlertWindowEnabled = 0;
    Open();
    const int tab = TabOf(Sheet, "Alert Window");
    const int follow[] = {IDG_ASW_WHEN_EMPTY, IDR_ASW_HIDE, IDR_ASW_MINIMIZE, IDR_ASW_LEAVE_OPEN};
    EXPECT_FALSE(Checked(tab, IDX_ASW_ENABLED));
    for (const int id : follow)
        EXPECT_FALSE(Enabled(tab, id)) << id;
    Click(Item(tab, IDX_ASW_ENABLED));
    for (const int id : follow)
        EXPECT_TRUE(Enabled(tab, id)) << id;
    Press(Sheet, IDOK);
    EXPECT_EQ(Setup.Options.AlertWindowEnabled, 1);
}

// A page never shown stores nothing: a stored 2, which a page would write
// back as 1, stays.
TEST_F(AlarmSetupSheetTest, OnlyShownPagesStore)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        TAlarmingSetup setup;
        setup.Options.AlertWindowEnabled = 2;
        TAlarmSetupSheet sheet(nullptr, &setup);
        ASSERT_TRUE(sheet.Create());
        if (shown)
            sheet.SelectPage(TabOf(sheet, "Alert Window"));
        Press(sheet, IDOK);
        EXPECT_FALSE(sheet.IsWindow());
        EXPECT_EQ(setup.Options.AlertWindowEnabled, shown ? 1 : 2);
    }
}
