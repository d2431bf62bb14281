/*
 * Gathers the engine ids and names that tags use, and rewrites those ids through a map. Both
 * passes use the same filter, so a tag that is not a configured control-engine tag is neither
 * listed nor changed. The attribute functions only choose which tags reach the tag functions.
 */
#include "dynattr/AttributeEngines.h"

#include "dynattr/DynamicAttr.h"
#include "tags/Quelan200Tag.h"

#include <type_traits>

namespace {

// The tag as a control-engine tag when it is one and configured, else null;
// const as the tag is.
template <class Tag>
auto* ConfiguredEngineTag(Tag* tag)
{
    using TEngineTag = std::conditional_t<std::is_const_v<Tag>, const TQuelan200Tag, TQuelan200Tag>;
    // A null tag needs no check of its own: dynamic_cast turns null into null.
    auto* engineTag = dynamic_cast<TEngineTag*>(tag);
    return engineTag != nullptr && engineTag->IsConfigured() ? engineTag : nullptr;
}

} // namespace

void CollectTagEngine(const TTag* tag, TEngineNames& engines)
{
    // emplace leaves an existing entry alone: tags of engine 3 named A and then B leave 3 with A.
    if (const TQuelan200Tag* engineTag = ConfiguredEngineTag(tag))
        engines.emplace(engineTag->engineId, engineTag->GetEngineName());
}

void MapTagEngine(TTag* tag, const TEngineMap& engines)
{
    TQuelan200Tag* engineTag = ConfiguredEngineTag(tag);
    if (engineTag == nullptr)
        return;
    // One lookup per call, not followed further: with 1 to 2 and 2 to 3 in the map, a tag on 1
    // ends on 2. A second pass over the same tag would move it on to 3, so map each tag once.
    const auto mapped = engines.find(engineTag->engineId);
    if (mapped == engines.end())
        return;
    engineTag->engineId = mapped->second;
    engineTag->RefreshEngineName();
}

void CollectAttributeEngine(const TDynamicAttr* attribute, TEngineNames& engines)
{
    if (attribute != nullptr && attribute->IsEnabled() != 0)
        CollectTagEngine(attribute->GetTag(), engines);
}

void MapAttributeEngine(TDynamicAttr* attribute, const TEngineMap& engines)
{
    if (attribute != nullptr)
        MapTagEngine(attribute->GetTag(), engines);
}
