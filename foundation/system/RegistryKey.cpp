#include "foundation/system/RegistryKey.h"

#include <cstring>
#include <vector>

TRegistryKey TRegistryKey::Create(HKEY root, const char* path)
{
    HKEY handle;
    if (RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        &handle, nullptr)
        != ERROR_SUCCESS)
        handle = nullptr;
    return TRegistryKey(handle);
}

TRegistryKey TRegistryKey::Open(HKEY root, const char* path)
{
    HKEY handle;
    if (RegOpenKeyExA(root, path, 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS)
        handle = nullptr;
    return TRegistryKey(handle);
}

TRegistryKey::~TRegistryKey()
{
    if (Handle != nullptr)
        RegCloseKey(Handle);
}

bool TRegistryKey::SetValue(const char* name, DWORD type, const void* data, DWORD size) const
{
    return Handle != nullptr
        && RegSetValueExA(Handle, name, 0, type, static_cast<const BYTE*>(data), size)
        == ERROR_SUCCESS;
}

bool TRegistryKey::SetString(const char* name, const char* text, DWORD type) const
{
    return SetValue(name, type, text, DWORD(std::strlen(text) + 1));
}

bool TRegistryKey::SetDword(const char* name, DWORD value) const
{
    return SetValue(name, REG_DWORD, &value, sizeof value);
}

// The value is read into a buffer of the caller's size first, so that the
// caller's buffer changes only when a string that fits was read. A stored
// text may lack its NUL; it is terminated when there is room for it.
bool TRegistryKey::ReadString(const char* name, char* buffer, DWORD size) const
{
    if (Handle == nullptr || buffer == nullptr || size == 0)
        return false;
    std::vector<char> data(size);
    DWORD type = 0;
    DWORD read = size;
    if (RegQueryValueExA(Handle, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &read)
            != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    const std::size_t length = strnlen(data.data(), read);
    if (length >= size)
        return false;
    std::memcpy(buffer, data.data(), length);
    buffer[length] = '\0';
    return true;
}

bool TRegistryKey::ReadDword(const char* name, DWORD* value) const
{
    if (Handle == nullptr)
        return false;
    DWORD read = 0;
    DWORD type = 0;
    DWORD size = sizeof read;
    if (RegQueryValueExA(Handle, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size)
            != ERROR_SUCCESS
        || type != REG_DWORD || size != sizeof read)
        return false;
    *value = read;
    return true;
}
