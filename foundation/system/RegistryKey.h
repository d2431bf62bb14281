#pragma once
// An open registry key, closed with the object.

#include <windows.h>

#include <functional>

class TRegistryKey {
  public:
    // Creates the key when it is missing (non-volatile) and opens it for
    // writing.
    static TRegistryKey Create(HKEY root, const char* path);
    // Opens an existing key for querying, or with the access given.
    static TRegistryKey Open(HKEY root, const char* path, REGSAM access = KEY_QUERY_VALUE);

    ~TRegistryKey();
    TRegistryKey(const TRegistryKey&) = delete;
    TRegistryKey& operator=(const TRegistryKey&) = delete;

    bool IsOpen() const { return Handle != nullptr; }
    HKEY GetHandle() const { return Handle; }

    // Each is true when the value was written.
    bool SetValue(const char* name, DWORD type, const void* data, DWORD size) const;
    // A REG_SZ or REG_EXPAND_SZ text with its NUL.
    bool SetString(const char* name, const char* text, DWORD type = REG_SZ) const;
    bool SetDword(const char* name, DWORD value) const;

    // Reads a value of any type into the buffer as its bytes; size is the
    // buffer's size in bytes, and a null name reads the key's default value.
    // A text value always ends in a NUL inside the buffer (a REG_MULTI_SZ
    // list in two). False, with the buffer as it was, for a missing value or
    // one too big for the buffer, a text's NUL included.
    bool ReadValue(const char* name, void* buffer, DWORD size) const;
    // As ReadValue, for a string value (REG_SZ, or REG_EXPAND_SZ as stored)
    // only; false for another type.
    bool ReadString(const char* name, char* buffer, DWORD size) const;
    // Reads a REG_DWORD value; *value is untouched when it cannot be read.
    bool ReadDword(const char* name, DWORD* value) const;

    // A value as the listing of a key hands it on: its name, type and bytes.
    using TValueVisitor =
        std::function<void(const char* name, DWORD type, const BYTE* data, DWORD size)>;
    // Hands every value of the key to visit, in the registry's order, each
    // read whole however large, until the listing ends or fails.
    void ForEachValue(const TValueVisitor& visit) const;

  private:
    explicit TRegistryKey(HKEY handle) : Handle(handle) {}

    // ReadValue, refusing every type but REG_SZ and REG_EXPAND_SZ when
    // stringsOnly is set.
    bool Read(const char* name, void* buffer, DWORD size, bool stringsOnly) const;

    HKEY Handle;
};
