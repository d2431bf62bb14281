#pragma once
// The name of a hot key, as reports show it: letters, digits and the few
// signs between them as themselves, every other key by its string-table
// name (IDS_HOTKEY_NAME_BASE + virtual-key code). The alarm window and the
// SuperTrend share the one table.

#include <cstdint>
#include <string>

std::wstring GetHotKeyName(std::int32_t key);
