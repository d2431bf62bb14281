#include "dialogs/editing/ZOrderDialog.h"

#include "editor/ConDrawWindow.h"
#include "editor/PortBinding.h"
#include "foundation/WrapArithmetic.h"
#include "graphics/model/Graphic.h"
#include "graphics/port/Port.h"
#include "resources/TypeIds.h"
#include "resources/dialogs/editing/ZOrderDialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Picture.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr int ZOrderHelpContext = 171206;
constexpr int IconSize = 36;
// Characters of an entry's text, terminator included, that a move keeps.
constexpr int ZOrderEntryTextSize = 128;
constexpr int ArrowSize = 5;
// The colour mode of the pictures drawn for the icons.
constexpr int ColorPicture = 1;

// Every graphic but those that host a child window or are registered with
// a project list.
bool MayRestack(const TGraphic& graphic)
{
    static constexpr std::array fixed = {
        TypeId::TButtonGraphic, TypeId::TDACombo, TypeId::TDAPIDButton, TypeId::TURLControl,
        TypeId::TAlarm,         TypeId::TTable,   TypeId::TSuperTrend};
    return std::find(fixed.begin(), fixed.end(), graphic.GetTypeId()) == fixed.end();
}

// Trends and XY plots show the tool palette's picture of their kind rather
// than themselves; null for every other graphic.
const char* PaletteResourceOf(const TGraphic& graphic)
{
    switch (graphic.GetTypeId()) {
        case TypeId::TTrend:
            return "trend";
        case TypeId::TXYPlot:
            return "xyplot";
        default:
            return nullptr;
    }
}

// Three blanks and the class name without its first letter: "TRectangle"
// shows as "   Rectangle".
std::string EntryText(const TGraphic& graphic)
{
    const char* name = graphic.GetClassName();
    return std::string("   ") + (name[0] != '\0' ? name + 1 : name);
}

// The image lists' flags for 4, 8, 16, 24 and 32 bits per pixel are those
// numbers.
UINT ScreenImageListFlags()
{
    const HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    switch (bits) {
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return UINT(bits);
        default:
            return ILC_COLORDDB;
    }
}

// The picture stretched over a new 36 x 36 bitmap compatible with the
// screen, the aspect ratio not kept; the caller deletes it. Stretching
// blends the picture's outermost pixels with what lies under them: the
// list's background colour.
HBITMAP StretchToIcon(TMMIBitmap& picture, HPALETTE palette)
{
    const HDC screen = GetDC(nullptr);
    const HBITMAP icon = CreateCompatibleBitmap(screen, IconSize, IconSize);
    const HDC memory = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (icon != nullptr && memory != nullptr) {
        const HGDIOBJ replaced = SelectObject(memory, icon);
        const RECT all = {0, 0, IconSize, IconSize};
        FillRect(memory, &all, GetSysColorBrush(COLOR_WINDOW));
        DrawBitmapThroughGdiplus(memory, palette, picture, all, 255);
        SelectObject(memory, replaced);
    }
    if (memory != nullptr)
        DeleteDC(memory);
    return icon;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TZOrderDialog, TMMIDialog)
    EV_COMMAND_AND_ID(IDC_ZORDER_MOVE_TO_TOP, CmMove),
    EV_COMMAND_AND_ID(IDC_ZORDER_MOVE_UP, CmMove),
    EV_COMMAND_AND_ID(IDC_ZORDER_MOVE_DOWN, CmMove),
    EV_COMMAND_AND_ID(IDC_ZORDER_MOVE_TO_BOTTOM, CmMove),
    EV_NOTIFY(IDC_ZORDER_LIST, LVN_ITEMCHANGED, LvnItemChanged),
    EV_NOTIFY(IDC_ZORDER_LIST, LVN_BEGINDRAG, LvnBeginDrag),
    EV_NOTIFY(IDC_ZORDER_LIST, NM_DBLCLK, NmDblClk),
    EV_WM_MOUSEMOVE,
    EV_WM_LBUTTONUP,
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

