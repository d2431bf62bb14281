#pragma once
// The user's settings in the registry, all under HKEY_CURRENT_USER. Key and
// value names come from the string table (resources/foundation/StringIds.h:
// the configurator's "Start up" key, the runtime's keys and their values).
// Every operation answers 1 when done and 0 otherwise; nothing is shown.

#include <windows.h>

int WriteRegistryString(const char* keyPath, const char* valueName, const char* text);
int WriteRegistryDword(const char* keyPath, const char* valueName, DWORD value);
int WriteRegistryBinary(const char* keyPath, const char* valueName, const void* bytes, DWORD count);

// Reads a value of any type (REG_SZ, REG_EXPAND_SZ as stored, REG_DWORD,
// REG_BINARY ...) into the buffer as its bytes; size is the buffer's size in
// bytes, and the caller is not told how many bytes came. A text value always
// ends in a NUL inside the buffer (a REG_MULTI_SZ list in two). A missing key
// or value, or one too big for the buffer (a text with its NUL), answers 0
// and leaves the buffer as it was.
int ReadRegistryValue(const char* keyPath, const char* valueName, void* buffer, DWORD size);
// Reads a REG_DWORD value; *value is untouched when it cannot be read.
int ReadRegistryDword(const char* keyPath, const char* valueName, DWORD* value);

int WriteRegistryStringById(int keyId, int valueId, const char* text);
int WriteRegistryDwordById(int keyId, int valueId, DWORD value);
// A place on the screen as "left,top,width,height", as the resizable list
// dialogs keep theirs; and the window's rectangle so, 0 for no window.
int WritePlacementById(int keyId, int valueId, int left, int top, int width, int height);
int WriteWindowRectById(int keyId, int valueId, HWND window);
int ReadRegistryValueById(int keyId, int valueId, void* buffer, DWORD size);
int ReadRegistryDwordById(int keyId, int valueId, DWORD* value);
