// The main frame's project commands of the File menu: New, Open, Close,
// Save, Save As, Project Path, the recently used projects and the project
// password. A command that would replace or close the open project asks it
// first whether to save; a refusal leaves everything as it was, the undo
// history included. Only a project actually replaced or closed takes the
// history with it.

#include "app/ConMainWindow.h"

#include "app/RecentProjects.h"
#include "app/RuntimeHandOff.h"
#include "dialogs/security/PasswordDialog.h"
#include "dialogs/settings/ShowProjectPathDialog.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/ModulePath.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/FrameStringIds.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/foundation/StringIds.h"
#include "resources/project/ProjectStringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/FileDialogs.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The open-file dialog of the project commands; an empty path on Cancel and
// for a path the ANSI code page cannot hold, which the dialog refuses.
std::string AskForProjectFile(HWND owner, const TVantikString& title, const char* folder,
                              bool mustExist)
{
    TStringResource filter(IDS_FILTER_PROJECTS);
    filter.ReplaceChar('@', '\0');
    TVantikString file(MAX_PATH);
    TVantikString initialFolder(folder);
    ShowOpenFileDialog(file, filter, 1, title, TStringResource(IDS_PROJECT_EXTENSION),
                       initialFolder, owner, mustExist);
    return file.GetText();
}

// A project enters the recent projects only from a place where it was saved
// or opened, where its project file is on the disk: a save that failed at a
// new place leaves no entry that opens nothing.
void RecordWhereOnDisk(const TStartupKey& key, const TConProject& project)
{
    const char* const path = project.ProjectFile->GetPath();
    if (daskel::TFile(path).Exists() != 0)
        TRecentProjects(key).Record(path);
}

} // namespace

// Find Tag is asked before the question, so that nothing of it left
// unconfirmed is lost to a No, and closes after it: what its lists accepted
// is in the project already, and Cancel leaves it open as it was.
bool TConMainWindow::QuerySaveProject()
{
    TConProject* project = Project();
    return project == nullptr
        || (FindTagMayClose() && project->QuerySave(this) && FindTagClosed());
}

// A New Project cancelled while there is no project, or only one never
// saved, leaves the frame with the short menu.
void TConMainWindow::CmNewProject()
{
    if (!QuerySaveProject())
        return;
    const std::string folder =
        CurrentProject != nullptr ? CurrentProject->GetFolder() : CurrentFolder();
    const std::string path = AskForProjectFile(Handle, "New Project", folder.c_str(), false);
    if (path.empty()) {
        if (CurrentProject == nullptr
            || std::strcmp(CurrentProject->ProjectFile->GetPath(),
                           TStringResource(IDS_UNTITLED_PROJECT).GetText())
                == 0) {
            ActiveDrawWindow = nullptr;
            RefreshMenuBar();
        }
        return;
    }
    if (daskel::TFile(path.c_str()).Exists() != 0) {
        ShowMessageBox(Handle, "Cannot create a new project over an existing project",
                       "New Project", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    DeleteProject();
    (new TConProject)->ProjectFile->SetPath(path.c_str());
    SetProjectCaption();
    InstallAlternateMenu();
    AddFirstWindow();
    // A new project starts with its control engines.
    CmConfigureControlEngines();
}

void TConMainWindow::AddFirstWindow()
{
    TConProject& project = *Project();
    int id = 0;
    if (project.WindowIds->Allocate(id) == 0) {
        ActiveDrawWindow = nullptr;
        return;
    }
    TWindowProperties properties;
    properties.WindowId = std::uint32_t(id);
    properties.SetName(TStringResourceW(IDS_UNTITLED_PROJECT).GetText());
    auto* window = new TConDrawWindow(this, &properties);
    window->Create();
    project.Drawings->Add(window);
    ActivateDrawWindow(0, id);
    window->MarkContentsLoaded();
    window->ShowDrawWindow(SW_RESTORE);
    window->SetModified();
}

// A path chosen from the recent projects is taken instead of asking. A
// missing file leaves the recent projects; a file that cannot be read
// leaves the frame without a project.
void TConMainWindow::CmOpenProject()
{
    const bool fromRecentList = OpenFromRecentList != 0;
    std::string path = ProjectPathToOpen;
    OpenFromRecentList = 0;
    ProjectPathToOpen.clear();
    if (!QuerySaveProject())
        return;
    if (!fromRecentList) {
        path =
            AskForProjectFile(Handle, TStringResource(IDS_OPEN_PROJECT_TITLE),
                              CurrentProject != nullptr ? CurrentProject->GetFolder() : "", true);
        if (path.empty())
            return;
    }
    TRecentProjects recent(StartupKey);
    if (daskel::TFile(path.c_str()).Exists() == 0) {
        ShowMessageBoxIds(Handle, IDS_NO_PROJECT_FILE_IN_FOLDER, IDS_ERROR_OPENING_PROJECT,
                          MB_OK | MB_ICONEXCLAMATION);
        recent.Remove(path);
        return;
    }
    // The project is replaced: its history goes with it.
    ClearUndoHistory();
    if (CurrentProject != nullptr)
        DeleteProject();
    else
        InstallAlternateMenu();
    if (!OpenProjectFile(path)) {
        RefreshMenuBar();
        UpdateCaption(nullptr, nullptr);
        recent.Remove(path);
        return;
    }
    SetProjectCaption();
    recent.Record(path);
    if (const TMMIDrawWindow* first = CurrentProject->Drawings->FirstVisible())
        ActivateDrawWindow(0, first->GetWindowId());
    InstallAlternateMenu();
}

// The entry's path comes from the list itself, whole: the menu shows it
// behind its number and may not hold all of it.
void TConMainWindow::CmOpenRecent(int id)
{
    ProjectPathToOpen = TRecentProjects(StartupKey).Entry(id - CM_OPEN_RECENT_FIRST);
    OpenFromRecentList = 1;
    CmOpenProject();
}

void TConMainWindow::CmCloseProject()
{
    if (CurrentProject == nullptr || !QuerySaveProject())
        return;
    DropProject();
}

// With "Auto Increment Version on Save", a modified project is saved as its
// next numbered version and continues there; otherwise it is saved in
// place. Either way the project heads the recent projects once it is on the
// disk.
void TConMainWindow::CmSaveProject()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    if (project->GetAutoIncrementVersion() != 0 && project->IsModified()) {
        if (project->SaveAs(this, true, false, nullptr) != -1)
            return;
        SetProjectCaption();
        ShowSavedAs();
    } else {
        project->Save(this);
    }
    RecordWhereOnDisk(StartupKey, *project);
}

void TConMainWindow::CmSaveProjectAs()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    if (project->SaveAs(this, false, false, nullptr) == -1) {
        SetProjectCaption();
        ShowSavedAs();
    }
    RecordWhereOnDisk(StartupKey, *project);
}

