#include "foundation/streams/OpenWindowThread.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/system/UiHandOff.h"
#include "owl/Except.h"
#include "owl/ObjStream.h"
#include "project/ConProject.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::TempFile;
using testing_support::TempPath;

// How many ranges for windows and hardware threads (0: unknown).
TEST(WindowRanges, SplitByWindowsAndHardwareThreads)
{
    struct Case {
        int Windows;
        unsigned Threads;
        int Ranges;
    };
    for (const Case c : {Case{0, 8, 0}, {-1, 8, 0}, {1, 8, 1}, {5, 8, 1}, {6, 8, 2}, {40, 8, 8},
                         {41, 8, 8}, {100, 4, 4}, {100, 0, 2}, {3, 0, 1}, {11, 0, 2}, {7, 1, 1}}) {
        EXPECT_EQ(WindowRangeCount(c.Windows, c.Threads), c.Ranges)
            << c.Windows << " windows, " << c.Threads << " threads";
    }
}

namespace {

// The project's side, recording what the worker asks of it. A window file
// of these tests holds the window's id after its header.
class RecordingSite : public TWindowLoadSite {
  public:
    void ServeSentMessages() override { ++Pumps; }
    TProjectContext* HeaderProject() override { return &Project; }
    bool ReadWindowObjects(owl::ipstream& is, bool newLayout) override
    {
        Steps.push_back(newLayout ? "read" : "read picture");
        ReadId = static_cast<int>(is.ReadWord32());
        if (ReadId == UnreadableId)
            return false;
        if (ReadId == ThrowingId)
            throw owl::TXBase("Attempt to stream unregistered type 'TNothing'");
        return true;
    }
    int ReadWindowId() const override { return ReadId; }
    const wchar_t* ReadWindowName() const override { return NameInFile.c_str(); }
    bool ReserveWindowId(int id) override
    {
        Steps.push_back("reserve " + std::to_string(id));
        return id >= 0 && id < TMMIProject::WindowIdCount;
    }
    TMMIDrawWindow* CreateDrawWindow(HWND) override
    {
        Steps.push_back("create");
        return reinterpret_cast<TMMIDrawWindow*>(&Windows[Created++]);
    }
    void SetLastCreatedWindow(TMMIDrawWindow* window) override { LastCreated = window; }
    void HandOverPicture(TMMIDrawWindow*) override { Steps.push_back("picture"); }
    void CreateWindowHandle(TMMIDrawWindow*) override { Steps.push_back("create handle"); }
    void AttachWindowObjects(TMMIDrawWindow*) override
    {
        Steps.push_back("attach");
        AttachThread = GetCurrentThreadId();
    }
    bool ProjectFromOlderFile() const override { return OlderProject; }
    void AddDrawWindow(TMMIDrawWindow*, bool modified) override
    {
        Steps.push_back(modified ? "add modified" : "add");
    }
    void DeleteReadObjects() override { Steps.push_back("delete"); }
    void ReportUnreadableFile(const char* fileName) override
    {
        Steps.push_back("unreadable");
        Unreadable.push_back(fileName);
    }

    // Files holding these ids cannot be read: the site says so, or the
    // stream throws.
    static constexpr int UnreadableId = 66;
    static constexpr int ThrowingId = 67;

    TConProject Project;
    std::wstring NameInFile = L"Main";
    bool OlderProject = false;
    std::vector<std::string> Steps;
    std::vector<std::string> Unreadable;
    int Pumps = 0;
    int ReadId = -1;
    int Windows[4] = {};
    int Created = 0;
    TMMIDrawWindow* LastCreated = nullptr;
    DWORD AttachThread = 0;
};

// A window file of the current version holding the id.
class WindowFile {
  public:
    explicit WindowFile(int id)
    {
        owl::ofpstream os(File.Name().c_str(), std::ios_base::out | std::ios_base::binary);
        WriteFileHeader(os, fkWindow);
        os.WriteWord32(static_cast<owl::uint32>(id));
    }
    const std::string& Name() const { return File.Name(); }

