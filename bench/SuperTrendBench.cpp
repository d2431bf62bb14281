// Times the SuperTrend's log files and records at their sizes in use:
// - a text log and a binary log of 1,000,000 records (or the count the
//   command line gives) over 16 pens: the detection of the kind and the
//   times of the first and last record, each the median of 21 runs (target
//   at most 5 ms each);
// - the conversion of the text log to binary and back (target at most 5 s
//   each), with the process's processor time beside the elapsed time: a
//   busy machine shows as processor time well below the elapsed time;
// - the historical view: loading the binary log (target at most 1 s) and
//   the text log (target at most 4 s); on a plot of 1200 x 600 the 16 pens
//   drawn at the log's start and end, each the median of 7 (target at most
//   100 ms each), then the whole binary log a screen at a time on the
//   normal span until the view passes the last record (target at most
//   100 ms a screen on average), and the first and the last of those
//   screens drawn again, each the median of 21 (target: the last within
//   twice the first);
// - the text log cut into four logs under its header and merged into one
//   for the historical view (target: within twice the system's copy of the
//   same bytes, the working set growing by at most 16 MB);
// - each log written as a CSV table (targets at most 1.5 s for the binary
//   log, 4 s for the text log), each also as a multiple of the system's
//   copy of that log;
// - 2,000 small logs of one SuperTrend listed with the times of their first
//   and last records, by the core (target at most 1 s) and in the log-file
//   list dialog (target at most 2 s);
// - 200 SuperTrends with 16 configured pens written to an object stream and
//   read back (target at most 200 ms), the median of 11 runs.
// Run by hand on a display: daskel_bench.exe supertrend_bench [records]

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/trends/SuperTrendRuntimeListDialog.h"
#include "foundation/system/File.h"
#include "logs/FileAccessA.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "owl/Window.h"
#include "project/ConProject.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLog.h"
#include "trends/SuperTrendLogCsv.h"
#include "trends/SuperTrendLogFiles.h"
#include "trends/SuperTrendLogList.h"
#include "resources/dialogs/trends/SuperTrendRuntimeListDialogIds.h"

#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace supertrend_bench {

// The records in each log: 1,000,000 unless the command line names another
// count.
int RecordCount = bench::Sized(1000000, 4);
const int SuperTrendCount = bench::Sized(200, 2);
constexpr double ProbeTargetMs = 5.0;
constexpr double ConversionTargetMs = 5000.0;
constexpr double RecordsTargetMs = 200.0;
constexpr double BinaryLoadTargetMs = 1000.0;
constexpr double TextLoadTargetMs = 4000.0;
constexpr double ScreenTargetMs = 100.0;
// The merge against the system's copy of the same bytes, and the most its
// working set may grow.
constexpr double MergeTargetMultiple = 2.0;
constexpr double MergeGrowthTargetMb = 16.0;
constexpr double BinaryCsvTargetMs = 1500.0;
constexpr double TextCsvTargetMs = 4000.0;
const int ListedLogCount = bench::Sized(2000, 4);
constexpr double CoreListTargetMs = 1000.0;
constexpr double DialogListTargetMs = 2000.0;
// The plot the historical view is drawn on.
constexpr int BenchPlotWidth = 1200;
constexpr int BenchPlotHeight = 600;

// The record i: pens 1 to 16 in turn, a second apart from 1 January 2024.
SYSTEMTIME BenchRecordTime(int i)
{
    SYSTEMTIME start = {2024, 1, 1, 1, 0, 0, 0, 0};
    FILETIME time{};
    SystemTimeToFileTime(&start, &time);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    ticks.QuadPart += static_cast<ULONGLONG>(i) * 10000000ULL;
    time.dwLowDateTime = ticks.LowPart;
    time.dwHighDateTime = ticks.HighPart;
    SYSTEMTIME out{};
    FileTimeToSystemTime(&time, &out);
    return out;
}

