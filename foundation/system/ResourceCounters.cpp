/*
 * Answers two questions about resource use, each from a replacement counter when one is set and
 * from the system otherwise. The counters are plain globals without a lock, so they must not be
 * set while another thread asks.
 */
#include "foundation/system/ResourceCounters.h"

#include <limits>

namespace {

TGdiObjectCounter GdiObjectCounter;
TFreeMemoryCounter FreeMemoryCounter;

using TGetGuiResources = DWORD(WINAPI*)(HANDLE, DWORD);

// Looked up once: USER32 stays loaded for the life of any program with windows.
TGetGuiResources GuiResourcesFunction()
{
    // The static keeps a failed lookup as well: a null result is remembered and not tried again.
    static const TGetGuiResources function = [] {
        const HMODULE user32 = LoadLibraryA("USER32.DLL");
        return user32 != nullptr ? reinterpret_cast<TGetGuiResources>(
                   reinterpret_cast<void*>(GetProcAddress(user32, "GetGuiResources")))
                                 : nullptr;
    }();
    return function;
}

} // namespace

DWORD ProcessGdiObjects()
{
    if (GdiObjectCounter)
        return GdiObjectCounter();
    const TGetGuiResources getGuiResources = GuiResourcesFunction();
    return getGuiResources != nullptr ? getGuiResources(GetCurrentProcess(), GR_GDIOBJECTS) : 0;
}

ULONGLONG AvailablePhysicalMemoryMiB()
{
    if (FreeMemoryCounter)
        return FreeMemoryCounter();
    MEMORYSTATUSEX status = {};
    // GlobalMemoryStatusEx fails unless the structure's size is filled in beforehand.
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return std::numeric_limits<ULONGLONG>::max();
    // The division rounds down: 1572864 bytes, one and a half MiB, give 1.
    return status.ullAvailPhys / 1048576;
}

void SetGdiObjectCounter(TGdiObjectCounter counter) { GdiObjectCounter = std::move(counter); }

void SetFreeMemoryCounter(TFreeMemoryCounter counter) { FreeMemoryCounter = std::move(counter); }
