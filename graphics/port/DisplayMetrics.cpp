/*
 * Asks the display driver for its size in pixels and millimetres and for the height of the
 * context's font, through an information context that answers queries but cannot draw.
 */
#include "graphics/port/DisplayMetrics.h"

#include "graphics/model/MMIPoint.h"
#include "graphics/model/TextPen.h"

#include <windows.h>

void ReadDisplayMetrics(TMMIPoint* pixels, TMMIPoint* millimetres)
{
    HDC display = CreateICA("DISPLAY", nullptr, nullptr, nullptr);
    if (display == nullptr)
        return;
    pixels->Set(GetDeviceCaps(display, HORZRES), GetDeviceCaps(display, VERTRES));
    millimetres->Set(GetDeviceCaps(display, HORZSIZE), GetDeviceCaps(display, VERTSIZE));
    TEXTMETRICA metrics = {};
    if (GetTextMetricsA(display, &metrics))
        gDefaultTextHeight = metrics.tmHeight;
    DeleteDC(display);
}
