// The Configure menu of the running configurator: the runtime options
// sheet with its users, groups and permissions, the application and window
// managers with their triggers, control engines and the configurator
// options, alarm points, and the alarming setup's e-mail server with its
// test mail; each saved and read back.

#include "ProgramDialogs.h"
#include "ProgramProjects.h"
#include "ProgramUser.h"
#include "ProgramWindows.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/text/VantikStringW.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/LoginUserFiles.h"
#include "project/ProjectIniFile.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/alarms/AlarmEMailPageIds.h"
#include "resources/dialogs/alarms/AlarmPointLevelPagesIds.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/dialogs/alarms/AlarmPointSetupPageIds.h"
#include "resources/dialogs/alarms/ConfigureEMailDialogIds.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "resources/dialogs/security/AddLoginUserDialogIds.h"
#include "resources/dialogs/security/GetLoginUsersDlgIds.h"
#include "resources/dialogs/security/GroupDialogsIds.h"
#include "resources/dialogs/settings/ApplicationManagerDialogIds.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/dialogs/settings/RunTimeSetupSheetIds.h"
#include "resources/dialogs/settings/RuntimeSetupPage2Ids.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"
#include "support/EngineDefinitions.h"
#include "support/MailHelperTesting.h"
#include "support/NarrowText.h"
#include "support/ScannerEngine.h"
#include "support/SharedStateLock.h"
#include "support/StrategyFixture.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using testing_support::Narrow;

class ProgramRunConfigure : public ProgramRunFixture {};

namespace {

// Opens Configure > Runtime... and answers with the sheet once its first
// page shows; null when it did not come.
HWND OpenRuntimeSheet(ProgramUser& user)
{
    const HWND sheet = user.OpenDialog(CM_CONFIGURE_RUNTIME, "Runtime Setup");
    if (sheet == nullptr || !ComesTrue([&] { return ShownPage(sheet) != nullptr; }))
        return nullptr;
    return sheet;
}

// Shows the sheet's page of the template; the page once it shows the
// control.
HWND ShowSheetPage(HWND sheet, int templateId, int controlId)
{
    SendMessageA(sheet, PSM_SETCURSELID, 0, LPARAM(templateId));
    HWND page = nullptr;
    EXPECT_TRUE(ComesTrue([&] {
        page = ShownPage(sheet);
        return page != nullptr && GetDlgItem(page, controlId) != nullptr;
    })) << "page "
        << templateId << " did not show";
    return page;
}

// The button opens the dialog with the caption, which the action answers;
// whether it came and closed again.
bool AnswerPageDialog(ProgramUser& user, HWND page, int button, const char* caption,
                      const std::function<void(HWND)>& answer)
{
    ClickControl(page, button);
    const HWND dialog = user.WaitForDialog(caption);
    if (dialog == nullptr)
        return false;
    answer(dialog);
    return Closes(dialog);
}

} // namespace

