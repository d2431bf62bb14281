// The runtime setup sheet's Control Engine page inside a sheet of the
// test's own, and the clock synchronisation dialog on a registry of the
// test's own: the hour table both ways, the checks of days, hour, minute and
// timeout, the synchronisation computer, the next synchronisation time
// counted from a clock the test sets, and help.

#include "dialogs/settings/RuntimeSetupPage2.h"
#include "dialogs/settings/SynchDialog.h"

#include "foundation/system/Help.h"
#include "foundation/system/Registry.h"
#include "foundation/text/VantikString.h"
#include "owl/Validator.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/settings/RuntimeSetupPage2Ids.h"
#include "resources/dialogs/settings/SynchDialogIds.h"

#include "project/RegistrySandbox.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/NetworkFeed.h"
#include "support/SynchTestClock.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using testing_support::Click;
using testing_support::ComboSelection;
using testing_support::Press;
using testing_support::SynchTestClock;
using testing_support::TextOf;

namespace {

constexpr const char* Rts2BalloonTitle = "Synchronize Control Engine Clocks";
constexpr const char* SynchDialogBalloonTitle = "Synchronize Control Engine Time";
// 30 December 2026, a Wednesday.
constexpr SYSTEMTIME SynchPageNow = {2026, 12, 3, 30, 9, 15, 20, 0};

// The validator's messages, recorded instead of shown.
std::vector<std::string> SynchValidatorMessages;

void RecordSynchValidatorMessage(HWND, const char* text, const char*)
{
    SynchValidatorMessages.push_back(text);
}

struct TSynchValidatorRecorder {
    TSynchValidatorRecorder()
    {
        SynchValidatorMessages.clear();
        owl::SetValidatorErrorReporter(&RecordSynchValidatorMessage);
    }
    ~TSynchValidatorRecorder() { owl::SetValidatorErrorReporter(nullptr); }
};

// The page alone in a sheet of the test's, open and modeless, on the copy.
struct TControlEnginePage {
    explicit TControlEnginePage(TRunTimeSetup& copy)
        : Sheet(nullptr, "Runtime Setup", 0, false, PSH_NOAPPLYNOW | PSH_HASHELP),
          Page(&Sheet, &copy)
    {
        EXPECT_TRUE(Sheet.Create());
    }
    ~TControlEnginePage() { Sheet.Destroy(); }

