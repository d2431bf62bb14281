/*
 * Fills the program-wide drawing values in one pass, reading the display metrics before building
 * the coordinate spaces from them, and keeps the icon size and clipboard id in file-level
 * variables for the accessors.
 */
#include "graphics/port/StartupDisplay.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/model/SystemColors.h"
#include "graphics/port/DisplayMetrics.h"
#include "shapes/Polymark.h"

#include <windows.h>

namespace {

UINT ObjectFormat = 0;
TMMIPoint IconSize;

} // namespace

void InitGraphicsGlobals()
{
    TPolymark::InitHandlePrototypes(GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL));

    TMMIPoint pixels;
    TMMIPoint millimetres;
    ReadDisplayMetrics(&pixels, &millimetres);
    BuildStandardGraphSpaces(pixels, millimetres);

    IconSize.Set(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    ObjectFormat = RegisterClipboardFormatA("CF_OGC");
    LoadSystemColors();
}

void ReleaseGraphicsGlobals() { ReleaseStandardGraphSpaces(); }

unsigned ClipboardObjectFormat()
{
    // Windows returns the same id for a name already registered, so this call and
    // InitGraphicsGlobals agree in either order.
    if (ObjectFormat == 0)
        ObjectFormat = RegisterClipboardFormatA("CF_OGC");
    return ObjectFormat;
}

TMMIPoint SystemIconSize() { return IconSize; }
