// The attribute lists of GraphicDynamicAttributesDlg: filling them, the
// rows' states, the check-box cycle, clicks, expanding a kind's instances,
// moving instance rows, tips and the rows' colours.

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"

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

// The operator list's small images of a kind's first row.
constexpr int NoImage = 0;
constexpr int CollapsedImage = 1;
constexpr int ExpandedImage = 2;

// Characters of a row's text, terminator included, that a move keeps.
constexpr int RowTextSize = 256;

bool EngineExists(int id)
{
    const TControllerList* engines = GetControllerList();
    return engines != nullptr && engines->FindById(id) != nullptr;
}

bool IsInstanceKind(int kind) { return kind >= SendValueKind && kind <= SendStringKind; }

bool Exists(const TDynamicAttr* attr) { return attr != nullptr && attr->IsEnabled() != 0; }

// The display name of the attribute's control-engine tag; empty for none.
std::string TagNameOf(const TDynamicAttr* attr)
{
    const auto* tag = attr != nullptr ? dynamic_cast<const TQuelan200Tag*>(attr->GetTag()) : nullptr;
    if (tag == nullptr)
        return {};
    char name[TTag::NameBufferSize] = {};
    tag->GetName(name, nullptr);
    return name;
}

std::string KindName(int stringId) { return TStringResource(stringId).GetText(); }

int StateImageOf(UINT state) { return int((state & LVIS_STATEIMAGEMASK) >> 12); }

void CopyTip(NMLVGETINFOTIPA& tip, const std::string& text)
{
    if (tip.pszText != nullptr && tip.cchTextMax > 0)
        lstrcpynA(tip.pszText, text.c_str(), tip.cchTextMax);
}

} // namespace

// Filling

void GraphicDynamicAttributesDlg::RemoveStaleEngineStatus()
{
    if (Attributes == nullptr)
        return;
    if (const auto* status =
            dynamic_cast<const TDynAttrInputContStat*>(Attributes->GetEngineAttr(ContStatKind))) {
        if (std::none_of(status->engineIds.begin(), status->engineIds.end(), EngineExists))
            Attributes->DeleteEngineAttr(ContStatKind);
    }
    while (const auto* display = dynamic_cast<const TDynAttrContStat*>(
               Attributes->GetOperatorAttr(DisplayContStatKind, 0))) {
        if (EngineExists(display->engineId))
            break;
        Attributes->DeleteOperatorAttr(DisplayContStatKind, 0);
    }
}

void GraphicDynamicAttributesDlg::InsertRow(TAttributeKindList& list, int row,
                                            const std::string& text, LPARAM data, int image,
                                            int indent)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_INDENT;
    item.iItem = row;
    item.pszText = const_cast<char*>(text.c_str());
    item.lParam = data;
    item.iIndent = indent;
    if (image >= 0) {
        item.mask |= LVIF_IMAGE;
        item.iImage = image;
    }
    list.SendMessage(LVM_INSERTITEMA, 0, LPARAM(&item));
}