int BenchPen(int i) { return 1 + i % TSuperTrend::PenCount; }
float BenchValue(int i) { return static_cast<float>(i % 1000) / 4.0F; }

bool WriteTextLog(const std::string& path, const TSuperTrend& trend)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const std::string header = BuildSuperTrendLogHeader(trend, true);
    std::fwrite(header.data(), 1, header.size(), file);
    for (int i = 0; i < RecordCount; ++i) {
        const std::string line =
            FormatTextLogRecord(BenchPen(i), BenchRecordTime(i), 6, BenchValue(i), true) + "\r\n";
        std::fwrite(line.data(), 1, line.size(), file);
    }
    return std::fclose(file) == 0;
}

bool WriteBinaryLog(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    SuperTrendLogRecord record{};
    for (int i = 0; i < RecordCount; ++i) {
        const SYSTEMTIME at = BenchRecordTime(i);
        FILETIME time{};
        SystemTimeToFileTime(&at, &time);
        record.Set('U', BenchPen(i), time, BenchValue(i));
        std::fwrite(record.Bytes, 1, SuperTrendLogRecord::Size, file);
    }
    return std::fclose(file) == 0;
}

// The median of the probe's runs on the open file, in milliseconds.
double ProbeMs(std::FILE* file, const std::function<void(std::FILE*)>& probe)
{
    std::vector<double> runs;
    for (int run = 0; run < bench::Repeats(21); ++run) {
        std::fseek(file, 0, SEEK_SET);
        const auto start = std::chrono::steady_clock::now();
        probe(file);
        runs.push_back(Milliseconds(start));
    }
    return Median(runs);
}

void ReportProbes(const char* kind, const std::string& path)
{
    std::FILE* file = OpenLogForReading(path.c_str());
    if (!bench::Check(file != nullptr, "the log cannot be opened"))
        return;
    FILETIME first{}, last{};
    const double detect = ProbeMs(file, [](std::FILE* f) { IsTextLogFile(f); });
    const double firstMs = ProbeMs(file, [&first](std::FILE* f) { ReadFirstLogTime(f, first); });
    const double lastMs = ProbeMs(file, [&last](std::FILE* f) { ReadLastLogTime(f, last); });
    CloseLogFile(file);
    std::printf("%s log: detection %.3f ms, first time %.3f ms, last time %.3f ms "
                "(target %.0f ms each)\n",
                kind, detect, firstMs, lastMs, ProbeTargetMs);
}

double ProcessorMs()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

void ReportConversion(const char* what, const std::function<bool()> convert)
{
    const double processorBefore = ProcessorMs();
    const auto start = std::chrono::steady_clock::now();
    const bool done = convert();
    const double elapsed = Milliseconds(start);
    std::printf("%s: %s in %.0f ms, processor %.0f ms (target %.0f ms)\n", what,
                done ? "converted" : "FAILED", elapsed, ProcessorMs() - processorBefore,
                ConversionTargetMs);
    bench::Check(done, "the conversion failed");
}

double Megabytes(SIZE_T bytes) { return double(bytes) / (1024.0 * 1024.0); }

SIZE_T WorkingSet()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters) != 0
        ? counters.WorkingSetSize
        : 0;
}

