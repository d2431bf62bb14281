/*
 * Finds the tag object behind an engine id, an item type and a name. FindTable and FindVariable
 * try several item types through FindFirstOf, which calls FindObject for each, and that searches
 * the lists TypeListsOf supplies. Those come from the project's cache when it has them, otherwise
 * from the strategy manager.
 */
#include "recipes/RecipeObjects.h"

#include "recipes/RecipeText.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"

#include <initializer_list>

namespace recipe_objects {

namespace {

TFound FindFirstOf(int engineId, const char* name, std::initializer_list<int> itemTypes)
{
    // The order decides when a name exists in several types: an Integer Table wins over a Float
    // Table of the same name.
    for (const int itemType : itemTypes)
        if (TQuelan200Tag* object = FindObject(engineId, itemType, name))
            return {itemType, object};
    return {};
}

} // namespace

TStrategyTypeLists* TypeListsOf(int engineId)
{
    TTypeListCache* cache = GetTypeListCache();
    if (cache != nullptr)
        if (TStrategyTypeLists* lists = cache->Get(engineId))
            return lists;
    TStrategyMgr* manager = GetStrategyMgr();
    TStrategyTypeLists* lists =
        manager != nullptr ? manager->GetTypeLists(engineId, nullptr, true, false) : nullptr;
    // A failed load is not cached, so the next lookup asks the strategy manager again.
    if (cache != nullptr && lists != nullptr)
        cache->Set(engineId, lists);
    return lists;
}

TQuelan200Tag* FindObject(int engineId, int itemType, const char* name)
{
    const TStrategyTypeLists* lists = TypeListsOf(engineId);
    const TTagList* list = lists != nullptr ? lists->FindTypeList(itemType) : nullptr;
    return list != nullptr ? list->TagListFindByName(name) : nullptr;
}

TFound FindTable(int engineId, const char* name)
{
    using namespace recipe_text;
    return FindFirstOf(engineId, name, {IntegerTable, Integer64Table, FloatTable, StringTable});
}

TFound FindVariable(int engineId, const char* name)
{
    using namespace recipe_text;
    return FindFirstOf(engineId, name, {Integer, Float, String});
}

} // namespace recipe_objects
