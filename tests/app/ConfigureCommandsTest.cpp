// The main frame's Configure commands: the refresh groups, the runtime
// options and the manager lists edited in their dialogs on a copy that OK
// installs, recorded for undo when it differs (the refresh groups also
// marked for new scanner tag names); Cancel and a refused record leave the
// project as it was. The manager lists first check the control engines.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/LoginUserFiles.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"
#include "resources/dialogs/tags/RefreshListSheetIds.h"
#include "security/PermissionList.h"
#include "tags/RefreshTime.h"

#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/LoginUserTesting.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <functional>
#include <memory>
#include <new>
#include <vector>

using namespace testing_support;

namespace {

constexpr int EditedGroup = 4;

// Runs the command with the sheet answered by the button, after the scan
// value of the edited group is typed when there is one.
void ConfigureRefreshTimes(TConMainWindow& frame, const char* scanValue, int button)
{
    WhenShown driver("Refresh Times", [&](HWND sheet) {
        const HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        if (scanValue != nullptr)
            SetWindowTextA(GetDlgItem(page, IDE_REFRESH_SCAN_VALUE + EditedGroup), scanValue);
        Press(sheet, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_REFRESH_TIMES, 0);
    EXPECT_TRUE(driver.Done());
}

// The first copy, the sheet's, is made; any further copy fails for lack of
// memory, as the undo record's would.
class TListCopiedOnce : public TRefreshTimeList {
  public:
    TRefreshTimeList* Clone() const override
    {
        if (Copied)
            throw std::bad_alloc();
        Copied = true;
        return TRefreshTimeList::Clone();
    }

  private:
    mutable bool Copied = false;
};

} // namespace

TEST_F(FrameTest, RefreshTimesInstallTheEditedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const struct {
        const char* What;
        const char* Scan; // null: nothing typed
        int Button;
        bool Installed;
        bool Changed;
    } cases[] = {
        {"Cancel", "5", IDCANCEL, false, false},
        {"OK with nothing changed", nullptr, IDOK, true, false},
        {"OK with a new scan rate", "5", IDOK, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        project.ScannerTagsNeedRegeneration = 0;
        frame.ClearUndoHistory();
        const TRefreshTimeList* before = project.RefreshTimes.get();

        ConfigureRefreshTimes(frame, c.Scan, c.Button);
        EXPECT_EQ(project.RefreshTimes.get() != before, c.Installed);
        EXPECT_EQ(GetRefreshTimeList(), project.RefreshTimes.get());
        EXPECT_EQ(project.RefreshTimes->GetGroup(EditedGroup)->GetScanValue(), c.Changed ? 5 : 1);
        EXPECT_EQ(project.Modified, c.Installed ? 1 : 0);
        EXPECT_EQ(project.ScannerTagsNeedRegeneration, c.Changed ? 1 : 0);
        ASSERT_EQ(frame.GetUndoManager() != nullptr, c.Changed);
        if (!c.Changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(),
                     "Undo Configure Refresh Times\tCtrl+Z");
        frame.Undo();
        EXPECT_EQ(project.RefreshTimes->GetGroup(EditedGroup)->GetScanValue(), 1);
    }
}

// Short of memory for the undo record, No to going on without one keeps the
// project's groups and its modified mark.
TEST_F(FrameTest, RefreshTimesRefusedRecordChangesNothing)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    project.RefreshTimes.Install(std::make_unique<TListCopiedOnce>());
    const TRefreshTimeList* inUse = project.RefreshTimes.get();
    project.ClearModified();

    MessageBoxRecorder boxes({IDNO});
    ConfigureRefreshTimes(frame, "5", IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Insufficient memory for Undo. Do you want to continue with this action?");
    EXPECT_EQ(project.RefreshTimes.get(), inUse);
    EXPECT_EQ(inUse->GetGroup(EditedGroup)->GetScanValue(), 1);
    EXPECT_EQ(project.Modified, 0);
    EXPECT_EQ(project.ScannerTagsNeedRegeneration, 0);
    EXPECT_EQ(frame.GetUndoManager(), nullptr);
}

namespace {

// A draw window that says whether it holds a SuperTrend and counts its
// repaints of the whole window.
class TRtRepaintWindow : public TConDrawWindow {
  public:
    TRtRepaintWindow(owl::TWindow* owner, TWindowProperties* properties, bool superTrend)
        : TConDrawWindow(owner, properties), SuperTrend(superTrend)
    {}
    bool HasSuperTrend() const override { return SuperTrend; }
    void InvalidateAll() override
    {
        ++Repaints;
        TConDrawWindow::InvalidateAll();
    }

    bool SuperTrend;
    int Repaints = 0;
};

// Runs Configure > Runtime with the sheet answered by the button, after the
// action has edited its pages.
void ConfigureRuntime(TConMainWindow& frame, const std::function<void(HWND)>& edit, int button)
{
    WhenShown driver("Runtime Setup", [&](HWND sheet) {
        if (edit)
            edit(sheet);
        Press(sheet, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_RUNTIME, 0);
    EXPECT_TRUE(driver.Done());
}

void RtChooseDayFirst(HWND sheet)
{
    Click(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), IDX_RTG_DAY_FIRST));
}

// The sheet's copy is made; the undo record's copy fails for lack of
// memory.
class TRtSetupCopiedOnce : public TRunTimeSetup {
  public:
    TRunTimeSetup* Clone() const override
    {
        if (Copied)
            throw std::bad_alloc();
        Copied = true;
        return TRunTimeSetup::Clone();
    }

  private:
    mutable bool Copied = false;
};

// The project becomes "Line.UUI" in the folder, beside the runtime's file
// of changed users, which holds Cid 3; the file's path.
std::string RtWriteChangedUsers(TConProject& project, const TempFolder& folder)
{
    project.ProjectFile->SetPath(folder.In("Line.UUI").c_str());
    CurrentFileVersion->Assign(CurrentFormatVersion, 0);
    TLoginUserList changed;
    changed.push_back(MakeLoginUser(L"Cid", 3));
    const std::string modified = folder.In("Line.UUI.mdklin");
    EXPECT_TRUE(WriteUserFile(modified.c_str(), changed));
    return modified;
}

// Presses "Users..." on the sheet's Security page.
void RtPressUsers(HWND sheet)
{
    PropSheet_SetCurSelByID(sheet, IDD_RUNTIME_SECURITY);
    Press(PropSheet_GetCurrentPageHwnd(sheet), IDB_RTS_USERS);
}

} // namespace

// Cancel keeps the options object; OK installs the sheet's copy and marks
// the project, recording "Configure Runtime" only for a change, which Undo
// and Redo swap.
TEST_F(FrameTest, RuntimeInstallsTheEditedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const struct {
        const char* What;
        bool DayFirst;
        int Button;
        bool Installed;
    } cases[] = {
        {"Cancel", true, IDCANCEL, false},
        {"OK with nothing changed", false, IDOK, true},
        {"OK with the date format changed", true, IDOK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        frame.ClearUndoHistory();
        const TRunTimeSetup* before = project.RunTimeSetup.get();
        ConfigureRuntime(frame, c.DayFirst ? RtChooseDayFirst : nullptr, c.Button);
        EXPECT_EQ(project.RunTimeSetup.get() != before, c.Installed);
        EXPECT_EQ(project.Modified, c.Installed ? 1 : 0);
        const bool changed = c.Installed && c.DayFirst;
        EXPECT_EQ(project.RunTimeSetup->DateFormatMonthFirst, changed ? 0 : 1);
        ASSERT_EQ(UndoSteps(frame), changed ? 1u : 0u);
        if (!changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo Configure Runtime\tCtrl+Z");
        frame.Undo();
        EXPECT_EQ(project.RunTimeSetup->DateFormatMonthFirst, 1);
        frame.Redo();
        EXPECT_EQ(project.RunTimeSetup->DateFormatMonthFirst, 0);
        project.RunTimeSetup->DateFormatMonthFirst = 1;
    }
}

// Short of memory for the undo record, No keeps the options in use, the
// project unmarked and the runtime's file of changed users, which the
// sheet's "Users..." had taken.
TEST_F(FrameTest, RuntimeRefusedRecordChangesNothing)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const TempFolder folder("rtframe");
    const std::string modified = RtWriteChangedUsers(project, folder);
    project.RunTimeSetup = std::make_unique<TRtSetupCopiedOnce>();
    const TRunTimeSetup* inUse = project.RunTimeSetup.get();
    project.ClearModified();

    MessageBoxRecorder boxes({IDOK, IDNO});
    WhenShown users("Runtime Users", [](HWND dialog) { Press(dialog, IDOK); });
    ConfigureRuntime(frame, RtPressUsers, IDOK);
    EXPECT_TRUE(users.Done());
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(Narrow(boxes.Calls()[1].Text),
              "Insufficient memory for Undo. Do you want to continue with this action?");
    EXPECT_EQ(project.RunTimeSetup.get(), inUse);
    EXPECT_TRUE(inUse->AllowedUsers.empty());
    EXPECT_EQ(project.Modified, 0);
    EXPECT_FALSE(ReadWholeFile(modified).empty());
}

// With the users of the runtime's file installed, the file goes; a sheet
// Cancel keeps it.
TEST_F(FrameTest, RuntimeDeletesTheChangedUsersFileOnceInstalled)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const TempFolder folder("rtframe");
    const std::string modified = RtWriteChangedUsers(project, folder);

    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        MessageBoxRecorder boxes;
        WhenShown users("Runtime Users", [](HWND dialog) { Press(dialog, IDOK); });
        ConfigureRuntime(frame, RtPressUsers, button);
        EXPECT_EQ(ListedLoginUsers(project.RunTimeSetup->AllowedUsers),
                  button == IDOK ? "Cid 3" : "");
        EXPECT_EQ(GetFileAttributesA(modified.c_str()) != INVALID_FILE_ATTRIBUTES,
                  button == IDCANCEL);
    }
}

// Only a change of the date format repaints, and only the windows that
// hold a SuperTrend.
TEST_F(FrameTest, RuntimeDateFormatRepaintsSuperTrendWindows)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({});
    TConProject& project = *frame.Project();
    std::vector<TRtRepaintWindow*> windows;
    for (const bool superTrend : {true, false}) {
        TWindowProperties properties;
        properties.WindowId = std::uint32_t(windows.size() + 1);
        auto* window = new TRtRepaintWindow(&frame, &properties, superTrend);
        ASSERT_TRUE(window->Create());
        project.Drawings->Add(window);
        windows.push_back(window);
    }
    // The frame may repaint every window for reasons of its own: only the
    // difference the date format makes counts.
    const auto repaints = [&](const std::function<void(HWND)>& edit) {
        const int trend = windows[0]->Repaints;
        const int plain = windows[1]->Repaints;
        ConfigureRuntime(frame, edit, IDOK);
        return windows[0]->Repaints - trend - (windows[1]->Repaints - plain);
    };
    EXPECT_EQ(repaints(nullptr), 0);
    EXPECT_EQ(repaints(RtChooseDayFirst), 1);
}

// A change of the global permissions alone installs the options without an
// undo step, as the comparison leaves them out.
TEST_F(FrameTest, RuntimeGlobalPermissionsAloneRecordNoStep)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    project.RunTimeSetup->AllowedUsers.push_back(MakeLoginUser(L"Ann", 1));
    std::unique_ptr<TPermissionList> granted = NewPermissionList();
    ASSERT_TRUE(granted);
    granted->AddRuntimeUser(project.RunTimeSetup->AllowedUsers[0].get(), 1);
    ASSERT_TRUE(project.RunTimeSetup->SetPermissions(granted.get()));
    // What applying the Security page stores in any case.
    project.RunTimeSetup->AllowedUserCount = 1;
    project.RunTimeSetup->DisableSecurityDialog = 1;
    frame.ClearUndoHistory();

