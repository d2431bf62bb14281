// The "Refresh Times" sheet: what its two pages show of the groups, the
// checks of a scan rate and of the names at OK, the freshness and overrun
// option it stores, its help and its placement.

#include "dialogs/tags/RefreshListSheet.h"

#include "foundation/system/Help.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/tags/RefreshListSheetIds.h"
#include "tags/RefreshTime.h"
#include "tags/TimerUnit.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <iterator>
#include <string>
#include <vector>

using testing_support::ComboEntries;
using testing_support::ComboSelection;
using testing_support::IsShown;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::SheetTabText;
using testing_support::TextOf;

namespace {

using TStrings = std::vector<std::string>;

constexpr int SecondPage = 1;

void ChooseEntry(HWND combo, const char* text)
{
    const LRESULT entry =
        SendMessageA(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_GE(entry, 0) << text;
    SendMessageA(combo, CB_SETCURSEL, WPARAM(entry), 0);
}

std::string NameOf(const TRefreshTime& group)
{
    return Narrow(group.GetName().GetText() != nullptr ? group.GetName().GetText() : L"");
}

// A list whose groups 2 and 9 are set apart from the others ("Group n",
// scan and freshness once a second).
struct TGroups {
    TGroups()
    {
        Set(2, L"Fast", 250, TimerUnit::Milliseconds, 2, TimerUnit::Seconds);
        Set(9, L"Slow", 5, TimerUnit::Minutes, 10, TimerUnit::Minutes);
    }
    void Set(int index, const wchar_t* name, int scan, int scanUnit, int fresh, int freshUnit)
    {
        TRefreshTime& group = *List.GetGroup(index);
        group.GetName().Assign(name, 0);
        group.SetScanValue(scan);
        group.SetScanUnit(scanUnit);
        group.SetFreshness(fresh, freshUnit);
    }
    TRefreshTime& Group(int index) const { return *List.GetGroup(index); }

    TRefreshTimeList List;
};

// The sheet open, modeless, on the list.
struct TOpenSheet {
    explicit TOpenSheet(TRefreshTimeList& list, bool offerOverrun = true)
        : Sheet(nullptr, &list, offerOverrun)
    {
        EXPECT_TRUE(Sheet.Create());
    }

    HWND Page(int index) const { return Sheet.GetPages()[std::size_t(index)]->GetHandle(); }
    // The control of the group's row of a column (IDE_REFRESH_NAME ...);
    // the group's page is shown first.
    HWND Row(int group, int column)
    {
        const int page = group / TRefreshGroupPage::RowCount;
        if (Page(page) == nullptr)
            Sheet.SelectPage(page);
        return GetDlgItem(Page(page), column + group % TRefreshGroupPage::RowCount);
    }
    void Enter(int group, int column, const char* text)
    {
        SetWindowTextA(Row(group, column), text);
    }
    bool Ok()
    {
        Press(Sheet, IDOK);
        return !Sheet.IsWindow() && Sheet.GetReturnValue() == IDOK;
    }

    TRefreshListSheet Sheet;
};

} // namespace

// Each row shows its group's name, scan rate and freshness; the unit lists
// offer every unit up to Months but Weeks; the overrun option shows, with
// the list's setting, only on the first page of a sheet that offers it.
TEST(RefreshListSheet, PagesShowTheGroups)
{
    TGroups groups;
    groups.List.SetOverrunNotification(1);
    TOpenSheet open(groups.List);
    EXPECT_EQ(open.Sheet.GetCaption(), "Refresh Times");
    EXPECT_EQ(SheetTabText(open.Sheet.GetHandle(), 0), "Groups 0 - 6");
    EXPECT_EQ(SheetTabText(open.Sheet.GetHandle(), 1), "Groups 7 - 13");

    const struct {
        int Group;
        const char* Name;
        const char* Scan;
        const char* ScanUnit;
        const char* Freshness;
        const char* FreshnessUnit;
    } rows[] = {
        {0, "Group 0", "1", "Seconds", "1", "Seconds"},
        {2, "Fast", "250", "Milliseconds", "2", "Seconds"},
        {6, "Group 6", "1", "Seconds", "1", "Seconds"},
        {9, "Slow", "5", "Minutes", "10", "Minutes"},
        {13, "Group 13", "1", "Seconds", "1", "Seconds"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Group);
        EXPECT_EQ(TextOf(open.Row(row.Group, IDE_REFRESH_NAME)), row.Name);
        EXPECT_EQ(TextOf(open.Row(row.Group, IDE_REFRESH_SCAN_VALUE)), row.Scan);
        EXPECT_EQ(ComboSelection(open.Row(row.Group, IDC_REFRESH_SCAN_UNIT)), row.ScanUnit);
        EXPECT_EQ(TextOf(open.Row(row.Group, IDE_REFRESH_FRESHNESS_VALUE)), row.Freshness);
        EXPECT_EQ(ComboSelection(open.Row(row.Group, IDC_REFRESH_FRESHNESS_UNIT)),
                  row.FreshnessUnit);
    }
    const TStrings units = {"Milliseconds", "Seconds", "Minutes", "Hours", "Days", "Months"};
    for (const int column : {IDC_REFRESH_SCAN_UNIT, IDC_REFRESH_FRESHNESS_UNIT})
        EXPECT_EQ(ComboEntries(open.Row(4, column)), units);

    EXPECT_TRUE(IsShown(GetDlgItem(open.Page(0), IDX_REFRESH_OVERRUN)));
    EXPECT_EQ(IsDlgButtonChecked(open.Page(0), IDX_REFRESH_OVERRUN), UINT(BST_CHECKED));
    EXPECT_FALSE(IsShown(GetDlgItem(open.Page(SecondPage), IDX_REFRESH_OVERRUN)));

    TOpenSheet withoutOption(groups.List, false);
    EXPECT_FALSE(IsShown(GetDlgItem(withoutOption.Page(0), IDX_REFRESH_OVERRUN)));
}

// A scan rate must be a whole number above 0, at most 24 hours for the
// units up to Hours, 31 Days, 7 Weeks (a unit only a group that has it
// keeps, as the lists do not offer it) or 1 Month. The longest rate of each
// unit is taken. Each other rate is entered in turn into one open sheet:
// its refusal keeps the sheet open, with the focus at the value, and the
// group as it was. (A sheet per rate would make sixteen sheets, each of
// forty controls, which a busy machine takes long to create.)
TEST(RefreshListSheet, OkChecksTheScanRates)
{
    const struct {
        const char* Value;
        const char* Unit;
    } accepted[] = {
        {"24", "Hours"}, {"86400", "Seconds"}, {"1440", "Minutes"},
        {"31", "Days"},  {"1", "Months"},      {"7", "Weeks"},
    };
    {
        TGroups groups;
        // Each rate in a row of its own, on the first page.
        for (int group = 0; group < int(std::size(accepted)); ++group)
            if (std::string(accepted[group].Unit) == "Weeks")
                groups.Group(group).SetScanUnit(TimerUnit::Weeks);
        TOpenSheet open(groups.List);
        for (int group = 0; group < int(std::size(accepted)); ++group) {
            open.Enter(group, IDE_REFRESH_NAME, ("Rate " + std::to_string(group)).c_str());
            open.Enter(group, IDE_REFRESH_SCAN_VALUE, accepted[group].Value);
            if (std::string(accepted[group].Unit) != "Weeks")
                ChooseEntry(open.Row(group, IDC_REFRESH_SCAN_UNIT), accepted[group].Unit);
        }
        BalloonRecorder balloons;
        MessageBoxRecorder boxes;
        EXPECT_TRUE(open.Ok());
        EXPECT_TRUE(balloons.Calls().empty());
        EXPECT_TRUE(boxes.Calls().empty());
        for (int group = 0; group < int(std::size(accepted)); ++group) {
            const auto& c = accepted[group];
            SCOPED_TRACE(std::string(c.Value) + " " + c.Unit);
            TimerUnit unit;
            ASSERT_TRUE(unit.SetByName(c.Unit));
            EXPECT_EQ(NameOf(groups.Group(group)), "Rate " + std::to_string(group));
            EXPECT_EQ(groups.Group(group).GetScanValue(), std::stoi(c.Value));
            EXPECT_EQ(groups.Group(group).GetScanUnit(), unit.Get());
        }
    }

    enum TRefusal { Balloon, Box };
    const struct {
        const char* Value;
        const char* Unit;
        TRefusal Refusal;
        const char* Text;
    } refused[] = {
        {"25", "Hours", Box, "Refresh Time ( Value * Unit ) is greater than 24 Hours"},
        {"1441", "Minutes", Box, "Refresh Time ( Value * Unit ) is greater than 24 Hours"},
        {"86401", "Seconds", Box, "Refresh Time ( Value * Unit ) is greater than 24 Hours"},
        {"99999", "Hours", Box, "Refresh Time ( Value * Unit ) is greater than 24 Hours"},
        {"32", "Days", Box, "31 Day maximum"},
        {"2", "Months", Box, "1 Month maximum"},
        {"8", "Weeks", Box, "7 Week maximum"},
        {"0", "Seconds", Balloon, "Scan Rates must be > 0"},
        {"", "Seconds", Balloon, "Integer required"},
        {"1x", "Seconds", Balloon, "Integer expected"},
    };
    // Group 3 has Weeks, which its unit list does not show: a rate of
    // another unit chooses that unit, a rate in Weeks leaves the list
    // without a choice.
    TGroups groups;
    groups.Group(3).SetScanUnit(TimerUnit::Weeks);
    TOpenSheet open(groups.List);
    open.Enter(3, IDE_REFRESH_NAME, "Boiler");
    const HWND scanValue = open.Row(3, IDE_REFRESH_SCAN_VALUE);
    const HWND scanUnit = open.Row(3, IDC_REFRESH_SCAN_UNIT);
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.Value) + " " + c.Unit);
        open.Enter(3, IDE_REFRESH_SCAN_VALUE, c.Value);
        if (std::string(c.Unit) == "Weeks")
            SendMessageA(scanUnit, CB_SETCURSEL, WPARAM(-1), 0);
        else
            ChooseEntry(scanUnit, c.Unit);
        BalloonRecorder balloons;
        MessageBoxRecorder boxes;
        ASSERT_FALSE(open.Ok());
        EXPECT_EQ(balloons.Calls().size(), c.Refusal == Balloon ? 1u : 0u);
        EXPECT_EQ(boxes.Calls().size(), c.Refusal == Box ? 1u : 0u);
        if (c.Refusal == Balloon && !balloons.Calls().empty()) {
            EXPECT_EQ(Narrow(balloons.Calls()[0].Text), c.Text);
            EXPECT_EQ(Narrow(balloons.Calls()[0].Title), "Value");
            EXPECT_EQ(balloons.Calls()[0].Control, scanValue);
        }
        if (c.Refusal == Box && !boxes.Calls().empty()) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Text);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Boiler");
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        }
        EXPECT_EQ(GetFocus(), scanValue);
        EXPECT_EQ(NameOf(groups.Group(3)), "Group 3");
        EXPECT_EQ(groups.Group(3).GetScanValue(), 1);
        EXPECT_EQ(groups.Group(3).GetScanUnit(), TimerUnit::Weeks);
    }
}

