#include "dialogs/dynattr/AttributeKindList.h"

#include <utility>

// clang-format off
DEFINE_RESPONSE_TABLE1(TAttributeKindList, owl::TListViewCtrl)
    EV_MESSAGE(WM_LBUTTONDOWN, EvLeftPress),
    EV_MESSAGE(WM_LBUTTONDBLCLK, EvLeftDoubleClick),
    EV_MESSAGE(WM_RBUTTONDOWN, EvRightPress),
    EV_MESSAGE(WM_RBUTTONDBLCLK, EvRightPress),
    EV_MESSAGE(WM_KEYDOWN, EvKeyDown),
END_RESPONSE_TABLE;
// clang-format on

TAttributeKindList::TAttributeKindList(owl::TWindow* parent, int resourceId, TPressFilter filter)
    : TListViewCtrl(parent, resourceId), Filter(std::move(filter))
{}

int TAttributeKindList::NextStateImage(int image)
{
    switch (image) {
        case EmptyBox:
            return TickedBox;
        case TickedBox:
            return Blocked;
        default:
            return EmptyBox;
    }
}

void TAttributeKindList::StepStateImage(int row)
{
    if (row >= 0 && row < GetItemCount())
        SetStateImage(row, NextStateImage(GetStateImage(row)));
}

int TAttributeKindList::HitTest(POINT point, UINT& flags) const
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    const int row = int(SendMessage(LVM_HITTEST, 0, LPARAM(&hit)));
    flags = hit.flags;
    return row;
}

LRESULT TAttributeKindList::EvLeftPress(WPARAM keys, LPARAM point)
{
    return LeftPress(WM_LBUTTONDOWN, keys, point);
}

LRESULT TAttributeKindList::EvLeftDoubleClick(WPARAM keys, LPARAM point)
{
    return LeftPress(WM_LBUTTONDBLCLK, keys, point);
}

LRESULT TAttributeKindList::LeftPress(UINT message, WPARAM keys, LPARAM point)
{
    const POINT at = {short(LOWORD(point)), short(HIWORD(point))};
    if (Filter && Filter(*this, at))
        return 0;
    UINT flags = 0;
    const int row = HitTest(at, flags);
    if (row >= 0 && (flags & LVHT_ONITEMSTATEICON) != 0) {
        StepStateImage(row);
        return 0;
    }
    return DefaultProcessing({message, 0, message, keys, point});
}

// Space steps the focused row's box; the list's own handling would toggle
// it as well.
LRESULT TAttributeKindList::EvKeyDown(WPARAM key, LPARAM keyData)
{
    if (key == VK_SPACE) {
        StepStateImage(GetNextItem(-1, LVNI_FOCUSED));
        return 0;
    }
    return DefaultProcessing({WM_KEYDOWN, 0, WM_KEYDOWN, key, keyData});
}
