// The attribute lists of GraphicDynamicAttributesDlg: the rows' states,
// the check-box cycle, clicks, expanding a kind's instances and the green
// of the rows whose pages hold edits not yet applied.

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"

#include "dialogs/dynattr/AttributeInstall.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

namespace {

constexpr COLORREF PendingRowColor = RGB(0, 192, 0);

int StateImageOf(UINT state) { return int((state & LVIS_STATEIMAGEMASK) >> 12); }

} // namespace

// States

void GraphicDynamicAttributesDlg::RefreshAttributeStates()
{
    Pane.RefreshStates();
    ::EnableWindow(GetDlgItem(IDB_GDA_SECURITY), Pane.SecurityApplies() ? TRUE : FALSE);
}

// Instances

void GraphicDynamicAttributesDlg::ToggleExpansion(int row)
{
    OperatorList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (!Pane.MayExpand(row))
        return;
    if (!Pages[std::size_t(OperatorPagesAt + RowKind(OperatorList.GetItemData(row)))]) {
        ShowMessageBoxIds(Handle, IDS_GDA_EXPAND_FIRST, IDS_GDA_EXPAND_CAPTION, MB_OK);
        return;
    }
    Pane.ToggleExpansion(row);
}

// The check-box cycle

// Every change of an engine row counts, its selection's too: a ticked row
// that gets or loses the selection applies its page again.
LRESULT GraphicDynamicAttributesDlg::LvnEngineItemChanged(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (Pane.IsChangingRows() || change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0)
        return 0;
    const int row = change.iItem;
    const int kind = RowKind(EngineList.GetItemData(row));
    const bool blocked = Pane.IsEngineBlocked(kind);
    switch (EngineList.GetStateImage(row)) {
        case TAttributeKindList::EmptyBox:
            if (blocked)
                EngineList.SetStateImage(row, TAttributeKindList::Blocked);
            break;
        case TAttributeKindList::TickedBox:
            if (blocked)
                EngineList.SetStateImage(row, TAttributeKindList::Blocked);
            else
                ApplyCurrentPage();
            break;
        case TAttributeKindList::Blocked:
            if (!blocked && StateImageOf(change.uOldState) == TAttributeKindList::TickedBox) {
                EngineList.SetStateImage(row, TAttributeKindList::EmptyBox);
                RemoveEngineAttribute(kind);
            }
            break;
        default:
            break;
    }
    return 0;
}

// The page's attribute stays, so that a new tick applies it again.
void GraphicDynamicAttributesDlg::RemoveEngineAttribute(int kind)
{
    if (Attributes != nullptr)
        Attributes->DeleteEngineAttr(kind);
    RefreshAttributeStates();
}

// Only a change of the row's image counts.
LRESULT GraphicDynamicAttributesDlg::LvnOperatorItemChanged(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (Pane.IsChangingRows() || change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0)
        return 0;
    const int before = StateImageOf(change.uOldState);
    const int after = StateImageOf(change.uNewState);
    if (before == after)
        return 0;
    const int row = change.iItem;
    const LPARAM data = OperatorList.GetItemData(row);
    const bool blocked = Pane.IsOperatorBlocked(RowKind(data));
    switch (after) {
        case TAttributeKindList::EmptyBox:
            if (blocked)
                OperatorList.SetStateImage(row, TAttributeKindList::Blocked);
            break;
        case TAttributeKindList::TickedBox:
            if (blocked)
                OperatorList.SetStateImage(row, TAttributeKindList::Blocked);
            else
                ApplyCurrentPage();
            break;
        case TAttributeKindList::Blocked:
            if (!blocked && before == TAttributeKindList::TickedBox)
                RemoveOperatorInstance(row, RowKind(data), RowInstance(data));
            break;
        default:
            break;
    }
    return 0;
}

