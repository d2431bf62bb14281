// The AutoCorrect Tags dialog run as the command runs it, its timer driven
// by the test: the records a renamed, re-numbered or shortened strategy item
// gives, the counters and summary, Cancel before the end, the GDI guard, and
// the windows of a run (nothing written, a changed hidden window kept
// loaded, an unchanged one let go of).

#include "dialogs/tags/AutoCorrectTagsDialog.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrApplication.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "foundation/system/File.h"
#include "logs/FileAccess.h"
#include "project/ApplicationManager.h"
#include "project/ConProject.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"
#include "tags/UnitTable.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/HistoricLogPoint.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"

#include "support/ActiveWindowFrame.h"
#include "support/AlarmPointTesting.h"
#include "support/CommandRecordingFrame.h"
#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/FailingFileOperations.h"
#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ResourceLimits.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int Plant = TagTextEngines::PlantId;

// A rectangle whose fill colour follows the tag.
TGraphic* TaggedRectangle(std::unique_ptr<TQuelan200Tag> tag, int at = 10)
{
    auto* attribute = new TDynAttrColor(FillColorKind);
    attribute->SetTag(tag.release());
    auto* rectangle = new TRectangle(at, at + 5, at + 20, at + 15, 1);
    rectangle->GetOrCreateInterface().SetEngineAttr(attribute);
    return rectangle;
}

TQuelan200Tag& TagOf(const TGraphic& graphic)
{
    return *static_cast<TQuelan200Tag*>(
        graphic.GetInterface()->GetEngineAttr(FillColorKind)->GetTag());
}

class AutoCorrectTagsDialogTest : public testing::Test {
  protected:
    AutoCorrectTagsDialogTest()
    {
        // The run's results file goes to the temporary folder the C
        // run-time names: the test's own.
        _putenv_s("TMP", Folder.Path().c_str());
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        WriteWholeFile(Folder.In("Plant.idb"), "strategy");
        Engines.Engines.FindById(Plant)->SetStrategyFile(Folder.In("Plant.idb").c_str());
        Engines.AddObject(Plant, "LEVEL", 10, itInteger);
        Engines.AddObject(Plant, "SPEED", 20, itInteger);
        Engines.AddObject(Plant, "RECIPE", 30, itIntegerTable, 5);
        EXPECT_TRUE(Frame.Create());
    }

    ~AutoCorrectTagsDialogTest() override { _putenv_s("TMP", ""); }

    // A window of the frame holding the graphics, in memory.
    TConDrawWindow& AddWindow(const wchar_t* caption, int id,
                              const std::vector<TGraphic*>& graphics, bool shown)
    {
        const auto properties = WindowPropertiesFor(caption, id);
        Windows.push_back(std::make_unique<TConDrawWindow>(&Frame, properties.get()));
        TConDrawWindow& window = *Windows.back();
        EXPECT_TRUE(window.Create());
        if (shown)
            ShowWindow(window.GetHandle(), SW_SHOWNOACTIVATE);
        window.MarkContentsLoaded();
        for (TGraphic* graphic : graphics)
            window.GetContents()->Add(graphic);
        return window;
    }