// The freshness is stored as entered, its value read as the scan value is
// and held to no other rule; Cancel stores nothing.
TEST(RefreshListSheet, FreshnessIsStoredAsEntered)
{
    const struct {
        const char* Value;
        const char* Unit;
        const char* Refusal; // null when stored
    } cases[] = {
        {"7", "Minutes", nullptr},
        {"0", "Milliseconds", nullptr},
        {"99999", "Months", nullptr},
        {"", "Seconds", "Integer required"},
        {"-1", "Seconds", "Integer must be 0 or greater"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Value) + " " + c.Unit);
        TGroups groups;
        TOpenSheet open(groups.List);
        open.Enter(12, IDE_REFRESH_FRESHNESS_VALUE, c.Value);
        ChooseEntry(open.Row(12, IDC_REFRESH_FRESHNESS_UNIT), c.Unit);
        BalloonRecorder balloons;
        EXPECT_EQ(open.Ok(), c.Refusal == nullptr);
        if (c.Refusal == nullptr) {
            EXPECT_EQ(groups.Group(12).GetFreshnessValue(), std::stoi(c.Value));
            TimerUnit unit;
            EXPECT_TRUE(unit.SetByName(c.Unit));
            EXPECT_EQ(groups.Group(12).GetFreshnessUnit(), unit.Get());
            continue;
        }
        ASSERT_EQ(balloons.Calls().size(), 1u);
        EXPECT_EQ(Narrow(balloons.Calls()[0].Text), c.Refusal);
        EXPECT_EQ(balloons.Calls()[0].Control, open.Row(12, IDE_REFRESH_FRESHNESS_VALUE));
        EXPECT_EQ(groups.Group(12).GetFreshnessValue(), 1);
    }

    TGroups groups;
    TOpenSheet open(groups.List);
    open.Enter(2, IDE_REFRESH_FRESHNESS_VALUE, "9");
    Press(open.Sheet, IDCANCEL);
    EXPECT_EQ(open.Sheet.GetReturnValue(), IDCANCEL);
    EXPECT_EQ(groups.Group(2).GetFreshnessValue(), 2);
}

