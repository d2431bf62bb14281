#pragma once
// The project's runtime user groups, and the counter from which every runtime
// user takes its id, so that no id is given twice in a project. The project
// creates one manager, streams it with the project file and publishes it
// through the accessor below.

#include "owl/ObjStream.h"

#include <cstdint>
#include <memory>
#include <vector>

class TLoginUserGroup;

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

    // The groups in list order, the reserved group counted.
    int GetGroupCount() const { return static_cast<int>(Groups.size()); }
    // Takes a group into the list; the reserved group (id 0) comes first
    // whenever it is missing. A reserved group handed over while missing is
    // taken as it is; a new group (id -1) is taken with the lowest free id
    // from the number of groups on. Any other group is left to the caller
    // and false answered.
    bool AddGroup(TLoginUserGroup* group);
    // The first group with the id; null when none has it.
    TLoginUserGroup* FindGroupById(std::int32_t id) const;

  private:
    std::int32_t UserIdCounter = 0;
    std::vector<std::unique_ptr<TLoginUserGroup>> Groups;
};

// The open project's manager, null while there is no project. The project
// sets it; the manager stays the setter's.
TLoginUserGroupManager* GetLoginUserGroupManager();
void SetLoginUserGroupManager(TLoginUserGroupManager* manager);
