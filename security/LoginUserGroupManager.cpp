#include "security/LoginUserGroupManager.h"

#include "foundation/WrapArithmetic.h"
#include "owl/OwnedPointer.h"
#include "security/LoginUserGroup.h"

namespace {

const owl::TStreamRegistration<TLoginUserGroupManager> LoginUserGroupManagerRegistration;

TLoginUserGroupManager* CurrentManager = nullptr;

} // namespace

TLoginUserGroupManager* GetLoginUserGroupManager() { return CurrentManager; }

void SetLoginUserGroupManager(TLoginUserGroupManager* manager) { CurrentManager = manager; }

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
    // Permission lists name groups by id, so a new id must be free even
    // after groups were removed or a file stored ids out of turn.
    std::int32_t id = GetGroupCount();
    while (FindGroupById(id) != nullptr)
        ++id;
    group->SetId(id);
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

// The user id counter, the group count, then each group in list order.
void TLoginUserGroupManager::Streamer::Write(owl::opstream& os) const
{
    const TLoginUserGroupManager& manager = *Target();
    os.WriteWord32(static_cast<owl::uint32>(manager.UserIdCounter));
    os.WriteWord32(static_cast<owl::uint32>(manager.Groups.size()));
    for (const auto& group : manager.Groups)
        os << static_cast<const TLoginUserGroup*>(group.get());
}

// Null groups, and objects of another class, are not taken.
void TLoginUserGroupManager::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TLoginUserGroupManager& manager = *Target();
    manager.UserIdCounter = static_cast<std::int32_t>(is.ReadWord32());
    const owl::uint32 count = is.ReadWord32();
    if (!is.Good() || !is.Holds(count))
        return;
    manager.Groups.clear();
    for (owl::uint32 i = 0; i < count && is.Good(); ++i)
        if (std::unique_ptr<TLoginUserGroup> group = owl::ReadOwnedPointer<TLoginUserGroup>(is))
            manager.Groups.push_back(std::move(group));
}
