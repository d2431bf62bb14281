// The trend manager's operations on its copies: removal, walks, trace
// resets, tag replacement, window refreshes, the group table and the
// suspension of scanning by window state.

#include "trends/TrendMgr.h"

#include "dynattr/DrawWindowSet.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProgramMode.h"
#include "graphics/model/RuntimeData.h"
#include "graphics/model/RuntimeWindow.h"
#include "shapes/Polyshape.h"
#include "tags/ReplaceTagRequest.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// A manager holding copies of trends on windows 1, 1 and 2, ids 0 to 2.
class TrendMgrOperations : public testing::Test {
  protected:
    TrendMgrOperations()
    {
        // Each trend dies at the end of its pass, so what the tests reach later through At and
        // FindById are the manager's own copies. Window 1 comes twice, so that an operation on one
        // window has two copies to meet and one to leave alone.
        for (const int window : {1, 1, 2}) {
            TTrend trend(0, 0, 200, 100, 1);
            trend.SetWindowId(window);
            Manager.Register(trend);
        }
    }

    TTrendMgr Manager;
};

TEST_F(TrendMgrOperations, RemoveDeletesOnlyAListedCopy)
{
    // A freshly built trend carries id -1, which matches none of the listed copies.
    TTrend unregistered(0, 0, 200, 100, 1);
    Manager.Remove(&unregistered);
    // With id 1 it shares the id of a listed copy but is another object. The count staying at 3
    // shows that an equal id is not enough to remove, or to delete, anything.
    unregistered.SetTrendId(1);
    Manager.Remove(&unregistered);
    Manager.Remove(nullptr);
    EXPECT_EQ(Manager.GetCount(), 3);
    Manager.Remove(Manager.FindById(1));
    EXPECT_EQ(Manager.GetCount(), 2);
    EXPECT_EQ(Manager.FindById(1), nullptr);
    // The copy behind the removed one moves up an index but keeps its id, so index and id differ
    // from here on.
    EXPECT_EQ(Manager.At(1)->GetTrendId(), 2);
}

TEST_F(TrendMgrOperations, WalksAndResetsEveryCopyInOrder)
{
    std::vector<int> ids;
    // The action is a plain function pointer and cannot capture, so the list travels through the
    // user pointer and is cast back inside.
    Manager.ForEach(
        [](TTrend* trend, void* user) {
            static_cast<std::vector<int>*>(user)->push_back(trend->GetTrendId());
        },
        &ids);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));

    // A copy is laid out only to run; laid out here with the example traces.
    SetConfiguratorMode(true);
    TTrend shown(0, 0, 200, 100, 1);
    // The fixture used ids 0 to 2, so this fourth registration gets id 3.
    Manager.Register(shown);
    // The mode has to be on while the layout runs, because that is when the example traces are
    // made.
    Manager.FindById(3)->Relayout();
    SetConfiguratorMode(false);
    // The trace must hold vertices before the reset, or the zeros checked after it would prove
    // nothing. The mode is already switched back here, so a failing assertion does not leave it on
    // for later tests.
    ASSERT_GT(Manager.FindById(3)->GetTrace(0)->GetVertexCount(), 0);
    Manager.ResetAll();
    EXPECT_EQ(Manager.FindById(3)->GetTrace(0)->GetVertexCount(), 0);
    EXPECT_EQ(Manager.FindById(3)->GetTrace(1)->GetVertexCount(), 0);
}

TEST_F(TrendMgrOperations, ReplacesTagsAndTitlesOfTheCopies)
{
    TReplaceTagRequest request;
    request.SearchFor = TReplaceTagRequest::SearchExactText;
    std::wcscpy(request.FindStringW, L"Example");
    std::wcscpy(request.ReplaceStringW, L"Boiler");
    // The title counts as an object text, so this flag is what lets the replacement reach it. The
    // default title "Example Trend" then changes only in its matching word.
    request.InObjectText = 1;
    Manager.ReplaceTags(request);
    for (int i = 0; i < Manager.GetCount(); ++i)
        EXPECT_STREQ(Manager.At(i)->GetTitle().GetText(), L"Boiler Trend");
}

// The group table starts with zeros: every key answers 0.
TEST_F(TrendMgrOperations, TheGroupTableAnswersZeroWhileEmpty)
{
    for (const int key : {0, 1, 14, -1})
        EXPECT_EQ(Manager.LookupGroupValue(key), 0);
}

