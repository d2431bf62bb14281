// The historic-log configuration dialog on a log of its own: the id shown,
// the point list and its commands, the capacity that refuses a point, and
// the checks of OK.

#include "dialogs/trends/HistoricLogConfigDialog.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/IdMgr.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/trends/HistoricLogConfigDialogIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

class HistoricLogConfigDialogTest : public testing::Test {
  protected:
    HistoricLogConfigDialogTest()
    {
        Mixer.AddItem("Count", 11, itInteger);
        Mixer.AddItem("Counts", 12, itIntegerTable, 1000000000);
        Log.SetLogId(5);
    }

    // A point of the log bound to the item, with a name and, for a table,
    // the elements counted.
    void AddPoint(const char* item, const wchar_t* name, int elements = -1)
    {
        auto point = std::make_unique<THistoricLogPoint>(0);
        point->TagSlot().reset(Mixer.NewTagOf(item));
        auto* tag = static_cast<TQuelan200Tag*>(point->GetTag());
        tag->rangeStart = elements > 0 ? 0 : -1;
        tag->rangeCount = elements;
        point->SetName(name);
        ASSERT_TRUE(Log.AddPoint(std::move(point)));
    }
    void Open(int mode = 1)
    {
        Dialog = std::make_unique<THistoricLogConfigDialog>(nullptr, &List, &Log, mode);
        ASSERT_TRUE(Dialog->Create());
    }
    ~HistoricLogConfigDialogTest() override
    {
        if (Dialog && Dialog->IsWindow())
            Dialog->Destroy(IDCANCEL);
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    void Select(int entry) const
    {
        SendMessageA(Item(IDL_HLC_POINTS), LB_SETCURSEL, WPARAM(entry), 0);
        SendMessageA(Dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDL_HLC_POINTS, LBN_SELCHANGE),
                     LPARAM(Item(IDL_HLC_POINTS)));
    }
    bool Ok()
    {
        Press(*Dialog, IDOK);
        return !Dialog->IsWindow();
    }
    std::vector<int> PointOrder() const
    {
        std::vector<int> ids;
        Log.GetInterface()->ForEachEngineAttr(
            [](TDynamicAttr* attr, void* user) {
                static_cast<std::vector<int>*>(user)->push_back(attr->GetKind());
            },
            &ids);
        return ids;
    }

    MixerItems Mixer;
    THistoricLogList List;
    THistoricLog Log;
    std::unique_ptr<THistoricLogConfigDialog> Dialog;
    BalloonRecorder Balloons;
};

} // namespace

// Two base-36 digits, and the whole number from 1296 on.
TEST(HistoricLogConfigDialogId, BaseThirtySix)
{
    const struct {
        int Id;
        const char* Shown;
    } cases[] = {{0, "00"}, {5, "05"}, {36, "10"}, {1295, "zz"}, {1296, "100"}, {46655, "zzz"}};
    for (const auto& c : cases)
        EXPECT_EQ(THistoricLogConfigDialog::FormatLogId(c.Id), c.Shown) << c.Id;
}

