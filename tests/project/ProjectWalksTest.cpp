// The project walks: the item addresses of the tags every holder of a
// window and of the project-wide lists keeps, the stop flag, the strategy
// check and its table, the registration of a window's trends and
// SuperTrends, and the file helpers (the scan for old tag records, the
// byte-order mark, the error file in Notepad).

#include "project/ProjectWalks.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/RecipeFile.h"
#include "dynattr/StringDynamicObject.h"
#include "dynattr/TableDynAttr.h"
#include "dynattr/Trigger.h"
#include "editor/ConDrawWindow.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessA.h"
#include "logs/FileAccessDOValue.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/TypeListCache.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"
#include "trends/XYPlot.h"

#include "RecordingProgressBox.h"

#include "support/AlarmPointTesting.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScannerEngine.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// A window of the project without a system window, so hidden, its contents
// in memory from the start.
std::unique_ptr<TConDrawWindow> NewWindow(const wchar_t* name, int id)
{
    const auto properties = WindowPropertiesFor(name, id);
    auto window = std::make_unique<TConDrawWindow>(nullptr, properties.get());
    window->MarkContentsLoaded();
    return window;
}

// Each tag a walk should rebuild or leave alone, and whether it is an
// attribute's own tag (which the rebuilt-tag count counts).
struct Held {
    const char* What;
    TQuelan200Tag* Tag;
    bool Rebuilt;
    bool Counted;
};

class ProjectWalks : public testing::Test {
  protected:
    ProjectWalks()
    {
        CurrentFileVersion->Assign("A8.10a", 0);
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
    }

    // A stale tag, listed as held.
    TQuelan200Tag* Stale(const char* what, bool rebuilt, bool counted)
    {
        TQuelan200Tag* tag = Engine.StaleTag().release();
        Holders.push_back({what, tag, rebuilt, counted});
        return tag;
    }

    // The file of a window of two graphics bound to stale tags.
    void WriteWindowFile(const wchar_t* name, int id)
    {
        const auto writer = NewWindow(name, id);
        for (int i = 0; i < 2; ++i) {
            auto* rectangle = new TRectangle(10, 10, 40, 30, 1);
            auto* attr = new TDynAttrVisibleBlink;
            attr->SetTag(Engine.StaleTag().release());
            rectangle->GetOrCreateInterface().SetEngineAttr(attr);
            writer->GetContents()->Add(rectangle);
        }
        ASSERT_EQ(Project.WriteWindowFile(writer.get()), -1);
    }

    // An engine-driven attribute bound to a stale tag.
    TDynamicAttr* Attribute(const char* what, bool enabled = true)
    {
        auto* attr = new TDynAttrVisibleBlink;
        attr->SetTag(Stale(what, enabled, enabled));
        if (!enabled)
            attr->Disable();
        return attr;
    }

    TRectangle* BoundRectangle(const char* what, bool enabled = true)
    {
        auto* rectangle = new TRectangle(10, 10, 40, 30, 1);
        rectangle->GetOrCreateInterface().SetEngineAttr(Attribute(what, enabled));
        return rectangle;
    }

    // A table of two columns bound to stale tags and a third whose tag names
    // no item, so is not configured. The table keeps clones of the columns
    // it is given: the tags held are those of its own columns.
    TTable* BoundTable()
    {
        auto* table = new TTable(nullptr, 330, 10, 450, 100, 1);
        const auto column = [&](int slot, const char* what, bool configured) {
            TTableDynAttr entry(table);
            auto stale = Engine.StaleTag();
            if (!configured)
                stale->objectId = TQuelan200Tag::NoIndex;
            entry.SetTag(stale.release());
            table->SetColumn(slot, &entry);
            Holders.push_back(
                {what, dynamic_cast<TQuelan200Tag*>(table->GetTableDynAttr(slot)->GetTag()),
                 configured, false});
        };
        column(0, "table column 1", true);
        column(1, "table column 2", true);
        column(2, "table column naming no item", false);
        return table;
    }