// Configure > Runtime...: DD-MM-YYYY on General; a timeout of 10 seconds on
// Control Engine; on Security, Users... adds "op1", Groups... adds
// "Operators", User / Group Permissions... grants "op1", and the header
// becomes "Line 3 Operators". OK is one step that Undo and Redo take; saved
// and reopened, the project holds the date format, the timeout, the user,
// the group and a global list granting the user's id, and the INI file the
// header.
TEST_F(ProgramRunConfigure, ConfiguresTheRuntimeOptionsAndSavesThem)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND sheet = OpenRuntimeSheet(user);
    ASSERT_NE(sheet, nullptr) << "Configure > Runtime... opened no sheet";
    const HWND general = ShownPage(sheet);
    ASSERT_TRUE(ClickToState(general, IDX_RTG_DAY_FIRST));
    const HWND engine = ShowSheetPage(sheet, IDD_RUNTIME_SETUP_PAGE2, IDE_RTS2_TIMEOUT);
    ASSERT_NE(engine, nullptr);
    SetDlgItemTextA(engine, IDE_RTS2_TIMEOUT, "10");

    const HWND security = ShowSheetPage(sheet, IDD_RUNTIME_SECURITY, IDB_RTS_USERS);
    ASSERT_NE(security, nullptr);
    ASSERT_TRUE(AnswerPageDialog(user, security, IDB_RTS_USERS, "Runtime Users", [&](HWND users) {
        ASSERT_NO_FATAL_FAILURE(AddEntry(user, users, IDB_LOGIN_USERS_ADD, "Add Runtime User",
                                         IDE_ADDLOGINUSER_NAME, "op1", [](HWND add) {
                                             SetDlgItemTextA(add, IDE_ADDLOGINUSER_PASSWORD, "pw1");
                                             SetDlgItemTextA(add, IDE_ADDLOGINUSER_VERIFY, "pw1");
                                         }));
        ClickControl(users, IDOK);
    })) << "Users...";
    ASSERT_TRUE(AnswerPageDialog(user, security, IDB_RTS_GROUPS, "Runtime User Groups",
                                 [&](HWND groups) {
                                     ASSERT_NO_FATAL_FAILURE(AddEntry(
                                         user, groups, IDB_LOGIN_GROUPS_ADD, "Add Group",
                                         IDE_ADD_USER_GROUP_NAME, "Operators", [](HWND) {}));
                                     ClickControl(groups, IDOK);
                                 }))
        << "Groups...";
    ASSERT_TRUE(AnswerPageDialog(user, security, IDB_RTS_PERMISSIONS, "Define Security Permissions",
                                 [](HWND list) {
                                     ASSERT_NO_FATAL_FAILURE(GrantRuntimeUser(list, "op1"));
                                     ClickControl(list, IDOK);
                                 }))
        << "User / Group Permissions...";
    SetDlgItemTextA(security, IDE_RTS_HEADER, "Line 3 Operators");
    ASSERT_TRUE(user.Answer(sheet, IDOK)) << "OK did not close the sheet";
    ASSERT_TRUE(user.Carry(CM_UNDO));
    ASSERT_TRUE(user.Carry(CM_REDO));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TRunTimeSetup& setup = *reopened.RunTimeSetup;
    EXPECT_EQ(setup.DateFormatMonthFirst, 0);
    EXPECT_EQ(setup.ReadWriteTimeout, 10);
    ASSERT_EQ(setup.AllowedUsers.size(), 1U);
    EXPECT_EQ(Narrow(setup.AllowedUsers[0]->GetNameText()), "op1");
    const std::int32_t id = setup.AllowedUsers[0]->GetId();
    EXPECT_NE(GetLoginUserGroupManager()->FindGroupByName(TVantikStringW(L"Operators")), nullptr);
    ASSERT_NE(setup.GetPermissions(), nullptr);
    EXPECT_EQ(setup.GetPermissions()->GetGrantedUsers(),
              (std::set<std::uint32_t>{std::uint32_t(id)}));
    wchar_t header[128] = {};
    const std::string ini = ProjectIniPath(*reopened.ProjectFile);
    GetPrivateProfileStringW(L"INIT-RT", L"Header", L"", header, 128,
                             std::wstring(ini.begin(), ini.end()).c_str());
    EXPECT_EQ(Narrow(header), "Line 3 Operators");
}

// The runtime's file of changed users beside the project: Users..., OK and
// OK take its users, and Save keeps them with the file gone; a sheet
// Cancel leaves the file and the stored users.
TEST_F(ProgramRunConfigure, TakesTheRuntimesChangedUsersOnlyWhenTheSheetIsConfirmed)
{
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    const std::string modified = path + ".mdklin";
    {
        TConProject writer;
        writer.ProjectFile->SetPath(path.c_str());
        TLoginUserList changed;
        auto user = std::make_unique<TLoginUser>();
        user->SetName(L"Cid");
        user->SetId(3);
        changed.push_back(std::move(user));
        ASSERT_TRUE(WriteUserFile(modified.c_str(), changed));
    }
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        const HWND sheet = OpenRuntimeSheet(user);
        ASSERT_NE(sheet, nullptr);
        const HWND security = ShowSheetPage(sheet, IDD_RUNTIME_SECURITY, IDB_RTS_USERS);
        ASSERT_NE(security, nullptr);
        ClickControl(security, IDB_RTS_USERS);
        const HWND notice = user.WaitForDialog("User Data Modified");
        ASSERT_NE(notice, nullptr) << "the runtime's changes were not announced";
        PostMessageA(notice, WM_COMMAND, IDOK, 0);
        const HWND users = user.WaitForDialog("Runtime Users");
        ASSERT_NE(users, nullptr);
        ASSERT_TRUE(ClickToClose(users, IDOK));
        ASSERT_TRUE(user.Answer(sheet, button));
        EXPECT_EQ(GetFileAttributesA(modified.c_str()) != INVALID_FILE_ATTRIBUTES,
                  button == IDCANCEL);
    }
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    ASSERT_EQ(reopened.RunTimeSetup->AllowedUsers.size(), 1U);
    EXPECT_EQ(Narrow(reopened.RunTimeSetup->AllowedUsers[0]->GetNameText()), "Cid");
}

