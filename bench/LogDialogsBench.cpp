// Times the historic-log dialogs at the project's sizes (targets in
// brackets, each the median of its runs):
// - Configure > Historical Data Log over 1,000 logs of 30 points: the copy
//   of the list and the list dialog made, shown and painted (300 ms); then,
//   from OK to the project marked modified, the comparison with the list in
//   use, the undo record's copy and the install (1 s), each step printed;
// - the configuration dialog on a log of 1,000 points: made, shown and
//   painted (300 ms), and its OK (100 ms), the window's hiding and the
//   dialog's own OK printed;
// - the ".hle" and ".csv" export of a log of 1,000 points, and the import of
//   each file (200 ms each; the CSV reader's pauses between its parts off);
// - 100 ".csv" files chosen together in one import, the reader's pauses on,
//   as the program runs it (5 s).
// Run by hand on a display: daskel_bench.exe log_dialogs_bench

#include "bench/BenchDialogs.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/trends/HistoricLogConfigDialog.h"
#include "dialogs/trends/HistoricLogListDialog.h"
#include "editor/UndoCopy.h"
#include "foundation/system/File.h"
#include "foundation/text/TextBuffer.h"
#include "owl/FrameWindow.h"
#include "project/ConProject.h"
#include "project/SingleObjectFile.h"
#include "resources/foundation/PopupMenuIds.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "ui/FileDialogs.h"

#include "support/DialogDriving.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace log_dialogs_bench {

const int Runs = bench::Repeats(5);
const int ListedLogs = bench::Sized(1000, 2);
const int PointsPerLog = bench::Sized(30, 2);
const int LongLogPoints = bench::Sized(1000, 2);
const int ImportedFiles = bench::Sized(100, 2);
constexpr double ListSetUpTargetMs = 300;
constexpr double ListOkTargetMs = 1000;
constexpr double ConfigSetUpTargetMs = 300;
constexpr double ConfigOkTargetMs = 100;
constexpr double FileTargetMs = 200;
constexpr double ManyFilesTargetMs = 5000;

bool Report(const char* what, double milliseconds, double target, const char* steps = "")
{
    std::printf("%-52s %8.1f ms (median of %d; target %.0f ms)%s%s\n", what, milliseconds, Runs,
                target, steps, milliseconds <= target ? "" : "  OVER");
    return bench::Met(milliseconds <= target);
}

// A log of the name with the points, each bound to a Float item when
// asked. The files' logs have unbound points: an import binds a named tag
// through its engine's strategy, which the bench has none of.
std::unique_ptr<THistoricLog> BenchLog(const std::wstring& name, int points, bool bound = true)
{
    auto log = std::make_unique<THistoricLog>();
    log->SetName(name.c_str());
    for (int p = 0; p < points; ++p) {
        auto point = std::make_unique<THistoricLogPoint>(0);
        point->SetName((L"Point " + std::to_wstring(p)).c_str());
        if (!bound) {
            log->AddPoint(std::move(point));
            continue;
        }
        auto* tag = new TQuelan200Tag;
        tag->itemType = itFloat;
        tag->SetName(("ITEM_" + std::to_string(p)).c_str());
        point->SetTag(tag);
        log->AddPoint(std::move(point));
    }
    return log;
}

void FillLogs(THistoricLogList& logs)
{
    for (int i = 0; i < ListedLogs; ++i) {
        std::unique_ptr<THistoricLog> log = BenchLog(L"Log " + std::to_wstring(i), PointsPerLog);
        log->SetLogId(logs.NextId());
        logs.Add(log.release());
    }
}

