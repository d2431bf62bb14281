/*
 * Owns the tags of one list and searches the control-engine tags among them. Add sorts each tag
 * once by its kind; a null entry fails the cast, so the searches never meet it. The name index is
 * filled by the searches themselves, not by Add.
 */
#include "tags/TagList.h"

#include "tags/Quelan200Tag.h"

#include <cstring>

TTagList::~TTagList()
{
    for (TTag* tag : Tags)
        delete tag;
}

void TTagList::Add(TTag* tag)
{
    Tags.push_back(tag);
    if (auto* engineTag = dynamic_cast<TQuelan200Tag*>(tag))
        EngineTags.push_back(engineTag);
}

void TTagList::TagListRewind() { Cursor = 0; }

TTag* TTagList::TagListNext()
{
    // At the end the cursor stays put, so null is given again until a rewind or another Add.
    if (Cursor >= Tags.size())
        return nullptr;
    return Tags[Cursor++];
}

template <class Test>
TQuelan200Tag* TTagList::FindFirst(Test test) const
{
    for (TQuelan200Tag* engineTag : EngineTags)
        if (test(*engineTag))
            return engineTag;
    return nullptr;
}

TQuelan200Tag* TTagList::TagListFindByName(const char* text) const
{
    if (text == nullptr)
        return nullptr;
    // Only tags added since the last search are indexed; emplace keeps the earlier entry of a
    // duplicate name, so the front one wins.
    for (; IndexedCount < EngineTags.size(); ++IndexedCount) {
        TQuelan200Tag* tag = EngineTags[IndexedCount];
        ByName.emplace(tag->GetName(), tag);
    }
    const auto indexed = ByName.find(text);
    if (indexed != ByName.end() && std::strcmp(indexed->second->GetName(), text) == 0)
        return indexed->second;
    return FindFirst([text](const TQuelan200Tag& tag) {
        return std::strcmp(tag.GetName(), text) == 0;
    });
}

TQuelan200Tag* TTagList::TagListFindByObjectId(int objectId, int unitId) const
{
    return FindFirst([objectId, unitId](const TQuelan200Tag& tag) {
        const bool unitMatches = tag.unitId == TQuelan200Tag::NoIndex
            || unitId == TQuelan200Tag::NoIndex || tag.unitId == unitId;
        return tag.objectId == objectId && unitMatches;
    });
}

TQuelan200Tag* TTagList::TagListFindByScanItem(int item) const
{
    return FindFirst([item](const TQuelan200Tag& tag) { return tag.scanItem == item; });
}