// On a project whose engine runs the strategy fixture: Configure >
// Applications... adds "Pump A", starting notepad.exe when «Speed» exceeds
// 5, and Configure > Window State... adds "Pump A", opening Boiler (appended
// in Pop Window...) on the same condition. The window managers' OK is one
// step that Undo and Redo take; saved and reopened, both lists hold their
// manager with its action and its trigger, the application manager's
// enabled by its dialog.
TEST_F(ProgramRunConfigure, ConfiguresManagersAndSavesThem)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(
        AddManagerThroughList(user, "Pump A", CM_CONFIGURE_APPLICATIONS, "Application Managers",
                        IDL_APP_MANAGERS, IDB_APP_MANAGER_ADD, "Application Manager", IDE_AM_NAME,
                        [&](HWND entry) {
                            SetDlgItemTextA(entry, IDE_AM_COMMAND_LINE, "notepad.exe");
                            ASSERT_TRUE(TriggerOnSpeed(user, entry, IDB_AM_TRIGGER,
                                                       "Application Manager Trigger Selection"));
                        }));
    ASSERT_NO_FATAL_FAILURE(AddManagerThroughList(
        user, "Pump A", CM_CONFIGURE_WINDOW_MANAGERS, "Window Managers", IDL_WINDOW_MANAGERS,
        IDB_WINDOW_MANAGER_ADD, "Window Manager Configuration", IDE_WINDOW_MANAGER_NAME,
        [&](HWND entry) {
            ClickControl(entry, IDB_WINDOW_MANAGER_POP_WINDOW);
            const HWND pop = user.WaitForDialog("Pop Window");
            ASSERT_NE(pop, nullptr) << "Pop Window... opened no dialog";
            ASSERT_TRUE(AppendWindowToOpen(pop, "Boiler")) << "Boiler was not appended";
            ASSERT_TRUE(ClickToClose(pop, IDOK)) << "OK did not close Pop Window";
            ASSERT_TRUE(TriggerOnSpeed(user, entry, IDB_WINDOW_MANAGER_TRIGGER,
                                       "Window Manager Start Trigger Configuration"));
        }));
    ASSERT_TRUE(user.Carry(CM_UNDO));
    ASSERT_TRUE(user.Carry(CM_REDO));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    ASSERT_EQ(reopened.WindowManagers->Count(), 1);
    const TWindowManager* manager = reopened.WindowManagers->FindByName(L"Pump A");
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetWindowAction().GetItemCount(), 1);
    EXPECT_EQ(manager->GetWindowAction().ItemAt(0)->windowId, 0U);
    const TTrigger* trigger = manager->GetTrigger();
    ASSERT_NE(trigger, nullptr);
    ASSERT_NE(trigger->GetTag(), nullptr);
    EXPECT_TRUE(trigger->GetTag()->IsConfigured());
    EXPECT_EQ(trigger->GetValue(), 5.0F);

    ASSERT_EQ(reopened.ApplicationManagers->Count(), 1);
    const TApplicationManager* application = reopened.ApplicationManagers->FindByName(L"Pump A");
    ASSERT_NE(application, nullptr);
    ASSERT_NE(application->GetApplication().commandLine, nullptr);
    EXPECT_STREQ(application->GetApplication().commandLine->GetText(), "notepad.exe");
    const TTrigger* start = application->GetTrigger();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->GetTag(), nullptr);
    EXPECT_TRUE(start->GetTag()->IsConfigured());
    EXPECT_EQ(start->GetValue(), 5.0F);
    EXPECT_EQ(start->IsEnabled(), 1);
}

