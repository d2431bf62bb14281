/*
 * Tests the sign of each GetKeyState result, negative meaning held down.
 */
#include "ui/DiagnosticKeys.h"

#include <windows.h>

bool AreDiagnosticKeysHeld()
{
    return GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) < 0;
}
