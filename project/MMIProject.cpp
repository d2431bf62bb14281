/*
 * Builds the open project, answers questions about it and takes it down again. The constructor
 * fills the project's own members, installs managers into slots bound to a global getter and
 * setter, and then publishes the project through CurrentProject and SetOpenProject. The destructor
 * releases all this in a deliberate order and withdraws the globals that still point to this
 * project. Option queries go through OptionsOf, which falls back to defaults, while the permission
 * and user sources look up CurrentProject at each call. The open-window list refers to windows
 * that Drawings owns, ordered by how they are shown.
 */
#include "project/MMIProject.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/EventSource.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectClosing.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/WaitCursor.h"
#include "logs/FileAccess.h"
#include "project/ApplicationManager.h"
#include "project/Drawings.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/project/ProjectStringIds.h"
#include "security/GlobalPermissions.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"
#include "tags/ControllerList.h"
#include "tags/PidInfoCache.h"
#include "tags/RefreshTime.h"
#include "tags/ReplaceTagReport.h"
#include "tags/StrategyDb.h"
#include "tags/StrategyMgr.h"
#include "tags/TypeListCache.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrendMgr.h"
#include "trends/TrendMgr.h"
#include "ui/ProjectProgressDialog.h"

#include <algorithm>

// Set near the end of the constructor, so it does not yet name a project that is still being
// built; the destructor clears it if it still names the project that is going.
TMMIProject* CurrentProject = nullptr;

namespace {

// Borrowed and not deleted here. Null stands for the default loader, which GetWindowRecordLoader
// then answers.
TWindowRecordLoader* WindowLoader = nullptr;

// The global operator permissions of the open project, while its runtime
// options switch them on.
const TPermissionList* ProjectGlobalPermissions()
{
    if (CurrentProject == nullptr || !CurrentProject->RunTimeSetup)
        return nullptr;
    const TRunTimeSetup& setup = *CurrentProject->RunTimeSetup;
    // Null covers three cases alike: no open project, no runtime options, or SecurityOption at 0.
    return setup.SecurityOption != 0 ? setup.GetPermissions() : nullptr;
}

// The open project's runtime options, whose users the group manager looks
// up while no other options are bound to it.
const TRuntimeUserList* OpenProjectRuntimeUsers()
{
    // The options object is itself the user list, so the pointer is borrowed and ends with the
    // project's options.
    return CurrentProject != nullptr ? CurrentProject->RunTimeSetup.get() : nullptr;
}

// The project's runtime options; a project without them has those of a new
// project.
const TRunTimeSetup& OptionsOf(const TMMIProject& project)
{
    // Built once, on first use, and shared by projects without options, so the returned reference
    // outlives any one project.
    static const TRunTimeSetup defaults;
    return project.RunTimeSetup ? *project.RunTimeSetup : defaults;
}

} // namespace

void SetWindowRecordLoader(TWindowRecordLoader* loader) { WindowLoader = loader; }
TWindowRecordLoader* GetWindowRecordLoader()
{
    return WindowLoader != nullptr ? WindowLoader : &ProjectWindowLoader();
}

