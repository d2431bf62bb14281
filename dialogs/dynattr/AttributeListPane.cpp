/*
 * Runs the two attribute lists of a dialog: the engine-driven kinds, and the operator kinds with
 * their instances as rows beneath them. SetUp prepares the controls, the fill methods add one row
 * per offered kind, and RefreshStates then derives each box from the container. Each row's item
 * data packs kind and instance, instance 0 being the kind row, and nearly every method finds its
 * attribute through that. Code that changes rows itself holds a TOwnChanges, which keeps
 * ChangingRows set meanwhile.
 */
#include "dialogs/dynattr/AttributeListPane.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "graphics/model/Graphic.h"
#include "owl/ListControl.h"
#include "owl/Module.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// The small images of the operator list's rows (none, plus, minus).
constexpr int PaneSmallImageSize = 16;
constexpr int PaneSmallImageInitial = 8;
constexpr int PaneSmallImageGrow = 1;

// Row tips are built in a buffer of this many characters.
constexpr std::size_t PaneTipChars = 2048;

std::string PaneText(int stringId) { return TStringResource(stringId).GetText(); }

// Sets focus along with selection, so the keyboard starts from the same row.
void SelectPaneRow(owl::TListViewCtrl& list, int row)
{
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// A row without a mark counts as unmarked: -1, or one added since the marks were last built.
bool IsPaneMark(const std::vector<bool>& marks, int row)
{
    return row >= 0 && std::size_t(row) < marks.size() && marks[std::size_t(row)];
}

} // namespace

// exchange sets the flag and keeps its former value. Guards can therefore nest: an inner one puts
// back true, and only the outermost restores false.
TAttributeListPane::TOwnChanges::TOwnChanges(TAttributeListPane& pane)
    : Flag(pane.ChangingRows), Was(std::exchange(pane.ChangingRows, true))
{}

TAttributeListPane::TOwnChanges::~TOwnChanges() { Flag = Was; }

TAttributeListPane::TAttributeListPane(owl::TWindow& owner, TFixedStateList& engineList,
                                       TFixedStateList& operatorList, TGraphic* graphic,
                                       TDynObjInterface* attributes, TLook look,
                                       std::function<void()> refresh, TRowColour rowColour)
    : Owner(owner), Engine(engineList), Operator(operatorList), Graphic(graphic),
      Attributes(attributes), Look(look), Refresh(std::move(refresh)),
      RowColour(std::move(rowColour))
{
    // Read once, here; the fill methods offer only the kinds in these two sets.
    if (Graphic != nullptr) {
        Graphic->GetEngineAttributeKinds(OfferedEngineKinds);
        Graphic->GetOperatorAttributeKinds(OfferedOperatorKinds);
    }
}

// The owner's window, and with it the lists, is gone by now.
TAttributeListPane::~TAttributeListPane()
{
    if (SmallImages != nullptr)
        ImageList_Destroy(SmallImages);
    if (BoldItalicFont != nullptr)
        DeleteObject(BoldItalicFont);
}

