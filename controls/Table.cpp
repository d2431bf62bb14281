/*
 * Builds and maintains a native report list view from up to sixteen configured columns, together
 * with the frame drawn around it. CreateListView is the centre: it makes the frame and the window,
 * then the columns, from whose tags the row range is worked out, then the rows, and lastly the
 * widths. The list view holds only a row count and fetches its texts through callbacks from the
 * table's cell store. Copies carry the configuration but no window, so they need AttachToWindow
 * before they can show a list. ResetListView takes the window down again, and Draw keeps it placed
 * inside the frame.
 */
#include "controls/Table.h"

#include "controls/ControlFont.h"
#include "controls/ControlPlacement.h"
#include "controls/ControlProcedure.h"
#include "dynattr/DrawWindowSet.h"
#include "dynattr/DynObjInterface.h"
#include "foundation/system/MainFrame.h"
#include "graphics/model/MMIPen.h"
#include "owl/CommonControls.h"
#include "owl/FrameWindow.h"
#include "owl/OwnerDataRows.h"
#include "shapes/MMIRegion.h"
#include "shapes/Rectangle.h"
#include "tags/Quelan200Tag.h"
#include "tags/TagTipText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// The list view's class procedure, kept once for every table's list view.
WNDPROC ListViewClassProcedure = nullptr;

// List-view styles: WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, and
// rows that the table keeps.
constexpr DWORD ListViewStyle = 0x50800001 | LVS_OWNERDATA;
// Grid lines and flat scroll bars in the editor; the run-time side also
// tracks the selection and lets the header be dragged.
constexpr DWORD EditorListViewExStyle = LVS_EX_GRIDLINES | LVS_EX_FLATSB;
constexpr DWORD RuntimeListViewExStyle = EditorListViewExStyle | LVS_EX_TRACKSELECT
    | LVS_EX_HEADERDRAGDROP;

// False for an empty slot, for a column without a description and for an empty description text.
// InsertColumns gives a list-view column only to those that pass.
bool HasTitle(const TTableDynAttr* column)
{
    return column != nullptr && column->description && TextOrEmpty(column->description.get())[0] != 0;
}

// Null both for a column without a tag and for one whose tag is of another kind. The type id is
// compared before the static_cast, which does no check of its own.
TQuelan200Tag* ControllerTagOf(const TTableDynAttr& column)
{
    TTag* tag = column.GetTag();
    return tag != nullptr && tag->IsA() == TypeId::TQuelan200Tag ? static_cast<TQuelan200Tag*>(tag)
                                                                  : nullptr;
}

// The pointer comparison is reached only when at least one side is null, so two empty slots are
// the same and an empty and a filled slot differ.
bool SameColumns(const TTableDynAttr* a, const TTableDynAttr* b)
{
    return a != nullptr && b != nullptr ? a->IsSame(*b) : a == b;
}

// Any value other than left or right is shown centred, so an unknown alignment still gives a valid
// column format.
int ColumnFormat(int alignment)
{
    switch (alignment) {
    case TTableDynAttr::aLeft:
        return LVCFMT_LEFT;
    case TTableDynAttr::aRight:
        return LVCFMT_RIGHT;
    default:
        return LVCFMT_CENTER;
    }
}

} // namespace

TTable::TTable(owl::TWindow* owner, int x1, int y1, int x2, int y2, int sharedTools)
    : TPicture(sharedTools), IndexTitle(16)
{
    Owner = owner;
    // The first corner stays fixed and the far one is pushed out when the rectangle is too small:
    // x1 = 10 with x2 = 50 gives a right edge of 110. An x2 to the left of x1 also falls below the
    // minimum and is replaced the same way.
    const int right = x2 - x1 < MinWidth ? x1 + MinWidth : x2;
    const int bottom = y2 - y1 < MinHeight ? y1 + MinHeight : y2;
    TMathRect::SetCorners(x1, y1, right, bottom);
    // InitDefaults sets the window id to -1, so the owner's id must be taken after it. The list
    // view comes last because it needs the rectangle, the defaults and the owner.
    InitDefaults();
    TakeOwnerWindowId();
    CreateListView();
}

TTable::TTable() : TPicture(1), IndexTitle(16) { InitDefaults(); }

