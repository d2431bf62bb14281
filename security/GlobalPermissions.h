#pragma once
// The "Global Operator Permissions" in force. The project owns the list and
// the option that switches it on; it installs a source that answers the list
// while the option is on and null otherwise. With no source installed there
// is no global list.

class TPermissionList;

using TGlobalPermissionsSource = const TPermissionList* (*)();

void SetGlobalPermissionsSource(TGlobalPermissionsSource source);
const TPermissionList* GlobalOperatorPermissions();
