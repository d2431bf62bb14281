// Saving a project: its changed window files, its project file, its INI file
// and the removal of the files of windows deleted since the last save, all
// in one transaction. A save that fails leaves the project on disk as it
// was; once the transaction's commit list is on the disk the project is
// saved, and what a step of the commit could not do the next open
// completes. Save As copies the project's files to the new place in the
// transaction of the save there.

#include "project/ConProject.h"

#include "alarms/AlarmPointDataBase.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SaveErrorLog.h"
#include "foundation/system/SaveTransaction.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "graphics/model/Graphic.h"
#include "owl/LongRun.h"
#include "owl/ObjStream.h"
#include "owl/Window.h"
#include "project/Drawings.h"
#include "project/ProjectIniFile.h"
#include "project/ProjectListGate.h"
#include "project/ProjectWalks.h"
#include "project/ResourceText.h"
#include "project/RunTimeSetup.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "resources/app/FrameStringIds.h"
#include "resources/foundation/StringIds.h"
#include "resources/project/ProjectStringIds.h"
#include "security/PermissionListRecord.h"
#include "tags/ControllerList.h"
#include "trends/SuperTrendMgr.h"
#include "trends/TrendMgr.h"
#include "ui/FileDialogs.h"

#include <windows.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char EqualLimitsQuestion[] =
    "There are alarm points with the same value for different alarm levels.\n"
    "This may cause unpredictable behavior in Runtime.\n\n"
    "Do you want to continue saving?";
constexpr char EqualLimitsCaption[] = "Save";

// The commit list of a save lies beside the project file it saves.
constexpr char SaveListSuffix[] = ".saving";
constexpr char InitRuntimeSection[] = "INIT-RT";
constexpr char UseWindowDefaultsKey[] = "UseWindowDefaults";
constexpr char BackupMarker[] = "Backup";
// The files of the project's folder that Save As takes along.
constexpr const char* SharedFilePatterns[] = {"*.WAV", "*.MID", "*.DKLINH"};

HWND OwnerHandle(owl::TWindow* owner)
{
    return owner != nullptr ? owner->GetHandle() : MainFrameHandle();
}

std::string FullPath(const std::string& path)
{
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? full : path;
}

// Two names of one file: equal full paths, letter case ignored.
bool SameFile(const std::string& a, const std::string& b)
{
    return daskel::TFile(FullPath(a).c_str()).IsEqual(daskel::TFile(FullPath(b).c_str()));
}

// The folder part of a path, without its closing backslash.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string WithoutExtension(const std::string& name)
{
    return name.substr(0, name.rfind('.'));
}

// Message 1414, with the reason under it when there is one.
void ShowSaveFailure(HWND owner, const std::wstring& reason)
{
    std::wstring text = TStringResourceW(IDS_SAVE_FAILED).GetText();
    if (!reason.empty())
        text += L"\n\n" + reason;
    ShowMessageBoxWCaptionId(owner, text.c_str(), IDS_SAVE_FAILED_CAPTION, MB_OK | MB_ICONSTOP);
}

// Message 1414 naming the file the save could not make, with the system's
// reason.
void ShowSaveFailure(HWND owner, const TSaveFailure& failure)
{
    ShowSaveFailure(owner, daskel::detail::AnsiToWide(SaveFailureText(failure).c_str()));
}

// A copy's failure: handed to the caller that asks for it, else shown.
bool CopyFailed(const TSaveFailure& failed, TSaveFailure* failure)
{
    if (failure != nullptr)
        *failure = failed;
    else
        ShowSaveFailure(MainFrameHandle(), failed);
    return false;
}

// The system's text for the error; empty for none.
std::wstring SystemReason(DWORD error)
{
    return error != 0 ? daskel::detail::AnsiToWide(SystemMessageText(error).c_str())
                      : std::wstring();
}

