// The control-engine switching check: the verdicts each attribute leads to,
// and the window's check that turns them into its messages.

#include "editor/EngineSwitching.h"

#include "DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <climits>

#include <memory>
#include <string>
#include <vector>

namespace {

using editor_testing::EngineTag;

// Engine id for a tag that names no engine. The cases expect such a tag to be passed over, whether
// it comes before or after a tag with a real engine.
constexpr int Unbound = TQuelan200Tag::NoIndex;

// One attribute of a case: engine-driven or operator-driven, its kind, its
// tag's engine id and name, whether it is enabled, and for the status kinds
// the engines they name.
struct Attr {
    // Chooses both the class that Make builds and the check that Judge calls: true for the
    // engine-driven side, false for the operator-driven one.
    bool Engine;
    int Kind;
    int EngineId;
    const char* EngineName = "PLANT";
    bool Enabled = true;
    // Read for the two status kinds only. ContStatKind takes the whole list, while
    // DisplayContStatKind takes the first entry, so its list must not be empty.
    std::vector<int> StatusEngines = {};
};

// Any engine kind without a branch of its own in Make would do here; fill colour stands for an
// ordinary attribute judged by its tag alone.
Attr EngineAttr(int engineId, const char* name = "PLANT")
{
    return {true, FillColorKind, engineId, name};
}
Attr OperatorAttr(int engineId, const char* name = "PLANT")
{
    return {false, SendValueKind, engineId, name};
}

// The side is tested before the kind. On the engine side a kind other than the two special ones
// becomes a colour attribute of that kind; on the operator side anything but a display status
// becomes a send-data attribute, whatever Kind says.
std::unique_ptr<TDynamicAttr> Make(const Attr& spec)
{
    std::unique_ptr<TDynamicAttr> attribute;
    if (spec.Engine && spec.Kind == AlarmPointKind) {
        attribute = std::make_unique<TDynAttrAlarmPoint>(AlarmPointKind);
    } else if (spec.Engine && spec.Kind == ContStatKind) {
        auto status = std::make_unique<TDynAttrInputContStat>(ContStatKind);
        status->engineIds = spec.StatusEngines;
        attribute = std::move(status);
    } else if (spec.Engine) {
        attribute = std::make_unique<TDynAttrColor>(spec.Kind);
    } else if (spec.Kind == DisplayContStatKind) {
        auto status = std::make_unique<TDynAttrContStat>(DisplayContStatKind);
        // front() on an empty list is undefined, so each display status case must name an engine.
        status->engineId = spec.StatusEngines.front();
        attribute = std::move(status);
    } else {
        attribute = std::make_unique<TDynAttrSendData>();
    }
    // Status attributes get a tag too. Their cases pass Unbound for it, so that only the engines
    // in the status list can cause a clash.
    attribute->SetTag(EngineTag(spec.EngineId, spec.EngineName));
    if (!spec.Enabled)
        attribute->Disable();
    return attribute;
}

// One row: the attributes to judge and the state expected after the last one. WindowEngine is
// compared with the global SwitchEngineId, the other three with the verdict flags.
struct SwitchingCase {
    const char* Name;
    std::vector<Attr> Attrs;
    bool Mixed;
    bool AlarmPoint;
    bool ShortName;
    int WindowEngine;
};

// The attributes, in order, as the window's walk hands them over.
TSwitchingVerdicts Judge(const std::vector<Attr>& attrs)
{
    // The engine found so far lives in a global that outlasts a call. Without this reset, a row
    // ending on engine 3 would leave it to the next, and the row expecting NoSwitchEngine would
    // fail.
    SwitchEngineId = NoSwitchEngine;
    TSwitchingVerdicts verdicts;
    for (const Attr& spec : attrs) {
        // Each attribute is destroyed at the end of its turn, so only SwitchEngineId and the
        // verdicts carry anything to the next one.
        const std::unique_ptr<TDynamicAttr> attribute = Make(spec);
        (spec.Engine ? CheckEngineAttrForSwitching : CheckOperatorAttrForSwitching)(attribute.get(),
                                                                                    &verdicts);
    }
    return verdicts;
}

// Order matters in these rows. A status listing 3 and 4 after engine 3 is mixed, because 4 differs
// from the known engine; the same status placed first finds no engine to compare with, raises
// nothing, and engine 3 is then adopted.
TEST(EngineSwitchingTest, VerdictsOfTheAttributes)
{
    const SwitchingCase cases[] = {
        {"engine 3 plus unbound tags",
         {EngineAttr(3), EngineAttr(Unbound, ""), OperatorAttr(Unbound, ""), OperatorAttr(3)},
         false,
         false,
         false,
         3},
        {"unbound first, then engine 3",
         {EngineAttr(Unbound, ""), EngineAttr(3)},
         false,
         false,
         false,
         3},
        {"operator side: unbound first, then engine 3",
         {OperatorAttr(Unbound, ""), OperatorAttr(3)},
         false,
         false,
         false,
         3},
        {"another engine", {EngineAttr(3), OperatorAttr(4)}, true, false, false, 3},
        {"a one-character engine name on the one engine",
         {EngineAttr(3, "P"), OperatorAttr(3, "P")},
         false,
         false,
         true,
         3},
        {"a disabled attribute is not judged",
         {{true, FillColorKind, 4, "P", false}, EngineAttr(3)},
         false,
         false,
         false,
         3},
        {"status listing engines 3 and 4",
         {EngineAttr(3), {true, ContStatKind, Unbound, "", true, {3, 4}}},
         true,
         false,
         false,
         3},
        {"status listing engine 3 alone",
         {EngineAttr(3), {true, ContStatKind, Unbound, "", true, {3}}},
         false,
         false,
         false,
         3},
        {"status before any engine is known",
         {{true, ContStatKind, Unbound, "", true, {3, 4}}, EngineAttr(3)},
         false,
         false,
         false,
         3},
        {"display status of another engine",
         {OperatorAttr(3), {false, DisplayContStatKind, Unbound, "", true, {4}}},
         true,
         false,
         false,
         3},
        {"display status of the engine",
         {OperatorAttr(3), {false, DisplayContStatKind, Unbound, "", true, {3}}},
         false,
         false,
         false,
         3},
        {"a disabled Alarm Point attribute still counts, and ends the judging",
         {{true, AlarmPointKind, 3, "PLANT", false}, EngineAttr(3, "P"), OperatorAttr(4)},
         false,
         true,
         false,
         NoSwitchEngine},
        {"mixed engines end the judging",
         {EngineAttr(3), EngineAttr(4), EngineAttr(3, "P"), {true, AlarmPointKind, 3}},
         true,
         false,
         false,
         3},
    };
    // Judge passes on every attribute, even after a verdict that ends the judging, so the checks
    // themselves must ignore the rest. In the last row 3 then 4 sets MixedEngines; the short name
    // "P" and the Alarm Point attribute that follow must leave their flags false and the engine at
    // 3.
    for (const SwitchingCase& c : cases) {
        // Must run before SwitchEngineId is read below, since the global holds the result of the
        // latest call only.
        const TSwitchingVerdicts verdicts = Judge(c.Attrs);
        EXPECT_EQ(verdicts.MixedEngines, c.Mixed) << c.Name;
        EXPECT_EQ(verdicts.AlarmPointAttribute, c.AlarmPoint) << c.Name;
        EXPECT_EQ(verdicts.ShortEngineName, c.ShortName) << c.Name;
        EXPECT_EQ(SwitchEngineId, c.WindowEngine) << c.Name;
    }
}

using editor_testing::DrawWindowTest;
using EngineSwitchingWindowTest = DrawWindowTest;

// A rectangle carrying the attributes.
TGraphic* Carrying(const std::vector<Attr>& attrs)
{
    auto* rectangle = new TRectangle(10, 10, 40, 30, 1);
    TDynObjInterface& attributes = rectangle->GetOrCreateInterface();
    for (const Attr& spec : attrs) {
        // release() keeps the attribute alive past this statement; otherwise the temporary pointer
        // would destroy it and leave the rectangle's interface with a dangling pointer.
        TDynamicAttr* attribute = Make(spec).release();
        if (spec.Engine)
            attributes.SetEngineAttr(attribute);
        else
            attributes.AddOperatorAttr(attribute);
    }
    return rectangle;
}

TGraphic* AlarmWindow() { return new TAlarm(nullptr, 50, 50, 150, 120, 1); }

// Pen 5 is configured on the engine; pen 2 and pen 3 are not (pen 3 names
// another engine but lacks an item). Scanning stops as the window closes
// unless the mode says otherwise.
TSuperTrend* SuperTrendOn(int engineId, int disableScanning = 1)
{
    auto* trend = new TSuperTrend(200, 10, 300, 90, 1);
    // The window cases expect modes 1 and 3 to be accepted and modes 0 and 2 to be refused.
    trend->SetDisableScanning(disableScanning);
    trend->GetPen(2).SetTag(EngineTag(Unbound, ""));
    // A decoy: for engine 4 this pen names engine 5, which would count as mixed if a pen without
    // an item were examined.
    trend->GetPen(3).SetTag(EngineTag(engineId + 1, "THIRD"));
    TQuelan200Tag* configured = EngineTag(engineId, "OTHER");
    // These two fields are what pen 3 lacks; with them pen 5 counts as configured and its engine
    // is compared.
    configured->objectId = 1;
    configured->itemType = itFloat;
    trend->GetPen(5).SetTag(configured);
    return trend;
}

// Puts the graphic one level down, so that the window holds the group and not the member itself.
TGraphic* GroupOf(TGraphic* member)
{
    auto* group = new TPicture(1);
    group->Add(member);
    return group;
}

constexpr const char* Engines =
    "To allow control engine switching in Daskel Runtime, all tags in this window must reference "
    "the same control engine.";
constexpr const char* Alarms =
    "To allow control engine switching in Daskel Runtime, no Alarms may be present in the window.";
constexpr const char* AlarmPoint =
    "To allow control engine switching in Daskel Runtime, no graphics may be configured with the "
    "AlarmPoint Control Engine Driven Attribute.";
// The trend test below spells this text out again, so a change of wording has to be made in both
// places.
constexpr const char* Scanning = "To allow control engine switching in Daskel Runtime, all Trends "
                                 "and SuperTrends in this window "
                                 "must have \"Disable Scanning\" set to either \"When Window "
                                 "Closed\" or \"When Window Minimized "
                                 "or Closed\".";
constexpr const char* ShortName =
    "To allow control engine switching in Daskel Runtime, control engine names must be at least 2 "
    "characters in length.";

struct WindowCase {
    const char* Name;
    // A function rather than a ready list, so that a row's graphics are created only when its own
    // window is there to receive them.
    std::vector<TGraphic*> (*Contents)();
    // Null means that switching is allowed and no box may appear.
    const char* Message;
};

// The first reason in the order engines, alarms, Alarm Point attribute,
// short names is told, once, as an error without an owner; the walk ends at
// mixed engines and at an alarm window. Each check starts afresh.
TEST_F(EngineSwitchingWindowTest, TheWindowTellsTheFirstReason)
{
    // The scanning reason outranks the others: it is expected even where an alarm window stands
    // first, and where the pen's engine 4 differs from engine 3.
    const WindowCase cases[] = {
        {"an empty window", [] { return std::vector<TGraphic*>{}; }, nullptr},
        {"two engines",
         [] {
             return std::vector<TGraphic*>{Carrying({EngineAttr(3)}), Carrying({OperatorAttr(4)})};
         },
         Engines},
        {"every tag on engine 4 (the last check's engine was 3)",
         [] {
             // An engine left over from the row before, 3, would make these tags look mixed.
             return std::vector<TGraphic*>{Carrying({EngineAttr(4), OperatorAttr(4)})};
         },
         nullptr},
        {"two engines before an alarm window",
         [] {
             return std::vector<TGraphic*>{Carrying({EngineAttr(3)}), Carrying({EngineAttr(4)}),
                                           AlarmWindow()};
         },
         Engines},
        {"an alarm window before two engines",
         [] {
             // The walk stops at the alarm window, so engines 3 and 4 are not compared and the
             // alarm message wins.
             return std::vector<TGraphic*>{AlarmWindow(), Carrying({EngineAttr(3)}),
                                           Carrying({EngineAttr(4)})};
         },
         Alarms},
        {"a short name and an alarm window",
         [] {
             // A short name does not end the walk: the alarm window after it is still reached, and
             // its reason comes first.
             return std::vector<TGraphic*>{Carrying({EngineAttr(3, "P")}), AlarmWindow()};
         },
         Alarms},
        {"an Alarm Point attribute and a short name",
         [] {
             return std::vector<TGraphic*>{Carrying({EngineAttr(3, "P")}),
                                           Carrying({{true, AlarmPointKind, 3}})};
         },
         AlarmPoint},
        {"a short name", [] { return std::vector<TGraphic*>{Carrying({OperatorAttr(3, "P")})}; },
         ShortName},
        {"a SuperTrend's pen on another engine",
         [] {
             return std::vector<TGraphic*>{Carrying({EngineAttr(3)}), SuperTrendOn(4)};
         },
         Engines},
        {"a SuperTrend's pen on the engine",
         [] {
             return std::vector<TGraphic*>{Carrying({EngineAttr(4)}), SuperTrendOn(4)};
         },
         nullptr},
        {"a SuperTrend scanning on while the window is minimised",
         [] {
             return std::vector<TGraphic*>{Carrying({EngineAttr(3)}), SuperTrendOn(4, 2)};
         },
         Scanning},
        {"a SuperTrend that never stops scanning, before an alarm window",
         [] {
             return std::vector<TGraphic*>{AlarmWindow(), SuperTrendOn(4, 0)};
         },
         Scanning},
        {"a SuperTrend stopped when closed or minimised",
         [] { return std::vector<TGraphic*>{SuperTrendOn(4, 3)}; }, nullptr},
        {"group members are not examined",
         [] {
             // Either group would bring a refusal if its member stood directly in the window:
             // engine 4 against 3, or the alarm window.
             return std::vector<TGraphic*>{Carrying({EngineAttr(3)}),
                                           GroupOf(Carrying({EngineAttr(4)})),
                                           GroupOf(AlarmWindow())};
         },
         nullptr},
    };
    int id = 1;
    for (const WindowCase& c : cases) {
        auto window = MakeWindow(id++, {}, false);
        for (TGraphic* graphic : c.Contents())
            window->GetContents()->Add(graphic);
        // A new recorder for each row, in place before the check runs, so the count below covers
        // this row's boxes alone.
        MessageBoxRecorder boxes;
        EXPECT_EQ(window->ValidateControlEngineSwitching(), c.Message == nullptr) << c.Name;
        if (c.Message == nullptr) {
            EXPECT_TRUE(boxes.Calls().empty()) << c.Name;
            continue;
        }
        // Stops the whole test when no box was shown, because front() below needs one.
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.Name;
        const TMessageBoxCall& box = boxes.Calls().front();
        EXPECT_EQ(testing_support::Narrow(box.Text), c.Message) << c.Name;
        EXPECT_EQ(box.Caption, L"Control Engine Switching") << c.Name;
        // MB_OK is 0, so equality with the icon flag alone also demands a plain OK box.
        EXPECT_EQ(box.Flags & (MB_ICONMASK | MB_TYPEMASK), UINT(MB_ICONERROR)) << c.Name;
        EXPECT_EQ(box.Owner, nullptr) << c.Name;
    }
}

// Every top-level trend must stop scanning when the window closes; then
// each trend's id, and its registered copy's, takes the switching form (0
// as the smallest int, a positive id negated, a negative one kept).
TEST_F(EngineSwitchingWindowTest, TrendsMustStopScanningAndAreMarkedWithTheirCopies)
{
    TTrendMgr manager;
    // Installed before the window is made, so the window is destroyed first, while this manager is
    // still in place.
    const testing_support::ScopedSingleton<TTrendMgr, GetTrendMgr, SetTrendMgr> project(manager);
    auto window = MakeWindow(40, {}, false);
    std::vector<TTrend*> trends;
    for (const int mode :
         {TTrend::DisableClosed, TTrend::DisableClosedOrMinimized, TTrend::DisableClosed}) {
        auto* trend = new TTrend(0, 0, 100, 50, 1);
        trend->SetDisableMode(mode);
        trend->SetWindowId(40);
        window->GetContents()->Add(trend);
        trends.push_back(trend);
    }
    // The lookups below expect copies that moved away from ids 0 and 5; six registrations are
    // meant to fill ids 0 to 5.
    for (int i = 0; i < 6; ++i)
        manager.Register(*trends[0]);
    // Set after registering, so that whatever Register does to the first trend's id cannot disturb
    // the three starting values.
    trends[0]->SetTrendId(0);
    trends[1]->SetTrendId(5);
    trends[2]->SetTrendId(-3);
    {
        MessageBoxRecorder boxes;
        EXPECT_TRUE(window->ValidateControlEngineSwitching());
        EXPECT_TRUE(boxes.Calls().empty());
    }
    // Negating 0 gives 0 again, so it needs a form of its own. Keeping -3 means that a second
    // check does not turn a marked id back.
    EXPECT_EQ(trends[0]->GetTrendId(), INT_MIN);
    EXPECT_EQ(trends[1]->GetTrendId(), -5);
    EXPECT_EQ(trends[2]->GetTrendId(), -3);
    EXPECT_NE(manager.FindById(INT_MIN), nullptr);
    EXPECT_NE(manager.FindById(-5), nullptr);
    // The old ids must be gone: the copies are renumbered, not duplicated.
    EXPECT_EQ(manager.FindById(0), nullptr);
    EXPECT_EQ(manager.FindById(5), nullptr);

    auto scanning = MakeWindow(41, {}, false);
    // No disable mode is set, so this trend relies on the constructor's default, which must count
    // as scanning on.
    auto* never = new TTrend(0, 0, 100, 50, 1);
    never->SetTrendId(2);
    scanning->GetContents()->Add(never);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(scanning->ValidateControlEngineSwitching());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(testing_support::Narrow(boxes.Calls().front().Text),
              "To allow control engine switching in Daskel Runtime, all Trends and SuperTrends in "
              "this window must have \"Disable Scanning\" set to either \"When Window Closed\" "
              "or \"When Window Minimized or Closed\".");
    // A refused window leaves its ids unmarked.
    EXPECT_EQ(never->GetTrendId(), 2);
}

// A window that may switch marks its SuperTrends and their registered
// copies with the id in switching form.
TEST_F(EngineSwitchingWindowTest, SuperTrendIdsTakeTheSwitchingForm)
{
    TSuperTrendMgr manager;
    const testing_support::ScopedSingleton<TSuperTrendMgr, GetSuperTrendMgr, SetSuperTrendMgr>
        project(manager);
    // INT_MIN is already the switching form of 0 and must be kept, since negating it would
    // overflow an int.
    const struct {
        int Id, Switched;
    } cases[] = {{3, -3}, {0, INT_MIN}, {INT_MIN, INT_MIN}, {-5, -5}};
    int windowId = 20;
    for (const auto& c : cases) {
        auto window = MakeWindow(windowId++, {}, false);
        TSuperTrend* trend = SuperTrendOn(4);
        // Set before registering, so the copy starts from the same id as the trend.
        trend->SetSuperTrendId(c.Id);
        window->GetContents()->Add(trend);
        manager.Register(*trend);
        MessageBoxRecorder boxes;
        ASSERT_TRUE(window->ValidateControlEngineSwitching()) << c.Id;
        EXPECT_EQ(trend->GetSuperTrendId(), c.Switched) << c.Id;
        EXPECT_NE(manager.FindById(c.Switched), nullptr) << c.Id;
        // Takes the copy out before the next row. Otherwise the copy left by the row for 0 would
        // satisfy the INT_MIN lookup of the row after it.
        manager.Unregister(*trend);
    }
}

} // namespace