    // Every holder a graphic has: a group in a group, a disabled attribute,
    // the recipe attributes with their name sources, a Launch Application
    // attribute's append tag, a trigger, a combo box's entries, an XY
    // plot's pen tags and a table's columns.
    std::unique_ptr<TPicture> HoldingGraphics()
    {
        auto contents = std::make_unique<TPicture>(0);
        auto* inner = new TPicture(0);
        inner->Add(BoundRectangle("member of a group in a group"));
        auto* outer = new TPicture(0);
        outer->Add(inner);
        contents->Add(outer);

        TRectangle* holder = BoundRectangle("engine attribute");
        TDynObjInterface& attrs = holder->GetOrCreateInterface();
        attrs.SetOperatorAttr(Attribute("disabled attribute", false));
        auto* application = new TDynAttrApplication;
        application->appendTag.reset(Stale("application append tag", true, false));
        attrs.SetOperatorAttr(application);
        auto* upload = new TDynAttrUploadRecipe;
        upload->formatNameSource = rnsTolvinString;
        upload->formatNameTag.reset(Stale("upload name from a tag", true, false));
        upload->destNameTag.reset(Stale("upload name fixed", false, false));
        attrs.SetOperatorAttr(upload);
        auto* download = new TDynAttrDownloadRecipe;
        download->nameSource = rnsTolvinString;
        download->nameTag.reset(Stale("download name from a tag", true, false));
        attrs.SetOperatorAttr(download);
        auto* trigger = new TTrigger(0);
        trigger->SetTag(Stale("trigger", true, true));
        attrs.SetOtherObject(trigger);
        contents->Add(holder);

        auto* combo = new TDACombo(nullptr, 50, 50, 150, 74, 1);
        auto entry = std::make_unique<TStringDynamicObject>(L"Start");
        entry->GetOrCreateInterface().SetEngineAttr(Attribute("combo entry"));
        combo->AddItem(std::move(entry));
        combo->AddItem(std::make_unique<TStringDynamicObject>(L"Without attributes"));
        contents->Add(combo);

        // On a window a SuperTrend's pens count, its log file's trigger not.
        auto* superTrend = new TSuperTrend(0, 0, 100, 50, 1);
        superTrend->GetPen(0).SetTag(Stale("SuperTrend pen slot 0", true, false));
        superTrend->GetPen(16).SetTag(Stale("SuperTrend pen 16", true, false));
        SetRolloverTrigger(*superTrend, Stale("SuperTrend log trigger on a window", false, false));
        contents->Add(superTrend);

        auto* plot = new TXYPlot(nullptr, 200, 10, 320, 100, 1);
        plot->GetPenXValue(2)->SetTag(Stale("XY plot X tag", true, false));
        plot->GetPenYValue(2)->SetTag(Stale("XY plot Y tag", true, false));
        contents->Add(plot);
        contents->Add(BoundTable());
        return contents;
    }

    // The SuperTrend's log file gets an enabled rollover trigger on the tag.
    static void SetRolloverTrigger(TSuperTrend& trend, TQuelan200Tag* tag)
    {
        TFileAccessDO_Value& holder = *trend.GetLogFile()->GetValueHolder();
        auto* trigger = new TTrigger(TFileAccess::TriggerKey);
        trigger->Enable();
        trigger->SetTag(tag);
        holder.GetOrCreateInterface().SetOtherObject(trigger);
    }

    void ExpectRebuiltAsListed() const
    {
        for (const Held& held : Holders)
            EXPECT_STREQ(held.Tag->GetItemAddress(), held.Rebuilt ? ScannerEngine::SpeedAddress
                                                                  : "stale")
                << held.What;
    }

    std::uint32_t CountedTags() const
    {
        std::uint32_t count = 0;
        for (const Held& held : Holders)
            count += held.Counted ? 1 : 0;
        return count;
    }

    void ExpectNoneRebuilt() const
    {
        for (const Held& held : Holders)
            EXPECT_STREQ(held.Tag->GetItemAddress(), "stale") << held.What;
    }

