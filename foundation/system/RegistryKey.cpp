#include "foundation/system/RegistryKey.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The NULs a value of the type ends in: one after a text, two after a list
// of texts; none for other types.
DWORD TerminatorLength(DWORD type)
{
    switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ:
            return 1;
        case REG_MULTI_SZ:
            return 2;
        default:
            return 0;
    }
}

// The longest value name a key may hold, in characters.
constexpr std::size_t LongestValueName = 16383;

} // namespace

TRegistryKey TRegistryKey::Create(HKEY root, const char* path)
{
    HKEY handle;
    if (RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        &handle, nullptr)
        != ERROR_SUCCESS)
        handle = nullptr;
    return TRegistryKey(handle);
}

TRegistryKey TRegistryKey::Open(HKEY root, const char* path, REGSAM access)
{
    HKEY handle;
    if (RegOpenKeyExA(root, path, 0, access, &handle) != ERROR_SUCCESS)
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

bool TRegistryKey::ReadValue(const char* name, void* buffer, DWORD size) const
{
    return Read(name, buffer, size, false);
}

bool TRegistryKey::ReadString(const char* name, char* buffer, DWORD size) const
{
    return Read(name, buffer, size, true);
}

// The value is read into a buffer of the caller's size first, so that the
// caller's buffer changes only when the whole value was read. A stored text
// may lack its NUL; it gets one when there is room. A text that fills the
// buffer without its NUL is refused like any text too long for the buffer,
// rather than handed on cut short: a cut path or setting would name
// something that was never stored.
bool TRegistryKey::Read(const char* name, void* buffer, DWORD size, bool stringsOnly) const
{
    if (Handle == nullptr || buffer == nullptr || size == 0)
        return false;
    std::vector<BYTE> data(size);
    DWORD type = 0;
    DWORD read = size;
    if (RegQueryValueExA(Handle, name, nullptr, &type, data.data(), &read) != ERROR_SUCCESS
        || (stringsOnly && type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    const DWORD wanted = TerminatorLength(type);
    DWORD present = 0;
    while (present < wanted && present < read && data[read - 1 - present] == 0)
        ++present;
    const DWORD missing = wanted - present;
    if (missing > size - read)
        return false;
    std::fill_n(data.begin() + read, missing, BYTE{0});
    std::memcpy(buffer, data.data(), read + missing);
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

// The buffers start at the sizes the key gives for its longest name and
// largest value. A value that has grown since is read again with room for
// it: the listing reports the size its data needs, but not its name's.
void TRegistryKey::ForEachValue(const TValueVisitor& visit) const
{
    if (Handle == nullptr)
        return;
    DWORD longestName = 0;
    DWORD largestData = 0;
    if (RegQueryInfoKeyA(Handle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &longestName, &largestData, nullptr, nullptr)
        != ERROR_SUCCESS)
        return;
    std::vector<char> name(std::size_t(longestName) + 1);
    std::vector<BYTE> data(std::max<DWORD>(largestData, 1));
    for (DWORD index = 0;;) {
        DWORD nameLength = DWORD(name.size());
        DWORD size = DWORD(data.size());
        DWORD type = 0;
        const LONG result = RegEnumValueA(Handle, index, name.data(), &nameLength, nullptr, &type,
                                          data.data(), &size);
        if (result == ERROR_MORE_DATA && size > data.size()) {
            data.resize(size);
        } else if (result == ERROR_MORE_DATA && name.size() <= LongestValueName) {
            name.resize(LongestValueName + 1);
        } else if (result == ERROR_SUCCESS) {
            visit(name.data(), type, data.data(), size);
            ++index;
        } else {
            return;
        }
    }
}
