// Times the alarm-point list dialog at the project's sizes (targets in
// brackets, each the median of its runs):
// - set-up over 10,000 alarm points, every row added and the dialog shown
//   and painted (1 s);
// - Duplicate of one selected point among them, its name prompt answered
//   at once, the new row sorted into the 10,000 (1 s);
// - Ref Counts over 200 windows whose contents are not in memory, each
//   holding 5 alarm windows that show 50 of 2,000 points, so that each of
//   those points is shown 25 times (2 s), printed with the share that
//   loading and unloading the windows alone takes.
// Run by hand on a display: daskel_bench.exe alarm_points_bench

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/alarms/AlarmPointListDialog.h"
#include "editor/ConDrawWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/foundation/DialogIds.h"

#include "support/DialogDriving.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace alarm_points_bench {

const int ListedPoints = bench::Sized(10000, 10);
const int CountedWindows = bench::Sized(200, 2);
constexpr int AlarmWindowsPerWindow = 5;
constexpr int PointsPerAlarmWindow = 50;
const int ShownPoints = bench::Sized(2000, 100);
// How many alarm windows show each of the shown points.
const int ShowingsPerPoint =
    CountedWindows * AlarmWindowsPerWindow * PointsPerAlarmWindow / ShownPoints;

std::wstring BenchPointName(int id)
{
    wchar_t name[24];
    std::swprintf(name, 24, L"Tank level %05d", id);
    return name;
}

// Points 1 to count of the project's database, Current Value points, none
// yet knowing a window that shows it.
void AddBenchPoints(TAlarmPointDataBase& database, int count)
{
    for (int id = 1; id <= count; ++id) {
        auto* point = new TAlarmPoint(id);
        point->SetType(TAlarmPoint::ValueType);
        point->SetWideName(BenchPointName(id).c_str());
        database.AddAlarmPoint(point);
    }
}

// Window w's alarm window a shows 50 points in a row of the first 2,000,
// the runs of the 1,000 alarm windows laid end to end round the 2,000.
void AddBenchAlarmWindows(TConDrawWindow& window, int windowIndex,
                          const TAlarmPointDataBase& points, TAlarmDataBase& alarms)
{
    for (int a = 0; a < AlarmWindowsPerWindow; ++a) {
        auto* alarm = new TAlarm(nullptr, 10 + 160 * a, 10, 160 + 160 * a, 110, 1);
        const int first = (windowIndex * AlarmWindowsPerWindow + a) * PointsPerAlarmWindow;
        for (int n = 0; n < PointsPerAlarmWindow; ++n)
            alarm->AddAlarmPoint(points.FindById((first + n) % ShownPoints + 1));
        alarms.AddAlarmWindow(alarm);
        window.GetContents()->Add(alarm);
    }
}

// The project's 200 windows, their alarm windows written to their files
// and let go, as windows the project read but never showed: the
// alarm-window database lists none of them.
void MakeUnloadedAlarmWindows(TConProject& project, owl::TWindow& frame)
{
    for (int index = 0; index < CountedWindows; ++index) {
        const int id = index + 1;
        const auto properties =
            testing_support::WindowPropertiesFor((L"Alarms " + std::to_wstring(id)).c_str(), id);
        auto* window = new TConDrawWindow(&frame, properties.get());
        window->Create();
        window->MarkContentsLoaded();
        project.Drawings->Add(window);
        AddBenchAlarmWindows(*window, index, *project.AlarmPoints, *project.AlarmWindows);
        window->StoreProperties();
        // Saving marks a window of alarm windows to stay in memory; these
        // are read as windows of an older file, which has no such mark.
        window->GetProperties()->AlwaysInMemory = 0;
        project.WriteWindowFile(window);
        window->UnloadContents();
        if (window->IsLoaded())
            std::printf("Window %d stayed in memory\n", id);
    }
}

const int BenchRuns = bench::Repeats(5);
const int RefCountRuns = bench::Repeats(3);
constexpr double SetUpTargetMs = 1000;
constexpr double DuplicateTargetMs = 1000;
constexpr double RefCountTargetMs = 2000;

HWND BenchList(const TAlarmPointListDialog& dialog)
{
    return dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
}

int BenchRows(const TAlarmPointListDialog& dialog)
{
    return int(SendMessageA(BenchList(dialog), LVM_GETITEMCOUNT, 0, 0));
}

// The editing use's dialog over the database, made, shown and painted; its
// time.
double OpenBenchList(TAlarmPointListDialog& dialog)
{
    const auto start = std::chrono::steady_clock::now();
    dialog.Create();
    ShowWindow(dialog.GetHandle(), SW_SHOW);
    UpdateWindow(dialog.GetHandle());
    return Milliseconds(start);
}

// Duplicate of the list's first row, its name prompt answered with a new
// name; its time.
double DuplicateFirstRow(TAlarmPointListDialog& dialog, int run)
{
    LVITEMA state = {};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(BenchList(dialog), LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&state));
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(BenchList(dialog), LVM_SETITEMSTATE, 0, LPARAM(&state));
    const std::wstring name = L"Duplicated " + std::to_wstring(run);
    testing_support::WhenShown answer("New AlarmPoint Name", [&](HWND prompt) {
        SetDlgItemTextW(prompt, IDE_MMI_INPUT_TEXT, name.c_str());
        testing_support::Press(prompt, IDOK);
    });
    const auto start = std::chrono::steady_clock::now();
    SendMessageA(dialog.GetHandle(), WM_COMMAND, IDB_ALARM_POINT_DUPLICATE, 0);
    return Milliseconds(start);
}

