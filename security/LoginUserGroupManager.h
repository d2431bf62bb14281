#pragma once
// The project's runtime user groups, and the counter from which every runtime
// user takes its id, so that no id is given twice in a project. The project
// creates one manager, streams it with the project file and publishes it
// through the accessor below.

#include "owl/ObjStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TLoginUser;
class TLoginUserGroup;
class TVantikStringW;

// Runtime options as the group manager sees them: the runtime users they
// own, in list order.
class TRuntimeUserList {
  public:
    virtual const std::vector<std::unique_ptr<TLoginUser>>& GetRuntimeUsers() const = 0;

  protected:
    ~TRuntimeUserList() = default;
};

class TLoginUserGroupManager : public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TLoginUserGroupManager> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No groups; the first user id will be 1.
    TLoginUserGroupManager();
    explicit TLoginUserGroupManager(owl::streamable_init);
    TLoginUserGroupManager(const TLoginUserGroupManager&) = delete;
    TLoginUserGroupManager& operator=(const TLoginUserGroupManager&) = delete;
    ~TLoginUserGroupManager() override;

    // Counts the user id counter on and answers it.
    std::int32_t NextUserId();
    std::int32_t GetUserIdCounter() const { return UserIdCounter; }

    // The runtime options whose users FindUserById searches while they are
    // bound (the settings sheet binds its working copy while its group and
    // security dialogs run); null unbinds them, and the open project's
    // options are searched again. The options stay the caller's.
    void SetRuntimeSetup(const TRuntimeUserList* setup) { BoundSetup = setup; }
    // The bound options; null while none are bound.
    const TRuntimeUserList* GetRuntimeSetup() const { return BoundSetup; }
    // The first user with the id in the bound options, else in the open
    // project's; null when there is none or no options to search.
    TLoginUser* FindUserById(std::int32_t id) const;

    // The groups in list order, the reserved group counted.
    int GetGroupCount() const { return static_cast<int>(Groups.size()); }
    // Takes a group into the list; the reserved group (id 0) comes first
    // whenever it is missing. A reserved group handed over while missing is
    // taken as it is; a new group (id -1) is taken with an id one above the
    // highest this manager has held since it was made or read, so that an id
    // that permission lists may still name is never given again. Any other
    // group is left to the caller and false answered.
    bool AddGroup(TLoginUserGroup* group);
    // The first group with the id, or with the name's text exactly (case
    // counts; groups without a name are passed over); null when none has it.
    TLoginUserGroup* FindGroupById(std::int32_t id) const;
    TLoginUserGroup* FindGroupByName(const TVantikStringW& name) const;
    // Takes the group found as above out of the list and hands it to the
    // caller; null, the list unchanged, when none matches.
    std::unique_ptr<TLoginUserGroup> RemoveGroupById(std::int32_t id);
    std::unique_ptr<TLoginUserGroup> RemoveGroupByName(const TVantikStringW& name);
    // Empties the members of the group found as above, if any.
    void ClearMembersById(std::int32_t id);
    void ClearMembersByName(const TVantikStringW& name);
    // Deletes the last count groups of the list (all of them when it holds
    // fewer).
    void DeleteLastGroups(int count);

    // The groups in list order, the reserved group passed over when it
    // stands first; null at the end. One walk at a time.
    TLoginUserGroup* FirstGroup();
    TLoginUserGroup* NextGroup();

  private:
    TLoginUserGroup* GroupAtCursor() const;
    std::unique_ptr<TLoginUserGroup> RemoveGroup(const TLoginUserGroup* group);
    // Notes the id as held, for the ids of later new groups.
    void HoldId(std::int32_t id);

    std::int32_t UserIdCounter = 0;
    // The highest group id held since the manager was made or read; not
    // stored.
    std::int32_t HighestGroupId = 0;
    const TRuntimeUserList* BoundSetup = nullptr;
    std::vector<std::unique_ptr<TLoginUserGroup>> Groups;
    std::size_t GroupCursor = 0;
};

// The open project's manager, null while there is no project. The project
// sets it; the manager stays the setter's.
TLoginUserGroupManager* GetLoginUserGroupManager();
void SetLoginUserGroupManager(TLoginUserGroupManager* manager);

// The open project's runtime options, as FindUserById searches them while
// none are bound. The project installs the source while it exists; without
// one there are no project users.
using TProjectRuntimeUsersSource = const TRuntimeUserList* (*)();
void SetProjectRuntimeUsersSource(TProjectRuntimeUsersSource source);
// The open project's runtime options; null without a source or options.
const TRuntimeUserList* ProjectRuntimeUsers();
// The user of that id among the options' users; null when none has it.
TLoginUser* FindRuntimeUser(const TRuntimeUserList* users, std::int32_t id);
