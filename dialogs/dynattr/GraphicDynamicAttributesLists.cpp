// The attribute lists of GraphicDynamicAttributesDlg: filling them, the
// rows' states, the check-box cycle, clicks, expanding a kind's instances,
// moving instance rows, tips and the rows' colours.

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"

#include "dialogs/dynattr/AttributeInstall.h"

#include "controls/ButtonGraphic.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrContStat.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "owl/ListControl.h"
#include "resources/TypeIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace {

constexpr COLORREF EngineRowColor = RGB(0, 0, 160);
constexpr COLORREF OperatorRowColor = RGB(160, 0, 0);
constexpr COLORREF PendingRowColor = RGB(0, 192, 0);

std::string KindName(int stringId) { return TStringResource(stringId).GetText(); }

int StateImageOf(UINT state) { return int((state & LVIS_STATEIMAGEMASK) >> 12); }

} // namespace

// Filling

// Text In on a button shows a value only where its caption holds '#'.
void GraphicDynamicAttributesDlg::FillEngineList()
{
    EngineList.DeleteAllItems();
    ListedEngineKinds.ClearAll();
    if (Attributes != nullptr)
        RemoveStaleEngineStatus(*Attributes);
    const bool textIn = ListsTextIn(Graphic);
    int remembered = -1;
    for (int kind = 0; kind < EngineAttrKindCount; ++kind) {
        if (!AllowedEngineKinds.IsSet(kind) || (kind == TextInKind && !textIn))
            continue;
        const int row = EngineList.GetItemCount();
        InsertAttributeRow(EngineList, row, KindName(DynAttrKindStringId(kind)),
                           AttributeRowData(kind, 0), -1, 0);
        ListedEngineKinds.Set(kind);
        if (remembered < 0 && Attributes != nullptr
            && IsEnabledAttribute(Attributes->GetEngineAttr(kind)))
            remembered = row;
    }
    if (EngineList.GetItemCount() > 0)
        EngineList.SetItemState(std::max(remembered, 0), LVIS_SELECTED | LVIS_FOCUSED,
                                LVIS_SELECTED | LVIS_FOCUSED);
}

void GraphicDynamicAttributesDlg::FillOperatorList()
{
    OperatorList.DeleteAllItems();
    ListedOperatorKinds.ClearAll();
    int remembered = -1;
    for (int kind = 0; kind < OperatorAttrKindCount(); ++kind) {
        if (!AllowedOperatorKinds.IsSet(kind))
            continue;
        const int row = OperatorList.GetItemCount();
        InsertAttributeRow(OperatorList, row, KindName(OperatorAttrKindNameId(kind)),
                           AttributeRowData(kind, 0),
                           IsInstanceKind(kind) ? CollapsedRowImage : NoRowImage, 0);
        ListedOperatorKinds.Set(kind);
        if (remembered < 0 && Attributes != nullptr
            && IsEnabledAttribute(Attributes->GetOperatorAttr(kind, 0)))
            remembered = row;
    }
    if (OperatorList.GetItemCount() > 0)
        OperatorList.SetItemState(std::max(remembered, 0), LVIS_SELECTED | LVIS_FOCUSED,
                                  LVIS_SELECTED | LVIS_FOCUSED);
    else
        ::EnableWindow(OperatorList, FALSE);
}

// States

TDynamicAttr* GraphicDynamicAttributesDlg::OperatorAttributeOf(LPARAM data) const
{
    return Attributes != nullptr ? Attributes->GetOperatorAttr(RowKind(data), RowInstance(data))
                                 : nullptr;
}

void GraphicDynamicAttributesDlg::RefreshAttributeStates()
{
    const bool suppressed = SuppressNotices;
    SuppressNotices = true;
    Blocked = Attributes != nullptr
        ? FindBlockedKinds(*Attributes, ListedEngineKinds, ListedOperatorKinds)
        : TBlockedKinds{};
    for (int row = 0; row < EngineList.GetItemCount(); ++row) {
        const int kind = RowKind(EngineList.GetItemData(row));
        const int image = Blocked.Engine.IsSet(kind) ? TAttributeKindList::Blocked
            : Attributes != nullptr && IsEnabledAttribute(Attributes->GetEngineAttr(kind))
            ? TAttributeKindList::TickedBox
            : TAttributeKindList::EmptyBox;
        EngineList.SetStateImage(row, image);
    }
    for (int row = 0; row < OperatorList.GetItemCount(); ++row) {
        const LPARAM data = OperatorList.GetItemData(row);
        const int image = Blocked.Operator.IsSet(RowKind(data)) ? TAttributeKindList::Blocked
            : IsEnabledAttribute(OperatorAttributeOf(data))     ? TAttributeKindList::TickedBox
                                                                : TAttributeKindList::EmptyBox;
        OperatorList.SetStateImage(row, image);
    }
    InvalidateRect(EngineList, nullptr, TRUE);
    InvalidateRect(OperatorList, nullptr, TRUE);
    ::EnableWindow(GetDlgItem(IDB_GDA_SECURITY),
                   Blocked.AnyOperatorEnabled && !Blocked.SliderEnabled ? TRUE : FALSE);
    SuppressNotices = suppressed;
}