  private:
    TempFile File;
};

std::vector<LPARAM> CreatedWindows;

LRESULT CALLBACK RecordCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::function<void()> work;
    if (message == WM_CREATE_DRAW_WINDOW && TakeHandOff(message, lParam, &work)) {
        CreatedWindows.push_back(lParam);
        work();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The main frame's stand-in: a message-only window of this test's thread
// that runs the hand-offs queued for it, as every frame window does, and
// records the windows they were for.
class OwnerWindow {
  public:
    OwnerWindow()
    {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &RecordCreation;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OpenWindowThreadTestOwner";
        RegisterClassA(&windowClass);
        Handle = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, windowClass.hInstance, nullptr);
        CreatedWindows.clear();
    }
    ~OwnerWindow() { DestroyWindow(Handle); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND Handle;
};

// Runs the worker to its end, answering the owner's messages meanwhile; the
// worker's exit code.
DWORD RunToEnd(TOpenWindowThread& worker)
{
    HANDLE thread = worker.Start();
    EXPECT_NE(thread, nullptr);
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
    }
    DWORD code = STILL_ACTIVE;
    GetExitCodeThread(thread, &code);
    return code;
}

class OpenWindowThreadTest : public testing::Test {
  protected:
    RecordingSite Site;
    OwnerWindow Owner;
    std::vector<int> Ids;
    std::vector<std::wstring> Names;
    std::vector<std::string> Files;
};

} // namespace

TEST_F(OpenWindowThreadTest, ARangeEndingBeforeItBeginsReadsNothing)
{
    Ids = {1};
    Names = {L"Main"};
    Files = {"never read"};
    TOpenWindowThread worker(Site, 1, 0, Ids, Names, Files, Owner.Handle);
    EXPECT_EQ(RunToEnd(worker), 0u);
    EXPECT_EQ(Site.Pumps, 0);
    EXPECT_TRUE(Site.Steps.empty());
}

// The window is created (the name compared without regard to case), handed
// to the owner, which creates its system window and attaches its controls
// on its own thread, and added to the project; the properties read are
// deleted afterwards.
TEST_F(OpenWindowThreadTest, CreatesTheWindowsOfItsRange)
{
    const WindowFile skipped(9);
    const WindowFile file(12);
    Ids = {9, 12};
    Names = {L"Other", L"MAIN"};
    Files = {skipped.Name(), file.Name()};
    TOpenWindowThread worker(Site, 1, 1, Ids, Names, Files, Owner.Handle);
    EXPECT_EQ(RunToEnd(worker), 0u);
    EXPECT_EQ(Site.Steps,
              (std::vector<std::string>{"read", "reserve 12", "create", "picture", "create handle",
                                        "attach", "add", "delete"}));
    EXPECT_EQ(Site.AttachThread, GetCurrentThreadId());
    ASSERT_EQ(CreatedWindows.size(), 1u);
    EXPECT_EQ(CreatedWindows[0], reinterpret_cast<LPARAM>(&Site.Windows[0]));
    EXPECT_EQ(Site.LastCreated, reinterpret_cast<TMMIDrawWindow*>(&Site.Windows[0]));
    EXPECT_EQ(Site.Pumps, 3);
}

TEST_F(OpenWindowThreadTest, WindowsOfAnOlderProjectAreAddedModified)
{
    const WindowFile file(4);
    Ids = {4};
    Names = {L"Main"};
    Files = {file.Name()};
    Site.OlderProject = true;
    TOpenWindowThread worker(Site, 0, 0, Ids, Names, Files, Owner.Handle);
    RunToEnd(worker);
    EXPECT_EQ(Site.Steps.at(6), "add modified");
}

