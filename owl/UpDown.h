#pragma once
// TUpDown: an up-down control ("msctls_updown32") bound to a dialog's
// item: a pair of arrows that step a position within a range, shown in its
// buddy edit. Positions are 16-bit: the range lies within -32767..32767.

#include "owl/Control.h"

namespace owl {

class TUpDown : public TControl {
  public:
    TUpDown(TWindow* parent, int resourceId, TModule* module = nullptr);

    void SetRange(int lower, int upper);
    void SetPos(int position);
    // The position as a signed 16-bit number; with a buddy that shows it,
    // the number the buddy holds.
    int GetPos() const;
};

} // namespace owl
