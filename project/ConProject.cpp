#include "project/ConProject.h"

#include "project/Drawings.h"
#include "tags/PidInfoCache.h"
#include "tags/TypeListCache.h"
#include "ui/WaitCursor.h"

#include <windows.h>

TConProject::TConProject() : DeletedWindows(std::make_unique<TDrawings>())
{
    TypeListCache->Clear();
}

TConProject::~TConProject()
{
    if (const HWND symbolFactory = FindWindowA(nullptr, "Symbol Factory"))
        SendMessageA(symbolFactory, WM_CLOSE, 0, 0);
    {
        const TWaitCursor wait;
        DeletedWindows.reset();
    }
    GetPidInfoCache().Clear();
}