// On a project of one engine, Configure > Control Engine(s)... adds a
// second and Configurator Options... ticks Search Grouped Objects; saved
// and reopened, the project keeps both engines and the option.
TEST_F(ProgramRunConfigure, AddsAnEngineAndSetsAnOptionAndSavesBoth)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    WriteFillColorProject(made.Project(), made.Engine(0));
    if (HasFatalFailure())
        return;
    testing_support::TestEngines definitions;
    const std::string added = definitions.Define("10.0.0.6", "", 22001, 0, 0);
    const std::string strategy =
        testing_support::StrategyFixture().WriteIn(Folder.Path(), "Second");

    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    ASSERT_NO_FATAL_FAILURE(AddEngine(user, strategy, added));
    ASSERT_NO_FATAL_FAILURE(SearchGroupedObjects(user));
    ASSERT_NO_FATAL_FAILURE(SaveThroughRenaming(user, path, added));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    EXPECT_EQ(reopened.ControllerList->Count(), 2);
    const TController* second = reopened.ControllerList->FindByName(added.c_str());
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetStrategyFile()->GetPath(), strategy.c_str());
    EXPECT_EQ(reopened.GetSearchGroupedObjects(), 1);
}

namespace {

// The I/O units the engine of the fixture project reads through itself.
constexpr int ViaEngineUnits[] = {12, 31};

// The write time of the file; zero when it cannot be read.
ULONGLONG WriteTimeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32)
        | data.ftLastWriteTime.dwLowDateTime;
}

} // namespace

// On a project whose engine reads two I/O units through itself and has a
// timeout of 1500 and 4 retries of its own: Configure > Control Engine(s)...,
// the engine selected, OK with nothing changed, then Save. The saved engine
// keeps the units, the timeout and the retries. They are read with the
// engine's definition gone, since a definition's timeout and retries stand
// for the engine's own.
TEST_F(ProgramRunConfigure, ControlEnginesOkKeepsTheEnginesUnitsTimeoutAndRetries)
{
    const std::string path = Folder.In("Plant.UUI");
    std::string engineName;
    {
        ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
        engineName = made.EngineName(0);
        TController* engine = made.Project().ControllerList->FindByName(engineName.c_str());
        ASSERT_NE(engine, nullptr);
        for (const int unit : ViaEngineUnits)
            engine->AddViaEngineIoUnit(unit);
        engine->SetTimeout(1500);
        engine->SetRetries(4);
        WriteFillColorProject(made.Project(), made.Engine(0));
        if (HasFatalFailure())
            return;
        const ULONGLONG written = WriteTimeOf(path);

        ProgramUser user(path);
        ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
        const HWND list = user.OpenDialog(CM_CONFIGURE_CONTROL_ENGINES, "Control Engines");
        ASSERT_NE(list, nullptr) << "no engine list";
        const HWND rows = GetDlgItem(list, IDC_CONTROLLER_LIST);
        ClickReportRow(rows, 0);
        ASSERT_TRUE(ComesTrue([rows] { return SelectedRow(rows) == 0; }));
        ASSERT_TRUE(user.Answer(list, IDOK)) << "OK did not close the engine list";
        ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
        EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";
        ASSERT_NE(WriteTimeOf(path), written) << "Save wrote no project file";
    }

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    TController* saved = reopened.ControllerList->FindByName(engineName.c_str());
    ASSERT_NE(saved, nullptr);
    ASSERT_FALSE(saved->ReadPrimaryAddress(nullptr, 0, nullptr)) << "the definition is still there";
    for (const int unit : ViaEngineUnits)
        EXPECT_TRUE(saved->IsViaEngineIoUnit(unit)) << "unit " << unit;
    EXPECT_EQ(saved->GetTimeout(), 1500);
    EXPECT_EQ(saved->GetRetries(), 4);
}