    TempFolder Folder{"ProjectWalks"};
    TConProject Project;
    ScannerEngine Engine{Project, Folder.Path(), "Plant"};
    std::vector<Held> Holders;
};

TEST_F(ProjectWalks, TheGraphicWalkRebuildsTheTagsOfEveryHolderAndCountsTheAttributesTags)
{
    const std::unique_ptr<TPicture> contents = HoldingGraphics();
    ResetRebuiltTagCount();
    contents->ForEach(RebuildGraphicAddresses, nullptr);

    ExpectRebuiltAsListed();
    EXPECT_EQ(RebuiltTagCount(), CountedTags());
}

// The lists of the project: alarm points (the value tag, the condition tag,
// the configured limit tags and notification tags, switched on or not),
// sounds' enabled triggers, snapshots' triggers, recipe, window and
// application managers, the trend
// manager's trends, the SuperTrend manager's SuperTrends, and the alarming
// setup's log-file name tag when the name comes from it.
TEST_F(ProjectWalks, TheRegenerationRebuildsTheTagsOfTheProjectWideLists)
{
    TAlarmPoint* point = NewAlarmPoint(1, Stale("alarm point", true, false));
    const auto held = [&](const char* what, TQuelan200Tag& tag, bool rebuilt) {
        tag.Assign(Engine.StaleTag().get());
        Holders.push_back({what, &tag, rebuilt, false});
    };
    held("alarm point condition", point->ConditionTag, true);
    held("alarm point HiHi limit", point->GetLimitTag(TAlarmPoint::HiHiLimit), true);
    TQuelan200Tag& unconfigured = point->GetLimitTag(TAlarmPoint::LoLimit);
    held("unconfigured alarm point Lo limit", unconfigured, false);
    unconfigured.objectId = TQuelan200Tag::NoIndex;
    point->AckNotification.SetTag(Stale("alarm point ack notification", true, false));
    point->ClearNotification.Enable();
    point->ClearNotification.SetTag(Stale("alarm point clear notification", true, false));
    Project.AlarmPoints->AddAlarmPoint(point);

    // A sound played a number of times leaves its stop trigger disabled.
    auto* sound = new TSoundItem;
    sound->SetId(static_cast<std::uint32_t>(Project.Sounds->AllocateId()));
    TTrigger* start = sound->GetTrigger(TSoundItem::StartTriggerKey);
    start->Enable();
    start->SetTag(Stale("sound start trigger", true, true));
    sound->GetTrigger(TSoundItem::StopTriggerKey)
        ->SetTag(Stale("unused sound stop trigger", false, false));
    ASSERT_TRUE(Project.Sounds->Add(sound));

    auto* windowManager = new TWindowManager;
    windowManager->GetTrigger()->SetTag(Stale("window manager trigger", true, true));
    ASSERT_EQ(Project.WindowManagers->Add(windowManager), -1);

    auto* applicationManager = new TApplicationManager;
    applicationManager->GetTrigger()->SetTag(Stale("application manager trigger", true, true));
    applicationManager->GetApplication().appendTag.reset(
        Stale("application manager append tag", true, false));
    ASSERT_EQ(Project.ApplicationManagers->Add(applicationManager), -1);

    // Recipe managers, uploads then downloads: the enabled objects of the
    // container, and the name tags whose names come from tags.
    auto* upload = new TRecipeManager;
    upload->SetKind(TRecipeManager::Upload);
    upload->GetTrigger()->Enable();
    upload->GetTrigger()->SetTag(Stale("upload manager trigger", true, true));
    upload->GetUploadAttr().destNameSource = rnsTolvinString;
    upload->GetUploadAttr().destNameTag.reset(Stale("upload manager destination name", true, false));
    upload->GetUploadAttr().formatNameTag.reset(Stale("upload manager fixed format", false, false));
    ASSERT_EQ(Project.RecipeManagers->AddUpload(upload), -1);
    auto* download = new TRecipeManager;
    download->SetKind(TRecipeManager::Download);
    download->GetTrigger()->SetTag(Stale("disabled download manager trigger", false, false));
    TDynamicAttr* notification = download->GetInterface()->GetOperatorAttr(0, 0);
    notification->Enable();
    notification->SetTag(Stale("download manager notification", true, true));
    download->GetDownloadAttr().nameSource = rnsTolvinString;
    download->GetDownloadAttr().nameTag.reset(Stale("download manager name", true, false));
    ASSERT_EQ(Project.RecipeManagers->AddDownload(download), -1);

    // The manager walks its copy of the trend.
    TTrend trend(0, 0, 100, 100, 1);
    auto* pen = new TDynAttrVisibleBlink;
    trend.GetOrCreateInterface().SetEngineAttr(pen);
    Project.TrendMgr->Register(trend);
    const TDynObjInterface* copied = Project.TrendMgr->At(0)->GetInterface();
    ASSERT_NE(copied, nullptr);
    copied->GetEngineAttr(pen->GetKind())->SetTag(Stale("trend pen", true, true));

    TFileAccess& log = Project.AlarmingSetup->GetLogFile();
    log.fileNameSource = lfFromString;
    log.fileNameTag.reset(Stale("alarm log file name", true, false));

    // A historic log's points and triggers, and its file-name tag.
    auto* historicLog = new THistoricLog;
    auto logPoint = std::make_unique<THistoricLogPoint>(0);
    logPoint->SetTag(Stale("historic log point", true, true));
    historicLog->AddPoint(std::move(logPoint));
    TTrigger* logStart = historicLog->GetTrigger(THistoricLog::StartTriggerKey);
    logStart->Enable();
    logStart->SetTag(Stale("historic log start trigger", true, true));
    historicLog->GetLogFile().fileNameSource = lfFromString;
    historicLog->GetLogFile().fileNameTag.reset(Stale("historic log file name", true, false));
    ASSERT_TRUE(Project.HistoricLogs->Add(historicLog));

    // A snapshot's start and stop triggers.
    auto* snapshot = new TSnapshotDO;
    snapshot->SetSnapshotId(Project.Snapshots->NextId());
    for (const auto& [key, what] : {std::pair{TSnapshotDO::StartTriggerKey, "snapshot start trigger"},
                                    std::pair{TSnapshotDO::StopTriggerKey, "snapshot stop trigger"}}) {
        auto* trigger = new TTrigger(key);
        trigger->Enable();
        trigger->SetTag(Stale(what, true, true));
        snapshot->GetOrCreateInterface().SetOtherObject(trigger);
    }
    ASSERT_TRUE(Project.Snapshots->Add(snapshot));

    // The SuperTrend manager walks its copy's pens and log-file trigger.
    TSuperTrend superTrend(0, 0, 100, 50, 1);
    TSuperTrend* registered = Project.SuperTrendMgr->Register(superTrend);
    ASSERT_NE(registered, nullptr);
    registered->GetPen(3).SetTag(Stale("registered SuperTrend pen", true, false));
    SetRolloverTrigger(*registered, Stale("registered SuperTrend log trigger", true, true));

    ResetRebuiltTagCount();
    EXPECT_TRUE(Project.RegenerateOPCNames());
    ExpectRebuiltAsListed();
    EXPECT_EQ(RebuiltTagCount(), CountedTags());

    // A log whose file name does not come from the tag keeps it as it is.
    log.fileNameSource = lfFixed;
    log.fileNameTag->SetItemAddress("stale");
    EXPECT_TRUE(Project.RegenerateOPCNames());
    EXPECT_STREQ(log.fileNameTag->GetItemAddress(), "stale");
}

