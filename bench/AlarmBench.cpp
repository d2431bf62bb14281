// Times the project's alarm configuration at its size limits: a project of
// 10,000 alarm points, each with its four limit tags, an enable condition
// and three notifications bound to tags, and 1,000 sounds. The project file
// is written and opened again (targets: 1 s each), then the alarm-point
// database is cloned, compared with its clone and tested for equal limits,
// as the alarm-point list and a save do (target: 200 ms for the three), and
// the points are exported to CSV and imported again (targets: 3 s each) and
// described for the reports (target: 1 s). Each step runs three times and
// reports its best run; a full run fails when a best run misses its target.
// Run by hand: daskel_bench.exe alarm_bench [folder]

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "project/ConProject.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "BenchTiming.h"
#include "bench/BenchRun.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace alarm_bench {

const int PointCount = bench::Sized(10000, 4);
const int SoundCount = bench::Sized(1000, 2);
const int Runs = bench::Repeats(3);
constexpr int PlantId = 1;
constexpr double FileTargetMs = 1000.0;
constexpr double CompareTargetMs = 200.0;
constexpr double CsvTargetMs = 3000.0;
constexpr double ReportTargetMs = 1000.0;
// The alarm-point list file's header, which the CSV records follow.
constexpr std::size_t CsvHeaderBytes = 3318;

using Clock = std::chrono::steady_clock;

void Bind(TQuelan200Tag& tag, int itemType, const std::string& name)
{
    tag.itemType = itemType;
    tag.engineId = PlantId;
    tag.objectId = 1;
    tag.SetEngineName("Plant");
    tag.SetName(name.c_str());
}

TQuelan200Tag* NewTag(int itemType, const std::string& name)
{
    auto* tag = new TQuelan200Tag;
    Bind(*tag, itemType, name);
    return tag;
}

TAlarmPoint* MakePoint(int index)
{
    const std::string n = std::to_string(index);
    auto* point = new TAlarmPoint(0);
    point->SetTag(NewTag(index % 2 == 0 ? itInteger : itFloat, "TANK_" + n));
    point->SetWideName((L"Tank level " + std::to_wstring(index)).c_str());
    TAlarmPoint::TSettings& settings = point->Settings;
    settings.IntLimits = {90, 80, 20, 10};
    settings.FloatLimits = {90.5F, 80.5F, 20.5F, 10.5F};
    settings.UseLimitTag = {1, 0, 1, 0};
    settings.LevelPriorities = {900, 800, 0, 200, 100};
    static const char* const limitNames[] = {"HIHI_", "HI_", "LO_", "LOLO_"};
    for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit) {
        Bind(point->GetLimitTag(limit), itInteger, limitNames[limit] + n);
        point->LimitTexts[std::size_t(limit)] =
            TVantikString(std::to_string(settings.IntLimits[std::size_t(limit)]).c_str());
    }
    settings.AlwaysEnabled = 0;
    settings.ConditionOperator = TAlarmPoint::IsOn;
    Bind(point->ConditionTag, itInteger, "ENABLE_" + n);
    int which = 0;
    for (TDynAttrNotification* notification :
         {&point->AckNotification, &point->AlarmNotification, &point->ClearNotification}) {
        notification->SetTag(NewTag(itInteger, "NOTE" + std::to_string(which++) + "_" + n));
        notification->Enable();
        notification->notificationValue = 1.0F;
        std::snprintf(notification->valueText, sizeof notification->valueText, "1");
    }
    point->LevelComments[0] = TVantikStringW(L"Tank is nearly full");
    return point;
}

TSoundItem* MakeSound(TSoundList& sounds, int index)
{
    auto* sound = new TSoundItem;
    sound->SetName((L"Horn " + std::to_wstring(index)).c_str());
    sound->SetId(static_cast<std::uint32_t>(sounds.AllocateId()));
    sound->GetFile().SetPath(("C:\\Sounds\\horn" + std::to_string(index) + ".wav").c_str());
    sound->ClassifyFile();
    if (TTrigger* start = sound->GetTrigger(TSoundItem::StartTriggerKey)) {
        start->SetTag(NewTag(itInteger, "HORN_" + std::to_string(index)));
        start->Enable();
    }
    return sound;
}

