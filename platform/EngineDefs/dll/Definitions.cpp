// The engine definitions, kept in the local machine's registry and handed
// out as definition records.

#include "platform/EngineDefs/EngineDefs.h"

#include <windows.h>

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

const char* const EnginesKey = "SOFTWARE\\Vantik\\Control Engines\\";
const char* const ControllersKey = "SOFTWARE\\Vantik\\Controllers\\";

bool HasName(const char* engineName) { return engineName != nullptr && *engineName != '\0'; }

// The keys that reads opened, kept open for the next read of the same
// engine: each open and each close is a round trip to the registry's
// server, as many as the values a definition has. A value is read live
// through its key, so what was written since is seen; a key deleted since
// answers ERROR_KEY_DELETED, and the read opens it again.
class KeptKeys {
  public:
    KeptKeys() = default;
    KeptKeys(const KeptKeys&) = delete;
    KeptKeys& operator=(const KeptKeys&) = delete;
    ~KeptKeys() { CloseAll(); }

    HKEY Open(const std::string& path)
    {
        const std::lock_guard guard(Lock);
        if (const auto kept = Keys.find(path); kept != Keys.end())
            return kept->second;
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key)
            != ERROR_SUCCESS)
            return nullptr;
        if (Keys.size() >= Limit)
            CloseAll();
        Keys.emplace(path, key);
        return key;
    }

    void Forget(const std::string& path)
    {
        const std::lock_guard guard(Lock);
        if (const auto kept = Keys.find(path); kept != Keys.end()) {
            RegCloseKey(kept->second);
            Keys.erase(kept);
        }
    }

  private:
    // Enough for every engine of a project, twice.
    static constexpr std::size_t Limit = 4096;

    void CloseAll()
    {
        for (const auto& kept : Keys)
            RegCloseKey(kept.second);
        Keys.clear();
    }

    std::mutex Lock;
    std::unordered_map<std::string, HKEY> Keys;
};

KeptKeys& ReadKeys()
{
    static KeptKeys keys;
    return keys;
}

// An open key: one kept for reading, or one opened (or made) for writing
// and closed when it goes.
class Key {
  public:
    Key(const char* parent, const char* engineName, bool create)
        : Path(std::string(parent) + engineName), Owned(create)
    {
        if (!create) {
            Handle = ReadKeys().Open(Path);
            return;
        }
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, Path.c_str(), 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &Handle, nullptr)
            != ERROR_SUCCESS)
            Handle = nullptr;
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key()
    {
        if (Owned && Handle != nullptr)
            RegCloseKey(Handle);
    }

    // Whether a read found the key deleted since it was kept: it is
    // forgotten, to be opened again.
    bool WasDeleted() const
    {
        if (Deleted)
            ReadKeys().Forget(Path);
        return Deleted;
    }

    bool IsOpen() const { return Handle != nullptr; }

    // The text into field (size bytes, NUL-terminated, cut to fit). A text
    // that fits is read at once; only a longer one is measured first.
    void ReadText(const char* value, unsigned char* field, DWORD size) const
    {
        DWORD type = 0;
        DWORD bytes = size;
        const LONG status = Noted(RegQueryValueExA(Handle, value, nullptr, &type, field, &bytes));
        if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ)) {
            const std::size_t length = strnlen(reinterpret_cast<const char*>(field), bytes);
            field[length < size ? length : size - 1] = '\0';
            return;
        }
        // The query may have left bytes of another type, or of a longer
        // text, in the field.
        std::memset(field, 0, size);
        if (status == ERROR_MORE_DATA && (type == REG_SZ || type == REG_EXPAND_SZ))
            ReadLongText(value, field, size);
    }

    void ReadLongText(const char* value, unsigned char* field, DWORD size) const
    {
        DWORD bytes = 0;
        if (RegQueryValueExA(Handle, value, nullptr, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
            return;
        std::string text(bytes, '\0');
        if (RegQueryValueExA(Handle, value, nullptr, nullptr,
                             reinterpret_cast<BYTE*>(text.data()), &bytes)
            != ERROR_SUCCESS)
            return;
        text.resize(strnlen(text.c_str(), bytes));
        const std::size_t kept = text.size() < size ? text.size() : size - 1;
        std::memcpy(field, text.data(), kept);
        field[kept] = '\0';
    }

    void ReadNumber(const char* value, unsigned char* field) const
    {
        DWORD number = 0;
        DWORD type = 0;
        DWORD bytes = sizeof number;
        if (Noted(RegQueryValueExA(Handle, value, nullptr, &type,
                                   reinterpret_cast<BYTE*>(&number), &bytes))
                == ERROR_SUCCESS
            && type == REG_DWORD)
            std::memcpy(field, &number, sizeof number);
    }

    bool WriteNumber(const char* value, int32_t number) const
    {
        const DWORD word = static_cast<DWORD>(number);
        return RegSetValueExA(Handle, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&word),
                              sizeof word)
            == ERROR_SUCCESS;
    }

    bool WriteText(const char* value, const char* text) const
    {
        return RegSetValueExA(Handle, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                              static_cast<DWORD>(std::strlen(text) + 1))
            == ERROR_SUCCESS;
    }

  private:
    LONG Noted(LONG status) const
    {
        if (status == ERROR_KEY_DELETED)
            Deleted = true;
        return status;
    }

    std::string Path;
    bool Owned;
    HKEY Handle = nullptr;
    mutable bool Deleted = false;
};

