/*
 * Looks up runtime users through one installed function pointer, asked afresh on each call, so no
 * list is cached here.
 */
#include "security/ProjectRuntimeUsers.h"

#include "security/LoginUser.h"

namespace {

TRuntimeUsersSource Source = nullptr;

} // namespace

void SetRuntimeUsersSource(TRuntimeUsersSource source) { Source = source; }

const TRuntimeUserList* ProjectRuntimeUsers() { return Source != nullptr ? Source() : nullptr; }

TLoginUser* FindProjectRuntimeUser(std::uint32_t id)
{
    // Null entries are skipped, and of users sharing an id the first in list order is answered.
    if (const TRuntimeUserList* users = ProjectRuntimeUsers())
        for (const auto& user : *users)
            if (user && static_cast<std::uint32_t>(user->GetId()) == id)
                return user.get();
    return nullptr;
}