// The command's copy and its list dialog; then what the command does from
// OK to the project marked modified, step by step.
bool TimeListCommand(owl::TWindow& frame)
{
    TConProject project;
    FillLogs(*project.HistoricLogs);
    std::vector<double> setUps, copies, dialogs, compares, records, installs, oks;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<THistoricLogList> copy(project.HistoricLogs->Clone());
        copies.push_back(Milliseconds(start));
        THistoricLogListDialog dialog(&frame, copy.get());
        dialogs.push_back(ShowDialog(dialog));
        setUps.push_back(Milliseconds(start));
        testing_support::Press(dialog, IDOK);
        const auto ok = std::chrono::steady_clock::now();
        const bool changed = !project.HistoricLogs->IsEqual(*copy);
        compares.push_back(Milliseconds(ok));
        auto step = std::chrono::steady_clock::now();
        const std::unique_ptr<THistoricLogList> recorded = UndoCopyOf(project.HistoricLogs.get());
        records.push_back(Milliseconds(step));
        step = std::chrono::steady_clock::now();
        project.HistoricLogs.Install(std::move(copy));
        project.SetModified();
        installs.push_back(Milliseconds(step));
        oks.push_back(Milliseconds(ok));
        bench::Check(!changed, "the copy differs from the list in use");
    }
    char setUpSteps[128];
    std::snprintf(setUpSteps, sizeof setUpSteps, " [copy %.1f, dialog %.1f]", Median(copies),
                  Median(dialogs));
    char steps[128];
    std::snprintf(steps, sizeof steps, " [compare %.1f, record %.1f, install %.1f]",
                  Median(compares), Median(records), Median(installs));
    const bool setUp = Report("Historical Data Log: copy and list, 1,000 x 30", Median(setUps),
                              ListSetUpTargetMs, setUpSteps);
    const bool ok = Report("  OK to modified", Median(oks), ListOkTargetMs, steps);
    return setUp && ok;
}