// Both lists take the blocked image as state image 3; the operator list's
// small images mark the kinds that may have several instances.
void TAttributeListPane::SetUp()
{
    // Derives a bold italic variant of the stock GUI font, which DrawRow uses for kinds with
    // several instances. The pane owns it until its destructor.
    LOGFONTA font = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    font.lfItalic = TRUE;
    BoldItalicFont = CreateFontIndirectA(&font);

    constexpr DWORD ListStyles = LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
    // LVS_EX_CHECKBOXES has the control create its state images, unticked and ticked. It must be
    // set before AddBlockedStateImage, whose image then becomes number 3.
    Engine.SetExtendedStyle(ListStyles, ListStyles);
    Operator.SetExtendedStyle(ListStyles, ListStyles);

    AddBlockedStateImage(Engine);
    SmallImages = ImageList_Create(PaneSmallImageSize, PaneSmallImageSize, ILC_COLOR8 | ILC_MASK,
                                   PaneSmallImageInitial, PaneSmallImageGrow);
    if (const HBITMAP images = LoadBitmapA(owl::TModule::Program(), "BitmapConfigStatus")) {
        // The image list copies the bitmap, so the bitmap can be deleted at once. If loading
        // fails, the list simply holds no images.
        ImageList_AddMasked(SmallImages, images, AttributeBitmapMaskColor);
        DeleteObject(images);
    }
    Operator.SetImageList(SmallImages, LVSIL_SMALL);
    AddBlockedStateImage(Operator);

    const std::string column = PaneText(IDS_GDA_COLUMN);
    for (TFixedStateList* list : {&Engine, &Operator}) {
        // The single column takes the full client width as it is now, so the lists must already
        // have their windows.
        RECT client = {};
        GetClientRect(*list, &client);
        list->InsertColumn(0, column.c_str(), client.right - client.left);
    }
}

// Filling

bool TAttributeListPane::FillEngineList()
{
    // Rows are appended without clearing the list first, so it must be empty on entry.
    const TOwnChanges own(*this);
    if (Attributes != nullptr)
        RemoveStaleEngineStatus(*Attributes);
    // Text In has a condition of its own: being offered by the graphic is not enough, ListsTextIn
    // must agree as well.
    const bool textIn = ListsTextIn(Graphic);
    int remembered = -1;
    for (int kind = 0; kind < EngineAttrKindCount; ++kind) {
        if (!OfferedEngineKinds.IsSet(kind) || (kind == TextInKind && !textIn))
            continue;
        const int row = Engine.GetItemCount();
        InsertAttributeRow(Engine, row, PaneText(DynAttrKindStringId(kind)),
                           AttributeRowData(kind, 0), -1, 0);
        // RefreshStates passes the listed kinds to FindBlockedKinds, so the fill has to come
        // before it.
        ListedEngineKinds.Set(kind);
        // Remembers the first enabled row. If kinds 0, 1 and 3 are listed and only 3 is enabled,
        // the rows are 0, 1 and 2 and remembered becomes 2; with none enabled it stays -1 and max
        // selects row 0.
        if (remembered < 0 && IsEngineEnabled(kind))
            remembered = row;
    }
    EngineRows = Engine.GetItemCount() > 0;
    if (EngineRows)
        SelectPaneRow(Engine, std::max(remembered, 0));
    return EngineRows;
}

bool TAttributeListPane::FillOperatorList()
{
    const TOwnChanges own(*this);
    int remembered = -1;
    for (int kind = 0; kind < OperatorAttrKindCount(); ++kind) {
        if (!OfferedOperatorKinds.IsSet(kind))
            continue;
        const int row = Operator.GetItemCount();
        // Only kinds that may have several instances get the collapsed image. Expand and Collapse
        // later use this image as the record of whether the instance rows are showing.
        InsertAttributeRow(Operator, row, PaneText(OperatorAttrKindNameId(kind)),
                           AttributeRowData(kind, 0),
                           IsInstanceKind(kind) ? CollapsedRowImage : NoRowImage, 0);
        ListedOperatorKinds.Set(kind);
        if (remembered < 0 && IsEnabledAttribute(OperatorAttributeOf(AttributeRowData(kind, 0))))
            remembered = row;
    }
    OperatorRows = Operator.GetItemCount() > 0;
    // An empty operator list is disabled, while an empty engine list is only reported through the
    // result.
    if (OperatorRows)
        SelectPaneRow(Operator, std::max(remembered, 0));
    else
        ::EnableWindow(Operator, FALSE);
    return OperatorRows;
}

// States

