#include "project/DynamicAttributeReport.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "editor/ContentsReadHere.h"
#include "editor/MMIDrawWindow.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/InterfaceCalls.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "owl/LongRun.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/GraphicAttributeReport.h"
#include "project/ReportFile.h"
#include "project/ReportMessages.h"
#include "project/WindowProperties.h"
#include "shapes/Picture.h"
#include "ui/ProjectProgressDialog.h"

#include <windows.h>

#include <memory>

namespace {

const char* const ReportCaption = "View Dynamic Attributes";
// The rule that opens a window's banner and the alarm points' header, on a
// line of its own: the line end before it also ends the banner's stars,
// which have none of their own.
const wchar_t* const ReportRule =
    L"\r\n------------------------------------------------------------------------------\r\n";
// The banner's name stands centred in 80 columns, less the "Window: " label.
constexpr int BannerColumns = 80;
constexpr int BannerLabel = 8;

THugeBufferW& ReportText() { return *gReportBuffer; }

// The box is shown on the interface thread, whose windows own it; what its
// loop takes from the queue for the frame waits for the report's end.
void ShowReportProblem(const TInterfaceCalls& calls, const std::string& text)
{
    calls.Run([&text] {
        ShowMessageBox(MainFrameHandle(), text.c_str(), ReportCaption, MB_OK | MB_ICONSTOP);
    });
}

// The buffer added to the file and cleared, whatever happened. A file that
// cannot be opened or written is reported once, with the system's reason,
// and ends the report: false.
bool WriteReportSection(TReportWindowSite& site)
{
    const TReportFileResult result = AppendToReportFile(site.Path, ReportText());
    const DWORD error = GetLastError();
    ReportText().Clear();
    if (result == TReportFileResult::Written)
        return true;
    site.Failed = true;
    const char* what = result == TReportFileResult::NotOpened ? "Unable to open output file"
                                                              : "Unable to write to output file";
    ShowReportProblem(*site.Calls, ReportFileProblem(what, site.Path, error));
    return false;
}

void AppendBanner(const std::wstring& name)
{
    const int pad = (BannerColumns - int(name.size())) / 2 - BannerLabel;
    const std::wstring indent(pad > 0 ? std::size_t(pad) : 0, L' ');
    ReportText().Append((ReportRule + indent + L"Window: " + name + L"\r\n"
                         + indent + std::wstring(name.size() + BannerLabel, L'*'))
                            .c_str());
}

void WaitForWorker(const TViewDAThread& worker, HWND box)
{
    const owl::TLongRun run(box);
    const HANDLE thread = worker.GetHandle();
    while (worker.WaitForExit(0) == WAIT_TIMEOUT) {
        MsgWaitForMultipleObjects(1, &thread, FALSE, 50, QS_ALLINPUT);
        owl::TLongRun::LetMessagesThrough();
        SetCursor(LoadCursorA(nullptr, IDC_APPSTARTING));
    }
}

} // namespace

std::string DynamicAttributeReportPath(const TConProject& project)
{
    return std::string(project.GetFolder()) + "\\TagInfo4.txt";
}

TViewDAThread::TViewDAThread(const TConProject& project, const TSubDrawings& windows,
                             const TInterfaceCalls& calls)
    : Project(project), Windows(windows), Calls(calls)
{
}

int TViewDAThread::Run()
{
    TReportWindowSite site = {DynamicAttributeReportPath(Project), &Calls, &Project};
    ReportText().Append(L"Dynamic Attribute Information for:\r\n");
    ReportText().Append((L"\r\nProject Name: "
                         + daskel::detail::AnsiToWide(Project.ProjectFile->GetPath()) + L"\r\n\r\n")
                            .c_str());
    for (int index = 0; index < Windows.Count() && !site.Failed; ++index)
        ReportWindowDynamicAttributes(Windows.At(index), &site);
    if (!site.Failed) {
        ReportAlarmPointHeader();
        Project.AlarmPoints->ForEach(ReportAlarmPoint, nullptr);
        WriteReportSection(site);
    }
    Complete = !site.Failed;
    return 0;
}

// The box's status and the window's contents are set in one call on the
// interface thread: the box's line would cost the worker three calls of
// its own (its text emptied, set and painted).
void ReportWindowDynamicAttributes(TMMIDrawWindow* window, void* user)
{
    TReportWindowSite& site = *static_cast<TReportWindowSite*>(user);
    const std::wstring name = window->GetProperties()->Name;
    std::unique_ptr<TContentsReadHere> contents;
    site.Calls->Run([&] {
        if (const auto& box = site.Project->ProgressDialog)
            box->SetStatusTextW((L"Processing Window: " + name).c_str());
        contents = std::make_unique<TContentsReadHere>(*window);
    });
    gReportWindowName = name;
    AppendBanner(name);
    if (const TPicture* graphics = window->GetContents())
        graphics->ForEach(ReportGraphicDynamicAttributes, nullptr);
    site.Calls->Run([&] {
        contents->Release();
        contents.reset();
    });
    if (!WriteReportSection(site))
        return;
    Sleep(1);
    DrainPendingMessages();
}

void ReportAlarmPointHeader()
{
    const std::wstring indent(34, L' ');
    ReportText().Append(
        (ReportRule + indent + L"AlarmPoints\r\n" + indent + std::wstring(11, L'*') + L"\r\n")
            .c_str());
}

void ReportAlarmPoint(TAlarmPoint* point, void*)
{
    if (point != nullptr)
        point->DescribeTag(ReportText());
}

// The report is written anew by every run and holds only its windows. A
// report file that cannot be made, or a section that cannot be written, is
// reported once and ends the command: a report cut short is not opened,
// nor the previous run's.
void TConProject::ViewDynamicAttributes(const TSubDrawings& windows)
{
    SetCursor(LoadCursorA(nullptr, IDC_APPSTARTING));
    if (!gReportBuffer)
        CreateReportBuffer();
    ReportText().Clear();
    const std::string path = DynamicAttributeReportPath(*this);
    if (!CreateReportFile(path)) {
        const std::string text =
            ReportFileProblem("Unable to create output file", path, GetLastError());
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        ShowMessageBox(MainFrameHandle(), text.c_str(), ReportCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    if (ProgressDialog != nullptr)
        ProgressDialog->Destroy();
    ProgressDialog = std::make_unique<TRTProjectProgressDialog>(MainFrameWindow());
    ProgressDialog->Create();
    ProgressDialog->SetCaption("View Dynamic Attributes");
    bool complete = false;
    {
        const TInterfaceCalls calls;
        TViewDAThread worker(*this, windows, calls);
        worker.SetPriority(THREAD_PRIORITY_ABOVE_NORMAL);
        if (worker.Start() != nullptr)
            WaitForWorker(worker, ProgressDialog->GetHandle());
        complete = worker.IsComplete();
    }
    ProgressDialog->Destroy();
    ProgressDialog.reset();
    CreateReportBuffer();
    if (complete && !StartNotepad(path)) {
        const std::string text = "Cannot open " + path;
        ShowMessageBox(MainFrameHandle(), text.c_str(), ApplicationName(),
                       MB_OK | MB_ICONEXCLAMATION);
    }
}
