// The window-binding passes that contents run when they reach a new draw
// window, and the engine passes of an imported window: which graphics each
// reaches (groups entered or not), what it binds, and the engines gathered
// and remapped.

#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "dynattr/TableDynAttr.h"
#include "editor/WindowBindingPasses.h"
#include "shapes/PNG.h"
#include "tags/ItemTypes.h"
#include "trends/SuperTrend.h"
#include "trends/XYPlot.h"
#include "trends/XYValue.h"

#include "editor/DrawWindowTesting.h"
#include "support/AlarmPointTesting.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace editor_testing;
using namespace testing_support;

namespace {

class WindowBindingPasses : public DrawWindowTest {
  protected:
    // A group holding the graphic, inside the window's contents.
    static TPicture* GroupOf(TConDrawWindow& window, TGraphic* graphic)
    {
        auto* group = new TPicture(1);
        group->Add(graphic);
        window.GetContents()->Add(group);
        return group;
    }
};

// Top-level alarm windows, tables and SuperTrends join the new window and
// its registers; buttons, PID buttons and combo boxes get their controls
// there even inside groups, while a grouped alarm window stays unattached.
TEST_F(WindowBindingPasses, AttachPassesBindTopLevelGraphicsAndGroupedControls)
{
    AlarmProject project;
    auto* point = AddWithItsId(project.AlarmPoints, new TAlarmPoint(7));
    auto target = MakeWindow(2);
    TPicture& contents = *target->GetContents();

    // Read from a file, the graphics have no window yet.
    auto* alarm = new TAlarm(nullptr, 10, 10, 150, 90, 1);
    alarm->AddAlarmPoint(point);
    contents.Add(alarm);
    auto* groupedAlarm = new TAlarm(nullptr, 10, 10, 150, 90, 1);
    GroupOf(*target, groupedAlarm);
    auto* table = new TTable(nullptr, 0, 0, 200, 100, 1);
    contents.Add(table);
    auto* trend = new TSuperTrend(0, 0, 200, 200, 1);
    contents.Add(trend);
    auto* button = new TButtonGraphic(nullptr, 0, 0, 60, 20, 1);
    GroupOf(*target, button);
    auto* topButton = new TButtonGraphic(nullptr, 0, 30, 60, 50, 1);
    contents.Add(topButton);
    auto* combo = new TDACombo(nullptr, 0, 60, 100, 80, 1);
    GroupOf(*target, combo);

    RunWindowPasses(contents, *target,
                    {&AttachSuperTrend, &AttachTable, &AttachAlarm, &AttachButtons, &AttachCombos});

    EXPECT_TRUE(project.AlarmWindows.Contains(alarm));
    EXPECT_NE(alarm->GetListView(), nullptr);
    EXPECT_EQ(point->GetAlarmWindowIds(), (std::vector<int>{alarm->GetAlarmWindowId()}));
    EXPECT_FALSE(project.AlarmWindows.Contains(groupedAlarm));
    EXPECT_EQ(groupedAlarm->GetListView(), nullptr);
    EXPECT_NE(table->GetListView(), nullptr);
    EXPECT_EQ(GetParent(table->GetListView()), target->GetHandle());
    EXPECT_EQ(table->GetWindowId(), 2);
    EXPECT_EQ(trend->GetWindowId(), 2);
    EXPECT_EQ(project.SuperTrends.GetCount(), 1);
    for (HWND control :
         {button->GetControlHandle(), topButton->GetControlHandle(), combo->GetControlHandle()}) {
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetParent(control), target->GetHandle());
    }
    EXPECT_EQ(button->GetOwnerWindow(), target.get());
    EXPECT_EQ(combo->GetOwnerWindow(), target.get());
}

// Unlinking takes the window's id off its alarm points and nothing else.
TEST_F(WindowBindingPasses, UnlinkAlarmTakesTheIdOffTheAlarmPoints)
{
    AlarmProject project;
    auto* point = AddWithItsId(project.AlarmPoints, new TAlarmPoint(7));
    auto window = MakeWindow(1);
    auto* alarm = new TAlarm(window.get(), 10, 10, 150, 90, 1);
    alarm->AddAlarmPoint(point);
    window->GetContents()->Add(alarm);
    RunWindowPasses(*window->GetContents(), *window, {&AttachAlarm});
    ASSERT_EQ(point->GetAlarmWindowIds().size(), 1u);

    window->GetContents()->ForEach(&UnlinkAlarm, nullptr);

    EXPECT_TRUE(point->GetAlarmWindowIds().empty());
    EXPECT_TRUE(project.AlarmWindows.Contains(alarm));
}