// The reason a window's file could not be streamed: the window and the kind
// of object in it that cannot be written; empty when the stream failed for
// another reason.
std::wstring UnstreamableReason(const TMMIDrawWindow& window,
                                const owl::TStreamableBase* unstreamable)
{
    const auto* graphic = dynamic_cast<const TGraphic*>(unstreamable);
    if (graphic == nullptr)
        return {};
    const std::wstring kind = daskel::detail::AnsiToWide(graphic->GetTypeLabel());
    return FormatStringResourceW(IDS_SAVE_UNSTREAMABLE, window.GetProperties()->Name, kind.c_str());
}

// A commit whose list reached the disk has saved the project; when a step
// of it could not be made, the user learns that the next open completes it.
void ShowUnfinishedSave(HWND owner, DWORD error)
{
    const std::string text =
        FormatStringResource(IDS_SAVE_UNFINISHED, SystemMessageText(error).c_str());
    ShowMessageBoxCaptionId(owner, text.c_str(), IDS_SAVE_UNFINISHED_CAPTION,
                            MB_OK | MB_ICONEXCLAMATION);
}

// A save that wrote nothing for a reason the user can remedy: the reason,
// and that the project stays modified.
void ShowSaveNotDone(HWND owner, int reason)
{
    const std::string text =
        FormatStringResource(IDS_SAVE_NOT_DONE, TStringResource(reason).GetText());
    ShowMessageBoxCaptionId(owner, text.c_str(), IDS_SAVE_NOT_DONE_CAPTION,
                            MB_OK | MB_ICONEXCLAMATION);
}

// What the user learns of a save: its failure with the reason, else, when
// its commit left steps to the next open, that message; a saved project
// that was committed whole says nothing.
void ReportSave(HWND owner, bool saved, TCommitResult committed, DWORD error,
                const std::wstring& reason)
{
    if (!saved)
        ShowSaveFailure(owner, !reason.empty() ? reason : SystemReason(error));
    else if (committed == TCommitResult::Unfinished)
        ShowUnfinishedSave(owner, error);
}

// The staged copy of the project INI file, in UTF-16 with its byte-order
// mark (an 8-bit file of an older project is converted); a file the save
// creates gets the project's title. Empty, GetLastError telling why, when
// it cannot be made.
std::string StageIniFile(TSaveTransaction& save, const std::string& ini)
{
    const bool created = !save.Stages(ini) && FileExists(ini.c_str()) == 0;
    const std::string staged = save.Stage(ini);
    if (staged.empty())
        return staged;
    std::string old;
    if (!ReadFileBytes(staged.c_str(), old))
        return {};
    const std::string wide = WideIniBytes(old);
    if (wide != old
        && !ReplaceFileContents(staged.c_str(), {{wide.data(), static_cast<DWORD>(wide.size())}}))
        return {};
    if (created)
        WriteIniTitle(staged);
    return staged;
}

} // namespace

bool IsUntitled(const daskel::TFile& file)
{
    return daskel::TFile(TStringResource(IDS_UNTITLED_PROJECT).GetText()).IsEqual(file);
}

// A project name too long to take the suffix gives the list its first
// characters and a hash of the whole name (its letter case ignored, as the
// file system ignores it), so that two projects of one folder never share
// a list.
std::string ProjectSaveListPath(const std::string& projectPath)
{
    const std::size_t slash = projectPath.find_last_of("\\/");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t nameLength = projectPath.size() - nameStart;
    if (nameLength + sizeof SaveListSuffix - 1 <= LongestFileName)
        return projectPath + SaveListSuffix;
    std::string upper = projectPath.substr(nameStart);
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    std::uint32_t hash = 2166136261u;
    for (const char c : upper)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char tail[32];
    std::snprintf(tail, sizeof tail, "~%08x%s", static_cast<unsigned>(hash), SaveListSuffix);
    return WithFileNameCut(projectPath, LongestFileName - std::strlen(tail)) + tail;
}

