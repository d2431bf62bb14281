#include "alarms/HotKeyName.h"

#include "foundation/text/StringResource.h"
#include "resources/alarms/HotKeyNameIds.h"

namespace {

// The codes of '0' .. '9' and 'A' .. 'Z' (and the few signs between them)
// name themselves; every other key has a string-table name.
constexpr int FirstCharacterKey = 48;
constexpr int LastCharacterKey = 90;

} // namespace

// A code whose name id would leave the 16-bit string ids gets the text of
// a missing string rather than another string's.
std::wstring GetHotKeyName(std::int32_t key)
{
    if (key >= FirstCharacterKey && key <= LastCharacterKey)
        return std::wstring(1, static_cast<wchar_t>(key));
    const long long id = IDS_HOTKEY_NAME_BASE + static_cast<long long>(key);
    if (id < 0 || id > 0xFFFF) {
        const std::string missing = MissingStringResourceText(static_cast<int>(key));
        return std::wstring(missing.begin(), missing.end());
    }
    TStringResourceW text;
    return text.GetString(static_cast<int>(id));
}