TEST_F(HistoricLogConfigDialogTest, ShowsTheLog)
{
    AddPoint("Count", L"First");
    AddPoint("Count", L"");
    Open();
    EXPECT_EQ(TextOf(Item(IDT_HLC_ID)), "05");
    EXPECT_EQ(TextOf(Item(IDE_HLC_NAME)), "Example Historical Log");
    EXPECT_EQ(TextOf(Item(IDE_HLC_SAMPLES)), "1");
    EXPECT_EQ(TextOf(Item(IDE_HLC_SAMPLE_COUNT)), "");
    const std::vector<std::string> points = ListEntries(Item(IDL_HLC_POINTS));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], "First");
    // A point without a name is listed, and named, by its tag's typed name.
    EXPECT_FALSE(points[1].empty());
    EXPECT_EQ(Narrow(Log.GetPoint(1)->GetNameText()), points[1]);
    for (const int id :
         {IDB_HLC_INSERT, IDB_HLC_MODIFY, IDB_HLC_DELETE, IDB_HLC_MOVE_UP, IDB_HLC_MOVE_DOWN,
          IDX_HLC_START_ENABLED, IDE_HLC_SAMPLE_COUNT, IDX_HLC_STOP_BY_COUNT})
        EXPECT_FALSE(Enabled(id)) << id;
    Select(0);
    EXPECT_TRUE(Enabled(IDB_HLC_MODIFY));
    EXPECT_FALSE(Enabled(IDB_HLC_MOVE_UP));
    EXPECT_TRUE(Enabled(IDB_HLC_MOVE_DOWN));
    const struct {
        int Control;
        int Help;
    } help[] = {{IDL_HLC_POINTS, 71685},        {IDB_HLC_MOVE_DOWN, 71685},
                {IDX_HLC_START_ENABLED, 71687}, {IDX_HLC_STOP_BY_COUNT, 71688},
                {IDB_HLC_NOTIFICATION, 71690},  {IDB_HLC_LOG_TO, 71686},
                {IDE_HLC_NAME, 71682},          {IDT_HLC_ID, 71683},
                {IDC_HLC_REFRESH, 71691},       {IDOK, 71693}};
    for (const auto& h : help)
        EXPECT_EQ(Dialog->GetHelpContextId(h.Control), h.Help) << h.Control;
}

// Append takes a point while one column unit is left and refuses it at
// 30,000 units, giving the id back.
TEST_F(HistoricLogConfigDialogTest, AppendNeedsAUnitLeft)
{
    for (const int units : {29999, 30000}) {
        SCOPED_TRACE(units);
        Log.GetInterface()->DeleteEngineAttr(0);
        Log.GetPointIds().Release(0);
        AddPoint("Counts", L"Big", units * 10240);
        Open();
        Balloons.Clear();
        const WhenShown point("Historical Log Point Configuration",
                              [](HWND box) { Press(box, IDCANCEL); });
        Press(*Dialog, IDB_HLC_APPEND);
        EXPECT_EQ(point.Done(), units < 30000);
        if (units == 30000)
            Balloons.ExpectOnlyError(Item(IDB_HLC_APPEND), "Add Historical Log Point",
                                     "Historical Log Point array full, can't add another.");
        // Either way the id the add took is free again.
        int next = -1;
        EXPECT_NE(Log.GetPointIds().Allocate(next), 0);
        EXPECT_EQ(next, 1);
        Log.GetPointIds().Release(next);
        EXPECT_EQ(ListEntries(Item(IDL_HLC_POINTS)).size(), 1u);
        Dialog->Destroy(IDCANCEL);
    }
}

