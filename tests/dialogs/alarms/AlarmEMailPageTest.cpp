// The alarming setup's Email page in a kit property sheet of its own: the
// enabling and mode rules, what the set-up shows, what OK stores (the
// chosen points emptied outside mode 1, the threshold read in mode 2), and
// the point choice and recipients it opens on the setup.

#include "dialogs/alarms/AlarmEMailPage.h"

#include "alarms/AlarmingSetup.h"
#include "owl/PropertySheet.h"
#include "resources/dialogs/alarms/AlarmEMailPageIds.h"
#include "resources/dialogs/alarms/ChooseEMailAlarmPointsDlgIds.h"
#include "resources/dialogs/alarms/ConfigureEMailDialogIds.h"
#include "resources/dialogs/alarms/EMailOptionsDialogIds.h"

#include "AlarmSetupPageHost.h"
#include "EmailPointsTesting.h"
#include "support/DialogDriving.h"
#include "support/FocusRecorder.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testing_support::Click;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

using EmailPageHost = TAlarmSetupPageHost<TAlarmEMailPage>;

bool EmailItemEnabled(const EmailPageHost& host, int id)
{
    return IsWindowEnabled(host.Item(id)) != FALSE;
}

bool EmailItemChecked(const EmailPageHost& host, int id)
{
    return SendMessageA(host.Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

HWND EmailSheetOk(const EmailPageHost& host) { return GetDlgItem(host.Sheet.GetHandle(), IDOK); }

// Every id the enabling box governs.
const std::vector<int> EmailPageControls = {
    IDG_EMP_OPTIONS,       IDR_EMP_ALL_POINTS, IDR_EMP_CHOSEN_POINTS, IDR_EMP_PRIORITY_POINTS,
    IDE_EMP_THRESHOLD,     IDB_EMP_CHOOSE,     IDG_EMP_DETAILS,       IDX_EMP_STATE,
    IDX_EMP_VALUE,         IDX_EMP_COMMENT,    IDX_EMP_PRIORITY,      IDB_EMP_SEND_TO,
    IDX_EMP_WARNING_STATE, IDB_EMP_CONFIGURE};

// With e-mail off every control but the box is off, "Choose..." and the
// threshold included, whatever the mode; checking the box turns them on
// with the mode's rule for those two; clearing it turns them off again.
TEST(AlarmEMailPageTest, EnablingBoxGovernsEveryControlWhateverTheMode)
{
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        TAlarmingSetup setup;
        setup.Options.SendEmailFor = mode;
        EmailPageHost host(setup);
        EXPECT_TRUE(EmailItemEnabled(host, IDX_EMP_ENABLED));
        for (const int id : EmailPageControls)
            EXPECT_FALSE(EmailItemEnabled(host, id)) << id;
        Click(host.Item(IDX_EMP_ENABLED));
        for (const int id : EmailPageControls) {
            const bool expected = id == IDB_EMP_CHOOSE ? mode == 1
                : id == IDE_EMP_THRESHOLD              ? mode == 2
                                                       : true;
            EXPECT_EQ(EmailItemEnabled(host, id), expected) << id;
        }
        Click(host.Item(IDX_EMP_ENABLED));
        for (const int id : EmailPageControls)
            EXPECT_FALSE(EmailItemEnabled(host, id)) << id;
    }
}

TEST(AlarmEMailPageTest, SetupShowsTheFieldsAndOkStoresThem)
{
    TAlarmingSetup setup;
    setup.Options.AlarmPointEmailEnabled = 1;
    setup.Options.SendEmailFor = 2;
    setup.Options.EmailPriorityThreshold = -250;
    setup.Options.IncludeState = 0;
    setup.Options.IncludeValue = 1;
    setup.Options.IncludeComment = 0;
    setup.Options.IncludePriority = 7;
    setup.Options.IncludeWarningState = 1;
    setup.ChosenAlarmPoints = {4, 5};
    EmailPageHost host(setup);
    EXPECT_EQ(testing_support::SheetTabText(host.Sheet.GetHandle(), 0), "Email");
    EXPECT_TRUE(EmailItemChecked(host, IDX_EMP_ENABLED));
    EXPECT_FALSE(EmailItemChecked(host, IDR_EMP_ALL_POINTS));
    EXPECT_FALSE(EmailItemChecked(host, IDR_EMP_CHOSEN_POINTS));
    EXPECT_TRUE(EmailItemChecked(host, IDR_EMP_PRIORITY_POINTS));
    EXPECT_EQ(TextOf(host.Item(IDE_EMP_THRESHOLD)), "-250");
    const std::vector<std::pair<int, bool>> boxes = {{IDX_EMP_STATE, false},
                                                     {IDX_EMP_VALUE, true},
                                                     {IDX_EMP_COMMENT, false},
                                                     {IDX_EMP_PRIORITY, true},
                                                     {IDX_EMP_WARNING_STATE, true}};
    for (const auto& [id, checked] : boxes)
        EXPECT_EQ(EmailItemChecked(host, id), checked) << id;
    Click(host.Item(IDX_EMP_STATE));
    Click(host.Item(IDX_EMP_PRIORITY));
    ASSERT_TRUE(host.Ok());
    EXPECT_EQ(setup.Options.AlarmPointEmailEnabled, 1);
    EXPECT_EQ(setup.Options.SendEmailFor, 2);
    EXPECT_EQ(setup.Options.EmailPriorityThreshold, -250);
    EXPECT_EQ(setup.Options.IncludeState, 1);
    EXPECT_EQ(setup.Options.IncludeValue, 1);
    EXPECT_EQ(setup.Options.IncludeComment, 0);
    EXPECT_EQ(setup.Options.IncludePriority, 0);
    EXPECT_EQ(setup.Options.IncludeWarningState, 1);
    EXPECT_TRUE(setup.ChosenAlarmPoints.empty());
}

// The field takes digits only; in mode 2 its number is the threshold, 0
// for an empty field; in mode 0 the threshold keeps its value.
TEST(AlarmEMailPageTest, ThresholdFieldTakesDigitsAndEmptyStoresZero)
{
    struct Case {
        int Mode;
        const char* Typed;
        int Stored;
    };
    for (const Case& c : {Case{2, "4x0-", 40}, Case{2, "", 0}, Case{0, "300", 17}}) {
        SCOPED_TRACE(c.Typed);
        TAlarmingSetup setup;
        setup.Options.AlarmPointEmailEnabled = 1;
        setup.Options.EmailPriorityThreshold = 17;
        setup.Options.SendEmailFor = c.Mode;
        EmailPageHost host(setup);
        const HWND field = host.Item(IDE_EMP_THRESHOLD);
        EXPECT_NE(GetWindowLongPtrA(field, GWL_STYLE) & ES_NUMBER, 0);
        SetWindowTextA(field, "");
        testing_support::Type(field, c.Typed);
        ASSERT_TRUE(host.Ok());
        EXPECT_EQ(setup.Options.EmailPriorityThreshold, c.Stored);
    }
}

// Mode 1's points are chosen in the dialog on the setup's set, and the
// focus goes to the sheet's OK; mode 0 at OK empties the set, so that
// mode 1 later starts with no point checked.
TEST(AlarmEMailPageTest, LeavingModeChosenEmptiesTheChosenPoints)
{
    const EmailChoicePoints points({{1, L"Pump"}, {2, L"Fan"}});
    TAlarmingSetup setup;
    setup.Options.AlarmPointEmailEnabled = 1;
    setup.Options.SendEmailFor = 1;
    {
        EmailPageHost host(setup);
        EXPECT_TRUE(EmailItemEnabled(host, IDB_EMP_CHOOSE));
        const testing_support::FocusRecorder focus;
        const WhenShown choose("Choose Alarm Points for Email", [](HWND dialog) {
            const HWND list = GetDlgItem(dialog, IDC_CHOOSE_POINTS_LIST);
            EXPECT_EQ(EmailChoiceRows(list),
                      (std::vector<EmailChoiceRow>{{L"Fan", false}, {L"Pump", false}}));
            SetEmailChoiceCheck(list, 1, true);
            Press(dialog, IDOK);
        });
        Press(host.Page, IDB_EMP_CHOOSE);
        EXPECT_TRUE(choose.Done());
        EXPECT_EQ(setup.ChosenAlarmPoints, (std::set<std::int32_t>{1}));
        EXPECT_EQ(focus.Last(), EmailSheetOk(host));
        Click(host.Item(IDR_EMP_ALL_POINTS));
        EXPECT_FALSE(EmailItemEnabled(host, IDB_EMP_CHOOSE));
        ASSERT_TRUE(host.Ok());
    }
    EXPECT_EQ(setup.Options.SendEmailFor, 0);
    EXPECT_TRUE(setup.ChosenAlarmPoints.empty());

    EmailPageHost host(setup);
    Click(host.Item(IDR_EMP_CHOSEN_POINTS));
    EXPECT_TRUE(EmailItemEnabled(host, IDB_EMP_CHOOSE));
    EXPECT_FALSE(EmailItemEnabled(host, IDE_EMP_THRESHOLD));
    const WhenShown choose("Choose Alarm Points for Email", [](HWND dialog) {
        EXPECT_EQ(EmailChoiceRows(GetDlgItem(dialog, IDC_CHOOSE_POINTS_LIST)),
                  (std::vector<EmailChoiceRow>{{L"Fan", false}, {L"Pump", false}}));
        Press(dialog, IDCANCEL);
    });
    Press(host.Page, IDB_EMP_CHOOSE);
    EXPECT_TRUE(choose.Done());
}

// "Send To..." edits the setup's recipients; the focus then goes to the
// sheet's OK.
TEST(AlarmEMailPageTest, SendToOpensTheRecipientsOnTheSetup)
{
    TAlarmingSetup setup;
    setup.Options.AlarmPointEmailEnabled = 1;
    EmailPageHost host(setup);
    const testing_support::FocusRecorder focus;
    const WhenShown recipients("Email Recipients", [](HWND dialog) {
        Click(GetDlgItem(dialog, IDX_EMAIL_EDIT_BEFORE_SEND));
        Press(dialog, IDOK);
    });
    Press(host.Page, IDB_EMP_SEND_TO);
    EXPECT_TRUE(recipients.Done());
    EXPECT_EQ(setup.Options.EditEmailBeforeSend, 1);
    EXPECT_EQ(focus.Last(), EmailSheetOk(host));
}

// "Configure Email ..." opens the mail service's dialog on the setup.
TEST(AlarmEMailPageTest, ConfigureEmailOpensTheServiceDialogOnTheSetup)
{
    TAlarmingSetup setup;
    setup.Options.AlarmPointEmailEnabled = 1;
    setup.Options.EmailServer = 0;
    EmailPageHost host(setup);
    const WhenShown service("Configure Email", [](HWND dialog) {
        SetWindowTextA(GetDlgItem(dialog, IDE_EMAIL_USER_NAME), "operator");
        Press(dialog, IDOK);
    });
    Press(host.Page, IDB_EMP_CONFIGURE);
    EXPECT_TRUE(service.Done());
    EXPECT_STREQ(setup.EmailUserName.GetText(), "operator");
}

} // namespace
