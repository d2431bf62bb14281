// Times the alarm-point list's comma-delimited list file through the list
// dialog's commands, their file dialogs answered at once (targets in
// brackets, each the median of its runs):
// - Export to Comma Delimited File of 5,000 selected points to a new file
//   (1 s);
// - Import from Comma Delimited File of those 5,000 points into an empty
//   list (3 s), and of 10,000 (2.2 times the 5,000), so that the import is
//   seen to grow in step with the file, both into memory the process has
//   touched before (see TTouchedHeap);
// - the same two imports from 8-bit files, which are read through a UTF-16
//   copy.
// Run by hand on a display: daskel_bench.exe alarm_files_bench

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/alarms/AlarmPointListDialog.h"
#include "foundation/system/File.h"
#include "foundation/text/ReportBuffer.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/alarms/AlarmPointListDialogIds.h"
#include "resources/foundation/PopupMenuIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"

#include "support/ProjectEngines.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace alarm_files_bench {

const int ExportedPoints = bench::Sized(5000, 3);
const int BenchRuns = bench::Repeats(5);
constexpr double ExportTargetMs = 1000;
constexpr double ImportTargetMs = 3000;
constexpr double ImportGrowthTarget = 2.2;
constexpr int BenchEngineId = 3;
// The heap an imported point takes (about 9 KB in use, 12 KB with the heap's
// own share), with room to spare.
constexpr std::size_t ImportedPointBytes = 24 * 1024;

// Memory on the heap that the process has touched, free for what comes next.
// The machines these benches run on take about 12 us to give a process a page
// it touches for the first time, against well under 0.1 us for a page it has
// used, and the heap gives a deleted database's pages back to the system.
// Without this, an import of 5,000 points lands in memory the bench's earlier
// steps touched while one of 10,000 takes half its points' memory anew (some
// 12 KB a point), which alone makes it three times the 5,000; with the memory
// touched beforehand both imports are timed alike, and their ratio is the
// import's own growth.
class TTouchedHeap {
  public:
    explicit TTouchedHeap(std::size_t bytes)
    {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (std::size_t touched = 0; touched < bytes; touched += BlockBytes) {
            blocks.emplace_back(new char[BlockBytes]);
            volatile char* block = blocks.back().get();
            for (std::size_t at = 0; at < BlockBytes; at += PageBytes)
                block[at] = 0;
        }
        // Every KeptEvery-th block stays, so that no part of the heap empties
        // and goes back to the system; the rest are freed.
        for (std::size_t i = 0; i < blocks.size(); i += KeptEvery)
            Kept.push_back(std::move(blocks[i]));
    }

  private:
    // Blocks the heap serves from its own memory, not by a system call each.
    static constexpr std::size_t BlockBytes = 64 * 1024;
    static constexpr std::size_t PageBytes = 4096;
    static constexpr std::size_t KeptEvery = 16;
    std::vector<std::unique_ptr<char[]>> Kept;
};

// Value points 1 to count watching tags of the engine, each with limits of
// its own.
void AddFilePoints(TAlarmPointDataBase& database, int count)
{
    for (int id = 1; id <= count; ++id) {
        auto* tag = new TQuelan200Tag;
        tag->engineId = BenchEngineId;
        tag->SetEngineName("PLANT");
        tag->SetName(("Level" + std::to_string(id)).c_str());
        tag->objectId = id;
        tag->itemType = itFloat;
        auto* point = new TAlarmPoint(id);
        point->SetTag(tag);
        point->SetType(TAlarmPoint::ValueType);
        wchar_t name[24];
        std::swprintf(name, 24, L"Tank level %05d", id);
        point->SetWideName(name);
        for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit)
            point->Settings.FloatLimits[limit] = float(id + 10 * limit);
        database.AddAlarmPoint(point);
    }
}

// Every file dialog is answered with the path.
void AnswerFileDialogsWith(const std::string& path)
{
    TFileNameDialogW::TestHook.Set([path](HWND, TFileNameDataW& data) {
        std::wcscpy(data.Ofn.lpstrFile, std::wstring(path.begin(), path.end()).c_str());
        return IDOK;
    });
}

HWND FileBenchList(const TAlarmPointListDialog& dialog)
{
    return dialog.GetDlgItem(IDC_ALARM_POINT_LIST);
}

int FileBenchRows(const TAlarmPointListDialog& dialog)
{
    return int(SendMessageA(FileBenchList(dialog), LVM_GETITEMCOUNT, 0, 0));
}