bool TConProject::IsModified() const
{
    if (Modified != 0)
        return true;
    for (int index = 0; index < Drawings->Count(); ++index)
        if (Drawings->At(index)->IsModified() != 0)
            return true;
    return false;
}

bool TConProject::QuerySave(owl::TWindow* owner)
{
    if (!IsModified())
        return true;
    switch (ShowMessageBoxIds(OwnerHandle(owner), IDS_SAVE_QUESTION, IDS_SAVE_QUESTION_CAPTION,
                              MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDNO:
        return true;
    case IDYES:
        return (IsUntitled(*ProjectFile) ? SaveAs(owner, false, false, nullptr) : Save(owner))
            == -1;
    default:
        return false;
    }
}

int TConProject::Save(owl::TWindow* owner)
{
    if (!BeginCheckedSave() || !MayStoreEqualLimits(owner))
        return 0;
    TSaveTransaction save(ProjectSaveListPath(ProjectFile->GetPath()));
    return SaveWith(save, owner, ProjectFile->GetPath());
}

bool TConProject::BeginCheckedSave()
{
    BeginSave();
    return CheckControlEnginesBeforeSave(true);
}

bool TConProject::MayStoreEqualLimits(owl::TWindow* owner) const
{
    return !AlarmPoints || AlarmPoints->LimitsAreDistinct()
        || ShowMessageBox(OwnerHandle(owner), EqualLimitsQuestion, EqualLimitsCaption,
                          MB_YESNO | MB_ICONEXCLAMATION)
        == IDYES;
}

// What the write step of a save came to: whether the project is saved (its
// transaction committed), how the commit ended, the system's error and the
// reason of a failure, the windows whose files it wrote, whether the names
// it wrote were all regenerated, whether a stop of the regeneration ended
// it, and the problems it met that did not stop it.
struct TConProject::TSaveOutcome {
    bool Saved = false;
    TCommitResult Committed = TCommitResult::Failed;
    DWORD Error = 0;
    std::wstring Reason;
    std::vector<TMMIDrawWindow*> Written;
    bool Regenerated = false;
    bool Stopped = false;
    std::vector<std::string> Problems;
};

// The regeneration's walks let messages through: for the rest of the save,
// until the user is told how it ended, the program takes no input but the
// progress box's, and no list editor opens. It notes whether the
// project-wide lists' names were all regenerated and whether the registry's
// request was taken.
struct TConProject::TSaveRegeneration {
    void Start()
    {
        Run.emplace();
        Changing.emplace();
    }
    // The program takes input again, the focus where it was.
    void End()
    {
        Changing.reset();
        Run.reset();
    }

    std::optional<owl::TLongRun> Run;
    std::optional<TProjectListsChanging> Changing;
    bool ListsRegenerated = false;
    bool RequestTaken = false;
};

namespace {

// A save runs with the project's Saving flag set and the main menu greyed;
// both are restored however it ends, also when a step throws.
class TSaveInProgress {
  public:
    explicit TSaveInProgress(TConProject& project) : Project(project)
    {
        Project.Saving = 1;
        Project.GrayMainMenu(true);
    }
    ~TSaveInProgress()
    {
        Project.Saving = 0;
        Project.GrayMainMenu(false);
    }
    TSaveInProgress(const TSaveInProgress&) = delete;
    TSaveInProgress& operator=(const TSaveInProgress&) = delete;

  private:
    TConProject& Project;
};

// Save As moves the project to its target for the save there; unless that
// save succeeds (Keep), the project goes back to its path and version
// however the Save As ends, also when a step throws.
class TProjectPlaceKept {
  public:
    explicit TProjectPlaceKept(TConProject& project)
        : Project(project), Path(project.ProjectFile->GetPath()), Version(project.VersionNumber)
    {}
    ~TProjectPlaceKept()
    {
        if (Moved)
            return;
        Project.ProjectFile->SetPath(Path.c_str());
        Project.VersionNumber = Version;
    }
    TProjectPlaceKept(const TProjectPlaceKept&) = delete;
    TProjectPlaceKept& operator=(const TProjectPlaceKept&) = delete;

    const std::string& OldPath() const { return Path; }
    void Keep() { Moved = true; }

  private:
    TConProject& Project;
    const std::string Path;
    const std::int16_t Version;
    bool Moved = false;
};

} // namespace

int TConProject::SaveWith(TSaveTransaction& save, owl::TWindow* owner, const std::string& target)
{
    const daskel::TFile targetFile(target.c_str());
    if (IsUntitled(targetFile) || !CheckSaveTarget(targetFile, 0))
        return 0;
    if (TSaveFailure failure; !WindowFilesFit(targetFile, failure)) {
        ShowSaveFailure(OwnerHandle(owner), failure);
        return 0;
    }
    const TSaveInProgress saving(*this);
    TSaveRegeneration run;
    bool saved = false;
    if (PrepareSave(owner, run)) {
        const TSaveOutcome outcome = WriteSaveFiles(save, target, run.ListsRegenerated);
        FinishSave(owner, outcome);
        saved = outcome.Saved;
    }
    KeepRegenerationDue(saved, run);
    return saved ? -1 : 0;
}

// The flag stays set while the project is open; a project not saved stays
// modified, so that closing it asks to save; a request taken from the
// registry is made again, for the project as it is on disk.
void TConProject::KeepRegenerationDue(bool saved, const TSaveRegeneration& run)
{
    if (ScannerTagsNeedRegeneration == 0)
        return;
    if (!saved)
        Modified = 1;
    if (run.RequestTaken)
        RenewScannerRegenerationRequest();
}

// A request for regeneration and changed item-address prefixes are both
// taken in any case: the project keeps the need for a regeneration until a
// save completes it.
bool TConProject::RegenerationDue(TSaveRegeneration& run)
{
    run.RequestTaken = TakeScannerRegenerationRequest();
    const bool prefixesChanged = ControllerList->RefreshLastAddresses() == 0;
    return run.RequestTaken || prefixesChanged || ScannerTagsCurrent == 0
        || ScannerTagsNeedRegeneration != 0;
}

// A regeneration that is due stays requested until a save completes it:
// every window is then written with its names rebuilt, after the
// project-wide lists' names were, and the project's item addresses are all
// in the current form. A stopped regeneration writes nothing, so that no
// file holds names of both kinds. Nothing is written either while a window
// that the runtime may switch to another engine does not allow it: the
// user is shown that window.
bool TConProject::PrepareSave(owl::TWindow* owner, TSaveRegeneration& run)
{
    CheckStrategyFiles(owner, true);
    if (RegenerationDue(run)) {
        ScannerTagsNeedRegeneration = 1;
        ReleaseStrategyCache();
        if (!SaveDespiteEngines) {
            if (!OpenProjectListsForChange()) {
                ShowSaveNotDone(OwnerHandle(owner), IDS_SAVE_LISTS_HELD);
                return false;
            }
            run.Start();
            ShowMessageBoxTextId(OwnerHandle(owner), IDS_REGENERATING_SCANNER_TAGS, ApplicationName(),
                                 MB_OK | MB_ICONEXCLAMATION);
            run.ListsRegenerated = RegenerateOPCNames();
            if (StopScannerRegeneration != 0) {
                StopScannerRegeneration = 0;
                ShowSaveNotDone(OwnerHandle(owner), IDS_SAVE_REGENERATION_STOPPED);
                return false;
            }
        }
    }
    TMMIDrawWindow* refusing = WindowRefusingEngineSwitching();
    if (refusing == nullptr)
        return true;
    if (!SaveDespiteEngines)
        UpdateScannerProgress(nullptr);
    run.End();
    BringWindowToTop(refusing->GetHandle());
    SetFocus(refusing->GetHandle());
    return false;
}

// The windows are read before the project moves to target (Save As), from
// the files they were read from. A regeneration's progress box follows the
// windows as they are written and closes at their end.
TConProject::TSaveOutcome TConProject::WriteSaveFiles(TSaveTransaction& save,
                                                      const std::string& target, bool regenerated)
{
    TSaveOutcome outcome;
    TSaveErrorLog log;
    const TWaitCursor wait;
    // Every permission list written prunes its ids against one look at the
    // project's users and groups.
    const TPermissionSaveScope permissionIds;
    LoadWindowsToWrite();
    ProjectFile->SetPath(target.c_str());

    const auto failed = [&outcome](bool systemError) {
        outcome.Error = systemError ? GetLastError() : 0;
        return false;
    };
    const std::string ini = ProjectIniPath(*ProjectFile);
    const std::string staged = StageIniFile(save, ini);
    bool saved = !staged.empty() || failed(true);
    if (saved) {
        const TProjectIniRedirect redirect(ini, staged);
        StageDeletedWindows(save);
        for (int index = 0; saved && index < Drawings->Count(); ++index) {
            TMMIDrawWindow* window = Drawings->At(index);
            CurrentWindow = window;
            window->StoreProperties();
            SaveWindowSettings(window->GetProperties());
            if (!NeedsWriting(*window))
                continue;
            if (!PrepareWindowToWrite(window)) {
                outcome.Stopped = true;
                saved = false;
                continue;
            }
            std::string bytes;
            const owl::TStreamableBase* unstreamable = nullptr;
            if (!StreamWindowFile(*window, bytes, &unstreamable)) {
                outcome.Reason = UnstreamableReason(*window, unstreamable);
                saved = failed(false);
            } else {
                saved = save.Write(WindowFilePath(*ProjectFile, window->GetWindowId()), bytes)
                    || failed(true);
            }
            outcome.Written.push_back(window);
        }
        std::string bytes;
        saved = saved && (StreamProjectFile(&save, bytes) || failed(false))
            && (save.Write(ProjectFile->GetPath(), bytes) || failed(true))
            && (WriteIniProjectKeys(staged) || failed(true));
    }
    if (!SaveDespiteEngines)
        UpdateScannerProgress(nullptr);
    outcome.Regenerated = regenerated && StopScannerRegeneration == 0;
    if (saved) {
        outcome.Committed = save.Commit();
        outcome.Error = GetLastError();
        saved = outcome.Committed != TCommitResult::Failed;
    }
    outcome.Saved = saved;
    outcome.Problems = log.Texts();
    return outcome;
}

// What the files on disk now hold is no longer a change, and the steps that
// led there can no longer be taken back: the history goes before the
// deleted windows its steps hold.
void TConProject::FinishSave(owl::TWindow* owner, const TSaveOutcome& outcome)
{
    if (outcome.Saved) {
        const TWaitCursor wait;
        if (TEditorFrame* frame = EditorFrame())
            frame->ClearUndoHistory();
        ClearModified();
        for (TMMIDrawWindow* window : outcome.Written) {
            window->ClearModified();
            if (window->IsHidden())
                window->UnloadContents();
        }
        for (int index = 0; index < DeletedWindows->Count(); ++index)
            WindowIds->Release(DeletedWindows->At(index)->GetWindowId());
        DeletedWindows->DeleteAll();
        if (outcome.Regenerated) {
            ScannerTagsNeedRegeneration = 0;
            ScannerTagsCurrent = 1;
        }
    }
    if (outcome.Stopped)
        ShowSaveNotDone(OwnerHandle(owner), IDS_SAVE_REGENERATION_STOPPED);
    else
        ReportSave(OwnerHandle(owner), outcome.Saved, outcome.Committed, outcome.Error,
                   outcome.Reason);
    for (const std::string& text : outcome.Problems)
        AddSaveError(text);
    if (!SaveErrors.empty()) {
        WriteSaveErrorLog();
        ShowMessageBox(OwnerHandle(owner),
                       "Errors ocurred during save. Please see the \"SaveErrorLog.txt\" file in "
                       "the project folder for details",
                       "Save Errors", MB_OK);
    }
    StopScannerRegeneration = 0;
}

// The window's names are rebuilt while a regeneration runs, and its trends
// and SuperTrends take their places in the managers anew.
bool TConProject::PrepareWindowToWrite(TMMIDrawWindow* window)
{
    if (!SaveDespiteEngines && (ScannerTagsCurrent == 0 || ScannerTagsNeedRegeneration != 0)
        && !UpdateScannerProgress(window))
        return false;
    TrendMgr->RemoveWindow(window->GetWindowId());
    SuperTrendMgr->RemoveWindow(window->GetWindowId());
    RegisterWindowTrends(window);
    RegisterWindowSuperTrends(window);
    return true;
}

// The trends and SuperTrends of deleted windows leave their managers (the
// project file lists the rest); their files and INI sections go with the
// save.
void TConProject::StageDeletedWindows(TSaveTransaction& save)
{
    const TWindowFileNaming naming = NamingOfProjectBeingRead();
    for (int index = 0; index < DeletedWindows->Count(); ++index) {
        TMMIDrawWindow* window = DeletedWindows->At(index);
        TrendMgr->RemoveWindow(window->GetWindowId());
        SuperTrendMgr->RemoveWindow(window->GetWindowId());
        const std::string file = WindowFilePath(*ProjectFile, window->GetWindowId(), naming);
        if (FileExists(file.c_str()) != 0)
            save.Delete(file);
        RemoveWindowSettings(window->GetProperties());
    }
}

bool TConProject::WriteIniProjectKeys(const std::string& ini) const
{
    const bool useDefaults = RunTimeSetup != nullptr && RunTimeSetup->UseDefaultWindowStates != 0;
    return WritePrivateProfileStringA(TStringResource(IDS_INI_ABOUT_SECTION).GetText(),
                                      TStringResource(IDS_INI_PROJECT_NAME_KEY).GetText(),
                                      ProjectFile->GetFileName(), ini.c_str())
        != 0
        && WritePrivateProfileStringA(
               InitRuntimeSection, UseWindowDefaultsKey,
               TStringResource(useDefaults ? IDS_INI_YES : IDS_INI_NO).GetText(), ini.c_str())
        != 0;
}

bool TConProject::NeedsWriting(const TMMIDrawWindow& window) const
{
    return window.IsModified() != 0 || window.HasTable() || ScannerTagsCurrent == 0
        || ScannerTagsNeedRegeneration != 0;
}

// The contents are needed for the check; a hidden window that the save
// does not write lets them go again.
TMMIDrawWindow* TConProject::WindowRefusingEngineSwitching() const
{
    for (int index = 0; index < Drawings->Count(); ++index) {
        TMMIDrawWindow* window = Drawings->At(index);
        auto* editorWindow = dynamic_cast<TConDrawWindow*>(window);
        if (editorWindow == nullptr || window->GetProperties() == nullptr
            || window->GetProperties()->AllowControllerSwitch == 0)
            continue;
        window->LoadContents(false);
        if (!editorWindow->ValidateControlEngineSwitching())
            return window;
        if (window->IsHidden() && !NeedsWriting(*window))
            window->UnloadContents();
    }
    return nullptr;
}

void TConProject::LoadWindowsToWrite()
{
    for (int index = 0; index < Drawings->Count(); ++index) {
        TMMIDrawWindow* window = Drawings->At(index);
        if (NeedsWriting(*window))
            window->LoadContents(false);
    }
}

int TConProject::SaveAs(owl::TWindow* owner, bool autoIncrement, bool copyOnly,
                        const char* target, TSaveFailure* failure)
{
    if (!BeginCheckedSave() || (!copyOnly && !MayStoreEqualLimits(owner)))
        return 0;
    const HWND ownerHandle = OwnerHandle(owner);
    TProjectPlaceKept place(*this);
    const std::string& oldPath = place.OldPath();
    std::string destination;
    if (copyOnly) {
        destination = target != nullptr ? target : "";
    } else if (autoIncrement) {
        if (!MakeAutoIncrementTarget(destination))
            return 0;
        ++VersionNumber;
    } else {
        TStringResource filter(IDS_FILTER_PROJECTS);
        filter.ReplaceChar('@', '\0');
        TVantikString file(MAX_PATH);
        TVantikString folder(GetFolder());
        ShowSaveAsFileDialog(file, filter.GetText(), TVantikString("Save As"),
                             TStringResource(IDS_PROJECT_EXTENSION), folder, ownerHandle);
        destination = file.GetText() != nullptr ? file.GetText() : "";
        if (destination.empty())
            return 0;
    }

    int result = 0;
    {
        const TWaitCursor wait;
        if (SameFile(destination, oldPath)) {
            ShowMessageBoxIds(ownerHandle, IDS_SAVE_AS_SAME_PROJECT, IDS_SAVE_AS_CAPTION,
                              MB_OK | MB_ICONSTOP);
        } else if (copyOnly || FileExists(destination.c_str()) == 0
                   || ShowMessageBoxIds(ownerHandle, IDS_PROJECT_EXISTS, IDS_SAVE_AS_CAPTION,
                                        MB_YESNO | MB_ICONEXCLAMATION)
                       == IDYES) {
            TSaveTransaction save(ProjectSaveListPath(destination));
            if (CopyFilesTo(save, destination, copyOnly ? failure : nullptr)) {
                if (copyOnly) {
                    const TCommitResult committed = save.Commit();
                    const bool copied = committed != TCommitResult::Failed;
                    if (copied || failure == nullptr)
                        ReportSave(ownerHandle, copied, committed, GetLastError(), {});
                    else
                        *failure = {destination, GetLastError()};
                    result = copied ? -1 : 0;
                } else {
                    result = SaveWith(save, owner, destination);
                }
            }
        }
    }
    if (result == -1)
        place.Keep();
    return result;
}

// The copies replace what the target's folder holds; window files of an
// earlier project of the target's name that no copy replaces are removed,
// in either naming of window files.
bool TConProject::CopyFilesTo(TSaveTransaction& save, const std::string& target,
                              TSaveFailure* failure)
{
    const daskel::TFile targetFile(target.c_str());
    if (TSaveFailure tooLong; !WindowFilesFit(targetFile, tooLong))
        return CopyFailed(tooLong, failure);
    const std::string targetFolder = FolderOf(target);
    const TWindowFileNaming naming = NamingOfProjectBeingRead();
    std::vector<std::pair<std::string, std::string>> copies{
        {ProjectFile->GetPath(), target}, {ProjectIniPath(*ProjectFile), ProjectIniPath(targetFile)}};
    if (!IsUntitled(*ProjectFile))
        for (const char* pattern : SharedFilePatterns)
            for (const std::string& name : FilesMatching(GetFolder(), pattern))
                copies.emplace_back(std::string(GetFolder()) + "\\" + name,
                                    targetFolder + "\\" + name);
    for (int index = 0; index < Drawings->Count(); ++index) {
        const int id = Drawings->At(index)->GetWindowId();
        copies.emplace_back(WindowFilePath(*ProjectFile, id, naming),
                            WindowFilePath(targetFile, id));
    }

    const std::string baseName = WithoutExtension(targetFile.GetFileName());
    for (const std::string& name : FilesMatching(targetFolder, baseName + ".W*")) {
        const std::string path = targetFolder + "\\" + name;
        bool copied = false;
        for (const auto& copy : copies)
            copied = copied || SameFile(copy.second, path);
        if (!copied && IsWindowFileExtension(daskel::TFile(path.c_str()).GetExt()))
            save.Delete(path);
    }

    for (const auto& [source, copy] : copies) {
        if (FileExists(source.c_str()) == 0 || SameFile(source, copy))
            continue;
        if (!HasDiskSpaceFor(source.c_str(), targetFolder.c_str(), failure))
            return false;
        std::string failed;
        if (!save.Copy(source, copy, &failed))
            return CopyFailed({failed, GetLastError()}, failure);
    }
    return true;
}

// The window files are written through the wide calls, which take any
// length, but the open reads them through the 8-bit ones.
bool TConProject::WindowFilesFit(const daskel::TFile& target, TSaveFailure& failure) const
{
    for (int index = 0; index < Drawings->Count(); ++index) {
        const std::string path = WindowFilePath(target, Drawings->At(index)->GetWindowId());
        if (path.size() >= MAX_PATH) {
            failure = {path, ERROR_FILENAME_EXCED_RANGE};
            return false;
        }
    }
    return true;
}

bool TConProject::MakeAutoIncrementTarget(std::string& target)
{
    const int next = VersionNumber + 1;
    std::string base = GetFolder();
    if (base.find(BackupMarker) != std::string::npos)
        base = FolderOf(base);
    const std::string folder = base + "\\Backup-" + std::to_string(next) + "\\";
    if (CreateDirectoryA(folder.c_str(), nullptr) == 0) {
        const DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            const std::string text = "Failed to create:\n" + folder + "\n\nReason:\n"
                + SystemMessageText(error);
            ShowMessageBox(MainFrameHandle(), text.c_str(), "Failed to Create Folder",
                           MB_OK | MB_ICONSTOP);
            return false;
        }
    }
    std::string name = WithoutExtension(ProjectFile->GetFileName());
    const std::size_t underscore = name.rfind('_');
    if (underscore != std::string::npos && underscore + 1 < name.size()
        && std::isdigit(static_cast<unsigned char>(name[underscore + 1]))
        && std::atoi(name.c_str() + underscore + 1) == VersionNumber)
        name.resize(underscore);
    target = folder + name + "_" + std::to_string(next) + "." + ProjectFile->GetExt();
    return true;
}

