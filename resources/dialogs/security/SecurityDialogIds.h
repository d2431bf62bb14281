#pragma once
// Resource ids of the permission-list dialog (TSecurityDialog) and of the
// "Security Permissions" menu that copies and pastes an object's lists.
// Plain macros: the resource scripts include this header as well as the
// code.

#include "../../app/MenuCommandIds.h"

#define IDD_SECURITY "SecurityDialog"
#define IDG_SECURITY_SELECT 101
#define IDC_SECURITY_SOURCE 102
#define IDC_SECURITY_ACCOUNTS 103
#define IDG_SECURITY_PERMISSIONS 104
#define IDR_SECURITY_GRANT 105
#define IDR_SECURITY_DENY 106
#define IDB_SECURITY_SHOW_USERS 107
#define IDB_SECURITY_CLEAR_ALL 108

#define IDM_SECURITY_PERMISSIONS "POPUPMENUSECURITYBTN"
