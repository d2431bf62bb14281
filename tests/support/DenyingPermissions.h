#pragma once
// A permission list that differs from a new one: the current user denied.

#include "security/PermissionList.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

namespace testing_support {

inline std::unique_ptr<TPermissionList> DenyingList()
{
    char user[256] = {};
    DWORD size = sizeof user;
    GetUserNameA(user, &size);
    auto list = std::make_unique<TPermissionList>();
    EXPECT_EQ(list->AddAccount(user, TPermissionList::AddedMask, 0, 0), 1);
    return list;
}

} // namespace testing_support
