// Times the dialogs that pick draw windows over 1,000 windows: the open,
// close and select dialogs' set-up and their OK with every line chosen, and
// the delete dialog's set-up (target: 100 ms each), beside the open dialog
// with an empty list among the same windows (what making and closing any
// dialog costs there); and the delete dialog's OK deleting 100 windows of
// 500 graphics whose contents are not in memory, each read for its alarm
// points and let go again (target: 2 s). Each time is the median of its
// runs. The dialogs are owned by the active frame. The empty dialog is also
// timed before the windows exist, each time beside its template made and
// destroyed by the system's dialog manager alone, so the windowing system's
// own share of the fixed cost shows apart from the kit's.
// Last, the application- and window-manager list dialogs are opened over
// 1,000 managers each: set-up with every line added, shown and painted
// (target: 100 ms each).
// Run by hand on a display: daskel_bench.exe window_dialogs_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "bench/FullManagerList.h"

#include "dialogs/settings/ApplicationManagerListDialog.h"
#include "dialogs/settings/ShowAllWindowsDialog.h"
#include "dialogs/settings/WindowDeleteDialog.h"
#include "dialogs/settings/WindowManagerListDialog.h"
#include "dialogs/settings/WindowOpenCloseDialogs.h"
#include "editor/ConDrawWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/ui/MessageBox.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace window_dialogs_bench {

const int PickerRuns = bench::Repeats(5);
const int PickedWindows = bench::Sized(1000, 2);
const int DeletionRuns = bench::Repeats(3);
const int DeletedWindows = bench::Sized(100, 2);
const int GraphicsPerDeletedWindow = bench::Sized(500, 2);

struct TPickerTimes {
    std::vector<double> SetUp;
    std::vector<double> Ok;
};

void PickerReport(const char* name, const TPickerTimes& times, int windows = PickedWindows)
{
    std::printf("%-16s over %4d windows: set-up %6.1f ms", name, windows, Median(times.SetUp));
    if (!times.Ok.empty())
        std::printf(", OK with all chosen %6.1f ms", Median(times.Ok));
    std::printf(" (medians of %d; target 100 ms each)\n", PickerRuns);
}

// One run of a picker: its set-up, then, when it has a select-all button,
// every line chosen and OK.
void TimePicker(TMMIDialog& dialog, int selectAll, TPickerTimes& times)
{
    auto start = std::chrono::steady_clock::now();
    if (!bench::Check(dialog.Create(), "the dialog could not be created"))
        return;
    times.SetUp.push_back(Milliseconds(start));
    if (selectAll == 0) {
        dialog.Destroy();
        return;
    }
    SendMessageA(dialog.GetHandle(), WM_COMMAND, selectAll, 0);
    start = std::chrono::steady_clock::now();
    SendMessageA(dialog.GetHandle(), WM_COMMAND, IDOK, 0);
    times.Ok.push_back(Milliseconds(start));
}

using TMakePicker =
    std::function<std::unique_ptr<TMMIDialog>(owl::TWindow& frame, TSubDrawings& result)>;

TPickerTimes TimePickerRuns(owl::TWindow& frame, const TMakePicker& make, int selectAll)
{
    TPickerTimes times;
    for (int run = 0; run < PickerRuns; ++run) {
        TSubDrawings result;
        const std::unique_ptr<TMMIDialog> dialog = make(frame, result);
        TimePicker(*dialog, selectAll, times);
    }
    return times;
}

// A new window "Window <id>" of the project, made in the frame, its
// contents (empty) in memory.
TConDrawWindow* AddBenchWindow(TConProject& project, owl::TWindow& frame, int id)
{
    const auto properties =
        testing_support::WindowPropertiesFor((L"Window " + std::to_wstring(id)).c_str(), id);
    auto* window = new TConDrawWindow(&frame, properties.get());
    window->Create();
    window->MarkContentsLoaded();
    project.Drawings->Add(window);
    return window;
}