// Delete asks, removes the point and gives its id back; the entry before
// it (the first after the first) is selected, none after the last.
TEST_F(HistoricLogConfigDialogTest, DeleteSelectsTheEntryBefore)
{
    const struct {
        int Count;
        int Deleted;
        int Selected;
    } cases[] = {{3, 0, 0}, {3, 1, 0}, {3, 2, 1}, {1, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Deleted);
        Log.GetOrCreateInterface();
        while (!PointOrder().empty()) {
            const int id = PointOrder().front();
            Log.GetInterface()->DeleteEngineAttr(id);
            Log.GetPointIds().Release(id);
        }
        for (int i = 0; i < c.Count; ++i)
            AddPoint("Count", (L"P" + std::to_wstring(i)).c_str());
        Open();
        Select(c.Deleted);
        MessageBoxRecorder boxes({IDYES});
        Press(*Dialog, IDB_HLC_DELETE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Do you want to delete: P" + std::to_string(c.Deleted));
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Delete Historical Log Point");
        EXPECT_EQ(int(PointOrder().size()), c.Count - 1);
        EXPECT_EQ(int(SendMessageA(Item(IDL_HLC_POINTS), LB_GETCURSEL, 0, 0)), c.Selected);
        EXPECT_EQ(Enabled(IDB_HLC_DELETE), c.Selected >= 0);
        Dialog->Destroy(IDCANCEL);
    }
}

// Moves change the list only; OK puts the points in its order.
TEST_F(HistoricLogConfigDialogTest, OkTakesTheListsOrder)
{
    AddPoint("Count", L"A");
    AddPoint("Count", L"B");
    AddPoint("Count", L"C");
    Open();
    Select(2);
    Press(*Dialog, IDB_HLC_MOVE_UP);
    Press(*Dialog, IDB_HLC_MOVE_UP);
    EXPECT_EQ(ListEntries(Item(IDL_HLC_POINTS)), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(PointOrder(), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(Ok());
    EXPECT_EQ(PointOrder(), (std::vector<int>{2, 0, 1}));
}

// OK's refusals in order: the name, a name another log has, then the
// samples per refresh (after the points took the list's order).
TEST_F(HistoricLogConfigDialogTest, OkRefusals)
{
    List.Add(new THistoricLog);
    List.At(0)->SetName(L"Taken");
    {
        Open(0);
        SetWindowTextA(Item(IDE_HLC_NAME), "");
        EXPECT_FALSE(Ok());
        Balloons.ExpectOnlyError(Item(IDE_HLC_NAME), "Historical Log Configuration",
                                 "Historical Log File Name Required");
        Dialog->Destroy(IDCANCEL);
    }
    {
        Open(0);
        SetWindowTextA(Item(IDE_HLC_NAME), "Taken");
        MessageBoxRecorder boxes;
        EXPECT_FALSE(Ok());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "An Historical Log has already been assigned the title:\nTaken");
        Dialog->Destroy(IDCANCEL);
    }
    // A stored log keeps its own name; another letter case is a new name.
    Log.SetName(L"Taken");
    for (const char* samples : {"0", "11", "", "x"}) {
        SCOPED_TRACE(samples);
        Balloons.Clear();
        Open(1);
        SetWindowTextA(Item(IDE_HLC_SAMPLES), samples);
        EXPECT_FALSE(Ok());
        Balloons.ExpectOnlyError(Item(IDE_HLC_SAMPLES), "Samples per Refresh Time",
                                 "Value must be between 1 and 10");
        Dialog->Destroy(IDCANCEL);
    }
    Open(1);
    SetWindowTextA(Item(IDE_HLC_NAME), "taken");
    SetWindowTextA(Item(IDE_HLC_SAMPLES), "10");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Log.GetSamplesPerRefresh(), 10);
    EXPECT_EQ(Narrow(Log.GetNameText()), "taken");
}

// With a started log that stops after a count, the count's field takes
// 0 to 4294967294 as typed; 4294967295, the stored "no count", is refused
// with the field's range and the count stays as it was.
TEST_F(HistoricLogConfigDialogTest, SampleCountStopsShortOfNoCount)
{
    TTrigger& start = *Log.GetTrigger(THistoricLog::StartTriggerKey);
    start.TagSlot().reset(Mixer.NewTagOf("Count"));
    start.Enable();
    Log.SetStopMode(THistoricLog::StopAfterSamples);
    Log.SetStopSampleCount(25);
    Open(1);
    SetWindowTextA(Item(IDE_HLC_SAMPLE_COUNT), "4294967295");
    EXPECT_FALSE(Ok());
    Balloons.ExpectOnlyError(Item(IDE_HLC_SAMPLE_COUNT), "Number of Samples for Stop Trigger",
                             "Unsigned Integer not within required range:\n 0 <= value <= "
                             "4294967294");
    EXPECT_EQ(Log.GetStopSampleCount(), 25);
    for (const char* typed : {"4294967294", "0"}) {
        SetWindowTextA(Item(IDE_HLC_SAMPLE_COUNT), typed);
        ASSERT_TRUE(Ok()) << typed;
        EXPECT_EQ(std::to_string(unsigned(Log.GetStopSampleCount())), typed);
        Open(1);
        EXPECT_EQ(TextOf(Item(IDE_HLC_SAMPLE_COUNT)), typed);
    }
}

// A name of more than 40 characters is stored cut to its first 40.
TEST_F(HistoricLogConfigDialogTest, LongNameIsCut)
{
    Log.SetName(std::wstring(45, L'n').c_str());
    Open(1);
    ASSERT_TRUE(Ok());
    EXPECT_EQ(std::wstring(Log.GetNameText()), std::wstring(40, L'n'));
}