// A copy still registered under its original's id registers under a new
// one; the plain pass keeps the id it has.
TEST_F(WindowBindingPasses, SuperTrendPassesKeepOrRenewTheId)
{
    AlarmProject project;
    auto window = MakeWindow(3);
    auto* original = new TSuperTrend(0, 0, 200, 200, 1);
    window->GetContents()->Add(original);
    RunWindowPasses(*window->GetContents(), *window, {&AttachSuperTrend});
    const int firstId = original->GetSuperTrendId();
    ASSERT_GE(firstId, 0);

    auto copyWindow = MakeWindow(4);
    auto* copy = static_cast<TSuperTrend*>(original->Clone());
    copyWindow->GetContents()->Add(copy);
    RunWindowPasses(*copyWindow->GetContents(), *copyWindow, {&AttachSuperTrendWithNewId});

    EXPECT_EQ(original->GetSuperTrendId(), firstId);
    EXPECT_NE(copy->GetSuperTrendId(), firstId);
    EXPECT_GE(copy->GetSuperTrendId(), 0);
    EXPECT_EQ(copy->GetWindowId(), 4);
    EXPECT_EQ(project.SuperTrends.GetCount(), 2);
}

// Pictures take the window; only top-level ones, and only top-level
// SuperTrends are collected, each without its id.
TEST_F(WindowBindingPasses, PicturePassesAndTheSuperTrendCollectionStayAtTheTop)
{
    auto window = MakeWindow(5);
    TPicture& contents = *window->GetContents();
    auto* png = new TPNG;
    contents.Add(png);
    auto* groupedPng = new TPNG;
    GroupOf(*window, groupedPng);
    auto* trend = new TSuperTrend(0, 0, 200, 200, 1);
    trend->SetSuperTrendId(9);
    contents.Add(trend);
    auto* groupedTrend = new TSuperTrend(0, 0, 200, 200, 1);
    groupedTrend->SetSuperTrendId(10);
    GroupOf(*window, groupedTrend);

    RunWindowPasses(contents, *window, {&AttachMetafile, &AttachAnimatedPicture});
    const std::vector<TSuperTrend*> collected = CollectContentsSuperTrends(contents);

    EXPECT_EQ(png->GetWindow(), window.get());
    EXPECT_EQ(groupedPng->GetWindow(), nullptr);
    EXPECT_EQ(collected, std::vector<TSuperTrend*>{trend});
    EXPECT_EQ(trend->GetSuperTrendId(), -1);
    EXPECT_EQ(groupedTrend->GetSuperTrendId(), 10);
}

// The one list that binds contents reaching a new window: XY plots and
// pictures take the window (a plot its id) at the top and inside groups,
// the SuperTrend registers under its own id or a new one as asked, and the
// controls stand in the window.
TEST_F(WindowBindingPasses, TheContentsListBindsPlotsPicturesSuperTrendsAndControls)
{
    AlarmProject project;
    for (const TSuperTrendIds ids : {TSuperTrendIds::Kept, TSuperTrendIds::New}) {
        SCOPED_TRACE(ids == TSuperTrendIds::Kept ? "kept" : "new");
        auto window = MakeWindow(6);
        TPicture& contents = *window->GetContents();
        auto* plot = new TXYPlot(nullptr, 0, 0, 100, 100, 1);
        contents.Add(plot);
        auto* groupedPlot = new TXYPlot(nullptr, 0, 0, 100, 100, 1);
        GroupOf(*window, groupedPlot);
        auto* groupedPng = new TPNG;
        GroupOf(*window, groupedPng);
        auto* trend = new TSuperTrend(0, 0, 200, 200, 1);
        trend->SetSuperTrendId(12);
        contents.Add(trend);
        auto* button = new TButtonGraphic(nullptr, 0, 0, 60, 20, 1);
        GroupOf(*window, button);

        AttachContentsToWindow(*window, ids);

        EXPECT_EQ(plot->GetWindow(), window.get());
        EXPECT_EQ(plot->GetWindowId(), 6);
        EXPECT_EQ(groupedPlot->GetWindow(), window.get());
        EXPECT_EQ(groupedPng->GetWindow(), window.get());
        EXPECT_EQ(trend->GetWindowId(), 6);
        EXPECT_EQ(trend->GetSuperTrendId() == 12, ids == TSuperTrendIds::Kept);
        EXPECT_GE(trend->GetSuperTrendId(), 0);
        ASSERT_NE(button->GetControlHandle(), nullptr);
        EXPECT_EQ(GetParent(button->GetControlHandle()), window->GetHandle());
    }
}

// The engines of an imported window: every place a graphic keeps tags,
// inside groups too, only configured tags of enabled attributes; one entry
// per engine id, in id order, with the name the first tag held.
class WindowEnginePasses : public WindowBindingPasses {
  protected:
    static constexpr int ImportedA = 11;
    static constexpr int ImportedB = 12;
    static constexpr int ImportedC = 13;
    static constexpr int Unmapped = 14;
    static constexpr int Disabled = 15;

    WindowEnginePasses()
    {
        Lists.AddEngine("PUMPS", 1);
        Lists.AddEngine("VALVES", 2);
    }

