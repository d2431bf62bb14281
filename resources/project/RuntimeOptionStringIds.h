#pragma once
// Strings of the runtime options kept outside the project file: the
// "AllowMultiple" registry value and the runtime-modified user file.

#define IDS_ALLOW_MULTIPLE_NOT_SAVED 4604
#define IDS_MODIFIED_USERS_NOT_READ 4605
#define IDS_MODIFIED_USERS_CAPTION 4606