TZOrderDialog::TZOrderDialog(TConDrawWindow* owner, const TMathRect& area)
    : TMMIDialog(owner, "ZORDERDIALOG"), Owner(owner), Area(area)
{}

TZOrderDialog::~TZOrderDialog() = default;

int TZOrderDialog::GetHelpContextId(int) const { return ZOrderHelpContext; }

void TZOrderDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List = GetDlgItem(IDC_ZORDER_LIST);
    ListView_SetExtendedListViewStyle(List,
                                      LVS_EX_GRIDLINES | LVS_EX_TRACKSELECT | LVS_EX_FULLROWSELECT
                                          | LVS_EX_FLATSB | LVS_EX_DOUBLEBUFFER);
    ChooseObjects();
    MakeIcons();
    FillList();
}

void TZOrderDialog::ChooseObjects()
{
    if (Listed)
        Listed->ForgetAll();
    else
        Listed = std::make_unique<TChosen>(1);
    struct TChoice {
        const TMathRect* Area;
        TChosen* Listed;
    } choice = {&Area, Listed.get()};
    Owner->GetContents()->ForEach(
        [](TGraphic* graphic, void* user) {
            const auto& [area, listed] = *static_cast<TChoice*>(user);
            TMathRect bounds;
            TMathRect overlap;
            graphic->GetBounds(bounds);
            if (MayRestack(*graphic) && area->Intersect(&bounds, overlap) != 0)
                listed->Add(graphic);
        },
        &choice);
}

// Each graphic is drawn through the owner's port into a picture one pixel
// wider and higher than itself, so that its right and bottom edges show.
void TZOrderDialog::MakeIcons()
{
    const int count = Listed->GetCount();
    const HIMAGELIST images =
        ImageList_Create(IconSize, IconSize, ScreenImageListFlags(), count, 1);
    TPort* port = Owner->GetPort();
    const TWindowPortBinding binding(*Owner);
    for (int i = 0; i < count; ++i) {
        TGraphic& graphic = *Listed->At(i);
        TMMIBitmap picture(0, 0, WrapAdd(graphic.Width(), 1), WrapAdd(graphic.Height(), 1), 1);
        if (const char* resource = PaletteResourceOf(graphic))
            picture.LoadResourceByName(resource, Owner->GetGraphSpace());
        else
            graphic.RenderToBitmap(port, ColorPicture, &picture);
        const HBITMAP icon = StretchToIcon(picture, port->GetPaletteHandle());
        ImageList_Add(images, icon, nullptr);
        DeleteObject(icon);
    }
    ListView_SetImageList(List, images, LVSIL_SMALL);
}

// Entries go in at the top, so the last graphic drawn, the topmost, comes
// first.
void TZOrderDialog::FillList()
{
    RECT client = {};
    GetClientRect(List, &client);
    LVCOLUMNA column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_CENTER;
    column.cx = client.right - client.left;
    column.pszText = const_cast<char*>("Object");
    ListView_InsertColumn(List, 0, &column);
    for (int i = 0; i < Listed->GetCount(); ++i) {
        TGraphic* graphic = Listed->At(i);
        InsertEntry(0, EntryText(*graphic).c_str(), i, graphic);
    }
}

void TZOrderDialog::InsertEntry(int index, const char* text, int image, TGraphic* graphic)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = index;
    item.pszText = const_cast<char*>(text);
    item.iImage = image;
    item.lParam = reinterpret_cast<LPARAM>(graphic);
    ListView_InsertItem(List, &item);
}

TGraphic* TZOrderDialog::GraphicAt(int item) const
{
    LVITEMA entry = {};
    entry.mask = LVIF_PARAM;
    entry.iItem = item;
    ListView_GetItem(List, &entry);
    return reinterpret_cast<TGraphic*>(entry.lParam);
}

int TZOrderDialog::SelectedItem() const { return ListView_GetNextItem(List, -1, LVNI_SELECTED); }