// The configuration dialog on a copy of a log of 1,000 points.
bool TimeConfigDialog(owl::TWindow& frame)
{
    THistoricLogList logs;
    const std::unique_ptr<THistoricLog> log = BenchLog(L"Long log", LongLogPoints);
    std::vector<double> setUps, oks, hides, closes;
    for (int run = 0; run < Runs; ++run) {
        const std::unique_ptr<THistoricLog> copy(log->Clone());
        THistoricLogConfigDialog dialog(&frame, &logs, copy.get(), 1);
        setUps.push_back(ShowDialog(dialog));
        // Hiding the window is the display's part of OK: an Xvfb without a
        // window manager keeps Wine waiting about 2 s for the unmapping.
        const auto start = std::chrono::steady_clock::now();
        SetWindowPos(dialog.GetHandle(), nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        hides.push_back(Milliseconds(start));
        const auto close = std::chrono::steady_clock::now();
        testing_support::Press(dialog, IDOK);
        closes.push_back(Milliseconds(close));
        oks.push_back(Milliseconds(start));
        if (!bench::Check(!dialog.IsWindow(), "the configuration dialog refused OK"))
            dialog.Destroy(IDCANCEL);
    }
    const bool setUp =
        Report("Configuration dialog on 1,000 points", Median(setUps), ConfigSetUpTargetMs);
    char steps[96];
    std::snprintf(steps, sizeof steps, " [window hidden %.1f, dialog's OK %.1f]", Median(hides),
                  Median(closes));
    const bool ok = Report("  OK", Median(oks), ConfigOkTargetMs, steps);
    return setUp && ok;
}

// The export of the log and the import of its file, each timed.
template <class TExport, class TImport>
bool TimeFileKind(const char* exportWhat, const char* importWhat, const THistoricLog& log,
                  TExport exportLog, TImport importFile)
{
    std::vector<double> exports, imports;
    bool right = true;
    for (int run = 0; run < Runs; ++run) {
        auto start = std::chrono::steady_clock::now();
        right = exportLog(log) && right;
        exports.push_back(Milliseconds(start));
        start = std::chrono::steady_clock::now();
        right = importFile() && right;
        imports.push_back(Milliseconds(start));
    }
    bench::Check(right, "a log's file was not written or not read back");
    const bool exported = Report(exportWhat, Median(exports), FileTargetMs);
    const bool imported = Report(importWhat, Median(imports), FileTargetMs);
    return right && exported && imported;
}

bool TimeFiles(const testing_support::TempFolder& folder)
{
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    const std::unique_ptr<THistoricLog> log = BenchLog(L"Long log", LongLogPoints, false);
    const std::string hle = THistoricLogListDialog::ExportFolder() + "\\Long log.hle";
    const std::wstring csv = daskel::detail::AnsiToWide(
        (THistoricLogListDialog::ExportFolder() + "\\Long log.csv").c_str());
    const bool logFile =
        TimeFileKind("Export of a 1,000-point log to its .hle file", "  import of the .hle file",
                     *log, &THistoricLogListDialog::ExportLogFile, [&hle] {
                         std::unique_ptr<THistoricLog> read;
                         return ReadSingleObjectFile(hle.c_str(), read) == TSingleObjectRead::Read;
                     });
    THistoricLog::SetImportPause([](unsigned) {});
    const bool csvFile = TimeFileKind("Export of a 1,000-point log to its .csv file",
                                      "  import of the .csv file (no pauses)", *log,
                                      &THistoricLogListDialog::ExportLogCsv,
                                      [&csv] { return THistoricLog().ImportCsv(csv.c_str()); });
    THistoricLog::SetImportPause(nullptr);
    return logFile && csvFile;
}

// The export folder's ".csv" files of 100 logs, and the open dialog's
// answer that chooses them all.
std::wstring WriteManyCsvFiles()
{
    std::wstring chosen =
        daskel::detail::AnsiToWide(THistoricLogListDialog::ExportFolder().c_str());
    chosen += L'\0';
    for (int i = 0; i < ImportedFiles; ++i) {
        const std::wstring name = L"Imported " + std::to_wstring(i);
        THistoricLogListDialog::ExportLogCsv(*BenchLog(name, 1, false));
        chosen += name + L".csv";
        chosen += L'\0';
    }
    return chosen;
}

// The list dialog's comma-delimited import of the 100 files chosen at once.
bool TimeManyFiles(owl::TWindow& frame, const testing_support::TempFolder& folder)
{
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    const std::wstring chosen = WriteManyCsvFiles();
    TFileNameDialogW::TestHook.Set([&chosen](HWND, TFileNameDataW& data) {
        std::copy_n(chosen.c_str(), chosen.size() + 1, data.Ofn.lpstrFile);
        return IDOK;
    });
    std::vector<double> imports;
    bool right = true;
    for (int run = 0; run < Runs; ++run) {
        THistoricLogList logs;
        THistoricLogListDialog dialog(&frame, &logs);
        ShowDialog(dialog);
        const auto start = std::chrono::steady_clock::now();
        testing_support::Press(dialog, CM_IMPORT_CSV);
        imports.push_back(Milliseconds(start));
        right = right && logs.GetCount() == ImportedFiles;
        dialog.Destroy(IDCANCEL);
    }
    TFileNameDialogW::TestHook.Set(nullptr);
    bench::Check(right, "the import did not take every file");
    return Report("One import of 100 .csv files (pauses on)", Median(imports), ManyFilesTargetMs)
        && right;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    const testing_support::TempFolder folder("log-dialogs-bench");
    owl::TFrameWindow frame(nullptr, "Log dialogs bench");
    if (!bench::Check(frame.Create(), "the frame could not be created (no display?)"))
        return benchRun.End();
    ShowWindow(frame.GetHandle(), SW_SHOW);
    SetForegroundWindow(frame.GetHandle());
    bench::Step("the historic-log list command");
    const bool list = TimeListCommand(frame);
    bench::Step("the configuration dialog");
    const bool config = TimeConfigDialog(frame);
    bench::Step("exporting and importing a log's files");
    const bool files = TimeFiles(folder);
    bench::Step("importing many comma-delimited files");
    const bool many = TimeManyFiles(frame, folder);
    return benchRun.End(list && config && files && many);
}

} // namespace log_dialogs_bench
