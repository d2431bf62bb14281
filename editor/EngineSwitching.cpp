#include "editor/EngineSwitching.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynamicAttr.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <cstring>

int SwitchEngineId = NoSwitchEngine;

namespace {

// The engine a tag names: a tag that is no control-engine tag names none
// (-1) and no engine name.
struct TTagEngine {
    int Id = TQuelan200Tag::NoIndex;
    const char* Name = "";
};

TTagEngine EngineOf(const TDynamicAttr& attribute)
{
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(attribute.GetTag());
    if (tag == nullptr)
        return {};
    const char* name = tag->GetEngineName();
    return {tag->engineId, name != nullptr ? name : ""};
}

// The runtime tells engines apart by names of at least two characters.
bool IsShortEngineName(const char* name) { return std::strlen(name) == 1; }

// Whether a status attribute's own engine list leaves the window's engine;
// nothing is left while the window has no engine yet.
bool StatusLeavesEngine(const TDynAttrInputContStat& status)
{
    return SwitchEngineId >= 0
        && std::any_of(status.engineIds.begin(), status.engineIds.end(),
                       [](int id) { return id != SwitchEngineId; });
}

bool StatusLeavesEngine(const TDynAttrContStat& status)
{
    return SwitchEngineId >= 0 && status.engineId != SwitchEngineId;
}

// The steps both kinds of attribute share, once the attribute is to be
// judged: the first tag seen sets the window's engine; an unbound tag goes
// with any engine; a status attribute is judged by its own engines.
template <class TStatus>
void JudgeTagEngine(TDynamicAttr& attribute, int statusKind, TSwitchingVerdicts& verdicts)
{
    const TTagEngine engine = EngineOf(attribute);
    if (SwitchEngineId < 0)
        SwitchEngineId = engine.Id;
    if (engine.Id != SwitchEngineId && engine.Id != TQuelan200Tag::NoIndex) {
        verdicts.MixedEngines = true;
        return;
    }
    if (IsShortEngineName(engine.Name)) {
        verdicts.ShortEngineName = true;
        return;
    }
    if (attribute.GetKind() != statusKind)
        return;
    if (const auto* status = dynamic_cast<const TStatus*>(&attribute))
        if (StatusLeavesEngine(*status))
            verdicts.MixedEngines = true;
}

bool Decided(const TSwitchingVerdicts& verdicts)
{
    return verdicts.MixedEngines || verdicts.AlarmPointAttribute;
}

} // namespace

// An Alarm Point attribute counts even when it is disabled.
void CheckEngineAttrForSwitching(TDynamicAttr* attribute, void* verdicts)
{
    auto& found = *static_cast<TSwitchingVerdicts*>(verdicts);
    if (Decided(found))
        return;
    if (attribute->GetKind() == AlarmPointKind) {
        found.AlarmPointAttribute = true;
        return;
    }
    if (attribute->IsEnabled() != 0)
        JudgeTagEngine<TDynAttrInputContStat>(*attribute, ContStatKind, found);
}

void CheckOperatorAttrForSwitching(TDynamicAttr* attribute, void* verdicts)
{
    auto& found = *static_cast<TSwitchingVerdicts*>(verdicts);
    if (Decided(found) || attribute->IsEnabled() == 0)
        return;
    JudgeTagEngine<TDynAttrContStat>(*attribute, DisplayContStatKind, found);
}
