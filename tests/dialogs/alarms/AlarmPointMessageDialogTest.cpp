// The alarm-point message dialog: its text for each kind of point in both
// date orders, the message its button posts to the main window, and its
// life beside the point that keeps it, whichever of the two goes first.

#include "dialogs/alarms/AlarmPointMessageDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/TimeDate.h"
#include "owl/Application.h"
#include "owl/Window.h"
#include "resources/dialogs/alarms/AlarmPointMessageDialogIds.h"

#include "support/DialogDriving.h"
#include "support/ScopedSingleton.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

using testing_support::ItemOf;
using testing_support::Press;
using testing_support::WideTextOf;

// The helpers and tests of this file keep to its own namespace: the test
// programs compile their files in batches.
namespace alarm_point_message_dialog_test {

constexpr int Hi = TAlarmPointState::HiState;
constexpr int InAlarm = TAlarmPointState::InAlarmState;

// The open project, in the date order asked for.
class DatedProject : public testing_support::TestProject {
  public:
    bool DateFormatMonthFirst() const override { return MonthFirst; }
    bool MonthFirst = true;
};

// 14 March 2026, 09:05:07.
TTimeDate FixedMoment()
{
    TTimeDate at;
    at.GetDate() = {3, 14, 126};
    at.GetTime() = {9, 5, 7, 0};
    return at;
}

// A Current Value point: HiHi 100, Hi 90, Lo 20, LoLo 10, each level with
// its priority and comment.
void MakeValuePoint(TAlarmPoint& point)
{
    point.SetType(TAlarmPointState::ValueType);
    point.Settings.IntLimits = {100, 90, 20, 10};
    point.Settings.FloatLimits = {100.0F, 90.0F, 20.0F, 10.0F};
    point.Settings.LevelPriorities = {500, 400, 0, 300, 200};
    point.LevelComments[TAlarmPoint::HiLevel] = TVantikStringW(L"Kessel \u0394T hoch");
}

// A Discrete point that alarms when on.
void MakeDiscretePoint(TAlarmPoint& point)
{
    point.SetType(TAlarmPointState::DiscreteType);
    point.Settings.AlarmWhen = 1;
    point.Settings.DiscreteAlarmPriority = 700;
    point.DiscreteAlarmComment = TVantikStringW(L"Pump tripped");
}

void MakeStatusPoint(TAlarmPoint& point) { point.SetType(TAlarmPointState::ControllerType); }

TEST(AlarmPointMessageText, NinePartsForEachKindOfPointInBothDateOrders)
{
    const struct {
        const char* What;
        void (*Make)(TAlarmPoint&);
        int IntValue;
        float FloatValue;
        int IsInteger;
        const wchar_t* Tail;
    } cases[] = {
        {"value point, integer", MakeValuePoint, 95, 0.0F, 1,
         L"STATE: Hi\nVALUE: 95\nPRIORITY: 400\nCOMMENT: Kessel \u0394T hoch"},
        {"value point, float", MakeValuePoint, 0, 95.25F, 0,
         L"STATE: Hi\nVALUE: 95.250000\nPRIORITY: 400\nCOMMENT: Kessel \u0394T hoch"},
        {"value point, float in no level", MakeValuePoint, 0, 50.0F, 0,
         L"STATE: Normal\nVALUE: 50.000000\nPRIORITY: 0\nCOMMENT: "},
        {"discrete point", MakeDiscretePoint, 1, 0.0F, 1,
         L"STATE: In Alarm\nVALUE: TRUE\nPRIORITY: 700\nCOMMENT: Pump tripped"},
        {"discrete point, off", MakeDiscretePoint, 0, 0.0F, 1,
         L"STATE: Normal\nVALUE: FALSE\nPRIORITY: 0\nCOMMENT: "},
        {"control-engine status point", MakeStatusPoint, 1, 0.0F, 1,
         L"STATE: ACK Control Engine Status\nVALUE: N/A\nPRIORITY: -1\nCOMMENT: "},
    };
    const struct {
        bool MonthFirst;
        const wchar_t* Date;
    } orders[] = {{true, L"03/14/2026"}, {false, L"14/03/2026"}};

    DatedProject project;
    for (const auto& order : orders) {
        project.MonthFirst = order.MonthFirst;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.What);
            TAlarmPoint point(7);
            point.SetWideName(L"Boiler \u0394T");
            c.Make(point);
            const TAlarmPointMessageDialog dialog(nullptr, &point, c.IntValue, c.FloatValue,
                                                  c.IsInteger, InAlarm);
            EXPECT_EQ(dialog.MessageText(FixedMoment()),
                      std::wstring(L"TIME/DATE: 09:05:07  ") + order.Date
                          + L"\nNAME: Boiler \u0394T\n" + c.Tail);
        }
    }
}

