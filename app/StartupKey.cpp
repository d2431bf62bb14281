/*
 * Reads and writes single values of one per-user registry key. Each call opens the key anew from
 * the stored path, so no handle is kept between calls. Reads and WriteDwordIfOpen go through Open,
 * which leaves a missing key missing, while the other writes go through Create.
 */
#include "app/StartupKey.h"

#include "foundation/system/RegistryKey.h"
#include "foundation/text/StringResource.h"
#include "resources/foundation/StringIds.h"

#include <utility>

namespace {

// The longest text value the frame keeps: a full path.
constexpr DWORD TextRoom = MAX_PATH;

} // namespace

// The text is copied into Name because the temporary resource ends with this expression.
TStartupValueName::TStartupValueName(int id) : Name(TStringResource(id).GetText()) {}

TStartupKey::TStartupKey() : Path(TStringResource(IDS_REG_CONFIGURATOR_KEY).GetText()) {}

TStartupKey::TStartupKey(std::string path) : Path(std::move(path)) {}

bool TStartupKey::ReadDword(const TStartupValueName& name, DWORD* value) const
{
    return TRegistryKey::Open(HKEY_CURRENT_USER, Path.c_str()).ReadDword(name.Get(), value);
}

std::string TStartupKey::ReadText(const TStartupValueName& name) const
{
    // Room for 259 characters and the NUL; the empty start is what a failed read returns.
    char text[TextRoom] = "";
    TRegistryKey::Open(HKEY_CURRENT_USER, Path.c_str()).ReadString(name.Get(), text, sizeof text);
    return text;
}

bool TStartupKey::WriteDword(const TStartupValueName& name, DWORD value) const
{
    return TRegistryKey::Create(HKEY_CURRENT_USER, Path.c_str()).SetDword(name.Get(), value);
}

bool TStartupKey::WriteText(const TStartupValueName& name, const char* text) const
{
    return TRegistryKey::Create(HKEY_CURRENT_USER, Path.c_str()).SetString(name.Get(), text);
}

bool TStartupKey::WriteDwordIfOpen(const TStartupValueName& name, DWORD value) const
{
    return TRegistryKey::Open(HKEY_CURRENT_USER, Path.c_str(), KEY_WRITE).SetDword(name.Get(), value);
}
