// The engine definitions, kept in the local machine's registry and handed
// out as definition records.

#include "platform/EngineDefs/EngineDefs.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {

const char* const EnginesKey = "SOFTWARE\\Vantik\\Control Engines\\";
const char* const ControllersKey = "SOFTWARE\\Vantik\\Controllers\\";

bool HasName(const char* engineName) { return engineName != nullptr && *engineName != '\0'; }

// An open key, closed when it goes.
class Key {
  public:
    Key(const char* parent, const char* engineName, bool create)
    {
        const std::string path = std::string(parent) + engineName;
        const LONG status = create
            ? RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0,
                              KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &Handle, nullptr)
            : RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &Handle);
        if (status != ERROR_SUCCESS)
            Handle = nullptr;
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key()
    {
        if (Handle != nullptr)
            RegCloseKey(Handle);
    }

    bool IsOpen() const { return Handle != nullptr; }

    // The text into field (size bytes, NUL-terminated, cut to fit). A text
    // that fits is read at once; only a longer one is measured first.
    void ReadText(const char* value, unsigned char* field, DWORD size) const
    {
        DWORD type = 0;
        DWORD bytes = size;
        const LONG status = RegQueryValueExA(Handle, value, nullptr, &type, field, &bytes);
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
        if (RegQueryValueExA(Handle, value, nullptr, &type, reinterpret_cast<BYTE*>(&number),
                             &bytes)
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
    HKEY Handle = nullptr;
};

int StoreNumber(const char* engineName, const char* value, int32_t number)
{
    if (!HasName(engineName))
        return 0;
    const Key key(ControllersKey, engineName, true);
    return key.IsOpen() && key.WriteNumber(value, number) ? 1 : 0;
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
    return engine.IsOpen() || controller.IsOpen() ? 1 : 0;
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
