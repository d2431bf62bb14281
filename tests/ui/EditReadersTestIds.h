#pragma once
// Templates, controls and strings of the edit-field reader and balloon
// tests: block 62500-62999.

#define IDD_ERT_FIELDS 62500
#define IDE_ERT_FIELD 62501
#define IDE_ERT_OTHER 62502

#define IDS_ERT_TITLE 62510
// No string has this id.
#define IDS_ERT_MISSING 62999
