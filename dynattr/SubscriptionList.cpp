/*
 * Keeps the records in nodes that carry a removal mark. Searches and the count skip marked nodes,
 * and Remove and the end of the last walk share the erasing.
 */
#include "dynattr/SubscriptionList.h"

#include <algorithm>

void TSubscriptionList::Append(const TSubscription& record) { Nodes.push_back({record}); }

std::list<TSubscriptionList::TNode>::iterator
TSubscriptionList::FindNode(const TSubscription& probe)
{
    return std::find_if(Nodes.begin(), Nodes.end(),
                        [&](const TNode& node) { return !node.Removed && node.Record == probe; });
}

TSubscription* TSubscriptionList::Find(const TSubscription& probe)
{
    const auto found = FindNode(probe);
    return found != Nodes.end() ? &found->Record : nullptr;
}

bool TSubscriptionList::Remove(const TSubscription& probe)
{
    const auto found = FindNode(probe);
    if (found == Nodes.end())
        return false;
    // Erasing now would invalidate the iterator that ForEach is standing on.
    if (Walks > 0)
        found->Removed = true;
    else
        Nodes.erase(found);
    return true;
}

int TSubscriptionList::Count() const
{
    return static_cast<int>(
        std::count_if(Nodes.begin(), Nodes.end(), [](const TNode& node) { return !node.Removed; }));
}

TSubscriptionList::TWalk::~TWalk()
{
    // With two nested walks the inner end takes Walks from 2 to 1 and erases nothing; the outer
    // end reaches 0 and clears the marked nodes.
    if (--List.Walks == 0)
        List.Nodes.remove_if([](const TNode& node) { return node.Removed; });
}