// A further instance goes, and the later ones move up one place. A first
// instance goes and the next one becomes the first; a slider also takes
// the position attribute that applying it installed. The pages and marks
// of a kind whose instances were renumbered are dropped with them.
void GraphicDynamicAttributesDlg::RemoveOperatorInstance(int row, int kind, int instance)
{
    if (Attributes == nullptr)
        return;
    if (instance >= 1) {
        Attributes->DeleteOperatorAttr(kind, instance);
        if (kind < InstanceKinds) {
            TInstances& instances = Instances[std::size_t(kind)];
            const auto at = std::size_t(instance - 1);
            if (at < instances.Pages.size())
                instances.Pages.erase(instances.Pages.begin() + std::ptrdiff_t(at));
            if (at < instances.Attributes.size())
                instances.Attributes.erase(instances.Attributes.begin() + std::ptrdiff_t(at));
        }
        std::set<LPARAM> shifted;
        for (const LPARAM data : PendingOperator) {
            if (RowKind(data) != kind || RowInstance(data) < instance)
                shifted.insert(data);
            else if (RowInstance(data) > instance)
                shifted.insert(AttributeRowData(kind, RowInstance(data) - 1));
        }
        PendingOperator = std::move(shifted);
    } else {
        OperatorList.SetStateImage(row, TAttributeKindList::EmptyBox);
        if (IsEnabledAttribute(Attributes->GetOperatorAttr(kind, 0)))
            RemoveSliderPosition(*Attributes, kind);
        const bool renumbered = Attributes->CountOperatorAttrs(kind) > 1;
        Attributes->DeleteOperatorAttr(kind, 0);
        if (renumbered)
            ForgetInstances(kind);
    }
    Pane.ReshowInstances(kind);
    RefreshAttributeStates();
}

// The mouse

bool GraphicDynamicAttributesDlg::FilterPress(TAttributeKindList& list, POINT point)
{
    if (!IsShownWindow(Status))
        Status.Show(SW_SHOW);
    UINT flags = 0;
    const int row = list.HitTest(point, flags);
    return row >= 0 && (flags & LVHT_ONITEMSTATEICON) != 0
        && !(list.GetHandle() == CurrentList && row == CurrentRow);
}

LRESULT GraphicDynamicAttributesDlg::NmEngineClick(NMHDR& header)
{
    const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
    UINT flags = 0;
    const int row = EngineList.HitTest(click.ptAction, flags);
    if (row >= 0 && (flags & (LVHT_ONITEMSTATEICON | LVHT_ONITEMICON)) == 0)
        ShowEnginePage(row);
    return 0;
}

LRESULT GraphicDynamicAttributesDlg::NmOperatorClick(NMHDR& header)
{
    const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
    UINT flags = 0;
    const int row = OperatorList.HitTest(click.ptAction, flags);
    if (row < 0)
        return 0;
    if ((flags & LVHT_ONITEMICON) != 0)
        ToggleExpansion(row);
    else if ((flags & LVHT_ONITEMSTATEICON) == 0)
        ShowOperatorPage(row);
    return 0;
}

// Row colours

// A list draws its selected row in the selection's own text colour, which
// would hide the green that OK's question points at. A pending row is
// therefore drawn as not selected, on the background the selection has.
void GraphicDynamicAttributesDlg::ColourPendingRow(NMLVCUSTOMDRAW& draw) const
{
    const bool engine = draw.nmcd.hdr.hwndFrom == EngineList.GetHandle();
    const TAttributeKindList& list = engine ? EngineList : OperatorList;
    const std::set<LPARAM>& pending = engine ? PendingEngine : PendingOperator;
    if (pending.count(list.GetItemData(int(draw.nmcd.dwItemSpec))) == 0)
        return;
    draw.clrText = PendingRowColor;
    if ((draw.nmcd.uItemState & CDIS_SELECTED) == 0)
        return;
    draw.nmcd.uItemState &= ~UINT(CDIS_SELECTED);
    const bool focused = ::GetFocus() == draw.nmcd.hdr.hwndFrom;
    draw.clrTextBk = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
}