// Writes the calls into one string, so that a single comparison checks their kind, handle, number
// and order: two suspensions of handle 7 read "S7S7".
class RecordingScanControl : public TTrendScanControl {
  public:
    void Suspend(int handle) override { Calls += "S" + std::to_string(handle); }
    void Resume(int handle) override { Calls += "R" + std::to_string(handle); }
    std::string Calls;
};

// One disable mode met by one show command, with the calls expected from the two copies on window
// 1.
struct WindowStateCase {
    int DisableMode;
    int ShowCommand;
    const char* Calls;
};

// A mode other than DisableNever answers every state with a call: a state that does not suspend
// resumes, as DisableClosed does on SW_MINIMIZE. DisableNever makes no call at all, not even a
// resume.
TEST_F(TrendMgrOperations, WindowStatesSuspendOrResumeByDisableMode)
{
    const WindowStateCase cases[] = {
        {TTrend::DisableNever, SW_HIDE, ""},
        {TTrend::DisableNever, SW_MINIMIZE, ""},
        {TTrend::DisableClosed, SW_HIDE, "S7S7"},
        {TTrend::DisableClosed, SW_MINIMIZE, "R7R7"},
        {TTrend::DisableMinimized, SW_HIDE, "R7R7"},
        {TTrend::DisableMinimized, SW_MINIMIZE, "S7S7"},
        {TTrend::DisableClosedOrMinimized, SW_HIDE, "S7S7"},
        {TTrend::DisableClosedOrMinimized, SW_MINIMIZE, "S7S7"},
        {TTrend::DisableClosedOrMinimized, SW_SHOWNORMAL, "R7R7"},
    };
    for (const WindowStateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.DisableMode << " " << c.ShowCommand);
        // The copy on window 2 is prepared like the others, so a walk that ignored the window id
        // would show as a third call.
        for (int i = 0; i < Manager.GetCount(); ++i) {
            Manager.At(i)->SetDisableMode(c.DisableMode);
            Manager.At(i)->SetScanGroupHandle(7);
            Manager.At(i)->SetScanRegistered(1);
        }
        // A new recorder for each case, since Calls only grows.
        RecordingScanControl control;
        Manager.ApplyWindowState(1, c.ShowCommand, control);
        EXPECT_EQ(control.Calls, c.Calls);
    }
    // Without a registered scan nothing happens.
    for (int i = 0; i < Manager.GetCount(); ++i)
        Manager.At(i)->SetScanRegistered(0);
    // The copies still hold handle 7 and the last case's mode, under which SW_HIDE gave "S7S7";
    // only the cleared registration keeps this string empty.
    RecordingScanControl control;
    Manager.ApplyWindowState(1, SW_HIDE, control);
    EXPECT_EQ(control.Calls, "");
}

// One open window with a handle, as the project's set offers it; it plays
// the trends prepared against it.
class OneTrendWindow : public TDrawWindowRef, public TDrawWindowSet, public TRuntimeWindow {
  public:
    explicit OneTrendWindow(HWND handle) : Handle(handle) {}
    int GetWindowId() const override { return 2; }
    HWND GetWindowHandle() const override { return Handle; }
    std::string GetWindowTitle() const override { return "Trends"; }
    void SetMenuCommandFlag(int) override {}
    void SetModified() override {}
    const TGraphSpace* GetGraphSpace() const override { return nullptr; }
    void InvalidateAll() override {}
    TDrawWindowRef* FindById(int id) const override
    {
        // Null for another id is how the set says that a window is not open. The cast is needed
        // because the const lookup hands out a changeable window.
        return id == 2 ? const_cast<OneTrendWindow*>(this) : nullptr;
    }
    void ForEach(TDrawWindowAction action, void* user) const override
    {
        action(const_cast<OneTrendWindow*>(this), user);
    }

  private:
    HWND Handle;
};

TEST_F(TrendMgrOperations, RefreshingAWindowInvalidatesItWhenACopyLiesOnIt)
{
    // The window must be visible, because Windows collects no update region for a hidden one.
    const HWND handle = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    OneTrendWindow window(handle);
    TDrawWindowSet* before = ProjectDrawWindows();
    SetProjectDrawWindows(&window);
    // A new window starts out wholly invalid. Validating it first means that a later update region
    // can only come from RefreshWindow.
    ValidateRect(handle, nullptr);
    // No copy lies on window 3, so the open window has to stay valid.
    Manager.RefreshWindow(3);
    EXPECT_FALSE(GetUpdateRect(handle, nullptr, FALSE));
    Manager.RefreshWindow(2);
    EXPECT_TRUE(GetUpdateRect(handle, nullptr, FALSE));
    // The project's set is shared by the whole process and must not keep pointing at the local
    // window.
    SetProjectDrawWindows(before);
    DestroyWindow(handle);
}

