/*
 * Ties the list's redraw flag to the object's lifetime, so early returns restore it too.
 */
#include "dialogs/security/QuietListFill.h"

TQuietListFill::TQuietListFill(const owl::TListViewCtrl& list) : List(list)
{
    List.SendMessage(WM_SETREDRAW, FALSE);
}

TQuietListFill::~TQuietListFill()
{
    List.SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(List.GetHandle(), nullptr, TRUE);
}