// The main frame: on WM_APP it acknowledges the point's In Alarm state, as
// a message waiting while a dialog opens may.
class AcknowledgingFrame : public owl::TWindow {
  public:
    AcknowledgingFrame() : TWindow(nullptr, "Alarm message main frame")
    {
        Attr().Style = WS_POPUP | WS_VISIBLE;
    }

    TAlarmPoint* Point = nullptr;

  private:
    LRESULT EvAcknowledge(WPARAM, LPARAM)
    {
        Point->Acknowledge(TAlarmPointState::InAlarmState);
        return 0;
    }

    DECLARE_RESPONSE_TABLE(AcknowledgingFrame);
};

DEFINE_RESPONSE_TABLE1(AcknowledgingFrame, owl::TWindow)
    EV_MESSAGE(WM_APP, EvAcknowledge),
END_RESPONSE_TABLE;

using ProjectSetup = testing_support::ScopedSingleton<TAlarmingSetup, GetProjectAlarmingSetup,
                                                      SetProjectAlarmingSetup>;

// The program's main frame (a plain window here), the open project with its
// alarming setup showing message dialogs, and the program's maker of them.
class AlarmPointMessageDialogTest : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(MainFrame.Create());
        SetMainFrameHandle(MainFrame.GetHandle());
        Setup.Options.MessageBoxForAlarms = 1;
        SetAlarmPointMessageMaker(&MakeAlarmPointMessageDialog);
    }
    void TearDown() override
    {
        SetAlarmPointMessageMaker(nullptr);
        SetMainFrameHandle(nullptr);
    }

    // The point enters In Alarm as the run time commits it.
    static void EnterInAlarm(TAlarmPoint& point)
    {
        point.Runtime.NewState = InAlarm;
        point.ReportValueToWindows(1);
    }
    static TAlarmPointMessageDialog* DialogOf(const TAlarmPoint& point, int state)
    {
        return dynamic_cast<TAlarmPointMessageDialog*>(point.MessageDialogs[state].get());
    }
    // The acknowledge messages waiting for the main frame: point id and
    // state of each.
    std::vector<std::pair<WPARAM, LPARAM>> TakeAcknowledgements()
    {
        std::vector<std::pair<WPARAM, LPARAM>> taken;
        MSG message;
        while (PeekMessageA(&message, MainFrame.GetHandle(),
                            TAlarmPointMessageDialog::AcknowledgeMessage,
                            TAlarmPointMessageDialog::AcknowledgeMessage, PM_REMOVE))
            taken.emplace_back(message.wParam, message.lParam);
        return taken;
    }

    testing_support::TestProject Project;
    TAlarmingSetup Setup;
    ProjectSetup SetupGuard{Setup};
    AcknowledgingFrame MainFrame;
};

// The point makes the dialog over the main frame when it enters In Alarm;
// the text shows the value 1 the point gives it; each press posts the
// point's id and the state, and the dialog stays until the point closes it.
TEST_F(AlarmPointMessageDialogTest, OpensOverTheMainFramePostsEachPressAndClosesWithThePoint)
{
    TAlarmPoint point(41);
    point.SetWideName(L"Pump \u0394P");
    MakeDiscretePoint(point);
    EnterInAlarm(point);
    TAlarmPointMessageDialog* dialog = DialogOf(point, InAlarm);
    ASSERT_NE(dialog, nullptr);
    const HWND window = dialog->GetHandle();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetWindow(window, GW_OWNER), MainFrame.GetHandle());

    const std::wstring text = WideTextOf(ItemOf(*dialog, IDT_ALARM_POINT_MESSAGE_TEXT));
    EXPECT_EQ(text.rfind(L"TIME/DATE: ", 0), 0u);
    const std::wstring tail = L"\nNAME: Pump \u0394P\nSTATE: In Alarm\nVALUE: TRUE\nPRIORITY: "
                              L"700\nCOMMENT: Pump tripped";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);

    TakeAcknowledgements();
    Press(*dialog, IDB_ALARM_POINT_MESSAGE_ACKNOWLEDGE);
    Press(*dialog, IDB_ALARM_POINT_MESSAGE_ACKNOWLEDGE);
    const std::vector<std::pair<WPARAM, LPARAM>> twice = {{41, InAlarm}, {41, InAlarm}};
    EXPECT_EQ(TakeAcknowledgements(), twice);
    EXPECT_TRUE(IsWindow(window));

    point.Acknowledge(InAlarm);
    EXPECT_EQ(point.MessageDialogs[InAlarm], nullptr);
    EXPECT_FALSE(IsWindow(window));
}

