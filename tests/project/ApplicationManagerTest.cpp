// The application manager: its defaults, equality and copies; values that
// change nothing; and its launch, which starts the program once and then
// brings the running instance back, failures becoming its own events.

#include "project/ApplicationManager.h"

#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/VantikStringW.h"
#include "tags/Quelan200Tag.h"

#include "support/EventRecorder.h"
#include "support/LaunchedPrograms.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

TEST(ApplicationManagerModel, NewManager)
{
    // Const, so these checks go through members that can be called on a const manager.
    const TApplicationManager manager;
    EXPECT_STREQ(manager.GetNameText(), L"Example Application Manager");
    EXPECT_STREQ(manager.GetManagerName(), L"Example Application Manager");
    EXPECT_EQ(manager.GetId(), 0u);
    ASSERT_NE(manager.GetInterface(), nullptr);
    const TTrigger* trigger = manager.GetTrigger();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetKind(), 0);
    // The dynamic_cast gives null for an attribute of another type, so the ASSERT below checks the
    // type as well as the presence. The attribute at 0, 0 is used as a notification without a
    // check in the equality test.
    const auto* notification =
        dynamic_cast<const TDynAttrNotification*>(manager.GetInterface()->GetOperatorAttr(0, 0));
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->GetKind(), 0);
    EXPECT_EQ(manager.GetInterface()->CountAllOperatorAttrs(), 1);
    EXPECT_EQ(manager.GetApplication().GetKind(), 9);
    EXPECT_EQ(manager.IsA(), 10929);
    EXPECT_STREQ(manager.NameOf(), "TApplicationManager");
}

TEST(ApplicationManagerModel, EqualityComparesEveryField)
{
    const TApplicationManager base;
    // The lambdas capture nothing and so convert to plain function pointers. Each one changes a
    // single field, so a failure names the field that the comparison misses.
    const struct {
        const char* What;
        void (*Change)(TApplicationManager&);
        bool Equal;
    } cases[] = {
        {"unchanged", [](TApplicationManager&) {}, true},
        {"name", [](TApplicationManager& m) { m.GetName().Assign(L"Other", 0); }, false},
        {"id", [](TApplicationManager& m) { m.SetId(4); }, false},
        {"trigger", [](TApplicationManager& m) { m.GetTrigger()->SetValue(2.0F); }, false},
        {"notification",
         [](TApplicationManager& m) {
             static_cast<TDynAttrNotification*>(m.GetInterface()->GetOperatorAttr(0, 0))
                 ->notificationAction = TDynAttrNotification::naToggle;
         },
         false},
        {"application", [](TApplicationManager& m) { m.GetApplication().launchOption = 1; },
         false},
    };
    for (const auto& c : cases) {
        // A fresh manager for each case keeps the changes from adding up.
        TApplicationManager changed;
        c.Change(changed);
        // Asked in both directions, so a comparison that looks at one side's fields differently is
        // noticed.
        EXPECT_EQ(changed.IsEqual(base), c.Equal) << c.What;
        EXPECT_EQ(base.IsEqual(changed), c.Equal) << c.What;
    }
}

TEST(ApplicationManagerModel, CloneCopiesEveryField)
{
    TApplicationManager manager;
    manager.GetName().Assign(L"Pumps", 0);
    manager.SetId(8);
    manager.GetApplication().commandLine->Assign("run.exe", 0);
    // Clone returns a raw pointer that the caller owns.
    const std::unique_ptr<TApplicationManager> clone(manager.Clone());
    EXPECT_TRUE(clone->IsEqual(manager));
    EXPECT_STREQ(clone->GetNameText(), L"Pumps");
    EXPECT_EQ(clone->GetId(), 8u);
    // Equal contents are not enough: the clone needs an application and a notification of its own,
    // or an edit to one manager would reach the other.
    EXPECT_NE(&clone->GetApplication(), &manager.GetApplication());
    EXPECT_NE(clone->GetInterface()->GetOperatorAttr(0, 0),
              manager.GetInterface()->GetOperatorAttr(0, 0));
    // Changing the clone's command line has to leave the original's alone. Were the text shared,
    // the two managers would still be equal.
    clone->GetApplication().commandLine->Assign("other.exe", 0);
    EXPECT_FALSE(clone->IsEqual(manager));
}

