/*
 * Answers a left click by loading the menu resource afresh, marking the check pair on that copy
 * and tracking it at the click point, so the marks last for one drop-down only.
 */
#include "ui/DropDownMenuButton.h"

DEFINE_RESPONSE_TABLE1(TDropDownMenuButton, owl::TButton)
    EV_WM_LBUTTONDOWN,
END_RESPONSE_TABLE;

TDropDownMenuButton::TDropDownMenuButton(owl::TWindow* parent, int resourceId, const char* menuName)
    : TButton(parent, resourceId), MenuName(menuName != nullptr ? menuName : "")
{}

void TDropDownMenuButton::SetCheckPair(int checkedId, int uncheckedId)
{
    CheckedId = checkedId;
    UncheckedId = uncheckedId;
}

void TDropDownMenuButton::MarkCheckPair(HMENU popup) const
{
    if (CheckedId == -1 || UncheckedId == -1)
        return;
    MENUITEMINFOA item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_STATE;
    if (GetMenuItemInfoA(popup, UINT(CheckedId), FALSE, &item)) {
        // Adding to the state just read keeps the item's other flags, such as a grayed one.
        item.fState |= MFS_CHECKED;
        SetMenuItemInfoA(popup, UINT(CheckedId), FALSE, &item);
    }
    // MFS_UNCHECKED is 0, so this replaces the whole state, a grayed one included.
    item.fState = MFS_UNCHECKED;
    SetMenuItemInfoA(popup, UINT(UncheckedId), FALSE, &item);
}

// A menu that does not load, or has no submenu, leaves the click without
// effect. The menu runs modally; its owner, the parent, gets the command.
void TDropDownMenuButton::EvLButtonDown(UINT, POINT point)
{
    const HMENU menu = LoadMenuA(*GetModule(), MenuName.c_str());
    if (menu == nullptr)
        return;
    // The message carries client coordinates, while TrackPopupMenu takes screen ones.
    ClientToScreen(Handle, &point);
    if (const HMENU popup = GetSubMenu(menu, 0); popup != nullptr) {
        MarkCheckPair(popup);
        TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN, point.x, point.y, 0,
                       ::GetParent(Handle), nullptr);
    }
    // Destroys the submenu along with it.
    DestroyMenu(menu);
}