long long FileBytes(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// The system's copy of the file, in milliseconds, and that copy put on the
// disk besides (onDiskMs, when asked for); the copy is removed.
double CopyMs(const std::string& from, const std::string& to, double* onDiskMs = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    const bool copied = CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
    const double elapsed = Milliseconds(start);
    if (onDiskMs != nullptr) {
        const HANDLE copy = CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        const bool flushed = copy != INVALID_HANDLE_VALUE && FlushFileBuffers(copy) != 0;
        if (copy != INVALID_HANDLE_VALUE)
            CloseHandle(copy);
        *onDiskMs = Milliseconds(start);
        bench::Check(flushed, "the copy cannot be put on the disk");
    }
    DeleteFileA(to.c_str());
    bench::Check(copied, "the log cannot be copied");
    return elapsed;
}

// The text log cut at line ends into four logs, each under the log's
// header; their paths.
std::vector<std::string> SplitTextLog(const std::string& textLog,
                                      const testing_support::TempFolder& folder)
{
    std::string bytes;
    {
        std::FILE* file = std::fopen(textLog.c_str(), "rb");
        if (file == nullptr)
            return {};
        char block[1 << 16];
        for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
            bytes.append(block, got);
        std::fclose(file);
    }
    // The header ends before the first line that starts with a digit.
    std::size_t body = 0;
    while (body < bytes.size() && (bytes[body] < '0' || bytes[body] > '9')) {
        const std::size_t end = bytes.find('\n', body);
        body = end == std::string::npos ? bytes.size() : end + 1;
    }
    std::vector<std::string> parts;
    std::size_t from = body;
    for (int part = 1; part <= 4; ++part) {
        std::size_t to = body + (bytes.size() - body) * std::size_t(part) / 4;
        to = part == 4 ? bytes.size() : std::min(bytes.size(), bytes.find('\n', to) + 1);
        if (to < from)
            to = from;
        const std::string path = folder.In("Part" + std::to_string(part) + ".T00");
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return {};
        std::fwrite(bytes.data(), 1, body, file);
        std::fwrite(bytes.data() + from, 1, to - from, file);
        std::fclose(file);
        parts.push_back(path);
        from = to;
    }
    return parts;
}

void ReportMerge(const std::string& textLog, const testing_support::TempFolder& folder)
{
    const std::vector<std::string> parts = SplitTextLog(textLog, folder);
    if (!bench::Check(parts.size() == 4, "the text log cannot be cut in four"))
        return;
    double onDiskMs = 0;
    const double copyMs = CopyMs(textLog, folder.In("Copy.T00"), &onDiskMs);
    const std::string merged = folder.In(MergedLogName);
    const SIZE_T before = WorkingSet();
    const auto start = std::chrono::steady_clock::now();
    const bool done = MergeSuperTrendLogs(parts, merged);
    const double mergeMs = Milliseconds(start);
    const double growth = Megabytes(WorkingSet() > before ? WorkingSet() - before : 0);
    bench::Check(done && FileBytes(merged) == FileBytes(textLog),
                 "the merged log is not the text log");
    // The merged file is put on the disk before it takes its place, as every
    // file the program writes: the copy it is measured against is too.
    std::printf("text log in four parts merged in %.0f ms, %.2f times the system's copy of the "
                "same bytes put on the disk (%.0f ms; target %.0f times; %.2f times the copy "
                "alone, %.0f ms), the working set grew %.1f MB (target %.0f MB)\n",
                mergeMs, mergeMs / std::max(onDiskMs, 0.001), onDiskMs, MergeTargetMultiple,
                mergeMs / std::max(copyMs, 0.001), copyMs, growth, MergeGrowthTargetMb);
    bench::Met(mergeMs <= MergeTargetMultiple * onDiskMs);
    bench::Met(growth <= MergeGrowthTargetMb);
    for (const std::string& part : parts)
        DeleteFileA(part.c_str());
    DeleteFileA(merged.c_str());
}

void ReportCsv(const char* kind, const std::string& log, double targetMs, const TSuperTrend& trend,
               const testing_support::TempFolder& folder)
{
    const double copyMs = CopyMs(log, folder.In("Copy.T00"));
    const auto start = std::chrono::steady_clock::now();
    const std::string table = ConvertSuperTrendLogToCsv(trend, log, folder.Path());
    const double elapsed = Milliseconds(start);
    bench::Check(FileBytes(table) > 0, "no CSV table was written");
    std::printf("%s log as a CSV table (%lld bytes) in %.0f ms, %.1f times its system copy "
                "(%.0f ms) (target %.0f ms)\n",
                kind, FileBytes(table), elapsed, elapsed / std::max(copyMs, 0.001), copyMs,
                targetMs);
    bench::Met(elapsed <= targetMs);
    DeleteFileA(table.c_str());
}

// The logs of SuperTrend 1 in their own folder, every other one binary,
// each of two records.
std::string WriteListedLogs(const testing_support::TempFolder& folder)
{
    const std::string listed = folder.In("Listed");
    CreateDirectoryA(listed.c_str(), nullptr);
    for (int i = 0; i < ListedLogCount; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "\\L%05d.T01", i);
        std::FILE* file = std::fopen((listed + name).c_str(), "wb");
        if (file == nullptr)
            return "";
        for (int record = 0; record < 2; ++record) {
            const SYSTEMTIME at = BenchRecordTime(i * 2 + record);
            if (i % 2 == 0) {
                const std::string line = FormatTextLogRecord(1, at, 6, 1.0F, true) + "\r\n";
                std::fwrite(line.data(), 1, line.size(), file);
            } else {
                FILETIME time{};
                SystemTimeToFileTime(&at, &time);
                SuperTrendLogRecord bytes{};
                bytes.Set('U', 1, time, 1.0F);
                std::fwrite(bytes.Bytes, 1, SuperTrendLogRecord::Size, file);
            }
        }
        std::fclose(file);
    }
    return listed;
}