    TQuelan200Tag* Tag(int engineId, const char* engineName)
    {
        auto tag = BoundTag(engineId, itInteger, "Level", 40);
        tag->SetEngineName(engineName);
        Tags.push_back(tag.get());
        return tag.release();
    }
    TDynAttrVisibleBlink* Attribute(int engineId, const char* engineName)
    {
        auto* attribute = new TDynAttrVisibleBlink;
        attribute->SetTag(Tag(engineId, engineName));
        return attribute;
    }
    TRectangle* Bound(int engineId, const char* engineName)
    {
        auto* rectangle = new TRectangle(0, 0, 10, 10, 1);
        rectangle->GetOrCreateInterface().SetEngineAttr(Attribute(engineId, engineName));
        return rectangle;
    }

    // Contents with a tag in every place: a rectangle, a group's own
    // attribute and its nested member's, a SuperTrend's pen, an XY plot's
    // pen, a table's column, a combo box's entry; a disabled attribute and
    // an unconfigured tag beside them.
    std::unique_ptr<TConDrawWindow> EveryPlace()
    {
        auto window = MakeWindow(1);
        TPicture& contents = *window->GetContents();
        contents.Add(Bound(ImportedB, "B"));
        auto* inner = new TPicture(1);
        inner->Add(Bound(ImportedC, "C"));
        auto* outer = new TPicture(1);
        outer->Add(inner);
        outer->GetOrCreateInterface().SetEngineAttr(Attribute(ImportedA, "A"));
        contents.Add(outer);
        auto* trend = new TSuperTrend(0, 0, 100, 100, 1);
        trend->GetPen(2).SetTag(Tag(ImportedA, "A (pen)"));
        trend->GetPen(3).SetTag(new TQuelan200Tag);
        contents.Add(trend);
        auto* plot = new TXYPlot(nullptr, 0, 0, 100, 100, 1);
        plot->GetPenYValue(1)->SetTag(Tag(Unmapped, "U"));
        contents.Add(plot);
        auto* table = new TTable(window.get(), 0, 0, 200, 100, 1);
        TTableDynAttr column(table);
        column.SetTag(Tag(ImportedC, "C"));
        table->SetColumn(4, &column);
        Tags.back() = static_cast<TQuelan200Tag*>(table->GetTableDynAttr(4)->GetTag());
        contents.Add(table);
        auto* combo = new TDACombo(window.get(), 0, 0, 100, 20, 1);
        auto item = std::make_unique<TStringDynamicObject>(L"Open");
        item->GetOrCreateInterface().SetEngineAttr(Attribute(ImportedB, "B"));
        combo->AddItem(std::move(item));
        contents.Add(combo);
        TRectangle* off = Bound(Disabled, "D");
        DisabledTag = Tags.back();
        off->GetInterface()->ForEachObject([](TDynamicAttr* attr, void*) { attr->Disable(); },
                                           nullptr);
        contents.Add(off);
        return window;
    }

    static std::vector<int> EnginesOf(const std::vector<TQuelan200Tag*>& tags)
    {
        std::vector<int> engines;
        for (const TQuelan200Tag* tag : tags)
            engines.push_back(tag->engineId);
        return engines;
    }

    TagTextEngines Lists;
    std::vector<TQuelan200Tag*> Tags;
    TQuelan200Tag* DisabledTag = nullptr;
};

TEST_F(WindowEnginePasses, CollectionOffersEveryPlaceOncePerEngineInIdOrder)
{
    auto window = EveryPlace();

    const TEngineNames engines = CollectContentsEngines(*window->GetContents());

    EXPECT_EQ(
        engines,
        (TEngineNames{{ImportedA, "A"}, {ImportedB, "B"}, {ImportedC, "C"}, {Unmapped, "U"}}));
}

// Group members, pens, columns and entries are remapped alike and take the
// new engine's name; a tag of an engine the map leaves out keeps it, and a
// disabled attribute's tag is rebound too.
TEST_F(WindowEnginePasses, MappingRebindsEveryPlaceGroupMembersIncluded)
{
    auto window = EveryPlace();
    const std::vector<int> before = EnginesOf(Tags);

    MapContentsEngines(*window->GetContents(),
                       {{ImportedA, 1}, {ImportedB, 2}, {ImportedC, 1}, {Disabled, 2}});

    std::vector<int> expected;
    const std::map<int, int> mapped = {
        {ImportedA, 1}, {ImportedB, 2}, {ImportedC, 1}, {Unmapped, Unmapped}, {Disabled, 2}};
    for (int engine : before)
        expected.push_back(mapped.at(engine));
    EXPECT_EQ(EnginesOf(Tags), expected);
    for (const TQuelan200Tag* tag : Tags)
        EXPECT_STREQ(tag->GetEngineName(),
                     tag->engineId == 1       ? "PUMPS"
                         : tag->engineId == 2 ? "VALVES"
                                              : "U");
    EXPECT_EQ(DisabledTag->engineId, 2);
    EXPECT_TRUE(CollectContentsEngines(*window->GetContents()).count(Unmapped) == 1);
}

} // namespace
