/*
 * Matches the engine names registered on this computer against the project's engine list on a
 * worker thread, and fills the owner's map with the addresses by engine id.
 */
#include "tags/RegEnumThread.h"

#include "foundation/system/RegistryKey.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <cstdio>

TRegEnumThread::TRegEnumThread(TRegisteredEngineMap* owner, const char* enginesKey)
    : owner(owner), enginesKey(enginesKey != nullptr ? enginesKey : EnginesKey)
{}

// Run uses enginesKey, so the wait must happen here, before the members are destroyed.
TRegEnumThread::~TRegEnumThread() { WaitForExit(); }

int TRegEnumThread::Run()
{
    owner->clear();
    const TRegistryKey engines =
        TRegistryKey::Open(HKEY_LOCAL_MACHINE, enginesKey.c_str(), KEY_READ);
    if (!engines.IsOpen())
        return 0;
    const TControllerList* list = GetControllerList();
    for (DWORD index = 0;; ++index) {
        char name[NameSize] = {};
        // Reset for each subkey, because RegEnumKeyExA overwrites it with the length of the name
        // found.
        DWORD nameLength = NameSize;
        if (RegEnumKeyExA(engines.GetHandle(), index, name, &nameLength, nullptr, nullptr, nullptr,
                          nullptr)
            != ERROR_SUCCESS)
            break;
        const TController* engine = list != nullptr ? list->FindByName(name) : nullptr;
        if (engine == nullptr)
            continue;
        TRegisteredEngine entry{engine->GetId(), name, {}};
        char subkey[NameSize * 2] = {};
        std::snprintf(subkey, sizeof subkey, "%s\\%s", enginesKey.c_str(), name);
        const TRegistryKey key = TRegistryKey::Open(HKEY_LOCAL_MACHINE, subkey, KEY_READ);
        if (!key.IsOpen())
            continue;
        // One byte longer than the size given to ReadValue, so an address of the full 16 bytes
        // still ends in a zero.
        char address[AddressSize + 1] = {};
        if (key.ReadValue("Address", address, AddressSize))
            entry.Address = address;
        (*owner)[entry.EngineId] = entry;
    }
    return 0;
}
