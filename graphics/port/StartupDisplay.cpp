#include "graphics/port/StartupDisplay.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/model/SystemColors.h"
#include "graphics/port/DisplayMetrics.h"
#include "shapes/Polymark.h"

#include <windows.h>

// GDI+ needs the COM property types that the lean Windows header leaves out.
#include <objidl.h>
#include <gdiplus.h>

namespace {

ULONG_PTR GdiplusToken = 0;
UINT ObjectFormat = 0;
TMMIPoint IconSize;

} // namespace

void SetUpDisplay()
{
    TPolymark::InitHandlePrototypes(GetSystemMetrics(SM_CXHSCROLL),
                                    GetSystemMetrics(SM_CYHSCROLL));

    TMMIPoint pixels;
    TMMIPoint millimetres;
    ReadDisplayMetrics(&pixels, &millimetres);
    BuildStandardGraphSpaces(pixels, millimetres);

    IconSize.Set(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    ObjectFormat = RegisterClipboardFormatA("CF_OGC");
    LoadSystemColors();

    if (GdiplusToken == 0) {
        Gdiplus::GdiplusStartupInput input;
        if (Gdiplus::GdiplusStartup(&GdiplusToken, &input, nullptr) != Gdiplus::Ok)
            GdiplusToken = 0;
    }
}

void ShutDownDisplay()
{
    if (GdiplusToken == 0)
        return;
    Gdiplus::GdiplusShutdown(GdiplusToken);
    GdiplusToken = 0;
}

unsigned ClipboardObjectFormat()
{
    if (ObjectFormat == 0)
        ObjectFormat = RegisterClipboardFormatA("CF_OGC");
    return ObjectFormat;
}

TMMIPoint SystemIconSize() { return IconSize; }
