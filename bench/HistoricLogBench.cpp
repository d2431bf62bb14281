// Times the historic logs and snapshots of a project:
// - a project file of 1,000 logs of 30 points each (every third a table of
//   25,000 elements) and 10 snapshots, written and opened again (target at
//   most 500 ms each), with the heap in use and the peak working set;
// - one sampling tick of 16 Float Table columns of 10,240 elements with its
//   line written to the log file (target at most 50 ms), and of 32 columns,
//   twice the elements (target at most 2.2 times the time), each tick
//   writing to a file that starts empty (see TickMs);
// - the CSV import of a log of 1,000 points, with the reader's pauses and
//   without them.
// Each time is the median of its runs. Run by hand: daskel_bench.exe historic_log_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "logs/FileAccess.h"
#include "project/ConProject.h"
#include "support/HeapUse.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"

#include "support/TempFiles.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace historic_log_bench {

const int LogCount = bench::Sized(1000, 2);
const int PointsPerLog = bench::Sized(30, 3);
const int TableElements = bench::Sized(25000, 2);
const int SnapshotCount = bench::Sized(10, 1);
const int Runs = bench::Repeats(5);
constexpr double ProjectTargetMs = 500;
const int TickColumns = bench::Sized(16, 1);
constexpr int TickElements = THistoricLog::TableBlockElements;
constexpr double TickTargetMs = 50;
constexpr double DoubledTargetRatio = 2.2;
const int CsvPoints = bench::Sized(1000, 2);

std::unique_ptr<THistoricLogPoint> BenchPoint(int index, int itemType, int elements)
{
    auto point = std::make_unique<THistoricLogPoint>(0);
    point->SetName((L"Point " + std::to_wstring(index)).c_str());
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    tag->SetName(("ITEM_" + std::to_string(index)).c_str());
    if (elements > 1) {
        tag->rangeStart = 0;
        tag->rangeCount = elements;
    }
    point->SetTag(tag);
    return point;
}

// The logs and snapshots of the project, every trigger enabled.
void FillLogSide(TConProject& project)
{
    for (int i = 0; i < LogCount; ++i) {
        auto* log = new THistoricLog;
        log->SetName((L"Log " + std::to_wstring(i)).c_str());
        log->SetLogId(project.HistoricLogs->NextId());
        for (int p = 0; p < PointsPerLog; ++p)
            log->AddPoint(p % 3 == 0 ? BenchPoint(p, itFloatTable, TableElements)
                                     : BenchPoint(p, itFloat, 1));
        log->GetTrigger(THistoricLog::StartTriggerKey)->Enable();
        project.HistoricLogs->Add(log);
    }
    for (int i = 0; i < SnapshotCount; ++i) {
        auto* snapshot = new TSnapshotDO;
        snapshot->SetName((L"Snapshot " + std::to_wstring(i)).c_str());
        snapshot->SetSnapshotId(project.Snapshots->NextId());
        snapshot->SetDirectory(("C:\\Shots\\" + std::to_string(i)).c_str());
        TDynObjInterface& triggers = snapshot->GetOrCreateInterface();
        triggers.SetOtherObject(new TTrigger(TSnapshotDO::StartTriggerKey));
        triggers.SetOtherObject(new TTrigger(TSnapshotDO::StopTriggerKey));
        project.Snapshots->Add(snapshot);
    }
}

SIZE_T PeakWorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) != 0
        ? counters.PeakWorkingSetSize
        : 0;
}

// Whether the write and the read met their targets; a step that failed is
// counted by its check and holds no figure to a target.
bool ProjectFile(const testing_support::TempFolder& folder)
{
    const std::string path = folder.In("Logs.UUI");
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    FillLogSide(project);
    std::vector<double> writes;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!bench::Check(project.WriteProjectFile() != 0, "writing the project file failed"))
            return true;
        writes.push_back(Milliseconds(start));
    }
    std::vector<double> reads;
    SIZE_T heap = 0;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        TConProject read;
        if (!bench::Check(read.Open(path.c_str(), nullptr) == -1
                              && read.HistoricLogs->GetCount() == LogCount,
                          "opening the project file failed"))
            return true;
        reads.push_back(Milliseconds(start));
        heap = PrivateBytes();
    }
    std::printf("%d logs of %d points and %d snapshots\n", LogCount, PointsPerLog, SnapshotCount);
    std::printf("project file write  %8.1f ms (target <= %.0f ms)\n", Median(writes),
                ProjectTargetMs);
    std::printf("project file read   %8.1f ms (target <= %.0f ms)\n", Median(reads),
                ProjectTargetMs);
    std::printf("heap in use with two projects %.1f MB, peak working set %.1f MB\n",
                Megabytes(heap), Megabytes(PeakWorkingSet()));
    const bool written = bench::Met(Median(writes) <= ProjectTargetMs);
    return bench::Met(Median(reads) <= ProjectTargetMs) && written;
}