void ReportListing(const testing_support::TempFolder& folder)
{
    const std::string listed = WriteListedLogs(folder);
    if (!bench::Check(!listed.empty(), "the listed logs cannot be written"))
        return;
    const daskel::TFile place((listed + "\\*").c_str());
    auto start = std::chrono::steady_clock::now();
    const std::size_t rows = ListSuperTrendLogs(place, 1, true).size();
    const double coreMs = Milliseconds(start);
    bench::Check(rows == std::size_t(ListedLogCount), "the core did not list every log");

    TSuperTrend trend(10, 10, 410, 310, 1);
    trend.SetSuperTrendId(1);
    trend.GetLogFile()->useProjectDirectory = 0;
    trend.GetLogFile()->logPath->SetPath(listed.c_str());
    std::string chosen;
    TSuperTrendRuntimeListDialog dialog(nullptr, &trend, chosen, 0, 0);
    start = std::chrono::steady_clock::now();
    const bool created = dialog.Create();
    const double dialogMs = Milliseconds(start);
    const LRESULT shown =
        created ? SendDlgItemMessageA(dialog.GetHandle(), IDL_SUPERTREND_LOG_LIST,
                                      LVM_GETITEMCOUNT, 0, 0)
                : 0;
    bench::Check(shown == ListedLogCount, "the dialog did not list every log");
    if (created)
        dialog.Destroy();
    std::printf("%d logs listed with their times: %.0f ms by the core (target %.0f ms), %.0f ms "
                "in the dialog (target %.0f ms)\n",
                ListedLogCount, coreMs, CoreListTargetMs, dialogMs, DialogListTargetMs);
    bench::Met(coreMs <= CoreListTargetMs);
    bench::Met(dialogMs <= DialogListTargetMs);
}

// A SuperTrend whose 16 pens each have a name, a range and a named tag.
std::unique_ptr<TSuperTrend> ConfiguredSuperTrend(int id)
{
    auto trend = std::make_unique<TSuperTrend>(10, 10, 410, 310, 1);
    trend->SetSuperTrendId(id);
    for (int slot = 1; slot <= TSuperTrend::PenCount; ++slot) {
        TSuperTrendPen& pen = trend->GetPen(slot);
        pen.GetName().Assign((L"Pen " + std::to_wstring(slot)).c_str(), 0);
        pen.SetActive(1);
        pen.SetRange(0.0F, 100.0F * slot);
        auto* tag = new TQuelan200Tag;
        tag->SetName(("Plant.Line" + std::to_string(slot)).c_str());
        pen.SetTag(tag);
        trend->SetDeadband(slot, 0.5F, false);
    }
    return trend;
}