// Sets only what the member initialisers in the class do not already give: -1 marks a width or
// order entry as not stored. Unlike InitDefaults it creates no attribute container.
TTable::TTable(owl::streamable_init) : TPicture(owl::streamableInit), IndexTitle(16)
{
    ColumnWidths.fill(-1);
    ColumnOrder.fill(-1);
    IndexTitle.Assign(L"Index", 0);
}

// The rows are cleared while the list view and its callbacks still exist. ResetListView then drops
// the callbacks, which hold a pointer to this table, before the table's members are destroyed.
TTable::~TTable()
{
    if (ListView != nullptr)
        SendMessageW(ListView, LVM_DELETEALLITEMS, 0, 0);
    Font.reset();
    for (auto& column : Columns)
        column.reset();
    ResetListView();
    if (ImageList != nullptr)
        ImageList_Destroy(ImageList);
}

void TTable::InitDefaults()
{
    RowEnd = 0;
    // The highest int serves as "no start yet", so the start of the first usable column is taken
    // as the lowest one in InsertColumns.
    RowStart = NoRowStart;
    VisibleRows = 0;
    BackgroundColor.SetRGB(255, 255, 255);
    PixelsPerInch = MainFramePixelsPerInch();
    UseFontForHeader = 0;
    WindowId = -1;
    // Any existing attribute container is discarded first, so the table begins with a new one.
    DeleteInterface();
    GetOrCreateInterface();
    ColumnWidths.fill(-1);
    ColumnOrder.fill(-1);
    StoredColumnCount = 0;
    HeldRow = -1;
    HeldColumn = -1;
    RelativeOffsets = 0;
    IndexTitle.Assign(L"Index", 0);
}

// The copy has no owner, since Assign does not carry that over, and therefore no list view. The
// caller receives a newly allocated object.
TGraphic* TTable::Clone() const
{
    auto* copy = new TTable;
    copy->Assign(*this);
    return copy;
}

TTable& TTable::operator=(const TTable& source)
{
    if (&source != this)
        Assign(source);
    return *this;
}

void TTable::Assign(const TTable& source)
{
    // The base part is copied through TGraphic, not TPicture, so the source's frame is not taken
    // over here. MakeFrame builds one for this table when CreateListView runs.
    TGraphic::Assign(&source);
    BackgroundColor = source.BackgroundColor;
    UseFontForHeader = source.UseFontForHeader;
    WindowId = source.WindowId;
    RelativeOffsets = source.RelativeOffsets;
    IndexTitle.Assign(TextOrEmpty(&source.IndexTitle), 0);
    Font = source.Font ? std::make_unique<owl::TFont>(*source.Font) : nullptr;
    for (std::size_t slot = 0; slot < Columns.size(); ++slot)
        Columns[slot].reset(source.Columns[slot] ? source.Columns[slot]->Clone() : nullptr);
    // The last data column's width, the order and the count stay this
    // table's own.
    std::copy_n(source.ColumnWidths.begin(), SlotCount, ColumnWidths.begin());
}

// Compares configuration only. The rectangle, the owner, the window id, the stored widths and the
// row range do not count, so two tables in different places can be equal.
bool TTable::IsEqual(const Object& other) const
{
    const auto* table = dynamic_cast<const TTable*>(&other);
    if (table == nullptr)
        return false;
    if (GetInterface() != nullptr && table->GetInterface() != nullptr
        && !GetInterface()->IsSameAs(*table->GetInterface()))
        return false;
    if (GetFlags() != table->GetFlags()
        || BackgroundColor.GetValue() != table->BackgroundColor.GetValue()
        || UseFontForHeader != table->UseFontForHeader || RelativeOffsets != table->RelativeOffsets
        || !FontsLookAlike(Font.get(), table->Font.get())
        || std::wcscmp(TextOrEmpty(&IndexTitle), TextOrEmpty(&table->IndexTitle)) != 0)
        return false;
    for (std::size_t slot = 0; slot < Columns.size(); ++slot)
        if (!SameColumns(Columns[slot].get(), table->Columns[slot].get()))
            return false;
    return true;
}

void TTable::PrepareRuntime(TRuntimeWindow* window) { TGraphic::PrepareRuntime(window); }

void TTable::AddOutlineToRegion(TMMIRegion* region) const { AddBoundsToRegion(region); }