bool TConProject::HasDiskSpaceFor(const char* file, const char* folder, TSaveFailure* failure)
{
    const HANDLE handle = CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return true;
    LARGE_INTEGER size = {};
    const bool sized = GetFileSizeEx(handle, &size) != 0;
    CloseHandle(handle);
    ULARGE_INTEGER available = {};
    if (!sized || GetDiskFreeSpaceExA(folder, &available, nullptr, nullptr) == 0
        || available.QuadPart >= static_cast<ULONGLONG>(size.QuadPart))
        return true;
    if (failure != nullptr)
        *failure = {folder, ERROR_DISK_FULL};
    else
        ShowMessageBoxIds(MainFrameHandle(), IDS_SAVE_AS_NO_SPACE, IDS_SAVE_AS_CAPTION,
                          MB_OK | MB_ICONSTOP);
    return false;
}

std::string SaveFailureText(const TSaveFailure& failure)
{
    const std::string reason = SystemMessageText(failure.Error);
    return reason.empty() ? failure.Path : failure.Path + "\n" + reason;
}

void TConProject::AddSaveError(const std::string& text) { SaveErrors.push_back(text); }

void TConProject::WriteSaveErrorLog()
{
    AppendToSaveErrorLog(GetFolder(), SaveErrors);
    SaveErrors.clear();
}

void TConProject::GrayMainMenu(bool gray)
{
    const HWND frame = MainFrameHandle();
    const HMENU menu = frame != nullptr ? GetMenu(frame) : nullptr;
    if (menu == nullptr)
        return;
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position)
        EnableMenuItem(menu, static_cast<UINT>(position),
                       MF_BYPOSITION | (gray ? MF_GRAYED : MF_ENABLED));
    DrawMenuBar(frame);
}
