// The main frame's Configure commands: the refresh groups, the runtime
// options, the manager lists, the sounds, the alarm points and the alarming
// setup edited in their dialogs on a copy that OK installs, recorded for
// undo when it differs (the refresh groups also marked for new scanner tag names);
// Cancel and a refused record leave the project as it was. The manager
// lists and the sounds first check the control engines. The installed alarm
// points keep listing the graphics that use them, through OK, Undo and Redo.
// A control engine added after a deletion takes an id that no tag names, so
// that the deleted engine's tags stay unbound, also in the project saved and
// opened again; Undo brings a deleted engine back with its id and its tags.

#include "FrameTesting.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmWindow.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dialogs/alarms/AlarmDialog.h"
#include "dialogs/tags/FindListDialogs.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "logs/FileAccess.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/LoginUserFiles.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "project/WindowProperties.h"
#include "recipes/RecipeManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/alarms/AlarmDialogIds.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/dialogs/alarms/AlarmSetupOptionsPageIds.h"
#include "resources/dialogs/alarms/AlarmSetupSoundPageIds.h"
#include "resources/dialogs/alarms/MessageLogDialogIds.h"
#include "resources/dialogs/alarms/SoundDialogsIds.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "resources/dialogs/engines/OPCServerDialogIds.h"
#include "resources/dialogs/recipes/RecipeManagerDialogsIds.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "resources/dialogs/settings/ConfiguratorOptionsDialogIds.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"
#include "resources/dialogs/tags/RefreshListSheetIds.h"
#include "resources/foundation/DialogIds.h"
#include "security/PermissionList.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/TagText.h"
#include "ui/FileDialogs.h"

#include "support/AlarmPointTesting.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/GmlStrategyFixture.h"
#include "support/InjectedMonitors.h"
#include "support/LaunchRecorder.h"
#include "support/LinkingContainer.h"
#include "support/ListViewText.h"
#include "support/LoginUserTesting.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <utility>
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
    project.RefreshTimes.Install(std::make_unique<TConfigureCopiedOnce<TRefreshTimeList>>());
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
    RunCommandDialog(frame, CM_CONFIGURE_RUNTIME, "Runtime Setup", edit, button);
}

void RtChooseDayFirst(HWND sheet)
{
    Click(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), IDX_RTG_DAY_FIRST));
}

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
    project.RunTimeSetup = std::make_unique<TConfigureCopiedOnce<TRunTimeSetup>>();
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

// A change of the global permissions alone is a change the file stores: it
// installs the options as one "Configure Runtime" step, which Undo takes
// back and Redo brings again.
TEST_F(FrameTest, RuntimeGlobalPermissionsAloneRecordAStep)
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
    ASSERT_EQ(UndoSteps(frame), 1u);
    EXPECT_EQ(project.Modified, 1);
    EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo Configure Runtime\tCtrl+Z");
    frame.Undo();
    ASSERT_NE(project.RunTimeSetup->GetPermissions(), nullptr);
    EXPECT_EQ(project.RunTimeSetup->GetPermissions()->GetGrantedUsers(), std::set<std::uint32_t>{1});
    frame.Redo();
    EXPECT_EQ(project.RunTimeSetup->GetPermissions(), nullptr);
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
    // An empty list put in place whose copies after the first fail.
    std::function<void(TConProject&)> CopyOnlyOnce;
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
         [](TConProject& project) { return project.WindowManagers->Count(); },
         [](TConProject& project) {
             project.WindowManagers.Install(
                 std::make_unique<TConfigureCopiedOnce<TWindowManagerList>>());
         }},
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
         [](TConProject& project) { return project.ApplicationManagers->Count(); },
         [](TConProject& project) {
             project.ApplicationManagers.Install(
                 std::make_unique<TConfigureCopiedOnce<TAppMangList>>());
         }},
        // Recipe managers: Pump is a download manager, in the list's
        // download group.
        {"Recipes", CM_CONFIGURE_RECIPES, "Recipe Managers", L"Configure Recipe",
         "Undo Configure Recipes\tCtrl+Z", IDL_RECIPE_DOWNLOADS, IDB_RECIPE_DOWNLOAD_DELETE,
         [](TConProject& project) { return project.RecipeManagers.get(); },
         [](TConProject& project) {
             auto* pump = new TRecipeManager;
             pump->SetKind(TRecipeManager::Download);
             pump->GetName().Assign(L"Pump", 0);
             pump->SetId(project.RecipeManagers->AllocateDownloadId());
             project.RecipeManagers->AddDownload(pump);
         },
         [](TConProject& project) {
             int count = 0;
             project.RecipeManagers->ForEachDownloadManager(
                 [](TRecipeManager*, void* user) { ++*static_cast<int*>(user); }, &count);
             return count;
         },
         [](TConProject& project) {
             project.RecipeManagers.Install(
                 std::make_unique<TConfigureCopiedOnce<TRecipeManagerList>>());
         }},
        // The sound list is edited in a list dialog of the same shape.
        {"Sounds", CM_CONFIGURE_SOUNDS, "Sounds", L"Configure Sound",
         "Undo Configure Sounds\tCtrl+Z", IDL_SOUNDS, IDB_SOUND_DELETE,
         [](TConProject& project) { return project.Sounds.get(); },
         [](TConProject& project) {
             auto* pump = new TSoundItem;
             pump->SetName(L"Pump");
             pump->SetId(std::uint32_t(project.Sounds->AllocateId()));
             project.Sounds->Add(pump);
         },
         [](TConProject& project) { return project.Sounds->GetCount(); },
         [](TConProject& project) {
             project.Sounds.Install(std::make_unique<TConfigureCopiedOnce<TSoundList>>());
         }},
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

