/*
 * Holds runtime users as a sorted set of ids under a group id and a name, and turns an id back
 * into a user only when asked. Adding or removing takes a user but keeps just its id, so the group
 * owns no users and a stored id may outlive its user. FindMember asks the project's group manager
 * anew on each call. FirstMember starts a walk and NextMember carries it on, both through WalkFrom
 * and one cursor that belongs to the group.
 */
#include "security/LoginUserGroup.h"

#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroupManager.h"

namespace {

const owl::TStreamRegistration<TLoginUserGroup> LoginUserGroupRegistration;

} // namespace

TLoginUserGroup::TLoginUserGroup(std::int32_t id)
    : Id(id), Name(std::make_unique<TVantikStringW>(16))
{}

TLoginUserGroup::TLoginUserGroup(owl::streamable_init) {}

// The member cursor is not copied, so NextMember on a fresh copy answers null until FirstMember
// has been called.
TLoginUserGroup::TLoginUserGroup(const TLoginUserGroup& other)
    : Id(other.Id), Name(std::make_unique<TVantikStringW>(other.GetName())), Members(other.Members)
{}

TLoginUserGroup& TLoginUserGroup::operator=(const TLoginUserGroup& other)
{
    // Without this test, SetName would be handed the text of the very string it assigns to.
    if (&other != this) {
        Id = other.Id;
        SetName(other.GetName());
        Members = other.Members;
    }
    return *this;
}

TLoginUserGroup::~TLoginUserGroup() = default;

bool TLoginUserGroup::IsEqual(const Object& other) const
{
    const auto* group = dynamic_cast<const TLoginUserGroup*>(&other);
    if (group == nullptr || group->Id != Id || group->Members != Members)
        return false;
    return Name && group->Name ? Name->IsEqual(*group->Name) : !Name && !group->Name;
}

const wchar_t* TLoginUserGroup::GetName() const { return Name ? Name->GetText() : nullptr; }

void TLoginUserGroup::SetName(const wchar_t* text)
{
    if (!Name)
        Name = std::make_unique<TVantikStringW>(16);
    Name->Assign(text != nullptr ? text : L"", 0);
}

void TLoginUserGroup::AddMember(const TLoginUser* user)
{
    if (user != nullptr)
        Members.insert(user->GetId());
}

void TLoginUserGroup::RemoveMember(const TLoginUser* user)
{
    if (user != nullptr)
        Members.erase(user->GetId());
}

bool TLoginUserGroup::HasMember(const TLoginUser* user) const
{
    return user != nullptr && Members.contains(user->GetId());
}

TLoginUser* TLoginUserGroup::FindMember(std::int32_t id) const
{
    const TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    // Membership is tested first, so the id of a user outside the group answers null even when the
    // manager knows that user.
    return manager != nullptr && Members.contains(id) ? manager->FindUserById(id) : nullptr;
}

// The cursor holds an id rather than a place in the set, so that members
// added or removed during a walk leave it sound.
TLoginUser* TLoginUserGroup::WalkFrom(std::set<std::int32_t>::const_iterator at)
{
    for (; at != Members.end(); ++at) {
        MemberCursor = *at;
        if (TLoginUser* user = FindMember(*at))
            return user;
    }
    MemberCursor.reset();
    return nullptr;
}

TLoginUser* TLoginUserGroup::FirstMember() { return WalkFrom(Members.begin()); }

TLoginUser* TLoginUserGroup::NextMember()
{
    if (!MemberCursor)
        return nullptr;
    // Takes the next greater id, whether or not the cursor's own is still a member: with members
    // 2, 5 and 9 and the cursor on 5, removing 5 still leads to 9. An id added below the cursor is
    // not visited in this walk.
    return WalkFrom(Members.upper_bound(*MemberCursor));
}

// The id, the name, then the member count and the ids in ascending order.
void TLoginUserGroup::Streamer::Write(owl::opstream& os) const
{
    const TLoginUserGroup& group = *Target();
    os.WriteWord32(static_cast<owl::uint32>(group.Id));
    os << static_cast<const TVantikStringW*>(group.Name.get());
    os.WriteWord32(static_cast<owl::uint32>(group.Members.size()));
    for (const std::int32_t member : group.Members)
        os.WriteWord32(static_cast<owl::uint32>(member));
}

// Ids stored out of order or twice are taken into the set all the same.
void TLoginUserGroup::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TLoginUserGroup& group = *Target();
    group.Id = static_cast<std::int32_t>(is.ReadWord32());
    group.Name = owl::ReadOwnedPointer<TVantikStringW>(is);
    const owl::uint32 count = is.ReadWord32();
    // The count is tested before the old members are cleared, so a refused one leaves them in
    // place, though the id and name have been replaced by then.
    if (!is.Good() || !is.Holds(count, 4))
        return;
    group.Members.clear();
    for (owl::uint32 i = 0; i < count; ++i)
        group.Members.insert(static_cast<std::int32_t>(is.ReadWord32()));
}
