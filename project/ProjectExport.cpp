/*
 * Runs the project export: ExportProject settles the target file, then a temporary TProjectExport
 * does the work and cleans up in its destructor. Run takes the settings, the managers and the
 * windows in that order; each step appends text to the shared gReportBuffer, and AppendBuffer
 * moves it into the replacing file. A step that returns false stops the later ones. Whether
 * TExportFile still holds its File then tells an export that stopped, which is committed, from a
 * failed write, which is dropped.
 */
#include "project/ProjectExport.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "editor/ContentsReadHere.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/ResourceCounters.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "owl/LongRun.h"
#include "owl/Window.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/GraphicAttributeReport.h"
#include "project/ProjectIniFile.h"
#include "project/ReportFile.h"
#include "project/ReportMessages.h"
#include "project/RunTimeSetup.h"
#include "project/WindowFiles.h"
#include "project/WindowManager.h"
#include "project/WindowProperties.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Picture.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "ui/FileDialogs.h"
#include "ui/ProjectProgressDialog.h"

#include <windows.h>

#include <cctype>
#include <string>

namespace {

// The scratch a formatted export line is built in.
constexpr int ExportScratch = 600;
// Above this many GDI objects the export stops before the next window.
constexpr DWORD ExportGdiLimit = 9000;

const char* const ExportFailedCaption = "Export Failed";

// Relies on gReportBuffer being there; Run tests it before any section calls this.
THugeBufferW& ExportText() { return *gReportBuffer; }

void ExportLine(const wchar_t* format, const wchar_t* value)
{
    AppendReportFormat(ExportText(), ExportScratch, format, value);
}

void EnableExportCommand(bool enabled)
{
    if (const HWND frame = MainFrameHandle())
        EnableMenuItem(GetMenu(frame), CM_EXPORT_PROJECT,
                       MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void ExportAlarmPoint(TAlarmPoint* point, void*)
{
    if (point != nullptr)
        point->DescribeTag(ExportText());
}

std::string UpperCase(std::string text)
{
    // The cast matters: toupper takes only unsigned char values or EOF, and a path byte above 127
    // is negative where char is signed.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}


} // namespace

TExportFile::TExportFile(std::string path) : Path(std::move(path)) {}

TExportFile::~TExportFile() = default;

bool TExportFile::Create()
{
    File = std::make_unique<TReplacingFile>(Path.c_str());
    if (File->Handle() != INVALID_HANDLE_VALUE)
        return true;
    ShowProblem("Unable to create file for export");
    return false;
}

// A write that fails gives up the file written so far.
bool TExportFile::AppendBuffer()
{
    if (WriteReportText(File->Handle(), ExportText())) {
        ExportText().Clear();
        return true;
    }
    ShowProblem("Unable to append to export file");
    return false;
}

bool TExportFile::Commit()
{
    if (File->Commit()) {
        File.reset();
        return true;
    }
    ShowProblem("Unable to create file for export");
    return false;
}

// The file written so far is deleted before the box comes up.
void TExportFile::ShowProblem(const char* what)
{
    // The message takes the last error before File.reset(), since giving up the file makes system
    // calls that can replace it.
    const std::string text = ReportFileProblem(what, Path, GetLastError());
    File.reset();
    ShowMessageBox(nullptr, text.c_str(), ExportFailedCaption, MB_OK | MB_ICONSTOP);
}

// Both paths are upper-cased and compared as text. A window file is recognised by the project's
// path up to and including the dot, followed by an extension that IsWindowFileExtension accepts:
// for C:\JOBS\LINE.UUI the stem is C:\JOBS\LINE. and C:\jobs\line.txt leaves TXT to be tested.
bool IsProjectOwnFile(const TConProject& project, const std::string& path)
{
    const std::string chosen = UpperCase(path);
    const std::string projectFile = UpperCase(project.ProjectFile->GetPath());
    if (chosen == projectFile || chosen == UpperCase(ProjectIniPath(*project.ProjectFile)))
        return true;
    // A dot starts the extension only when it stands after the last backslash. C:\JOBS.1\LINE has
    // its last dot in the folder, so a dot is added to the whole path instead of cutting it at
    // C:\JOBS.
    const std::size_t dot = projectFile.rfind('.');
    const std::size_t slash = projectFile.rfind('\\');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? projectFile.substr(0, dot + 1)
                                 : projectFile + ".";
    return chosen.size() > stem.size() && chosen.compare(0, stem.size(), stem) == 0
        && IsWindowFileExtension(chosen.substr(stem.size()));
}

// The box has to be created before SetCapture and TLongRun, as both take its handle. The exporting
// flag is not raised here: the caller does that earlier, while the destructor clears it.
TProjectExport::TProjectExport(TConProject& project, std::string path)
    : Project(project), File(std::move(path))
{
    EnableExportCommand(false);
    Project.ProgressDialog = std::make_unique<TRTProjectProgressDialog>(MainFrameWindow());
    Project.ProgressDialog->Create();
    Project.ProgressDialog->SetCaption("Project Export");
    Project.ProgressDialog->SetStatusText("Exporting Project Settings...");
    SetCapture(Project.ProgressDialog->GetHandle());
    Hold = std::make_unique<owl::TLongRun>(Project.ProgressDialog->GetHandle());
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

// The frame takes input again before the box goes, so that it is the
// window activated then.
TProjectExport::~TProjectExport()
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    Hold.reset();
    if (Project.ProgressDialog != nullptr) {
        ReleaseCapture();
        Project.ProgressDialog->Destroy();
        Project.ProgressDialog.reset();
    }
    EnableExportCommand(true);
    SetProjectExporting(false);
}

void TProjectExport::ShowStatus(const std::wstring& text) const
{
    if (Project.ProgressDialog != nullptr)
        Project.ProgressDialog->SetStatusTextW(text.c_str());
}

// An export stopped before a window (the GDI limit) keeps what it wrote; a
// failed write has given up the file.
bool TProjectExport::Run()
{
    // Without the shared buffer no section can be built; testing it first means that no file is
    // made either.
    if (!gReportBuffer || !File.Create())
        return false;
    // Text left by an earlier report would otherwise open the export file.
    ExportText().Clear();
    const bool whole = ExportSettings() && ExportManagers() && ExportWindows();
    // After a failed write IsOpen is false and nothing is committed. A stop at the GDI limit, say
    // before the third window, leaves File in place: Commit keeps the settings, the managers and
    // the first two windows, and whole being false still makes the run return false.
    if (!File.IsOpen() || !File.Commit() || !whole)
        return false;
    CreateReportBuffer();
    return true;
}

// The editor's options, the engines, the alarms and the logs.
bool TProjectExport::ExportSettings()
{
    THugeBufferW& text = ExportText();
    const std::wstring projectPath = daskel::detail::AnsiToWide(Project.ProjectFile->GetPath());
    ExportLine(L"Project Name: %ls\r\n", projectPath.c_str());
    text.Append(L"================================================================================"
                L"\r\n");
    text.Append(L"\r\n\tConfigurator Options:\r\n\t=====================\r\n");
    ExportLine(L"Auto Increment on Save        : %ls\r\n",
               ReportYesNo(Project.GetAutoIncrementVersion() != 0));
    ExportLine(L"Groups in AutoCorrect Tags    : %ls\r\n\r\n",
               ReportYesNo(Project.GetSearchGroupedObjects() != 0));
    // Only whether a password is set goes into the export, not its stored text. A null text counts
    // as no password.
    const wchar_t* password = Project.Password.GetText();
    ExportLine(L"Project has Password          : %ls\r\n",
               ReportYesNo(password != nullptr && password[0] != L'\0'));
    const bool local = Project.UseLocalMachine != 0;
    ExportLine(L"Use local OPCServer           : %ls\r\n", ReportYesNo(local));
    const std::wstring machine = daskel::detail::AnsiToWide(
        Project.LoggingMachine != nullptr && Project.LoggingMachine->GetText() != nullptr
            ? Project.LoggingMachine->GetText()
            : "");
    ExportLine(L"OPCServer location            : %ls\r\n\r\n", machine.c_str());
    if (!File.AppendBuffer())
        return false;

    Project.ControllerList->AppendReport(text);
    Project.RefreshTimes->AppendReport(text);
    if (!File.AppendBuffer())
        return false;

    AppendReportFormat(text, ExportScratch, L"\r\n\tAlarm Points (Total: %d)\r\n\t============\r\n",
                       Project.AlarmPoints->GetCount());
    Project.AlarmPoints->ForEach(ExportAlarmPoint, nullptr);
    if (!File.AppendBuffer())
        return false;

    Project.AlarmingSetup->Describe(text);
    Project.HistoricLogs->Describe(text);
    if (!File.AppendBuffer())
        return false;

    Project.EventLog->WriteReport(text);
    text.Append(L"\r\n\tSuperTrend Logging\r\n\t=========================\r\n");
    ExportLine(L"Use Local Machine             : %ls\r\n", ReportYesNo(local));
    // The machine is named only when logging is not local; the local case adds just the blank line
    // that ends the section.
    if (local)
        text.Append(L"\r\n");
    else
        ExportLine(L"Machine Logging Data          : %ls\r\n\r\n", machine.c_str());
    return File.AppendBuffer();
}

// The managers and the runtime options.
bool TProjectExport::ExportManagers()
{
    THugeBufferW& text = ExportText();
    Project.ApplicationManagers->AppendReport(text);
    Project.RecipeManagers->AppendReport(text);
    if (Project.Snapshots)
        Project.Snapshots->Describe(text);
    Project.Sounds->Describe(text);
    Project.WindowManagers->AppendReport(text);
    if (!File.AppendBuffer())
        return false;

    const TRunTimeSetup& setup = *Project.RunTimeSetup;
    text.Append(L"\r\n\tScanner Defaults\r\n\t================\r\n");
    AppendReportFormat(text, ExportScratch, L"Heartbeat Interval            : %d\r\n",
                       int(setup.Heartbeat));
    ExportLine(L"Awaiting Connection Errors    : %ls\r\n",
               ReportYesNo(setup.AwaitingConnectionMessages != 0));
    setup.Report(text, Project.RuntimeLog.get());
    return File.AppendBuffer();
}

// A process near the system's limit of GDI objects stops before the next
// window, which would need more.
bool TProjectExport::ExportWindows()
{
    const TDrawings& windows = *Project.Drawings;
    AppendReportFormat(ExportText(), ExportScratch,
                       L"\r\n\r\n\tWindows (Total: %d)\r\n\t=======\r\n\r\n", windows.Count());
    if (!File.AppendBuffer())
        return false;
    for (int index = 0; index < windows.Count(); ++index) {
        // The count is taken before each window, not within it: at 9000 objects the next window
        // still starts, at 9001 the export ends.
        if (ProcessGdiObjects() > ExportGdiLimit) {
            ShowMessageBox(MainFrameHandle(), "GDI resource limit. Unable to continue export",
                           "Daskel", MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (!ExportWindow(*windows.At(index)))
            return false;
    }
    return true;
}

// The section is built whole in the buffer, first the header, then the properties and the
// graphics, and is written only at the end. The contents object is made before the graphics are
// walked and released once they have been reported.
bool TProjectExport::ExportWindow(TMMIDrawWindow& window)
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    const TWindowProperties& properties = *window.GetProperties();
    ShowStatus(std::wstring(L"Exporting Window: ") + properties.Name);
    TContentsReadHere contents(window);
    gReportWindowName = properties.Name;
    THugeBufferW& text = ExportText();
    ExportLine(L"\r\n\r\n\r\nWindow: %ls\r\n========", properties.Name);
    // The underline is the eight signs of the format, as wide as "Window: ", plus one for each
    // character of the title: a title of Pump gives 8 + 4 = 12.
    text.Append(std::wstring(window.GetTitleW().size(), L'=').c_str());
    text.Append(L"\r\n\r\n");
    const std::wstring file =
        daskel::detail::AnsiToWide(WindowFilePath(*Project.ProjectFile, window.GetWindowId()).c_str());
    ExportLine(L"File Name                     : %ls\r\n\r\n", file.c_str());
    properties.Report();
    if (const TPicture* graphics = window.GetContents())
        graphics->ForEach(ExportGraphic, nullptr);
    contents.Release();
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    Sleep(1);
    DrainPendingMessages();
    return File.AppendBuffer();
}

void TProjectExport::ExportGraphic(TGraphic* graphic, void*)
{
    if (graphic == nullptr)
        return;
    graphic->WriteReport();
    ReportGraphicAttributeParts(*graphic);
    // In a window of many graphics this is where waiting messages get their turn; ExportWindow
    // itself drains them only after the last graphic.
    DrainPendingMessagesWhenDue();
}

// The run's menu item, box and flag outlive every ending after the file is
// chosen; before that, the flag alone is cleared.
void TConProject::ExportProject(owl::TWindow* owner)
{
    // The flag is already up while the engines are checked and the file is chosen, so each early
    // return below has to clear it.
    SetProjectExporting(true);
    if (!CheckControlEnginesBeforeSave(true)) {
        SetProjectExporting(false);
        return;
    }
    TVantikString file(MAX_PATH);
    TVantikString filter("Text File (*.TXT)@*.TXT@@");
    // The dialog takes NUL-separated strings ended by a double NUL, but text copied from a C
    // string stops at its first NUL. The @ signs hold those places until here, giving Text File
    // (*.TXT), NUL, *.TXT, NUL, NUL.
    filter.ReplaceChar('@', '\0');
    TVantikString folder(GetFolder());
    const HWND ownerHandle = owner != nullptr ? owner->GetHandle() : MainFrameHandle();
    const char* const title = "Export Project As";
    ShowSaveFileDialog(file, filter, TVantikString(title), TVantikString("txt"), folder,
                       ownerHandle);
    const std::string path = file.GetText() != nullptr ? file.GetText() : "";
    if (path.empty()) {
        SetProjectExporting(false);
        return;
    }
    // Tested before MayReplaceFile, so that the user is not asked about replacing a file the
    // export refuses anyway.
    if (IsProjectOwnFile(*this, path)) {
        const std::string text = "The project's own file cannot take the export:\n" + path;
        ShowMessageBox(ownerHandle, text.c_str(), "Export Project", MB_OK | MB_ICONEXCLAMATION);
        SetProjectExporting(false);
        return;
    }
    if (!MayReplaceFile(ownerHandle, path, title)) {
        SetProjectExporting(false);
        return;
    }
    // The temporary lives to the end of this statement: Run finishes first, then the destructor
    // removes the box, gives input and the menu item back and clears the flag.
    TProjectExport(*this, path).Run();
}