// Short of memory for the undo record, No to going on without one keeps
// each list, its manager and the project unmarked.
TEST_F(FrameTest, ManagerListsRefusedRecordChangesNothing)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    for (const ManagerListCommand& command : ManagerListCommands()) {
        SCOPED_TRACE(command.What);
        command.CopyOnlyOnce(project);
        command.AddPump(project);
        project.ClearModified();
        const Object* inUse = command.List(project);
        MessageBoxRecorder boxes({IDYES, IDNO});
        WhenShown driver(command.ListCaption, [&](HWND list) {
            SendDlgItemMessageA(list, command.ListBox, LB_SETCURSEL, 0, 0);
            Press(list, command.DeleteButton);
            Press(list, IDOK);
        });
        frame.SendMessage(WM_COMMAND, command.Command, 0);
        EXPECT_TRUE(driver.Done());
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(Narrow(boxes.Calls()[1].Text),
                  "Insufficient memory for Undo. Do you want to continue with this action?");
        EXPECT_EQ(command.List(project), inUse);
        EXPECT_EQ(command.Count(project), 1);
        EXPECT_EQ(project.Modified, 0);
        EXPECT_EQ(frame.GetUndoManager(), nullptr);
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

namespace {

// A sound Horn (id 0) playing C:\Plant\horn.wav the given number of
// times, started by a trigger on a configured tag.
void CfgGiveHornSound(TSoundList& sounds, std::uint32_t count)
{
    auto* horn = new TSoundItem;
    horn->SetName(L"Horn");
    horn->SetId(std::uint32_t(sounds.AllocateId()));
    horn->SetUseProjectDirectory(0);
    horn->GetFile().SetPath("C:\\Plant\\horn.wav");
    horn->SetPlayCount(count);
    auto* tag = new TQuelan200Tag;
    tag->SetName("Count");
    tag->objectId = 11;
    tag->itemType = itInteger;
    tag->engineId = 1;
    horn->GetTrigger(TSoundItem::StartTriggerKey)->TagSlot().reset(tag);
    sounds.Add(horn);
}

std::uint32_t CfgHornCount(const TConProject& project)
{
    return project.Sounds->FindById(0)->GetPlayCount();
}

} // namespace

// A sound modified in its dialog is one "Configure Sounds" step, which Undo
// and Redo take back and bring again in turn.
TEST_F(FrameTest, SoundsChangedSoundUndoAndRedoAlternate)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    CfgGiveHornSound(*project.Sounds, 1);
    project.ClearModified();
    frame.ClearUndoHistory();
    WhenShown entry("Sound Configuration", [](HWND dialog) {
        SetDlgItemTextA(dialog, IDE_SOUND_REPEAT_COUNT, "3");
        Press(dialog, IDOK);
    });
    WhenShown list("Sounds", [](HWND dialog) {
        SendDlgItemMessageA(dialog, IDL_SOUNDS, LB_SETCURSEL, 0, 0);
        Press(dialog, IDB_SOUND_MODIFY);
        Press(dialog, IDOK);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_SOUNDS, 0);
    EXPECT_TRUE(list.Done());
    EXPECT_TRUE(entry.Done());
    EXPECT_EQ(project.Modified, 1);
    EXPECT_EQ(CfgHornCount(project), 3u);
    ASSERT_EQ(UndoSteps(frame), 1u);
    EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo Configure Sounds\tCtrl+Z");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        frame.Undo();
        EXPECT_EQ(CfgHornCount(project), 1u);
        EXPECT_EQ(GetSoundList(), project.Sounds.get());
        EXPECT_STREQ(frame.GetUndoManager()->GetRedoMenuText(), "Redo Configure Sounds\tCtrl+Y");
        frame.Redo();
        EXPECT_EQ(CfgHornCount(project), 3u);
        EXPECT_EQ(GetSoundList(), project.Sounds.get());
    }
}

