// The "Alarm Point" sheet on a point of the test's own: its caption, flags,
// tabs and help, the limit texts on the Value page, pages asked at OK only
// when shown, and a Cancel that leaves the edited point to its caller.

#include "dialogs/alarms/AlarmPointSheet.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/TagValueKind.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

using testing_support::Click;
using testing_support::Press;
using testing_support::SheetTabText;
using testing_support::TextOf;

namespace {

constexpr int AlarmSetupTab = 0;
constexpr int AlarmValueTab = 2;
constexpr int AlarmEnginesTab = 3;

// The sheet open, modeless, on a controller-status point that names itself,
// with no engines listed: the Control Engines page, once shown,
// refuses OK for want of an engine.
class AlarmPointSheetTest : public testing::Test {
  protected:
    AlarmPointSheetTest()
    {
        Point.SetType(TTagValueKind::Controller);
        Point.SetWideName(L"Mixer status");
        Point.LimitTexts[TAlarmPoint::HiHiLimit].Assign("90", 0);
        Point.LimitTexts[TAlarmPoint::LoLoLimit].Assign("-5", 0);
    }

    void Open() { ASSERT_TRUE(Sheet.Create()); }
    HWND Page(int index)
    {
        if (Sheet.GetPages()[std::size_t(index)]->GetHandle() == nullptr)
            Sheet.SelectPage(index);
        return Sheet.GetPages()[std::size_t(index)]->GetHandle();
    }
    bool Made(int index) const
    {
        return Sheet.GetPages()[std::size_t(index)]->GetHandle() != nullptr;
    }

    BalloonRecorder Balloons;
    TAlarmPoint Point{0};
    TAlarmPointDataBase Database;
    TAlarmPointSheet Sheet{nullptr, &Point, &Database};
};

} // namespace

TEST_F(AlarmPointSheetTest, CaptionFlagsTabsAndHelpOnEveryPage)
{
    HtmlHelpRecorder help;
    Open();
    EXPECT_EQ(Sheet.GetCaption(), "Alarm Point");
    EXPECT_EQ(TAlarmPointSheet::SheetFlags, DWORD(0x280));
    EXPECT_EQ(GetWindowLongA(Sheet.GetHandle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
    const char* tabs[] = {"Setup", "Discrete", "Value", "Control Engines"};
    ASSERT_EQ(Sheet.GetPages().size(), 4u);
    for (int tab = 0; tab < 4; ++tab) {
        EXPECT_EQ(SheetTabText(Sheet.GetHandle(), tab), tabs[tab]);
        Page(tab);
        Press(Sheet, IDHELP);
        ASSERT_EQ(help.Calls().size(), std::size_t(tab + 1));
        EXPECT_EQ(help.Calls().back().Command, UINT(HH_HELP_CONTEXT));
        EXPECT_EQ(help.Calls().back().Data, DWORD_PTR(16002)) << tabs[tab];
    }
}

// Only the Setup page is made with the sheet; the Value page shows the
// point's limit texts once it is made.
TEST_F(AlarmPointSheetTest, PagesAreMadeWhenFirstShown)
{
    Open();
    EXPECT_TRUE(Made(AlarmSetupTab));
    for (int tab = 1; tab < 4; ++tab)
        EXPECT_FALSE(Made(tab)) << tab;
    EXPECT_EQ(TextOf(GetDlgItem(Page(AlarmValueTab), IDE_APV_HIHI_VALUE)), "90");
    EXPECT_EQ(TextOf(GetDlgItem(Page(AlarmValueTab), IDE_APV_LOLO_VALUE)), "-5");
}

// The Control Engines page refuses a controller-status point without an
// engine, but only once it was shown.
TEST_F(AlarmPointSheetTest, OkAsksOnlyThePagesShown)
{
    Open();
    Press(Sheet, IDOK);
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetReturnValue(), IDOK);
    EXPECT_TRUE(Balloons.Calls().empty());

    TAlarmPointSheet shown(nullptr, &Point, &Database);
    ASSERT_TRUE(shown.Create());
    shown.SelectPage(AlarmEnginesTab);
    shown.SelectPage(AlarmSetupTab);
    Press(shown, IDOK);
    EXPECT_TRUE(shown.IsWindow());
    EXPECT_EQ(Balloons.Calls().size(), 1u);
}

// The sheet edits the point itself: a type chosen and then cancelled stays
// in the point, which the caller throws away.
TEST_F(AlarmPointSheetTest, CancelLeavesTheEditedPointToItsCaller)
{
    Open();
    Click(GetDlgItem(Page(AlarmSetupTab), IDR_APS_DISCRETE));
    Press(Sheet, IDCANCEL);
    EXPECT_FALSE(Sheet.IsWindow());
    EXPECT_EQ(Sheet.GetReturnValue(), IDCANCEL);
    EXPECT_EQ(Point.GetType(), TTagValueKind::Discrete);
}