void ReportRecords()
{
    std::vector<std::unique_ptr<TSuperTrend>> trends;
    for (int i = 0; i < SuperTrendCount; ++i)
        trends.push_back(ConfiguredSuperTrend(i));
    std::vector<double> runs;
    std::size_t bytes = 0;
    int readBack = 0;
    for (int run = 0; run < bench::Repeats(11); ++run) {
        const auto start = std::chrono::steady_clock::now();
        const testing_support::Bytes written =
            testing_support::Written([&trends](owl::opstream& os) {
                for (const auto& trend : trends)
                    os << trend.get();
            });
        testing_support::ReadingStream in(written);
        readBack = 0;
        for (int i = 0; i < SuperTrendCount; ++i) {
            TSuperTrend* read = nullptr;
            in.Stream() >> read;
            const std::unique_ptr<TSuperTrend> owner(read);
            readBack += read != nullptr ? 1 : 0;
        }
        runs.push_back(Milliseconds(start));
        bytes = written.size();
    }
    std::printf("%d SuperTrends of 16 pens (%zu bytes, %d read back): written and read in "
                "%.1f ms (target %.0f ms)\n",
                SuperTrendCount, bytes, readBack, Median(runs), RecordsTargetMs);
    bench::Check(readBack == SuperTrendCount, "not every SuperTrend was read back");
}

void ReportLoad(const char* kind, double targetMs, const std::function<void()>& load,
                const TSuperTrend& trend)
{
    const auto start = std::chrono::steady_clock::now();
    load();
    const double elapsed = Milliseconds(start);
    int records = 0;
    for (int slot = 0; slot <= TSuperTrend::PenCount; ++slot)
        records += trend.HistoryRecordCount(slot);
    std::printf("%s log loaded for the historical view: %d records in %.0f ms (target %.0f ms)\n",
                kind, records, elapsed, targetMs);
}

std::string BenchChosenLog;

bool BenchChooseLog(owl::TWindow*, TSuperTrend&, std::string& path, int, int)
{
    path = BenchChosenLog;
    return true;
}

// The time of one step of the historical view, in milliseconds.
double TimedStep(const std::function<void()>& step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    return Milliseconds(start);
}

const int StepRuns = bench::Repeats(7);