    WhenShown security("Define Security Permissions", [](HWND dialog) {
        Press(dialog, IDB_SECURITY_CLEAR_ALL);
        Press(dialog, IDOK);
    });
    ConfigureRuntime(
        frame,
        [](HWND sheet) {
            PropSheet_SetCurSelByID(sheet, IDD_RUNTIME_SECURITY);
            Press(PropSheet_GetCurrentPageHwnd(sheet), IDB_RTS_PERMISSIONS);
        },
        IDOK);
    EXPECT_TRUE(security.Done());
    EXPECT_EQ(project.RunTimeSetup->GetPermissions(), nullptr);
    EXPECT_EQ(UndoSteps(frame), 0u);
    EXPECT_EQ(project.Modified, 1);
}

namespace {

// The manager lists' commands, each on the project's list it installs.
struct ManagerListCommand {
    const char* What;
    UINT Command;
    const char* ListCaption;
    const wchar_t* EngineCaption;
    const char* UndoText;
    int ListBox;
    int DeleteButton;
    // The project's list, and one manager named Pump put into it.
    std::function<const Object*(TConProject&)> List;
    std::function<void(TConProject&)> AddPump;
    std::function<int(TConProject&)> Count;
};

std::vector<ManagerListCommand> ManagerListCommands()
{
    return {
        {"Window State", CM_CONFIGURE_WINDOW_MANAGERS, "Window Managers", L"Configure Windows",
         "Undo Configure Windows\tCtrl+Z", IDL_WINDOW_MANAGERS, IDB_WINDOW_MANAGER_DELETE,
         [](TConProject& project) { return project.WindowManagers.get(); },
         [](TConProject& project) {
             auto* pump = new TWindowManager;
             pump->GetName().Assign(L"Pump", 0);
             pump->SetId(std::uint32_t(project.WindowManagers->TakeId()));
             project.WindowManagers->Add(pump);
         },
         [](TConProject& project) { return project.WindowManagers->Count(); }},
        {"Applications", CM_CONFIGURE_APPLICATIONS, "Application Managers",
         L"Configure Application", "Undo Configure Applications\tCtrl+Z", IDL_APP_MANAGERS,
         IDB_APP_MANAGER_DELETE,
         [](TConProject& project) { return project.ApplicationManagers.get(); },
         [](TConProject& project) {
             auto* pump = new TApplicationManager;
             pump->GetName().Assign(L"Pump", 0);
             pump->SetId(std::uint32_t(project.ApplicationManagers->TakeId()));
             project.ApplicationManagers->Add(pump);
         },
         [](TConProject& project) { return project.ApplicationManagers->Count(); }},
    };
}

} // namespace

