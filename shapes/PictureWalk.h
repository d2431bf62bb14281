#pragma once
// Walks over a group's members with any callable, the members as a list,
// and a graphic as the class its type id names.

#include "shapes/Picture.h"

#include <vector>

// Calls visit with each member of the group, first to last; null visits
// nothing.
template <class Visit>
void VisitMembers(const TPicture* group, Visit& visit)
{
    if (group != nullptr)
        group->ForEach([](TGraphic* member, void* user) { (*static_cast<Visit*>(user))(member); },
                       &visit);
}

// The same, and the members of every group among them, at any depth.
template <class Visit>
void VisitMembersDeep(const TPicture* group, Visit& visit)
{
    auto deep = [&visit](TGraphic* member) {
        visit(member);
        if (member->IsA() == TypeId::TPicture)
            VisitMembersDeep(static_cast<const TPicture*>(member), visit);
    };
    VisitMembers(group, deep);
}

// Calls visit with the graphic, then, when it is a group, with its members
// at any depth; null visits nothing.
template <class Visit>
void VisitSelfAndMembers(TGraphic* graphic, Visit& visit)
{
    if (graphic == nullptr)
        return;
    visit(graphic);
    if (graphic->IsA() == TypeId::TPicture)
        VisitMembersDeep(static_cast<const TPicture*>(graphic), visit);
}

// The graphic as the class of its type id, or null.
template <class T>
T* OfType(TGraphic* graphic, int typeId)
{
    return graphic != nullptr && graphic->IsA() == typeId ? dynamic_cast<T*>(graphic) : nullptr;
}

// The group's members, first to last.
inline std::vector<TGraphic*> MembersOf(const TPicture& group)
{
    std::vector<TGraphic*> members;
    members.reserve(static_cast<std::size_t>(group.GetCount()));
    auto collect = [&members](TGraphic* member) { members.push_back(member); };
    VisitMembers(&group, collect);
    return members;
}
