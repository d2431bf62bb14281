/*
 * Centres a picture's natural size in its window's client area.
 */
#include "shapes/PicturePlacement.h"

#include "dynattr/DrawWindowSet.h"

#include <algorithm>

HWND TPicturePlacement::WindowHandle() const
{
    return Window != nullptr ? Window->GetWindowHandle() : nullptr;
}

void TPicturePlacement::CentreInWindow()
{
    RECT client{};
    if (Window == nullptr || GetClientRect(WindowHandle(), &client) == 0)
        return;
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // The clamp to 0 keeps a picture larger than the client area anchored at its left and top:
    // width 100 with NaturalWidth 300 gives 0 to 300.
    Placement[0] = std::max((width - NaturalWidth) / 2, 0);
    Placement[1] = std::max((height - NaturalHeight) / 2, 0);
    Placement[2] = Placement[0] + NaturalWidth;
    Placement[3] = Placement[1] + NaturalHeight;
}
