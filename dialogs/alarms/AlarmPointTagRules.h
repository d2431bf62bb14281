#pragma once
// The rules of an alarm point's tag entry that need no window: which value
// types the point's tag may have, which items the quick entry lists, and
// how the quick entry's engine, item and field texts become the tag.

#include "foundation/text/IndexBitSet.h"

#include <functional>
#include <string>
#include <vector>

class TQuelan200Tag;
class TStrategyTypeLists;

// The value types a tag of a point of the type (a TTagValueKind) may have:
// Discrete takes Discrete, Discrete (no toggle), Integer and Integer Table;
// Current Value Integer, Float, Integer Table and Float Table; a
// controller-status point none.
TIndexBitSet AlarmPointAllowedTypes(int pointType);

// An entry of the item list: the item's name and item-type code.
struct TAlarmPointItem {
    std::string Name;
    int ItemType;
};

// The items of an engine's strategy the quick entry lists: those whose own
// value type is allowed and those with a field that gives one.
std::vector<TAlarmPointItem> AlarmPointItems(const TStrategyTypeLists& lists,
                                             const TIndexBitSet& allowed);

// What the quick entry holds when it is committed: the engine and item
// type selected and the texts typed.
struct TAlarmPointEntry {
    int EngineId = -1;
    int ItemType = -1;
    std::string Item;
    std::string Field;
};

// Selects in the field list the entry of the text, the first that begins
// with it when prefix is set, else the one equal to it; answers the member
// kind of the entry selected, -1 when none is.
using TFieldSelection = std::function<int(const char* text, bool prefix)>;

// Takes the entry into the point's tag: the item found by its exact name in
// the type list of its item type, copied into the tag, then the field text
// read. A text with '[' gives the table index ("[3]", "[7-]") or range
// ("[2-5]": first 2, count 4); on a Discrete point a text that starts with
// a digit or holds '.' gives the bit ("State.BIT3", "State.3", "3"),
// otherwise the tag has no bit; any other text names a field, selected in
// the field list by its beginning. The member kind is that of the field
// selected, 0 without one. False, the tag as it was, without lists or the
// item, and for a number no tag can use: a negative index, a range that
// runs backwards, a bit outside 0..63.
bool CommitAlarmPointEntry(const TAlarmPointEntry& entry, const TStrategyTypeLists* lists,
                           bool discrete, const TFieldSelection& selectField, TQuelan200Tag& tag);