// An engine serves no item for this field of its own: the tag cannot have an
// address, which the project collects while it collects scanner errors.
TEST_F(ProjectWalks, AConfiguredTagLeftWithoutAnAddressIsCollectedAsAScannerError)
{
    std::unique_ptr<TQuelan200Tag> unbuildable = Engine.StaleTag();
    unbuildable->itemType = itControlEngine;
    unbuildable->fieldKind = 1;
    TRectangle rectangle(10, 10, 40, 30, 1);
    auto* attr = new TDynAttrVisibleBlink;
    attr->SetTag(unbuildable.release());
    rectangle.GetOrCreateInterface().SetEngineAttr(attr);
    const std::string engine = Project.ControllerList->FindById(Engine.Id())->GetName();

    RebuildGraphicAddresses(&rectangle, nullptr);
    EXPECT_TRUE(Project.ScannerErrors.empty()) << "collected only while asked";

    Project.CollectScannerErrors = 1;
    Project.SaveDespiteEngines = true;
    RebuildGraphicAddresses(&rectangle, nullptr);
    EXPECT_TRUE(Project.ScannerErrors.empty()) << "no address is built while saving anyway";

    Project.SaveDespiteEngines = false;
    RebuildGraphicAddresses(&rectangle, nullptr);
    EXPECT_EQ(Project.ScannerErrors,
              std::set<std::string>{"Cannot build the scanner item address of tag \"Speed\" of "
                                    "control engine \"" + engine + "\""});
}

