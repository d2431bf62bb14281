#pragma once
// The Control Engine Status attribute (kind 13): lists control engines and
// gives the fill colour of the worst status among them.

#include "dynattr/DynAttrGraphic.h"

#include <windows.h>

#include <array>
#include <vector>

class TDynAttrInputContStat : public TDynAttrGraphic {
  public:
    // No engines; attached green, the other colours black until set.
    TDynAttrInputContStat();

    // The base part, the engines and the colours.
    TDynAttrInputContStat* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrInputContStat; }
    const char* NameOf() const override { return "TDynAttrInputContStat"; }

    // The colour of a status: attached 0, detached by the user 2,
    // communication failure 1 or 6, last known values 5. changed is 1 for
    // these; any other status gives no colour and changed 0.
    void ColorForStatus(int status, COLORREF& colour, int& changed) const;

    std::vector<int> EngineIds;
    // Attached, detached by the user, communication failure, last known
    // values.
    std::array<COLORREF, 4> StatusColors;
};
