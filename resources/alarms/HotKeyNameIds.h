#pragma once
// String ids of the hot-key names.

// The names of the hot keys that are not a letter or digit, by virtual-key
// code: the id is IDS_HOTKEY_NAME_BASE + the code, and code 0 is no key.
#define IDS_HOTKEY_NAME_BASE 10000
