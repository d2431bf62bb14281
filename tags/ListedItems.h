#pragma once
// The items of an engine's strategy that a tag picker lists for a set of
// allowed value types: the inline pickers of the tag-bound dialogs and the
// alarm point's quick entry walk the strategy the same way.

#include <functional>

class TIndexBitSet;
class TQuelan200Tag;
class TStrategyTypeLists;

// Why an object is listed.
enum class TItemListing {
    // Its value type is not allowed, nor that of any of its fields.
    NotListed,
    // Its own value type is allowed.
    Direct,
    // Only one of its fields gives an allowed value type.
    ThroughField,
};

TItemListing ItemListingOf(const TQuelan200Tag& object, const TIndexBitSet& allowed);

// Calls list for every object that the allowed value types list, through
// the type lists of every item-type code in order and each list in its
// order.
void ForEachListedItem(const TStrategyTypeLists& lists, const TIndexBitSet& allowed,
                       const std::function<void(const TQuelan200Tag&, TItemListing)>& list);