namespace {

// Configure > Alarm Points...: Add, a Controller Status point named in the
// Setup page, its engine taken on the Control Engines page as it opens,
// then OK in the sheet and OK in the list.
void AddControllerStatusPoint(ProgramUser& user, const char* name)
{
    const HWND list = user.OpenDialog(CM_CONFIGURE_ALARM_POINTS, "Alarm Points");
    ASSERT_NE(list, nullptr) << "Configure > Alarm Points opened no list";
    ClickControl(list, IDB_ALARM_POINT_ADD);
    const HWND sheet = user.WaitForDialog("Alarm Point");
    ASSERT_NE(sheet, nullptr) << "Add opened no sheet";
    HWND setup = nullptr;
    ASSERT_TRUE(ComesTrue([&] { return (setup = ShownPage(sheet)) != nullptr; }));
    SetDlgItemTextA(setup, IDE_APS_NAME, name);
    ASSERT_TRUE(ClickToState(setup, IDR_APS_CONTROLLER_STATUS));
    // The Control Engines page, made as it is first shown, selects the
    // first engine.
    SendMessageA(sheet, PSM_SETCURSEL, 3, 0);
    HWND engines = nullptr;
    ASSERT_TRUE(ComesTrue([&] {
        engines = ShownPage(sheet);
        return engines != nullptr && engines != setup
            && SendDlgItemMessageA(engines, IDL_APC_ENGINES, LB_GETCURSEL, 0, 0) == 0;
    })) << "the Control Engines page selected no engine";
    ASSERT_TRUE(ClickToClose(sheet, IDOK)) << "the sheet refused the point";
    ASSERT_TRUE(ComesTrue([&] {
        return SendDlgItemMessageA(list, IDC_ALARM_POINT_LIST, LVM_GETITEMCOUNT, 0, 0) == 1;
    })) << "the list shows no row for the point";
    ASSERT_TRUE(user.Answer(list, IDOK)) << "OK did not close the list";
}

// The texts the dialog's control shows, each as it comes, looked at without
// a pause until the last one shows or twenty seconds pass. Each look waits
// for the program to answer it, which the program does before it handles
// what was posted to it meanwhile: a text shown only until the program's
// next pass through its queue is seen too.
std::vector<std::string> TextsShownUntil(HWND dialog, int id, const std::string& last)
{
    std::vector<std::string> shown;
    const DWORD start = GetTickCount();
    while ((shown.empty() || shown.back() != last) && GetTickCount() - start < 20000) {
        const std::string text = ControlText(dialog, id);
        if (shown.empty() || shown.back() != text)
            shown.push_back(text);
    }
    return shown;
}

} // namespace

// On a generated project of one engine, Configure > Alarm Points... adds a
// Controller Status point through the sheet; OK in the sheet and in the
// list, then Save. Read again, the project holds the point with its name,
// its type and the engine it watches.
TEST_F(ProgramRunConfigure, AddsAControllerStatusAlarmPointAndSavesIt)
{
    const std::string path = Folder.In("Plant.UUI");
    ProjectWithEngines made(path, Folder.Path(), {"Strategy"});
    SettleEngines(made.Project());
    ASSERT_NE(made.Project().WriteProjectFile(), 0);
    const std::string engineName = made.EngineName(0);

    ProgramUser user(path);
    ASSERT_TRUE(user.OpenedProjectInFront());
    ASSERT_NO_FATAL_FAILURE(AddControllerStatusPoint(user, "Plant comms"));
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TAlarmPoint* point = reopened.AlarmPoints->FindByName(L"Plant comms");
    ASSERT_NE(point, nullptr) << "the saved project lacks the point";
    EXPECT_EQ(point->GetType(), TAlarmPoint::ControllerType);
    EXPECT_STREQ(point->ControllerName.GetText(), engineName.c_str());
}

