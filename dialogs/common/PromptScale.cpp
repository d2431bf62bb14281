/*
 * Enlarges a dialog to the screen and its controls with it. ScalePromptToScreen returns the
 * factors that ScalePromptControl then applies, once per control: a second call would multiply the
 * already scaled rectangle again.
 */
#include "dialogs/common/PromptScale.h"

#include "ui/DialogLayout.h"

#include <algorithm>

TPromptScale ScalePromptToScreen(HWND dialog, float widthShare, float heightShare)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Mapping the screen size as dialog units and dividing it out again gives pixels per unit:
    // 1920 units mapped to 3840 pixels give 2, and 2880 give 1.
    RECT units = {0, 0, screenWidth, screenHeight};
    MapDialogRect(dialog, &units);
    // A font of less than a pixel per dialog unit would divide by zero:
    // it counts as one.
    const int pixelsX = std::max(1, int(units.right / std::max(1, screenWidth)));
    const int pixelsY = std::max(1, int(units.bottom / std::max(1, screenHeight)));
    RECT place = {};
    GetWindowRect(dialog, &place);
    const int width = std::max(1, int(place.right - place.left));
    const int height = std::max(1, int(place.bottom - place.top));
    // With a share of 0.95, a 1920 pixel screen, an 800 pixel dialog and 2 pixels per unit, the
    // factor is 3648 / 1600 = 2.28; the dialog becomes about 1824 wide, 48 from the left.
    const TPromptScale scale = {widthShare * 2 * float(screenWidth) / float(width * pixelsX),
                                heightShare * 2 * float(screenHeight) / float(height * pixelsY)};
    const float newWidth = float(width) * scale.X;
    const float newHeight = float(height) * scale.Y;
    SetWindowPos(dialog, nullptr, int((float(screenWidth) - newWidth) / 2),
                 int((float(screenHeight) - newHeight) / 2), int(newWidth), int(newHeight),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return scale;
}

void ScalePromptControl(HWND control, TPromptScale scale, TPromptHeight height)
{
    const RECT place = RectInParent(control);
    const int oldHeight = place.bottom - place.top;
    const int scaledHeight = int(float(oldHeight) * scale.Y);
    int newHeight = scaledHeight;
    // ScaledBack truncates twice: at 2.28 a height of 21 becomes 47, then 20.
    if (height == TPromptHeight::Kept)
        newHeight = oldHeight;
    else if (height == TPromptHeight::ScaledBack)
        newHeight = int(float(scaledHeight) / scale.Y);
    MoveWindow(control, int(float(place.left) * scale.X), int(float(place.top) * scale.Y),
               int(float(place.right - place.left) * scale.X), newHeight, TRUE);
}