// In logical units, as the region's other pieces: the scroll position does
// not enter.
void TTable::AddBoundsToRegion(TMMIRegion* region) const { AddHostBoundsToRegion(*this, region); }

TTableDynAttr* TTable::GetTableDynAttr(int slot) const
{
    return slot >= 0 && slot < SlotCount ? Columns[static_cast<std::size_t>(slot)].get() : nullptr;
}

// An index out of range is ignored. The attribute stays the caller's, as the slot receives a
// clone, and that clone is made before the old entry is deleted. Clearing slot 1 of four filled
// slots moves slots 2 and 3 down to 1 and 2 and leaves slot 3 empty. A list view that already
// exists is not rebuilt.
void TTable::SetColumn(int slot, const TTableDynAttr* column)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    Columns[static_cast<std::size_t>(slot)].reset(column != nullptr ? column->Clone() : nullptr);
    if (column != nullptr)
        return;
    // The columns stay contiguous from slot 0.
    for (std::size_t a = static_cast<std::size_t>(slot); a + 1 < Columns.size(); ++a)
        if (!Columns[a] && Columns[a + 1])
            std::move(Columns.begin() + static_cast<std::ptrdiff_t>(a) + 1, Columns.end(),
                      Columns.begin() + static_cast<std::ptrdiff_t>(a));
}

void TTable::BuildInputTooltip(char* text) const
{
    // The text is tested again before each column, because an append can close it. From then on
    // the remaining columns add nothing.
    for (const auto& column : Columns) {
        if (IsTagTipTextClosed(text))
            return;
        const TTag* tag = column ? column->GetTag() : nullptr;
        if (tag != nullptr && tag->IsConfigured())
            AppendTagTipTag(text, tag, false);
    }
}

// Counts filled slots, including columns without a title. The result can therefore be higher than
// the number of data columns in the list view.
int TTable::CountColumns() const
{
    return static_cast<int>(std::count_if(Columns.begin(), Columns.end(),
                                          [](const auto& column) { return column != nullptr; }));
}

void TTable::SetFont(const LOGFONTA& logFont) { Font = std::make_unique<owl::TFont>(logFont); }

void TTable::ResetColumnWidths() { ColumnWidths.fill(-1); }

bool TTable::ReplaceTableText(const wchar_t* find, const wchar_t* replacement)
{
    bool changed = false;
    // The loop does not stop at the first hit, so each column with a description gets its
    // replacement. Titles already shown in a list view are not updated here.
    for (const auto& column : Columns)
        if (column && column->description && column->description->Replace(find, replacement))
            changed = true;
    return changed;
}

// The id is taken before the list view is built. If a list view already exists, CreateListView
// keeps it and only rebuilds the frame.
void TTable::AttachToWindow(owl::TWindow* owner)
{
    Owner = owner;
    TakeOwnerWindowId();
    CreateListView();
}

void TTable::TakeOwnerWindowId()
{
    // An owner that is null or not a draw window fails the cast, and the previous window id then
    // stays.
    if (const auto* window = dynamic_cast<const TDrawWindowRef*>(Owner))
        WindowId = window->GetWindowId();
}

void TTable::MakeFrame()
{
    // A rebuild replaces the frame, so the group never holds a frame at
    // corners the table has left.
    const int left = Left(), top = Top(), right = Right(), bottom = Bottom();
    // The corners were read beforehand and are set again after the removal, so taking out the
    // group's only member cannot leave the table with another rectangle. Frame only points at the
    // rectangle; the group holds it once it is appended.
    if (Frame != nullptr) {
        RemoveAndDelete(Frame);
        TMathRect::SetCorners(left, top, right, bottom);
    }
    Frame = NewHostFrame(left, top, right, bottom, psSolid);
    Append(Frame);
}

void TTable::MakeDefaultFont()
{
    PixelsPerInch = MainFramePixelsPerInch();
    Font = std::make_unique<owl::TFont>(BoldListLogFont("Arial", PixelsPerInch));
}