// Cancel keeps the list object; OK installs the dialog's copy and marks the
// project, recording the command's undo step only for a change (a deleted
// manager), which Undo takes back.
TEST_F(FrameTest, ManagerListsInstallTheEditedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    for (const ManagerListCommand& command : ManagerListCommands()) {
        command.AddPump(project);
        const struct {
            const char* What;
            bool Delete;
            int Button;
        } cases[] = {
            {"Cancel", true, IDCANCEL},
            {"OK with nothing changed", false, IDOK},
            {"OK with Pump deleted", true, IDOK},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(command.What) + ", " + c.What);
            project.ClearModified();
            frame.ClearUndoHistory();
            const Object* before = command.List(project);
            const MessageBoxRecorder boxes({IDYES});
            WhenShown driver(command.ListCaption, [&](HWND list) {
                if (c.Delete) {
                    SendDlgItemMessageA(list, command.ListBox, LB_SETCURSEL, 0, 0);
                    Press(list, command.DeleteButton);
                }
                Press(list, c.Button);
            });
            frame.SendMessage(WM_COMMAND, command.Command, 0);
            EXPECT_TRUE(driver.Done());
            const bool installed = c.Button == IDOK;
            const bool changed = installed && c.Delete;
            EXPECT_EQ(command.List(project) != before, installed);
            EXPECT_EQ(project.Modified, installed ? 1 : 0);
            EXPECT_EQ(command.Count(project), changed ? 0 : 1);
            ASSERT_EQ(UndoSteps(frame), changed ? 1u : 0u);
            if (!changed)
                continue;
            EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), command.UndoText);
            frame.Undo();
            EXPECT_EQ(command.Count(project), 1);
        }
    }
}

// An engine without an address stops each command with string 1420 under
// its caption, before its list opens.
TEST_F(FrameTest, ManagerListsCheckTheEnginesFirst)
{
    StartWithoutProject();
    GiveProject({1});
    TConProject& project = *Frame->Project();
    TestEngines definitions;
    project.ControllerList->AddNew(definitions.Name().c_str());
    for (const ManagerListCommand& command : ManagerListCommands()) {
        SCOPED_TRACE(command.What);
        project.ClearModified();
        const Object* before = command.List(project);
        WhenShown list(command.ListCaption, [](HWND dialog) { Press(dialog, IDCANCEL); });
        const MessageBoxRecorder boxes;
        Frame->SendMessage(WM_COMMAND, command.Command, 0);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Unable to continue. Some or all control engines are not configured, or the "
                  "strategy files cannot be found.");
        EXPECT_EQ(boxes.Calls()[0].Caption, command.EngineCaption);
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_OK | MB_ICONSTOP));
        EXPECT_FALSE(list.Done());
        EXPECT_EQ(command.List(project), before);
        EXPECT_EQ(project.Modified, 0);
    }
}