// The initializers only name each manager's global getter and setter; the managers themselves are
// made in the body. The project is published after that, when its members exist.
TMMIProject::TMMIProject()
    : TrendMgr(&GetTrendMgr, &SetTrendMgr), SuperTrendMgr(&GetSuperTrendMgr, &SetSuperTrendMgr),
      AlarmingSetup(&GetProjectAlarmingSetup, &SetProjectAlarmingSetup),
      ControllerList(&GetControllerList, &SetControllerList),
      HistoricLogs(&GetHistoricLogList, &SetHistoricLogList),
      RefreshTimes(&GetRefreshTimeList, &SetRefreshTimeList),
      WindowManagers(&GetWindowManagerList, &SetWindowManagerList),
      ApplicationManagers(&GetAppMangList, &SetAppMangList),
      RecipeManagers(&GetRecipeManagerList, &SetRecipeManagerList),
      Sounds(&GetSoundList, &SetSoundList), StrategyManager(&GetStrategyMgr, &SetStrategyMgr),
      AlarmPoints(&GetAlarmPointDataBase, &SetAlarmPointDataBase),
      AlarmWindows(&GetAlarmDataBase, &SetAlarmDataBase),
      Snapshots(&GetSnapshotDOMgr, &SetSnapshotDOMgr),
      LoginGroups(&GetLoginUserGroupManager, &SetLoginUserGroupManager),
      TypeListCache(&GetTypeListCache, &SetTypeListCache)
{
    SetProjectClosing(false);
    ProjectFile = std::make_unique<daskel::TFile>(TStringResource(IDS_UNTITLED_PROJECT).GetText());

    ControllerList.Install(std::make_unique<TControllerList>());
    HistoricLogs.Install(std::make_unique<THistoricLogList>());
    RefreshTimes.Install(std::make_unique<TRefreshTimeList>());
    WindowManagers.Install(std::make_unique<TWindowManagerList>());
    ApplicationManagers.Install(std::make_unique<TAppMangList>());
    RecipeManagers.Install(std::make_unique<TRecipeManagerList>());
    Sounds.Install(std::make_unique<TSoundList>());
    StrategyManager.Install(std::make_unique<TStrategyMgr>());

    Drawings = std::make_unique<TDrawings>();
    OpenWindows = std::make_unique<TSubDrawings>();
    // The global is only lent the list, which Drawings owns; the destructor withdraws it before
    // the list object goes.
    SetProjectDrawWindows(Drawings.get());
    // A plain global pointer that the project owns: the destructor deletes the text and sets the
    // pointer to null, which ReadUserFile tests for before it reads.
    CurrentFileVersion = new TVantikString("");
    RunTimeSetup = std::make_unique<TRunTimeSetup>();
    EventLog = std::make_unique<TEventMessageLog>();
    AlarmingSetup.Install(std::make_unique<TAlarmingSetup>());
    TrendMgr.Install(std::make_unique<TTrendMgr>());
    SuperTrendMgr.Install(std::make_unique<TSuperTrendMgr>());
    AlarmPoints.Install(std::make_unique<TAlarmPointDataBase>());
    AlarmWindows.Install(std::make_unique<TAlarmDataBase>());

    WindowIds = std::make_unique<TIdMgr>(WindowIdCount);
    // Taken out of the pool at once, before any window can ask for an id.
    WindowIds->Reserve(ReservedWindowId);

    // 0xFFFFFF is white, so the custom colours start from a defined value.
    std::fill(std::begin(CustomColors), std::end(CustomColors), COLORREF(0xFFFFFF));
    LoggingMachine = std::make_unique<TVantikString>("");
    {
        const TVantikString logName("RuntimeLogging.LOG");
        RuntimeLog = std::make_unique<TFileAccess>(&logName);
    }

    EventSource = std::make_unique<TEventSource>();
    TagReplaceReport = std::make_unique<TReplaceTagReport>();
    SetReplaceTagReport(TagReplaceReport.get());

    LoginUserFile = std::make_unique<TVantikString>("");
    LoginUserBackupFile = std::make_unique<TVantikString>("");
    Snapshots.Install(std::make_unique<TSnapshotDOMgr>());
    LoginGroups.Install(std::make_unique<TLoginUserGroupManager>());
    TypeListCache.Install(std::make_unique<TTypeListCache>());

    // From here on, code that asks for the open project finds this one. It waits until now because
    // the sources registered below go through this pointer to RunTimeSetup. If a step above
    // throws, CurrentProject keeps its former value.
    CurrentProject = this;
    SetOpenProject(this);
    // Tags and charts noted while an earlier project loaded are not this
    // project's.
    ClearInvalidFieldTypeTags();
    ClearChartStateWarnings();
    // Both sources are plain functions that look up CurrentProject when called, so registering
    // them stores no pointer into this project.
    SetGlobalPermissionsSource(&ProjectGlobalPermissions);
    SetProjectRuntimeUsersSource(&OpenProjectRuntimeUsers);
}