// Starting the application on a trigger is the runtime's work: no value of
// any kind moves the trigger or starts anything.
TEST(ApplicationManagerModel, ValuesChangeNothing)
{
    TApplicationManager manager;
    // A single instance remembers its process once started.
    manager.GetApplication().launchOption = 1;
    // Names a program that can really be started, so that a start by mistake would leave a process
    // id behind.
    manager.GetApplication().commandLine->Assign(LaunchTargetPath().c_str(), 0);
    const TInt64Value on(0, 1);
    // 0 is the kind of the trigger and the notification in a new manager and 9 that of its
    // application, so the values are addressed to the parts that might react.
    for (const int kind : {0, 1, 9}) {
        manager.OnFloatValue(5.0F, kind, -1, nullptr);
        manager.OnIntValue(5, kind, -1, nullptr);
        manager.OnInt64Value(&on, kind, -1, nullptr);
    }
    EXPECT_EQ(manager.GetTrigger()->GetCurrentState(), 0);
    EXPECT_EQ(manager.GetTrigger()->GetPreviousState(), 0);
    EXPECT_EQ(manager.GetApplication().GetProcessId(), 0u);
}

// The category expected in the events of a failed launch.
constexpr int LaunchCategory = 12;

// Waits up to five seconds for the window's iconic state; answers it.
bool WaitForIconic(HWND window, bool iconic)
{
    // The window belongs to another process, so its state changes some time after the request and
    // has to be polled, here every 20 ms. The state itself is returned, not whether the wait
    // succeeded: waiting for false succeeds when the answer is false.
    for (int waited = 0; waited < 5000 && (IsIconic(window) != 0) != iconic; waited += 20)
        Sleep(20);
    return IsIconic(window) != 0;
}

