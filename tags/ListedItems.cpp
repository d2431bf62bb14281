/*
 * Judges whether a strategy object belongs in a picker for a set of allowed value types, and walks
 * the strategy's type lists to hand the listed ones to a callback. The walk leaves each verdict to
 * ItemListingOf.
 */
#include "tags/ListedItems.h"

#include "foundation/text/Enumerations.h"
#include "foundation/text/IndexBitSet.h"
#include "tags/Quelan200Tag.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"

TItemListing ItemListingOf(const TQuelan200Tag& object, const TIndexBitSet& allowed)
{
    TValueType valueType;
    object.GetValueType(valueType);
    if (allowed.IsSet(valueType))
        return TItemListing::Direct;
    // Fields are asked only after the object's own type has failed; a negative index means that no
    // field fits.
    return object.FirstFieldOfType(allowed, false) >= 0 ? TItemListing::ThroughField
                                                        : TItemListing::NotListed;
}

void ForEachListedItem(const TStrategyTypeLists& lists, const TIndexBitSet& allowed,
                       const std::function<void(const TQuelan200Tag&, TItemListing)>& list)
{
    // Nothing is allowed for a controller-status point: no walk over
    // thousands of objects to find that out.
    if (allowed.IsEmpty())
        return;
    for (int type = FirstItemType(); type <= LastItemType(); ++type) {
        const TTagList* objects = lists.FindTypeList(type);
        // A type without a list gives null, tested here before Count.
        for (std::size_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
            // Objects of other classes give null and are skipped.
            const auto* object = dynamic_cast<const TQuelan200Tag*>(objects->At(i));
            if (object == nullptr)
                continue;
            const TItemListing listing = ItemListingOf(*object, allowed);
            if (listing != TItemListing::NotListed)
                list(*object, listing);
        }
    }
}