// Configure > Alarming Setup..., Email: "Configure Email ..." with a custom
// server on port 587 over TLS and a test address; Test hands the e-mail
// program beside the configurator the seven messages of a mail in order,
// the first naming TLS and the port, and the program says it was sent as
// soon as the reply comes, never first that none came. OK,
// OK and Save: the reopened project holds the server, port, security and
// user. The helper is found by its class on the whole display, so the case
// holds the helper lock.
TEST_F(ProgramRunConfigure, SendsATestMailThroughACustomServerAndSavesTheServer)
{
    const SharedStateLock helperLock("DaskelSMTPWin");
    const testing_support::MailHelperFiles helper;
    const std::string path = Folder.In("Plant.UUI");
    WriteProject(path);
    ProgramUser user(path);
    ASSERT_NE(user.OpenedWindowInFront("Boiler"), nullptr);
    const HWND sheet = user.OpenDialog(CM_CONFIGURE_ALARMING_SETUP, "Alarming Setup");
    ASSERT_NE(sheet, nullptr) << "Configure > Alarming Setup... opened no sheet";
    ASSERT_TRUE(ComesTrue([&] { return ShownPage(sheet) != nullptr; }));
    const HWND email = ShowSheetPage(sheet, IDD_ALARM_EMAIL_PAGE, IDX_EMP_ENABLED);
    ASSERT_NE(email, nullptr);
    ClickControl(email, IDX_EMP_ENABLED);
    ASSERT_TRUE(ComesTrue([&] { return IsWindowEnabled(GetDlgItem(email, IDB_EMP_CONFIGURE)); }));

    const std::string server = "smtp.plant.example";
    ASSERT_TRUE(AnswerPageDialog(
        user, email, IDB_EMP_CONFIGURE, "Configure Email",
        [&](HWND dialog) {
            ChooseInCombo(dialog, IDC_EMAIL_SERVER_PRESET, "Custom...");
            ASSERT_TRUE(ComesTrue([&] {
                return IsWindowVisible(GetDlgItem(dialog, IDE_EMAIL_SERVER)) != FALSE;
            })) << "the custom server's rows did not show";
            SetDlgItemTextA(dialog, IDE_EMAIL_SERVER, server.c_str());
            SetDlgItemTextA(dialog, IDE_EMAIL_PORT, "587");
            ChooseInCombo(dialog, IDC_EMAIL_SECURITY, "TLS");
            SetDlgItemTextA(dialog, IDE_EMAIL_USER_NAME, "alarms");
            SetDlgItemTextA(dialog, IDE_EMAIL_TEST_RECIPIENT, "operator@plant.example");
            ClickControl(dialog, IDB_EMAIL_TEST);
            const std::vector<std::string> shown =
                TextsShownUntil(dialog, IDT_EMAIL_STATUS, "Mail sent successfully!");
            ASSERT_FALSE(shown.empty());
            ASSERT_EQ(shown.back(), "Mail sent successfully!");
            // The reply ends the wait: the wait never runs to its limit,
            // where it would say that none came before the reply is shown.
            EXPECT_EQ(std::count(shown.begin(), shown.end(), "No reply from the email program."),
                      0);
            ClickControl(dialog, IDOK);
        }))
        << "Configure Email ...";
    const std::vector<testing_support::LoggedMailMessage> messages = helper.Messages();
    std::vector<unsigned long long> codes;
    for (const auto& message : messages)
        codes.push_back(message.Code);
    EXPECT_EQ(codes, (std::vector<unsigned long long>{0x1024B, 4, 1, 2, 3, 7, 8}));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].Bytes, testing_support::HexOf(server));
    EXPECT_EQ(messages[1].Bytes, testing_support::HexOf("operator@plant.example"));

    ASSERT_TRUE(user.Answer(sheet, IDOK)) << "OK did not close the sheet";
    ASSERT_TRUE(user.Carry(CM_SAVE_PROJECT));
    EXPECT_FALSE(user.CloseAsksToSave()) << "nothing is left unsaved";

    TConProject reopened;
    ASSERT_EQ(reopened.Open(path.c_str(), nullptr), -1);
    const TAlarmingSetup& setup = *reopened.AlarmingSetup;
    EXPECT_EQ(setup.Options.AlarmPointEmailEnabled, 1);
    EXPECT_EQ(setup.Options.EmailServer, 5);
    EXPECT_STREQ(setup.CustomServer.GetText(), server.c_str());
    EXPECT_EQ(setup.Options.CustomPort, 587);
    EXPECT_EQ(setup.Options.CustomSecurity, 1);
    EXPECT_STREQ(setup.EmailUserName.GetText(), "alarms");
}
