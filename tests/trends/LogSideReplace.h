#pragma once
// The Replace Tags fixture of historic logs and snapshots: two engines with
// definitions, so that changed tags get item addresses, each holding the
// items Level, Flow and Level2.

#include "dynattr/DynamicAttr.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"

#include "support/EngineDefinitions.h"
#include "support/FileVersionFixtures.h"
#include "tags/TagTextTestEngines.h"

namespace testing_support {

class LogSideReplace : public CurrentFileVersionFixture {
  protected:
    static constexpr int PlantId = 6;
    static constexpr int SpareId = 4;

    LogSideReplace()
    {
        Lists.AddEngine(Definitions.Define("10.0.0.5", "", 22001, 1, 1000).c_str(), PlantId);
        Lists.AddEngine(Definitions.Define("10.0.0.9", "", 22001, 1, 1000).c_str(), SpareId);
        for (const int engine : {PlantId, SpareId}) {
            Lists.AddObject(engine, "Level", 1, itInteger);
            Lists.AddObject(engine, "Flow", 2, itInteger);
            Lists.AddObject(engine, "Level2", 3, itInteger);
        }
        TQuelan200Tag::ResetReplacedTagCount();
        Report().Clear();
    }

    // Binds the attribute to item Level of the plant, element 1, bit 1.
    static void Bind(TDynamicAttr& attribute, bool enabled)
    {
        auto tag = BoundTag(PlantId, itInteger, "Level", 1);
        tag->elementIndex = 1;
        tag->bitIndex = 1;
        tag->BuildItemAddress();
        attribute.SetTag(tag.release());
        if (enabled)
            attribute.Enable();
        else
            attribute.Disable();
    }

    static const TQuelan200Tag& TagOf(const TDynamicAttr& attribute)
    {
        return *static_cast<const TQuelan200Tag*>(attribute.GetTag());
    }

    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }

    TestEngines Definitions;
    TagTextEngines Lists;
};

} // namespace testing_support