// The walk reads the window's file for its contents, walks them with the
// window's caption in the box and lets them go again: the window is as
// unloaded as it was, and its file's tags were counted.
TEST_F(ProjectWalks, AWindowNotInMemoryIsLoadedForTheWalkAndReleasedAgain)
{
    WriteWindowFile(L"Pumps", 4);
    const auto properties = WindowPropertiesFor(L"Pumps", 4);
    TConDrawWindow window(nullptr, properties.get());
    ASSERT_FALSE(window.IsLoaded());

    std::vector<std::string> log;
    RecordingProgressBox box(log);
    ResetRebuiltTagCount();
    RebuildWindowAddresses(&window, &box);

    EXPECT_EQ(RebuiltTagCount(), 2u);
    EXPECT_EQ(log, std::vector<std::string>{"hidden text Pumps"});
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(window.GetContents()->GetCount(), 0);

    // A window in memory stays so, its tags rebuilt in place.
    auto loaded = NewWindow(L"Valves", 5);
    loaded->GetContents()->Add(BoundRectangle("in memory"));
    RebuildWindowAddresses(loaded.get(), nullptr);
    EXPECT_TRUE(loaded->IsLoaded());
    ExpectRebuiltAsListed();
}

TEST_F(ProjectWalks, WithTheStopFlagSetNoWalkChangesATagOrLoadsAWindow)
{
    const std::unique_ptr<TPicture> contents = HoldingGraphics();
    Project.AlarmPoints->AddAlarmPoint(NewAlarmPoint(1, Stale("alarm point", false, false)));
    WriteWindowFile(L"Pumps", 4);
    const auto properties = WindowPropertiesFor(L"Pumps", 4);
    TConDrawWindow window(nullptr, properties.get());
    std::vector<std::string> log;
    RecordingProgressBox box(log);

    Project.StopScannerRegeneration = 1;
    EXPECT_FALSE(Project.RegenerateOPCNames());
    contents->ForEach(RebuildGraphicAddresses, nullptr);
    contents->At(1)->GetInterface()->ForEachObject(RebuildAttributeTagAddresses, nullptr);
    RebuildWindowAddresses(&window, &box);

    ExpectNoneRebuilt();
    EXPECT_EQ(RebuiltTagCount(), 0u);
    EXPECT_TRUE(log.empty());
}

