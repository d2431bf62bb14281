/*
 * Drives a trackbar through its window messages and keeps no copy of the position, so GetPosition
 * asks the control each time.
 */
#include "owl/Slider.h"

#include "owl/CommonControls.h"

#include <commctrl.h>

namespace owl {

THSlider::THSlider(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module)
{
    InitCommonControlClasses(ICC_BAR_CLASSES);
}

void THSlider::SetRange(int minimum, int maximum, bool redraw)
{
    // Sent without a redraw, so the trackbar repaints at most once, with the maximum.
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw ? TRUE : FALSE, maximum);
}

void THSlider::SetPosition(int position) { SendMessage(TBM_SETPOS, TRUE, position); }

int THSlider::GetPosition() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }

} // namespace owl
