// The SuperTrend manager: ids, the hosted SuperTrends it borrows, window
// bookkeeping, pen values by key, the tag replacement over its entries and
// the polling thread with the scanning lock.

#include "trends/SuperTrendMgr.h"

#include "LogSideReplace.h"
#include "XYPlotWindow.h"
#include "dynattr/DrawWindowSet.h"
#include "owl/Window.h"
#include "support/HostedControls.h"
#include "support/RuntimeMode.h"
#include "support/ScopedSingleton.h"
#include "tags/Controller.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/TrendMgr.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::ScopedSingleton;
using testing_support::TagTextEngines;

// A kit window that is also a draw window of the given id.
class StMgrDrawWindow : public owl::TWindow, public TDrawWindowRef {
  public:
    // The window is built without a parent; the tests tell it apart by its address, which
    // GetWindow of an attached SuperTrend answers.
    explicit StMgrDrawWindow(int id) : owl::TWindow(nullptr, "SuperTrends"), Id(id) {}
    int GetWindowId() const override { return Id; }
    HWND GetWindowHandle() const override { return GetHandle(); }
    std::string GetWindowTitle() const override { return {}; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override {}

  private:
    int Id;
};

// The ids come in list order, unsorted, so a comparison with the result also checks that the order
// of registration was kept.
std::vector<int> StMgrIds(const TSuperTrendMgr& manager)
{
    std::vector<int> ids;
    for (int i = 0; i < manager.GetCount(); ++i)
        ids.push_back(manager.At(i)->GetSuperTrendId());
    return ids;
}

// Registers a SuperTrend with the id (-1: the next) and answers the id.
int StMgrRegister(TSuperTrendMgr& manager, int id, int windowId = 0)
{
    // This SuperTrend ends with the function. The manager keeps its own copy, so a test reaches
    // the entry through At or FindById afterwards.
    TSuperTrend trend(0, 0, 10, 10, 1);
    trend.SetSuperTrendId(id);
    trend.SetWindowId(windowId);
    manager.Register(trend);
    // Register writes the id it gives back into its argument, which is how -1 turns into 0, then
    // 1.
    return trend.GetSuperTrendId();
}

TEST(SuperTrendMgrIds, RegisteringCopiesAllButHostedSuperTrends)
{
    owl::TWindow host(nullptr, "Host");
    // Declared outside the block so that it outlives the manager; the checks after the block then
    // show what the manager's end left of it.
    TSuperTrend hosted(TSuperTrend::THost{&host}, 0, 0, 100, 50, 1);
    {
        TSuperTrendMgr manager;
        EXPECT_EQ(StMgrRegister(manager, -1), 0);
        EXPECT_EQ(StMgrRegister(manager, -1), 1);
        EXPECT_EQ(manager.Register(hosted), &hosted) << "a hosted SuperTrend registers itself";
        EXPECT_EQ(hosted.GetSuperTrendId(), 2);
        TSuperTrend placed(0, 0, 10, 10, 1);
        // A SuperTrend that is not hosted is answered with the address of the manager's copy, not
        // its own.
        EXPECT_NE(manager.Register(placed), &placed);
        manager.Unregister(hosted);
        EXPECT_EQ(manager.FindById(2), nullptr);
        // Registered again so that the manager holds it when the block ends; otherwise the checks
        // below would not test the manager's end.
        manager.Register(hosted);
    }
    // The manager went without deleting what its host owns.
    EXPECT_EQ(hosted.GetSuperTrendId(), 2);
    EXPECT_EQ(hosted.GetDisplayMode(), TSuperTrend::Hosted);
}

// A refused change only answers a proposal. With 0, 1 and 3 in use, asking for 3 answers 2, while
// the SuperTrend, the list and the counter stay as they were.
TEST(SuperTrendMgrIds, ChangingToATakenIdAnswersTheLowestFreeOne)
{
    TSuperTrendMgr counted;
    for (int i = 0; i < 4; ++i)
        StMgrRegister(counted, -1);
    // At takes a position, not an id; here position 2 holds id 2, because the ids were given in
    // order from 0.
    counted.Unregister(*counted.At(2));
    ASSERT_EQ(StMgrIds(counted), (std::vector<int>{0, 1, 3}));
    ASSERT_EQ(counted.GetNextId(), 4);
    // Never registered itself: it stands for the entry through its id 0 alone.
    TSuperTrend first(0, 0, 10, 10, 1);
    first.SetSuperTrendId(0);
    EXPECT_EQ(counted.ChangeId(first, 3), 2);
    EXPECT_EQ(first.GetSuperTrendId(), 0);
    EXPECT_EQ(StMgrIds(counted), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(counted.GetNextId(), 4);

    TSuperTrendMgr full;
    StMgrRegister(full, -1);
    StMgrRegister(full, -1);
    TSuperTrend second(0, 0, 10, 10, 1);
    second.SetSuperTrendId(1);
    // Ids 0 and 1 leave no gap below the counter, so the answer is the counter's own value, 2.
    EXPECT_EQ(full.ChangeId(second, 0), 2) << "every id below the counter is taken";
}

TEST(SuperTrendMgrIds, ChangingTheOnlyIdMovesTheCounterPastIt)
{
    TSuperTrendMgr manager;
    TSuperTrend only(0, 0, 10, 10, 1);
    manager.Register(only);
    // A free id is answered as asked. Both the caller's SuperTrend and the manager's copy take it,
    // and the counter moves from 1 to 8.
    EXPECT_EQ(manager.ChangeId(only, 7), 7);
    EXPECT_EQ(only.GetSuperTrendId(), 7);
    EXPECT_EQ(StMgrIds(manager), std::vector<int>{7});
    EXPECT_EQ(manager.GetNextId(), 8);
}

// Window 3 has no entries, so nothing goes. Window 1 has the first and the last entry, ids 4 and
// 9, and removing it must take both and leave id 2 between them.
TEST(SuperTrendMgrWindows, RemovingAWindowWithoutSuperTrendsKeepsTheList)
{
    TSuperTrendMgr manager;
    StMgrRegister(manager, 4, 1);
    StMgrRegister(manager, 2, 2);
    StMgrRegister(manager, 9, 1);
    manager.RemoveWindow(3);
    EXPECT_EQ(StMgrIds(manager), (std::vector<int>{4, 2, 9}));
    manager.RemoveWindow(1);
    EXPECT_EQ(StMgrIds(manager), std::vector<int>{2});
}

// A placed SuperTrend takes its window's id before it registers, so the
// save's removal of the window's copies takes the copy it made: placing and
// two saves leave one copy.
TEST(SuperTrendMgrWindows, APlacedSuperTrendKeepsOneCopyThroughSaves)
{
    TSuperTrendMgr manager;
    // AttachToWindow is given no manager, so this one is made the current one for the length of
    // the test.
    const ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr> project(manager);
    StMgrDrawWindow window(6);
    TSuperTrend placed(0, 0, 10, 10, 1);
    placed.AttachToWindow(&window);
    EXPECT_EQ(placed.GetWindowId(), 6);
    EXPECT_EQ(placed.GetViewMode(), 0);
    for (int save = 0; save < 2; ++save) {
        // Removal has to come before registration: the other way round it would take the new copy
        // along with the old one and leave the list empty.
        manager.RemoveWindow(6);
        manager.RegisterGraphic(&placed, 6);
    }
    // The id is still 0 because the placed SuperTrend keeps the id of its first registration and
    // registers with it again at each save.
    EXPECT_EQ(StMgrIds(manager), std::vector<int>{0});
}

TEST(SuperTrendMgrWindows, AttachingAWindowGivesItsEntriesTheWindow)
{
    TSuperTrendMgr manager;
    StMgrRegister(manager, -1, 3);
    StMgrRegister(manager, -1, 4);
    StMgrDrawWindow window(4);
    // Only entries with window id 4 get the pointer; the entry of window 3 keeps none.
    manager.AttachWindow(window, 4);
    EXPECT_EQ(manager.At(0)->GetWindow(), nullptr);
    EXPECT_EQ(manager.At(1)->GetWindow(), &window);
}

// A key is 16 x id + pen: pen 16 stays with its own SuperTrend and is
// forwarded as pen 16.
struct StMgrKeyCase {
    // Pens count from 1 to 16, so the id is (key - 1) / 16. Key 37 gives id 2 and pen 5; key 32
    // gives 31 / 16 = 1 and pen 16, not id 2 and pen 0.
    int Key;
    int Id;
    int Pen;
};

// Three real-time SuperTrends with ids 0 to 2 and room for samples. They are tracked by the
// manager but not registered, so values go to records that the manager finds by id.
class SuperTrendMgrValues : public ::testing::Test {
  protected:
    SuperTrendMgrValues()
    {
        for (int id = 0; id < 3; ++id) {
            auto& trend = Trends[std::size_t(id)];
            trend.SetSuperTrendId(id);
            trend.SetDisplayMode(TSuperTrend::RealTime);
            trend.SetLoggingActive(true);
            // Slot 0 gets samples too, so that a value forwarded to pen 0 by mistake would show up
            // in Sampled.
            for (int pen = 0; pen <= TSuperTrend::PenCount; ++pen) {
                trend.GetPen(pen).SetCapacity(4);
                trend.GetPen(pen).AllocateSamples();
            }
            // Tracking makes the record that incoming values are stored in and PenValue reads; a
            // key whose id has no record is dropped.
            Manager.TrackPenValues(trend);
        }
    }
    // The pens of every SuperTrend that hold a sample, as "id:pen=value".
    std::string Sampled() const
    {
        std::string text;
        for (int id = 0; id < 3; ++id)
            for (int pen = 0; pen <= TSuperTrend::PenCount; ++pen) {
                float value = 0;
                // Answers false for a pen without samples, which keeps that pen out of the text.
                if (Trends[std::size_t(id)].GetPen(pen).NewestSampleValue(value))
                    text += std::to_string(id) + ":" + std::to_string(pen) + "="
                        + std::to_string(int(value)) + " ";
            }
        return text;
    }

    TSuperTrendMgr Manager;
    // ForwardPenValues is static and finds its manager through this. It follows Manager in
    // declaration, so it is undone before Manager ends.
    const ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr> Project{Manager};
    std::array<TSuperTrend, 3> Trends;
};

TEST_F(SuperTrendMgrValues, AKeyStoresItsPenInItsSuperTrendsRecord)
{
    const StMgrKeyCase cases[] = {{37, 2, 5}, {32, 1, 16}, {16, 0, 16}, {1, 0, 1}, {17, 1, 1}};
    for (const StMgrKeyCase& c : cases) {
        // The value sent is the key itself, so a value stored under the wrong pen would be
        // recognised.
        Manager.OnFloatValue(float(c.Key), c.Key, 0, nullptr);
        float value = 0;
        // Starts as true so that the check below proves PenValue wrote it; storing a value does
        // not by itself make it pending.
        bool pending = true;
        ASSERT_TRUE(Manager.PenValue(c.Id, c.Pen, value, pending)) << c.Key;
        EXPECT_EQ(value, float(c.Key)) << c.Key;
        EXPECT_FALSE(pending) << c.Key;
    }
    float value = 0;
    bool pending = false;
    ASSERT_TRUE(Manager.PenValue(2, 4, value, pending));
    EXPECT_EQ(value, 0.0f) << "the neighbouring pen kept its value";
}

TEST_F(SuperTrendMgrValues, KeysBelowOneOrWithoutARecordAreDropped)
{
    Manager.OnFloatValue(5.0f, 0, 0, nullptr);
    // By the key formula, 0 would come out as pen 0 and -15 as id -1, so both are refused. The
    // next key, 113, is well formed as id 7, pen 1, but id 7 is not tracked.
    Manager.OnFloatValue(5.0f, -15, 0, nullptr);
    Manager.OnIntValue(5, 16 * 7 + 1, 0, nullptr);
    for (int id = 0; id < 3; ++id)
        for (int pen = 1; pen <= TSuperTrend::PenCount; ++pen) {
            float value = 0;
            bool pending = false;
            ASSERT_TRUE(Manager.PenValue(id, pen, value, pending));
            EXPECT_EQ(value, 0.0f) << id << ":" << pen;
        }
    float value = 0;
    bool pending = false;
    // An untracked id answers false, whereas a tracked pen that has received nothing answers true
    // with the value 0.
    EXPECT_FALSE(Manager.PenValue(7, 1, value, pending));
}

TEST_F(SuperTrendMgrValues, PendingValuesReachTheirPens)
{
    Manager.OnIntValue(41, 32, 0, nullptr);
    Manager.OnFloatValue(7.0f, 37, 0, nullptr);
    // Key 18 is id 1, pen 2. Its pending mark is set and taken back below, so the 9 must not
    // appear among the samples.
    Manager.OnFloatValue(9.0f, 18, 0, nullptr);
    Manager.SetPending(Trends[1], 16, true);
    Manager.SetPending(Trends[1], 2, true);
    Manager.SetPending(Trends[1], 2, false);
    Manager.SetPending(Trends[2], 5, true);
    TSuperTrendMgr::ForwardPenValues(1);
    TSuperTrendMgr::ForwardPenValues(2);
    TSuperTrendMgr::ForwardPenValues(5);
    EXPECT_EQ(Sampled(), "1:16=41 2:5=7 ");
}

class SuperTrendMgrReplace : public testing_support::LogSideReplace {};

// Each kind but the text substitution reaches the tags of the entries'
// active pens; inactive pens stay as they were.
TEST_F(SuperTrendMgrReplace, EachKindReachesTheActivePensTags)
{
    for (const ReplaceCase& c : ReplaceCases()) {
        if (c.kind == TReplaceTagRequest::SearchExactText)
            continue;
        SCOPED_TRACE(c.kind);
        // Made anew for each kind, so that one replacement cannot feed the next.
        TSuperTrendMgr manager;
        TSuperTrend trend(0, 0, 10, 10, 1);
        Bind(trend.GetPen(1), true);
        trend.GetPen(1).SetActive(1);
        // Bound like pen 1 but left inactive: its tag must keep its name, engine and refresh
        // group.
        Bind(trend.GetPen(2), true);
        // Registering copies the pens as they are now, so they must be set up before it; the
        // checks read the copy through At(0).
        manager.Register(trend);
        TReplaceTagRequest request;
        request.SearchFor = c.kind;
        c.fill(request, Lists);
        manager.ApplyTagReplace(request);
        c.check(TagOf(manager.At(0)->GetPen(1)));
        EXPECT_STREQ(TagOf(manager.At(0)->GetPen(2)).GetName(), "Level");
        EXPECT_EQ(TagOf(manager.At(0)->GetPen(2)).engineId, PlantId);
        EXPECT_EQ(TagOf(manager.At(0)->GetPen(2)).refreshGroup, 0);
        EXPECT_TRUE(Report().GetEntries().empty());
    }
}

// The text substitution rebuilds each entry's toolbar, on the open window
// of its id when it has no window yet; tags stay as they are.
TEST_F(SuperTrendMgrReplace, TheTextSubstitutionFindsTheEntriesWindows)
{
    StMgrDrawWindow window(4);
    testing_support::XYPlotWindowSet open(window);
    TSuperTrendMgr manager;
    StMgrRegister(manager, -1, 4);
    StMgrRegister(manager, -1, 5);
    TReplaceTagRequest request;
    // The kind serves as the index, which needs the cases to stand in the order of the kinds'
    // values.
    ReplaceCases()[TReplaceTagRequest::SearchExactText].fill(request, Lists);
    request.SearchFor = TReplaceTagRequest::SearchExactText;
    manager.ApplyTagReplace(request);
    // The entry had only the window id 4 until now; the pointer shows that the open window was
    // looked up. Id 5 has no open window, and its entry stays without one.
    EXPECT_EQ(manager.At(0)->GetWindow(), &window);
    EXPECT_EQ(manager.At(1)->GetWindow(), nullptr);
}

TEST(SuperTrendMgrRenames, EngineNamesAreRenamedInTexts)
{
    TController oldEngine;
    oldEngine.SetName("PLC1");
    TController newEngine;
    newEngine.SetName("Boiler");
    TReplaceTagRequest request;
    request.FindEngine = &oldEngine;
    request.ReplaceEngine = &newEngine;
    TVantikString text("PLC1:TIC.PV PLC1");
    TSuperTrendMgr::RenameEngineInText(request, text);
    // Only the first occurrence is replaced; the second PLC1 stays. The new name may be longer
    // than the old one.
    EXPECT_STREQ(text.GetText(), "Boiler:TIC.PV PLC1");
    TVantikStringW wide(L"x PLC1");
    TSuperTrendMgr::RenameEngineInTextW(request, wide);
    EXPECT_STREQ(wide.GetText(), L"x Boiler");
    TVantikString other("none here");
    TSuperTrendMgr::RenameEngineInText(request, other);
    EXPECT_STREQ(other.GetText(), "none here");
}

// The polling thread: what one pass saw, and a pass that waits to be let
// go.
struct StMgrPasses {
    // Atomic because the polling thread counts while the test reads.
    static inline std::atomic<int> Count{0};
    static inline HANDLE InPass = nullptr;
    static inline HANDLE Release = nullptr;
    static void Counting(TSuperTrend&) { ++Count; }
    // Counts before it signals, so a test that has seen InPass also sees the pass in Count. The
    // wait has no limit: Release must be set before the thread can go on.
    static void Holding(TSuperTrend&)
    {
        ++Count;
        SetEvent(InPass);
        WaitForSingleObject(Release, INFINITE);
    }
};

// An empty set of draw windows: the polling runs on hosted SuperTrends.
class StMgrNoWindows : public TDrawWindowSet {
  public:
    TDrawWindowRef* FindById(int) const override { return nullptr; }
    void ForEach(TDrawWindowAction, void*) const override {}
};

class SuperTrendMgrPolling : public ::testing::Test {
  protected:
    SuperTrendMgrPolling()
    {
        // The counter is static and would otherwise carry over from an earlier test.
        StMgrPasses::Count = 0;
        StMgrPasses::InPass = CreateEventA(nullptr, FALSE, FALSE, nullptr);
        // A manual-reset event: once set it stays set, so later passes run through without
        // stopping. InPass resets itself with each wait it satisfies.
        StMgrPasses::Release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    }
    // Release comes first, so that no pass is still held while the manager ends. The hook and the
    // handles go after the manager, since a pass may use them until then.
    ~SuperTrendMgrPolling() override
    {
        SetEvent(StMgrPasses::Release);
        Manager.reset();
        SetSuperTrendPassRefresh(nullptr);
        CloseHandle(StMgrPasses::InPass);
        CloseHandle(StMgrPasses::Release);
    }
    // Starts scanning with one hosted SuperTrend.
    void Start(TSuperTrendPassRefresh refresh)
    {
        // The hook is in place before the thread exists, and the SuperTrend is registered before
        // scanning starts, because an empty register starts no thread.
        SetSuperTrendPassRefresh(refresh);
        Manager->Register(Hosted);
        Manager->StartScanning(Windows);
        ASSERT_TRUE(Manager->HasPollingThread());
    }
    // Tries about every 10 ms for some 5 seconds, then once more, so a slow machine delays the
    // test rather than failing it.
    static bool StMgrComesTrue(const std::function<bool()>& test)
    {
        for (int i = 0; i < 500; ++i) {
            if (test())
                return true;
            Sleep(10);
        }
        return test();
    }

    owl::TWindow Host{nullptr, "Host"};
    TSuperTrend Hosted{TSuperTrend::THost{&Host}, 0, 0, 100, 50, 1};
    StMgrNoWindows Windows;
    // Declared last and so destroyed first, before the SuperTrend and the window set it works
    // with.
    std::unique_ptr<TSuperTrendMgr> Manager = std::make_unique<TSuperTrendMgr>();
};

TEST_F(SuperTrendMgrPolling, AnEmptyRegisterStartsNoThread)
{
    Manager->StartScanning(Windows);
    EXPECT_FALSE(Manager->HasPollingThread());
}

TEST_F(SuperTrendMgrPolling, StopEndsTheThreadWithoutAWake)
{
    ASSERT_NO_FATAL_FAILURE(Start(&StMgrPasses::Counting));
    Manager->StopAll();
    EXPECT_EQ(WaitForSingleObject(Manager->GetDoneEvent(), 5000), WAIT_OBJECT_0);
    // No tick was given, so stopping must end the thread without running a pass.
    EXPECT_EQ(StMgrPasses::Count, 0);
}

TEST_F(SuperTrendMgrPolling, OneTickGivesOnePass)
{
    ASSERT_NO_FATAL_FAILURE(Start(&StMgrPasses::Counting));
    Manager->Tick();
    EXPECT_TRUE(StMgrComesTrue([] { return StMgrPasses::Count == 1; }));
    // Leaves time for a second pass to show itself, if one tick were to cause two.
    Sleep(100);
    EXPECT_EQ(StMgrPasses::Count, 1);
    const SYSTEMTIME current = TSuperTrendMgr::CurrentTickTime();
    EXPECT_NE(current.wYear, 0);
    EXPECT_NE(TSuperTrendMgr::PreviousTickTime().wYear, 0);
    Manager.reset();
    EXPECT_EQ(TSuperTrendMgr::CurrentTickTime().wYear, 0) << "the manager's end clears them";
}

TEST_F(SuperTrendMgrPolling, ARegistrationDuringAPassWaitsForIt)
{
    ASSERT_NO_FATAL_FAILURE(Start(&StMgrPasses::Holding));
    Manager->Tick();
    ASSERT_EQ(WaitForSingleObject(StMgrPasses::InPass, 5000), WAIT_OBJECT_0);
    std::atomic<bool> registered{false};
    // Registering blocks until the pass ends, so it needs a thread of its own; on the test's
    // thread, Release would never be set.
    std::thread joining([&] {
        StMgrRegister(*Manager, -1);
        registered = true;
    });
    Sleep(100);
    EXPECT_FALSE(registered) << "the register changed under a pass";
    SetEvent(StMgrPasses::Release);
    joining.join();
    EXPECT_TRUE(registered);
    // The hosted SuperTrend and the newly registered copy.
    EXPECT_EQ(Manager->GetCount(), 2);
}

// The flag clears between the wake and the pass, while the thread is
// suspended.
TEST_F(SuperTrendMgrPolling, AClearReadyFlagEndsTheThreadAtItsWake)
{
    ASSERT_NO_FATAL_FAILURE(Start(&StMgrPasses::Counting));
    // Holds the thread so that the tick and the cleared flag are both in place before it can look
    // at either.
    Manager->SuspendPolling(1);
    Manager->Tick();
    SetSuperTrendOpcReadyReader([] { return false; });
    Manager->SuspendPolling(0);
    EXPECT_EQ(WaitForSingleObject(Manager->GetDoneEvent(), 5000), WAIT_OBJECT_0);
    // Put back only after the thread has ended, and needed so that later tests do not find the
    // flag clear.
    SetSuperTrendOpcReadyReader(nullptr);
    EXPECT_EQ(StMgrPasses::Count, 0);
}

// A hit needs the point in the rectangle, edges included, of a SuperTrend
// of that window; a mouse click needs the historical view's cursor to take
// it, which it does in the graph area only.
TEST(SuperTrendMgr, HitsAndMouseClicksGoToTheWindowsSuperTrends)
{
    TSuperTrendMgr manager;
    StMgrRegister(manager, -1, 3);
    const TSuperTrend& copy = *manager.At(0);
    const POINT corner{copy.Right(), copy.Bottom()};
    EXPECT_TRUE(manager.AnyHitAt(3, corner));
    EXPECT_TRUE(manager.AnyHitAt(3, POINT{copy.Left(), copy.Top()}));
    // One pixel beyond the right edge, which itself still counts as a hit.
    EXPECT_FALSE(manager.AnyHitAt(3, POINT{corner.x + 1, corner.y}));
    EXPECT_FALSE(manager.AnyHitAt(4, corner)) << "another window's SuperTrend";

    owl::TWindow host(nullptr, "Host");
    TSuperTrend hosted(TSuperTrend::THost{&host}, 0, 0, 200, 100, 1);
    hosted.SetWindowId(5);
    // The manager holds this very object, so the graph area, pen and view mode set below count
    // without registering again.
    manager.Register(hosted);
    hosted.SetGraphArea(RECT{40, 10, 190, 80});
    hosted.SetSelectedPen(&hosted.GetPen(1));
    const POINT inGraph{100, 40};
    EXPECT_FALSE(manager.AnyHandlesMouse(5, inGraph)) << "the live view has no cursor";
    hosted.SetViewMode(1);
    EXPECT_TRUE(manager.AnyHandlesMouse(5, inGraph));
    // The point lies inside the SuperTrend's rectangle, but the graph area starts at x = 40.
    EXPECT_FALSE(manager.AnyHandlesMouse(5, POINT{20, 40})) << "left of the graph";
    EXPECT_FALSE(manager.AnyHandlesMouse(3, inGraph));
    // The hosted SuperTrend is destroyed before the manager, being declared after it, so it must
    // leave the list first.
    manager.Unregister(hosted);
}

// A polling pass refreshes a live SuperTrend on view through RefreshView,
// which in the runtime role starts its refresh thread; StopAll ends that
// thread before the polling thread.
class SuperTrendMgrRefreshing : public testing_support::ControlOwnerTest {
  protected:
    SuperTrendMgrRefreshing()
    {
        // With no hook set, a pass takes its regular way through RefreshView.
        SetSuperTrendPassRefresh(nullptr);
        // A day's span: the refresh thread paints once and then waits.
        Hosted.GetCurrentSpan().SpanMilliseconds = 86400000;
    }
    ~SuperTrendMgrRefreshing() override
    {
        // The manager ends first, so that no further pass can start the refresh thread again after
        // it is stopped.
        Manager.reset();
        Hosted.StopRefreshThread();
    }

    TSuperTrend Hosted{TSuperTrend::THost{&Owner}, 10, 10, 260, 210, 1};
    testing_support::RuntimeMode Runtime;
    StMgrNoWindows Windows;
    std::unique_ptr<TSuperTrendMgr> Manager = std::make_unique<TSuperTrendMgr>();
};

TEST_F(SuperTrendMgrRefreshing, APassStartsTheRefreshThreadAndStopAllEndsIt)
{
    Manager->Register(Hosted);
    Manager->StartScanning(Windows);
    ASSERT_TRUE(Manager->HasPollingThread());
    Sleep(50);
    EXPECT_FALSE(Hosted.RefreshThreadRunning()) << "no pass before a tick";
    Manager->Tick();
    bool started = false;
    for (int i = 0; i < 500 && !started; ++i) {
        started = Hosted.RefreshThreadRunning();
        Sleep(10);
    }
    EXPECT_TRUE(started);
    Manager->StopAll();
    // Checked without waiting: the refresh thread has to be over when StopAll returns, while the
    // polling thread's end is waited for below.
    EXPECT_FALSE(Hosted.RefreshThreadRunning());
    EXPECT_EQ(WaitForSingleObject(Manager->GetDoneEvent(), 5000), WAIT_OBJECT_0);
}

} // namespace