    // The dialog over the windows, set up.
    std::unique_ptr<TAutoCorrectTagsDialog> Open(const std::vector<TConDrawWindow*>& windows)
    {
        auto dialog = std::make_unique<TAutoCorrectTagsDialog>(&Frame, &Project);
        for (TConDrawWindow* window : windows)
            dialog->GetChosenWindows().Add(window);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    // Timer steps until the run stops, then the Cancel it posted.
    static void RunToEnd(TAutoCorrectTagsDialog& dialog)
    {
        for (int step = 0; step < 50 && !dialog.IsStopped(); ++step)
            dialog.EvTimer(TAutoCorrectTagsDialog::TimerId);
        dialog.CmCancel();
    }

    std::string Results(const TAutoCorrectTagsDialog& dialog) const
    {
        return ReadWholeFile(dialog.GetResultsPath());
    }

    // The location of every record of the results file, in order.
    std::vector<std::string> Locations(const TAutoCorrectTagsDialog& dialog) const
    {
        std::vector<std::string> locations;
        const std::string results = Results(dialog);
        const std::string label = "\tLocation: ";
        for (std::size_t at = results.find(label); at != std::string::npos;
             at = results.find(label, at + 1)) {
            const std::size_t start = at + label.size();
            locations.push_back(results.substr(start, results.find("\r\n\r\n", start) - start));
        }
        return locations;
    }

    TempFolder Folder{"autocorrect-run"};
    TConProject Project;
    TagTextEngines Engines;
    ActiveWindowFrame EditorFrameState;
    ScopedSingleton<TEditorFrame, EditorFrame, SetEditorFrame> Registered{EditorFrameState};
    // The frame records the commands the dialog sends it.
    CommandRecordingFrame Frame{"AutoCorrect test frame"};
    std::vector<std::unique_ptr<TConDrawWindow>> Windows;
    ScopedResourceCounts Resources;
    MessageBoxRecorder Boxes{{IDNO}};
    LaunchRecorder Launches;
};

} // namespace

