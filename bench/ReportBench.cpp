// Times the dynamic-attribute report and the project export of a project of
// 500 windows whose contents are only in their files, each of 200 tag-bound
// graphics, with 1,000 alarm points and full window- and application-manager
// lists: the time a window adds beside the 1 ms pause (target 10 ms each),
// the lists alone (the export of the project without its windows, target
// 500 ms), and the time a window adds in a run of 500 windows against one of
// 100 (target 1.2 times). Notepad is not started. After each run the file
// written is checked against the project: every window, every graphic's
// attribute and every alarm point.
// Run by hand on a display: daskel_bench.exe report_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "bench/BoundRectangle.h"
#include "bench/FullManagerList.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "editor/ConDrawWindow.h"
#include "foundation/system/File.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/text/ReportBuffer.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/DynamicAttributeReport.h"
#include "project/ProjectExport.h"
#include "project/WindowManager.h"
#include "shapes/Picture.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <iterator>
#include <vector>

namespace report_bench {

const int Runs = bench::Repeats(3);
const int Windows = bench::Sized(500, 2);
const int FewerWindows = bench::Sized(100, 1);
const int GraphicsPerWindow = bench::Sized(200, 2);
const int AlarmPoints = bench::Sized(1000, 2);

// The windows written to their files and let go, as a project opened from
// disk holds its hidden windows.
void AddSavedWindows(TConProject& project)
{
    for (int id = 0; id < Windows; ++id) {
        const std::wstring name = L"Window " + std::to_wstring(id);
        auto* window =
            new TConDrawWindow(nullptr, testing_support::WindowPropertiesFor(name.c_str(), id).get());
        window->MarkContentsLoaded();
        for (int n = 0; n < GraphicsPerWindow; ++n)
            window->GetContents()->Add(BoundRectangle(n, LevelTag(n)));
        project.Drawings->Add(window);
        bench::Check(project.WriteWindowFile(window) == -1, "a window file was not written");
        window->UnloadContents();
    }
}

// The project's windows from the first on, the rest kept aside meanwhile.
class FirstWindowsOnly {
  public:
    FirstWindowsOnly(TConProject& project, int count) : Project(project)
    {
        while (Project.Drawings->Count() > count)
            Aside.push_back(Project.Drawings->RemoveAt(count));
    }
    ~FirstWindowsOnly()
    {
        for (TMMIDrawWindow* window : Aside)
            Project.Drawings->Add(window);
    }
    FirstWindowsOnly(const FirstWindowsOnly&) = delete;
    FirstWindowsOnly& operator=(const FirstWindowsOnly&) = delete;

