// TDynAttrDialog's lists: the rows' states and the buttons that follow
// them, the mouse, and Enter while a list has the focus.

#include "dialogs/dynattr/DynAttrDialog.h"

#include "dialogs/dynattr/AttributeRows.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"

namespace {

void EnableControl(HWND control, bool enabled) { ::EnableWindow(control, enabled ? TRUE : FALSE); }

} // namespace

// States

void TDynAttrDialog::RefreshAttributeStates()
{
    Pane.RefreshStates();
    UpdateAttributeButtons();
    EnableControl(GetDlgItem(IDB_DA_SECURITY), Pane.SecurityApplies());
}

void TDynAttrDialog::UpdateAttributeButtons()
{
    if (const int engineRow = EngineList.GetNextSelected(); engineRow >= 0) {
        const int kind = RowKind(EngineList.GetItemData(engineRow));
        const bool blocked = Pane.IsEngineBlocked(kind);
        EnableControl(GetDlgItem(IDB_DA_ENGINE_CLEAR), Pane.IsEngineEnabled(kind) && !blocked);
        EnableControl(GetDlgItem(IDB_DA_ENGINE_EDIT), !blocked);
    }
    if (const int operatorRow = OperatorList.GetNextSelected(); operatorRow >= 0) {
        const LPARAM data = OperatorList.GetItemData(operatorRow);
        const bool blocked = Pane.IsOperatorBlocked(RowKind(data));
        EnableControl(GetDlgItem(IDB_DA_OPERATOR_CLEAR),
                      IsEnabledAttribute(Pane.OperatorAttributeOf(data)) && !blocked);
        EnableControl(GetDlgItem(IDB_DA_OPERATOR_EDIT), !blocked);
    }
}

LRESULT TDynAttrDialog::EngineSelectionChanged(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (change.iItem < 0 || (change.uNewState & LVIS_SELECTED) == 0)
        return 0;
    const int kind = RowKind(EngineList.GetItemData(change.iItem));
    const bool blocked = Pane.IsEngineBlocked(kind);
    EnableControl(GetDlgItem(IDB_DA_ENGINE_CLEAR), Pane.IsEngineEnabled(kind) && !blocked);
    EnableControl(GetDlgItem(IDB_DA_ENGINE_EDIT), !blocked);
    return 0;
}

// Clear and Security follow the selected instance; Edit stays as it was.
LRESULT TDynAttrDialog::OperatorSelectionChanged(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (change.iItem < 0 || (change.uNewState & LVIS_SELECTED) == 0)
        return 0;
    const LPARAM data = OperatorList.GetItemData(change.iItem);
    const bool enabled = IsEnabledAttribute(Pane.OperatorAttributeOf(data))
        && !Pane.IsOperatorBlocked(RowKind(data));
    EnableControl(GetDlgItem(IDB_DA_OPERATOR_CLEAR), enabled);
    EnableControl(GetDlgItem(IDB_DA_SECURITY), enabled);
    return 0;
}

// The mouse

// Only hits in the first column count. A press on a row's name selects it
// and updates the buttons before the list's own handling; a double click
// there edits an unblocked row.
bool TDynAttrDialog::PressEngineList(TFixedStateList& list, POINT point, bool doubleClick)
{
    UINT flags = 0;
    const int row = list.HitTest(point, flags);
    if (row < 0)
        return false;
    if ((flags & (LVHT_ONITEMSTATEICON | LVHT_ONITEMICON)) != 0)
        return true;
    if (doubleClick) {
        if (!Pane.IsBlockedRow(list, row))
            EditEngineAttribute();
        return true;
    }
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateAttributeButtons();
    return false;
}

// The small image of a kind's row expands or collapses its instances; the
// buttons follow a press on a row once the list has selected it (NM_CLICK).
bool TDynAttrDialog::PressOperatorList(TFixedStateList& list, POINT point, bool doubleClick)
{
    UINT flags = 0;
    const int row = list.HitTest(point, flags);
    if (row < 0)
        return false;
    if ((flags & LVHT_ONITEMSTATEICON) != 0)
        return true;
    if ((flags & LVHT_ONITEMICON) != 0) {
        if (!doubleClick && Pane.MayExpand(row))
            Pane.ToggleExpansion(row);
        return true;
    }
    if (doubleClick) {
        if (!Pane.IsBlockedRow(list, row))
            EditOperatorAttribute();
        return true;
    }
    return false;
}

LRESULT TDynAttrDialog::NmOperatorClick(NMHDR&)
{
    UpdateAttributeButtons();
    return 0;
}

void TDynAttrDialog::ListFocus(int editButton, bool gained)
{
    if (gained) {
        const LRESULT current = SendMessage(DM_GETDEFID, 0, 0);
        if (HIWORD(current) == DC_HASDEFID)
            RememberedDefault = LOWORD(current);
        SendMessage(DM_SETDEFID, WPARAM(editButton), 0);
    } else {
        SendMessage(DM_SETDEFID, WPARAM(RememberedDefault), 0);
    }
}
