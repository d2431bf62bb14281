#pragma once
// THSlider: a horizontal trackbar ("msctls_trackbar32") bound to a dialog's
// item: a thumb that the user drags, or moves with the keyboard or by a
// click beside it, over a range of positions. The trackbar tells its parent
// of every move by WM_HSCROLL with the control as the message's lParam.

#include "owl/Control.h"

namespace owl {

class THSlider : public TControl {
  public:
    THSlider(TWindow* parent, int resourceId, TModule* module = nullptr);

    // Positions from minimum to maximum; redraw repaints the trackbar at once.
    void SetRange(int minimum, int maximum, bool redraw = true);
    // Moves the thumb; the trackbar keeps it within its range and tells its
    // parent nothing.
    void SetPosition(int position);
    int GetPosition() const;
};

} // namespace owl