// Instances

int GraphicDynamicAttributesDlg::FirstRowOf(int kind) const
{
    return OperatorList.FindItemByData(AttributeRowData(kind, 0));
}

bool GraphicDynamicAttributesDlg::IsExpanded(int kind) const
{
    const int row = FirstRowOf(kind);
    return row >= 0 && RowSmallImage(OperatorList, row) == ExpandedRowImage;
}

// The rows of the extra instances, and one more for a new instance. The
// list repaints once, when every row is in and has its state: a list view
// left to redraw itself for each row inserted takes seconds over hundreds
// of instances.
void GraphicDynamicAttributesDlg::Expand(int firstRow)
{
    const int kind = RowKind(OperatorList.GetItemData(firstRow));
    const int count = Attributes->CountOperatorAttrs(kind);
    {
        const owl::TListFill fill(OperatorList);
        const bool suppressed = SuppressNotices;
        SuppressNotices = true;
        for (int instance = 1; instance <= count; ++instance)
            InsertAttributeRow(OperatorList, firstRow + instance,
                               instance < count ? InstanceRowText(*Attributes, kind, instance)
                                                : KindName(IDS_GDA_AVAILABLE),
                               AttributeRowData(kind, instance), NoRowImage, 1);
        SuppressNotices = suppressed;
        RefreshAttributeStates();
    }
    SetRowSmallImage(OperatorList, firstRow, ExpandedRowImage);
}

void GraphicDynamicAttributesDlg::Collapse(int firstRow)
{
    const int kind = RowKind(OperatorList.GetItemData(firstRow));
    {
        const owl::TListFill fill(OperatorList);
        const bool suppressed = SuppressNotices;
        SuppressNotices = true;
        while (firstRow + 1 < OperatorList.GetItemCount()) {
            const LPARAM data = OperatorList.GetItemData(firstRow + 1);
            if (RowKind(data) != kind || RowInstance(data) == 0)
                break;
            OperatorList.DeleteItem(firstRow + 1);
        }
        SuppressNotices = suppressed;
    }
    SetRowSmallImage(OperatorList, firstRow, CollapsedRowImage);
}

void GraphicDynamicAttributesDlg::ReshowInstances(int kind)
{
    const int row = FirstRowOf(kind);
    if (row >= 0 && RowSmallImage(OperatorList, row) == ExpandedRowImage) {
        Collapse(row);
        Expand(row);
    }
}

// A kind's instances can be listed once its page has been shown: the
// instances' rows edit beside the kind's first page.
void GraphicDynamicAttributesDlg::ToggleExpansion(int row)
{
    OperatorList.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const LPARAM data = OperatorList.GetItemData(row);
    const int kind = RowKind(data);
    if (RowInstance(data) != 0 || !IsInstanceKind(kind) || Attributes == nullptr
        || Attributes->CountOperatorAttrs(kind) < 1)
        return;
    if (!Pages[std::size_t(OperatorPagesAt + kind)]) {
        ShowMessageBoxIds(Handle, IDS_GDA_EXPAND_FIRST, IDS_GDA_EXPAND_CAPTION, MB_OK);
        return;
    }
    if (RowSmallImage(OperatorList, row) == ExpandedRowImage)
        Collapse(row);
    else
        Expand(row);
}

// The check-box cycle