void TAttributeListPane::RefreshStates()
{
    // Setting a state image raises item-change notices; the guard marks them as the pane's own
    // changes rather than the user's.
    const TOwnChanges own(*this);
    Blocked = Attributes != nullptr
        ? FindBlockedKinds(*Attributes, ListedEngineKinds, ListedOperatorKinds)
        : TBlockedKinds{};
    // The marks run parallel to the rows and are rebuilt whole, since expanding or collapsing
    // shifts the row numbers.
    EngineBlockedRows.assign(std::size_t(Engine.GetItemCount()), false);
    for (int row = 0; row < Engine.GetItemCount(); ++row) {
        const int kind = RowKind(Engine.GetItemData(row));
        const bool blocked = Blocked.Engine.IsSet(kind);
        EngineBlockedRows[std::size_t(row)] = blocked;
        // Blocked wins over enabled: a blocked kind shows image 3 even if its attribute is
        // configured and enabled.
        Engine.SetStateImage(row,
                             blocked                     ? TFixedStateList::Blocked
                                 : IsEngineEnabled(kind) ? TFixedStateList::TickedBox
                                                         : TFixedStateList::EmptyBox);
    }
    OperatorBlockedRows.assign(std::size_t(Operator.GetItemCount()), false);
    for (int row = 0; row < Operator.GetItemCount(); ++row) {
        const LPARAM data = Operator.GetItemData(row);
        // Blocking goes by kind alone, so every instance row of a blocked kind is blocked with it.
        const bool blocked = Blocked.Operator.IsSet(RowKind(data));
        OperatorBlockedRows[std::size_t(row)] = blocked;
        Operator.SetStateImage(row,
                               blocked ? TFixedStateList::Blocked
                                   : IsEnabledAttribute(OperatorAttributeOf(data))
                                   ? TFixedStateList::TickedBox
                                   : TFixedStateList::EmptyBox);
    }
    InvalidateRect(Engine, nullptr, TRUE);
    InvalidateRect(Operator, nullptr, TRUE);
}

bool TAttributeListPane::IsBlockedRow(const TFixedStateList& list, int row) const
{
    // The list is told apart by address; anything but the engine list is looked up in the operator
    // marks.
    return IsPaneMark(&list == &Engine ? EngineBlockedRows : OperatorBlockedRows, row);
}

bool TAttributeListPane::IsEngineEnabled(int kind) const
{
    return Attributes != nullptr && IsEnabledAttribute(Attributes->GetEngineAttr(kind));
}

TDynamicAttr* TAttributeListPane::OperatorAttributeOf(LPARAM data) const
{
    return Attributes != nullptr ? Attributes->GetOperatorAttr(RowKind(data), RowInstance(data))
                                 : nullptr;
}

// Empty when no row is selected or there is no container, so a row obtained here implies that
// Attributes is not null.
std::optional<TAttributeListPane::TOperatorRow> TAttributeListPane::SelectedOperatorRow() const
{
    const int row = Operator.GetNextSelected();
    if (row < 0 || Attributes == nullptr)
        return std::nullopt;
    const LPARAM data = Operator.GetItemData(row);
    return TOperatorRow{row, data, RowKind(data), RowInstance(data)};
}

// Instances

int TAttributeListPane::KindRowOf(int kind) const
{
    // The kind row is the one with instance 0; a negative result means that the kind is not
    // listed.
    return Operator.FindItemByData(AttributeRowData(kind, 0));
}

bool TAttributeListPane::MayExpand(int row) const
{
    const LPARAM data = Operator.GetItemData(row);
    const int kind = RowKind(data);
    // The kind row must have at least one attribute: with none, there is neither an instance nor a
    // next free place to show.
    return RowInstance(data) == 0 && IsInstanceKind(kind) && Attributes != nullptr
        && Attributes->CountOperatorAttrs(kind) >= 1;
}

void TAttributeListPane::ToggleExpansion(int row)
{
    // The row's image, not the rows beneath it, tells whether it is expanded.
    if (RowSmallImage(Operator, row) == ExpandedRowImage)
        Collapse(row);
    else
        Expand(row);
}

