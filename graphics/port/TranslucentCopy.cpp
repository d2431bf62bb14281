/*
 * Shows graphics at less than full opacity in two ways: a window gets one constant alpha as a
 * layered window, and a bitmap is drawn through GDI+ with a colour matrix made from the opacity.
 */
#include "graphics/port/TranslucentCopy.h"

#include "foundation/WrapArithmetic.h"
#include "graphics/model/Graphic.h"
#include "graphics/port/PortGeometry.h"

#include <algorithm>

using namespace Gdiplus;

BYTE GraphicAlpha(const TGraphic& graphic)
{
    // Clamping comes before the cast, which would otherwise wrap: 300 becomes 255 here, not 44.
    return static_cast<BYTE>(std::clamp(graphic.GetOpacity(), 0, 255));
}

void ShowLayered(HWND window, const TGraphic& graphic)
{
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_EXSTYLE);
    // The layered style has to be on before the attributes are set, since that call fails on a
    // window without it.
    SetWindowLongPtrA(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
    SetLayeredWindowAttributes(window, 0, GraphicAlpha(graphic), LWA_ALPHA);
}

void DrawBitmapTranslucent(HDC dc, HBITMAP bitmap, HPALETTE palette, const RECT& target,
                           int sourceWidth, int sourceHeight, int opacity)
{
    GpBitmap* image = nullptr;
    if (bitmap == nullptr || DllExports::GdipCreateBitmapFromHBITMAP(bitmap, palette, &image) != Ok)
        return;
    GpGraphics* canvas = nullptr;
    GpImageAttributes* attributes = nullptr;
    if (DllExports::GdipCreateFromHDC(dc, &canvas) == Ok
        && DllExports::GdipCreateImageAttributes(&attributes) == Ok) {
        const ColorMatrix matrix = TranslucentImageMatrix(opacity);
        DllExports::GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE,
                                                      &matrix, nullptr, ColorMatrixFlagsDefault);
        DllExports::GdipDrawImageRectRectI(canvas, image, target.left, target.top,
                                           WrapSub(target.right, target.left),
                                           WrapSub(target.bottom, target.top), 0, 0, sourceWidth,
                                           sourceHeight, UnitPixel, attributes, nullptr, nullptr);
    }
    // The attributes are not created when the canvas fails, so each pointer is tested before it is
    // freed; the image is sure to exist by now.
    if (attributes != nullptr)
        DllExports::GdipDisposeImageAttributes(attributes);
    if (canvas != nullptr)
        DllExports::GdipDeleteGraphics(canvas);
    DllExports::GdipDisposeImage(image);
}
