// Times the editors of the Alarm Point and Control Engine Status attributes
// on large projects, each as the page the attribute dialog shows:
// - the Alarm Point page opened over 10,000 alarm points, on an attribute
//   of the last point; target 300 ms; its closing is printed as well;
// - Select All and OK on the Control Engine Status page over 1,000 control
//   engines; target 200 ms;
// - the Control Engine Status page opened on a group of 10,000 members that
//   shows a status, every member given the preview's brush; target 100 ms.
// Each runs five times on fresh pages; the medians are printed beside the
// targets. Run by hand on a display: daskel_bench.exe engine_editors_bench

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/dynattr/DynAttrAlarmPointDialog.h"
#include "dialogs/dynattr/DynAttrIContStatDialog.h"
#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "owl/FrameWindow.h"
#include "resources/dialogs/dynattr/DynAttrIContStatDialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine_editors_bench {

using Clock = std::chrono::steady_clock;

const int PointCount = bench::Sized(10000, 3);
const int EngineCount = bench::Sized(1000, 3);
const int MemberCount = bench::Sized(10000, 3);
const int Runs = bench::Repeats(5);
constexpr double AlarmPointTargetMs = 300.0;
constexpr double SelectAllTargetMs = 200.0;
constexpr double PreviewTargetMs = 100.0;

// Point i has id i + 1 and a name that sorts in reverse of the ids.
void AddPoints(TAlarmPointDataBase& database)
{
    for (int i = 0; i < PointCount; ++i) {
        auto* point = new TAlarmPoint(i + 1);
        wchar_t name[16];
        std::swprintf(name, 16, L"Point%05d", PointCount - i);
        point->SetWideName(name);
        database.AddAlarmPoint(point);
        point->SetId(i + 1);
    }
}

void AddEngines(TControllerList& engines, int count)
{
    for (int id = 0; id < count; ++id) {
        auto* engine = new TController;
        engine->SetId(id);
        char name[16];
        std::snprintf(name, sizeof name, "Engine%04d", count - id);
        engine->SetName(name);
        engines.Add(engine);
    }
}

bool OpenAsPage(owl::TDialog& page)
{
    return page.CreateWithStyle(GraphicDynamicAttributesDlg::PageStyle);
}

struct TOpenClose {
    double OpenMs;
    double CloseMs;
};

TOpenClose OpenAlarmPointPage(owl::TWindow& parent, TRectangle& graphic)
{
    TDynAttrAlarmPoint attribute(AlarmPointKind);
    attribute.alarmPointId = PointCount;
    TDynAttrAlarmPointDialog page(&parent, attribute, &graphic);
    TOpenClose run{};
    auto start = Clock::now();
    bench::Check(OpenAsPage(page), "the Alarm Point page did not open");
    run.OpenMs = Milliseconds(start);
    start = Clock::now();
    page.Destroy();
    run.CloseMs = Milliseconds(start);
    return run;
}

double SelectAllAndApply(owl::TWindow& parent)
{
    TDynAttrInputContStat attribute(ContStatKind);
    attribute.engineIds = {0};
    TDynAttrIContStatDialog page(&parent, attribute, nullptr);
    bench::Check(OpenAsPage(page), "the Control Engine Status page did not open");
    const auto start = Clock::now();
    SendMessageA(page.GetDlgItem(IDX_CONTSTAT_SELECT_ALL), BM_CLICK, 0, 0);
    const bool applied = page.CanClose();
    const double ms = Milliseconds(start);
    bench::Check(applied && attribute.engineIds.size() == std::size_t(EngineCount),
                 "Select All did not apply every engine");
    return ms;
}

double PreviewOnGroup(owl::TWindow& parent)
{
    TPicture group(1);
    for (int i = 0; i < MemberCount; ++i)
        group.Add(
            new TRectangle(i % 100 * 10, i / 100 * 10, i % 100 * 10 + 8, i / 100 * 10 + 8, 1));
    group.GetOrCreateInterface().SetEngineAttr(new TDynAttrInputContStat(ContStatKind));
    group.SaveFillColor();
    TDynAttrInputContStat attribute(ContStatKind);
    attribute.engineIds = {0};
    TDynAttrIContStatDialog page(&parent, attribute, &group);
    const auto start = Clock::now();
    const bool opened = OpenAsPage(page);
    const double ms = Milliseconds(start);
    bench::Check(opened, "the Control Engine Status page did not open");
    return ms;
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    TAlarmPointDataBase points;
    SetAlarmPointDataBase(&points);
    AddPoints(points);
    TControllerList engines;
    SetControllerList(&engines);
    owl::TFrameWindow parent(nullptr, "Engine editors bench");
    parent.Create();
    TRectangle graphic(0, 0, 100, 50, 1);

    std::vector<double> alarmPoint;
    std::vector<double> alarmPointClose;
    std::vector<double> selectAll;
    std::vector<double> preview;
    AddEngines(engines, 1);
    for (int run = 0; run < Runs; ++run) {
        bench::Step("Alarm Point page");
        const TOpenClose page = OpenAlarmPointPage(parent, graphic);
        alarmPoint.push_back(page.OpenMs);
        alarmPointClose.push_back(page.CloseMs);
        bench::Step("Control Engine Status preview");
        preview.push_back(PreviewOnGroup(parent));
    }
    bench::Step("Control Engine Status Select All and OK");
    engines.DeleteAll();
    AddEngines(engines, EngineCount);
    for (int run = 0; run < Runs; ++run)
        selectAll.push_back(SelectAllAndApply(parent));
    bool ok = bench::Report("Alarm Point page opened over 10,000 points (median of 5)",
                            Median(alarmPoint), "ms", AlarmPointTargetMs);
    std::printf("%-60s %9.2f ms\n", "  and closed", Median(alarmPointClose));
    ok = bench::Report("Control Engine Status: 1,000 engines, Select All and OK", Median(selectAll),
                       "ms", SelectAllTargetMs)
        && ok;
    ok = bench::Report("Control Engine Status page previewed on 10,000 members", Median(preview),
                       "ms", PreviewTargetMs)
        && ok;

    SetControllerList(nullptr);
    SetAlarmPointDataBase(nullptr);
    return benchRun.End(ok);
}

} // namespace engine_editors_bench