// No two groups may share a name, ignoring case, whether both are on one
// page or one is on a page never shown; the first name that another group
// has is reported at its row, whose first 16 characters are selected.
TEST(RefreshListSheet, OkRefusesANameTwice)
{
    const struct {
        const char* What;
        int Group;
        const char* Name;
        int Other; // -1: none typed
        const char* OtherName;
        int Reported; // -1: accepted
    } cases[] = {
        {"one on each page", 2, "Fast", 9, "fast", 2},
        {"both on the first page", 5, "FAST", -1, nullptr, 2},
        {"both on the second page", 12, "slow", -1, nullptr, 9},
        {"one on a page never shown", 0, "group 8", -1, nullptr, 0},
        {"names that only begin alike", 2, "Fast", 9, "Faster", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TGroups groups;
        TOpenSheet open(groups.List);
        open.Enter(c.Group, IDE_REFRESH_NAME, c.Name);
        if (c.Other >= 0)
            open.Enter(c.Other, IDE_REFRESH_NAME, c.OtherName);
        MessageBoxRecorder boxes;
        EXPECT_EQ(open.Ok(), c.Reported < 0);
        if (c.Reported < 0) {
            EXPECT_EQ(NameOf(groups.Group(c.Group)), c.Name);
            EXPECT_EQ(NameOf(groups.Group(c.Other)), c.OtherName);
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const HWND name = open.Row(c.Reported, IDE_REFRESH_NAME);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "A Refresh Time already been the name:\n" + TextOf(name));
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Name");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
        EXPECT_EQ(GetFocus(), name);
        DWORD start = 1;
        DWORD end = 0;
        SendMessageA(name, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, DWORD(TextOf(name).size()));
    }
}

// The first page stores the overrun option only when the sheet offers it.
TEST(RefreshListSheet, OverrunOptionIsStoredWhenOffered)
{
    const struct {
        bool Offered;
        int Before;
        UINT Box;
        int After;
    } cases[] = {
        {true, 0, BST_CHECKED, 1},
        {true, 1, BST_UNCHECKED, 0},
        {false, 1, BST_UNCHECKED, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offered << " " << c.Before);
        TGroups groups;
        groups.List.SetOverrunNotification(c.Before);
        TOpenSheet open(groups.List, c.Offered);
        CheckDlgButton(open.Page(0), IDX_REFRESH_OVERRUN, c.Box);
        EXPECT_TRUE(open.Ok());
        EXPECT_EQ(groups.List.GetOverrunNotification(), c.After);
    }
}

// The Help button opens the refresh groups' topic.
TEST(RefreshListSheet, HelpOpensItsTopic)
{
    TGroups groups;
    TOpenSheet open(groups.List);
    HtmlHelpRecorder help;
    Press(open.Sheet, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(84997));
    EXPECT_EQ(help.Calls()[0].File, HelpFilePath);
}

// The sheet is placed by the project's dialog-centring option.
TEST(RefreshListSheet, SheetIsPlacedByTheProjectsOption)
{
    struct CentredProject : testing_support::TestProject {
        RECT DialogCentringRect() const override { return {100, 50, 500, 450}; }
    } project;
    TGroups groups;
    TOpenSheet open(groups.List);
    const HWND sheet = open.Sheet.GetHandle();
    RECT box = {};
    GetWindowRect(sheet, &box);
    EXPECT_EQ((box.left + box.right) / 2, 300);
    EXPECT_EQ((box.top + box.bottom) / 2, 250);
}