namespace {

// The project as "Plant.UUI" in the folder, its engines Line1 (id 1) and
// Line2 (id 2), each with its section in the project INI file; the INI
// file's path.
std::string CeGiveEngines(TConProject& project, const TempFolder& folder)
{
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    for (const auto& [id, name] : {std::pair{1, "Line1"}, {2, "Line2"}}) {
        auto* engine = new TController;
        engine->SetId(id);
        engine->SetName(name);
        project.ControllerList->Add(engine);
    }
    const std::string ini = folder.In("Plant.INI");
    WriteWholeFile(ini,
                   "[ControllerInfo - Line1]\r\nName=Line1\r\n"
                   "[ControllerInfo - Line2]\r\nName=Line2\r\n");
    return ini;
}

bool CeHasSection(const std::string& ini, const char* engine)
{
    char text[200] = {};
    GetPrivateProfileSectionA(("ControllerInfo - " + std::string(engine)).c_str(), text,
                              sizeof text, ini.c_str());
    return text[0] != '\0';
}

// Runs Configure > Control Engine(s) with the dialog answered by the
// button, after Line1, the first row, was deleted when asked.
void ConfigureEngines(TConMainWindow& frame, bool deleteLine1, int button)
{
    WhenShown driver("Control Engines", [&](HWND dialog) {
        const HWND list = GetDlgItem(dialog, IDC_CONTROLLER_LIST);
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        NMHDR click = {list, IDC_CONTROLLER_LIST, UINT(NM_CLICK)};
        SendMessageA(dialog, WM_NOTIFY, IDC_CONTROLLER_LIST, LPARAM(&click));
        if (deleteLine1)
            Press(dialog, IDB_CONTROLLER_DELETE);
        Press(dialog, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_CONTROL_ENGINES, 0);
    EXPECT_TRUE(driver.Done());
}

} // namespace

// Cancel keeps the engine list; OK installs the dialog's copy as the
// program's list and marks the project, recording "Configure Control
// Engines" only for a change, which Undo takes back. A deleted engine's INI
// section goes only with the installed copy.
TEST_F(FrameTest, ControlEnginesInstallTheEditedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const TempFolder folder("ceframe");
    const std::string ini = CeGiveEngines(project, folder);
    const struct {
        const char* What;
        bool Delete;
        int Button;
    } cases[] = {
        {"Cancel", true, IDCANCEL},
        {"OK with nothing changed", false, IDOK},
        {"OK with Line1 deleted", true, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        frame.ClearUndoHistory();
        const TControllerList* before = project.ControllerList.get();
        const MessageBoxRecorder boxes({IDYES});
        ConfigureEngines(frame, c.Delete, c.Button);
        const bool installed = c.Button == IDOK;
        const bool changed = installed && c.Delete;
        EXPECT_EQ(project.ControllerList.get() != before, installed);
        EXPECT_EQ(GetControllerList(), project.ControllerList.get());
        EXPECT_EQ(project.Modified, installed ? 1 : 0);
        EXPECT_EQ(project.ControllerList->Count(), changed ? 1 : 2);
        EXPECT_EQ(CeHasSection(ini, "Line1"), !changed);
        EXPECT_TRUE(CeHasSection(ini, "Line2"));
        ASSERT_EQ(UndoSteps(frame), changed ? 1u : 0u);
        if (!changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(),
                     "Undo Configure Control Engines\tCtrl+Z");
        frame.Undo();
        EXPECT_EQ(project.ControllerList->Count(), 2);
        EXPECT_EQ(GetControllerList(), project.ControllerList.get());
    }
}

// Short of memory for the undo record, No keeps the list in use, its
// engines, their INI sections and the project unmarked.
TEST_F(FrameTest, ControlEnginesRefusedRecordChangesNothing)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    project.ControllerList.Install(std::make_unique<TConfigureCopiedOnce<TControllerList>>());
    const TempFolder folder("ceframe");
    const std::string ini = CeGiveEngines(project, folder);
    const TControllerList* inUse = project.ControllerList.get();
    project.ClearModified();

    MessageBoxRecorder boxes({IDYES, IDNO});
    ConfigureEngines(frame, true, IDOK);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(Narrow(boxes.Calls()[1].Text),
              "Insufficient memory for Undo. Do you want to continue with this action?");
    EXPECT_EQ(project.ControllerList.get(), inUse);
    EXPECT_EQ(inUse->Count(), 2);
    EXPECT_TRUE(CeHasSection(ini, "Line1"));
    EXPECT_EQ(project.Modified, 0);
    EXPECT_EQ(frame.GetUndoManager(), nullptr);
}

// The rows without the engine check open their dialog with an engine that
// has no address, without a message.
TEST_F(FrameTest, RowsWithoutTheEngineCheckOpenTheirDialog)
{
    StartWithoutProject();
    GiveProject({1});
    TConProject& project = *Frame->Project();
    TestEngines definitions;
    project.ControllerList->AddNew(definitions.Name().c_str());
    const struct {
        UINT Command;
        const char* Caption;
    } rows[] = {
        {CM_CONFIGURE_CONTROL_ENGINES, "Control Engines"},
        {CM_CONFIGURE_REFRESH_TIMES, "Refresh Times"},
        {CM_CONFIGURE_RUNTIME, "Runtime Setup"},
        {CM_CONFIGURE_SCANNER_LOCATION, "Select Primary Scanner Location"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Caption);
        WhenShown dialog(row.Caption, [](HWND shown) { Press(shown, IDCANCEL); });
        const MessageBoxRecorder boxes;
        Frame->SendMessage(WM_COMMAND, row.Command, 0);
        EXPECT_TRUE(dialog.Done());
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(project.Modified, 0);
    }
}

// After the list is replaced, the open window's tag tips and its control
// engine status name the engines of the installed list.
TEST_F(FrameTest, ControlEnginesTagsAndStatusWorkThroughTheNewList)
{
    TTestFrame& frame = StartWithoutProject();
    TConDrawWindow& window = *GiveProject({1})[0];
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const TempFolder folder("ceframe");
    CeGiveEngines(project, folder);
    auto* tagged = new TRectangle(10, 10, 50, 50, 1);
    auto* tag = new TQuelan200Tag;
    tag->engineId = 2;
    tag->objectId = 1;
    tag->itemType = itString;
    tag->SetName("Level");
    auto* color = new TDynAttrColor(FillColorKind);
    color->SetTag(tag);
    tagged->GetOrCreateInterface().SetEngineAttr(color);
    auto* status = new TDynAttrInputContStat(ContStatKind);
    status->engineIds = {1, 2};
    auto* watched = new TRectangle(60, 10, 100, 50, 1);
    watched->GetOrCreateInterface().SetEngineAttr(status);
    window.GetContents()->Add(tagged);
    window.GetContents()->Add(watched);
    const auto tipOf = [&](TGraphic* graphic) {
        window.GetSelection()->ForgetAll();
        window.GetSelection()->Add(graphic);
        window.UpdateTagToolTips(window.GetSelection());
        return std::string(gTagTipText);
    };
    EXPECT_EQ(tipOf(tagged), "Input: Line2:Level");
    EXPECT_EQ(tipOf(watched), "Line1\nLine2");

    const MessageBoxRecorder boxes({IDYES});
    ConfigureEngines(frame, true, IDOK);
    ASSERT_EQ(project.ControllerList->Count(), 1);
    EXPECT_EQ(TagTextEngine("Line2:Level"), project.ControllerList->FindByName("Line2"));
    EXPECT_EQ(tipOf(tagged), "Input: Line2:Level");
    // The deleted engine's line is empty: no name from the list that is gone.
    EXPECT_EQ(tipOf(watched), "\nLine2");
    window.GetSelection()->ForgetAll();
}

// Scanner Location edits the runtime options in place: OK marks the project
// without an undo step; Cancel changes nothing.
TEST_F(FrameTest, ScannerLocationMarksTheProjectOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    const TRunTimeSetup* options = project.RunTimeSetup.get();
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        project.ClearModified();
        const std::uint32_t heartbeat = project.RunTimeSetup->Heartbeat;
        WhenShown driver("Select Primary Scanner Location", [&](HWND dialog) {
            SetWindowTextA(GetDlgItem(dialog, IDE_OPC_HEARTBEAT), "45");
            Press(dialog, button);
        });
        frame.SendMessage(WM_COMMAND, CM_CONFIGURE_SCANNER_LOCATION, 0);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(project.RunTimeSetup.get(), options);
        EXPECT_EQ(project.RunTimeSetup->Heartbeat, button == IDOK ? 45u : heartbeat);
        EXPECT_EQ(project.Modified, button == IDOK ? 1 : 0);
        EXPECT_EQ(UndoSteps(frame), 0u);
    }
}

namespace {

// Runs Configurator Options with the dialog answered by the button, after
// the boxes were clicked.
void ConfigureOptions(TConMainWindow& frame, std::initializer_list<int> clicked, int button)
{
    WhenShown driver("Configurator Options", [&](HWND dialog) {
        for (const int box : clicked)
            Click(GetDlgItem(dialog, box));
        Press(dialog, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURATOR_OPTIONS, 0);
    EXPECT_TRUE(driver.Done());
}

std::vector<int> CfoPlacement(const TConProject& project)
{
    std::vector<int> corners(4);
    project.DialogCentring.GetRect(corners.data());
    return corners;
}

} // namespace

// An unchanged OK makes no step and leaves the project unmarked, unless the
// placement was unset: it becomes the overall centre, a change.
TEST_F(FrameTest, ConfiguratorOptionsUnchangedOkMakesNoStep)
{
    const InjectedMonitors monitors(OneInjectedMonitor);
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    TConProject& project = *frame.Project();
    const struct {
        const char* What;
        std::vector<int> Stored;
        bool Changed;
        std::vector<int> Result;
    } cases[] = {
        {"over the configurator", {0, -1, 0, -1}, false, {0, -1, 0, -1}},
        {"unset", {0, 0, 0, 0}, true, {0, -2, 0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        frame.ClearUndoHistory();
        project.DialogCentring.SetCorners(c.Stored[0], c.Stored[1], c.Stored[2], c.Stored[3]);
        const MessageBoxRecorder boxes;
        ConfigureOptions(frame, {}, IDOK);
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(CfoPlacement(project), c.Result);
        EXPECT_EQ(project.Modified, c.Changed ? 1 : 0);
        ASSERT_EQ(UndoSteps(frame), c.Changed ? 1u : 0u);
    }
}

// OK stores each box in the frame or the project, marks the project and
// makes one step, whose Undo and Redo swap the frame's and the version
// option; Cancel stores nothing.
TEST_F(FrameTest, ConfiguratorOptionsStoreTheBoxes)
{
    const InjectedMonitors monitors(OneInjectedMonitor);
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    frame.SetReloadPrevious(0);
    const auto clicked = {IDX_CFO_LOAD_PREVIOUS, IDX_CFO_AUTO_INCREMENT_VERSION,
                          IDX_CFO_SEARCH_GROUPED, IDX_CFO_OLDER_DA_DIALOGS};
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        project.ClearModified();
        ConfigureOptions(frame, clicked, button);
        const int stored = button == IDOK ? 1 : 0;
        EXPECT_EQ(frame.GetReloadPrevious(), stored);
        EXPECT_EQ(project.GetAutoIncrementVersion(), stored);
        EXPECT_EQ(project.GetSearchGroupedObjects(), stored);
        EXPECT_EQ(project.GetDAEditorStyle(), stored);
        EXPECT_EQ(project.Modified, stored);
        EXPECT_EQ(UndoSteps(frame), std::size_t(stored));
    }
    EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo Configurator Options\tCtrl+Z");
    frame.Undo();
    EXPECT_EQ(frame.GetReloadPrevious(), 0);
    EXPECT_EQ(project.GetAutoIncrementVersion(), 0);
    frame.Redo();
    EXPECT_EQ(frame.GetReloadPrevious(), 1);
    EXPECT_EQ(project.GetAutoIncrementVersion(), 1);
}

// After OK and after Cancel every window's properties take the project's
// scroll-bar option; its change is told once each way.
TEST_F(FrameTest, ConfiguratorOptionsCopyTheScrollBarsToEveryWindow)
{
    const InjectedMonitors monitors(OneInjectedMonitor);
    TTestFrame& frame = StartWithoutProject();
    const std::vector<TConDrawWindow*> windows = GiveProject({1, 2});
    TConProject& project = *frame.Project();
    const struct {
        const char* What;
        bool Click;
        int Button;
        int Result;
        bool Told;
    } cases[] = {
        {"Cancel", true, IDCANCEL, 0, false},
        {"switched on", true, IDOK, 1, true},
        {"left on", false, IDOK, 1, false},
        {"switched off", true, IDOK, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A window whose properties disagree with the project.
        windows[1]->GetProperties()->ShowScrollBars = 1 - project.GetShowScrollBars();
        const MessageBoxRecorder boxes;
        ConfigureOptions(frame,
                         c.Click ? std::initializer_list<int>{IDX_CFO_WINDOW_SCROLL_BARS}
                                 : std::initializer_list<int>{},
                         c.Button);
        EXPECT_EQ(project.GetShowScrollBars(), c.Result);
        for (const TConDrawWindow* window : windows)
            EXPECT_EQ(window->GetProperties()->ShowScrollBars, c.Result);
        ASSERT_EQ(boxes.Calls().size(), c.Told ? 1u : 0u);
        if (!c.Told)
            continue;
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Changed scroll bar setting will take effect when "
                  "the project has been saved, closed and re-opened");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Configurator Options");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONINFORMATION));
    }
}

namespace {

// Runs Configure > Alarm Points with the list answered by the button, after
// the row command, when one is given, was pressed on the first row:
// Duplicate names the copy "Copy", Delete's question is answered Yes.
void ConfigureAlarmPoints(TConMainWindow& frame, int rowCommand, int button)
{
    WhenShown prompt("New AlarmPoint Name", [](HWND dialog) {
        SetDlgItemTextA(dialog, IDE_MMI_INPUT_TEXT, "Copy");
        Press(dialog, IDOK);
    });
    const MessageBoxRecorder boxes({IDYES});
    WhenShown driver("Alarm Points", [&](HWND dialog) {
        if (rowCommand != 0) {
            const HWND list = GetDlgItem(dialog, IDC_ALARM_POINT_LIST);
            ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
            Press(dialog, rowCommand);
        }
        Press(dialog, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_ALARM_POINTS, 0);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(prompt.Done(), rowCommand == IDB_ALARM_POINT_DUPLICATE);
    EXPECT_EQ(boxes.Calls().size(), rowCommand == IDB_ALARM_POINT_DELETE ? 1u : 0u);
}

} // namespace

// Cancel keeps the database object; OK installs the list's copy as the
// program's database and marks the project, recording "Configure Alarm
// Points" only for a change, which Undo takes back.
TEST_F(FrameTest, AlarmPointsInstallTheEditedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    auto* pump = new TAlarmPoint(1);
    pump->SetWideName(L"Pump");
    AddWithItsId(*project.AlarmPoints, pump);
    const struct {
        const char* What;
        bool Duplicate;
        int Button;
    } cases[] = {
        {"Cancel", true, IDCANCEL},
        {"OK with nothing changed", false, IDOK},
        {"OK with Pump duplicated", true, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        frame.ClearUndoHistory();
        const TAlarmPointDataBase* before = project.AlarmPoints.get();
        ConfigureAlarmPoints(frame, c.Duplicate ? IDB_ALARM_POINT_DUPLICATE : 0, c.Button);
        const bool installed = c.Button == IDOK;
        const bool changed = installed && c.Duplicate;
        EXPECT_EQ(project.AlarmPoints.get() != before, installed);
        EXPECT_EQ(GetAlarmPointDataBase(), project.AlarmPoints.get());
        EXPECT_EQ(project.Modified, installed ? 1 : 0);
        EXPECT_EQ(project.AlarmPoints->GetCount(), changed ? 2 : 1);
        ASSERT_EQ(UndoSteps(frame), changed ? 1u : 0u);
        if (!changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(),
                     "Undo Configure Alarm Points\tCtrl+Z");
        frame.Undo();
        EXPECT_EQ(project.AlarmPoints->GetCount(), 1);
        EXPECT_EQ(project.AlarmPoints->FindByName(L"Copy"), nullptr);
    }
}

// An engine without an address stops the command with string 1420 under
// its caption, before the list opens.
TEST_F(FrameTest, AlarmPointsCheckTheEnginesFirst)
{
    StartWithoutProject();
    GiveProject({1});
    TConProject& project = *Frame->Project();
    TestEngines definitions;
    project.ControllerList->AddNew(definitions.Name().c_str());
    project.ClearModified();
    const TAlarmPointDataBase* before = project.AlarmPoints.get();
    WhenShown list("Alarm Points", [](HWND dialog) { Press(dialog, IDCANCEL); });
    const MessageBoxRecorder boxes;
    Frame->SendMessage(WM_COMMAND, CM_CONFIGURE_ALARM_POINTS, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Unable to continue. Some or all control engines are not configured, or the "
              "strategy files cannot be found.");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Configure Alarm Points");
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_OK | MB_ICONSTOP));
    EXPECT_FALSE(list.Done());
    EXPECT_EQ(project.AlarmPoints.get(), before);
    EXPECT_EQ(project.Modified, 0);
}

namespace {

// A rectangle on the window whose Alarm Point attribute names the point.
TGraphic* AddBoundToPoint(TConDrawWindow& window, int pointId)
{
    auto* graphic = new TRectangle(10, 10, 60, 40, 1);
    graphic->AdoptInterface(LinkingContainer(pointId, {}));
    window.GetContents()->Add(graphic);
    return graphic;
}

bool HasAlarmPointAttribute(const TGraphic& graphic)
{
    const TDynObjInterface* attributes = graphic.GetInterface();
    return attributes != nullptr && attributes->GetEngineAttr(AlarmPointKind) != nullptr;
}

// The graphics the installed point of the id lists.
std::vector<TGraphic*> GraphicsListedBy(const TConProject& project, int pointId)
{
    const TAlarmPoint* point = project.AlarmPoints->FindById(pointId);
    const std::vector<TGraphic*>* listed = point != nullptr ? point->DependentGraphics() : nullptr;
    return listed != nullptr ? *listed : std::vector<TGraphic*>{};
}

} // namespace

// The frame with a project of one active window and the point Pump (id 1),
// for graphics bound to the point.
class AlarmPointGraphics : public FrameTest {
  protected:
    void SetUp() override
    {
        StartWithoutProject();
        Window = GiveProject({1}).front();
        Frame->ActivateDrawWindow(0, 1);
        auto* pump = new TAlarmPoint(1);
        pump->SetWideName(L"Pump");
        AddWithItsId(*Frame->Project()->AlarmPoints, pump);
    }

    TConDrawWindow* Window = nullptr;
};

// The graphics that use a point stay listed by it when OK installs the
// list's copy, so deleting the point in a later run of the command takes
// its attribute from them.
TEST_F(AlarmPointGraphics, KeptThroughTheInstall)
{
    TTestFrame& frame = *Frame;
    const TConProject& project = *frame.Project();
    TGraphic* graphic = AddBoundToPoint(*Window, 1);

    ConfigureAlarmPoints(frame, 0, IDOK);
    EXPECT_EQ(GraphicsListedBy(project, 1), std::vector<TGraphic*>{graphic});
    ConfigureAlarmPoints(frame, IDB_ALARM_POINT_DELETE, IDOK);
    EXPECT_EQ(project.AlarmPoints->FindById(1), nullptr);
    EXPECT_FALSE(HasAlarmPointAttribute(*graphic));
}

// Undo and Redo install a database whose points list the graphics that use
// them at that moment: a graphic deleted since the step was recorded is
// not listed again, and a point deleted after an Undo still takes its
// attribute from the graphics that remain.
TEST_F(AlarmPointGraphics, UndoAndRedoListTheGraphicsInUse)
{
    TTestFrame& frame = *Frame;
    const TConProject& project = *frame.Project();
    TGraphic* kept = AddBoundToPoint(*Window, 1);
    TGraphic* gone = AddBoundToPoint(*Window, 1);
    frame.ClearUndoHistory();

    ConfigureAlarmPoints(frame, IDB_ALARM_POINT_DUPLICATE, IDOK);
    ASSERT_EQ(UndoSteps(frame), 1u);
    EXPECT_EQ(GraphicsListedBy(project, 1), (std::vector<TGraphic*>{kept, gone}));
    Window->GetContents()->RemoveAndDelete(gone);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        frame.Undo();
        EXPECT_EQ(project.AlarmPoints->FindByName(L"Copy"), nullptr);
        EXPECT_EQ(GraphicsListedBy(project, 1), std::vector<TGraphic*>{kept});
        frame.Redo();
        const TAlarmPoint* copy = project.AlarmPoints->FindByName(L"Copy");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(GraphicsListedBy(project, copy->GetId()), std::vector<TGraphic*>{});
        EXPECT_EQ(GraphicsListedBy(project, 1), std::vector<TGraphic*>{kept});
    }
    frame.Undo();
    ConfigureAlarmPoints(frame, IDB_ALARM_POINT_DELETE, IDOK);
    EXPECT_EQ(project.AlarmPoints->GetCount(), 0);
    EXPECT_FALSE(HasAlarmPointAttribute(*kept));
}

namespace {

// The alarm points that an install keeps (Pump) and removes (Tank), the
// alarm windows that list them, and the graphics bound to them while the
// list that is installed was edited.
struct GraphicsAtInstall {
    static constexpr int DeletedWindow = 55;
    static constexpr int PastedWindow = 77;
    static constexpr int TanksWindow = 88;
    // The alarm window whose Alarm Configuration adds Pump.
    static constexpr int ConfiguredWindow = 99;

    TAlarm TankWindow{nullptr, 0, 0, 10, 10, 1};
    TGraphic* BoundToPump = nullptr;
    TGraphic* BoundToTank = nullptr;

    // While the list is open, the graphics change the installed points
    // directly: the window that listed Pump is deleted and another pasted,
    // and a rectangle is bound to each point.
    void Meanwhile(TConProject& project, TConDrawWindow& window, int tankId)
    {
        TAlarmPoint& pump = *project.AlarmPoints->FindById(1);
        pump.RemoveAlarmWindowId(DeletedWindow);
        pump.AddAlarmWindowId(PastedWindow);
        BoundToPump = AddBoundToPoint(window, 1);
        BoundToTank = AddBoundToPoint(window, tankId);
        TankWindow.SetAlarmWindowId(TanksWindow);
        TankWindow.AddAlarmPoint(project.AlarmPoints->FindById(tankId));
        project.AlarmWindows->AppendAlarmWindow(&TankWindow);
        project.AlarmPoints->FindById(tankId)->AddAlarmWindowId(TanksWindow);
    }
};

// Selects the row of the name in the list and presses the button.
void PressOnRow(HWND dialog, const wchar_t* name, int button)
{
    const HWND list = GetDlgItem(dialog, IDC_ALARM_POINT_LIST);
    for (int row = 0; row < ListView_GetItemCount(list); ++row)
        ListView_SetItemState(list, row, ListViewCellText(list, row, 0) == name ? LVIS_SELECTED : 0,
                              LVIS_SELECTED);
    Press(dialog, button);
}

} // namespace

// Whoever installs a list of the points (Configure's OK, Find Tag's list,
// Alarm Configuration's Add..., Undo, Redo), what the graphics did to the
// installed points while the list was edited stays: Pump lists the alarm
// windows that list it now, and the graphics bound to it. The point the
// install removes leaves every graphic bound to it, one bound while the
// list was open included, and every alarm window that lists it.
TEST_F(AlarmPointGraphics, EveryInstallTakesWhatTheGraphicsOwn)
{
    TTestFrame& frame = *Frame;
    TConProject& project = *frame.Project();
    auto* tank = new TAlarmPoint(2);
    tank->SetWideName(L"Tank");
    AddWithItsId(*project.AlarmPoints, tank);
    const std::unique_ptr<TAlarmPointDataBase> start(project.AlarmPoints->Clone());
    const auto meanwhile = [this, &project](GraphicsAtInstall& graphics, const wchar_t* removed) {
        graphics.Meanwhile(project, *Window, project.AlarmPoints->FindByName(removed)->GetId());
    };
    // The lists of Configure and of Alarm Configuration delete Tank; the
    // graphics change after the delete, before OK.
    const auto deleteTankThenOk = [&meanwhile](GraphicsAtInstall& graphics, bool choosePump) {
        return [&graphics, &meanwhile, choosePump](HWND dialog) {
            {
                const MessageBoxRecorder boxes({IDYES});
                PressOnRow(dialog, L"Tank", IDB_ALARM_POINT_DELETE);
            }
            meanwhile(graphics, L"Tank");
            if (choosePump)
                PressOnRow(dialog, L"Pump", IDOK);
            else
                Press(dialog, IDOK);
        };
    };
    const struct {
        const char* What;
        std::function<void(GraphicsAtInstall&)> Install;
        // The point the install removes, and how many stay.
        const wchar_t* Removed;
        int Count;
        std::vector<int> PumpWindows;
    } cases[] = {
        {"Configure",
         [&](GraphicsAtInstall& graphics) {
             WhenShown list("Alarm Points", deleteTankThenOk(graphics, false));
             frame.SendMessage(WM_COMMAND, CM_CONFIGURE_ALARM_POINTS, 0);
             EXPECT_TRUE(list.Done());
         },
         L"Tank", 1, {GraphicsAtInstall::PastedWindow}},
        {"Find Tag",
         [&](GraphicsAtInstall& graphics) {
             std::unique_ptr<TAlarmPointDataBase> clone(project.AlarmPoints->Clone());
             TAlarmPoint* removed = clone->FindById(2);
             clone->RemoveAlarmPoint(removed);
             delete removed;
             meanwhile(graphics, L"Tank");
             InstallFoundList(TProjectList::AlarmPoints, std::move(clone));
         },
         L"Tank", 1, {GraphicsAtInstall::PastedWindow}},
        {"Alarm Configuration's Add",
         [&](GraphicsAtInstall& graphics) {
             TAlarm configured(nullptr, 0, 0, 10, 10, 1);
             configured.SetAlarmWindowId(GraphicsAtInstall::ConfiguredWindow);
             TAlarmDialog dialog(&frame, configured);
             ASSERT_TRUE(dialog.Create());
             WhenShown list("Alarm Points", deleteTankThenOk(graphics, true));
             Press(dialog, IDB_ALARM_WINDOW_ADD);
             EXPECT_TRUE(list.Done());
             EXPECT_TRUE(configured.ShowsAlarmPoint(project.AlarmPoints->FindById(1)));
             EXPECT_EQ(UndoSteps(frame), 1u) << "Add installed without an undo step";
         },
         L"Tank", 1, {GraphicsAtInstall::PastedWindow, GraphicsAtInstall::ConfiguredWindow}},
        {"Undo of a duplicate",
         [&](GraphicsAtInstall& graphics) {
             ConfigureAlarmPoints(frame, IDB_ALARM_POINT_DUPLICATE, IDOK);
             ASSERT_NE(project.AlarmPoints->FindByName(L"Copy"), nullptr);
             meanwhile(graphics, L"Copy");
             frame.Undo();
         },
         L"Copy", 2, {GraphicsAtInstall::PastedWindow}},
        {"Redo of a delete",
         [&](GraphicsAtInstall& graphics) {
             WhenShown list("Alarm Points", [](HWND dialog) {
                 const MessageBoxRecorder boxes({IDYES});
                 PressOnRow(dialog, L"Tank", IDB_ALARM_POINT_DELETE);
                 Press(dialog, IDOK);
             });
             frame.SendMessage(WM_COMMAND, CM_CONFIGURE_ALARM_POINTS, 0);
             ASSERT_TRUE(list.Done());
             frame.Undo();
             meanwhile(graphics, L"Tank");
             frame.Redo();
         },
         L"Tank", 1, {GraphicsAtInstall::PastedWindow}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The install takes Pump's windows from the Pump of the case before.
        project.AlarmPoints.Install(std::unique_ptr<TAlarmPointDataBase>(start->Clone()));
        project.AlarmPoints->FindById(1)->ClearAlarmWindowIds();
        project.AlarmPoints->FindById(1)->AddAlarmWindowId(GraphicsAtInstall::DeletedWindow);
        frame.ClearUndoHistory();
        GraphicsAtInstall graphics;
        c.Install(graphics);
        EXPECT_EQ(project.AlarmPoints->GetCount(), c.Count);
        EXPECT_EQ(project.AlarmPoints->FindByName(c.Removed), nullptr);
        const TAlarmPoint* pump = project.AlarmPoints->FindById(1);
        ASSERT_NE(pump, nullptr);
        EXPECT_EQ(pump->GetAlarmWindowIds(), c.PumpWindows);
        EXPECT_EQ(GraphicsListedBy(project, 1), std::vector<TGraphic*>{graphics.BoundToPump});
        EXPECT_TRUE(graphics.BoundToPump != nullptr && HasAlarmPointAttribute(*graphics.BoundToPump));
        EXPECT_TRUE(graphics.BoundToTank != nullptr
                    && !HasAlarmPointAttribute(*graphics.BoundToTank))
            << "a graphic stays bound to a point that is gone";
        EXPECT_TRUE(graphics.TankWindow.AlarmPointIds().empty())
            << "an alarm window lists a point that is gone";
        project.AlarmWindows->RemoveAlarmWindow(&graphics.TankWindow);
        for (TGraphic* graphic : {graphics.BoundToPump, graphics.BoundToTank})
            if (graphic != nullptr)
                Window->GetContents()->RemoveAndDelete(graphic);
    }
}

// Three windows, none modified, and the points Pump (id 1) and Tank (id 2):
// the first holds a group around a rectangle bound to Tank, the second an
// alarm window that lists Tank, the third a rectangle bound to Pump. The
// parameter: whether Tank goes by the Delete of Configure's list rather
// than by the install of a list that lacks it.
class AlarmPointRemovalWindows : public FrameTest, public testing::WithParamInterface<bool> {
  protected:
    static constexpr int TankWindowId = 88;

    void SetUp() override
    {
        StartWithoutProject();
        Windows = GiveProject({1, 2, 3});
        Frame->ActivateDrawWindow(0, 1);
        TConProject& project = *Frame->Project();
        for (const auto& [id, name] : {std::pair{1, L"Pump"}, std::pair{2, L"Tank"}}) {
            auto* point = new TAlarmPoint(id);
            point->SetWideName(name);
            AddWithItsId(*project.AlarmPoints, point);
        }
        TGraphic* grouped = AddBoundToPoint(*Windows[0], 2);
        Windows[0]->GetContents()->Remove(grouped);
        auto* group = new TPicture(1);
        group->Add(grouped);
        Windows[0]->GetContents()->Add(group);
        auto* alarm = new TAlarm(nullptr, 0, 0, 10, 10, 1);
        alarm->SetAlarmWindowId(TankWindowId);
        alarm->AddAlarmPoint(project.AlarmPoints->FindById(2));
        project.AlarmWindows->AppendAlarmWindow(alarm);
        project.AlarmPoints->FindById(2)->AddAlarmWindowId(TankWindowId);
        Windows[1]->GetContents()->Add(alarm);
        AddBoundToPoint(*Windows[2], 1);
        for (TConDrawWindow* window : Windows)
            window->ClearModified();
    }

    std::vector<TConDrawWindow*> Windows;
};

// A graphic does not know its window: the windows whose graphics lost Tank
// are marked modified all the same, so that Save writes them; a window
// whose graphic keeps its point is not.
TEST_P(AlarmPointRemovalWindows, EveryWindowWhoseGraphicLosesThePointIsSaved)
{
    TConProject& project = *Frame->Project();
    if (GetParam()) {
        WhenShown list("Alarm Points", [](HWND dialog) {
            {
                const MessageBoxRecorder boxes({IDYES});
                PressOnRow(dialog, L"Tank", IDB_ALARM_POINT_DELETE);
            }
            Press(dialog, IDOK);
        });
        Send(CM_CONFIGURE_ALARM_POINTS);
        ASSERT_TRUE(list.Done());
    } else {
        std::unique_ptr<TAlarmPointDataBase> clone(project.AlarmPoints->Clone());
        TAlarmPoint* tank = clone->FindById(2);
        clone->RemoveAlarmPoint(tank);
        delete tank;
        InstallFoundList(TProjectList::AlarmPoints, std::move(clone));
    }
    ASSERT_EQ(project.AlarmPoints->FindById(2), nullptr);
    EXPECT_NE(Windows[0]->IsModified(), 0) << "the group's rectangle lost Tank unsaved";
    EXPECT_NE(Windows[1]->IsModified(), 0) << "the alarm window forgot Tank unsaved";
    EXPECT_EQ(Windows[2]->IsModified(), 0);
}

INSTANTIATE_TEST_SUITE_P(ByDeleteAndByInstall, AlarmPointRemovalWindows, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ListDelete" : "Install");
                         });

namespace {

// Runs Configure > Event Log with "Enabled" clicked when asked, then the
// dialog answered by the button.
void ConfigureEventLog(TConMainWindow& frame, bool clickEnabled, int button)
{
    WhenShown driver("Event Log Configuration", [&](HWND dialog) {
        if (clickEnabled)
            Click(GetDlgItem(dialog, IDX_MESSAGE_LOG_ENABLED));
        Press(dialog, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_EVENT_LOG, 0);
    EXPECT_TRUE(driver.Done());
}

} // namespace

// The event log opens without the engine check, even with an engine not
// configured; Cancel keeps the settings, a click on "Enabled" included; OK
// installs the dialog's copy and marks the project, recording "Configure
// Event Log" only for a change, which Undo takes back and Redo brings again.
TEST_F(FrameTest, EventLogInstallsTheEditedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    TestEngines definitions;
    project.ControllerList->AddNew(definitions.Name().c_str());
    ASSERT_EQ(project.EventLog->GetLogFile().enabled, 0);
    const struct {
        const char* What;
        bool ClickEnabled;
        int Button;
    } cases[] = {
        {"Cancel", true, IDCANCEL},
        {"OK with nothing changed", false, IDOK},
        {"OK with the file enabled", true, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        frame.ClearUndoHistory();
        const TEventMessageLog* before = project.EventLog.get();
        const MessageBoxRecorder boxes;
        ConfigureEventLog(frame, c.ClickEnabled, c.Button);
        const bool installed = c.Button == IDOK;
        const bool changed = installed && c.ClickEnabled;
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(project.EventLog.get() != before, installed);
        EXPECT_EQ(project.Modified, installed ? 1 : 0);
        EXPECT_EQ(project.EventLog->GetLogFile().enabled, changed ? 1 : 0);
        ASSERT_EQ(UndoSteps(frame), changed ? 1u : 0u);
        if (!changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(), "Undo Configure Event Log\tCtrl+Z");
        frame.Undo();
        EXPECT_EQ(project.EventLog->GetLogFile().enabled, 0);
        frame.Redo();
        EXPECT_EQ(project.EventLog->GetLogFile().enabled, 1);
    }
}

namespace {

// Runs Configure > Alarming Setup with "E&nable / Disable Alarm Levels"
// clicked on the Options page when asked, then the sheet answered by the
// button.
void ConfigureAlarmingSetup(TConMainWindow& frame, bool clickLevels, int button)
{
    WhenShown driver("Alarming Setup", [&](HWND sheet) {
        if (clickLevels)
            Click(GetDlgItem(PropSheet_GetCurrentPageHwnd(sheet), IDX_ASO_ADJUST_LEVELS));
        Press(sheet, button);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_ALARMING_SETUP, 0);
    EXPECT_TRUE(driver.Done());
}

} // namespace

// The alarming setup opens without the engine check; Cancel keeps the
// setup; OK gives the project's setup the copy's contents in place and
// marks the project, recording "Configure Alarming Setup" only for a
// change, which Undo takes back and Redo brings again, in turn.
TEST_F(FrameTest, AlarmingSetupTakesTheEditedCopyOnOk)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    TestEngines definitions;
    project.ControllerList->AddNew(definitions.Name().c_str());
    ASSERT_EQ(project.AlarmingSetup->Options.AdjustAlarmLevels, 1);
    const struct {
        const char* What;
        bool ClickLevels;
        int Button;
    } cases[] = {
        {"Cancel", true, IDCANCEL},
        {"OK with nothing changed", false, IDOK},
        {"OK with the levels fixed", true, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        project.ClearModified();
        frame.ClearUndoHistory();
        const TAlarmingSetup* before = project.AlarmingSetup.get();
        const MessageBoxRecorder boxes;
        ConfigureAlarmingSetup(frame, c.ClickLevels, c.Button);
        const bool confirmed = c.Button == IDOK;
        const bool changed = confirmed && c.ClickLevels;
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(project.AlarmingSetup.get(), before);
        EXPECT_EQ(project.Modified, confirmed ? 1 : 0);
        EXPECT_EQ(project.AlarmingSetup->Options.AdjustAlarmLevels, changed ? 0 : 1);
        ASSERT_EQ(UndoSteps(frame), changed ? 1u : 0u);
        if (!changed)
            continue;
        EXPECT_STREQ(frame.GetUndoManager()->GetUndoMenuText(),
                     "Undo Configure Alarming Setup\tCtrl+Z");
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            frame.Undo();
            EXPECT_EQ(project.AlarmingSetup->Options.AdjustAlarmLevels, 1);
            EXPECT_EQ(GetProjectAlarmingSetup(), project.AlarmingSetup.get());
            EXPECT_STREQ(frame.GetUndoManager()->GetRedoMenuText(),
                         "Redo Configure Alarming Setup\tCtrl+Y");
            frame.Redo();
            EXPECT_EQ(project.AlarmingSetup->Options.AdjustAlarmLevels, 0);
            EXPECT_EQ(GetProjectAlarmingSetup(), project.AlarmingSetup.get());
        }
    }
}

// Short of memory for the undo record, No to going on without one keeps the
// project's setup and its modified mark.
TEST_F(FrameTest, AlarmingSetupRefusedRecordChangesNothing)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    project.AlarmingSetup.Install(std::make_unique<TConfigureCopiedOnce<TAlarmingSetup>>());
    const TAlarmingSetup* inUse = project.AlarmingSetup.get();
    project.ClearModified();

    MessageBoxRecorder boxes({IDNO});
    ConfigureAlarmingSetup(frame, true, IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "Insufficient memory for Undo. Do you want to continue with this action?");
    EXPECT_EQ(project.AlarmingSetup.get(), inUse);
    EXPECT_EQ(inUse->Options.AdjustAlarmLevels, 1);
    EXPECT_EQ(project.Modified, 0);
    EXPECT_EQ(frame.GetUndoManager(), nullptr);
}

// A relative sound path emptied on the Sound page leaves the project's
// setup without a sound and without the path once OK takes the copy over;
// Undo brings both back.
TEST_F(FrameTest, AlarmingSetupKeepsASoundPathClearedOnTheSoundPage)
{
    TTestFrame& frame = StartWithoutProject();
    GiveProject({1});
    frame.ActivateDrawWindow(0, 1);
    TConProject& project = *frame.Project();
    TAlarmingSetup& setup = *project.AlarmingSetup;
    setup.Options.MakeSoundPathRelative = 1;
    setup.EnteredSoundPath.Assign("Sounds\\horn.wav", 0);
    setup.AlarmSound.SetFileName("C:\\Plant\\Sounds\\horn.wav");
    frame.ClearUndoHistory();

    WhenShown driver("Alarming Setup", [](HWND sheet) {
        int tab = 0;
        while (SheetTabText(sheet, tab) != "Sound")
            ++tab;
        PropSheet_SetCurSel(sheet, nullptr, tab);
        SetDlgItemTextA(PropSheet_GetCurrentPageHwnd(sheet), IDE_ALARM_SOUND_FILE, "");
        Press(sheet, IDOK);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_ALARMING_SETUP, 0);
    ASSERT_TRUE(driver.Done());
    EXPECT_STREQ(project.AlarmingSetup->EnteredSoundPath.GetText(), "");
    EXPECT_STREQ(project.AlarmingSetup->AlarmSound.GetFileName(), "");
    ASSERT_EQ(UndoSteps(frame), 1u);
    frame.Undo();
    EXPECT_STREQ(project.AlarmingSetup->EnteredSoundPath.GetText(), "Sounds\\horn.wav");
    EXPECT_STREQ(project.AlarmingSetup->AlarmSound.GetFileName(), "C:\\Plant\\Sounds\\horn.wav");
}

namespace {

// PLANT, id 0, the project's one engine, and a rectangle of the window whose
// Fill Color follows PLANT's item nInt2.
void EidGivePlantAndRectangle(TConProject& project, TConDrawWindow& window)
{
    auto* plant = new TController;
    plant->SetId(0);
    plant->SetName("PLANT");
    project.ControllerList->ReserveId(0);
    project.ControllerList->Add(plant);
    auto* tag = new TQuelan200Tag;
    tag->engineId = 0;
    tag->itemType = itInteger;
    tag->objectId = 2;
    tag->SetName("nInt2");
    auto* fill = new TDynAttrColor(FillColorKind);
    fill->SetTag(tag);
    auto* rectangle = new TRectangle(10, 10, 50, 50, 1);
    rectangle->GetOrCreateInterface().SetEngineAttr(fill);
    window.GetContents()->Add(rectangle);
    window.SetModified();
}

// An engine tag as its dialog shows it: "ENGINE:item".
std::string EidTagText(const TTag* tag)
{
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    char text[TTag::NameBufferSize] = {};
    if (engineTag != nullptr)
        engineTag->FormatName(text, sizeof text, 0, nullptr);
    return text;
}

// The rectangle's Fill Color tag as its dialog shows it, the window's
// contents read from its file when they are not in memory.
std::string EidFillColorText(const TConProject& project)
{
    TMMIDrawWindow* window = project.Drawings->At(0);
    if (window == nullptr)
        return "no window";
    window->LoadContents(false);
    const TGraphic* rectangle =
        window->GetContents() != nullptr ? window->GetContents()->At(0) : nullptr;
    if (rectangle == nullptr || rectangle->GetInterface() == nullptr)
        return "no rectangle";
    return EidTagText(rectangle->GetInterface()->GetEngineAttr(FillColorKind)->GetTag());
}

// Configure > Control Engines: PLANT, the first row, deleted (Yes to the
// warning), then an engine added from the strategy when one is given; OK.
void EidConfigureEngines(TConMainWindow& frame, bool deletePlant, const std::string& strategy)
{
    const MessageBoxRecorder boxes({IDYES});
    CommonDialogRecorder<TFileNameDialogW> files([&](TFileNameDataW& data) {
        std::wcscpy(data.Ofn.lpstrFile, Widen(strategy).c_str());
        return IDOK;
    });
    WhenShown driver("Control Engines", [&](HWND dialog) {
        if (deletePlant) {
            const HWND list = GetDlgItem(dialog, IDC_CONTROLLER_LIST);
            ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
            NMHDR click = {list, IDC_CONTROLLER_LIST, UINT(NM_CLICK)};
            SendMessageA(dialog, WM_NOTIFY, IDC_CONTROLLER_LIST, LPARAM(&click));
            Press(dialog, IDB_CONTROLLER_DELETE);
        }
        if (!strategy.empty()) {
            WhenShown properties("Control Engine Properties",
                                 [](HWND engine) { Press(engine, IDOK); });
            Press(dialog, IDB_CONTROLLER_ADD);
            EXPECT_TRUE(properties.Done());
        }
        Press(dialog, IDOK);
    });
    frame.SendMessage(WM_COMMAND, CM_CONFIGURE_CONTROL_ENGINES, 0);
    EXPECT_TRUE(driver.Done());
}

class EngineIdsFrameTest : public FrameTest {
  protected:
    // The frame with PLANT and its rectangle in a project "Plant.UUI" of the
    // folder, and BOILER's strategy beside it.
    TConProject& StartWithPlant()
    {
        TTestFrame& frame = StartWithoutProject();
        TConDrawWindow& window = *GiveProject({1})[0];
        frame.ActivateDrawWindow(0, 1);
        TConProject& project = *frame.Project();
        project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        EidGivePlantAndRectangle(project, window);
        GmlStrategyFixture strategy;
        strategy.EngineName("BOILER");
        Boiler = strategy.WriteIn(Folder.Path(), "Boiler");
        return project;
    }

    TempFolder Folder{"engine-ids"};
    std::string Boiler;
    // The save's scanner errors may open their file in Notepad.
    LaunchRecorder Launches;
};

} // namespace

// Delete PLANT, save, open the project again: the rectangle names no engine.
// BOILER, added then, takes id 1, and the rectangle still names none.
TEST_F(EngineIdsFrameTest, AnEngineAddedAfterADeletionLeavesTheDeletedEnginesTagsUnbound)
{
    TConProject* project = &StartWithPlant();
    EXPECT_EQ(EidFillColorText(*project), "PLANT:nInt2");
    EidConfigureEngines(*Frame, true, "");
    {
        const MessageBoxRecorder boxes;
        Send(CM_SAVE_PROJECT);
        EXPECT_FALSE(project->IsModified());
    }
    {
        const std::wstring path = Widen(Folder.In("Plant.UUI"));
        CommonDialogRecorder<TFileNameDialogW> open([&](TFileNameDataW& data) {
            std::wcscpy(data.Ofn.lpstrFile, path.c_str());
            return IDOK;
        });
        const MessageBoxRecorder boxes;
        Send(CM_OPEN_PROJECT);
    }
    project = Frame->Project();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->ControllerList->Count(), 0);
    EXPECT_EQ(EidFillColorText(*project), "<Undefined>:nInt2");

    EidConfigureEngines(*Frame, false, Boiler);
    const TController* boiler = project->ControllerList->FindByName("BOILER");
    ASSERT_NE(boiler, nullptr);
    EXPECT_EQ(boiler->GetId(), 1);
    EXPECT_EQ(EidFillColorText(*project), "<Undefined>:nInt2");
}

// PLANT named by nothing but a recipe download manager's trigger: deleted,
// and BOILER added in one go, BOILER takes id 1 and the trigger names no
// engine.
TEST_F(EngineIdsFrameTest, ARecipeManagersTriggerKeepsTheDeletedEnginesId)
{
    TConProject& project = StartWithPlant();
    TTag* rectangleTag = project.Drawings->At(0)
                             ->GetContents()
                             ->At(0)
                             ->GetInterface()
                             ->GetEngineAttr(FillColorKind)
                             ->GetTag();
    auto* manager = new TRecipeManager;
    manager->SetKind(TRecipeManager::Download);
    manager->GetTrigger()->SetTag(rectangleTag->Clone());
    project.RecipeManagers->AddDownload(manager);
    project.Drawings->At(0)->GetContents()->DeleteAll();
    EXPECT_EQ(EidTagText(manager->GetTrigger()->GetTag()), "PLANT:nInt2");

    EidConfigureEngines(*Frame, true, Boiler);
    ASSERT_NE(project.ControllerList->FindByName("BOILER"), nullptr);
    EXPECT_EQ(project.ControllerList->FindByName("BOILER")->GetId(), 1);
    EXPECT_EQ(EidTagText(manager->GetTrigger()->GetTag()), "<Undefined>:nInt2");
}

// PLANT deleted and BOILER added in one go: BOILER takes id 1 and the
// rectangle names no engine. Undo brings PLANT back with id 0, and the
// rectangle names it again.
TEST_F(EngineIdsFrameTest, AnEngineBroughtBackByUndoKeepsItsIdAndItsTags)
{
    TConProject& project = StartWithPlant();
    Frame->ClearUndoHistory();
    EidConfigureEngines(*Frame, true, Boiler);
    ASSERT_EQ(project.ControllerList->Count(), 1);
    ASSERT_NE(project.ControllerList->FindByName("BOILER"), nullptr);
    EXPECT_EQ(project.ControllerList->FindByName("BOILER")->GetId(), 1);
    EXPECT_EQ(EidFillColorText(project), "<Undefined>:nInt2");

    ASSERT_EQ(UndoSteps(*Frame), 1u);
    Frame->Undo();
    ASSERT_EQ(project.ControllerList->Count(), 1);
    const TController* plant = project.ControllerList->FindByName("PLANT");
    ASSERT_NE(plant, nullptr);
    EXPECT_EQ(plant->GetId(), 0);
    EXPECT_EQ(EidFillColorText(project), "PLANT:nInt2");
}
