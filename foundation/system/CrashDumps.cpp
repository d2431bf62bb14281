#include "foundation/system/CrashDumps.h"

#include "foundation/system/RegistryKey.h"

namespace {

constexpr DWORD DumpCount = 2;
constexpr DWORD FullDump = 2;
constexpr const char* DumpFolder = "%PROGRAMDATA%\\Vantik\\Orvento\\Daskel\\Configurator\\Basic";

} // namespace

// The values are written in order; the first that fails ends the set-up.
void SetUpCrashDumps()
{
    const TRegistryKey key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, CrashDumpKey);
    if (key.IsOpen() && key.SetDword("DumpCount", DumpCount) && key.SetDword("DumpType", FullDump))
        key.SetString("DumpFolder", DumpFolder, REG_EXPAND_SZ);
}
