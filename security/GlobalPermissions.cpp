/*
 * Keeps a function, not a list: each call asks the installed source anew.
 */
#include "security/GlobalPermissions.h"

namespace {

TGlobalPermissionsSource Source = nullptr;

} // namespace

void SetGlobalPermissionsSource(TGlobalPermissionsSource source) { Source = source; }

const TPermissionList* GlobalOperatorPermissions()
{
    return Source != nullptr ? Source() : nullptr;
}
