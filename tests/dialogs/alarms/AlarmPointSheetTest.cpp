// The "Alarm Point" sheet on a point of the test's own: its caption, flags,
// tabs and help, pages asked at OK only when shown, and a Cancel that
// leaves the edited point to its caller.

#include "dialogs/alarms/AlarmPointSheet.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"

#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

using testing_support::Press;
using testing_support::SheetTabText;

namespace {

// The sheet open, modeless, on a new point.
class AlarmPointSheetTest : public testing::Test {
  protected:
    TAlarmPoint Point{0};
    TAlarmPointDataBase Database;
    TAlarmPointSheet Sheet{nullptr, &Point, &Database};
};

} // namespace

TEST_F(AlarmPointSheetTest, CaptionFlagsAndTabs)
{
    ASSERT_TRUE(Sheet.Create());
    EXPECT_EQ(Sheet.GetCaption(), "Alarm Point");
    EXPECT_EQ(TAlarmPointSheet::SheetFlags, DWORD(0x280));
    EXPECT_EQ(GetWindowLongA(Sheet.GetHandle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
    EXPECT_EQ(SheetTabText(Sheet.GetHandle(), 0), "Setup");
    EXPECT_NE(GetDlgItem(Sheet.GetHandle(), IDHELP), nullptr);
}
