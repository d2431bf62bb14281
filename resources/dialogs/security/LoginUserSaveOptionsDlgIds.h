#pragma once
// Resource ids of the runtime users' save options (TLoginUserSaveOptionsDlg).
// Plain macros: the resource script includes this header as well as the
// code.

#define IDD_LOGIN_USER_SAVE_OPTIONS "LogInUsersSaveOptions"
#define IDG_USER_SAVE_LOCATION 101
#define IDX_USER_SAVE_EXTERNAL 103
#define IDB_USER_SAVE_EXTERNAL_BROWSE 104
#define IDE_USER_SAVE_EXTERNAL_PATH 105
#define IDX_USER_SAVE_COPY 106
#define IDB_USER_SAVE_COPY_BROWSE 107
#define IDE_USER_SAVE_COPY_PATH 108
