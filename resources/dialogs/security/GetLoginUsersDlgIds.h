#pragma once
// Resource ids of the runtime users dialog (TGetLoginUsersDlg). Plain macros:
// the resource script includes this header as well as the code.

#define IDD_GET_LOGIN_USERS "GeTLoginUsersDlg"
#define IDL_LOGIN_USERS_LIST 101
#define IDB_LOGIN_USERS_ADD 102
#define IDB_LOGIN_USERS_MODIFY 103
#define IDB_LOGIN_USERS_DELETE 104
#define IDB_LOGIN_USERS_SAVE 105
#define IDB_LOGIN_USERS_LOAD 106
#define IDB_LOGIN_USERS_COPY 107

#define IDS_USER_DATA_MODIFIED_CAPTION 4866
#define IDS_USER_DATA_MODIFIED 4867
#define IDS_USER_COPY_ERROR_CAPTION 9877
#define IDS_USER_COPY_NEEDS_GROUP 9878
