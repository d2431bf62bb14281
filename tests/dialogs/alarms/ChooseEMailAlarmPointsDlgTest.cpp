// The alarm-point choice in its two forms: the rows sorted by name with
// their check boxes, the e-mail form's chosen ids (a deleted point's id
// dropped on OK and kept on Cancel), "Select All" and "Clear All", and the
// warning-state form writing the points' own flags at OK only.

#include "dialogs/alarms/ChooseEMailAlarmPointsDlg.h"

#include "resources/dialogs/alarms/ChooseEMailAlarmPointsDlgIds.h"

#include "EmailPointsTesting.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <set>
#include <vector>

using testing_support::Click;
using testing_support::IsItemChecked;
using testing_support::ItemOf;
using testing_support::ItemText;
using testing_support::Press;
using testing_support::TextOf;

namespace {

using TChosen = TChooseEMailAlarmPointsDlg::TChosenIds;

// Three points whose list order, ids and names' order all differ; the
// sort ignores case.
class ChooseEmailPointsTest : public testing::Test {
  protected:
    void OpenEmailForm()
    {
        Dialog = std::make_unique<TChooseEMailAlarmPointsDlg>(nullptr, Chosen);
        ASSERT_TRUE(Dialog->Create());
    }
    void OpenWarningForm()
    {
        Dialog = std::make_unique<TChooseEMailAlarmPointsDlg>(nullptr);
        ASSERT_TRUE(Dialog->Create());
    }
    HWND List() const { return ItemOf(*Dialog, IDC_CHOOSE_POINTS_LIST); }
    std::vector<EmailChoiceRow> Rows() const { return EmailChoiceRows(List()); }

    EmailChoicePoints Points{{{7, L"Bravo"}, {3, L"alpha"}, {12, L"Charlie"}}};
    TChosen Chosen;
    std::unique_ptr<TChooseEMailAlarmPointsDlg> Dialog;
};

TEST_F(ChooseEmailPointsTest, EmailFormListsPointsByNameWithTheChosenChecked)
{
    Chosen = {12, 3};
    OpenEmailForm();
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "Choose Alarm Points for Email");
    EXPECT_EQ(
        Rows(),
        (std::vector<EmailChoiceRow>{{L"alpha", true}, {L"Bravo", false}, {L"Charlie", true}}));
    const DWORD styles = ListView_GetExtendedListViewStyle(List());
    EXPECT_EQ(styles & (LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT),
              DWORD(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));
    const DWORD style = DWORD(GetWindowLongPtrA(List(), GWL_STYLE));
    EXPECT_EQ(style & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_NOSORTHEADER),
              DWORD(LVS_REPORT | LVS_SINGLESEL | LVS_SORTASCENDING | LVS_NOSORTHEADER));
    char header[64] = "";
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = header;
    column.cchTextMax = sizeof header;
    ASSERT_TRUE(ListView_GetColumn(List(), 0, &column));
    EXPECT_STREQ(header, "Alarm Point Name");
    RECT client;
    GetClientRect(List(), &client);
    EXPECT_EQ(column.cx, client.right - client.left);
    // The item data is the point's id.
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = 1;
    ListView_GetItem(List(), &item);
    EXPECT_EQ(item.lParam, 7);
    Press(*Dialog, IDCANCEL);
}

// A chosen id whose point was deleted has no row: OK leaves exactly the
// checked rows' ids, Cancel the set as it was.
TEST_F(ChooseEmailPointsTest, OkStoresTheCheckedIdsAndCancelKeepsTheSet)
{
    struct Case {
        int Button;
        TChosen After;
    };
    for (const Case& c : {Case{IDOK, {3, 7}}, Case{IDCANCEL, {3, 99}}}) {
        SCOPED_TRACE(c.Button);
        Chosen = {3, 99};
        OpenEmailForm();
        EXPECT_EQ(Rows(),
                  (std::vector<EmailChoiceRow>{
                      {L"alpha", true}, {L"Bravo", false}, {L"Charlie", false}}));
        SetEmailChoiceCheck(List(), 1, true);
        Press(*Dialog, c.Button);
        EXPECT_FALSE(Dialog->IsWindow());
        EXPECT_EQ(Chosen, c.After);
    }
}

TEST_F(ChooseEmailPointsTest, SelectAllTwiceReturnsEveryRowToUnchecked)
{
    Chosen = {7};
    OpenEmailForm();
    const HWND box = ItemOf(*Dialog, IDX_CHOOSE_POINTS_SELECT_ALL);
    EXPECT_EQ(TextOf(box), "Select All");
    Click(box);
    EXPECT_EQ(TextOf(box), "Clear All");
    EXPECT_TRUE(IsItemChecked(*Dialog, IDX_CHOOSE_POINTS_SELECT_ALL));
    EXPECT_EQ(
        Rows(),
        (std::vector<EmailChoiceRow>{{L"alpha", true}, {L"Bravo", true}, {L"Charlie", true}}));
    Click(box);
    EXPECT_EQ(TextOf(box), "Select All");
    EXPECT_FALSE(IsItemChecked(*Dialog, IDX_CHOOSE_POINTS_SELECT_ALL));
    EXPECT_EQ(
        Rows(),
        (std::vector<EmailChoiceRow>{{L"alpha", false}, {L"Bravo", false}, {L"Charlie", false}}));
    Press(*Dialog, IDOK);
    EXPECT_TRUE(Chosen.empty());
}

TEST_F(ChooseEmailPointsTest, WithoutProjectPointsTheListIsEmpty)
{
    // The fixture puts back what was installed before it.
    SetAlarmPointDataBase(nullptr);
    Chosen = {3};
    OpenEmailForm();
    EXPECT_TRUE(Rows().empty());
    Press(*Dialog, IDOK);
    EXPECT_TRUE(Chosen.empty());
}

// The warning-state form checks rows by the points' own flags and writes
// them at OK, into the project's points; Cancel leaves them.
TEST_F(ChooseEmailPointsTest, WarningFormWritesThePointsFlagsAtOkOnly)
{
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        Points.Point(7).Settings.ShowWarningState = 1;
        Points.Point(3).Settings.ShowWarningState = 0;
        Points.Point(12).Settings.ShowWarningState = 0;
        OpenWarningForm();
        EXPECT_EQ(TextOf(Dialog->GetHandle()), "Choose Warning States");
        EXPECT_EQ(Rows(),
                  (std::vector<EmailChoiceRow>{
                      {L"alpha", false}, {L"Bravo", true}, {L"Charlie", false}}));
        SetEmailChoiceCheck(List(), 0, true);
        SetEmailChoiceCheck(List(), 1, false);
        Press(*Dialog, button);
        const bool ok = button == IDOK;
        EXPECT_EQ(Points.Point(3).Settings.ShowWarningState, ok ? 1 : 0);
        EXPECT_EQ(Points.Point(7).Settings.ShowWarningState, ok ? 0 : 1);
        EXPECT_EQ(Points.Point(12).Settings.ShowWarningState, 0);
    }
    EXPECT_TRUE(Chosen.empty());
}

} // namespace
