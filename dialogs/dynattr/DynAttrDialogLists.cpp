// The attribute lists of TDynAttrDialog: filling them, the rows' states and
// the buttons that follow them, the mouse, expanding a kind's instances,
// moving instance rows, tips and the rows' colours.

#include "dialogs/dynattr/DynAttrDialog.h"

#include "dialogs/dynattr/AttributeRows.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "graphics/model/Graphic.h"
#include "owl/ListControl.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <algorithm>

namespace {

constexpr COLORREF DaEngineRowColor = RGB(0, 0, 128);
constexpr COLORREF DaOperatorRowColor = RGB(128, 0, 0);

// Row tips are built in a buffer of this many characters.
constexpr std::size_t DaTipChars = 2048;

std::string DaKindText(int stringId) { return TStringResource(stringId).GetText(); }

void SelectRow(owl::TListViewCtrl& list, int row)
{
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void EnableControl(HWND control, bool enabled) { ::EnableWindow(control, enabled ? TRUE : FALSE); }

bool IsMarked(const std::vector<bool>& marks, int row)
{
    return row >= 0 && std::size_t(row) < marks.size() && marks[std::size_t(row)];
}

} // namespace

// Filling

// Text In on a button shows a value only where its caption holds '#'.
void TDynAttrDialog::FillEngineList()
{
    if (Attributes != nullptr)
        RemoveStaleEngineStatus(*Attributes);
    const bool textIn = ListsTextIn(Graphic);
    int remembered = -1;
    for (int kind = 0; kind < EngineAttrKindCount; ++kind) {
        if (!OfferedEngineKinds.IsSet(kind) || (kind == TextInKind && !textIn))
            continue;
        const int row = EngineList.GetItemCount();
        InsertAttributeRow(EngineList, row, DaKindText(DynAttrKindStringId(kind)),
                           AttributeRowData(kind, 0), -1, 0);
        ListedEngineKinds.Set(kind);
        if (remembered < 0 && IsEngineEnabled(kind))
            remembered = row;
    }
    EngineRows = EngineList.GetItemCount() > 0;
    if (EngineRows) {
        SelectRow(EngineList, std::max(remembered, 0));
    } else {
        EnableControl(GetDlgItem(IDB_DA_ENGINE_EDIT), false);
        EnableControl(GetDlgItem(IDB_DA_ENGINE_CLEAR), false);
    }
}

void TDynAttrDialog::FillOperatorList()
{
    int remembered = -1;
    for (int kind = 0; kind < OperatorAttrKindCount(); ++kind) {
        if (!OfferedOperatorKinds.IsSet(kind))
            continue;
        const int row = OperatorList.GetItemCount();
        InsertAttributeRow(OperatorList, row, DaKindText(OperatorAttrKindNameId(kind)),
                           AttributeRowData(kind, 0),
                           IsInstanceKind(kind) ? CollapsedRowImage : NoRowImage, 0);
        ListedOperatorKinds.Set(kind);
        if (remembered < 0 && IsEnabledAttribute(OperatorAttributeOf(AttributeRowData(kind, 0))))
            remembered = row;
    }
    OperatorRows = OperatorList.GetItemCount() > 0;
    if (OperatorRows) {
        SelectRow(OperatorList, std::max(remembered, 0));
    } else {
        for (const HWND control : {OperatorList.GetHandle(), GetDlgItem(IDB_DA_OPERATOR_EDIT),
                                   GetDlgItem(IDB_DA_OPERATOR_CLEAR)})
            EnableControl(control, false);
    }
}

// States

TDynamicAttr* TDynAttrDialog::OperatorAttributeOf(LPARAM data) const
{
    return Attributes != nullptr ? Attributes->GetOperatorAttr(RowKind(data), RowInstance(data))
                                 : nullptr;
}

bool TDynAttrDialog::IsEngineEnabled(int kind) const
{
    return Attributes != nullptr && IsEnabledAttribute(Attributes->GetEngineAttr(kind));
}

void TDynAttrDialog::RefreshAttributeStates()
{
    Blocked = Attributes != nullptr
        ? FindBlockedKinds(*Attributes, ListedEngineKinds, ListedOperatorKinds)
        : TBlockedKinds{};
    EngineBlockedRows.assign(std::size_t(EngineList.GetItemCount()), false);
    for (int row = 0; row < EngineList.GetItemCount(); ++row) {
        const int kind = RowKind(EngineList.GetItemData(row));
        const bool blocked = Blocked.Engine.IsSet(kind);
        EngineBlockedRows[std::size_t(row)] = blocked;
        EngineList.SetStateImage(row,
                                 blocked                     ? TFixedStateList::Blocked
                                     : IsEngineEnabled(kind) ? TFixedStateList::TickedBox
                                                             : TFixedStateList::EmptyBox);
    }
    InvalidateRect(EngineList, nullptr, TRUE);
    OperatorBlockedRows.assign(std::size_t(OperatorList.GetItemCount()), false);
    for (int row = 0; row < OperatorList.GetItemCount(); ++row) {
        const LPARAM data = OperatorList.GetItemData(row);
        const bool blocked = Blocked.Operator.IsSet(RowKind(data));
        OperatorBlockedRows[std::size_t(row)] = blocked;
        OperatorList.SetStateImage(row,
                                   blocked ? TFixedStateList::Blocked
                                       : IsEnabledAttribute(OperatorAttributeOf(data))
                                       ? TFixedStateList::TickedBox
                                       : TFixedStateList::EmptyBox);
    }
    InvalidateRect(OperatorList, nullptr, TRUE);
    UpdateAttributeButtons();
    EnableControl(GetDlgItem(IDB_DA_SECURITY),
                  Blocked.AnyOperatorEnabled && !Blocked.SliderEnabled);
}

void TDynAttrDialog::UpdateAttributeButtons()
{
    const int engineRow = EngineList.GetNextSelected();
    if (EngineRows && engineRow >= 0) {
        const int kind = RowKind(EngineList.GetItemData(engineRow));
        const bool blocked = Blocked.Engine.IsSet(kind);
        EnableControl(GetDlgItem(IDB_DA_ENGINE_CLEAR), IsEngineEnabled(kind) && !blocked);
        EnableControl(GetDlgItem(IDB_DA_ENGINE_EDIT), !blocked);
    }
    const int operatorRow = OperatorList.GetNextSelected();
    if (OperatorRows && operatorRow >= 0) {
        const LPARAM data = OperatorList.GetItemData(operatorRow);
        const bool blocked = Blocked.Operator.IsSet(RowKind(data));
        EnableControl(GetDlgItem(IDB_DA_OPERATOR_CLEAR),
                      IsEnabledAttribute(OperatorAttributeOf(data)) && !blocked);
        EnableControl(GetDlgItem(IDB_DA_OPERATOR_EDIT), !blocked);
    }
}

LRESULT TDynAttrDialog::EngineSelectionChanged(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (change.iItem < 0 || (change.uNewState & LVIS_SELECTED) == 0)
        return 0;
    const int kind = RowKind(EngineList.GetItemData(change.iItem));
    const bool blocked = Blocked.Engine.IsSet(kind);
    EnableControl(GetDlgItem(IDB_DA_ENGINE_CLEAR), EngineRows && IsEngineEnabled(kind) && !blocked);
    EnableControl(GetDlgItem(IDB_DA_ENGINE_EDIT), EngineRows && !blocked);
    return 0;
}

// Clear and Security follow the selected instance; Edit stays as it was.
LRESULT TDynAttrDialog::OperatorSelectionChanged(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (change.iItem < 0 || (change.uNewState & LVIS_SELECTED) == 0)
        return 0;
    const LPARAM data = OperatorList.GetItemData(change.iItem);
    const bool enabled =
        IsEnabledAttribute(OperatorAttributeOf(data)) && !Blocked.Operator.IsSet(RowKind(data));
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
        if (!IsMarked(EngineBlockedRows, row))
            EditEngineAttribute();
        return true;
    }
    SelectRow(EngineList, row);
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
        if (!doubleClick)
            ToggleOperatorKind(row);
        return true;
    }
    if (doubleClick) {
        if (!IsMarked(OperatorBlockedRows, row))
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

// Instances

int TDynAttrDialog::KindRowOf(int kind) const
{
    return OperatorList.FindItemByData(AttributeRowData(kind, 0));
}

void TDynAttrDialog::ToggleOperatorKind(int row)
{
    const LPARAM data = OperatorList.GetItemData(row);
    const int kind = RowKind(data);
    if (RowInstance(data) != 0 || !IsInstanceKind(kind) || Attributes == nullptr
        || Attributes->CountOperatorAttrs(kind) < 1)
        return;
    if (RowSmallImage(OperatorList, row) == ExpandedRowImage) {
        CollapseOperatorKind(row);
        SetRowSmallImage(OperatorList, row, CollapsedRowImage);
    } else {
        ExpandOperatorKind(row);
        SetRowSmallImage(OperatorList, row, ExpandedRowImage);
    }
}

// The rows of the extra instances, and one more for a new instance; the
// list repaints once, when every row is in.
void TDynAttrDialog::ExpandOperatorKind(int row)
{
    const int kind = RowKind(OperatorList.GetItemData(row));
    const int count = Attributes != nullptr ? Attributes->CountOperatorAttrs(kind) : 0;
    if (count < 1)
        return;
    {
        const owl::TListFill fill(OperatorList);
        for (int instance = 1; instance <= count; ++instance)
            InsertAttributeRow(OperatorList, row + instance,
                               instance < count ? InstanceRowText(*Attributes, kind, instance)
                                                : DaKindText(IDS_GDA_AVAILABLE),
                               AttributeRowData(kind, instance), NoRowImage, 1);
    }
    RefreshAttributeStates();
}

void TDynAttrDialog::CollapseOperatorKind(int row)
{
    const int kind = RowKind(OperatorList.GetItemData(row));
    const owl::TListFill fill(OperatorList);
    for (int next = OperatorList.GetItemCount() - 1; next > row; --next)
        if (RowKind(OperatorList.GetItemData(next)) == kind)
            OperatorList.DeleteItem(next);
}

void TDynAttrDialog::RebuildInstanceRows(int kind)
{
    const int row = KindRowOf(kind);
    if (row < 0 || RowSmallImage(OperatorList, row) != ExpandedRowImage)
        return;
    CollapseOperatorKind(row);
    ExpandOperatorKind(row);
}

// Moving instance rows

// Only an instance row whose box is not empty moves.
LRESULT TDynAttrDialog::LvnBeginDrag(NMHDR& header)
{
    const auto& notice = reinterpret_cast<const NMLISTVIEW&>(header);
    if (notice.iItem < 0)
        return 0;
    const LPARAM data = OperatorList.GetItemData(notice.iItem);
    if (RowInstance(data) < 1
        || OperatorList.GetStateImage(notice.iItem) == TFixedStateList::EmptyBox)
        return 0;
    Drag.Begin(Handle, OperatorList, notice.iItem, RowKind(data), notice.ptAction);
    return 0;
}

void TDynAttrDialog::EvMouseMove(UINT, POINT point) { Drag.Move(Handle, OperatorList, point); }

void TDynAttrDialog::EvTimer(UINT id) { Drag.Tick(id, OperatorList.GetHandle()); }

// Only the list changes: the container keeps its order of instances.
void TDynAttrDialog::EvLButtonUp(UINT, POINT point)
{
    const TInstanceRowDrag::TMove move = Drag.End(Handle, OperatorList, point);
    if (move.Source >= 0)
        MoveInstanceRow(OperatorList, move.Source, move.Target);
}

// Tips

namespace {

void DaCopyTip(NMHDR& header, std::string& kept, std::string text)
{
    if (text.size() >= DaTipChars)
        text.resize(DaTipChars - 1);
    kept = std::move(text);
    CopyInfoTip(reinterpret_cast<NMLVGETINFOTIPA&>(header), kept);
}

} // namespace

LRESULT TDynAttrDialog::LvnEngineInfoTip(NMHDR& header)
{
    const auto& tip = reinterpret_cast<const NMLVGETINFOTIPA&>(header);
    if (tip.iItem < 0 || Attributes == nullptr)
        return 0;
    const TDynamicAttr* attr =
        Attributes->GetEngineAttr(RowKind(EngineList.GetItemData(tip.iItem)));
    DaCopyTip(header, TipText, IsEnabledAttribute(attr) ? AttributeTagName(attr) : std::string());
    return 0;
}

LRESULT TDynAttrDialog::LvnOperatorInfoTip(NMHDR& header)
{
    const auto& tip = reinterpret_cast<const NMLVGETINFOTIPA&>(header);
    if (tip.iItem < 0 || Attributes == nullptr)
        return 0;
    const LPARAM data = OperatorList.GetItemData(tip.iItem);
    std::string text;
    if (RowInstance(data) >= 1) {
        if (OperatorList.GetStateImage(tip.iItem) != TFixedStateList::EmptyBox)
            text = OperatorList.GetItemText(tip.iItem, 0);
    } else if (RowSmallImage(OperatorList, tip.iItem) != ExpandedRowImage) {
        text = EnabledInstanceNames(*Attributes, RowKind(data), "\n");
    }
    DaCopyTip(header, TipText, std::move(text));
    return 0;
}

// Row colours

LRESULT TDynAttrDialog::NmEngineCustomDraw(NMHDR& header)
{
    auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    draw.clrText = DaEngineRowColor;
    return CDRF_NEWFONT;
}

// The row of a kind with several instances stands out in bold italic.
LRESULT TDynAttrDialog::NmOperatorCustomDraw(NMHDR& header)
{
    auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    draw.clrText = DaOperatorRowColor;
    const LPARAM data = OperatorList.GetItemData(int(draw.nmcd.dwItemSpec));
    if (RowInstance(data) == 0 && Attributes != nullptr
        && Attributes->CountOperatorAttrs(RowKind(data)) > 1 && BoldItalicFont != nullptr)
        SelectObject(draw.nmcd.hdc, BoldItalicFont);
    return CDRF_NEWFONT;
}
