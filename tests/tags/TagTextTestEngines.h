#pragma once
// The project-wide lists the tag text, CSV and replace tests need: the
// control engines (engine «PLANT» with id 3) and the strategy objects of
// engine 3, published for as long as the object lives.

#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <memory>

namespace testing_support {

class TagTextEngines {
  public:
    static constexpr int PlantId = 3;

    TagTextEngines()
    {
        SetControllerList(&Engines);
        AddEngine("PLANT", PlantId);
    }
    ~TagTextEngines() { SetControllerList(nullptr); }
    TagTextEngines(const TagTextEngines&) = delete;
    TagTextEngines& operator=(const TagTextEngines&) = delete;

    TController& AddEngine(const char* name, int id)
    {
        auto* engine = new TController;
        engine->SetName(name);
        engine->SetId(id);
        Engines.ReserveId(id);
        Engines.Add(engine);
        return *engine;
    }

    // A strategy object of the engine: its name, id, item type and, for
    // tables, length.
    TQuelan200Tag& AddObject(int engineId, const char* name, int objectId, int itemType,
                             int tableLength = -1)
    {
        auto* object = new TQuelan200Tag;
        object->engineId = engineId;
        object->SetName(name);
        object->objectId = objectId;
        object->itemType = itemType;
        object->tableLength = tableLength;
        Strategies.ListsOf(engineId).AddObject(object);
        return *object;
    }

    TControllerList Engines;
    TestStrategyMgr Strategies;
};

// A tag of the engine bound to the item of the type and name, and to the
// strategy object when one is given.
inline std::unique_ptr<TQuelan200Tag> BoundTag(int engineId, int itemType, const char* name,
                                               int objectId = TQuelan200Tag::NoIndex)
{
    auto tag = std::make_unique<TQuelan200Tag>();
    tag->engineId = engineId;
    tag->itemType = itemType;
    tag->objectId = objectId;
    tag->SetName(name);
    return tag;
}

// A tag of engine «PLANT» bound to the item of the type and name.
inline std::unique_ptr<TQuelan200Tag> PlantTag(int itemType, const char* name)
{
    return BoundTag(TagTextEngines::PlantId, itemType, name);
}

} // namespace testing_support
