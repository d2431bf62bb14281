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
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/GraphicAttributeReport.h"
#include "project/ReportFile.h"
#include "project/WindowProperties.h"
#include "shapes/Picture.h"
#include "ui/ProjectProgressDialog.h"

#include <windows.h>

#include <memory>
#include <vector>

namespace {

const char* const ReportCaption = "View Dynamic Attributes";
const wchar_t* const ReportRule =
    L"------------------------------------------------------------------------------\r\n";
// The banner's name stands centred in 80 columns, less the "Window: " label.
constexpr int BannerColumns = 80;
constexpr int BannerLabel = 8;

THugeBufferW& ReportText() { return *gReportBuffer; }

// The box is shown on the interface thread, whose windows own it.
void ShowReportProblem(const TInterfaceCalls& calls, const std::string& text)
{
    calls.Run([&text] {
        ShowMessageBox(MainFrameHandle(), text.c_str(), ReportCaption, MB_OK | MB_ICONSTOP);
    });
}

// The buffer added to the file and cleared, whatever happened; a file that
// cannot be opened or written is reported.
void WriteReportSection(const TReportWindowSite& site)
{
    switch (AppendToReportFile(site.Path, ReportText())) {
        case TReportFileResult::Written:
            break;
        case TReportFileResult::NotOpened:
            ShowReportProblem(*site.Calls, "Unable to open output file " + site.Path);
            break;
        case TReportFileResult::NotWritten:
            ShowReportProblem(*site.Calls, "Unable to write to output file");
            break;
    }
    ReportText().Clear();
}

void AppendBanner(const std::wstring& name)
{
    const int pad = (BannerColumns - int(name.size())) / 2 - BannerLabel;
    const std::wstring indent(pad > 0 ? std::size_t(pad) : 0, L' ');
    ReportText().Append((L"\r\n" + std::wstring(ReportRule) + indent + L"Window: " + name + L"\r\n"
                         + indent + std::wstring(name.size() + BannerLabel, L'*'))
                            .c_str());
}

// Every enabled top-level window of the thread but the box, disabled for the
// object's life, as a modal box disables its owner.
class TInputWithheld {
  public:
    explicit TInputWithheld(HWND box)
    {
        struct TSearch {
            HWND Box;
            std::vector<HWND>* Disabled;
        } search = {box, &Disabled};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) {
                auto& found = *reinterpret_cast<TSearch*>(data);
                if (window != found.Box && IsWindowVisible(window) && IsWindowEnabled(window)) {
                    EnableWindow(window, FALSE);
                    found.Disabled->push_back(window);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
    }
    ~TInputWithheld()
    {
        for (const HWND window : Disabled)
            if (IsWindow(window))
                EnableWindow(window, TRUE);
    }
    TInputWithheld(const TInputWithheld&) = delete;
    TInputWithheld& operator=(const TInputWithheld&) = delete;

  private:
    std::vector<HWND> Disabled;
};

// What the interface thread does while the worker runs: the worker's calls
// and the box's status (sent messages), the box's own messages and paints.
// Commands and input meant for the frame, the palette or a draw window stay
// in the queue until the report is done, so nothing the worker reads
// changes under it.
void ServeDuringReport(HWND box)
{
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    while (box != nullptr && PeekMessageA(&message, box, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    while (PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessageA(&message);
}

void WaitForWorker(const TViewDAThread& worker, HWND box)
{
    const TInputWithheld withheld(box);
    const HANDLE thread = worker.GetHandle();
    while (worker.WaitForExit(0) == WAIT_TIMEOUT) {
        MsgWaitForMultipleObjects(1, &thread, FALSE, 50, QS_ALLINPUT);
        ServeDuringReport(box);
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
    const TReportWindowSite site = {DynamicAttributeReportPath(Project), &Calls, &Project};
    ReportText().Append(L"Dynamic Attribute Information for:\r\n");
    ReportText().Append((L"\r\nProject Name: "
                         + daskel::detail::AnsiToWide(Project.ProjectFile->GetPath()) + L"\r\n\r\n")
                            .c_str());
    for (int index = 0; index < Windows.Count(); ++index)
        ReportWindowDynamicAttributes(Windows.At(index), const_cast<TReportWindowSite*>(&site));
    ReportAlarmPointHeader();
    Project.AlarmPoints->ForEach(ReportAlarmPoint, nullptr);
    WriteReportSection(site);
    return 0;
}

void ReportWindowDynamicAttributes(TMMIDrawWindow* window, void* user)
{
    const TReportWindowSite& site = *static_cast<const TReportWindowSite*>(user);
    const std::wstring name = window->GetProperties()->Name;
    if (const auto& box = site.Project->ProgressDialog)
        box->SetStatusTextW((L"Processing Window: " + name).c_str());
    std::unique_ptr<TContentsReadHere> contents;
    site.Calls->Run([&] { contents = std::make_unique<TContentsReadHere>(*window); });
    gReportWindowName = name;
    AppendBanner(name);
    if (const TPicture* graphics = window->GetContents())
        graphics->ForEach(ReportGraphicDynamicAttributes, nullptr);
    site.Calls->Run([&] {
        contents->Release();
        contents.reset();
    });
    WriteReportSection(site);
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

// The report is written anew by every run and holds only its windows.
void TConProject::ViewDynamicAttributes(const TSubDrawings& windows)
{
    SetCursor(LoadCursorA(nullptr, IDC_APPSTARTING));
    if (!gReportBuffer)
        CreateReportBuffer();
    ReportText().Clear();
    const std::string path = DynamicAttributeReportPath(*this);
    CreateReportFile(path);
    if (ProgressDialog != nullptr)
        ProgressDialog->Destroy();
    ProgressDialog = std::make_unique<TRTProjectProgressDialog>(MainFrameWindow());
    ProgressDialog->Create();
    ProgressDialog->SetCaption("View Dynamic Attributes");
    {
        const TInterfaceCalls calls;
        TViewDAThread worker(*this, windows, calls);
        worker.SetPriority(THREAD_PRIORITY_ABOVE_NORMAL);
        if (worker.Start() != nullptr)
            WaitForWorker(worker, ProgressDialog->GetHandle());
    }
    ProgressDialog->Destroy();
    ProgressDialog.reset();
    CreateReportBuffer();
    if (!StartNotepad(path)) {
        const std::string text = "Cannot open " + path;
        ShowMessageBox(MainFrameHandle(), text.c_str(), ApplicationName(),
                       MB_OK | MB_ICONEXCLAMATION);
    }
}
