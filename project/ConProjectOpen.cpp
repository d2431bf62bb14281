// Opening a project in the editor: what follows the reading of the project
// file and its windows.

#include "project/ConProject.h"

#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ModulePath.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/Registry.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SaveTransaction.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "project/Drawings.h"
#include "project/NoInt64Notice.h"
#include "project/ResourceText.h"
#include "project/RunTimeSetup.h"
#include "resources/project/ProjectStringIds.h"
#include "tags/ControllerList.h"
#include "ui/ProjectProgressDialog.h"

#include <windows.h>

#include <set>
#include <string>

namespace {

// Notepad is given a moment before it opens a file just written.
constexpr DWORD NotepadDelay = 500;

// The version from which discrete Integer 64 tags are kept in their current
// form, and the runtime's setting that the notice about them is not to be
// shown.
constexpr const char* Int64TagsVersion = "A8.0c";
constexpr const char* ShowMsgAtStartValue = "ShowMsgAtStart";

// The folder named by TMP, else the current folder.
std::string TemporaryFolder()
{
    char folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("TMP", folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? folder : ".";
}

// Whether a project read from a file older than the Integer 64 tags, whose
// window files still hold tags in their old form, gets the notice that
// those tags are not supported (unless the user turned it off).
bool Int64NoticeDue(const TConProject& project)
{
    if (CompareFileVersion(Int64TagsVersion) != fvOlder)
        return false;
    DWORD turnedOff = 0;
    ReadRegistryDword(TRunTimeSetup::RuntimeKey, ShowMsgAtStartValue, &turnedOff);
    return turnedOff == 0 && project.WindowFilesNeedTagConversion();
}

} // namespace

TMMIDrawWindow* TConProject::CreateDrawWindow(owl::TWindow* owner, TWindowProperties* properties)
{
    return new TConDrawWindow(owner, properties);
}

// A project that cannot be read is left at once. The main frame's steps are
// skipped while there is no frame.
int TConProject::Open(const char* path, owl::TWindow* owner)
{
    ClearChartStateWarnings();
    ClearInvalidFieldTypeTags();
    TEditorFrame* frame = EditorFrame();
    bool int64Notice = false;
    {
        const TWaitCursor wait;
        CompleteSaveCutShort(path);
        if (TMMIProject::Open(path, owner) == 0)
            return 0;
        ControllerList->RebuildTagIndex();
        if (frame != nullptr) {
            frame->KeepToolboxOnScreen();
            if (frame->IsProjectUpdatedOnOpen())
                BackUpConvertedProject();
        }
        ShowWindows();
        CheckStrategyFiles(owner, false);
        RebuildOpenWindowList();
        if (frame != nullptr) {
            // A converted project rewrites every window file at its next
            // save.
            if (Modified != 0)
                frame->MarkAllWindowsModified();
            frame->InstallAlternateMenu();
        }
        int64Notice = Int64NoticeDue(*this);
    }
    CurrentWindow = nullptr;
    // The notice takes the place of the questions about the load warnings.
    if (int64Notice) {
        ClearChartStateWarnings();
        ClearInvalidFieldTypeTags();
        if (const TNoInt64Notice notice = GetNoInt64Notice())
            notice(owner != nullptr ? owner : MainFrameWindow());
        return -1;
    }
    AskAboutLoadWarnings(ChartStateWarnings(), IDS_CHART_STATE_QUESTION, IDS_CHART_STATE_CAPTION,
                         ChartWarnings);
    ClearChartStateWarnings();
    AskAboutLoadWarnings(InvalidFieldTypeTags(), IDS_FIELD_TYPE_QUESTION, IDS_FIELD_TYPE_CAPTION,
                         FieldTypeWarnings);
    ClearInvalidFieldTypeTags();
    return -1;
}

// A save of the project that was cut short during its commit is completed,
// so the project opens whole; one cut short before leaves temporary files,
// which go. A commit that cannot be completed yet is reported, and the
// project opens from the files as they are.
void TConProject::CompleteSaveCutShort(const char* path)
{
    const std::string list = ProjectSaveListPath(path);
    if (CompleteInterruptedSave(list))
        return;
    const std::string text =
        FormatStringResource(IDS_SAVE_NOT_COMPLETED, list.c_str(),
                             SystemMessageText(GetLastError()).c_str());
    ShowMessageBox(MainFrameHandle(), text.c_str(), ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
}

// The project as it was before its conversion, copied aside with the
// progress box shown meanwhile; a failed backup has said so itself.
void TConProject::BackUpConvertedProject()
{
    ProgressDialog = std::make_unique<TRTProjectProgressDialog>(MainFrameWindow());
    ProgressDialog->Create();
    ShowWindow(ProgressDialog->GetHandle(), SW_SHOWNORMAL);
    ProgressDialog->SetStatusText(TStringResource(IDS_BACKING_UP_PROJECT).GetText());
    const int backedUp = BackupProject(*ProjectFile);
    ProgressDialog->CloseWindow(IDCANCEL);
    ProgressDialog.reset();
    if (backedUp != 0)
        ShowMessageBoxIds(MainFrameHandle(), IDS_BACKUP_DONE, IDS_BACKUP_DONE_CAPTION,
                          MB_OK | MB_ICONINFORMATION);
}

// Each window as it was saved: shown minimized, shown normally and painted
// whole, or left hidden.
void TConProject::ShowWindows()
{
    for (int index = 0; index < Drawings->Count(); ++index) {
        auto* window = dynamic_cast<TConDrawWindow*>(Drawings->At(index));
        if (window == nullptr)
            continue;
        CurrentWindow = window;
        if (window->IsShownMinimized()) {
            window->ShowDrawWindow(SW_SHOWMINIMIZED);
        } else if (window->IsShownNormal()) {
            window->ShowDrawWindow(SW_SHOWNORMAL);
            window->InvalidateAll();
        }
    }
}

void TConProject::AskAboutLoadWarnings(const std::set<std::string>& texts, int question,
                                       int caption, TLoadWarnings kind)
{
    if (texts.empty())
        return;
    const std::vector<std::string> listed(texts.begin(), texts.end());
    if (ShowMessageBoxIds(MainFrameHandle(), question, caption, MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        ReportLoadWarnings(listed, kind);
}

void TConProject::ReportLoadWarnings(const std::vector<std::string>& texts, TLoadWarnings kind)
{
    char file[MAX_PATH] = {};
    if (GetTempFileNameA(TemporaryFolder().c_str(), "txt", 0, file) == 0)
        return;
    std::string report = TStringResource(kind == FieldTypeWarnings ? IDS_FIELD_TYPE_REPORT_HEADING
                                                                   : IDS_CHART_REPORT_HEADING)
                             .GetText();
    for (const std::string& text : std::set<std::string>(texts.begin(), texts.end()))
        report += text + "\r\n";
    if (kind == FieldTypeWarnings)
        report += TStringResource(IDS_FIELD_TYPE_REPORT_HELP).GetText();
    if (!ReplaceFileContents(file, {{report.data(), static_cast<DWORD>(report.size())}})) {
        ShowMessageBox(MainFrameHandle(),
                       FormatStringResource(IDS_REPORT_NOT_WRITTEN, file).c_str(),
                       ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Sleep(NotepadDelay);
    if (StartNotepad(file))
        return;
    const std::string text =
        std::string(TStringResource(IDS_CANNOT_OPEN).GetText()) + NotepadProgramPath();
    ShowMessageBox(MainFrameHandle(), text.c_str(), ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
}
