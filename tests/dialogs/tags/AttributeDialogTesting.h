#pragma once
// What the tests of the tag-bound dialogs and attribute editors share:
// engine Mixer with a strategy the cases add items to, and an attribute list
// that records what the dialog hosted in it tells it.

#include "dialogs/tags/AttributeListOwner.h"
#include "owl/Window.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagList.h"

#include "support/ProjectEngines.h"
#include "tags/StrategyMgrTestDoubles.h"

#include <stdexcept>
#include <vector>

namespace testing_support {

inline constexpr int MixerId = 5;

// The attribute list hosting the editor, counting what it is told; it
// shows the page given.
class OwnerRecorder : public owl::TWindow, public TAttributeListOwner {
  public:
    explicit OwnerRecorder(int shownPage = 0) : TWindow(nullptr), Page(shownPage) {}
    void MarkModified() override { ++Modified; }
    int ShownPage() const override { return Page; }
    void PostRefresh(int page) override { Refreshed.push_back(page); }

    int Page;
    int Modified = 0;
    std::vector<int> Refreshed;
};

// Engine Mixer and its strategy: the items the cases bind tags to.
class MixerItems {
  public:
    void AddItem(const char* name, int objectId, int itemType, int tableLength = -1)
    {
        auto* object = new TQuelan200Tag;
        object->engineId = MixerId;
        object->SetName(name);
        object->objectId = objectId;
        object->itemType = itemType;
        object->tableLength = tableLength;
        Strategies.ListsOf(MixerId).AddObject(object);
    }

    TQuelan200Tag& Item(const char* name)
    {
        for (int type = 0; type <= 53; ++type)
            if (const TTagList* list = Strategies.ListsOf(MixerId).FindTypeList(type))
                if (TQuelan200Tag* found = list->TagListFindByName(name))
                    return *found;
        throw std::logic_error(name);
    }

    // A new tag bound to the item, for an attribute to take over.
    TQuelan200Tag* NewTagOf(const char* name)
    {
        auto* tag = new TQuelan200Tag;
        tag->Assign(&Item(name));
        return tag;
    }

    ProjectEngines Engines{{MixerId, "Mixer"}};
    TestStrategyMgr Strategies;
};

} // namespace testing_support