// Each kind of change gives its record lines and counts where it belongs;
// a tag that still matches, and an unconfigured one, give no record.
TEST_F(AutoCorrectTagsDialogTest, RecordsAndCountersFollowWhatTheStrategyChanged)
{
    const struct {
        const char* What;
        std::unique_ptr<TQuelan200Tag> Tag;
        std::vector<std::string> Lines;
        int Corrections, NotFound, OutOfBounds;
    } cases[] = {
        {"renamed item",
         BoundTag(Plant, itInteger, "OLD_LEVEL", 10),
         {"Name changed in strategy (tag corrected):\r\n\tOld Tag Name: ", "OLD_LEVEL",
          "\r\n\tNew Tag Name: "},
         1,
         0,
         0},
        {"new object id and table length",
         [] {
             auto tag = BoundTag(Plant, itIntegerTable, "RECIPE", 31);
             tag->tableLength = 8;
             return tag;
         }(),
         {"ID changed in strategy (tag corrected):\r\nTable length changed in strategy (tag "
          "corrected):\r\n",
          "\tOld Length: 8\r\n\tNew Length: 5\r\n"},
         2,
         0,
         0},
        {"index beyond a shorter table",
         [] {
             auto tag = BoundTag(Plant, itIntegerTable, "RECIPE", 30);
             tag->tableLength = 5;
             tag->elementIndex = 7;
             return tag;
         }(),
         {"Index into table out of bounds (cannot correct):\r\n", "\tTable Length: 5\r\n"},
         0,
         0,
         1},
        {"item gone",
         BoundTag(Plant, itInteger, "PUMP", 99),
         {"Tag not found in strategy (cannot correct): \r\n\tTag name: "},
         0,
         1,
         0},
        {"unchanged", BoundTag(Plant, itInteger, "SPEED", 20), {}, 0, 0, 0},
        {"unconfigured", std::make_unique<TQuelan200Tag>(), {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto dialog = Open({});
        const std::string before = Results(*dialog);
        dialog->CheckTag("Window - Main, Rectangle at 10,15, DynAttrColor", c.Tag.get());
        const std::string record = Results(*dialog).substr(before.size());
        if (c.Lines.empty()) {
            EXPECT_EQ("", record);
        }
        for (const std::string& line : c.Lines)
            EXPECT_NE(std::string::npos, record.find(line)) << record;
        if (!c.Lines.empty()) {
            EXPECT_NE(
                std::string::npos,
                record.find("\tLocation: Window - Main, Rectangle at 10,15, DynAttrColor\r\n"));
        }
        EXPECT_EQ(c.Corrections, dialog->GetCorrections());
        EXPECT_EQ(c.NotFound, dialog->GetNotFound());
        EXPECT_EQ(c.OutOfBounds, dialog->GetOutOfBounds());
        dialog->CmCancel();
    }
}

// A run over no window checks the project-wide lists; each record's location
// is the stage's label, the list's word and the place of the tag in the item.
TEST_F(AutoCorrectTagsDialogTest, ListRecordsSayWhereTheTagIs)
{
    // Every tag still carries the old name of the item «LEVEL».
    const auto stale = [] { return BoundTag(Plant, itInteger, "OLD_LEVEL", 10); };
    Project.ApplicationManagers.Install(std::make_unique<TAppMangList>());
    auto* application = new TApplicationManager;
    application->GetTrigger()->SetTag(stale().release());
    application->GetApplication().appendTag = stale();
    application->GetInterface()
        ->GetOperatorAttr(TApplicationManager::NotificationKind, 0)
        ->SetTag(stale().release());
    Project.ApplicationManagers->Add(application);
    // A sound played a number of times does not use its stop trigger.
    for (const int stopMode : {TSoundItem::StopOnTrigger, TSoundItem::StopAfterCount}) {
        auto* sound = new TSoundItem;
        sound->SetId(static_cast<std::uint32_t>(Project.Sounds->AllocateId()));
        sound->SetStopMode(stopMode);
        if (stopMode == TSoundItem::StopOnTrigger)
            sound->GetTrigger(TSoundItem::StartTriggerKey)->SetTag(stale().release());
        sound->GetTrigger(TSoundItem::StopTriggerKey)->SetTag(stale().release());
        Project.Sounds->Add(sound);
    }
    Project.WindowManagers.Install(std::make_unique<TWindowManagerList>());
    auto* windowManager = new TWindowManager;
    windowManager->GetTrigger()->SetTag(stale().release());
    Project.WindowManagers->Add(windowManager);
    // Recipe managers, uploads first: the container, then the tags their
    // files are named by (an upload's while the names come from them).
    auto* upload = new TRecipeManager;
    upload->SetKind(TRecipeManager::Upload);
    upload->GetTrigger()->SetTag(stale().release());
    upload->GetInterface()
        ->GetOperatorAttr(TRecipeManager::NotificationKind, 0)
        ->SetTag(stale().release());
    upload->GetUploadAttr().formatNameSource = rnsTolvinString;
    upload->GetUploadAttr().formatNameTag = stale();
    upload->GetUploadAttr().destNameTag = stale();
    upload->GetDownloadAttr().nameTag = stale();
    auto* download = new TRecipeManager;
    download->SetKind(TRecipeManager::Download);
    download->GetTrigger()->SetTag(stale().release());
    download->GetDownloadAttr().nameTag = stale();
    Project.RecipeManagers->AddDownload(download);
    Project.RecipeManagers->AddUpload(upload);
    auto* point = NewAlarmPoint(1, stale().release());
    point->SetWideName(L"Overflow");
    Project.AlarmPoints->AddAlarmPoint(point);
    TFileAccess& alarmLog = Project.AlarmingSetup->GetLogFile();
    alarmLog.fileNameSource = lfFromString;
    alarmLog.fileNameTag = stale();
    // A log counting its samples does not use its stop trigger.
    auto* log = new THistoricLog;
    log->SetName(L"Tank");
    log->SetStopMode(THistoricLog::StopAfterSamples);
    auto logPoint = std::make_unique<THistoricLogPoint>(0);
    logPoint->SetTag(stale().release());
    log->AddPoint(std::move(logPoint));
    log->GetTrigger(THistoricLog::StartTriggerKey)->SetTag(stale().release());
    log->GetTrigger(THistoricLog::StopTriggerKey)->SetTag(stale().release());
    log->GetLogFile().fileNameSource = lfFromString;
    log->GetLogFile().fileNameTag = stale();
    Project.HistoricLogs->Add(log);
    auto* snapshot = new TSnapshotDO;
    snapshot->SetName(L"Daily");
    for (const int key : {TSnapshotDO::StartTriggerKey, TSnapshotDO::StopTriggerKey}) {
        auto trigger = std::make_unique<TTrigger>(key);
        trigger->SetTag(stale().release());
        snapshot->GetOrCreateInterface().SetOtherObject(trigger.release());
    }
    Project.Snapshots->Add(snapshot);

    auto dialog = Open({});
    RunToEnd(*dialog);

    EXPECT_EQ(Locations(*dialog),
              (std::vector<std::string>{
                  "Historical Log - Historical Log Tank",
                  "Historical Log - Historical Log Tank, Start Trigger",
                  "Historical Log - Historical Log Tank, File Name Tag",
                  "Snapshots - Snapshot Daily, Start Trigger",
                  "Snapshots - Snapshot Daily, Stop Trigger",
                  "Applications - Applications, Append String Tag",
                  "Applications - Applications, Notification",
                  "Applications - Applications, Trigger",
                  "Sounds - Sounds, Start Trigger",
                  "Sounds - Sounds, Stop Trigger",
                  "Window State - Windows, Trigger",
                  "Recipes - Recipes, Notification",
                  "Recipes - Recipes, Trigger",
                  "Recipes - Recipes, Format File Name from Control Engine",
                  "Recipes - Recipes, Trigger",
                  "Recipes - Recipes, File Name from Control Enginer",
                  "Alarm Points\r\n\tAlarm Point Overflow",
                  "Alarming Setup File Logging, File Name from Controller",
              }));
    EXPECT_EQ(18, dialog->GetCorrections());
}

// An alarm point's records: its value tag, then each notification, the
// enable condition and each limit tag that is switched on and configured,
// named by its place in the point as the results file has always named it.
// A point whose other places are switched off, or whose switched-on limit
// tag is not configured, gives the record of its value tag alone.
TEST_F(AutoCorrectTagsDialogTest, AlarmPointRecordsNameEachPlaceOfThePoint)
{
    const auto stale = [] { return BoundTag(Plant, itInteger, "OLD_LEVEL", 10); };
    const auto bindAll = [&](TAlarmPoint& point, bool on) {
        for (TDynAttrNotification* notification :
             {&point.AckNotification, &point.AlarmNotification, &point.ClearNotification}) {
            notification->SetTag(stale().release());
            if (on)
                notification->Enable();
        }
        point.ConditionTag.Assign(stale().get());
        point.Settings.AlwaysEnabled = on ? 0 : 1;
        for (int limit = 0; limit < TAlarmPoint::LimitCount; ++limit) {
            point.GetLimitTag(limit).Assign(stale().get());
            point.Settings.UseLimitTag[std::size_t(limit)] = on ? 1 : 0;
        }
    };
    TAlarmPoint* overflow = NewAlarmPoint(1, stale().release());
    overflow->SetWideName(L"Overflow");
    bindAll(*overflow, true);
    Project.AlarmPoints->AddAlarmPoint(overflow);
    TAlarmPoint* quiet = NewAlarmPoint(2, stale().release());
    quiet->SetWideName(L"Quiet");
    bindAll(*quiet, false);
    quiet->GetLimitTag(TAlarmPoint::HiHiLimit).objectId = TQuelan200Tag::NoIndex;
    quiet->Settings.UseLimitTag[TAlarmPoint::HiHiLimit] = 1;
    Project.AlarmPoints->AddAlarmPoint(quiet);

    auto dialog = Open({});
    RunToEnd(*dialog);

    const std::string place = "Alarm Points\r\n\tAlarm Point Overflow";
    EXPECT_EQ(Locations(*dialog),
              (std::vector<std::string>{
                  place,
                  place + ", Ack Notification",
                  place + ", Alarm Notification",
                  place + ", Alarm Clear",
                  place + ", Enable Condition Tag",
                  place + ", HiHi Value Tag",
                  place + ", Hi Valuel Tag",
                  place + ", Lo Value Tag",
                  place + ", LoLo Valuel Tag",
                  "Alarm Points\r\n\tAlarm Point Quiet",
              }));
    EXPECT_EQ(10, dialog->GetCorrections());
}

// A controller-status point keeps the name of the engine it watches: the
// engine's new name replaces an old one, which the project must save though
// no tag was corrected. Other points keep what they hold.
TEST_F(AutoCorrectTagsDialogTest, AControllerStatusPointTakesItsEnginesNewName)
{
    const auto watching = [&](int id, int type) {
        TAlarmPoint* point = NewAlarmPoint(id, nullptr);
        point->SetType(type);
        point->ControllerName = TVantikString("OLD PLANT");
        point->ControllerId = Plant;
        Project.AlarmPoints->AddAlarmPoint(point);
        return point;
    };
    const TAlarmPoint* status = watching(1, TAlarmPointState::ControllerType);
    const TAlarmPoint* value = watching(2, TAlarmPointState::ValueType);
    Project.ClearModified();

    auto dialog = Open({});
    RunToEnd(*dialog);

    EXPECT_STREQ(status->ControllerName.GetText(), "PLANT");
    EXPECT_STREQ(value->ControllerName.GetText(), "OLD PLANT");
    EXPECT_EQ(1, Project.Modified);
    EXPECT_EQ(0, dialog->GetCorrections());
    EXPECT_TRUE(Locations(*dialog).empty());
}

// A whole run: the header, the window's record, the summary; WordPad opens
// the file by the system's path, quoted; No to the question runs nothing.
// Nothing is written to a window file: the changed hidden window stays
// loaded and modified, the unchanged one is let go of.
TEST_F(AutoCorrectTagsDialogTest, RunCorrectsWindowsWritesNoWindowFileAndEndsWithTheSummary)
{
    TConDrawWindow& changed = AddWindow(
        L"Changed", 1, {TaggedRectangle(BoundTag(Plant, itInteger, "OLD_LEVEL", 10))}, false);
    TConDrawWindow& unchanged = AddWindow(
        L"Unchanged", 2, {TaggedRectangle(BoundTag(Plant, itInteger, "SPEED", 20))}, false);
    auto dialog = Open({&changed, &unchanged});
    RunToEnd(*dialog);

    const std::string results = Results(*dialog);
    EXPECT_EQ(0u,
              results.find("Title:   Daskel AutoCorrect Tags Results File\r\nProject: "
                           + Folder.In("Plant.UUI") + "\r\nFile:    " + dialog->GetResultsPath()
                           + "\r\nDate:    "));
    EXPECT_NE(std::string::npos,
              results.find("Comment: This file is not deleted automatically. \r\n         Summary "
                           "information is provided at the end of this file.\r\n"));
    EXPECT_NE(std::string::npos, results.find("\tLocation: Window - Changed, "));
    EXPECT_NE(std::string::npos,
              results.find("\r\n\r\n" + std::string(51, '-')
                           + "\r\n\tNumber of tags changed: 1\r\n\tNumber of tags not found: "
                             "0\r\n\tNumber of tags index into tables out of bounds: 0\r\n\r\n"));
    EXPECT_STREQ("LEVEL", TagOf(*changed.GetContents()->At(0)).GetName());

    EXPECT_TRUE(changed.IsLoaded());
    EXPECT_NE(0, changed.IsModified());
    EXPECT_FALSE(unchanged.IsLoaded());
    EXPECT_EQ(0, unchanged.IsModified());
    EXPECT_EQ(1, Project.Modified);
    EXPECT_EQ(std::set<std::string>(
                  {"Plant.idb", dialog->GetResultsPath().substr(Folder.Path().size() + 1)}),
              Folder.Entries());

    ASSERT_EQ(1u, Launches.Calls().size());
    EXPECT_NE(std::wstring::npos, Launches.Calls()[0].Application.find(L"\\write.exe"));
    EXPECT_EQ(L"\"" + Launches.Calls()[0].Application + L"\" \"" + Widen(dialog->GetResultsPath())
                  + L"\"",
              Launches.Calls()[0].CommandLine);
    ASSERT_EQ(1u, Boxes.Calls().size());
    EXPECT_EQ(L"AutoCorrect Tags Finished", Boxes.Calls()[0].Caption);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), Boxes.Calls()[0].Flags & 0xFF);
    EXPECT_TRUE(Frame.Commands.empty());
}

