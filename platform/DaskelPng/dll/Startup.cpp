// GDI+ start and stop (ordinals 100 and 101), counted so that the program
// and whatever else in the process initialises the library share one start.

#include "platform/DaskelPng/DaskelPng.h"

#include <windows.h>

// GDI+ needs the COM property types that the lean Windows header leaves out.
#include <objidl.h>
#include <gdiplus.h>

#include <mutex>

namespace {

std::mutex Guard;
ULONG_PTR Token = 0;
int Starts = 0;

} // namespace

DASKELPNG_API int DaskelPngInitialize()
{
    const std::lock_guard lock(Guard);
    if (Starts == 0) {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&Token, &input, nullptr) != Gdiplus::Ok) {
            Token = 0;
            return 0;
        }
    }
    ++Starts;
    return 1;
}

DASKELPNG_API void DaskelPngShutdown()
{
    const std::lock_guard lock(Guard);
    if (Starts == 0 || --Starts > 0)
        return;
    Gdiplus::GdiplusShutdown(Token);
    Token = 0;
}