// The dialog handles no message waiting while it opens (one of them may
// close the point's dialog, or the project with the point, under the
// point's report of its value): the dialog opens, and the message, handled
// afterwards by the thread's loop, has the point close and delete it.
TEST_F(AlarmPointMessageDialogTest, AMessageWaitingWhileItOpensIsHandledAfter)
{
    owl::TApplication application("AlarmPointMessageDialogTest");
    TAlarmPoint point(45);
    MakeDiscretePoint(point);
    MainFrame.Point = &point;
    PostMessageA(MainFrame.GetHandle(), WM_APP, 0, 0);
    EnterInAlarm(point);
    ASSERT_NE(point.MessageDialogs[InAlarm], nullptr) << "the waiting message ran inside the open";
    EXPECT_EQ(point.Runtime.Acknowledged, 0);

    testing_support::Pump();
    EXPECT_EQ(point.MessageDialogs[InAlarm], nullptr);
    EXPECT_EQ(point.Runtime.Acknowledged, 1);
    EXPECT_EQ(testing_support::FindThreadWindowWithControl(GetCurrentThreadId(),
                                                           IDT_ALARM_POINT_MESSAGE_TEXT),
              nullptr);
}

// The point goes first: it closes its dialog's window and deletes it,
// detached, and nothing is left behind that refers to it.
TEST_F(AlarmPointMessageDialogTest, ThePointGoingFirstClosesItsDialog)
{
    auto point = std::make_unique<TAlarmPoint>(42);
    MakeDiscretePoint(*point);
    EnterInAlarm(*point);
    ASSERT_NE(DialogOf(*point, InAlarm), nullptr);
    const HWND window = DialogOf(*point, InAlarm)->GetHandle();
    ASSERT_TRUE(IsWindow(window));
    point.reset();
    EXPECT_FALSE(IsWindow(window));
}

// The dialog goes first: while attached it gives up the point's slot, so
// the point neither keeps a dangling dialog nor deletes it twice.
TEST_F(AlarmPointMessageDialogTest, TheDialogGoingFirstEmptiesItsSlot)
{
    auto point = std::make_unique<TAlarmPoint>(43);
    MakeDiscretePoint(*point);
    EnterInAlarm(*point);
    TAlarmPointMessageDialog* dialog = DialogOf(*point, InAlarm);
    ASSERT_NE(dialog, nullptr);
    const HWND window = dialog->GetHandle();
    delete dialog;
    EXPECT_EQ(point->MessageDialogs[InAlarm], nullptr);
    EXPECT_FALSE(IsWindow(window));
    point.reset();
}

// A dialog outliving its point, once detached, never touches the point's
// memory, whatever has been written there since: also not when the reused
// memory reads as a live point, every 32-bit number 0 or 64 (state numbers
// in 0..128) and every pointer non-null, which a test of the state numbers
// alone would take for one.
TEST_F(AlarmPointMessageDialogTest, ADetachedDialogLeavesItsFreedPointsMemoryAlone)
{
    struct alignas(TAlarmPoint) PointStorage {
        unsigned char Bytes[sizeof(TAlarmPoint)];
    };
    const struct {
        const char* What;
        unsigned char (*ByteAt)(std::size_t offset);
    } reuses[] = {
        {"numbers out of range", [](std::size_t) -> unsigned char { return 0xEE; }},
        {"numbers in range",
         [](std::size_t offset) -> unsigned char { return offset % 8 == 0 ? 0x40 : 0x00; }},
    };
    for (const auto& reuse : reuses) {
        SCOPED_TRACE(reuse.What);
        auto storage = std::make_unique<PointStorage>();
        auto* point = new (storage->Bytes) TAlarmPoint(44);
        MakeDiscretePoint(*point);
        EnterInAlarm(*point);
        ASSERT_NE(DialogOf(*point, InAlarm), nullptr);
        // What the point does with its dialogs when it goes, the deletion
        // held back until the point's memory is reused.
        std::unique_ptr<TAlarmPointMessage> dialog = std::move(point->MessageDialogs[InAlarm]);
        dialog->DetachPoint();
        point->~TAlarmPoint();
        for (std::size_t offset = 0; offset < sizeof storage->Bytes; ++offset)
            storage->Bytes[offset] = reuse.ByteAt(offset);
        dialog.reset();
        std::size_t changed = 0;
        for (std::size_t offset = 0; offset < sizeof storage->Bytes; ++offset)
            changed += storage->Bytes[offset] != reuse.ByteAt(offset) ? 1 : 0;
        EXPECT_EQ(changed, 0u);
    }
}

} // namespace alarm_point_message_dialog_test