// May be called repeatedly: the frame is rebuilt each time, while an existing list view ends the
// call early. Without a parent window only the frame is made, and a later call can add the list
// view.
void TTable::CreateListView()
{
    MakeFrame();
    if (ListView != nullptr)
        return;
    const TControlPlace place = ControlPlace(*this, Owner);
    if (place.Parent == nullptr)
        return;
    owl::InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    ListView = CreateWindowExW(0, L"SysListView32", L"", ListViewStyle, Left(), Top(),
                               Right() - Left(), Bottom() - Top(), place.Parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (ListView == nullptr)
        return;
    // The cells' texts are asked for in UTF-16.
    SendMessageW(ListView, CCM_SETUNICODEFORMAT, TRUE, 0);
    // Both callbacks capture this table, so the list window object must not outlive it. It has to
    // be in place before InsertRows announces rows, whose texts are then requested through the
    // second callback.
    ListWindow = std::make_unique<owl::TOwnerDataListWindow>(
        ListView, owl::TOwnerDataRows([this] { return RowCount(); },
                                      [this](int row, int column) {
                                          return Cells.WideText(row, column);
                                      }));
    SendMessageW(ListView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 gRunMode ? RuntimeListViewExStyle : EditorListViewExStyle);
    const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        ListView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TTable::ListViewProcedure)));
    // The table's own procedure must never be stored as the class procedure, or ListViewProcedure
    // would call itself without end.
    if (previous != &TTable::ListViewProcedure)
        ListViewClassProcedure = previous;
    // A font is needed even when the header does not use it, because the row height and the index
    // column's width are measured with it.
    if (!Font)
        MakeDefaultFont();
    if (UseFontForHeader != 0)
        SendMessageW(ListView, WM_SETFONT, reinterpret_cast<WPARAM>(Font->GetHandle()), FALSE);

    // The row height follows a small image list as high as 1.25 lines.
    TEXTMETRICA metrics = {};
    const HDC dc = GetDC(ListView);
    const HGDIOBJ old = SelectObject(dc, Font->GetHandle());
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(ListView, dc);
    // Integer arithmetic: a text height of 18 gives 18 + 4 = 22. The list view makes its rows at
    // least as high as its small images, so the image list sets the row height without any image
    // being drawn.
    const int height = metrics.tmHeight + metrics.tmHeight / 4;
    if (ImageList != nullptr)
        ImageList_Destroy(ImageList);
    ImageList = ImageList_Create(10, height, ILC_MASK, 2, 0);
    SendMessageW(ListView, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(ImageList));

    // InsertColumns works out the row range that InsertRows depends on, so the two cannot change
    // places.
    InsertColumns(metrics);
    InsertRows();
    RecalcBounds();
    if (CellEditor != nullptr)
        SetWindowLongPtrW(CellEditor, GWL_STYLE,
                          (GetWindowLongPtrW(CellEditor, GWL_STYLE) & ~LONG_PTR{0x80}) | 0x4);
    SendMessageW(ListView, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(BackgroundColor.GetValue()));
    // Each width set on a list that redraws scrolls and repaints what it
    // shows: the widths are set with its drawing held, once the rows (and
    // with them the scroll bars) are in place.
    SendMessageW(ListView, WM_SETREDRAW, FALSE, 0);
    ApplyStoredWidths();
    SpreadWidths();
    SendMessageW(ListView, WM_SETREDRAW, TRUE, 0);
    ShowWindow(ListView, SW_SHOWNORMAL);
    UpdateWindow(ListView);
}

// Records the width the list view reports, which can differ from the one requested. The position
// also indexes ColumnWidths and so must stay within 0 to 16.
void TTable::InsertColumn(const wchar_t* title, int width, int position, int format)
{
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = const_cast<wchar_t*>(title);
    column.iSubItem = 0;
    SendMessageW(ListView, LVM_INSERTCOLUMNW, static_cast<WPARAM>(position),
                 reinterpret_cast<LPARAM>(&column));
    ColumnWidths[static_cast<std::size_t>(position)] =
        static_cast<int>(SendMessageW(ListView, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(position), 0));
}

