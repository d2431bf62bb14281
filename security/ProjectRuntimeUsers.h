#pragma once
// The runtime users of the open project, as the lower layers see them. The
// project owns them in its runtime options and installs a source that
// answers them, or null while it has no runtime options; with no source
// installed there are none.

#include <cstdint>
#include <memory>
#include <vector>

class TLoginUser;

using TRuntimeUserList = std::vector<std::unique_ptr<TLoginUser>>;
using TRuntimeUsersSource = const TRuntimeUserList* (*)();

void SetRuntimeUsersSource(TRuntimeUsersSource source);
const TRuntimeUserList* ProjectRuntimeUsers();
// The project's runtime user of that id, or null.
TLoginUser* FindProjectRuntimeUser(std::uint32_t id);