    HWND Item(int id) const { return GetDlgItem(Page.GetHandle(), id); }
    void Enter(int id, const char* text) const { SetWindowTextA(Item(id), text); }
    void SetCheck(int id, bool checked) const
    {
        SendMessageA(Item(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    bool IsChecked(int id) const
    {
        return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    void ChooseAmPm(const char* text) const
    {
        SendMessageA(Item(IDC_SYNCH_AM_PM), CB_SELECTSTRING, WPARAM(-1), LPARAM(text));
    }
    bool Ok()
    {
        Press(Sheet, IDOK);
        return !Sheet.IsWindow() && Sheet.GetReturnValue() == IDOK;
    }

    owl::TPropertySheet Sheet;
    TRuntimeSetupPage2 Page;
};

// The synchronisation values of a registry sandbox.
DWORD StoredSynchValue(const char* name)
{
    DWORD value = 0xFFFFFFFF;
    ReadRegistryDword(TRunTimeSetup::RuntimeKey, name, &value);
    return value;
}

} // namespace

// A stored hour of 0 to 23 shows as 1 to 12 with AM or PM, the minute with
// two digits; applied unchanged it stores the same hour. Typed hours store
// 12 PM as 12, 12 AM as 0 and 5 PM as 17. The next synchronisation time is
// counted from now, also while auto synchronisation is off.
TEST(RuntimeSetupPage2, HourTableBothWays)
{
    TRegistrySandbox registry;
    const SynchTestClock clock(SynchPageNow);
    const struct {
        std::uint32_t Stored;
        const char* Hour;
        const char* AmPm;
    } shown[] = {{0, "12", "AM"},  {1, "1", "AM"},  {11, "11", "AM"},
                 {12, "12", "PM"}, {13, "1", "PM"}, {23, "11", "PM"}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.Stored);
        TRunTimeSetup copy;
        copy.SynchHour = c.Stored;
        copy.SynchMinute = 5;
        copy.SynchDays = 5;
        TControlEnginePage open(copy);
        EXPECT_EQ(TextOf(open.Item(IDE_SYNCH_HOUR)), c.Hour);
        EXPECT_EQ(ComboSelection(open.Item(IDC_SYNCH_AM_PM)), c.AmPm);
        EXPECT_EQ(TextOf(open.Item(IDE_SYNCH_MINUTE)), "05");
        EXPECT_EQ(TextOf(open.Item(IDE_SYNCH_DAYS)), "5");
        EXPECT_FALSE(IsWindowEnabled(open.Item(IDE_SYNCH_HOUR)));
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(copy.SynchHour, c.Stored);
        EXPECT_EQ(copy.SynchMinute, 5u);
        EXPECT_EQ(copy.SynchDays, 5u);
        EXPECT_EQ(copy.SynchDate.wYear, 2027);
        EXPECT_EQ(copy.SynchDate.wMonth, 1);
        EXPECT_EQ(copy.SynchDate.wDay, 4);
        EXPECT_EQ(copy.SynchDate.wDayOfWeek, 1);
        EXPECT_EQ(copy.SynchDate.wHour, c.Stored);
        EXPECT_EQ(copy.SynchDate.wMinute, 5);
    }
    const struct {
        const char* Hour;
        const char* AmPm;
        std::uint32_t Stored;
    } typed[] = {
        {"12", "PM", 12}, {"12", "AM", 0}, {"5", "PM", 17}, {"5", "AM", 5}, {"11", "PM", 23}};
    for (const auto& c : typed) {
        SCOPED_TRACE(std::string(c.Hour) + " " + c.AmPm);
        TRunTimeSetup copy;
        TControlEnginePage open(copy);
        open.Enter(IDE_SYNCH_HOUR, c.Hour);
        open.ChooseAmPm(c.AmPm);
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(copy.SynchHour, c.Stored);
    }
}

// Days 1 to 99, hour 1 to 12 and minute 0 to 59 (the message names 1): a
// refusal is an error balloon at the field, which gets the focus, and keeps
// the sheet open. The fields are checked while they are disabled too.
TEST(RuntimeSetupPage2, SynchFieldsAreChecked)
{
    TRegistrySandbox registry;
    const struct {
        int Field;
        const char* Text;
        const char* Refusal;
    } cases[] = {
        {IDE_SYNCH_DAYS, "", "Days must be between 1 and 99"},
        {IDE_SYNCH_DAYS, "0", "Days must be between 1 and 99"},
        {IDE_SYNCH_DAYS, "99", nullptr},
        {IDE_SYNCH_HOUR, "0", "Hour must be between 1 and 12"},
        {IDE_SYNCH_HOUR, "13", "Hour must be between 1 and 12"},
        {IDE_SYNCH_HOUR, "x", "Hour must be between 1 and 12"},
        {IDE_SYNCH_MINUTE, "60", "Minutes must be between 1 and 59"},
        {IDE_SYNCH_MINUTE, "-1", "Minutes must be between 1 and 59"},
        {IDE_SYNCH_MINUTE, "0", nullptr},
        {IDE_SYNCH_MINUTE, "59", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Field) + " \"" + c.Text + "\"");
        TRunTimeSetup copy;
        TControlEnginePage open(copy);
        Click(open.Item(IDX_RTS2_AUTO_SYNCH));
        open.Enter(c.Field, c.Text);
        BalloonRecorder balloons;
        if (c.Refusal == nullptr) {
            EXPECT_TRUE(open.Ok());
            EXPECT_TRUE(balloons.Calls().empty());
            continue;
        }
        EXPECT_FALSE(open.Ok());
        balloons.ExpectOnlyError(open.Item(c.Field), Rts2BalloonTitle, c.Refusal);
        EXPECT_EQ(GetFocus(), open.Item(c.Field));
    }
    TRunTimeSetup copy;
    TControlEnginePage open(copy);
    open.Enter(IDE_SYNCH_MINUTE, "60");
    BalloonRecorder balloons;
    EXPECT_FALSE(open.Ok());
    balloons.ExpectOnlyError(open.Item(IDE_SYNCH_MINUTE), Rts2BalloonTitle,
                             "Minutes must be between 1 and 59");
}

// The timeout is refused outside 1 to 300 with the validator's message and
// the focus on the field; inside, the number is stored.
TEST(RuntimeSetupPage2, TimeoutIsCheckedAndStored)
{
    TRegistrySandbox registry;
    const struct {
        const char* Text;
        bool Accepted;
        int Stored;
    } cases[] = {
        {"0", false, 3}, {"301", false, 3}, {"", false, 3}, {"1", true, 1}, {"300", true, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TRunTimeSetup copy;
        TControlEnginePage open(copy);
        EXPECT_EQ(TextOf(open.Item(IDE_RTS2_TIMEOUT)), "3");
        open.Enter(IDE_RTS2_TIMEOUT, c.Text);
        const TSynchValidatorRecorder messages;
        EXPECT_EQ(open.Ok(), c.Accepted);
        EXPECT_EQ(copy.ReadWriteTimeout, c.Stored);
        if (c.Accepted) {
            EXPECT_TRUE(SynchValidatorMessages.empty());
            continue;
        }
        EXPECT_EQ(SynchValidatorMessages,
                  std::vector<std::string>{"Value is not in the range 1 to 300."});
        EXPECT_EQ(GetFocus(), open.Item(IDE_RTS2_TIMEOUT));
    }
}

// Each check box shows its option and stores it back; auto synchronisation
// enables the synchronisation fields as it is clicked.
TEST(RuntimeSetupPage2, CheckBoxesShowAndStoreTheirOptions)
{
    TRegistrySandbox registry;
    const struct {
        int Id;
        int TRunTimeSetup::*Option;
    } flags[] = {
        {IDX_RTS2_COLOR_CHANGE, &TRunTimeSetup::EnableColorChange},
        {IDX_RTS2_AUTO_SYNCH, &TRunTimeSetup::EnableAutoSynchronization},
        {IDX_RTS2_TOOLTIPS, &TRunTimeSetup::AllowRuntimeTooltips},
        {IDX_RTS2_HINT_ONLY, &TRunTimeSetup::OnlyShowHintText},
    };
    for (const auto& flag : flags) {
        for (const int value : {0, 1}) {
            SCOPED_TRACE(std::to_string(flag.Id) + " " + std::to_string(value));
            TRunTimeSetup copy;
            copy.*flag.Option = value;
            TControlEnginePage open(copy);
            EXPECT_EQ(open.IsChecked(flag.Id), value != 0);
            open.SetCheck(flag.Id, value == 0);
            ASSERT_TRUE(open.Ok());
            EXPECT_EQ(copy.*flag.Option, value == 0 ? 1 : 0);
        }
    }
    TRunTimeSetup copy;
    copy.SynchAtRuntimeStart = 1;
    TControlEnginePage open(copy);
    EXPECT_TRUE(open.IsChecked(IDX_RTS2_SYNCH_AT_START));
    open.SetCheck(IDX_RTS2_SYNCH_AT_START, false);
    for (const bool on : {true, false}) {
        Click(open.Item(IDX_RTS2_AUTO_SYNCH));
        for (const int field : {IDE_SYNCH_DAYS, IDE_SYNCH_HOUR, IDE_SYNCH_MINUTE, IDC_SYNCH_AM_PM})
            EXPECT_EQ(IsWindowEnabled(open.Item(field)) != 0, on) << field;
    }
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(copy.SynchAtRuntimeStart, 0u);
}

// A stored computer shows "Remote Computer" with its name; "Local Computer"
// and OK clear it. Clicking "Remote Computer" browses the network: Cancel
// keeps the field, a chosen computer fills it, and OK stores the field.
TEST(RuntimeSetupPage2, SynchComputerLocalOrRemote)
{
    TRegistrySandbox registry;
    {
        TRunTimeSetup copy;
        copy.SynchWithComputer = std::make_unique<TVantikString>("PLC7");
        TControlEnginePage open(copy);
        EXPECT_TRUE(open.IsChecked(IDR_RTS2_REMOTE));
        EXPECT_FALSE(open.IsChecked(IDR_RTS2_LOCAL));
        EXPECT_EQ(TextOf(open.Item(IDE_RTS2_COMPUTER)), "PLC7");
        Click(open.Item(IDR_RTS2_LOCAL));
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(copy.SynchWithComputer->Length(), 0);
        TControlEnginePage reopened(copy);
        EXPECT_TRUE(reopened.IsChecked(IDR_RTS2_LOCAL));
    }
    const testing_support::NetworkFeed network(
        testing_support::NetworkFeed::TGroups{{"PLANT", {"\\\\SCADA1"}}});
    TRunTimeSetup copy;
    TControlEnginePage open(copy);
    EXPECT_TRUE(open.IsChecked(IDR_RTS2_LOCAL));
    open.Enter(IDE_RTS2_COMPUTER, "KEPT");
    {
        const testing_support::WhenShown cancel("Choose Logging Computer",
                                                [](HWND browser) { Press(browser, IDCANCEL); });
        Click(open.Item(IDR_RTS2_REMOTE));
        EXPECT_TRUE(cancel.Done());
    }
    EXPECT_EQ(TextOf(open.Item(IDE_RTS2_COMPUTER)), "KEPT");
    EXPECT_TRUE(open.IsChecked(IDR_RTS2_REMOTE));
    {
        const testing_support::WhenShown choose("Choose Logging Computer", [](HWND browser) {
            testing_support::ChooseNetworkComputer(browser, "PLANT", "\\\\SCADA1");
        });
        // A click on the checked button browses again.
        Click(open.Item(IDR_RTS2_REMOTE));
        EXPECT_TRUE(choose.Done());
    }
    EXPECT_EQ(TextOf(open.Item(IDE_RTS2_COMPUTER)), "\\\\SCADA1");
    open.Enter(IDE_RTS2_COMPUTER, "SCADA2");
    ASSERT_TRUE(open.Ok());
    EXPECT_STREQ(copy.SynchWithComputer->GetText(), "SCADA2");
}

// The sheet's Help button opens the runtime setup topic.
TEST(RuntimeSetupPage2, HelpOpensTheRuntimeSetupTopic)
{
    TRegistrySandbox registry;
    TRunTimeSetup copy;
    TControlEnginePage open(copy);
    HtmlHelpRecorder help;
    Press(open.Sheet, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(137217));
    EXPECT_EQ(help.Calls()[0].File, HelpFilePath);
}

namespace {

// The dialog open, modeless.
struct TOpenSynchDialog {
    TOpenSynchDialog() : Dialog(nullptr) { EXPECT_TRUE(Dialog.Create()); }

    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Ok()
    {
        Press(Dialog, IDOK);
        return !Dialog.IsWindow();
    }

    TSynchDialog Dialog;
};

} // namespace

// The registry's values, each missing or out of range one replaced by its
// default; a stored 0 hour shows as 12 PM. Days of 200 are shown and then
// refused by OK.
TEST(SynchDialog, ShowsTheRegistryValuesCorrected)
{
    const struct {
        std::vector<std::pair<const char*, DWORD>> Stored;
        const char* Days;
        const char* Hour;
        const char* Minute;
        const char* AmPm;
        bool AtStart;
    } cases[] = {
        {{}, "7", "12", "00", "PM", false},
        {{{"SynchHour", 0}, {"SynchMinute", 60}, {"SynchDays", 0}, {"SynchRTStart", 2}},
         "7",
         "12",
         "00",
         "PM",
         false},
        {{{"SynchHour", 17}, {"SynchMinute", 9}, {"SynchDays", 30}, {"SynchRTStart", 1}},
         "30",
         "5",
         "09",
         "PM",
         true},
        {{{"SynchHour", 11}, {"SynchDays", 365}}, "365", "11", "00", "AM", false},
        {{{"SynchHour", 24}, {"SynchDays", 200}}, "200", "12", "00", "PM", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Days);
        TRegistrySandbox registry;
        for (const auto& [name, value] : c.Stored)
            ASSERT_EQ(WriteRegistryDword(TRunTimeSetup::RuntimeKey, name, value), 1);
        TOpenSynchDialog open;
        EXPECT_EQ(open.Dialog.GetCaption(), "Synchronize Control Engine Time");
        EXPECT_EQ(TextOf(open.Item(IDE_SYNCH_DAYS)), c.Days);
        EXPECT_EQ(TextOf(open.Item(IDE_SYNCH_HOUR)), c.Hour);
        EXPECT_EQ(TextOf(open.Item(IDE_SYNCH_MINUTE)), c.Minute);
        EXPECT_EQ(ComboSelection(open.Item(IDC_SYNCH_AM_PM)), c.AmPm);
        EXPECT_EQ(SendMessageA(open.Item(IDX_SYNCH_AT_START), BM_GETCHECK, 0, 0) == BST_CHECKED,
                  c.AtStart);
    }
    TRegistrySandbox registry;
    ASSERT_EQ(WriteRegistryDword(TRunTimeSetup::RuntimeKey, "SynchDays", 200), 1);
    TOpenSynchDialog open;
    BalloonRecorder balloons;
    EXPECT_FALSE(open.Ok());
    balloons.ExpectOnlyError(open.Item(IDE_SYNCH_DAYS), SynchDialogBalloonTitle,
                             "Days must be between 1 and 99");
    EXPECT_EQ(StoredSynchValue("SynchDays"), 200u);
}

// OK writes the four values and the next synchronisation time counted from
// now; 12 with AM stores 12, as 12 PM does. A refused field writes nothing.
TEST(SynchDialog, OkWritesTheRegistry)
{
    const SynchTestClock clock({2024, 2, 3, 28, 8, 0, 0, 0});
    const struct {
        const char* Hour;
        const char* AmPm;
        DWORD Stored;
    } cases[] = {{"12", "AM", 12}, {"12", "PM", 12}, {"5", "PM", 17}, {"5", "AM", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Hour) + " " + c.AmPm);
        TRegistrySandbox registry;
        TOpenSynchDialog open;
        SetWindowTextA(open.Item(IDE_SYNCH_DAYS), "1");
        SetWindowTextA(open.Item(IDE_SYNCH_HOUR), c.Hour);
        SetWindowTextA(open.Item(IDE_SYNCH_MINUTE), "0");
        SendMessageA(open.Item(IDC_SYNCH_AM_PM), CB_SELECTSTRING, WPARAM(-1), LPARAM(c.AmPm));
        SendMessageA(open.Item(IDX_SYNCH_AT_START), BM_SETCHECK, BST_CHECKED, 0);
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(StoredSynchValue("SynchHour"), c.Stored);
        EXPECT_EQ(StoredSynchValue("SynchMinute"), 0u);
        EXPECT_EQ(StoredSynchValue("SynchDays"), 1u);
        EXPECT_EQ(StoredSynchValue("SynchRTStart"), 1u);
        SYSTEMTIME next = {};
        ASSERT_EQ(ReadRegistryValue(TRunTimeSetup::RuntimeKey, "SynchDate", &next, sizeof next), 1);
        EXPECT_EQ(next.wYear, 2024);
        EXPECT_EQ(next.wMonth, 2);
        EXPECT_EQ(next.wDay, 29);
        EXPECT_EQ(next.wDayOfWeek, 4);
        EXPECT_EQ(next.wHour, c.Stored);
    }
    TRegistrySandbox registry;
    TOpenSynchDialog open;
    SetWindowTextA(open.Item(IDE_SYNCH_MINUTE), "60");
    BalloonRecorder balloons;
    EXPECT_FALSE(open.Ok());
    balloons.ExpectOnlyError(open.Item(IDE_SYNCH_MINUTE), SynchDialogBalloonTitle,
                             "Minutes must be between 1 and 59");
    EXPECT_EQ(StoredSynchValue("SynchHour"), 0xFFFFFFFFu);
    EXPECT_EQ(open.Dialog.GetHelpContextId(-1), 0);
}
