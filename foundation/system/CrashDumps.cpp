#include "foundation/system/CrashDumps.h"

#include "foundation/system/AbortLog.h"
#include "foundation/system/RegistryKey.h"

#include <string>

namespace {

constexpr DWORD DumpCount = 2;
constexpr DWORD FullDump = 2;

} // namespace

// The values are written in order; the first that fails ends the set-up.
void SetUpCrashDumps()
{
    const TRegistryKey key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, CrashDumpKey);
    if (key.IsOpen() && key.SetDword("DumpCount", DumpCount) && key.SetDword("DumpType", FullDump))
        key.SetString("DumpFolder",
                      (std::string("%PROGRAMDATA%") + TAbortLogWalker::LogFolder).c_str(),
                      REG_EXPAND_SZ);
}