// Adds the index column and the titled columns, and derives RowStart and RowEnd from the tags'
// ranges on the way. It expects a list view that has no columns yet.
void TTable::InsertColumns(const TEXTMETRICA& metrics)
{
    const wchar_t* title = TextOrEmpty(&IndexTitle);
    // Column 0 must exist in either case, since data columns begin at position 1. Without a usable
    // label it shrinks to one pixel. Otherwise it gets twice the average character width per
    // letter: "Index" at 7 pixels gives 5 * 2 * 7 = 70.
    if (title[0] == 0 || RelativeOffsets != 0)
        InsertColumn(L"", 1, 0, LVCFMT_CENTER);
    else
        InsertColumn(title, static_cast<int>(std::wcslen(title)) * 2 * metrics.tmAveCharWidth, 0,
                     LVCFMT_CENTER);

    RowEnd = 0;
    RowStart = NoRowStart;
    unsigned largestCount = 0;
    // Advances only for titled columns, so a list-view column number is not always slot + 1. With
    // slots 0 and 2 titled and slot 1 untitled, slot 2 becomes list-view column 2.
    int position = 1;
    for (std::size_t slot = 0; slot < Columns.size(); ++slot) {
        const TTableDynAttr* column = Columns[slot].get();
        if (column == nullptr || !column->description)
            continue;
        if (!HasTitle(column)) {
            ColumnWidths[slot + 1] = 0;
            continue;
        }
        const int stored = ColumnWidths[slot + 1];
        InsertColumn(TextOrEmpty(column->description.get()), stored > 0 ? stored : -1, position++,
                     ColumnFormat(column->alignment));
        // A tag without a range (start or count -1) has no elements to
        // give rows.
        const TQuelan200Tag* tag = ControllerTagOf(*column);
        // The last test keeps start + count within an int. A column rejected here remains in the
        // list view but adds nothing to the row range.
        if (tag == nullptr || tag->rangeStart < 0 || tag->rangeCount <= 0
            || tag->rangeCount > INT_MAX - tag->rangeStart)
            continue;
        const auto start = static_cast<unsigned>(tag->rangeStart);
        const auto count = static_cast<unsigned>(tag->rangeCount);
        // With absolute offsets the range spans all tables: elements 10 to 14 and 12 to 21 give
        // RowStart 10 and RowEnd 22, so 12 rows.
        if (RelativeOffsets == 0 && start + count > static_cast<unsigned>(RowEnd))
            RowEnd = static_cast<int>(start + count);
        if (start < static_cast<unsigned>(RowStart))
            RowStart = static_cast<int>(start);
        // Used only with relative offsets: starts 10 and 100 with counts 5 and 8 give RowStart 10
        // and RowEnd 18, so 8 rows. The sum cannot overflow, because the column with the largest
        // count starts no lower than RowStart and has passed the range test above.
        largestCount = std::max(largestCount, count);
    }
    // With relative offsets element k of every column stands in row k.
    if (RelativeOffsets != 0 && RowStart != NoRowStart)
        RowEnd = static_cast<int>(static_cast<unsigned>(RowStart) + largestCount);
}

void TTable::InsertRows()
{
    // The cell store is emptied and given the new first element before the list view learns its
    // row count, so no text from an earlier range can be shown.
    Cells.Clear(RowStart);
    if (RowCount() > 0)
        SendMessageW(ListView, LVM_SETITEMCOUNT, static_cast<WPARAM>(RowCount()), 0);
}

// RowEnd stays 0 when no column supplied a range. RowStart is then still NoRowStart, and the test
// avoids subtracting that marker.
int TTable::RowCount() const { return RowEnd != 0 ? RowEnd - RowStart : 0; }

// Does nothing while no column count is stored, as in a new table or a clone. InsertColumn has
// already replaced the entries of the inserted columns with the widths in use.
void TTable::ApplyStoredWidths()
{
    if (StoredColumnCount == 0)
        return;
    SendMessageW(ListView, LVM_SETCOLUMNORDERARRAY, static_cast<WPARAM>(StoredColumnCount),
                 reinterpret_cast<LPARAM>(ColumnOrder.data()));
    for (int k = RelativeOffsets != 0 ? 1 : 0; k + 1 < StoredColumnCount; ++k) {
        // k + 1 is the list-view column, so column 0 is never resized here. A width of -1 is
        // turned into sizing by the header text.
        const int width = ColumnWidths[static_cast<std::size_t>(k) + 1];
        SendMessageW(ListView, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(k) + 1,
                     width == -1 ? LVSCW_AUTOSIZE_USEHEADER : width);
    }
}

