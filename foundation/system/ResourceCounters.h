#pragma once
// How much of the system the process uses up: the GDI objects it holds and
// the physical memory still free. Commands that load or open many windows
// stop before the system runs short. The system answers by default; tests
// put counters of their own in its place (Wine answers 0 GDI objects).

#include <windows.h>

#include <functional>

// The GDI objects the process holds, through USER32's GetGuiResources looked
// up at run time; 0 where the system lacks it, so that no limit is reached.
DWORD ProcessGdiObjects();
// The available physical memory in whole MiB (units of 1048576 bytes); the
// largest value when the system cannot tell, so that no limit is reached.
ULONGLONG AvailablePhysicalMemoryMiB();

// What the two answer instead of the system; an empty function gives the
// system's answer back.
using TGdiObjectCounter = std::function<DWORD()>;
using TFreeMemoryCounter = std::function<ULONGLONG()>;
void SetGdiObjectCounter(TGdiObjectCounter counter);
void SetFreeMemoryCounter(TFreeMemoryCounter counter);
