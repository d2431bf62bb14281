#include "dynattr/DynAttrInputContStat.h"

#include "dynattr/AttrKinds.h"

namespace {

// The colour index of a status, -1 for none.
int ColorIndex(int status)
{
    switch (status) {
        case 0:
            return 0;
        case 2:
            return 1;
        case 1:
        case 6:
            return 2;
        case 5:
            return 3;
        default:
            return -1;
    }
}

} // namespace

TDynAttrInputContStat::TDynAttrInputContStat()
    : TDynAttrGraphic(ContStatKind), StatusColors{RGB(0, 255, 0), RGB(0, 0, 0), RGB(0, 0, 0),
                                                  RGB(0, 0, 0)}
{}

TDynAttrInputContStat* TDynAttrInputContStat::Clone() const
{
    auto* copy = new TDynAttrInputContStat;
    copy->AssignBase(this);
    copy->EngineIds = EngineIds;
    copy->StatusColors = StatusColors;
    return copy;
}

void TDynAttrInputContStat::ColorForStatus(int status, COLORREF& colour, int& changed) const
{
    const int index = ColorIndex(status);
    changed = index >= 0 ? 1 : 0;
    if (index >= 0)
        colour = StatusColors[static_cast<size_t>(index)];
}