int StoreNumber(const char* engineName, const char* value, int32_t number)
{
    if (!HasName(engineName))
        return 0;
    const Key key(ControllersKey, engineName, true);
    return key.IsOpen() && key.WriteNumber(value, number) ? 1 : 0;
}

// The definition into bytes; false when a key it read was deleted since it
// was kept open.
bool ReadKeptKeys(const char* engineName, unsigned char* bytes, int& found)
{
    std::memset(bytes, 0, EngineDefSize);
    const Key engine(EnginesKey, engineName, false);
    if (engine.IsOpen()) {
        engine.ReadText("Address", bytes + EngineDefPrimaryAddress, EngineDefAddressSize);
        engine.ReadText("SecondAddress", bytes + EngineDefBackupAddress, EngineDefAddressSize);
    }
    const Key controller(ControllersKey, engineName, false);
    if (controller.IsOpen()) {
        controller.ReadNumber("Port", bytes + EngineDefPort);
        controller.ReadNumber("Retry", bytes + EngineDefRetry);
        controller.ReadNumber("TimeOut", bytes + EngineDefTimeout);
    }
    found = engine.IsOpen() || controller.IsOpen() ? 1 : 0;
    const bool engineDeleted = engine.WasDeleted();
    return !controller.WasDeleted() && !engineDeleted;
}

} // namespace

int ReadCDef(const char* engineName, void* record)
{
    if (record == nullptr)
        return 0;
    auto* bytes = static_cast<unsigned char*>(record);
    std::memset(bytes, 0, EngineDefSize);
    if (!HasName(engineName))
        return 0;
    int found = 0;
    if (!ReadKeptKeys(engineName, bytes, found))
        ReadKeptKeys(engineName, bytes, found);
    return found;
}

int WriteCDefRetries(const char* engineName, int32_t retries)
{
    return StoreNumber(engineName, "Retry", retries);
}

int WriteCDefTimeout(const char* engineName, int32_t timeout)
{
    return StoreNumber(engineName, "TimeOut", timeout);
}

int WriteCDefEnet1Address(const char* engineName, const char* address)
{
    if (!HasName(engineName))
        return 0;
    const Key key(EnginesKey, engineName, true);
    return key.IsOpen() && key.WriteText("Address", address != nullptr ? address : "") ? 1 : 0;
}
