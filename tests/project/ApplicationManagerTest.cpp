// The application manager: its trigger starts the program once and then
// brings the running instance back; failures become its own events.

#include "project/ApplicationManager.h"
#include "tags/Quelan200Tag.h"

#include "support/EventRecorder.h"
#include "support/LaunchedPrograms.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

constexpr int LaunchCategory = 12;

// Waits up to five seconds for the window's iconic state; answers it.
bool WaitForIconic(HWND window, bool iconic)
{
    for (int waited = 0; waited < 5000 && (IsIconic(window) != 0) != iconic; waited += 20)
        Sleep(20);
    return IsIconic(window) != 0;
}

std::string CurrentFolder()
{
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    return folder;
}

class ApplicationManagerTest : public testing::Test {
  protected:
    ApplicationManagerTest() : Manager(L"Pumps"), Application(Manager.GetApplication())
    {
        Application.commandLine->Assign(LaunchTargetPath().c_str(), 0);
    }

    TApplicationManager Manager;
    TDynAttrApplication& Application;
};

// The first rising trigger starts the program; the next one finds it
// running and brings its iconic window back in the show state instead of
// starting another. The enumeration passes over windows of other
// processes: an iconic window of this test stays so.
TEST_F(ApplicationManagerTest, ASingleInstanceIsRestoredFromIconic)
{
    const struct {
        int ShowCommand;
        bool Zoomed;
    } cases[] = {{SW_SHOW, false}, {SW_SHOWMAXIMIZED, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ShowCommand);
        TApplicationManager manager(L"Pumps");
        TDynAttrApplication& application = manager.GetApplication();
        application.commandLine->Assign(LaunchTargetPath().c_str(), 0);
        application.launchOption = 1;
        application.showCommand = c.ShowCommand;
        manager.OnTriggerValue(0.0F, nullptr);
        const DWORD processId = application.GetProcessId();
        ASSERT_NE(processId, 0u);
        const ProcessEnder ender(processId);
        const HWND window = WaitForProcessWindow(processId);
        ASSERT_NE(window, nullptr);

        const HWND own = CreateWindowA("STATIC", "own window", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80,
                                       nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(own, nullptr);
        ShowWindow(own, SW_SHOWMINIMIZED);
        const auto parameter = reinterpret_cast<LPARAM>(&application);
        EXPECT_EQ(TDynAttrApplication::ActivateInstanceProc(own, parameter), TRUE);

        ShowWindow(window, SW_MINIMIZE);
        ASSERT_TRUE(WaitForIconic(window, true));
        manager.OnTriggerValue(-2.0F, nullptr);
        manager.OnTriggerValue(0.0F, nullptr);
        EXPECT_FALSE(WaitForIconic(window, false));
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(IsZoomed(window) != 0, c.Zoomed);
        EXPECT_EQ(application.GetProcessId(), processId);
        EXPECT_TRUE(IsIconic(own));
        EXPECT_EQ(TDynAttrApplication::ActivateInstanceProc(window, parameter), FALSE);
        DestroyWindow(own);
    }
}

// The program starts in the working folder, and the manager's own folder
// is current again afterwards.
TEST_F(ApplicationManagerTest, StartsInTheWorkingFolder)
{
    const TempFolder folder("launch folder");
    const std::string report = folder.In("report.txt");
    Application.workingDirectory->Assign(folder.Path().c_str(), 0);
    const std::string before = CurrentFolder();
    EventRecorder events;
    Manager.Start(report.c_str());
    EXPECT_EQ(CurrentFolder(), before);
    EXPECT_FALSE(WaitForTargetReport(report).empty());
    EXPECT_TRUE(events.Events.empty());
}

// Failures go out as the manager's events, never as boxes.
TEST_F(ApplicationManagerTest, FailuresAreItsOwnEvents)
{
    const TempFolder folder("launch failures");
    const std::string tagName =
        ReportTagName(*static_cast<const TQuelan200Tag*>(Application.GetTag()));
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
        EventRecorder events;
        MessageBoxRecorder boxes;
        const std::string before = CurrentFolder();
        Manager.Start(nullptr);
        EXPECT_EQ(CurrentFolder(), before);
        ASSERT_EQ(events.Events.size(), 1u);
        EXPECT_EQ(events.Events[0].Category, LaunchCategory);
        EXPECT_EQ(events.Events[0].Text1, L"Pumps");
        const std::string message = c.Message + tagName;
        EXPECT_EQ(events.Events[0].Text2, std::wstring(message.begin(), message.end()));
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

} // namespace