// Whether the log file holds one line of every element of the columns: a
// comma after the date, after the time and between elements (the digits,
// points, colons, slashes and line ends of either encoding hold no comma
// byte), and the line end last.
bool HoldsTickLine(const std::string& path, int columns)
{
    std::string bytes;
    if (!ReadFileBytes(path.c_str(), bytes))
        return false;
    const auto commas = std::count(bytes.begin(), bytes.end(), ',');
    return commas == static_cast<long long>(columns) * TickElements + 1
        && bytes.find('\n', bytes.size() >= 2 ? bytes.size() - 2 : 0) != std::string::npos;
}

// The median time of a tick of the columns of Float Table points, each
// given a whole block of values before the tick; the log writes each line.
// The file is deleted before each tick, so that each writes its line into
// an empty file: the machines these benches run on take about ten times as
// long to give a file pages the system has not used lately (2 ms a MB
// against 0.17 ms) as to give it the pages of a file just deleted. A file
// that only grew (14 MB after the ticks of 16 columns, 28 MB after those of
// 32) took such pages for the larger ticks, whose write of 5.7 MB then took
// 5-12 ms against 0.6 ms for 2.9 MB, and the tick three to seven times that
// of 16 columns, while the tick's own work doubled.
double TickMs(const testing_support::TempFolder& folder, int columns)
{
    THistoricLog log;
    TFileAccess& file = log.GetLogFile();
    file.useProjectDirectory = 0;
    file.logPath->SetPath(folder.In("x.csv").c_str());
    file.fileNameSource = lfFixed;
    file.fixedFileName->Assign(("TICK" + std::to_string(columns) + ".CSV").c_str(), 0);
    file.linesBuffered = 0;
    for (int c = 0; c < columns; ++c)
        log.AddPoint(BenchPoint(c, itFloatTable, TickElements));
    log.RenumberAndSplitPoints();
    log.BuildColumns();
    log.SetLogging(1);
    log.Reset();
    TFloatTable block{};
    block.Count = TickElements;
    for (int i = 0; i < TickElements; ++i)
        block.Elements[i] = static_cast<float>(i) * 0.37f;
    const std::string path = folder.In(file.fixedFileName->GetText());
    std::vector<double> ticks;
    for (int run = 0; run < Runs; ++run) {
        for (int c = 0; c < columns; ++c)
            log.OnFloatTable(&block, c);
        DeleteFileA(path.c_str());
        const auto start = std::chrono::steady_clock::now();
        log.Refresh(1);
        ticks.push_back(Milliseconds(start));
        if (!bench::Check(HoldsTickLine(path, columns), "the tick did not write its line"))
            break;
    }
    log.Stop();
    return Median(ticks);
}

// Whether the tick and its growth met their targets.
bool Ticks(const testing_support::TempFolder& folder)
{
    const double single = TickMs(folder, TickColumns);
    const double doubled = TickMs(folder, 2 * TickColumns);
    std::printf("tick of %d columns of %d floats %8.1f ms (target <= %.0f ms)\n", TickColumns,
                TickElements, single, TickTargetMs);
    std::printf("tick of %d columns              %8.1f ms, %.2f times (target <= %.1f)\n",
                2 * TickColumns, doubled, doubled / single, DoubledTargetRatio);
    const bool singleMet = bench::Met(single <= TickTargetMs);
    return bench::Met(doubled <= DoubledTargetRatio * single) && singleMet;
}

void NoPause(unsigned) {}

void CsvImport(const testing_support::TempFolder& folder)
{
    // Points of unbound tags: the import binds a named tag through its
    // engine's strategy, which the bench has none of.
    THistoricLog log;
    for (int p = 0; p < CsvPoints; ++p) {
        auto point = std::make_unique<THistoricLogPoint>(0);
        point->SetName((L"Point " + std::to_wstring(p)).c_str());
        log.AddPoint(std::move(point));
    }
    THugeBufferW out(0x10000, 0.05f);
    log.ExportCsv(out);
    std::string bytes = "\xFF\xFE";
    for (int i = 0; i < out.Length(); ++i) {
        bytes += static_cast<char>(out.GetText()[i] & 0xFF);
        bytes += static_cast<char>((out.GetText()[i] >> 8) & 0xFF);
    }
    const std::string path = folder.In("Log.csv");
    ReplaceFileContents(path.c_str(), {{bytes.data(), DWORD(bytes.size())}});
    const std::wstring wide = daskel::detail::AnsiToWide(path.c_str());
    for (const bool pauses : {true, false}) {
        THistoricLog::SetImportPause(pauses ? nullptr : NoPause);
        const auto start = std::chrono::steady_clock::now();
        THistoricLog read;
        const bool done = read.ImportCsv(wide.c_str());
        std::printf("CSV import of %d points %s pauses %8.1f ms%s\n", CsvPoints,
                    pauses ? "with" : "without", Milliseconds(start), done ? "" : " (failed)");
        bench::Check(done, "the import failed");
    }
    THistoricLog::SetImportPause(nullptr);
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    const testing_support::TempFolder folder("histlog_bench");
    bench::Step("project file");
    const bool projectMet = ProjectFile(folder);
    bench::Step("sampling ticks");
    const bool ticksMet = Ticks(folder);
    bench::Step("CSV import");
    CsvImport(folder);
    return benchRun.End(projectMet && ticksMet);
}

} // namespace historic_log_bench
