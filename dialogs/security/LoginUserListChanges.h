#pragma once
// What the runtime users dialog has done to its working list that reaches
// beyond the list: users modified or deleted, whose runtime files no longer
// hold them, and copies that are to join their source's groups. Nothing
// outside the list changes until Apply, at the dialog's OK, so that Cancel
// leaves the groups and the runtime files as they were.

#include "project/LoginUserFiles.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class TLoginUserListChanges {
  public:
    void NoteModified(std::int32_t id) { Modified.insert(id); }
    // Keeps the user taken out of the working list until Apply.
    void NoteDeleted(std::unique_ptr<TLoginUser> user) { Deleted.push_back(std::move(user)); }
    void NoteCopied(std::int32_t copyId, std::int32_t sourceId)
    {
        Copies.emplace_back(copyId, sourceId);
    }
    bool IsEmpty() const { return Modified.empty() && Deleted.empty() && Copies.empty(); }

    // Whether a group of the project's group manager holds the user, or will
    // once the copies noted are applied (a copy of a copy in its first
    // source's groups).
    bool InAnyGroup(std::int32_t id) const;

    // Applies the notes to the final working list: each copy still in it
    // joins, in the order copied, the groups that hold its source; each
    // deleted user not in it again leaves every group; the runtime files of
    // the users deleted and of those modified and still in it are deleted.
    void Apply(const TLoginUserList& users) const;

  private:
    std::set<std::int32_t> Modified;
    TLoginUserList Deleted;
    // Copy id and source id, in the order copied.
    std::vector<std::pair<std::int32_t, std::int32_t>> Copies;
};
