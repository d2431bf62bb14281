#pragma once
// Resource ids of the runtime user group dialogs: the group list
// (TLoginUserGroupsDialog), the new group's name (TAddUserGroupDialog), a
// group's members (TLoginGroupMembersDialog) and the users offered as new
// members (TAddMembersToGroupDialog). Plain macros: the resource script
// includes this header as well as the code.

#define IDD_LOGIN_USER_GROUPS "DlgAddRuntimeUserGroups"
#define IDL_LOGIN_GROUPS_LIST 1001
#define IDB_LOGIN_GROUPS_ADD 1002
#define IDB_LOGIN_GROUPS_MODIFY 1003
#define IDB_LOGIN_GROUPS_DELETE 1004
#define IDB_LOGIN_GROUPS_VIEW_USERS 1005

#define IDD_ADD_USER_GROUP "ADDUSERGROUPDIALOG"
#define IDT_ADD_USER_GROUP_LABEL 100
#define IDE_ADD_USER_GROUP_NAME 101

#define IDD_LOGIN_GROUP_MEMBERS "DlgRuntimeGroupMembers"
#define IDL_GROUP_MEMBERS_LIST 1001
#define IDB_GROUP_MEMBERS_ADD 1002
#define IDB_GROUP_MEMBERS_REMOVE 1003

#define IDD_ADD_MEMBERS_TO_GROUP "DlgAddUserToGroup"
#define IDL_ADD_MEMBERS_USERS 1002
