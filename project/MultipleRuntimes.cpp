/*
 * Keeps a per-user on/off choice as a registry DWORD: reading falls back to off, while writing
 * tells the user when the save fails.
 */
#include "project/MultipleRuntimes.h"

#include "foundation/system/RegistryKey.h"
#include "foundation/text/StringResource.h"
#include "project/RunTimeSetup.h"
#include "resources/project/RuntimeOptionStringIds.h"
#include "runtime/RuntimeLog.h"

#include <windows.h>

namespace {

constexpr const char* AllowMultipleValue = "AllowMultiple";

} // namespace

bool ReadAllowMultiple()
{
    const TRegistryKey key =
        TRegistryKey::Open(HKEY_CURRENT_USER, TRunTimeSetup::MachineRuntimeKey);
    DWORD value = 0;
    // A key that does not open, a failed read or any number but 1 gives false, so a stored 2
    // counts as off.
    return key.IsOpen() && key.ReadValue(AllowMultipleValue, &value, sizeof value) && value == 1;
}

bool WriteAllowMultiple(bool allow)
{
    HKEY handle = nullptr;
    // Opens the key if it exists and creates it otherwise, so a first save needs no preparation.
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, TRunTimeSetup::MachineRuntimeKey, 0, nullptr,
                                  REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &handle, nullptr);
    if (result == ERROR_SUCCESS) {
        const DWORD value = allow ? 1 : 0;
        result = RegSetValueExA(handle, AllowMultipleValue, 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(handle);
    }
    if (result == ERROR_SUCCESS)
        return true;
    // Registry functions return their error code instead of setting the thread's last error, so it
    // is stored there before the message call.
    SetLastError(DWORD(result));
    ShowLastErrorMessage(TStringResource(IDS_ALLOW_MULTIPLE_NOT_SAVED).GetText());
    return false;
}