TMMIProject::~TMMIProject()
{
    // Stays true until the last statement of the destructor, so code run by the deletions in
    // between can tell that the project is closing.
    SetProjectClosing(true);
    EventSource.reset();
    {
        const TWaitCursor wait;
        SuperTrendMgr.Reset();

        // The open list only refers to windows that Drawings owns, so it is emptied first; after
        // DeleteAll its entries would point to deleted windows.
        OpenWindows->RemoveAll();
        Drawings->DeleteAll();
        // Compared before the reset below, because Drawings.get() is null afterwards and the test
        // would miss. A list registered by another project is left alone.
        if (ProjectDrawWindows() == Drawings.get())
            SetProjectDrawWindows(nullptr);
        Drawings.reset();
        OpenWindows.reset();
        // The same test for the tag report, again ahead of its reset: only this project's
        // registration is withdrawn.
        if (GetReplaceTagReport() == TagReplaceReport.get())
            SetReplaceTagReport(nullptr);
        TagReplaceReport.reset();

        ControllerList.Reset();
        HistoricLogs.Reset();
        Sounds.Reset();
        WindowManagers.Reset();
        ApplicationManagers.Reset();
        RecipeManagers.Reset();
        RefreshTimes.Reset();
        StrategyManager.Reset();

        ProjectFile.reset();
        WindowIds.reset();
        delete CurrentFileVersion;
        CurrentFileVersion = nullptr;
        EventLog.reset();
        TrendMgr.Reset();
        AlarmingSetup.Reset();

        AlarmPoints.Reset();
        AlarmWindows.Reset();
        LoggingMachine.reset();
        RuntimeLog.reset();

        if (ProgressDialog != nullptr) {
            ProgressDialog->CloseWindow(IDCANCEL);
            ProgressDialog.reset();
        }

        // No strategy database outlives the project that read it.
        StrategyDbRelease();
        StrategyDbReset();

        LoginUserFile.reset();
        LoginUserBackupFile.reset();
        Snapshots.Reset();
        // CurrentProject still names this project here. The unique_ptr becomes null before it
        // deletes its object, so from this step on the two sources answer null and OptionsOf its
        // defaults, instead of reading options that are being destroyed.
        RunTimeSetup.reset();
        LoginGroups.Reset();
        TypeListCache.Reset();
        // The PID records belong to the strategies the project loaded.
        GetPidInfoCache().Clear();
    }
    // Another project may have taken over these globals, and its registrations must survive, hence
    // the two tests. The sources are dropped only together with the open-project pointer.
    if (CurrentProject == this)
        CurrentProject = nullptr;
    if (OpenProject() == this) {
        SetOpenProject(nullptr);
        SetGlobalPermissionsSource(nullptr);
        SetProjectRuntimeUsersSource(nullptr);
    }
    SetProjectClosing(false);
}

TMMIDrawWindow* TMMIProject::CreateDrawWindow(owl::TWindow*, TWindowProperties*) { return nullptr; }

void TMMIProject::LoadWindowSettings(TWindowProperties*) {}
void TMMIProject::SaveWindowSettings(TWindowProperties*) {}
void TMMIProject::RemoveWindowSettings(TWindowProperties*) {}

namespace {

bool IsShownNormally(const TMMIDrawWindow* window)
{
    // A null handle means that there is no system window at the moment. IsWindowVisible is also
    // true for a minimized window, so IsIconic has to tell the two states apart.
    const HWND handle = window->GetHandle();
    return handle != nullptr && IsWindowVisible(handle) != 0 && IsIconic(handle) == 0;
}

bool IsShownMinimized(const TMMIDrawWindow* window)
{
    const HWND handle = window->GetHandle();
    return handle != nullptr && IsWindowVisible(handle) != 0 && IsIconic(handle) != 0;
}

// Places the window in the open-window list as its state says: shown
// normally in front, minimized at the end, hidden not at all.
void PlaceOpenWindow(TSubDrawings& open, TMMIDrawWindow* window)
{
    if (IsShownNormally(window))
        open.InsertAt(0, window);
    else if (IsShownMinimized(window))
        open.Add(window);
}

} // namespace