// A strategy that loads is kept in the builder's table by engine id, which
// the release empties; an engine whose strategy cannot be loaded sets the
// flag, and once it is set no further engine is looked at.
TEST_F(ProjectWalks, TheStrategyCheckFillsTheBuildersTableUntilAStrategyCannotBeLoaded)
{
    TController* engine = Project.ControllerList->FindById(Engine.Id());
    TTypeListCache& cache = *Project.TypeListCache;
    bool failed = false;
    CheckEngineStrategy(engine, &failed);
    EXPECT_FALSE(failed);
    EXPECT_NE(cache.Get(Engine.Id()), nullptr);

    ReleaseStrategyCache();
    EXPECT_FALSE(cache.HasAny());

    TController* missing = Project.ControllerList->AddNew("MISSING");
    missing->GetStrategyFile()->SetPath(Folder.In("Missing.cdb").c_str());
    CheckEngineStrategy(missing, &failed);
    EXPECT_TRUE(failed);
    CheckEngineStrategy(engine, &failed);
    EXPECT_FALSE(cache.HasAny()) << "nothing is checked once the flag is set";
}

// Only the window's top-level trends and SuperTrends register; a trend
// takes the window's id.
TEST_F(ProjectWalks, AWindowRegistersItsTopLevelTrendsAndSuperTrends)
{
    const auto window = NewWindow(L"Trends", 12);
    TPicture& contents = *window->GetContents();
    auto* trend = new TTrend(0, 0, 100, 100, 1);
    auto* superTrend = new TSuperTrend(0, 0, 100, 100, 1);
    contents.Add(trend);
    contents.Add(superTrend);
    contents.Add(new TRectangle(0, 0, 10, 10, 1));
    auto* group = new TPicture(0);
    group->Add(new TTrend(0, 0, 50, 50, 1));
    group->Add(new TSuperTrend(0, 0, 50, 50, 1));
    contents.Add(group);

    Project.RegisterWindowTrends(window.get());
    Project.RegisterWindowSuperTrends(window.get());

    ASSERT_EQ(Project.TrendMgr->GetCount(), 1);
    EXPECT_EQ(trend->GetWindowId(), 12);
    EXPECT_EQ(Project.TrendMgr->At(0)->GetWindowId(), 12);
    EXPECT_EQ(Project.TrendMgr->At(0)->GetTrendId(), trend->GetTrendId());
    ASSERT_EQ(Project.SuperTrendMgr->GetCount(), 1);
    EXPECT_NE(Project.SuperTrendMgr->FindById(superTrend->GetSuperTrendId()), nullptr);
}

