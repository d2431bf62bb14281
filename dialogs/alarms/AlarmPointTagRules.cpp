/*
 * Decides which value types an alarm point's tag can have and turns the quick entry's texts into a
 * tag, without touching a window. The type set made for the point filters the item list; on commit
 * the named item is looked up in the engine's type lists, copied and given the field text. The
 * field list is reached through a callback, so the combo stays with the page and the rules stay
 * here.
 */
#include "dialogs/alarms/AlarmPointTagRules.h"

#include "dynattr/TagValueKind.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/Value.h"
#include "tags/ListedItems.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TagText.h"

#include <initializer_list>

TIndexBitSet AlarmPointAllowedTypes(int pointType)
{
    // Starts empty, so a point type without a branch below ends with no allowed type.
    TIndexBitSet allowed(ValueTypeCount(), 0);
    const auto allow = [&allowed](std::initializer_list<int> types) {
        for (const int type : types)
            allowed.Set(type);
    };
    if (pointType == TTagValueKind::Discrete)
        allow({vtDiscrete, vtDiscreteNoToggle, vtInteger, vtIntegerTable});
    else if (pointType == TTagValueKind::CurrentValue)
        allow({vtInteger, vtFloat, vtIntegerTable, vtFloatTable});
    return allowed;
}

std::vector<TAlarmPointItem> AlarmPointItems(const TStrategyTypeLists& lists,
                                             const TIndexBitSet& allowed)
{
    std::vector<TAlarmPointItem> items;
    ForEachListedItem(lists, allowed, [&items](const TQuelan200Tag& object, TItemListing) {
        items.push_back({object.GetName(), object.itemType});
    });
    return items;
}

bool CommitAlarmPointEntry(const TAlarmPointEntry& entry, const TStrategyTypeLists* lists,
                           bool discrete, const TFieldSelection& selectField, TQuelan200Tag& tag)
{
    const TTagList* list = lists != nullptr ? lists->FindTypeList(entry.ItemType) : nullptr;
    const TQuelan200Tag* object =
        list != nullptr ? list->TagListFindByName(entry.Item.c_str()) : nullptr;
    if (object == nullptr)
        return false;
    // Applied to a copy: a refused field text leaves the tag as it was.
    TQuelan200Tag bound;
    bound.Assign(object);
    // Set after Assign, so the entry's engine stands whatever the copied item carried.
    bound.engineId = entry.EngineId;
    const char* field = entry.Field.c_str();
    int kind = -1;
    switch (ApplyFieldEntry(field, discrete, bound, TFieldNumbers::Sound)) {
        case TFieldEntry::Refused:
            return false;
        case TFieldEntry::FieldName:
            kind = selectField(field, true);
            break;
        case TFieldEntry::Applied:
            kind = selectField(field, false);
            break;
    }
    // -1 from the callback means that no field is selected; the tag stores that as 0.
    bound.fieldKind = kind >= 0 ? kind : 0;
    tag.Assign(&bound);
    return true;
}