// A wrong name or id, or an id out of the manager's range, creates no
// window: a message says why and the worker goes on.
TEST_F(OpenWindowThreadTest, RefusesWindowsThatAreNotAsExpected)
{
    const WindowFile wrongName(3);
    const WindowFile wrongId(5);
    const WindowFile outOfRange(TMMIProject::WindowIdCount);
    Ids = {3, 6, TMMIProject::WindowIdCount};
    Names = {L"Pumps", L"Main", L"Main"};
    Files = {wrongName.Name(), wrongId.Name(), outOfRange.Name()};
    MessageBoxRecorder boxes;
    TOpenWindowThread worker(Site, 0, 2, Ids, Names, Files, Owner.Handle);
    EXPECT_EQ(RunToEnd(worker), 0u);
    EXPECT_TRUE(CreatedWindows.empty());
    EXPECT_EQ(Site.Created, 0);
    EXPECT_EQ(Site.Steps, (std::vector<std::string>{"read", "reserve 3", "delete", "read",
                                                    "reserve 5", "delete", "read",
                                                    "reserve 5000", "delete"}));
    ASSERT_EQ(boxes.Calls().size(), 3u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Error while reading window. Id or name not as expected.");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Pumps");
    EXPECT_EQ(boxes.Calls()[0].Owner, Owner.Handle);
    EXPECT_EQ(boxes.Calls()[1].Caption, L"Main");
    EXPECT_EQ(boxes.Calls()[2].Text, L"ERROR: Can't read window. Problem with the Window's Id.");
    EXPECT_EQ(boxes.Calls()[2].Caption, L"Main");
    EXPECT_NE(boxes.Calls()[2].Flags & MB_ICONWARNING, 0u);
}

// A file that cannot be opened is refused by the header reader; the next one
// is read.
TEST_F(OpenWindowThreadTest, GoesOnAfterAFileThatCannotBeOpened)
{
    const WindowFile file(2);
    Ids = {1, 2};
    Names = {L"Gone", L"Main"};
    Files = {TempPath() + "OpenWindowThreadTest-missing.W0001", file.Name()};
    MessageBoxRecorder boxes;
    TOpenWindowThread worker(Site, 0, 1, Ids, Names, Files, Owner.Handle);
    EXPECT_EQ(RunToEnd(worker), 0u);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Unrecognized file format.");
    EXPECT_EQ(CreatedWindows.size(), 1u);
    EXPECT_EQ(Site.Steps.front(), "read");
}

// A window that never takes the hand-off leaves nothing queued behind: the
// same address sent later by anyone is not acted on.
TEST_F(OpenWindowThreadTest, AnUntakenHandOffIsWithdrawn)
{
    const WindowFile file(2);
    Ids = {2};
    Names = {L"Main"};
    Files = {file.Name()};
    const OwnerWindow deaf;
    DestroyWindow(deaf.Handle);
    TOpenWindowThread worker(Site, 0, 0, Ids, Names, Files, deaf.Handle);
    EXPECT_EQ(RunToEnd(worker), 0u);
    EXPECT_EQ(Site.Steps, (std::vector<std::string>{"read", "reserve 2", "create", "picture",
                                                    "add", "delete"}));
    EXPECT_FALSE(TakeHandOff(WM_CREATE_DRAW_WINDOW, reinterpret_cast<LPARAM>(&Site.Windows[0])));
}

// A file whose objects cannot be read, or whose stream throws, fails alone:
// it is named, what was read of it goes, and the rest of the range is read.
TEST_F(OpenWindowThreadTest, AFileThatCannotBeReadFailsAlone)
{
    const WindowFile unreadable(RecordingSite::UnreadableId);
    const WindowFile throwing(RecordingSite::ThrowingId);
    const WindowFile file(2);
    Ids = {RecordingSite::UnreadableId, RecordingSite::ThrowingId, 2};
    Names = {L"Main", L"Main", L"Main"};
    Files = {unreadable.Name(), throwing.Name(), file.Name()};
    TOpenWindowThread worker(Site, 0, 2, Ids, Names, Files, Owner.Handle);
    EXPECT_EQ(RunToEnd(worker), 0u);
    EXPECT_FALSE(worker.GetFailure());
    EXPECT_EQ(Site.Unreadable, (std::vector<std::string>{unreadable.Name(), throwing.Name()}));
    EXPECT_EQ(Site.Steps,
              (std::vector<std::string>{"read", "unreadable", "delete", "read", "delete",
                                        "unreadable", "read", "reserve 2", "create", "picture",
                                        "create handle", "attach", "add", "delete"}));
    EXPECT_EQ(CreatedWindows.size(), 1u);
}