// The loads, then the historical view of the binary log on a plot of
// 1200 x 600 on a window of the bench's own: drawn at the log's start and
// end, then moved a screen at a time through the whole log.
void ReportHistoricalView(const std::string& textLog, const std::string& binaryLog)
{
    owl::TWindow window(nullptr, "SuperTrend bench");
    window.Attr().Style = WS_POPUP | WS_VISIBLE;
    window.MoveWindow(0, 0, BenchPlotWidth + 100, BenchPlotHeight + 100);
    if (!bench::Check(window.Create(), "the historical view needs a display"))
        return;
    const std::unique_ptr<TSuperTrend> trend = ConfiguredSuperTrend(1);
    // Every pen drawn, as a running SuperTrend sets its pens to draw.
    for (int slot = 1; slot <= TSuperTrend::PenCount; ++slot)
        trend->GetPen(slot).SetDrawState(0);
    trend->SetCorners(0, 0, BenchPlotWidth, BenchPlotHeight + TSuperTrend::ButtonHeight);
    trend->AttachToWindow(&window);
    ReportLoad(
        "text", TextLoadTargetMs, [&] { trend->LoadTextLog(textLog.c_str()); }, *trend);
    ReportLoad(
        "binary", BinaryLoadTargetMs, [&] { trend->LoadBinaryLog(binaryLog.c_str()); }, *trend);
    BenchChosenLog = binaryLog;
    SetSuperTrendLogListRunner(&BenchChooseLog);
    trend->ShowHistorical(0, 0);
    SetSuperTrendLogListRunner(nullptr);
    // The view at the log's end and at its start, drawn in turn so that both
    // meet the same load of the machine.
    std::vector<double> atEnd, atStart;
    for (int run = 0; run < StepRuns; ++run) {
        atEnd.push_back(TimedStep([&] { trend->GoToLogEnd(); }));
        atStart.push_back(TimedStep([&] { trend->GoToLogBegin(); }));
    }
    std::printf("historical view of 16 pens on %d x %d: drawn in %.1f ms at the start, %.1f ms "
                "at the end, each the median of %d (target %.0f ms)\n",
                BenchPlotWidth, BenchPlotHeight, Median(atStart), Median(atEnd), StepRuns,
                ScreenTargetMs);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // Until the view passes the last record or stops at the log's end; each
    // screen's start is kept for the second look below.
    std::vector<double> screens;
    std::vector<FILETIME> from;
    for (ULONGLONG start = ticks(trend->GetHistoryStartTime());
         start <= ticks(trend->GetLogLastTime());) {
        from.push_back(trend->GetHistoryStartTime());
        screens.push_back(TimedStep([&] { trend->GoForwardScreen(); }));
        const ULONGLONG moved = ticks(trend->GetHistoryStartTime());
        if (moved == start)
            break;
        start = moved;
    }
    double total = 0;
    for (const double screen : screens)
        total += screen;
    std::printf("%zu screens forward through the binary log: %.1f ms a screen on average "
                "(target %.0f ms)\n",
                screens.size(), screens.empty() ? 0.0 : total / double(screens.size()),
                ScreenTargetMs);
    if (from.empty())
        return;
    // A single screen shows the machine's load as much as the view's cost:
    // the walk's first step and its last step onto a screen that shows
    // records (the step before the one past the last record) are taken
    // again in turn.
    const FILETIME lastFrom = from[from.size() >= 2 ? from.size() - 2 : 0];
    std::vector<double> first, last;
    for (int run = 0; run < StepRuns * 3; ++run) {
        trend->SetHistoryStartTime(from.front());
        first.push_back(TimedStep([&] { trend->GoForwardScreen(); }));
        trend->SetHistoryStartTime(lastFrom);
        last.push_back(TimedStep([&] { trend->GoForwardScreen(); }));
    }
    std::printf("the first screen forward %.1f ms, the last %.1f ms, each the median of %d "
                "(target: the last within twice the first)\n",
                Median(first), Median(last), StepRuns * 3);
}

int Main(int argc, char** argv)
{
    if (argc > 1)
        RecordCount = std::max(1, std::atoi(argv[1]));
    const bench::TBenchRun benchRun;
    bench::Step("writing the logs");
    // The project gives the file version and the date order.
    const TConProject project;
    CurrentFileVersion->Assign(CurrentFormatVersion, 0);
    const testing_support::TempFolder folder("SuperTrendBench");
    const std::string textLog = folder.In("Bench.TXT");
    const std::string binaryLog = folder.In("Bench.BIN");
    const std::unique_ptr<TSuperTrend> trend = ConfiguredSuperTrend(0);
    if (!bench::Check(WriteTextLog(textLog, *trend) && WriteBinaryLog(binaryLog),
                      "the logs cannot be written"))
        return benchRun.End();
    std::printf("%d records over %d pens\n", RecordCount, TSuperTrend::PenCount);
    bench::Step("text log probes");
    ReportProbes("text", textLog);
    bench::Step("binary log probes");
    ReportProbes("binary", binaryLog);
    bench::Step("text to binary");
    ReportConversion("text to binary", [&] { return trend->ConvertLogToBinary(textLog.c_str()); });
    bench::Step("binary to text");
    ReportConversion("binary to text", [&] { return trend->ConvertLogToText(textLog.c_str()); });
    bench::Step("text log merged");
    ReportMerge(textLog, folder);
    bench::Step("CSV tables");
    ReportCsv("binary", binaryLog, BinaryCsvTargetMs, *trend, folder);
    ReportCsv("text", textLog, TextCsvTargetMs, *trend, folder);
    bench::Step("log files listed");
    ReportListing(folder);
    bench::Step("SuperTrends written and read");
    ReportRecords();
    bench::Step("historical view");
    ReportHistoricalView(textLog, binaryLog);
    return benchRun.End();
}

} // namespace supertrend_bench
