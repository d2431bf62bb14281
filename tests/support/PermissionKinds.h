#pragma once
// What permission-list tests share: the account every machine resolves
// (the user running the tests) and a list's entries as text.

#include "security/PermissionList.h"

#include <windows.h>

#include <string>

namespace testing_support {

// The user name of the account running the tests.
inline std::string CurrentUserName()
{
    char user[256] = {};
    DWORD size = sizeof user;
    GetUserNameA(user, &size);
    return user;
}

// The kinds of the list's entries in order, 'G' granted, 'D' denied.
inline std::string PermissionKinds(const TPermissionList& list)
{
    std::string kinds;
    for (const TPermissionList::TAccessEntry& entry : list.GetEntries())
        kinds += entry.Kind == TPermissionList::Denied ? 'D' : 'G';
    return kinds;
}

} // namespace testing_support