// Every change of an engine row counts, its selection's too: a ticked row
// that gets or loses the selection applies its page again.
LRESULT GraphicDynamicAttributesDlg::LvnEngineItemChanged(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if (SuppressNotices || change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0)
        return 0;
    const int row = change.iItem;
    const int kind = RowKind(EngineList.GetItemData(row));
    const bool blocked = Blocked.Engine.IsSet(kind);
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
    if (SuppressNotices || change.iItem < 0 || (change.uChanged & LVIF_STATE) == 0)
        return 0;
    const int before = StateImageOf(change.uOldState);
    const int after = StateImageOf(change.uNewState);
    if (before == after)
        return 0;
    const int row = change.iItem;
    const LPARAM data = OperatorList.GetItemData(row);
    const bool blocked = Blocked.Operator.IsSet(RowKind(data));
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
    ReshowInstances(kind);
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

// Moving instance rows

// Only a further instance that is not an empty box moves; the dialog takes
// the mouse until the button is released, the image following it over the
// whole desktop.
LRESULT GraphicDynamicAttributesDlg::LvnBeginDrag(NMHDR& header)
{
    const auto& notice = reinterpret_cast<const NMLISTVIEW&>(header);
    if (notice.iItem < 0)
        return 0;
    const LPARAM data = OperatorList.GetItemData(notice.iItem);
    if (RowInstance(data) < 1
        || OperatorList.GetStateImage(notice.iItem) == TAttributeKindList::EmptyBox)
        return 0;
    Drag.Begin(Handle, OperatorList, notice.iItem, RowKind(data), notice.ptAction);
    return 0;
}

void GraphicDynamicAttributesDlg::EvMouseMove(UINT, POINT point)
{
    Drag.Move(Handle, OperatorList, point);
}

void GraphicDynamicAttributesDlg::EvTimer(UINT id) { Drag.Tick(id, OperatorList.GetHandle()); }

// Only the list changes: the moved row keeps its row data, and the
// container keeps its order of instances.
void GraphicDynamicAttributesDlg::EvLButtonUp(UINT, POINT point)
{
    const TInstanceRowDrag::TMove move = Drag.End(Handle, OperatorList, point);
    if (move.Source < 0)
        return;
    const bool suppressed = SuppressNotices;
    SuppressNotices = true;
    MoveInstanceRow(OperatorList, move.Source, move.Target);
    SuppressNotices = suppressed;
}

// Tips

LRESULT GraphicDynamicAttributesDlg::LvnEngineInfoTip(NMHDR& header)
{
    auto& tip = reinterpret_cast<NMLVGETINFOTIPA&>(header);
    if (tip.iItem < 0 || Attributes == nullptr)
        return 0;
    const TDynamicAttr* attr =
        Attributes->GetEngineAttr(RowKind(EngineList.GetItemData(tip.iItem)));
    TipText = IsEnabledAttribute(attr) ? AttributeTagName(attr) : std::string();
    CopyInfoTip(tip, TipText);
    return 0;
}

LRESULT GraphicDynamicAttributesDlg::LvnOperatorInfoTip(NMHDR& header)
{
    auto& tip = reinterpret_cast<NMLVGETINFOTIPA&>(header);
    if (tip.iItem < 0)
        return 0;
    const LPARAM data = OperatorList.GetItemData(tip.iItem);
    if (RowInstance(data) >= 1)
        TipText = OperatorList.GetStateImage(tip.iItem) != TAttributeKindList::EmptyBox
            ? OperatorList.GetItemText(tip.iItem, 0)
            : std::string();
    else
        TipText =
            RowSmallImage(OperatorList, tip.iItem) != ExpandedRowImage && Attributes != nullptr
            ? EnabledInstanceNames(*Attributes, RowKind(data), "\r\n")
            : std::string();
    CopyInfoTip(tip, TipText);
    return 0;
}

// Row colours

bool GraphicDynamicAttributesDlg::IsPending(const TAttributeKindList& list, int row) const
{
    const std::set<LPARAM>& pending = &list == &EngineList ? PendingEngine : PendingOperator;
    return pending.count(list.GetItemData(row)) != 0;
}

// A list draws its selected row in the selection's own text colour, which
// would hide the green that OK's question points at. A pending row is
// therefore drawn as not selected, on the background the selection has.
void GraphicDynamicAttributesDlg::ColourRow(NMLVCUSTOMDRAW& draw, const TAttributeKindList& list,
                                            COLORREF own) const
{
    if (!IsPending(list, int(draw.nmcd.dwItemSpec))) {
        draw.clrText = own;
        return;
    }
    draw.clrText = PendingRowColor;
    if ((draw.nmcd.uItemState & CDIS_SELECTED) == 0)
        return;
    draw.nmcd.uItemState &= ~UINT(CDIS_SELECTED);
    const bool focused = ::GetFocus() == draw.nmcd.hdr.hwndFrom;
    draw.clrTextBk = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
}

LRESULT GraphicDynamicAttributesDlg::NmEngineCustomDraw(NMHDR& header)
{
    auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    ColourRow(draw, EngineList, EngineRowColor);
    return CDRF_NEWFONT;
}

// The first row of a kind with several instances stands out in bold italic.
LRESULT GraphicDynamicAttributesDlg::NmOperatorCustomDraw(NMHDR& header)
{
    auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    const int row = int(draw.nmcd.dwItemSpec);
    ColourRow(draw, OperatorList, OperatorRowColor);
    const LPARAM data = OperatorList.GetItemData(row);
    if (RowInstance(data) == 0 && Attributes != nullptr
        && Attributes->CountOperatorAttrs(RowKind(data)) > 1 && BoldItalicFont != nullptr)
        SelectObject(draw.nmcd.hdc, BoldItalicFont);
    return CDRF_NEWFONT;
}
