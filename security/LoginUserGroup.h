#pragma once
// A named set of runtime users, held by user id only. Permission lists grant
// or deny operator actions to a group by its id. Group 0 is the reserved
// group of every user the runtime options store; see TLoginUserGroupManager.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

class TLoginUser;
class TVantikStringW;

class TLoginUserGroup : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TLoginUserGroup> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The id of a group not yet handed to the manager.
    static constexpr std::int32_t NewId = -1;
    static constexpr std::int32_t ReservedId = 0;

    // An empty name, no members.
    explicit TLoginUserGroup(std::int32_t id);
    // No name, for the stream to fill.
    explicit TLoginUserGroup(owl::streamable_init);
    // The other's id, name text and members; the copy always has a name.
    TLoginUserGroup(const TLoginUserGroup& other);
    TLoginUserGroup& operator=(const TLoginUserGroup& other);
    ~TLoginUserGroup() override;

    int IsA() const override { return TypeId::TLoginUserGroup; }
    const char* NameOf() const override { return "TLoginUserGroup"; }
    // The same id, name and members; a group without a name equals only
    // another without one.
    bool IsEqual(const Object& other) const override;

    std::int32_t GetId() const { return Id; }
    void SetId(std::int32_t id) { Id = id; }
    // Null when the group has no name.
    const wchar_t* GetName() const;
    void SetName(const wchar_t* text);

    // A null user changes nothing; a member added twice is held once.
    void AddMember(const TLoginUser* user);
    void RemoveMember(const TLoginUser* user);
    bool HasMember(const TLoginUser* user) const;
    int GetMemberCount() const { return static_cast<int>(Members.size()); }
    void ClearMembers() { Members.clear(); }
    // Ascending user ids.
    const std::set<std::int32_t>& GetMembers() const { return Members; }

    // The runtime user of a member id, looked up through the project's group
    // manager; null when the id is no member's or no user has it.
    TLoginUser* FindMember(std::int32_t id) const;
    // The members that are runtime users, by ascending id; null at the end.
    // A member id that no user has (left by a user list loaded from a file)
    // is passed over. One walk of a group at a time.
    TLoginUser* FirstMember();
    TLoginUser* NextMember();

  private:
    // The first member from the place on that a user has, the cursor left
    // on it.
    TLoginUser* WalkFrom(std::set<std::int32_t>::const_iterator at);

    std::int32_t Id = NewId;
    std::unique_ptr<TVantikStringW> Name;
    std::set<std::int32_t> Members;
    // The id the member walk stands on; none before a walk and after its end.
    std::optional<std::int32_t> MemberCursor;
};