// A window of the test's own that stands in for the main frame while the
// test lives, the one before coming back after.
class TrendMgrScanFrame {
  public:
    // Before takes the old main frame in the initializer list, ahead of the body that replaces it.
    TrendMgrScanFrame()
        : Handle(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr)),
          Before(MainFrameHandle())
    {
        SetMainFrameHandle(Handle);
    }
    ~TrendMgrScanFrame()
    {
        // The old frame goes back first, so that the shared handle never names a destroyed window.
        SetMainFrameHandle(Before);
        DestroyWindow(Handle);
    }
    // A copy would restore the frame and destroy the window a second time.
    TrendMgrScanFrame(const TrendMgrScanFrame&) = delete;
    TrendMgrScanFrame& operator=(const TrendMgrScanFrame&) = delete;

    // Whether the refresh timer ran; it stops.
    bool StopTimer() const { return KillTimer(Handle, TTrendMgr::RefreshTimerId) != FALSE; }

    const HWND Handle;
    const HWND Before;
};

// Only window 2 is open: its copy is prepared against it, the copies of
// window 1 are deleted, and the refresh timer runs.
TEST_F(TrendMgrOperations, StartingToScanPreparesCopiesOfOpenWindowsAndDropsTheOthers)
{
    const TrendMgrScanFrame frame;
    const HWND handle = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                        nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    OneTrendWindow window(handle);
    // A count other than 0, so that the reset by StartScanning can be seen.
    window.ChangedCount = 5;
    Manager.StartScanning(window);
    ASSERT_EQ(Manager.GetCount(), 1);
    const TTrend& copy = *Manager.At(0);
    EXPECT_EQ(copy.GetTrendId(), 2);
    ASSERT_NE(copy.GetRuntimeData(), nullptr);
    EXPECT_EQ(copy.GetRuntimeData()->Window, &window);
    EXPECT_NE(copy.GetPlotRectangle(), nullptr);
    EXPECT_EQ(copy.GetLastDrawnTime(), TTrend::NotStarted);
    EXPECT_EQ(window.ChangedCount, 0);
    // KillTimer succeeds only for a timer that exists, so this both proves that the timer ran and
    // stops it.
    EXPECT_TRUE(frame.StopTimer());
    DestroyWindow(handle);
}

TEST_F(TrendMgrOperations, StartingToScanWithNoWindowOpenLeavesNoCopyAndNoTimer)
{
    const TrendMgrScanFrame frame;
    OneTrendWindow window(nullptr);
    // Takes away the copy on window 2. The two left lie on window 1, which this set does not know,
    // so StartScanning has to drop them.
    Manager.RemoveWindow(2);
    Manager.StartScanning(window);
    EXPECT_EQ(Manager.GetCount(), 0);
    EXPECT_FALSE(frame.StopTimer());
}

// Only a copy that received a value asks its window to advance.
TEST_F(TrendMgrOperations, RefreshAsksOnlyCopiesWithNewValues)
{
    const TrendMgrScanFrame frame;
    const HWND handle =
        CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    OneTrendWindow window(handle);
    Manager.StartScanning(window);
    ASSERT_EQ(Manager.GetCount(), 1);
    // Takes the waiting advance requests off the queue and returns their parameters. The filter
    // leaves other messages alone, and removal means that a second call sees only newer requests.
    const auto requests = [handle] {
        std::vector<LPARAM> trends;
        MSG message;
        while (PeekMessageA(&message, handle, TTrend::AdvanceMessage, TTrend::AdvanceMessage,
                            PM_REMOVE))
            trends.push_back(message.lParam);
        return trends;
    };
    // Being prepared for scanning does not count as having a new value.
    Manager.Refresh(0);
    EXPECT_TRUE(requests().empty());

    TTrend& copy = *Manager.At(0);
    copy.OnFloatValue(1.0F, 0, -1, nullptr);
    Manager.Refresh(0);
    // The request carries the address of the copy itself, so the receiver can tell which trend has
    // to advance.
    EXPECT_EQ(requests(), (std::vector<LPARAM>{reinterpret_cast<LPARAM>(&copy)}));
    frame.StopTimer();
    DestroyWindow(handle);
}

} // namespace
