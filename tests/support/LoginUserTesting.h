#pragma once
// Runtime users as the user and security tests make and compare them.

#include "project/LoginUserFiles.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"

#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace testing_support {

inline std::unique_ptr<TLoginUser> MakeLoginUser(const wchar_t* name, std::int32_t id)
{
    auto user = std::make_unique<TLoginUser>();
    user->SetName(name);
    user->SetId(id);
    return user;
}

// "Ann 1, Bob 2": names and ids in list order.
inline std::string ListedLoginUsers(const TLoginUserList& users)
{
    std::string text;
    for (const auto& user : users)
        text += (text.empty() ? "" : ", ") + Narrow(user->GetNameText()) + " "
            + std::to_string(user->GetId());
    return text;
}

// A new group of the name and members in the project's manager.
inline TLoginUserGroup* AddLoginGroup(const wchar_t* name,
                                      std::initializer_list<std::int32_t> members)
{
    auto group = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
    group->SetName(name);
    for (const std::int32_t id : members)
        group->AddMember(MakeLoginUser(L"", id).get());
    EXPECT_TRUE(GetLoginUserGroupManager()->AddGroup(group.get()));
    return group.release();
}

// "Ops 1 2 | Admins 2": the groups the project's manager lists, each with
// its members' ids.
inline std::string ListedLoginGroups()
{
    TLoginUserGroupManager& manager = *GetLoginUserGroupManager();
    std::string text;
    for (TLoginUserGroup* group = manager.FirstGroup(); group != nullptr;
         group = manager.NextGroup()) {
        text += (text.empty() ? "" : " | ") + Narrow(group->GetName());
        for (const std::int32_t id : group->GetMembers())
            text += " " + std::to_string(id);
    }
    return text;
}

} // namespace testing_support
