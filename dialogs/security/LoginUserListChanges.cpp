/*
 * Answers whether a user is, or will be, in a group, and carries out the noted changes on groups
 * and runtime files. Both methods depend on Copies being in the order the copies were made:
 * InAnyGroup reads it backwards from copy to source, Apply forwards from source to copy.
 */
#include "dialogs/security/LoginUserListChanges.h"

#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"

#include <algorithm>

namespace {

// Null when no user has the id; otherwise the pointer is borrowed and the list keeps ownership.
const TLoginUser* ListedUser(const TLoginUserList& users, std::int32_t id)
{
    const auto found = std::find_if(users.begin(), users.end(),
                                    [id](const auto& user) { return user->GetId() == id; });
    return found != users.end() ? found->get() : nullptr;
}

} // namespace

bool TLoginUserListChanges::InAnyGroup(std::int32_t id) const
{
    // The user and the sources it was copied from, nearest first.
    std::set<std::int32_t> ids{id};
    // Backwards, so that a copy's source is in the set before the source's own note is reached.
    // With notes (2,1) and (3,2), asking for 3 adds 2 and then 1; a forward walk would pass (2,1)
    // too early and miss 1.
    for (auto copy = Copies.rbegin(); copy != Copies.rend(); ++copy)
        if (ids.contains(copy->first))
            ids.insert(copy->second);
    TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    if (manager == nullptr)
        return false;
    for (TLoginUserGroup* group = manager->FirstGroup(); group != nullptr;
         group = manager->NextGroup())
        for (const std::int32_t member : ids)
            if (group->GetMembers().contains(member))
                return true;
    return false;
}

void TLoginUserListChanges::Apply(const TLoginUserList& users) const
{
    if (TLoginUserGroupManager* manager = GetLoginUserGroupManager()) {
        // Runs before the deletions, so a copy still finds the groups of a source that was deleted
        // after being copied.
        for (const auto& [copyId, sourceId] : Copies)
            if (const TLoginUser* copy = ListedUser(users, copyId))
                for (TLoginUserGroup* group = manager->FirstGroup(); group != nullptr;
                     group = manager->NextGroup())
                    if (group->GetMembers().contains(sourceId))
                        group->AddMember(copy);
        // Compared by id, so a deleted user whose id is back in the list keeps its groups.
        for (const auto& user : Deleted)
            if (ListedUser(users, user->GetId()) == nullptr)
                for (TLoginUserGroup* group = manager->FirstGroup(); group != nullptr;
                     group = manager->NextGroup())
                    group->RemoveMember(user.get());
    }
    // Outside the manager's block, as the runtime files go even when there is no group manager.
    for (const auto& user : Deleted)
        if (ListedUser(users, user->GetId()) == nullptr)
            DeleteUserRuntimeFiles(*user);
    // An id that was modified and then deleted is not found here; the loop above has dealt with
    // it.
    for (const std::int32_t id : Modified)
        if (const TLoginUser* user = ListedUser(users, id))
            DeleteUserRuntimeFiles(*user);
}