// Cancel while windows remain: no summary, no WordPad, and the question;
// Yes sends the frame the Regenerate command. Enter never closes the
// dialog.
TEST_F(AutoCorrectTagsDialogTest, CancelDuringTheWindowsEndsWithoutSummaryAndAsksToRegenerate)
{
    TConDrawWindow& first = AddWindow(
        L"First", 1, {TaggedRectangle(BoundTag(Plant, itInteger, "OLD_LEVEL", 10))}, true);
    TConDrawWindow& second = AddWindow(L"Second", 2, {}, true);
    MessageBoxRecorder yes{{IDYES}};
    auto dialog = Open({&first, &second});
    dialog->EvTimer(TAutoCorrectTagsDialog::TimerId);
    EXPECT_EQ(TAutoCorrectTagsDialog::WindowsStage, dialog->GetStage());
    SendMessageA(dialog->GetHandle(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsWindow(dialog->GetHandle()));

    SendMessageA(dialog->GetHandle(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(std::string::npos, Results(*dialog).find("Number of tags changed"));
    EXPECT_TRUE(Launches.Calls().empty());
    ASSERT_EQ(1u, yes.Calls().size());
    EXPECT_EQ(L"Do you want to run the 'Tools->Regenerate IO Scanner Tags' command to make sure "
              L"that changes are reflected in the scanner tag names?",
              yes.Calls()[0].Text);
    EXPECT_EQ(std::vector<UINT>{CM_REGENERATE_SCANNER_TAGS}, Frame.Commands);
}

// More than 8000 GDI objects after a changed window: the message, and the
// run ends early with the summary; the second window is never read.
TEST_F(AutoCorrectTagsDialogTest, GdiGuardStopsEarlyWithTheSummary)
{
    TConDrawWindow& first = AddWindow(
        L"First", 1, {TaggedRectangle(BoundTag(Plant, itInteger, "OLD_LEVEL", 10))}, true);
    TConDrawWindow& second = AddWindow(
        L"Second", 2, {TaggedRectangle(BoundTag(Plant, itInteger, "OLD_LEVEL", 10))}, true);
    Resources.GdiObjects = 8001;
    auto dialog = Open({&first, &second});
    dialog->EvTimer(TAutoCorrectTagsDialog::TimerId);
    EXPECT_TRUE(dialog->IsStopped());
    EXPECT_TRUE(dialog->IsComplete());
    dialog->EvTimer(TAutoCorrectTagsDialog::TimerId);
    dialog->CmCancel();
    EXPECT_STREQ("OLD_LEVEL", TagOf(*second.GetContents()->At(0)).GetName());
    EXPECT_NE(std::string::npos, Results(*dialog).find("\tNumber of tags changed: 1\r\n"));
    ASSERT_EQ(2u, Boxes.Calls().size());
    EXPECT_EQ(L"AutoCorrect Tags", Boxes.Calls()[0].Caption);
    EXPECT_EQ(0u, Boxes.Calls()[0].Text.find(L"Windows is running low on available GDI resources"));
}

// With no window chosen the first step is the lists'; without strategy
// files, or with one missing, the run is aborted before it starts.
TEST_F(AutoCorrectTagsDialogTest, NoWindowGoesToTheListsAndMissingStrategiesAbort)
{
    {
        auto dialog = Open({});
        EXPECT_EQ(TAutoCorrectTagsDialog::HistoricLogsStage, dialog->GetStage());
        dialog->CmCancel();
    }
    Engines.Engines.FindById(Plant)->SetStrategyFile(Folder.In("Gone.idb").c_str());
    MessageBoxRecorder boxes;
    auto dialog = Open({});
    ASSERT_FALSE(boxes.Calls().empty());
    EXPECT_EQ(L"Strategy file not found: " + Widen(Folder.In("Gone.idb")) + L"\n\n",
              boxes.Calls()[0].Text);
    EXPECT_EQ(L"AutoCorrect Tags Aborted", boxes.Calls()[0].Caption);
    EXPECT_EQ(UINT(MB_OK | MB_ICONEXCLAMATION), boxes.Calls()[0].Flags & 0xFF);
}

// The aborts of the set-up: each message under "AutoCorrect Tags Aborted",
// then the posted Cancel ends the run without a summary or WordPad and
// still asks the regenerate question.
TEST_F(AutoCorrectTagsDialogTest, SetupAbortsWithTheirMessages)
{
    const std::string fallback = Folder.In("~VantikTag.txt");
    const struct {
        const char* What;
        bool Strategy;
        FileFault Fault;
        std::function<std::string(const TAutoCorrectTagsDialog&)> Text;
    } cases[] = {
        {"no strategy file",
         false,
         {},
         [](const TAutoCorrectTagsDialog&) { return "No strategy files to check against"; }},
        {"results file not made",
         true,
         {1, ERROR_ACCESS_DENIED, CreateStep, true},
         [&](const TAutoCorrectTagsDialog&) {
             return "Could not create a file for results \n" + fallback;
         }},
        {"header not written",
         true,
         {1, ERROR_DISK_FULL, WriteStep},
         [](const TAutoCorrectTagsDialog& dialog) {
             return "Could not write to Results File: \n" + dialog.GetResultsPath();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Engines.Engines.FindById(Plant)->SetStrategyFile(c.Strategy ? Folder.In("Plant.idb").c_str()
                                                                    : "");
        MessageBoxRecorder boxes({IDOK, IDNO});
        FailingFileOperations operations(c.Fault);
        std::unique_ptr<TAutoCorrectTagsDialog> dialog;
        {
            const InstalledFileOperations installed(operations);
            dialog = Open({});
        }
        EXPECT_EQ(c.Fault.At != 0, operations.Failed());
        ASSERT_EQ(1u, boxes.Calls().size());
        EXPECT_EQ(Widen(c.Text(*dialog)), boxes.Calls()[0].Text);
        EXPECT_EQ(L"AutoCorrect Tags Aborted", boxes.Calls()[0].Caption);
        EXPECT_EQ(UINT(MB_OK | MB_ICONEXCLAMATION), boxes.Calls()[0].Flags & 0xFF);
        Pump();
        EXPECT_TRUE(dialog->IsStopped());
        EXPECT_FALSE(IsWindow(dialog->GetHandle()));
        ASSERT_EQ(2u, boxes.Calls().size());
        EXPECT_EQ(L"AutoCorrect Tags Finished", boxes.Calls()[1].Caption);
        EXPECT_TRUE(Launches.Calls().empty());
        EXPECT_FALSE(FileExists(fallback.c_str()));
    }
}

// A record that cannot be written ends the run at once, without summary or
// WordPad, even in the last stage, which would otherwise complete the run.
TEST_F(AutoCorrectTagsDialogTest, RecordWriteFailureEndsTheRunWithoutSummary)
{
    TFileAccess& log = Project.AlarmingSetup->GetLogFile();
    log.fileNameSource = lfFromString;
    log.fileNameTag = BoundTag(Plant, itInteger, "OLD_LEVEL", 10);
    auto dialog = Open({});
    while (dialog->GetStage() != TAutoCorrectTagsDialog::AlarmingSetupStage)
        dialog->EvTimer(TAutoCorrectTagsDialog::TimerId);
    const std::string before = Results(*dialog);

    MessageBoxRecorder boxes({IDOK, IDNO});
    FailingFileOperations operations({1, ERROR_DISK_FULL, WriteStep});
    {
        const InstalledFileOperations installed(operations);
        dialog->EvTimer(TAutoCorrectTagsDialog::TimerId);
    }
    EXPECT_TRUE(dialog->IsStopped());
    EXPECT_STREQ("LEVEL", log.fileNameTag->GetName());
    ASSERT_EQ(1u, boxes.Calls().size());
    EXPECT_EQ(L"Result file error", boxes.Calls()[0].Text);
    EXPECT_EQ(L"Error writing to Results File", boxes.Calls()[0].Caption);
    Pump();
    EXPECT_FALSE(IsWindow(dialog->GetHandle()));
    ASSERT_EQ(2u, boxes.Calls().size());
    EXPECT_EQ(L"AutoCorrect Tags Finished", boxes.Calls()[1].Caption);
    EXPECT_EQ(std::string::npos, Results(*dialog).find("Number of tags changed"));
    EXPECT_TRUE(Launches.Calls().empty());
}

// A tag of a high-density module is checked by address, not against the
// strategy: its engine's address, or that of one of the I/O units, must be
// in the tag's item address. The units are read from the engine's strategy
// only when none is known yet.
TEST_F(AutoCorrectTagsDialogTest, HighDensityModuleTagsAreCheckedByAddress)
{
    TestEngines definitions;
    const std::string line = definitions.Define("10.0.0.1", "", 0, 0, 0);
    constexpr int Line = 4;
    constexpr int Gone = 77;
    Engines.AddEngine(line.c_str(), Line);
    constexpr std::uint32_t Rack = 0x0A000009; // 10.0.0.9
    const struct {
        const char* What;
        int Engine;
        const char* EngineName;
        const char* Address;
        bool RackKnown;
        bool NotFound;
        int EngineAfter;
        int StrategyReads;
    } cases[] = {
        {"engine's address", Line, "", "HDM/10.0.0.1/3", false, false, Line, 0},
        {"engine found by its name", Gone, line.c_str(), "HDM/10.0.0.1/3", false, false, Line, 0},
        {"a known unit's address", Line, "", "HDM/10.0.0.9/3", true, false, Line, 0},
        {"no unit known", Line, "", "HDM/10.0.0.9/3", false, true, Line, 1},
        {"no such engine", Gone, "NOWHERE", "HDM/10.0.0.1/3", false, true, Gone, 0},
        {"engine without address", Plant, "", "HDM/10.0.0.1/3", true, true, Plant, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        GetUnitTable().Clear();
        if (c.RackKnown) {
            GetUnitTable().Add("RACK", "");
            GetUnitTable().AddAddress(Rack);
        }
        Engines.Strategies.Prompts.clear();
        auto tag = BoundTag(c.Engine, itHighDensityDigitalModules, "HDM1", 500);
        tag->SetEngineName(c.EngineName);
        tag->SetItemAddress(c.Address);
        auto dialog = Open({});
        const std::string before = Results(*dialog);
        dialog->CheckTag("Window - Main, Rectangle at 10,15, DynAttrColor", tag.get());
        const std::string record = Results(*dialog).substr(before.size());
        EXPECT_EQ(c.NotFound ? 1 : 0, dialog->GetNotFound());
        EXPECT_EQ(0, dialog->GetCorrections());
        EXPECT_EQ(
            c.NotFound,
            record.rfind("\r\n\r\nTag not found in strategy (cannot correct): \r\n\tTag name: ", 0)
                == 0)
            << record;
        EXPECT_EQ(c.EngineAfter, tag->engineId);
        EXPECT_EQ(std::size_t(c.StrategyReads), Engines.Strategies.Prompts.size());
        dialog->CmCancel();
    }
    GetUnitTable().Clear();
}