int Main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : ".";
    const std::string path = folder + "\\AlarmBench.UUI";

    const bench::TBenchRun benchRun;
    bench::Step("filling the project");
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    for (int i = 0; i < PointCount; ++i)
        project.AlarmPoints->AddAlarmPoint(MakePoint(i));
    for (int i = 0; i < SoundCount; ++i)
        if (!project.Sounds->Add(MakeSound(*project.Sounds, i))) {
            std::fprintf(stderr, "the sound list took fewer than %d sounds\n", SoundCount);
            return 1;
        }

    bench::Step("project file written and opened");
    double write = 1e30;
    double read = 1e30;
    for (int run = 0; run < Runs; ++run) {
        auto start = Clock::now();
        if (project.WriteProjectFile() == 0) {
            std::fprintf(stderr, "writing %s failed\n", path.c_str());
            return 1;
        }
        write = std::min(write, Milliseconds(start));

        start = Clock::now();
        TConProject opened;
        if (opened.Open(path.c_str(), nullptr) != -1 || opened.AlarmPoints->GetCount() != PointCount
            || opened.Sounds->GetCount() != SoundCount) {
            std::fprintf(stderr, "opening %s failed\n", path.c_str());
            return 1;
        }
        read = std::min(read, Milliseconds(start));
    }
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    DeleteFileA(path.c_str());

    bench::Step("database cloned, compared and tested");
    double clone = 1e30;
    double compare = 1e30;
    double limits = 1e30;
    double all = 1e30;
    const TAlarmPointDataBase& points = *project.AlarmPoints;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        const std::unique_ptr<TAlarmPointDataBase> copy(points.Clone());
        const double cloned = Milliseconds(start);
        auto step = Clock::now();
        const bool equal = copy->IsEqual(points);
        const double compared = Milliseconds(step);
        step = Clock::now();
        const bool distinct = points.LimitsAreDistinct();
        const double tested = Milliseconds(step);
        const double total = Milliseconds(start);
        if (!equal || !distinct) {
            std::fprintf(stderr, "the clone differs or the limits clash\n");
            return 1;
        }
        clone = std::min(clone, cloned);
        compare = std::min(compare, compared);
        limits = std::min(limits, tested);
        all = std::min(all, total);
    }

    // The CSV record of every point, written after the list file's header
    // and imported point by point, as the alarm-point list exports and
    // imports. Records name the engine of their tags, which the project
    // now gets (a project file with an engine would look for its strategy
    // when it opens).
    bench::Step("CSV export, import and reports");
    auto* plant = new TController;
    plant->SetId(PlantId);
    plant->SetName("Plant");
    project.ControllerList->Add(plant);
    // The projects opened above published their own engine lists and took
    // them back when they closed.
    SetControllerList(project.ControllerList.get());
    const std::string csvPath = folder + "\\AlarmBench.csv";
    double exported = 1e30;
    double imported = 1e30;
    double reported = 1e30;
    for (int run = 0; run < Runs; ++run) {
        auto start = Clock::now();
        THugeBufferW records(1 << 20, 2.0F);
        points.ForEach([](TAlarmPoint* point,
                          void* out) { point->ExportTag(*static_cast<THugeBufferW*>(out)); },
                       &records);
        FILE* out = std::fopen(csvPath.c_str(), "wb");
        const std::vector<char> header(CsvHeaderBytes, 0);
        const bool written = out != nullptr
            && std::fwrite(header.data(), 1, header.size(), out) == header.size()
            && std::fwrite(records.GetText(), sizeof(wchar_t), std::size_t(records.Length()), out)
                == std::size_t(records.Length());
        if (out != nullptr)
            std::fclose(out);
        if (!written) {
            std::fprintf(stderr, "writing %s failed\n", csvPath.c_str());
            return 1;
        }
        exported = std::min(exported, Milliseconds(start));

        start = Clock::now();
        FILE* in = std::fopen(csvPath.c_str(), "rb");
        std::vector<std::unique_ptr<TAlarmPoint>> read;
        for (int offset = 0; in != nullptr && offset != -1;) {
            read.push_back(std::make_unique<TAlarmPoint>(0));
            offset = read.back()->ImportCsv(in, offset);
            if (offset == 0)
                break;
        }
        if (in != nullptr)
            std::fclose(in);
        if (read.size() != std::size_t(PointCount)) {
            std::fprintf(stderr, "importing %s gave %zu points\n", csvPath.c_str(), read.size());
            return 1;
        }
        imported = std::min(imported, Milliseconds(start));

        start = Clock::now();
        THugeBufferW report(1 << 20, 2.0F);
        points.ForEach([](TAlarmPoint* point,
                          void* out) { point->DescribeTag(*static_cast<THugeBufferW*>(out)); },
                       &report);
        reported = std::min(reported, Milliseconds(start));
    }
    DeleteFileA(csvPath.c_str());

    std::printf("%d alarm points, %d sounds, project file of %lu bytes (best of %d)\n", PointCount,
                SoundCount, static_cast<unsigned long>(data.nFileSizeLow), Runs);
    bool ok = bench::Report("project file written", write, "ms", FileTargetMs);
    ok = bench::Report("project file opened", read, "ms", FileTargetMs) && ok;
    std::printf("%-60s %9.2f ms\n", "database cloned", clone);
    std::printf("%-60s %9.2f ms\n", "clone compared", compare);
    std::printf("%-60s %9.2f ms\n", "equal limits tested", limits);
    ok = bench::Report("clone + compare + limits", all, "ms", CompareTargetMs) && ok;
    ok = bench::Report("CSV exported", exported, "ms", CsvTargetMs) && ok;
    ok = bench::Report("CSV imported", imported, "ms", CsvTargetMs) && ok;
    ok = bench::Report("reports", reported, "ms", ReportTargetMs) && ok;
    return benchRun.End(ok);
}

} // namespace alarm_bench