std::string CurrentFolder()
{
    // The current folder belongs to the whole process, so a launch that left it changed would
    // affect later tests. The zeroed buffer gives an empty text if nothing is written.
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

class ApplicationManagerTest : public testing::Test {
  protected:
    // Application refers into Manager, so Manager has to stay declared before it: members are
    // initialized in the order of declaration.
    ApplicationManagerTest() : Application(Manager.GetApplication())
    {
        Manager.GetName().Assign(L"Pumps", 0);
        Application.commandLine->Assign(LaunchTargetPath().c_str(), 0);
    }

    TApplicationManager Manager;
    TDynAttrApplication& Application;
};

// The first start starts the program; the next one finds it running and
// brings its iconic window back in the show state instead of starting
// another. The enumeration passes over windows of other
// processes: an iconic window of this test stays so.
TEST_F(ApplicationManagerTest, ASingleInstanceIsRestoredFromIconic)
{
    const struct {
        int ShowCommand;
        bool Zoomed;
    } cases[] = {{SW_SHOW, false}, {SW_SHOWMAXIMIZED, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ShowCommand);
        // Each case uses a manager of its own instead of the fixture's, so it begins without a
        // remembered process.
        TApplicationManager manager;
        TDynAttrApplication& application = manager.GetApplication();
        application.commandLine->Assign(LaunchTargetPath().c_str(), 0);
        application.launchOption = 1;
        application.showCommand = c.ShowCommand;
        manager.Start(nullptr);
        const DWORD processId = application.GetProcessId();
        ASSERT_NE(processId, 0u);
        // Set up as soon as there is a process id, before the next ASSERT can leave the test.
        const ProcessEnder ender(processId);
        const HWND window = WaitForProcessWindow(processId);
        ASSERT_NE(window, nullptr);

        // A minimized window of the test process, which the search for the program's window has to
        // leave alone.
        const HWND own = CreateWindowA("STATIC", "own window", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80,
                                       nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(own, nullptr);
        ShowWindow(own, SW_SHOWMINIMIZED);
        const auto parameter = reinterpret_cast<LPARAM>(&application);
        // TRUE asks the enumeration to go on, since this window belongs to another process than
        // the one started.
        EXPECT_EQ(TDynAttrApplication::ActivateInstanceProc(own, parameter), TRUE);

        ShowWindow(window, SW_MINIMIZE);
        // Has to be iconic before the second start, or there would be nothing to restore.
        ASSERT_TRUE(WaitForIconic(window, true));
        manager.Start(nullptr);
        EXPECT_FALSE(WaitForIconic(window, false));
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(IsZoomed(window) != 0, c.Zoomed);
        // The same id shows that the second start launched no new process.
        EXPECT_EQ(application.GetProcessId(), processId);
        EXPECT_TRUE(IsIconic(own));
        // FALSE ends the enumeration: the window of the started process has been found.
        EXPECT_EQ(TDynAttrApplication::ActivateInstanceProc(window, parameter), FALSE);
        // The next case creates its own window, so this one must not stay behind.
        DestroyWindow(own);
    }
}

// The program starts in the working folder, and the manager's own folder
// is current again afterwards.
TEST_F(ApplicationManagerTest, StartsInTheWorkingFolder)
{
    const TempFolder folder("launch folder");
    const std::string report = folder.In("report.txt");
    // The fixture has already set the command line, so just the folder is added here.
    Application.workingDirectory->Assign(folder.Path().c_str(), 0);
    const std::string before = CurrentFolder();
    EventRecorder events;
    // Start receives the path of the report, and the wait below looks for the report at that path.
    // The recorder already exists, so an event sent during the start would be caught.
    Manager.Start(report.c_str());
    EXPECT_EQ(CurrentFolder(), before);
    EXPECT_FALSE(WaitForTargetReport(report).empty());
    EXPECT_TRUE(events.Events.empty());
}

// Failures go out as the manager's events, never as boxes.
TEST_F(ApplicationManagerTest, FailuresAreItsOwnEvents)
{
    const TempFolder folder("launch failures");
    // Each expected message ends with this text. It can be built once because both cases use the
    // fixture's application.
    const std::string tagName =
        ReportTagName(*static_cast<const TQuelan200Tag*>(Application.GetTag()));
    // Each case has one thing wrong: the first names a program that exists but a folder that does
    // not, the second an empty folder and a missing program.
    const struct {
        std::string Folder;
        std::string CommandLine;
        std::string Message;
    } cases[] = {
        {folder.In("gone"), LaunchTargetPath(), "Working Directory Invalid: " + folder.In("gone")},
        {"", folder.In("missing.exe"), "File Not Found: " + folder.In("missing.exe")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.CommandLine);
        Application.workingDirectory->Assign(c.Folder.c_str(), 0);
        Application.commandLine->Assign(c.CommandLine.c_str(), 0);
        // New recorders for each case, so the count of one event below belongs to this start
        // alone.
        EventRecorder events;
        MessageBoxRecorder boxes;
        const std::string before = CurrentFolder();
        Manager.Start(nullptr);
        // The folder has to be current again after a failed start as well.
        EXPECT_EQ(CurrentFolder(), before);
        // Stops the test if the count is wrong, because the lines below index the first event.
        ASSERT_EQ(events.Events.size(), 1u);
        EXPECT_EQ(events.Events[0].Category, LaunchCategory);
        EXPECT_EQ(events.Events[0].Text1, L"Pumps");
        const std::string message = c.Message + tagName;
        // Widens character by character, which gives the right text for ASCII paths and names.
        EXPECT_EQ(events.Events[0].Text2, std::wstring(message.begin(), message.end()));
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

} // namespace