// The entries from the top down are stacked from the top down: taken out of
// the contents, then put back on top, the bottom-most listed first.
bool TZOrderDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    TPicture* contents = Owner->GetContents();
    Listed->ForgetAll();
    const int count = ListView_GetItemCount(List);
    for (int i = 0; i < count; ++i) {
        TGraphic* graphic = GraphicAt(i);
        Listed->Add(graphic);
        contents->Remove(graphic);
    }
    for (int i = Listed->GetCount() - 1; i >= 0; --i)
        contents->Add(Listed->At(i));
    // Saving the project writes only the windows marked modified.
    Owner->SetModified();
    return true;
}

void TZOrderDialog::MoveEntry(int from, int to)
{
    if (to != from) {
        char text[ZOrderEntryTextSize] = {};
        LVITEMA entry = {};
        entry.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        entry.iItem = from;
        entry.pszText = text;
        entry.cchTextMax = ZOrderEntryTextSize;
        ListView_GetItem(List, &entry);
        ListView_DeleteItem(List, from);
        InsertEntry(to, text, entry.iImage, reinterpret_cast<TGraphic*>(entry.lParam));
    }
    ListView_SetItemState(List, to, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ListView_EnsureVisible(List, to, FALSE);
    ::SetFocus(List);
}

// The buttons at the ends are greyed, so a move never goes past them.
void TZOrderDialog::CmMove(UINT id)
{
    const int selected = SelectedItem();
    if (selected < 0)
        return;
    const int last = ListView_GetItemCount(List) - 1;
    int to = selected;
    switch (id) {
        case IDC_ZORDER_MOVE_TO_TOP:
            to = 0;
            break;
        case IDC_ZORDER_MOVE_UP:
            to = selected - 1;
            break;
        case IDC_ZORDER_MOVE_DOWN:
            to = selected + 1;
            break;
        case IDC_ZORDER_MOVE_TO_BOTTOM:
            to = last;
            break;
        default:
            break;
    }
    MoveEntry(selected, std::clamp(to, 0, last));
}

void TZOrderDialog::UpdateButtons()
{
    const int selected = SelectedItem();
    const int last = ListView_GetItemCount(List) - 1;
    const bool up = selected > 0;
    const bool down = selected >= 0 && selected < last;
    EnableWindow(GetDlgItem(IDC_ZORDER_MOVE_TO_TOP), up);
    EnableWindow(GetDlgItem(IDC_ZORDER_MOVE_UP), up);
    EnableWindow(GetDlgItem(IDC_ZORDER_MOVE_DOWN), down);
    EnableWindow(GetDlgItem(IDC_ZORDER_MOVE_TO_BOTTOM), down);
    ::SetFocus(List);
}

LRESULT TZOrderDialog::LvnItemChanged(NMHDR&)
{
    if (!Dragging)
        UpdateButtons();
    return 0;
}

// The dialog takes the mouse until the button is released: the drag image
// moves over the whole desktop.
LRESULT TZOrderDialog::LvnBeginDrag(NMHDR& header)
{
    const auto& notice = reinterpret_cast<const NMLISTVIEW&>(header);
    Drag = TDrag{};
    Drag.Item = notice.iItem;
    POINT origin = {};
    Drag.Image = ListView_CreateDragImage(List, notice.iItem, &origin);
    POINT start = notice.ptAction;
    ClientToScreen(List, &start);
    ImageList_BeginDrag(Drag.Image, 0, notice.ptAction.x - origin.x, notice.ptAction.y - origin.y);
    ImageList_DragEnter(GetDesktopWindow(), start.x, start.y);
    Dragging = true;
    SetCapture(Handle);
    return 0;
}

int TZOrderDialog::EntryAt(POINT& point) const
{
    MapWindowPoints(Handle, List, &point, 1);
    LVHITTESTINFO hit = {};
    hit.pt = point;
    return ListView_HitTest(List, &hit);
}

void TZOrderDialog::EvMouseMove(UINT, POINT point)
{
    if (!Dragging)
        return;
    POINT screen = point;
    ClientToScreen(Handle, &screen);
    ImageList_DragMove(screen.x, screen.y);
    const int item = EntryAt(point);
    ImageList_DragShowNolock(FALSE);
    ShowDropTarget(item, point);
    ImageList_DragShowNolock(TRUE);
    AutoScroll(point);
}

// Over the lower half of the last entry the indicator stands below it and
// the drop goes to the end; anywhere else it stands above the entry under
// the cursor, where the drop puts the dragged entry.
void TZOrderDialog::ShowDropTarget(int item, POINT point)
{
    if (item != Drag.Highlighted) {
        if (Drag.Highlighted >= 0)
            ListView_SetItemState(List, Drag.Highlighted, 0, LVIS_DROPHILITED);
        if (item >= 0)
            ListView_SetItemState(List, item, LVIS_DROPHILITED, LVIS_DROPHILITED);
        Drag.Highlighted = item;
    }
    RedrawWindow(List, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Drag.AfterLast = false;
    if (item < 0)
        return;
    RECT row = {};
    ListView_GetItemRect(List, item, &row, LVIR_BOUNDS);
    const bool last = item == ListView_GetItemCount(List) - 1;
    Drag.AfterLast = last && point.y >= (row.top + row.bottom) / 2;
    RECT client = {};
    GetClientRect(List, &client);
    const HDC dc = GetDC(List);
    DrawDropIndicator(dc, client.left, client.right, Drag.AfterLast ? row.bottom : row.top);
    ReleaseDC(List, dc);
}

// The list scrolls at once when the cursor leaves it, then with each tick.
void TZOrderDialog::AutoScroll(POINT point)
{
    if (const UINT_PTR started = Drag.Scroller.Follow(Handle, List, point))
        EvTimer(UINT(started));
}

// The drag image is hidden while the list scrolls under it.
void TZOrderDialog::EvTimer(UINT id)
{
    ImageList_DragShowNolock(FALSE);
    Drag.Scroller.Tick(id, List);
    ImageList_DragShowNolock(TRUE);
}

// The dragged entry ends just above the entry under the cursor, or last;
// dropped onto itself or beside the entries it stays.
void TZOrderDialog::EvLButtonUp(UINT, POINT point)
{
    if (!Dragging)
        return;
    Dragging = false;
    ImageList_DragLeave(GetDesktopWindow());
    ImageList_EndDrag();
    if (Drag.Image != nullptr)
        ImageList_Destroy(Drag.Image);
    Drag.Scroller.Stop(Handle);
    const int target = EntryAt(point);
    if (target >= 0 && target != Drag.Item) {
        const int last = ListView_GetItemCount(List) - 1;
        const int before = target > Drag.Item ? target - 1 : target;
        MoveEntry(Drag.Item, Drag.AfterLast ? last : before);
    }
    ListView_SetItemState(List, -1, 0, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED);
    Drag = TDrag{};
    ReleaseCapture();
    InvalidateRect(List, nullptr, TRUE);
}

// The entry's graphic becomes the owner's one selected graphic, and the
// owner's editor of its dynamic attributes opens.
LRESULT TZOrderDialog::NmDblClk(NMHDR& header)
{
    const int item = reinterpret_cast<const NMITEMACTIVATE&>(header).iItem;
    if (item < 0)
        return 0;
    TChosen* selection = Owner->GetSelection();
    selection->ForgetAll();
    selection->Add(GraphicAt(item));
    Owner->EditSelectionDynamicAttributes();
    ListView_SetItemState(List, item, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    ::SetFocus(List);
    return 0;
}

void DrawDropIndicator(HDC dc, int left, int right, int y)
{
    const RECT line = {left, y - 1, right, y + 1};
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const POINT leftHead[] = {{left, y - 1 - ArrowSize},
                              {left + ArrowSize, y - 1},
                              {left + ArrowSize, y},
                              {left, y + ArrowSize}};
    const POINT rightHead[] = {{right - 1, y - 1 - ArrowSize},
                               {right - 1 - ArrowSize, y - 1},
                               {right - 1 - ArrowSize, y},
                               {right - 1, y + ArrowSize}};
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, leftHead, 4);
    Polygon(dc, rightHead, 4);
    SelectObject(dc, brush);
    SelectObject(dc, pen);
}
