#include "dynattr/DynAttrAlarmPoint.h"

#include "dynattr/AttrKinds.h"

namespace {

constexpr int SilencedState = 16;
constexpr int SilencedIndex = 6;

} // namespace

TDynAttrAlarmPoint::TDynAttrAlarmPoint()
    : TDynAttrGraphic(AlarmPointKind), StateColors{RGB(255, 0, 0),  RGB(255, 255, 0),
                                                   RGB(0, 128, 0),  RGB(255, 255, 0),
                                                   RGB(255, 0, 0),  RGB(128, 128, 128),
                                                   RGB(128, 128, 0)}
{}

void TDynAttrAlarmPoint::ColorForState(int state, COLORREF& colour, int& changed) const
{
    changed = 1;
    if (state >= 1 && state <= SilencedIndex)
        colour = StateColors[static_cast<size_t>(state - 1)];
    else if (state == SilencedState)
        colour = StateColors[SilencedIndex];
    else
        changed = 0;
}