// The list repaints once, when every row is in and has its state: a list
// view left to redraw itself for each row inserted takes seconds over
// hundreds of instances.
void TAttributeListPane::Expand(int kindRow)
{
    const int kind = RowKind(Operator.GetItemData(kindRow));
    const int count = Attributes != nullptr ? Attributes->CountOperatorAttrs(kind) : 0;
    {
        const owl::TListFill fill(Operator);
        {
            const TOwnChanges own(*this);
            // Instance 0 is the kind row itself, so rows start at 1 and the last stands for the
            // next free place. With kindRow 4 and count 3, rows 5 and 6 show instances 1 and 2,
            // and row 7 reads as available.
            for (int instance = 1; instance <= count; ++instance)
                InsertAttributeRow(Operator, kindRow + instance,
                                   instance < count ? InstanceRowText(*Attributes, kind, instance)
                                                    : PaneText(IDS_GDA_AVAILABLE),
                                   AttributeRowData(kind, instance), NoRowImage, 1);
        }
        // Called after the own-changes guard has ended but while the fill still holds back
        // repainting, so the new rows get their states before they are drawn.
        Refresh();
    }
    SetRowSmallImage(Operator, kindRow, ExpandedRowImage);
}

void TAttributeListPane::Collapse(int kindRow)
{
    const int kind = RowKind(Operator.GetItemData(kindRow));
    {
        const owl::TListFill fill(Operator);
        const TOwnChanges own(*this);
        // Each deletion moves the next row up to kindRow + 1, so the index stays put. The loop
        // ends at the first row of another kind, at a kind row or at the end of the list.
        while (kindRow + 1 < Operator.GetItemCount()) {
            const LPARAM data = Operator.GetItemData(kindRow + 1);
            if (RowKind(data) != kind || RowInstance(data) == 0)
                break;
            Operator.DeleteItem(kindRow + 1);
        }
    }
    // A kind row that was not marked expanded keeps the image it has.
    if (RowSmallImage(Operator, kindRow) == ExpandedRowImage)
        SetRowSmallImage(Operator, kindRow, CollapsedRowImage);
}

void TAttributeListPane::ReshowInstances(int kind)
{
    const int row = KindRowOf(kind);
    // Instance numbers are part of the row data, so an expanded kind is rebuilt from the container
    // rather than patched. A collapsed or unlisted kind needs nothing.
    if (row >= 0 && RowSmallImage(Operator, row) == ExpandedRowImage) {
        Collapse(row);
        Expand(row);
    }
}

// Attributes must not be null, as holds for a row from SelectedOperatorRow. The container takes
// the copy over, and there are three cases: a new instance, the replacement of an existing extra
// instance, and the kind's first attribute.
void TAttributeListPane::InstallOperatorCopy(const TOperatorRow& row, bool added,
                                             std::unique_ptr<TDynamicAttr> copy)
{
    if (added) {
        Attributes->SetExtraOperatorAttr(copy.release(), 0);
        // The text is read back from the container, so the copy must be installed first. The
        // rebuild that follows also adds a fresh available row after the one just used.
        Operator.SetItemText(row.Row, 0,
                             InstanceRowText(*Attributes, row.Kind, row.Instance).c_str());
        ReshowInstances(row.Kind);
    } else if (row.Instance > 0 && Attributes->GetOperatorAttr(row.Kind, row.Instance) != nullptr) {
        // Replaces the attribute under the same instance number; the rebuild then shows its new
        // text.
        Attributes->SetExtraOperatorAttr(copy.release(), row.Instance);
        ReshowInstances(row.Kind);
    } else {
        Attributes->SetOperatorAttr(copy.release());
    }
}

// Moving instance rows

LRESULT TAttributeListPane::BeginDrag(NMHDR& header)
{
    const auto& notice = reinterpret_cast<const NMLISTVIEW&>(header);
    if (notice.iItem < 0)
        return 0;
    const LPARAM data = Operator.GetItemData(notice.iItem);
    // Kind rows stay where they are, and so do rows with an empty box.
    if (RowInstance(data) < 1 || Operator.GetStateImage(notice.iItem) == TFixedStateList::EmptyBox)
        return 0;
    Drag.Begin(Owner.GetHandle(), Operator, notice.iItem, RowKind(data), notice.ptAction);
    return 0;
}