// Shares the width evenly, but only if no configured column has a recorded width above zero. The
// widths set here are not written back to ColumnWidths.
void TTable::SpreadWidths()
{
    for (std::size_t slot = 0; slot < Columns.size(); ++slot)
        if (Columns[slot] && ColumnWidths[slot + 1] > 0)
            return;
    const HWND header = reinterpret_cast<HWND>(SendMessageW(ListView, LVM_GETHEADER, 0, 0));
    const auto count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    const auto indexWidth = static_cast<int>(SendMessageW(ListView, LVM_GETCOLUMNWIDTH, 0, 0));
    // The header's count includes the index column, so a count of 1 means there are no data
    // columns and would make the division below divide by zero.
    if (indexWidth == 0 || count <= 1)
        return;
    RECT client{};
    GetClientRect(ListView, &client);
    // For example, a client width of 506, an index column of 50 and four columns give (506 - 50 -
    // 6) / 3 = 150 each.
    const int width = (client.right - indexWidth - 6) / (count - 1);
    for (int column = 1; column < count; ++column)
        SendMessageW(ListView, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(column), width);
}

// The callbacks are released before the window is destroyed. Repainting is requested only in an
// editor window that is visible and not minimised, and is skipped when no draw window has the
// stored id.
void TTable::ResetListView()
{
    ListWindow.reset();
    DestroyControlWindow(ListView);
    if (Owner == nullptr)
        return;
    // The picture below shows again in an editor window shown normally.
    const TDrawWindowRef* window = FindDrawWindowById(WindowId);
    if (window == nullptr || window->IsRuntimeWindow())
        return;
    const HWND handle = window->GetWindowHandle();
    const LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
    if ((style & WS_VISIBLE) == 0 || (style & WS_MINIMIZE) != 0)
        return;
    const TControlPlace place = ControlPlace(*this, Owner);
    const RECT area{place.X, place.Y, place.X + place.Width, place.Y + place.Height};
    InvalidateRect(handle, &area, TRUE);
}

// Covers the full rectangle without the inset or the scroll offset that Draw applies.
void TTable::MoveListView()
{
    if (ListView != nullptr)
        MoveWindow(ListView, Left(), Top(), Right() - Left(), Bottom() - Top(), TRUE);
}

// Places the child window as well as painting the frame. At scroll position 0 a table at (100, 50)
// of 200 by 100 puts the list view at (103, 54) with a size of 194 by 92.
void TTable::Draw(TPort* port)
{
    TPicture::Draw(port);
    if (ListView == nullptr)
        return;
    int scrollX = 0, scrollY = 0;
    if (const auto* frame = dynamic_cast<const owl::TFrameWindow*>(Owner);
        frame != nullptr && frame->GetScroller() != nullptr) {
        scrollX = frame->GetScroller()->XPos;
        scrollY = frame->GetScroller()->YPos;
    }
    const int frameLeft = Frame != nullptr ? Frame->Left() : Left();
    const int frameTop = Frame != nullptr ? Frame->Top() : Top();
    const int x = Left() + 3 - scrollX;
    const int y = Top() + 4 - scrollY;
    // The list view is moved only if its scrolled corner is not left of or above the frame's
    // corner; otherwise it keeps its present place.
    if (x >= frameLeft && y >= frameTop)
        MoveWindow(ListView, x, y, Width() - 6, Height() - 8, TRUE);
    if (GetOpacity() < 255) {
        // The layered style has to be set first, because SetLayeredWindowAttributes works only on
        // a layered window.
        SetWindowLongPtrW(ListView, GWL_EXSTYLE, GetWindowLongPtrW(ListView, GWL_EXSTYLE) | WS_EX_LAYERED);
        SetLayeredWindowAttributes(ListView, 0, static_cast<BYTE>(GetOpacity()), LWA_ALPHA);
        InvalidateRect(ListView, nullptr, TRUE);
        UpdateWindow(ListView);
    }
}

// In the editor a click on the list selects and drags the table; the
// run-time side keeps the list's own mouse handling.
LRESULT CALLBACK TTable::ListViewProcedure(HWND listView, UINT message, WPARAM wParam,
                                           LPARAM lParam)
{
    // A message the relay takes ends here. Everything else, and at run time every message, goes on
    // to the list view's class procedure.
    if (!gRunMode && RelayListMouseButton(listView, message, wParam, lParam))
        return 0;
    return CallWindowProcA(ListViewClassProcedure, listView, message, wParam, lParam);
}
