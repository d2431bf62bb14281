/*
 * Intercepts the mouse and keyboard messages by which a list view would change its check boxes
 * itself. Left presses and double clicks meet in LeftPress, which asks the owner's callback, then
 * tests for the box, then falls back to the control's default processing. Focus changes are
 * reported to the owner and still passed on, since the control needs them for its own drawing.
 */
#include "dialogs/dynattr/FixedStateList.h"

#include <utility>

// clang-format off
DEFINE_RESPONSE_TABLE1(TFixedStateList, owl::TListViewCtrl)
    EV_MESSAGE(WM_LBUTTONDOWN, EvLeftPress),
    EV_MESSAGE(WM_LBUTTONDBLCLK, EvLeftDoubleClick),
    EV_MESSAGE(WM_RBUTTONDOWN, EvRightPress),
    EV_MESSAGE(WM_RBUTTONDBLCLK, EvRightPress),
    EV_MESSAGE(WM_KEYDOWN, EvKeyDown),
    EV_MESSAGE(WM_SETFOCUS, EvSetFocus),
    EV_MESSAGE(WM_KILLFOCUS, EvKillFocus),
END_RESPONSE_TABLE;
// clang-format on

TFixedStateList::TFixedStateList(owl::TWindow* parent, int resourceId, TPress press, TFocus focus)
    : TListViewCtrl(parent, resourceId), Press(std::move(press)), Focus(std::move(focus))
{}

int TFixedStateList::HitTest(POINT point, UINT& flags) const
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    // LVM_HITTEST answers the row and also writes the flags into the structure, so they are read
    // back after the call.
    const int row = int(SendMessage(LVM_HITTEST, 0, LPARAM(&hit)));
    flags = hit.flags;
    return row;
}

LRESULT TFixedStateList::EvLeftPress(WPARAM keys, LPARAM point)
{
    return LeftPress(WM_LBUTTONDOWN, keys, point);
}

LRESULT TFixedStateList::EvLeftDoubleClick(WPARAM keys, LPARAM point)
{
    return LeftPress(WM_LBUTTONDBLCLK, keys, point);
}

LRESULT TFixedStateList::LeftPress(UINT message, WPARAM keys, LPARAM point)
{
    // The casts to short keep the sign: a word of 0xFFFB becomes -5, not 65531, for a point left
    // of or above the client area.
    const POINT at = {short(LOWORD(point)), short(HIWORD(point))};
    if (Press && Press(*this, at, message == WM_LBUTTONDBLCLK))
        return 0;
    UINT flags = 0;
    const int row = HitTest(at, flags);
    // Both tests are needed: the row must exist and the point must lie on its state image. A press
    // on the label fails the second and goes to the default processing, which does the selecting.
    if (row >= 0 && (flags & LVHT_ONITEMSTATEICON) != 0) {
        BoxPressed(row);
        return 0;
    }
    return DefaultProcessing({message, 0, message, keys, point});
}

LRESULT TFixedStateList::EvKeyDown(WPARAM key, LPARAM keyData)
{
    if (key == VK_SPACE) {
        // Space stops here even when no row has the focus; SpacePressed then gets -1 and must
        // allow for it.
        SpacePressed(GetNextItem(-1, LVNI_FOCUSED));
        return 0;
    }
    return DefaultProcessing({WM_KEYDOWN, 0, WM_KEYDOWN, key, keyData});
}

LRESULT TFixedStateList::EvSetFocus(WPARAM previous, LPARAM)
{
    if (Focus)
        Focus(true);
    return DefaultProcessing({WM_SETFOCUS, 0, WM_SETFOCUS, previous, 0});
}

LRESULT TFixedStateList::EvKillFocus(WPARAM next, LPARAM)
{
    if (Focus)
        Focus(false);
    return DefaultProcessing({WM_KILLFOCUS, 0, WM_KILLFOCUS, next, 0});
}