void TAttributeListPane::DragEnd(POINT point)
{
    const TInstanceRowDrag::TMove move = Drag.End(Owner.GetHandle(), Operator, point);
    // A negative source means that there is no move to carry out.
    if (move.Source < 0)
        return;
    const TOwnChanges own(*this);
    MoveInstanceRow(Operator, move.Source, move.Target);
}

// Tips

void TAttributeListPane::CopyTip(NMHDR& header, std::string text)
{
    // The buffer's 2048 characters include the terminating null, so a text of 2048 or more is cut
    // to 2047.
    if (text.size() >= PaneTipChars)
        text.resize(PaneTipChars - 1);
    TipText = std::move(text);
    CopyInfoTip(reinterpret_cast<NMLVGETINFOTIPA&>(header), TipText);
}

LRESULT TAttributeListPane::EngineTip(NMHDR& header)
{
    const auto& tip = reinterpret_cast<const NMLVGETINFOTIPA&>(header);
    if (tip.iItem < 0 || Attributes == nullptr)
        return 0;
    const TDynamicAttr* attr = Attributes->GetEngineAttr(RowKind(Engine.GetItemData(tip.iItem)));
    // An attribute that is missing or not enabled gives an empty tip.
    CopyTip(header, IsEnabledAttribute(attr) ? AttributeTagName(attr) : std::string());
    return 0;
}

// An instance row shows its own text unless its box is empty; a kind row
// not expanded the names of the kind's enabled instances.
LRESULT TAttributeListPane::OperatorTip(NMHDR& header)
{
    const auto& tip = reinterpret_cast<const NMLVGETINFOTIPA&>(header);
    if (tip.iItem < 0 || Attributes == nullptr)
        return 0;
    const LPARAM data = Operator.GetItemData(tip.iItem);
    std::string text;
    if (RowInstance(data) >= 1) {
        // For an expanded kind row neither branch sets a text: its instances are already in view,
        // so the tip stays empty.
        if (Operator.GetStateImage(tip.iItem) != TFixedStateList::EmptyBox)
            text = Operator.GetItemText(tip.iItem, 0);
    } else if (RowSmallImage(Operator, tip.iItem) != ExpandedRowImage) {
        text = EnabledInstanceNames(*Attributes, RowKind(data), Look.TipSeparator);
    }
    CopyTip(header, std::move(text));
    return 0;
}

// Row colours

LRESULT TAttributeListPane::DrawRow(NMHDR& header)
{
    auto& draw = reinterpret_cast<NMLVCUSTOMDRAW&>(header);
    // The list sends the per-item stage only if this answer to the first stage asks for it.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return CDRF_DODEFAULT;
    const bool operatorRow = header.hwndFrom == Operator.GetHandle();
    draw.clrText = operatorRow ? Look.OperatorRows : Look.EngineRows;
    // Runs after the default text colour is set, so the owner's callback can override it for rows
    // of either list.
    if (RowColour)
        RowColour(draw);
    // The item data read below comes from the operator list, so engine rows must leave here.
    if (!operatorRow)
        return CDRF_NEWFONT;
    const LPARAM data = Operator.GetItemData(int(draw.nmcd.dwItemSpec));
    // Bold italic marks a kind row with two or more attributes, which shows even while it is
    // collapsed. CDRF_NEWFONT makes the list use the font selected here.
    if (RowInstance(data) == 0 && Attributes != nullptr
        && Attributes->CountOperatorAttrs(RowKind(data)) > 1 && BoldItalicFont != nullptr)
        SelectObject(draw.nmcd.hdc, BoldItalicFont);
    return CDRF_NEWFONT;
}