// "TQuelan200Tag" at a position and the byte 29 on from it.
std::vector<unsigned char> TagNameRecord(std::size_t size, std::size_t at, unsigned char mark)
{
    std::vector<unsigned char> bytes(size, 'x');
    const std::string name = "TQuelan200Tag";
    std::copy(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    if (at + 29 < size)
        bytes[at + 29] = mark;
    return bytes;
}

// Every byte position is tested, not only every fourth; the scan never
// looks beyond the length it is given.
TEST(OldTagRecords, TheScanFindsARecordAtAnyPositionWithinTheLength)
{
    const struct {
        const char* What;
        std::vector<unsigned char> Bytes;
        std::size_t Length;
        bool Old;
    } cases[] = {
        {"',' at offset 0", TagNameRecord(64, 0, ','), 64, true},
        {"'-' at offset 0", TagNameRecord(64, 0, '-'), 64, true},
        {"',' at offset 1", TagNameRecord(64, 1, ','), 64, true},
        {"'-' at offset 1", TagNameRecord(64, 1, '-'), 64, true},
        {"',' at offset 2", TagNameRecord(64, 2, ','), 64, true},
        {"'-' at offset 2", TagNameRecord(64, 2, '-'), 64, true},
        {"',' at offset 3", TagNameRecord(64, 3, ','), 64, true},
        {"'-' at offset 3", TagNameRecord(64, 3, '-'), 64, true},
        {"',' at offset 5", TagNameRecord(64, 5, ','), 64, true},
        {"'-' at offset 5", TagNameRecord(64, 5, '-'), 64, true},
        {"a current record", TagNameRecord(64, 5, 'A'), 64, false},
        {"the mark exactly at the end", TagNameRecord(64, 34, ','), 64, true},
        {"the mark beyond the length", TagNameRecord(64, 34, ','), 63, false},
        {"no record", std::vector<unsigned char>(64, 'x'), 64, false},
        {"empty", std::vector<unsigned char>(1, 'T'), 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanForOldTagRecords(c.Bytes.data(), c.Length), c.Old) << c.What;
    EXPECT_FALSE(ScanForOldTagRecords(nullptr, 0));
}

// A file that cannot be opened counts as needing conversion, as does one
// that cannot be mapped (an empty one); the project looks at every "*.w*"
// file of its folder.
TEST(OldTagRecords, WindowFilesAreScannedWholeAndAFileThatCannotBeReadCounts)
{
    const TempFolder folder("OldTagRecords");
    const auto write = [&folder](const std::string& name, const std::vector<unsigned char>& bytes) {
        WriteWholeFile(folder.In(name), std::string(bytes.begin(), bytes.end()));
        return folder.In(name);
    };
    EXPECT_TRUE(WindowFileHasOldTagRecords(folder.In("Missing.W0001").c_str()));
    EXPECT_TRUE(WindowFileHasOldTagRecords(write("Empty.W0002", {}).c_str()));
    EXPECT_FALSE(
        WindowFileHasOldTagRecords(write("Current.W0003", TagNameRecord(4096, 4001, 'A')).c_str()));
    EXPECT_TRUE(
        WindowFileHasOldTagRecords(write("Old.W0004", TagNameRecord(4096, 4001, ',')).c_str()));

    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    DeleteFileA(folder.In("Empty.W0002").c_str());
    DeleteFileA(folder.In("Old.W0004").c_str());
    EXPECT_FALSE(project.WindowFilesNeedTagConversion());
    write("Plant.w0009", TagNameRecord(100, 7, '-'));
    EXPECT_TRUE(project.WindowFilesNeedTagConversion());
}

TEST(UnicodeMark, OnlyAFileBeginningWithFFFEHasTheMark)
{
    const TempFolder folder("UnicodeMark");
    const struct {
        const char* What;
        const char* Content;
        bool Marked;
    } cases[] = {
        {"one byte", "\xFF", false},
        {"FF FE", "\xFF\xFE", true},
        {"FF FE and text", "\xFF\xFE" "A", true},
        {"FE FF", "\xFE\xFF", false},
    };
    for (const auto& c : cases) {
        WriteWholeFile(folder.In("File.ini"), c.Content);
        EXPECT_EQ(FileHasUnicodeMark(daskel::TFile(folder.In("File.ini").c_str())), c.Marked)
            << c.What;
    }
    EXPECT_FALSE(FileHasUnicodeMark(daskel::TFile(folder.In("Missing.ini").c_str())));

    WriteWholeFile(folder.In("Locked.ini"), "\xFF\xFE");
    const HANDLE locked = CreateFileA(folder.In("Locked.ini").c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FileHasUnicodeMark(daskel::TFile(folder.In("Locked.ini").c_str())));
    CloseHandle(locked);
}

// Notepad starts from the system folder with the file quoted, so that a
// blank in the path names no other file; a failed start is told.
TEST(ErrorFileInNotepad, NotepadGetsTheQuotedFileAndAFailedStartIsTold)
{
    const std::string file = "C:\\Plant Files\\IOScannerErrorLog.txt";
    wchar_t system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const std::wstring notepad = std::wstring(system) + L"\\notepad.exe";
    {
        const LaunchRecorder launches;
        const MessageBoxRecorder boxes;
        OpenErrorFileInNotepad(file);
        ASSERT_EQ(launches.Calls().size(), 1u);
        EXPECT_EQ(launches.Calls()[0].Application, notepad);
        EXPECT_EQ(launches.Calls()[0].CommandLine,
                  L"\"" + notepad + L"\" \"C:\\Plant Files\\IOScannerErrorLog.txt\"");
        EXPECT_TRUE(boxes.Calls().empty());
    }
    const LaunchRecorder launches({false});
    const MessageBoxRecorder boxes;
    OpenErrorFileInNotepad(file);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Cannot open error file in Notepad.");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), ApplicationName());
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

} // namespace
