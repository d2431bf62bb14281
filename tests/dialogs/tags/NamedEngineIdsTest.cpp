// The engine ids a project names: every kind of place the AutoCorrect walk
// reaches hands its engine on, also a place the run leaves alone (a group's
// member where groups are not searched, an XY plot's value, a stop trigger
// not used, a notification switched off); status attributes and
// controller-status points count by their ids; an unconfigured tag names
// none. A hidden window not in memory is read for the walk and let go.

#include "dialogs/tags/NamedEngineIds.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManager.h"
#include "recipes/RecipeManagerList.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "tags/ItemTypes.h"
#include "trends/HistoricLog.h"
#include "trends/HistoricLogList.h"
#include "trends/XYPlot.h"

#include "support/ActiveWindowFrame.h"
#include "support/AlarmPointTesting.h"
#include "support/CommandRecordingFrame.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScopedSingleton.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace testing_support;

namespace {

// The tag of a deleted engine's item.
TQuelan200Tag* DeletedEngineTag(int engineId)
{
    return BoundTag(engineId, itInteger, "nInt2", 2).release();
}

TRectangle* FilledRectangle(TTag* tag)
{
    auto* fill = new TDynAttrColor(FillColorKind);
    fill->SetTag(tag);
    auto* rectangle = new TRectangle(10, 10, 40, 30, 1);
    rectangle->GetOrCreateInterface().SetEngineAttr(fill);
    return rectangle;
}

// A project with a frame for its windows.
struct NamedIdsProject {
    NamedIdsProject()
    {
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        EXPECT_TRUE(Frame.Create());
    }

    // A hidden window of the project holding the graphics, in memory.
    TConDrawWindow& AddWindow(int id, std::initializer_list<TGraphic*> graphics)
    {
        const auto properties = WindowPropertiesFor(L"Window", id);
        auto* window = new TConDrawWindow(&Frame, properties.get());
        Project.Drawings->Add(window);
        EXPECT_TRUE(window->Create());
        window->MarkContentsLoaded();
        for (TGraphic* graphic : graphics)
            window->GetContents()->Add(graphic);
        return *window;
    }

    TempFolder Folder{"named-engines"};
    ActiveWindowFrame EditorFrameState;
    ScopedSingleton<TEditorFrame, EditorFrame, SetEditorFrame> Registered{EditorFrameState};
    CommandRecordingFrame Frame{"Named engines test frame"};
    // Its windows go before the frame.
    TConProject Project;
    MessageBoxRecorder Boxes;
};

} // namespace

TEST(NamedEngineIds, EveryPlaceNamesItsEngine)
{
    const struct {
        const char* What;
        std::function<void(NamedIdsProject&)> Give;
        std::set<int> Named;
    } cases[] = {
        {"a graphic's attribute",
         [](NamedIdsProject& t) { t.AddWindow(1, {FilledRectangle(DeletedEngineTag(7))}); },
         {7}},
        {"a group's member, groups not searched",
         [](NamedIdsProject& t) {
             t.Project.SetSearchGroupedObjects(0);
             auto* group = new TPicture(1);
             group->Add(FilledRectangle(DeletedEngineTag(7)));
             t.AddWindow(1, {group});
         },
         {7}},
        {"an XY plot's value",
         [](NamedIdsProject& t) {
             auto* plot = new TXYPlot(nullptr, 200, 10, 320, 100, 1);
             plot->GetPenXValue(2)->SetTag(DeletedEngineTag(7));
             t.AddWindow(1, {plot});
         },
         {7}},
        {"a status attribute's engines",
         [](NamedIdsProject& t) {
             auto* status = new TDynAttrInputContStat(ContStatKind);
             status->engineIds = {7, 9};
             auto* watched = new TRectangle(60, 10, 100, 50, 1);
             watched->GetOrCreateInterface().SetEngineAttr(status);
             t.AddWindow(1, {watched});
         },
         {7, 9}},
        {"an alarm point's notification switched off",
         [](NamedIdsProject& t) {
             TAlarmPoint* point = NewAlarmPoint(1, DeletedEngineTag(3));
             point->AlarmNotification.SetTag(DeletedEngineTag(7));
             t.Project.AlarmPoints->AddAlarmPoint(point);
         },
         {3, 7}},
        {"a controller-status point",
         [](NamedIdsProject& t) {
             TAlarmPoint* point = NewAlarmPoint(1, nullptr);
             point->SetType(TAlarmPointState::ControllerType);
             point->ControllerId = 7;
             t.Project.AlarmPoints->AddAlarmPoint(point);
         },
         {7}},
        {"a historic log's stop trigger it does not use",
         [](NamedIdsProject& t) {
             auto* log = new THistoricLog;
             log->SetName(L"Tank");
             log->SetStopMode(THistoricLog::StopAfterSamples);
             log->GetTrigger(THistoricLog::StopTriggerKey)->SetTag(DeletedEngineTag(7));
             t.Project.HistoricLogs->Add(log);
         },
         {7}},
        {"a window manager's trigger",
         [](NamedIdsProject& t) {
             t.Project.WindowManagers.Install(std::make_unique<TWindowManagerList>());
             auto* manager = new TWindowManager;
             manager->GetTrigger()->SetTag(DeletedEngineTag(7));
             t.Project.WindowManagers->Add(manager);
         },
         {7}},
        {"a recipe download manager's trigger",
         [](NamedIdsProject& t) {
             auto* manager = new TRecipeManager;
             manager->SetKind(TRecipeManager::Download);
             manager->GetTrigger()->SetTag(DeletedEngineTag(7));
             t.Project.RecipeManagers->AddDownload(manager);
         },
         {7}},
        {"an unconfigured tag",
         [](NamedIdsProject& t) {
             t.AddWindow(1, {FilledRectangle(BoundTag(7, itInteger, "nInt2").release())});
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        NamedIdsProject test;
        c.Give(test);
        EXPECT_EQ(NamedEngineIds(test.Project), c.Named);
    }
}

// A window whose contents are not in memory is read from its file for the
// walk and let go again.
TEST(NamedEngineIds, AWindowNotInMemoryIsReadAndLetGo)
{
    NamedIdsProject test;
    TConDrawWindow& window = test.AddWindow(4, {FilledRectangle(DeletedEngineTag(5))});
    ASSERT_NE(test.Project.WriteWindowFile(&window), 0);
    window.UnloadContents();
    ASSERT_FALSE(window.IsLoaded());

    EXPECT_EQ(NamedEngineIds(test.Project), std::set<int>{5});
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_TRUE(test.Boxes.Calls().empty());
}