// Starts from an empty list and places the windows in drawing order, so normally shown ones end up
// reversed. With A normal, B minimized and C normal, the list grows from A to A, B and then to C,
// A, B.
void TMMIProject::RebuildOpenWindowList()
{
    OpenWindows->RemoveAll();
    Drawings->ForEach(
        [](TMMIDrawWindow* window, void* open) {
            // The list travels as the walk's user value, so what is passed below must be the
            // TSubDrawings pointer that this cast expects.
            PlaceOpenWindow(*static_cast<TSubDrawings*>(open), window);
        },
        OpenWindows.get());
}

void TMMIProject::UpdateOpenWindowOrder(TMMIDrawWindow* window)
{
    if (window == nullptr)
        return;
    // Taken out before it is placed again, so that it is not listed twice; a window that is now
    // hidden simply drops out. With A, B, C listed and C shown normally, the result is C, A, B.
    OpenWindows->Remove(window);
    PlaceOpenWindow(*OpenWindows, window);
}

const char* TMMIProject::GetLoginUserFile() const
{
    // Null once the destructor has released the text.
    return LoginUserFile ? LoginUserFile->GetText() : nullptr;
}

const char* TMMIProject::GetLoginUserBackupFile() const
{
    return LoginUserBackupFile ? LoginUserBackupFile->GetText() : nullptr;
}

bool TMMIProject::LoginUsersInExternalFile() const
{
    return OptionsOf(*this).UsersInExternalFile != 0;
}

void TMMIProject::SetLoginUserFile(const TVantikString* text)
{
    // A null text is ignored and the old name stays; an empty string is what clears it.
    if (LoginUserFile && text != nullptr)
        LoginUserFile->CopyFrom(text);
}

void TMMIProject::SetLoginUserBackupFile(const TVantikString* text)
{
    if (LoginUserBackupFile && text != nullptr)
        LoginUserBackupFile->CopyFrom(text);
}

RECT TMMIProject::DialogCentringRect() const
{
    return RECT{DialogCentring.Left(), DialogCentring.Top(), DialogCentring.Right(),
                DialogCentring.Bottom()};
}

bool TMMIProject::DateFormatMonthFirst() const
{
    return OptionsOf(*this).DateFormatMonthFirst != 0;
}

bool TMMIProject::LegacyDateFileFormat() const
{
    return OptionsOf(*this).LegacyDateFileFormat != 0;
}

bool TMMIProject::SaveLogFilesAsAscii() const { return OptionsOf(*this).SaveLogFilesAsAscii != 0; }

bool TMMIProject::AwaitingConnectionMessages() const
{
    return OptionsOf(*this).AwaitingConnectionMessages != 0;
}

COLORREF TMMIProject::EngineStatusColor(int index) const
{
    // The index is handed on as it is, so its valid range is that of the options' own colour
    // lookup.
    return OptionsOf(*this).EngineStatusColor(index).GetValue();
}

const std::string& TMMIProject::NullValueRef(int code) const
{
    (void)code;
    // A returned reference needs an object that outlives the call, hence the static. The code
    // plays no part: each call empties the string and answers that same one.
    static std::string cleared;
    cleared.clear();
    return cleared;
}

void TMMIProject::AddLoadWarning(const char* text)
{
    // A std::string must not be built from a null pointer, so a null text is kept as an empty
    // entry and still counts as one warning.
    LoadWarnings.emplace_back(text != nullptr ? text : "");
}

const char* TMMIProject::GetFolder() const { return ProjectFile ? ProjectFile->GetDir() : ""; }

// Gives an empty text when ProjectFile is gone, as it is late in the destructor.
// RuntimeModifiedUserFile reads the first character of the path without a null test and relies on
// this.
const char* TMMIProject::GetFilePath() const { return ProjectFile ? ProjectFile->GetPath() : ""; }

void TMMIProject::BeginSave()
{
    // Cleared at the start so that neither flag carries over from an earlier save; the type-list
    // cache is emptied along with them.
    SaveDespiteEngines = false;
    StopScannerRegeneration = 0;
    TypeListCache->Clear();
}