  private:
    TConProject& Project;
    std::vector<TMMIDrawWindow*> Aside;
};

// How many times the text stands in the file's UTF-16 text.
std::size_t Occurrences(const std::wstring& text, const std::wstring& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::wstring Utf16FileText(const std::string& path)
{
    const std::string bytes = testing_support::ReadWholeFile(path);
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
}

// The file holds a heading for each window, each graphic's attribute and
// each alarm point's report, and no more.
void CheckWritten(const std::wstring& text, const wchar_t* windowHeading, int windows)
{
    bench::Check(Occurrences(text, windowHeading) == std::size_t(windows),
                 "a window's heading is missing or doubled");
    bench::Check(Occurrences(text, L"Controller-Driven Dynamic Attribute:")
                     == std::size_t(windows) * std::size_t(GraphicsPerWindow),
                 "a graphic's attribute is missing or doubled");
    bench::Check(Occurrences(text, L"HiHi Value") == std::size_t(AlarmPoints),
                 "an alarm point is missing or doubled");
}

double TimeReport(TConProject& project, int windows)
{
    TSubDrawings chosen;
    for (int index = 0; index < windows; ++index)
        chosen.Add(project.Drawings->At(index));
    const auto start = std::chrono::steady_clock::now();
    project.ViewDynamicAttributes(chosen);
    const double ms = Milliseconds(start);
    const std::wstring text = Utf16FileText(DynamicAttributeReportPath(project));
    CheckWritten(text, L"                Window: ", windows);
    bench::Check(Occurrences(text, L"In Window \"")
                     == std::size_t(windows) * std::size_t(GraphicsPerWindow),
                 "a graphic's heading is missing or doubled");
    return ms;
}

double TimeExport(TConProject& project, int windows, const std::string& path)
{
    const FirstWindowsOnly first(project, windows);
    const auto start = std::chrono::steady_clock::now();
    const bool written = TProjectExport(project, path).Run();
    const double ms = Milliseconds(start);
    bench::Check(written, "the export was not written");
    const std::wstring text = Utf16FileText(path);
    CheckWritten(text, L"\r\n\r\n\r\nWindow: ", windows);
    bench::Check(Occurrences(text, L"Windows (Total: " + std::to_wstring(windows) + L")") == 1,
                 "the windows' total is wrong");
    return ms;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    CreateReportBuffer();
    SetProgramLaunchTestHook([](const TProgramLaunch&) { return true; });
    const testing_support::TempFolder folder("ReportBench");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    bench::Step("making the project");
    AddSavedWindows(project);
    for (int id = 1; id <= AlarmPoints; ++id) {
        auto* point = new TAlarmPoint(id);
        point->SetTag(LevelTag(id));
        project.AlarmPoints->AddAlarmPoint(point);
    }
    FillManagerList<TWindowManagerList, TWindowManager>(*project.WindowManagers);
    FillManagerList<TAppMangList, TApplicationManager>(*project.ApplicationManagers);
    const std::string exported = folder.In("Plant export.txt");

    std::vector<double> lists, reportAll, reportFewer, exportAll, exportFewer, reportLists;
    for (int run = 0; run < Runs; ++run) {
        bench::Step("the report of no window");
        reportLists.push_back(TimeReport(project, 0));
        bench::Step("the report of every window");
        reportAll.push_back(TimeReport(project, Windows));
        bench::Step("the report of the first windows");
        reportFewer.push_back(TimeReport(project, FewerWindows));
        bench::Step("the export without windows");
        lists.push_back(TimeExport(project, 0, exported));
        bench::Step("the export of every window");
        exportAll.push_back(TimeExport(project, Windows, exported));
        bench::Step("the export of the first windows");
        exportFewer.push_back(TimeExport(project, FewerWindows, exported));
    }
    bench::Step("the windows let go");
    for (int index = 0; index < project.Drawings->Count(); ++index)
        bench::Check(!project.Drawings->At(index)->IsLoaded(), "a window stayed in memory");

    // What a window adds beside the 1 ms pause after it.
    const auto perWindow = [](double whole, double none, int windows) {
        return (whole - none) / windows - 1.0;
    };
    const double reportWindow = perWindow(Median(reportAll), Median(reportLists), Windows);
    const double reportFewerWindow =
        perWindow(Median(reportFewer), Median(reportLists), FewerWindows);
    const double exportWindow = perWindow(Median(exportAll), Median(lists), Windows);
    const double exportFewerWindow = perWindow(Median(exportFewer), Median(lists), FewerWindows);
    std::printf("%d windows of %d tag-bound graphics, %d alarm points, full manager lists "
                "(medians of %d)\n",
                Windows, GraphicsPerWindow, AlarmPoints, Runs);
    std::printf("Report: %.2f ms a window beside the pause (target 10 ms); %.2f ms over %d "
                "windows (ratio %.2f, target 1.2)\n",
                reportWindow, reportFewerWindow, FewerWindows, reportWindow / reportFewerWindow);
    std::printf("Export: %.2f ms a window beside the pause (target 10 ms); %.2f ms over %d "
                "windows (ratio %.2f, target 1.2)\n",
                exportWindow, exportFewerWindow, FewerWindows, exportWindow / exportFewerWindow);
    std::printf("Export of the lists alone: %.1f ms (target 500 ms); the report's alarm points "
                "alone: %.1f ms\n",
                Median(lists), Median(reportLists));
    const bool targetsMet[] = {
        bench::Met(reportWindow <= 10.0),
        bench::Met(exportWindow <= 10.0),
        bench::Met(Median(lists) <= 500.0),
        bench::Met(reportWindow <= 1.2 * reportFewerWindow),
        bench::Met(exportWindow <= 1.2 * exportFewerWindow),
    };
    return benchRun.End(std::all_of(std::begin(targetsMet), std::end(targetsMet),
                                    [](bool met) { return met; }));
}

} // namespace report_bench