// The command sent to a list over the database, made and shown; its time.
double TimeCommand(owl::TWindow& frame, TAlarmPointDataBase& database, int command, bool selectAll,
                   int& rows)
{
    TAlarmPointListDialog dialog(&frame, &database, nullptr);
    dialog.Create();
    ShowWindow(dialog.GetHandle(), SW_SHOW);
    if (selectAll) {
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        SendMessageA(FileBenchList(dialog), LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&state));
    }
    const auto start = std::chrono::steady_clock::now();
    SendMessageA(dialog.GetHandle(), WM_COMMAND, command, 0);
    const double taken = Milliseconds(start);
    rows = FileBenchRows(dialog);
    dialog.Destroy(IDOK);
    return taken;
}

// The export of count points to a new file at path, runs times; its median.
double TimeExport(owl::TWindow& frame, const TAlarmPointDataBase& points, const std::string& path)
{
    std::vector<double> times;
    for (int run = 0; run < BenchRuns; ++run) {
        DeleteFileA(path.c_str());
        const std::unique_ptr<TAlarmPointDataBase> edited(points.Clone());
        AnswerFileDialogsWith(path);
        int rows = 0;
        times.push_back(TimeCommand(frame, *edited, CM_EXPORT_CSV, true, rows));
    }
    return Median(times);
}

// The import of the file into an empty list, runs times; its median, or a
// negative time when a run did not list every point.
double TimeImport(owl::TWindow& frame, const std::string& path, int points)
{
    const TTouchedHeap touched(std::size_t(points) * ImportedPointBytes);
    std::vector<double> times;
    for (int run = 0; run < BenchRuns; ++run) {
        TAlarmPointDataBase edited;
        AnswerFileDialogsWith(path);
        int rows = 0;
        times.push_back(TimeCommand(frame, edited, CM_IMPORT_CSV, false, rows));
        if (!bench::Check(rows == points, "the import did not list every point")) {
            std::printf("The import of %s listed %d points, not %d\n", path.c_str(), rows, points);
            return -1;
        }
    }
    return Median(times);
}

// The list files of 5,000 and of 10,000 points in the project's encoding,
// exported; then their imports timed. True when all is in time.
bool TimeFiles(owl::TWindow& frame, TConProject& project, const testing_support::TempFolder& folder,
               bool eightBit)
{
    project.RunTimeSetup->SaveLogFilesAsAscii = eightBit;
    const char* form = eightBit ? "8-bit" : "UTF-16";
    bool inTime = true;
    std::vector<double> imports;
    for (const int count : {ExportedPoints, 2 * ExportedPoints}) {
        bench::Step((std::string(form) + " export and import of " + std::to_string(count)).c_str());
        TAlarmPointDataBase points;
        AddFilePoints(points, count);
        const std::string path =
            folder.In(std::string(form) + " " + std::to_string(count) + ".ADL");
        const double exported = TimeExport(frame, points, path);
        if (count == ExportedPoints) {
            const std::string what = std::string("Export of 5,000 points, ") + form;
            inTime = bench::Report(what.c_str(), exported, "ms", ExportTargetMs) && inTime;
        }
        imports.push_back(TimeImport(frame, path, count));
    }
    const std::string small = std::string("Import of 5,000 points, ") + form;
    const std::string large = std::string("Import of 10,000 points, ") + form;
    inTime =
        imports[0] >= 0 && bench::Report(small.c_str(), imports[0], "ms", ImportTargetMs) && inTime;
    inTime = imports[1] >= 0
        && bench::Report(large.c_str(), imports[1], "ms", ImportGrowthTarget * imports[0])
        && inTime;
    std::printf("  10,000 points take %.2f times the 5,000\n",
                imports[0] > 0 ? imports[1] / imports[0] : 0.0);
    return inTime;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    const testing_support::TempFolder folder("alarm-files-bench");
    owl::TFrameWindow frame(nullptr, "Alarm files bench");
    if (!frame.Create()) {
        std::printf("The frame could not be created (no display?)\n");
        return 1;
    }
    ShowWindow(frame.GetHandle(), SW_SHOW);
    CreateReportBuffer();
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Bench.UUI").c_str());
    const testing_support::ProjectEngines engines{{BenchEngineId, "PLANT"}};
    const bool wideInTime = TimeFiles(frame, project, folder, false);
    const bool eightBitInTime = TimeFiles(frame, project, folder, true);
    DeleteReportBuffer();
    return benchRun.End(wideInTime && eightBitInTime);
}

} // namespace alarm_files_bench