INT_PTR CALLBACK BareDialogProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The open dialog's template made and destroyed by the dialog manager with a
// procedure that does nothing: no kit object, no list.
void TimeBareDialog(const owl::TWindow& frame, int windows)
{
    TPickerTimes times;
    for (int run = 0; run < PickerRuns; ++run) {
        auto start = std::chrono::steady_clock::now();
        const HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), IDD_WINDOW_OPEN,
                                               frame.GetHandle(), &BareDialogProc, 0);
        if (!bench::Check(dialog != nullptr, "the template could not be made"))
            return;
        times.SetUp.push_back(Milliseconds(start));
        start = std::chrono::steady_clock::now();
        DestroyWindow(dialog);
        times.Ok.push_back(Milliseconds(start));
    }
    std::printf("%-16s over %4d windows: made %6.1f ms, destroyed %6.1f ms (medians of %d)\n",
                "(bare template)", windows, Median(times.SetUp), Median(times.Ok), PickerRuns);
}

// What making and closing a dialog costs, its list empty, beside this many
// windows: the share of the pickers' times that is not the list's.
void TimeEmptyDialog(owl::TWindow& frame, int windows)
{
    const TSubDrawings none;
    PickerReport("(empty list)",
                 TimePickerRuns(
                     frame,
                     [&none](owl::TWindow& parent, TSubDrawings& result) {
                         return std::make_unique<TWindowOpenDialog>(&parent, &none, &result);
                     },
                     IDB_WINDOW_SELECT_ALL),
                 windows);
    TimeBareDialog(frame, windows);
}

void TimePickers(TConProject& project, owl::TWindow& frame)
{
    bench::Step("empty dialog without windows");
    TimeEmptyDialog(frame, 0);
    bench::Step("pickers");
    std::vector<TConDrawWindow*> windows;
    for (int id = 1; id <= PickedWindows; ++id)
        windows.push_back(AddBenchWindow(project, frame, id));
    const TDrawings* all = project.Drawings.get();
    TimeEmptyDialog(frame, PickedWindows);
    PickerReport("Open Windows",
                 TimePickerRuns(
                     frame,
                     [all](owl::TWindow& parent, TSubDrawings& result) {
                         return std::make_unique<TWindowOpenDialog>(&parent, all, &result);
                     },
                     IDB_WINDOW_SELECT_ALL));
    PickerReport("Select Window",
                 TimePickerRuns(
                     frame,
                     [all](owl::TWindow& parent, TSubDrawings& result) {
                         return std::make_unique<TShowAllWindowsDialog>(&parent, all, &result);
                     },
                     IDB_ALL_WINDOWS_SELECT_ALL));
    PickerReport("Delete Window(s)",
                 TimePickerRuns(
                     frame,
                     [](owl::TWindow& parent, TSubDrawings&) {
                         return std::make_unique<TWindowDeleteDialog>(&parent);
                     },
                     0));
    for (TConDrawWindow* window : windows)
        ShowWindow(window->GetHandle(), SW_SHOWNA);
    PickerReport("Close Windows",
                 TimePickerRuns(
                     frame,
                     [all](owl::TWindow& parent, TSubDrawings& result) {
                         return std::make_unique<TWindowCloseDialog>(&parent, all, &result);
                     },
                     IDB_WINDOW_SELECT_ALL));
    // Shown in the shown frame, the windows became open ones.
    project.OpenWindows->RemoveAll();
    project.Drawings->DeleteAll();
}

// The project's windows, each of the graphics, written to their files and
// let go, as windows the project read but never showed.
void MakeUnloadedWindows(TConProject& project, owl::TWindow& frame)
{
    for (int id = 1; id <= DeletedWindows; ++id) {
        TConDrawWindow* window = AddBenchWindow(project, frame, id);
        for (int n = 0; n < GraphicsPerDeletedWindow; ++n) {
            const int x = 12 * (n % 50);
            const int y = 12 * (n / 50);
            window->GetContents()->Add(new TRectangle(x, y, x + 10, y + 10, 1));
        }
        window->StoreProperties();
        project.WriteWindowFile(window);
        window->UnloadContents();
    }
}