// Text In on a button shows a value only where its caption holds '#'.
void GraphicDynamicAttributesDlg::FillEngineList()
{
    EngineList.DeleteAllItems();
    ListedEngineKinds.ClearAll();
    RemoveStaleEngineStatus();
    const auto* button = dynamic_cast<const TButtonGraphic*>(Graphic);
    const bool placeholder = button != nullptr && button->GetText() != nullptr
        && std::wcschr(button->GetText(), L'#') != nullptr;
    int remembered = -1;
    for (int kind = 0; kind < EngineAttrKindCount; ++kind) {
        if (!AllowedEngineKinds.IsSet(kind) || (kind == TextInKind && button && !placeholder))
            continue;
        const int row = EngineList.GetItemCount();
        InsertRow(EngineList, row, KindName(DynAttrKindStringId(kind)), RowData(kind, 0), -1, 0);
        ListedEngineKinds.Set(kind);
        if (remembered < 0 && Attributes != nullptr && Exists(Attributes->GetEngineAttr(kind)))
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
        InsertRow(OperatorList, row, KindName(OperatorAttrKindNameId(kind)), RowData(kind, 0),
                  IsInstanceKind(kind) ? CollapsedImage : NoImage, 0);
        ListedOperatorKinds.Set(kind);
        if (remembered < 0 && Attributes != nullptr
            && Exists(Attributes->GetOperatorAttr(kind, 0)))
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
    return Attributes != nullptr ? Attributes->GetOperatorAttr(KindOf(data), InstanceOf(data))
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
        const int kind = KindOf(EngineList.GetItemData(row));
        const int image = Blocked.Engine.IsSet(kind) ? TAttributeKindList::Blocked
            : Attributes != nullptr && Exists(Attributes->GetEngineAttr(kind))
            ? TAttributeKindList::TickedBox
            : TAttributeKindList::EmptyBox;
        EngineList.SetStateImage(row, image);
    }
    for (int row = 0; row < OperatorList.GetItemCount(); ++row) {
        const LPARAM data = OperatorList.GetItemData(row);
        const int image = Blocked.Operator.IsSet(KindOf(data)) ? TAttributeKindList::Blocked
            : Exists(OperatorAttributeOf(data))                 ? TAttributeKindList::TickedBox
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

std::string GraphicDynamicAttributesDlg::InstanceRowText(int kind, int instance) const
{
    const TDynamicAttr* attr =
        Attributes != nullptr ? Attributes->GetOperatorAttr(kind, instance) : nullptr;
    std::string name = TagNameOf(attr);
    return attr != nullptr && !name.empty() ? name : KindName(IDS_GDA_AVAILABLE);
}

int GraphicDynamicAttributesDlg::SmallImage(int row) const
{
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    OperatorList.SendMessage(LVM_GETITEMA, 0, LPARAM(&item));
    return item.iImage;
}

void GraphicDynamicAttributesDlg::SetSmallImage(int row, int image)
{
    LVITEMA item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    item.iImage = image;
    OperatorList.SendMessage(LVM_SETITEMA, 0, LPARAM(&item));
}

int GraphicDynamicAttributesDlg::FirstRowOf(int kind) const
{
    return OperatorList.FindItemByData(RowData(kind, 0));
}

bool GraphicDynamicAttributesDlg::IsExpanded(int kind) const
{
    const int row = FirstRowOf(kind);
    return row >= 0 && SmallImage(row) == ExpandedImage;
}

// The rows of the extra instances, and one more for a new instance. The
// list repaints once, when every row is in and has its state: a list view
// left to redraw itself for each row inserted takes seconds over hundreds
// of instances.
void GraphicDynamicAttributesDlg::Expand(int firstRow)
{
    const int kind = KindOf(OperatorList.GetItemData(firstRow));
    const int count = Attributes->CountOperatorAttrs(kind);
    {
        const owl::TListFill fill(OperatorList);
        const bool suppressed = SuppressNotices;
        SuppressNotices = true;
        for (int instance = 1; instance <= count; ++instance)
            InsertRow(OperatorList, firstRow + instance,
                      instance < count ? InstanceRowText(kind, instance)
                                       : KindName(IDS_GDA_AVAILABLE),
                      RowData(kind, instance), NoImage, 1);
        SuppressNotices = suppressed;
        RefreshAttributeStates();
    }
    SetSmallImage(firstRow, ExpandedImage);
}

void GraphicDynamicAttributesDlg::Collapse(int firstRow)
{
    const int kind = KindOf(OperatorList.GetItemData(firstRow));
    {
        const owl::TListFill fill(OperatorList);
        const bool suppressed = SuppressNotices;
        SuppressNotices = true;
        while (firstRow + 1 < OperatorList.GetItemCount()) {
            const LPARAM data = OperatorList.GetItemData(firstRow + 1);
            if (KindOf(data) != kind || InstanceOf(data) == 0)
                break;
            OperatorList.DeleteItem(firstRow + 1);
        }
        SuppressNotices = suppressed;
    }
    SetSmallImage(firstRow, CollapsedImage);
}

void GraphicDynamicAttributesDlg::ReshowInstances(int kind)
{
    const int row = FirstRowOf(kind);
    if (row >= 0 && SmallImage(row) == ExpandedImage) {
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
    const int kind = KindOf(data);
    if (InstanceOf(data) != 0 || !IsInstanceKind(kind) || Attributes == nullptr
        || Attributes->CountOperatorAttrs(kind) < 1)
        return;
    if (!Pages[std::size_t(OperatorPagesAt + kind)]) {
        ShowMessageBoxIds(Handle, IDS_GDA_EXPAND_FIRST, IDS_GDA_EXPAND_CAPTION, MB_OK);
        return;
    }
    if (SmallImage(row) == ExpandedImage)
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
    const int kind = KindOf(EngineList.GetItemData(row));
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
    const bool blocked = Blocked.Operator.IsSet(KindOf(data));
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
                RemoveOperatorInstance(row, KindOf(data), InstanceOf(data));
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
            if (KindOf(data) != kind || InstanceOf(data) < instance)
                shifted.insert(data);
            else if (InstanceOf(data) > instance)
                shifted.insert(RowData(kind, InstanceOf(data) - 1));
        }
        PendingOperator = std::move(shifted);
    } else {
        OperatorList.SetStateImage(row, TAttributeKindList::EmptyBox);
        if (Exists(Attributes->GetOperatorAttr(kind, 0))) {
            if (kind == HorizontalSliderKind)
                Attributes->DeleteEngineAttr(HorizontalPositionKind);
            else if (kind == VerticalSliderKind)
                Attributes->DeleteEngineAttr(VerticalPositionKind);
        }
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
    if (InstanceOf(data) < 1
        || OperatorList.GetStateImage(notice.iItem) == TAttributeKindList::EmptyBox)
        return 0;
    if (Drag.Image != nullptr)
        ImageList_Destroy(Drag.Image);
    Drag = TDrag{};
    Drag.Kind = KindOf(data);
    POINT origin = {};
    Drag.Image = ListView_CreateDragImage(OperatorList, notice.iItem, &origin);
    POINT start = notice.ptAction;
    ClientToScreen(OperatorList, &start);
    ImageList_BeginDrag(Drag.Image, 0, notice.ptAction.x - origin.x, notice.ptAction.y - origin.y);
    ImageList_DragEnter(GetDesktopWindow(), start.x, start.y);
    Drag.Active = true;
    SetCapture(Handle);
    return 0;
}

void GraphicDynamicAttributesDlg::EvMouseMove(UINT, POINT point)
{
    if (!Drag.Active)
        return;
    POINT screen = point;
    ClientToScreen(Handle, &screen);
    ImageList_DragMove(screen.x, screen.y);
    POINT inList = point;
    MapWindowPoints(Handle, OperatorList, &inList, 1);
    UINT flags = 0;
    const int row = OperatorList.HitTest(inList, flags);
    ImageList_DragShowNolock(FALSE);
    if (row != Drag.Highlighted) {
        if (Drag.Highlighted >= 0)
            OperatorList.SetItemState(Drag.Highlighted, 0, LVIS_DROPHILITED);
        if (row >= 0)
            OperatorList.SetItemState(row, LVIS_DROPHILITED, LVIS_DROPHILITED);
        Drag.Highlighted = row;
        UpdateWindow(OperatorList);
    }
    ImageList_DragShowNolock(TRUE);
    Drag.Scroller.Follow(Handle, OperatorList.GetHandle(), inList);
}

// The drag image is hidden while the list scrolls under it.
void GraphicDynamicAttributesDlg::EvTimer(UINT id)
{
    ImageList_DragShowNolock(FALSE);
    Drag.Scroller.Tick(id, OperatorList.GetHandle());
    ImageList_DragShowNolock(TRUE);
}

void GraphicDynamicAttributesDlg::EvLButtonUp(UINT, POINT point)
{
    if (!Drag.Active)
        return;
    Drag.Active = false;
    Drag.Scroller.Stop(Handle);
    ImageList_DragLeave(GetDesktopWindow());
    ImageList_EndDrag();
    ReleaseCapture();
    ImageList_Destroy(Drag.Image);
    Drag.Image = nullptr;
    Drop(point);
}

// Only the list changes: the moved row keeps its row data, and the
// container keeps its order of instances.
void GraphicDynamicAttributesDlg::Drop(POINT point)
{
    if (Drag.Highlighted >= 0)
        OperatorList.SetItemState(Drag.Highlighted, 0, LVIS_DROPHILITED);
    Drag.Highlighted = -1;
    MapWindowPoints(Handle, OperatorList, &point, 1);
    UINT flags = 0;
    const int target = OperatorList.HitTest(point, flags);
    if (target < 0)
        return;
    if ((flags & (LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)) == 0) {
        MessageBeep(0);
        return;
    }
    const LPARAM targetData = OperatorList.GetItemData(target);
    const int source = OperatorList.GetNextSelected();
    if (KindOf(targetData) != Drag.Kind || InstanceOf(targetData) == 0 || source < 0
        || source == target)
        return;
    char text[RowTextSize] = {};
    LVITEMA moved = {};
    moved.mask = LVIF_TEXT | LVIF_PARAM | LVIF_INDENT;
    moved.iItem = source;
    moved.pszText = text;
    moved.cchTextMax = RowTextSize;
    OperatorList.SendMessage(LVM_GETITEMA, 0, LPARAM(&moved));
    const bool empty = OperatorList.GetStateImage(source) == TAttributeKindList::EmptyBox;
    const bool suppressed = SuppressNotices;
    SuppressNotices = true;
    const int at = source < target ? target + 1 : target;
    InsertRow(OperatorList, at, text, moved.lParam, NoImage, moved.iIndent);
    OperatorList.SetStateImage(at, empty ? TAttributeKindList::EmptyBox
                                         : TAttributeKindList::TickedBox);
    OperatorList.DeleteItem(source < at ? source : source + 1);
    const int placed = source < at ? at - 1 : at;
    OperatorList.SetItemState(placed, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SuppressNotices = suppressed;
}

// Tips

LRESULT GraphicDynamicAttributesDlg::LvnEngineInfoTip(NMHDR& header)
{
    auto& tip = reinterpret_cast<NMLVGETINFOTIPA&>(header);
    if (tip.iItem < 0 || Attributes == nullptr)
        return 0;
    const TDynamicAttr* attr = Attributes->GetEngineAttr(KindOf(EngineList.GetItemData(tip.iItem)));
    TipText = Exists(attr) ? TagNameOf(attr) : std::string();
    CopyTip(tip, TipText);
    return 0;
}

std::string GraphicDynamicAttributesDlg::EnabledInstanceNames(int kind) const
{
    std::string names;
    const int count = Attributes != nullptr ? Attributes->CountOperatorAttrs(kind) : 0;
    for (int instance = 0; instance < count; ++instance) {
        const TDynamicAttr* attr = Attributes->GetOperatorAttr(kind, instance);
        if (!Exists(attr))
            continue;
        if (!names.empty())
            names += "\r\n";
        names += TagNameOf(attr);
    }
    return names;
}

LRESULT GraphicDynamicAttributesDlg::LvnOperatorInfoTip(NMHDR& header)
{
    auto& tip = reinterpret_cast<NMLVGETINFOTIPA&>(header);
    if (tip.iItem < 0)
        return 0;
    const LPARAM data = OperatorList.GetItemData(tip.iItem);
    if (InstanceOf(data) >= 1)
        TipText = OperatorList.GetStateImage(tip.iItem) != TAttributeKindList::EmptyBox
            ? OperatorList.GetItemText(tip.iItem, 0)
            : std::string();
    else
        TipText = SmallImage(tip.iItem) != ExpandedImage ? EnabledInstanceNames(KindOf(data))
                                                         : std::string();
    CopyTip(tip, TipText);
    return 0;
}

// Row colours

bool GraphicDynamicAttributesDlg::IsPending(const TAttributeKindList& list, int row) const
{
    const std::set<LPARAM>& pending = &list == &EngineList ? PendingEngine : PendingOperator;
    return pending.count(list.GetItemData(row)) != 0;
}

LRESULT GraphicDynamicAttributesDlg::NmEngineCustomDraw(NMHDR& header)
{
    auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    draw.clrText = IsPending(EngineList, int(draw.nmcd.dwItemSpec)) ? PendingRowColor
                                                                    : EngineRowColor;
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
    draw.clrText = IsPending(OperatorList, row) ? PendingRowColor : OperatorRowColor;
    const LPARAM data = OperatorList.GetItemData(row);
    if (InstanceOf(data) == 0 && Attributes != nullptr
        && Attributes->CountOperatorAttrs(KindOf(data)) > 1 && BoldItalicFont != nullptr)
        SelectObject(draw.nmcd.hdc, BoldItalicFont);
    return CDRF_NEWFONT;
}
