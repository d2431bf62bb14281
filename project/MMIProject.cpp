#include "project/MMIProject.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/EventSource.h"
#include "foundation/system/File.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/VantikString.h"
#include "project/Drawings.h"
#include "project/RunTimeSetup.h"
#include "security/GlobalPermissions.h"
#include "shapes/PictureWindow.h"
#include "tags/PidInfoCache.h"
#include "tags/RefreshTime.h"
#include "tags/ReplaceTagReport.h"
#include "tags/StrategyDb.h"
#include "tags/StrategyMgr.h"
#include "tags/TypeListCache.h"

#include <algorithm>

TMMIProject* CurrentProject = nullptr;

namespace {

// The global operator permissions of the open project, while its runtime
// options switch them on.
const TPermissionList* ProjectGlobalPermissions()
{
    if (CurrentProject == nullptr || !CurrentProject->RunTimeSetup)
        return nullptr;
    const TRunTimeSetup& setup = *CurrentProject->RunTimeSetup;
    return setup.SecurityOption != 0 ? setup.GetPermissions() : nullptr;
}

// The project's runtime options; a project without them has those of a new
// project.
const TRunTimeSetup& OptionsOf(const TMMIProject& project)
{
    static const TRunTimeSetup defaults;
    return project.RunTimeSetup ? *project.RunTimeSetup : defaults;
}

// The pictures' look-up of the open project's draw windows.
TPictureWindow* FindProjectPictureWindow(int windowId)
{
    return CurrentProject != nullptr ? CurrentProject->Drawings->FindById(windowId) : nullptr;
}

} // namespace

TMMIProject::TMMIProject()
    : File(std::make_unique<daskel::TFile>()), Drawings(std::make_unique<TDrawings>()),
      WindowIds(std::make_unique<TIdMgr>(WindowIdCount)),
      RunTimeSetup(std::make_unique<TRunTimeSetup>()),
      RefreshTimes(std::make_unique<TRefreshTimeList>()),
      TypeListCache(std::make_unique<TTypeListCache>()),
      StrategyManager(std::make_unique<TStrategyMgr>()),
      EventSource(std::make_unique<TEventSource>()),
      ReplaceTagReport(std::make_unique<TReplaceTagReport>())
{
    SetRefreshTimeList(RefreshTimes.get());
    SetTypeListCache(TypeListCache.get());
    SetStrategyMgr(StrategyManager.get());
    SetReplaceTagReport(ReplaceTagReport.get());
    SetProjectDrawWindows(Drawings.get());
    SetDrawWindowFinder(&FindProjectPictureWindow);
    std::fill(std::begin(CustomColors), std::end(CustomColors), COLORREF(0xFFFFFF));
    CurrentFileVersion = new TVantikString("");
    CurrentProject = this;
    SetOpenProject(this);
    // Tags and charts noted while an earlier project loaded are not this
    // project's.
    ClearInvalidFieldTypeTags();
    ClearChartStateWarnings();
    SetGlobalPermissionsSource(&ProjectGlobalPermissions);
}

TMMIProject::~TMMIProject()
{
    if (CurrentProject == this)
        CurrentProject = nullptr;
    if (GetRefreshTimeList() == RefreshTimes.get())
        SetRefreshTimeList(nullptr);
    if (GetTypeListCache() == TypeListCache.get())
        SetTypeListCache(nullptr);
    if (GetStrategyMgr() == StrategyManager.get())
        SetStrategyMgr(nullptr);
    // The PID records belong to the strategies the project loaded.
    GetPidInfoCache().Clear();
    if (GetReplaceTagReport() == ReplaceTagReport.get())
        SetReplaceTagReport(nullptr);
    if (ProjectDrawWindows() == Drawings.get())
        SetProjectDrawWindows(nullptr);
    if (OpenProject() == this) {
        SetOpenProject(nullptr);
        SetGlobalPermissionsSource(nullptr);
    }
    delete CurrentFileVersion;
    CurrentFileVersion = nullptr;
    // No strategy database outlives the project that read it.
    StrategyDbRelease();
    StrategyDbReset();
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
    if (index < 0 || index >= EngineStatusColorCount)
        return 0;
    return OptionsOf(*this).EngineStatusColor(index).GetValue();
}

const std::string& TMMIProject::NullValueRef(int code) const
{
    (void)code;
    static std::string cleared;
    cleared.clear();
    return cleared;
}

void TMMIProject::AddLoadWarning(const char* text)
{
    LoadWarnings.emplace_back(text != nullptr ? text : "");
}

const char* TMMIProject::GetFolder() const { return File->GetDir(); }

void TMMIProject::BeginSave()
{
    SaveDespiteEngines = false;
    AddressBuildSuppression = false;
    TypeListCache->Clear();
}