// Set-up and Duplicate over 10,000 points, on a copy of the installed
// database as the Configure command hands in; true when both are in time.
bool TimeListAndDuplicate(owl::TWindow& frame)
{
    bench::Step("list set-up and Duplicate");
    TConProject project;
    AddBenchPoints(*project.AlarmPoints, ListedPoints);
    std::vector<double> setUps;
    std::vector<double> duplicates;
    int rows = 0;
    for (int run = 0; run < BenchRuns; ++run) {
        const std::unique_ptr<TAlarmPointDataBase> edited(project.AlarmPoints->Clone());
        TAlarmPointListDialog dialog(&frame, edited.get(), nullptr);
        setUps.push_back(OpenBenchList(dialog));
        duplicates.push_back(DuplicateFirstRow(dialog, run));
        rows = BenchRows(dialog);
        dialog.Destroy(IDCANCEL);
    }
    if (rows != ListedPoints + 1)
        std::printf("Duplicate left %d rows, not %d\n", rows, ListedPoints + 1);
    const bool setUpInTime = bench::Report("Alarm Points list set up over 10,000 points",
                                           Median(setUps), "ms", SetUpTargetMs);
    const bool duplicateInTime = bench::Report("Duplicate of one point among them",
                                               Median(duplicates), "ms", DuplicateTargetMs);
    return bench::Check(rows == ListedPoints + 1, "Duplicate did not add one row") && setUpInTime
        && duplicateInTime;
}

// The windows loaded as Ref Counts loads them: the share of the count that
// is not the list's.
double TimeLoadingAlone(TConProject& project)
{
    const auto start = std::chrono::steady_clock::now();
    for (int index = 0; index < project.Drawings->Count(); ++index)
        project.Drawings->At(index)->LoadContentsToRead();
    return Milliseconds(start);
}

// Whether every shown point counts 25 windows and every other point none,
// in the list's column too.
bool CountsAreRight(const TAlarmPointListDialog& dialog, const TAlarmPointDataBase& points)
{
    for (int id = 1; id <= ShownPoints; ++id)
        if (points.FindById(id)->GetAlarmWindowIds().size() != std::size_t(ShowingsPerPoint))
            return false;
    char text[16] = {};
    LVITEMA cell = {};
    cell.iSubItem = 1;
    cell.pszText = text;
    cell.cchTextMax = int(sizeof text);
    SendMessageA(BenchList(dialog), LVM_GETITEMTEXTA, 0, LPARAM(&cell));
    return std::string(text) == std::to_string(ShowingsPerPoint);
}

// Ref Counts over the 200 unloaded windows; true when in time with the
// counts right. Windows that hold alarm windows stay in memory once loaded,
// so each run, and each loading alone, starts from a fresh set.
bool TimeRefCounts(owl::TWindow& frame, const testing_support::TempFolder& folder)
{
    bench::Step("Ref Counts");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Bench.UUI").c_str());
    CurrentFileVersion->Assign(CurrentFormatVersion, 0);
    AddBenchPoints(*project.AlarmPoints, ShownPoints);
    std::vector<double> counts;
    std::vector<double> loadings;
    bool right = true;
    for (int run = 0; run < RefCountRuns; ++run) {
        MakeUnloadedAlarmWindows(project, frame);
        const std::unique_ptr<TAlarmPointDataBase> edited(project.AlarmPoints->Clone());
        TAlarmPointListDialog dialog(&frame, edited.get(), nullptr);
        OpenBenchList(dialog);
        const auto start = std::chrono::steady_clock::now();
        SendMessageA(dialog.GetHandle(), WM_COMMAND, IDB_ALARM_POINT_REF_COUNTS, 0);
        counts.push_back(Milliseconds(start));
        right = right && CountsAreRight(dialog, *edited);
        dialog.Destroy(IDCANCEL);
        project.Drawings->DeleteAll();
        MakeUnloadedAlarmWindows(project, frame);
        loadings.push_back(TimeLoadingAlone(project));
        project.Drawings->DeleteAll();
    }
    const double count = Median(counts);
    const double loading = Median(loadings);
    const bool inTime = bench::Report("Ref Counts over 200 unloaded windows of 5 alarm windows",
                                      count, "ms", RefCountTargetMs);
    std::printf("  of which loading the windows alone: %.1f ms (%.0f%%)\n", loading,
                count > 0 ? 100.0 * loading / count : 0.0);
    if (!right)
        std::printf("  the counts are wrong: each of the %d shown points is shown %d times\n",
                    ShownPoints, ShowingsPerPoint);
    return bench::Check(right, "the counts are wrong") && inTime;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    const testing_support::TempFolder folder("alarm-points-bench");
    // Draw windows are children of a frame; the dialogs open over it, shown
    // and active, as in the program.
    owl::TFrameWindow frame(nullptr, "Alarm points bench");
    if (!frame.Create()) {
        std::printf("The frame could not be created (no display?)\n");
        return 1;
    }
    ShowWindow(frame.GetHandle(), SW_SHOW);
    SetForegroundWindow(frame.GetHandle());
    const bool listInTime = TimeListAndDuplicate(frame);
    const bool countsInTime = TimeRefCounts(frame, folder);
    return benchRun.End(listInTime && countsInTime);
}

} // namespace alarm_points_bench
