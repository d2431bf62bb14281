// The draw window's check whether the runtime may switch the window to
// another control engine: every tag of its top-level graphics must name one
// engine, with names of at least two characters, its trends must stop
// scanning when it closes, and the window may hold no alarm window and no
// Alarm Point attribute.

#include "editor/ConDrawWindow.h"

#include "dynattr/DynObjInterface.h"
#include "editor/EngineSwitching.h"
#include "foundation/ui/MessageBox.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "tags/Quelan200Tag.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"

#include <climits>

namespace {

constexpr const char* SwitchingCaption = "Control Engine Switching";
constexpr const char* ScanningText =
    "To allow control engine switching in Daskel Runtime, all Trends and SuperTrends in this "
    "window must have \"Disable Scanning\" set to either \"When Window Closed\" or \"When "
    "Window Minimized or Closed\".";
constexpr const char* MixedEnginesText =
    "To allow control engine switching in Daskel Runtime, all tags in this window must "
    "reference the same control engine.";
constexpr const char* AlarmsText =
    "To allow control engine switching in Daskel Runtime, no Alarms may be present in the "
    "window.";
constexpr const char* AlarmPointAttributeText =
    "To allow control engine switching in Daskel Runtime, no graphics may be configured with "
    "the AlarmPoint Control Engine Driven Attribute.";
constexpr const char* ShortNameText =
    "To allow control engine switching in Daskel Runtime, control engine names must be at "
    "least 2 characters in length.";

// "When Window Closed" and "Window Closed or Minimized": the runtime stops
// the pens' scanning when the window closes.
bool StopsScanningOnClose(int disableScanning)
{
    return disableScanning == 1 || disableScanning == 3;
}

// The id in switching form: negative, with 0 as the smallest int; an id
// in that form already stays.
int SwitchingIdOf(int id)
{
    if (id == 0 || id == INT_MIN)
        return INT_MIN;
    return id > 0 ? -id : id;
}

// A SuperTrend's engine is that of its first configured pen bound to an
// engine.
void TakeSuperTrendEngine(const TSuperTrend& trend)
{
    for (int number = 1; number <= TSuperTrend::PenCount; ++number) {
        const auto* tag = dynamic_cast<const TQuelan200Tag*>(trend.GetPen(number).GetTag());
        if (tag != nullptr && tag->IsConfigured() && tag->engineId != TQuelan200Tag::NoIndex) {
            SwitchEngineId = tag->engineId;
            return;
        }
    }
}

// Every top-level trend must stop scanning when its window closes; each
// then takes the switching form of its id, and so does its registered
// copy. False at the first trend that keeps scanning.
bool MarkTrendsForSwitching(const std::vector<TGraphic*>& graphics)
{
    for (TGraphic* graphic : graphics) {
        auto* trend = OfType<TTrend>(graphic, TypeId::TTrend);
        if (trend == nullptr)
            continue;
        const int mode = trend->GetDisableMode();
        if (mode != TTrend::DisableClosed && mode != TTrend::DisableClosedOrMinimized)
            return false;
        TTrendMgr* manager = GetTrendMgr();
        TTrend* copy = manager != nullptr ? manager->FindById(trend->GetTrendId()) : nullptr;
        const int id = SwitchingIdOf(trend->GetTrendId());
        trend->SetTrendId(id);
        if (copy != nullptr)
            copy->SetTrendId(id);
    }
    return true;
}

// The message of the first verdict, in the order the user is told them;
// null when the window may switch.
const char* RefusalOf(const TSwitchingVerdicts& verdicts, bool alarms)
{
    if (verdicts.MixedEngines)
        return MixedEnginesText;
    if (alarms)
        return AlarmsText;
    if (verdicts.AlarmPointAttribute)
        return AlarmPointAttributeText;
    if (verdicts.ShortEngineName)
        return ShortNameText;
    return nullptr;
}

} // namespace

// The trends are marked, and the SuperTrends' pens set the window's engine,
// before any attribute is judged; each SuperTrend must stop scanning when
// the window closes, and it and its registered copy take the id in
// switching form. Members of groups are not examined.
bool TConDrawWindow::ValidateControlEngineSwitching()
{
    SwitchEngineId = NoSwitchEngine;
    const std::vector<TGraphic*> graphics = MembersOf(*GetContents());
    if (!MarkTrendsForSwitching(graphics)) {
        ShowMessageBox(nullptr, ScanningText, SwitchingCaption, MB_ICONERROR);
        return false;
    }
    for (TGraphic* graphic : graphics) {
        auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend);
        if (trend == nullptr)
            continue;
        TakeSuperTrendEngine(*trend);
        if (!StopsScanningOnClose(trend->GetDisableScanning())) {
            ShowMessageBox(nullptr, ScanningText, SwitchingCaption, MB_ICONERROR);
            return false;
        }
        const int oldId = trend->GetSuperTrendId();
        trend->SetSuperTrendId(SwitchingIdOf(oldId));
        if (TSuperTrendMgr* manager = GetSuperTrendMgr())
            if (TSuperTrend* copy = manager->FindById(oldId))
                copy->SetSuperTrendId(trend->GetSuperTrendId());
    }

    TSwitchingVerdicts verdicts;
    bool alarms = false;
    for (TGraphic* graphic : graphics) {
        if (verdicts.MixedEngines)
            break;
        if (graphic->IsA() == TypeId::TAlarm) {
            alarms = true;
            break;
        }
        const TDynObjInterface* attributes = graphic->GetInterface();
        if (attributes == nullptr)
            continue;
        attributes->ForEachEngineAttr(&CheckEngineAttrForSwitching, &verdicts);
        if (!verdicts.MixedEngines && !verdicts.AlarmPointAttribute)
            attributes->ForEachOperatorAttr(&CheckOperatorAttrForSwitching, &verdicts);
    }
    const char* refusal = RefusalOf(verdicts, alarms);
    if (refusal == nullptr)
        return true;
    ShowMessageBox(nullptr, refusal, SwitchingCaption, MB_ICONERROR);
    return false;
}