// The delete dialog's OK on every window, its question answered Yes.
double TimeDeletion(TConProject& project, owl::TWindow& frame)
{
    MakeUnloadedWindows(project, frame);
    TWindowDeleteDialog dialog(&frame);
    if (!bench::Check(dialog.Create(), "the delete dialog could not be created"))
        return -1;
    SendMessageA(dialog.GetHandle(), WM_COMMAND, IDB_WINDOW_DELETE_SELECT_ALL, 0);
    const auto start = std::chrono::steady_clock::now();
    SendMessageA(dialog.GetHandle(), WM_COMMAND, IDOK, 0);
    const double time = Milliseconds(start);
    bench::Check(project.Drawings->Count() == 0, "not every window was deleted");
    project.DeletedWindows->DeleteAll();
    return time;
}

// The pickers, then the deletions, on one project in a folder of its own.
void TimeWindowDialogs()
{
    bench::Step("building the project");
    const testing_support::TempFolder folder("window-dialogs-bench");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Bench.UUI").c_str());
    CurrentFileVersion->Assign(CurrentFormatVersion, 0);
    SetMessageBoxTestHook([](const TMessageBoxCall&) { return IDYES; });

    // Draw windows are children of a frame. The dialogs open over it shown
    // and active, as they do in the program: an ownerless dialog would take
    // the application's activation and give it up again, and each change is
    // sent to every top-level window of the thread (each draw window's
    // tooltip is one), a cost the pickers never meet.
    owl::TFrameWindow frame(nullptr, "Window dialogs bench");
    if (!bench::Check(frame.Create(), "the frame could not be created (no display?)"))
        return;
    ShowWindow(frame.GetHandle(), SW_SHOW);
    SetForegroundWindow(frame.GetHandle());
    TimePickers(project, frame);
    bench::Step("deleting unloaded windows");
    std::vector<double> deletions;
    for (int run = 0; run < DeletionRuns; ++run)
        deletions.push_back(TimeDeletion(project, frame));
    std::printf("Deleting %d unloaded windows of %d graphics: %.1f ms (median of %d; target "
                "2000 ms)\n",
                DeletedWindows, GraphicsPerDeletedWindow, Median(deletions), DeletionRuns);
    InstallUnexpectedMessageBoxHook();
}

const int ManagerListRuns = bench::Repeats(5);
constexpr double ManagerListTargetMs = 100;

// The median time the dialog made by make takes to open and paint; true
// when within the target.
template <class TMake>
bool TimeManagerList(const char* name, TMake make)
{
    std::vector<double> opens;
    for (int run = 0; run < ManagerListRuns; ++run) {
        auto dialog = make();
        const auto start = std::chrono::steady_clock::now();
        dialog->Create();
        ShowWindow(dialog->GetHandle(), SW_SHOW);
        UpdateWindow(dialog->GetHandle());
        opens.push_back(Milliseconds(start));
        dialog->Destroy();
    }
    const double median = Median(opens);
    std::printf("%-22s over %d managers: open %6.1f ms (median of %d; target %.0f ms)\n", name,
                FullListCount(TWindowManagerList::SlotCount), median, ManagerListRuns,
                ManagerListTargetMs);
    return bench::Met(median <= ManagerListTargetMs);
}

bool ManagerListsOpenInTime()
{
    TAppMangList applications;
    FillManagerList<TAppMangList, TApplicationManager>(applications);
    TWindowManagerList windowManagers;
    FillManagerList<TWindowManagerList, TWindowManager>(windowManagers);
    const daskel::TFile projectPath;
    const TDrawings windows;
    bench::Step("manager lists");
    const bool applicationsInTime = TimeManagerList("Application Managers", [&] {
        return std::make_unique<TApplicationManagerListDialog>(nullptr, applications, projectPath);
    });
    const bool windowManagersInTime = TimeManagerList("Window Managers", [&] {
        return std::make_unique<TWindowManagerListDialog>(nullptr, windowManagers, windows);
    });
    return applicationsInTime && windowManagersInTime;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    TimeWindowDialogs();
    return benchRun.End(ManagerListsOpenInTime());
}

} // namespace window_dialogs_bench