void TConMainWindow::CmExportProject()
{
    if (TConProject* project = Project())
        project->ExportProject(this);
}

// A modified project, or one whose I/O scanner tags wait to be regenerated,
// is saved before it heads the recent projects, any other after: either way
// once, and a failed save hands nothing over.
void TConMainWindow::CmSaveAndLoadRuntime()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    const bool saveFirst = project->IsModified() || project->ScannerTagsNeedRegeneration != 0;
    if (saveFirst && project->Save(this) != -1)
        return;
    RecordWhereOnDisk(StartupKey, *project);
    if (!saveFirst && project->Save(this) != -1)
        return;
    LoadRuntime(false);
}

void TConMainWindow::LoadRuntime(bool)
{
    if (CurrentProject != nullptr)
        TRuntimeHandOff(Handle).HandOver(CurrentProject->ProjectFile->GetPath());
}

void TConMainWindow::ShowSavedAs()
{
    const std::string text =
        FormatResource(IDS_SAVED_AS_VERSION, CurrentProject->ProjectFile->GetPath());
    ShowMessageBoxCaptionId(Handle, text.c_str(), IDS_SAVE_AS_COMPLETE, MB_OK | MB_ICONEXCLAMATION);
}

void TConMainWindow::CmProjectPath()
{
    if (CurrentProject != nullptr)
        TShowProjectPathDialog(this, CurrentProject->GetFolder()).Execute();
}

// Cancel leaves the password as it was.
void TConMainWindow::CmPasswordProtect()
{
    if (CurrentProject == nullptr)
        return;
    TVantikStringW password(CurrentProject->Password);
    TMMIProject::UnscramblePassword(password);
    TPasswordDialog dialog(this, password);
    dialog.SetCaption("Enter Project Password");
    const int answer = dialog.Execute();
    if (answer == IDOK) {
        CurrentProject->StorePassword(password.GetText());
        ShowMessageBoxIds(Handle, IDS_PASSWORD_WARNING, IDS_PASSWORD_WARNING_CAPTION,
                          MB_OK | MB_ICONEXCLAMATION);
        CurrentProject->SetModified();
    }
    // The clear text does not outlive the command.
    if (password.GetText() != nullptr)
        SecureZeroMemory(password.GetText(), std::size_t(password.Capacity()) * sizeof(wchar_t));
}
