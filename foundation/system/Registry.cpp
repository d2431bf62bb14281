/*
 * Stores and reads single settings under the current user's registry key, with a new TRegistryKey
 * object for each call. The functions ending in ById turn string table ids into names and pass
 * them to their counterparts that take text. Window positions become one line of text and are
 * written as strings.
 */
#include "foundation/system/Registry.h"

#include "foundation/system/RegistryKey.h"
#include "foundation/text/StringResource.h"

#include <cstdio>

int WriteRegistryString(const char* keyPath, const char* valueName, const char* text)
{
    return TRegistryKey::Create(HKEY_CURRENT_USER, keyPath).SetString(valueName, text);
}

int WriteRegistryDword(const char* keyPath, const char* valueName, DWORD value)
{
    return TRegistryKey::Create(HKEY_CURRENT_USER, keyPath).SetDword(valueName, value);
}

int WriteRegistryBinary(const char* keyPath, const char* valueName, const void* bytes, DWORD count)
{
    return TRegistryKey::Create(HKEY_CURRENT_USER, keyPath)
        .SetValue(valueName, REG_BINARY, bytes, count);
}

int ReadRegistryValue(const char* keyPath, const char* valueName, void* buffer, DWORD size)
{
    return TRegistryKey::Open(HKEY_CURRENT_USER, keyPath).ReadValue(valueName, buffer, size);
}

int ReadRegistryDword(const char* keyPath, const char* valueName, DWORD* value)
{
    return TRegistryKey::Open(HKEY_CURRENT_USER, keyPath).ReadDword(valueName, value);
}

int WriteRegistryStringById(int keyId, int valueId, const char* text)
{
    const TStringResource key(keyId);
    // The value name's resource object is a temporary that lives until the whole call has
    // returned, so its text stays valid while it is used.
    return WriteRegistryString(key.GetText(), TStringResource(valueId).GetText(), text);
}

int WriteRegistryDwordById(int keyId, int valueId, DWORD value)
{
    const TStringResource key(keyId);
    return WriteRegistryDword(key.GetText(), TStringResource(valueId).GetText(), value);
}

int WritePlacementById(int keyId, int valueId, int left, int top, int width, int height)
{
    char text[64];
    // Four numbers of at most 11 characters, three commas and the NUL need 48 bytes, so the text
    // always fits.
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", left, top, width, height);
    return WriteRegistryStringById(keyId, valueId, text);
}

int WriteWindowRectById(int keyId, int valueId, HWND window)
{
    RECT rect;
    // Fails for a null or destroyed window; leaving here keeps the unset rect from being stored.
    if (!GetWindowRect(window, &rect))
        return 0;
    // The rectangle holds edges, while the stored text holds a size: left 10, top 20, right 310,
    // bottom 220 becomes "10,20,300,200".
    return WritePlacementById(keyId, valueId, int(rect.left), int(rect.top),
                              int(rect.right - rect.left), int(rect.bottom - rect.top));
}

int ReadRegistryValueById(int keyId, int valueId, void* buffer, DWORD size)
{
    const TStringResource key(keyId);
    return ReadRegistryValue(key.GetText(), TStringResource(valueId).GetText(), buffer, size);
}

int ReadRegistryDwordById(int keyId, int valueId, DWORD* value)
{
    const TStringResource key(keyId);
    return ReadRegistryDword(key.GetText(), TStringResource(valueId).GetText(), value);
}
