#pragma once
// The Alarm Point attribute (kind 12): binds the graphic to an alarm point
// by the point's id and gives the fill colour of each of the point's alarm
// states.

#include "dynattr/DynAttrGraphic.h"

#include <windows.h>

#include <array>

class TDynAttrAlarmPoint : public TDynAttrGraphic {
  public:
    // No point; the standard colours of the states.
    TDynAttrAlarmPoint();

    TDynAttrAlarmPoint* Clone() const override { return new TDynAttrAlarmPoint(*this); }
    int IsA() const override { return TypeId::TDynAttrAlarmPoint; }
    const char* NameOf() const override { return "TDynAttrAlarmPoint"; }

    // The colour of a state: HiHi 1, Hi 2, Normal 3, Lo 4, LoLo 5,
    // acknowledged 6, Silenced 16. changed is 1 for these states; any other
    // state gives no colour and changed 0.
    void ColorForState(int state, COLORREF& colour, int& changed) const;

    int AlarmPointId = -1;
    // The colours of the states 1 to 6, then of state 16.
    std::array<COLORREF, 7> StateColors;
};
