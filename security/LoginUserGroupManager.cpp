#include "security/LoginUserGroupManager.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"

#include <algorithm>
#include <cwchar>
#include <limits>

namespace {

const owl::TStreamRegistration<TLoginUserGroupManager> LoginUserGroupManagerRegistration;

TLoginUserGroupManager* CurrentManager = nullptr;
TProjectRuntimeUsersSource ProjectUsersSource = nullptr;

bool HasName(const TLoginUserGroup& group, const TVantikStringW& name)
{
    const wchar_t* wanted = name.GetText() != nullptr ? name.GetText() : L"";
    return group.GetName() != nullptr && std::wcscmp(group.GetName(), wanted) == 0;
}

} // namespace

TLoginUserGroupManager* GetLoginUserGroupManager() { return CurrentManager; }

void SetLoginUserGroupManager(TLoginUserGroupManager* manager) { CurrentManager = manager; }

void SetProjectRuntimeUsersSource(TProjectRuntimeUsersSource source)
{
    ProjectUsersSource = source;
}

const TRuntimeUserList* ProjectRuntimeUsers()
{
    return ProjectUsersSource != nullptr ? ProjectUsersSource() : nullptr;
}

TLoginUser* FindRuntimeUser(const TRuntimeUserList* users, std::int32_t id)
{
    if (users == nullptr)
        return nullptr;
    for (const auto& user : users->GetRuntimeUsers())
        if (user && user->GetId() == id)
            return user.get();
    return nullptr;
}

TLoginUserGroupManager::TLoginUserGroupManager() = default;

TLoginUserGroupManager::TLoginUserGroupManager(owl::streamable_init) {}

TLoginUserGroupManager::~TLoginUserGroupManager() = default;

// A counter read from a damaged file may stand at the largest id; it wraps
// rather than overflowing.
std::int32_t TLoginUserGroupManager::NextUserId()
{
    UserIdCounter = WrapAdd(UserIdCounter, 1);
    return UserIdCounter;
}

TLoginUser* TLoginUserGroupManager::FindUserById(std::int32_t id) const
{
    return FindRuntimeUser(BoundSetup != nullptr ? BoundSetup : ProjectRuntimeUsers(), id);
}

void TLoginUserGroupManager::HoldId(std::int32_t id)
{
    HighestGroupId = std::max(HighestGroupId, id);
}

bool TLoginUserGroupManager::AddGroup(TLoginUserGroup* group)
{
    if (group == nullptr)
        return false;
    if (FindGroupById(TLoginUserGroup::ReservedId) == nullptr) {
        if (group->GetId() == TLoginUserGroup::ReservedId) {
            Groups.emplace_back(group);
            return true;
        }
        Groups.push_back(std::make_unique<TLoginUserGroup>(TLoginUserGroup::ReservedId));
    }
    if (group->GetId() != TLoginUserGroup::NewId)
        return false;
    // Permission lists name groups by id and keep the ids of removed groups
    // until they are next written, so a new group never takes an id held
    // before. Only a damaged file can hold the largest id: then the lowest
    // free one from the group count on is taken.
    std::int32_t id = HighestGroupId;
    if (id < std::numeric_limits<std::int32_t>::max()) {
        ++id;
    } else {
        id = GetGroupCount();
        while (FindGroupById(id) != nullptr)
            ++id;
    }
    group->SetId(id);
    HoldId(id);
    Groups.emplace_back(group);
    return true;
}

TLoginUserGroup* TLoginUserGroupManager::FindGroupById(std::int32_t id) const
{
    for (const auto& group : Groups)
        if (group->GetId() == id)
            return group.get();
    return nullptr;
}

TLoginUserGroup* TLoginUserGroupManager::FindGroupByName(const TVantikStringW& name) const
{
    for (const auto& group : Groups)
        if (HasName(*group, name))
            return group.get();
    return nullptr;
}

std::unique_ptr<TLoginUserGroup> TLoginUserGroupManager::RemoveGroup(const TLoginUserGroup* group)
{
    const auto at = std::find_if(Groups.begin(), Groups.end(),
                                 [group](const auto& held) { return held.get() == group; });
    if (group == nullptr || at == Groups.end())
        return nullptr;
    std::unique_ptr<TLoginUserGroup> removed = std::move(*at);
    Groups.erase(at);
    return removed;
}

std::unique_ptr<TLoginUserGroup> TLoginUserGroupManager::RemoveGroupById(std::int32_t id)
{
    return RemoveGroup(FindGroupById(id));
}

std::unique_ptr<TLoginUserGroup>
TLoginUserGroupManager::RemoveGroupByName(const TVantikStringW& name)
{
    return RemoveGroup(FindGroupByName(name));
}

void TLoginUserGroupManager::ClearMembersById(std::int32_t id)
{
    if (TLoginUserGroup* group = FindGroupById(id))
        group->ClearMembers();
}

void TLoginUserGroupManager::ClearMembersByName(const TVantikStringW& name)
{
    if (TLoginUserGroup* group = FindGroupByName(name))
        group->ClearMembers();
}

void TLoginUserGroupManager::DeleteLastGroups(int count)
{
    for (int i = 0; i < count && !Groups.empty(); ++i)
        Groups.pop_back();
}

TLoginUserGroup* TLoginUserGroupManager::GroupAtCursor() const
{
    return GroupCursor < Groups.size() ? Groups[GroupCursor].get() : nullptr;
}

// Only the first place is tested for the reserved group; one further down
// the list is walked like any other.
TLoginUserGroup* TLoginUserGroupManager::FirstGroup()
{
    GroupCursor = 0;
    if (!Groups.empty() && Groups.front()->GetId() == TLoginUserGroup::ReservedId)
        GroupCursor = 1;
    return GroupAtCursor();
}

TLoginUserGroup* TLoginUserGroupManager::NextGroup()
{
    if (GroupCursor < Groups.size())
        ++GroupCursor;
    return GroupAtCursor();
}

// The user id counter, the group count, then each group in list order.
void TLoginUserGroupManager::Streamer::Write(owl::opstream& os) const
{
    const TLoginUserGroupManager& manager = *Target();
    os.WriteWord32(static_cast<owl::uint32>(manager.UserIdCounter));
    os.WriteWord32(static_cast<owl::uint32>(manager.Groups.size()));
    for (const auto& group : manager.Groups)
        os << static_cast<const TLoginUserGroup*>(group.get());
}

// Null groups, and objects of another class, are not taken. The ids read
// count as held.
void TLoginUserGroupManager::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TLoginUserGroupManager& manager = *Target();
    manager.UserIdCounter = static_cast<std::int32_t>(is.ReadWord32());
    const owl::uint32 count = is.ReadWord32();
    if (!is.Good() || !is.Holds(count))
        return;
    manager.Groups.clear();
    manager.GroupCursor = 0;
    manager.HighestGroupId = 0;
    for (owl::uint32 i = 0; i < count && is.Good(); ++i)
        if (std::unique_ptr<TLoginUserGroup> group = owl::ReadOwnedPointer<TLoginUserGroup>(is)) {
            manager.HoldId(group->GetId());
            manager.Groups.push_back(std::move(group));
        }
}
