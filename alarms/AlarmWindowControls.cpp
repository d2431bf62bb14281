#include "alarms/AlarmWindow.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmRowRecords.h"
#include "alarms/AlarmWindowRuntime.h"
#include "controls/ControlPlacement.h"
#include "controls/ControlProcedure.h"
#include "foundation/system/DownloadInProgress.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/MMIPen.h"
#include "owl/CallbackGuard.h"
#include "owl/CommonControls.h"
#include "owl/Window.h"
#include "resources/alarms/AlarmBitmapIds.h"
#include "resources/alarms/AlarmStringIds.h"
#include "shapes/Rectangle.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The list view's procedure before either of ours replaced it: one for
// every alarm window's list, in the editor and at run time.
WNDPROC AlarmListClassProcedure = nullptr;

// The list keeps no rows of its own: the window's row records are its rows.
constexpr DWORD AlarmListStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDATA;
// Grid lines and whole-row selection; at run time the operator may also
// drag the columns into another order.
constexpr DWORD EditorAlarmListExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
constexpr DWORD RuntimeAlarmListExStyle = EditorAlarmListExStyle | LVS_EX_HEADERDRAGDROP;
// The list leaves this much of the graphic's height to the buttons until
// the first layout.
constexpr int ButtonRowReserve = 16;
constexpr int ButtonHeight = 30;
// The widths of the buttons until their captions are measured: "Clear",
// "Acknowledge" and "Silence" the narrow one, the others the wide one.
constexpr int NarrowButtonWidth = 110;
constexpr int WideButtonWidth = 130;
constexpr int ButtonGap = 4;
// "Silence" keeps a wider gap from "Acknowledge All".
constexpr int SilenceGap = 12;
// The pixels around a button's caption.
constexpr int CaptionMargin = 20;
constexpr int SortArrowSize = 10;
constexpr int RowHeightImageWidth = 10;

// The header text of each column kind, in the column order.
constexpr int ColumnHeaderIds[TAlarmColumnFormat::ColumnCount] = {
    IDS_ALARM_HEADER_TIME,   IDS_ALARM_HEADER_DATE,     IDS_ALARM_HEADER_NAME,
    IDS_ALARM_HEADER_STATE,  IDS_ALARM_HEADER_PRIORITY, IDS_ALARM_HEADER_VALUE,
    IDS_ALARM_HEADER_COMMENT};

bool IsAlarmListInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        || (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) || message == WM_NOTIFY;
}

void PostUserAction()
{
    if (const HWND mainWindow = MainFrameHandle())
        PostMessageW(mainWindow, WM_ALARM_USER_ACTION, 0, 0);
}

// The list's keys go to the main window's handler as well; a press of the
// left button tells it of the operator's action.
void ForwardAlarmListInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND mainWindow = MainFrameHandle();
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && mainWindow != nullptr)
        SendMessageW(mainWindow, message, wParam, lParam);
    else if (message == WM_LBUTTONDOWN)
        PostUserAction();
}

// The pixel width of the caption in the button's device context.
int ButtonCaptionWidth(HWND button, const char* caption)
{
    const HDC dc = GetDC(button);
    SIZE extent{};
    GetTextExtentPoint32A(dc, caption, static_cast<int>(std::strlen(caption)), &extent);
    ReleaseDC(button, dc);
    return extent.cx;
}

void MoveAlarmControl(HWND control, HWND parent, int x, int y, SIZE size)
{
    if (control != nullptr)
        MoveControlWindow(control, {parent, x, y, size.cx, size.cy});
}

// Gives the control the alpha where Windows lets it. A child window takes
// WS_EX_LAYERED only from Windows 8 on; where the alpha is refused the
// style goes again, since a layered window without attributes is not shown.
void ApplyAlarmControlAlpha(HWND control, BYTE alpha)
{
    if (control == nullptr)
        return;
    const LONG_PTR exStyle = GetWindowLongPtrW(control, GWL_EXSTYLE);
    SetWindowLongPtrW(control, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    if (!SetLayeredWindowAttributes(control, 0, alpha, LWA_ALPHA))
        SetWindowLongPtrW(control, GWL_EXSTYLE, exStyle);
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
}

} // namespace

void TAlarm::CreateControls()
{
    // Made once: the group would otherwise gain a rectangle each time the
    // controls are made again.
    if (BackingRectangle == nullptr) {
        BackingRectangle = NewHostFrame(Left(), Top(), Right(), Bottom(), psInvisible);
        Append(BackingRectangle);
    }
    if (ListView != nullptr || Owner == nullptr || Owner->GetHandle() == nullptr)
        return;
    const HWND parent = Owner->GetHandle();
    owl::InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    ListView =
        CreateWindowExW(0, WC_LISTVIEWW, L"", AlarmListStyle, Left(), Top(), Width(),
                        Height() - ButtonRowReserve, parent, nullptr, MainFrameModule(), nullptr);
    if (ListView == nullptr) {
        ShowMessageBox(MainFrameHandle(), "Unable to draw Alarm graphic", "Daskel", MB_ICONSTOP);
        return;
    }
    // The cells' texts are asked for in UTF-16, as the records keep them.
    SendMessageW(ListView, CCM_SETUNICODEFORMAT, TRUE, 0);
    RowList = std::make_unique<owl::TOwnerDataListWindow>(
        ListView, owl::TOwnerDataRows([this] { return GetRowCount(); },
                                      [this](int row, int column) { return CellText(row, column); }));
    CreateButtons(parent);
    SendMessageW(ListView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 IsRuntimeMode() ? RuntimeAlarmListExStyle : EditorAlarmListExStyle);
    SubclassListView();
    if (!Font)
        MakeDefaultFont();
    if (UseFontForHeader != 0)
        SendMessageW(ListView, WM_SETFONT, reinterpret_cast<WPARAM>(Font->GetHandle()), FALSE);

    // The rows are as high as the small images: a line and a quarter.
    const TEXTMETRICA metrics = FontMetrics();
    const int rowHeight = metrics.tmHeight + metrics.tmHeight / 4;
    RowHeightImages = ImageList_Create(RowHeightImageWidth, rowHeight, ILC_MASK, 2, 0);
    SendMessageW(ListView, LVM_SETIMAGELIST, LVSIL_SMALL,
                 reinterpret_cast<LPARAM>(RowHeightImages));
    InsertColumns(CharacterFactor(metrics));

    Header = ::GetWindow(ListView, GW_CHILD);
    CreateHeaderImages();
    if (IsRuntimeMode())
        SetSortKeyFromColumn(0);
    // The header repaints once a drag of a divider ends and lights the item
    // under the mouse.
    SetWindowLongPtrW(Header, GWL_STYLE,
                      (GetWindowLongPtrW(Header, GWL_STYLE) & ~LONG_PTR{HDS_FULLDRAG})
                          | HDS_HOTTRACK);
    SendMessageW(ListView, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(BackgroundColor.GetValue()));
    ShowWindow(ListView, SW_SHOW);
    UpdateWindow(ListView);
}

HWND TAlarm::CreateButton(HWND parent, const char* caption, int width, SIZE& size) const
{
    const HWND button = CreateWindowExA(0, "BUTTON", caption, WS_CHILD | WS_VISIBLE, Left(),
                                        Bottom() - ButtonHeight, width, ButtonHeight, parent,
                                        nullptr, MainFrameModule(), nullptr);
    size = {width, ButtonHeight};
    if (button == nullptr)
        return nullptr;
    size.cx = ButtonCaptionWidth(button, caption) + CaptionMargin;
    SetWindowPos(button, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    return button;
}

void TAlarm::CreateButtons(HWND parent)
{
    TStringResource strings;
    if (View == HistoryView) {
        ClearButton =
            CreateButton(parent, strings.GetString(IDS_ALARM_CLEAR), NarrowButtonWidth, ClearSize);
        EnableButton(ClearButton, false);
    } else {
        AckButton = CreateButton(parent, strings.GetString(IDS_ALARM_ACKNOWLEDGE),
                                 NarrowButtonWidth, AckSize);
        AckAllButton = CreateButton(parent, strings.GetString(IDS_ALARM_ACKNOWLEDGE_ALL),
                                    WideButtonWidth, AckAllSize);
        if (View == DetailedView) {
            SilenceButton = CreateButton(parent, "Silence", NarrowButtonWidth, SilenceSize);
            UnsilenceButton = CreateButton(parent, "UnSilence", WideButtonWidth, UnsilenceSize);
        }
    }
    PlaceButtons(parent, Left(), Bottom());
}

void TAlarm::SubclassListView()
{
    const WNDPROC procedure =
        IsRuntimeMode() ? &TAlarm::RunModeListProc : &TAlarm::EditModeListProc;
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(ListView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    if (previous != &TAlarm::RunModeListProc && previous != &TAlarm::EditModeListProc)
        AlarmListClassProcedure = previous;
    // The procedures find the window whose rows the list shows.
    SetWindowLongPtrW(ListView, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The list's window is told of its changed rows first; the window is found
// without a server round trip.
void TAlarm::TellAlarmListOfRows(HWND listView)
{
    if (auto* alarm = reinterpret_cast<TAlarm*>(GetWindowLongPtrW(listView, GWLP_USERDATA)))
        owl::GuardCallback({"alarm list rows", listView, 0}, 0, [alarm] {
            alarm->TellListOfRows();
            return 0;
        });
}

TEXTMETRICA TAlarm::FontMetrics() const
{
    TEXTMETRICA metrics{};
    const HDC dc = GetDC(ListView);
    const HGDIOBJ previous = SelectObject(dc, Font->GetHandle());
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(ListView, dc);
    return metrics;
}

// Two thirds of the widest character: the pixels of one character of a
// stored width. A font one or two pixels wide would give 0, which would
// make every column vanish and a width stored back divide by zero; it
// counts as 1.
int TAlarm::CharacterFactor(const TEXTMETRICA& metrics)
{
    return std::max(1, static_cast<int>(metrics.tmMaxCharWidth) * 2 / 3);
}

void TAlarm::InsertColumns(int factor)
{
    ColumnIndex.fill(-1);
    TStringResourceW headers;
    for (int kind = 0; kind < TAlarmColumnFormat::ColumnCount; ++kind) {
        const auto column = static_cast<TColumn>(kind);
        if (ColumnFormat.IsShown(column) == 0)
            continue;
        int width = ColumnFormat.GetWidth(column);
        // A width in pixels: it, and every later column of this pass, is
        // taken in pixels.
        if (width > TAlarmColumnFormat::PixelWidthBase) {
            width -= TAlarmColumnFormat::PixelWidthBase;
            ColumnFormat.SetWidth(column, width);
            factor = 1;
        }
        LVCOLUMNW item{};
        item.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        item.fmt = LVCFMT_LEFT;
        item.cx = width * factor;
        item.pszText = headers.GetString(ColumnHeaderIds[kind]);
        ColumnIndex[static_cast<std::size_t>(kind)] =
            static_cast<int>(SendMessageW(ListView, LVM_INSERTCOLUMNW, static_cast<WPARAM>(kind),
                                          reinterpret_cast<LPARAM>(&item)));
    }
}

void TAlarm::CreateHeaderImages()
{
    HeaderImages = ImageList_Create(SortArrowSize, SortArrowSize, ILC_COLOR24 | ILC_MASK, 2, 0);
    const HINSTANCE module = MainFrameModule();
    // Image 0 is the ascending arrow, image 1 the descending one: the
    // image index is the sort direction.
    for (const auto& [image, mask] :
         {std::pair{IDB_ALARM_SORT_ASCENDING, IDB_ALARM_SORT_ASCENDING_MASK},
          std::pair{IDB_ALARM_SORT_DESCENDING, IDB_ALARM_SORT_DESCENDING_MASK}}) {
        const HBITMAP picture = LoadBitmapA(module, MAKEINTRESOURCEA(image));
        const HBITMAP transparent = LoadBitmapA(module, MAKEINTRESOURCEA(mask));
        ImageList_Add(HeaderImages, picture, transparent);
        DeleteObject(picture);
        DeleteObject(transparent);
    }
    PreviousHeaderImages = reinterpret_cast<HIMAGELIST>(SendMessageW(
        Header, HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(HeaderImages)));
    InitColumnSortFlags();
}

void TAlarm::InitColumnSortFlags()
{
    const auto count = static_cast<int>(SendMessageW(Header, HDM_GETITEMCOUNT, 0, 0));
    ColumnSortDown.assign(static_cast<std::size_t>(std::max(0, count)), SortDescending);
    // The History view's first click on its first column keeps the order.
    if (View == HistoryView && !ColumnSortDown.empty())
        ColumnSortDown.front() = SortDescending != 0 ? 0 : 1;
}

void TAlarm::DestroyControls()
{
    // The rows' records go with the list view's rows.
    DeleteAllRows();
    if (Header != nullptr && HeaderImages != nullptr)
        SendMessageW(Header, HDM_SETIMAGELIST, HDSIL_NORMAL,
                     reinterpret_cast<LPARAM>(PreviousHeaderImages));
    if (HeaderImages != nullptr)
        ImageList_Destroy(HeaderImages);
    HeaderImages = nullptr;
    PreviousHeaderImages = nullptr;
    Header = nullptr;
    RowList.reset();
    // The list view destroys its own small image list.
    DestroyControlWindow(ListView);
    RowHeightImages = nullptr;
    for (HWND* button : {&AckButton, &AckAllButton, &SilenceButton, &UnsilenceButton, &ClearButton})
        DestroyControlWindow(*button);
}

void TAlarm::StoreColumnWidths()
{
    if (ListView == nullptr)
        return;
    const int factor = CharacterFactor(FontMetrics());
    for (int kind = 0; kind < TAlarmColumnFormat::ColumnCount; ++kind) {
        const int column = ColumnIndex[static_cast<std::size_t>(kind)];
        // A hidden column keeps its stored width.
        if (column < 0)
            continue;
        const auto width = static_cast<int>(
            SendMessageW(ListView, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
        ColumnFormat.SetWidth(static_cast<TColumn>(kind), width / factor);
    }
}

void TAlarm::Draw(TPort* port)
{
    if (Owner == nullptr)
        return;
    TPicture::Draw(port);
    if (GetOpacity() < 255) {
        const auto alpha = static_cast<BYTE>(GetOpacity());
        for (HWND control :
             {ListView, AckButton, AckAllButton, SilenceButton, UnsilenceButton, ClearButton})
            ApplyAlarmControlAlpha(control, alpha);
    }
    const TControlPlace place = ControlPlace(*this, Owner);
    if (place.Parent != nullptr)
        PlaceControls(place, false);
}

void TAlarm::LayoutControls()
{
    if (Owner == nullptr || Owner->GetHandle() == nullptr)
        return;
    PlaceControls({Owner->GetHandle(), Left(), Top(), Width(), Height()}, true);
}

void TAlarm::PlaceControls(TControlPlace place, bool clearOverList)
{
    PlaceButtons(place.Parent, place.X, place.Y + place.Height);
    if (View != HistoryView)
        place.Height -= AckSize.cy + 2;
    else if (!clearOverList)
        place.Height -= ClearSize.cy + 2;
    if (ListView != nullptr)
        MoveControlWindow(ListView, place);
}

void TAlarm::PlaceButtons(HWND parent, int left, int bottom) const
{
    if (View == HistoryView) {
        MoveAlarmControl(ClearButton, parent, left, bottom - ClearSize.cy, ClearSize);
        return;
    }
    MoveAlarmControl(AckButton, parent, left, bottom - AckSize.cy, AckSize);
    MoveAlarmControl(AckAllButton, parent, left + AckSize.cx + ButtonGap, bottom - AckAllSize.cy,
                     AckAllSize);
    if (View != DetailedView)
        return;
    const int silenceLeft = left + AckSize.cx + AckAllSize.cx + SilenceGap;
    MoveAlarmControl(SilenceButton, parent, silenceLeft, bottom - SilenceSize.cy, SilenceSize);
    MoveAlarmControl(UnsilenceButton, parent, silenceLeft + SilenceSize.cx + ButtonGap,
                     bottom - UnsilenceSize.cy, UnsilenceSize);
}

// In the editor a press on the list selects and drags the graphic like any
// other: the mouse buttons' messages go to the draw window at the same
// window point, and the list never sees them.
LRESULT CALLBACK TAlarm::EditModeListProc(HWND listView, UINT message, WPARAM wParam, LPARAM lParam)
{
    TellAlarmListOfRows(listView);
    if (RelayListMouseButton(listView, message, wParam, lParam))
        return 0;
    return CallWindowProcW(AlarmListClassProcedure, listView, message, wParam, lParam);
}

// At run time the list takes no input before the program is ready: keys,
// mouse messages and its header's notices are swallowed. Everything else
// still runs: swallowed, a paint would be asked for again and again, the
// list's data would never be freed and the rows put in by the program
// would be lost. Keys also reach the main window, whose hot keys act on
// the alarm windows, and a press tells it of the operator's action; while
// a recipe download runs they reach it even before the program is ready,
// since the main window stops the download.
LRESULT CALLBACK TAlarm::RunModeListProc(HWND listView, UINT message, WPARAM wParam, LPARAM lParam)
{
    TellAlarmListOfRows(listView);
    const bool ready = IsRuntimeReady();
    if (ready || downloadInProgress != 0)
        ForwardAlarmListInput(message, wParam, lParam);
    if (!ready && IsAlarmListInput(message))
        return 0;
    return CallWindowProcW(AlarmListClassProcedure, listView, message, wParam, lParam);
}

void TAlarm::SetSortKeyFromColumn(int column)
{
    if (SortLock != NotLocked || Header == nullptr)
        return;
    wchar_t text[64] = L"";
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(Header, HDM_GETITEMW, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&item));
    switch (text[0]) {
        case L'T':
            SortKey = TAlarmColumnFormat::Time;
            break;
        case L'D':
            SortKey = TAlarmColumnFormat::Date;
            break;
        case L'N':
            SortKey = TAlarmColumnFormat::Name;
            break;
        case L'S':
            SortKey = TAlarmColumnFormat::State;
            break;
        case L'P':
            SortKey = TAlarmColumnFormat::Priority;
            break;
        case L'V':
            SortKey = TAlarmColumnFormat::Value;
            break;
        default:
            SortKey = TAlarmColumnFormat::Comment;
            break;
    }
    SortColumn = static_cast<std::int16_t>(column);
}

void TAlarm::SetHeaderSortArrow(int column)
{
    if (SortLock != NotLocked || Header == nullptr)
        return;
    SortedColumn = column;
    if (column >= 0 && static_cast<std::size_t>(column) < ColumnSortDown.size())
        ColumnSortDown[static_cast<std::size_t>(column)] ^= 1;
    const auto count = static_cast<int>(SendMessageW(Header, HDM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(Header, HDM_GETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
        item.mask = HDI_FORMAT | HDI_IMAGE;
        if (index == column) {
            item.fmt |= HDF_IMAGE;
            if ((item.fmt & HDF_RIGHT) == 0)
                item.fmt |= HDF_BITMAP_ON_RIGHT;
            item.iImage = SortDescending;
        } else {
            item.fmt &= ~(HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
            item.iImage = I_IMAGENONE;
        }
        SendMessageW(Header, HDM_SETITEMW, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item));
    }
}

void TAlarm::SortByColumn(int column, bool toggle)
{
    if (SortLock != NotLocked || ListView == nullptr)
        return;
    PostUserAction();
    if (toggle)
        SortDescending = SortDescending != 0 ? 0 : 1;
    SetSortKeyFromColumn(column);
    const TColumn kind = ColumnKindAt(column);
    // A row that went in at its place leaves nothing to sort.
    if (!RowsStandSortedBy(kind)) {
        SortRows(kind);
        NoteRowsSortedBy(kind);
    }
}

void TAlarm::ResortRows()
{
    if (ColumnIndex[TAlarmColumnFormat::Time] >= 0)
        SortByColumn(ColumnIndex[TAlarmColumnFormat::Time], false);
    else if (ColumnIndex[TAlarmColumnFormat::Date] >= 0)
        SortByColumn(ColumnIndex[TAlarmColumnFormat::Date], false);
}

// A column of no kind compares as text.
TAlarm::TColumn TAlarm::ColumnKindAt(int column) const
{
    const auto* kind = std::find(ColumnIndex.begin(), ColumnIndex.end(), column);
    return kind != ColumnIndex.end() ? static_cast<TColumn>(kind - ColumnIndex.begin())
                                     : TAlarmColumnFormat::Comment;
}

bool TAlarm::IsRowSelected(int row) const
{
    return SendMessageW(ListView, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) != 0;
}

void TAlarm::AcknowledgeSelected()
{
    PostUserAction();
    if (ListView == nullptr || View == HistoryView)
        return;
    for (int row = GetRowCount() - 1; row >= 0; --row) {
        const TAlarmPointDataBase* database = GetAlarmPointDataBase();
        if (database == nullptr)
            return;
        if (!IsRowSelected(row))
            continue;
        if (View == DetailedView) {
            const auto* record = static_cast<const DetailedPointStruct*>(GetRowRecord(row));
            const TAlarmPoint* copy = record != nullptr ? record->Point : nullptr;
            if (copy != nullptr && copy->IsSilenced() == 0 && IsDetailedRowState(record->State)
                && copy->Runtime.StateAcknowledged[static_cast<std::size_t>(record->State)] == 0)
                database->OnPointAcknowledgedInWindow(copy->GetId(), record->State);
        } else {
            const auto* record = static_cast<const CurrentPointStruct*>(GetRowRecord(row));
            const TAlarmPoint* copy = record != nullptr ? record->Point : nullptr;
            if (copy != nullptr && copy->IsSilenced() == 0
                && copy->Runtime.CurrentState != TAlarmPointState::WarningState
                && copy->Runtime.Acknowledged == 0)
                database->OnPointAcknowledgedInWindow(copy->GetId(), copy->Runtime.CurrentState);
        }
    }
}

void TAlarm::AcknowledgeAll()
{
    if (ListView == nullptr)
        return;
    LVITEMW selected{};
    selected.stateMask = LVIS_SELECTED;
    selected.state = LVIS_SELECTED;
    SendMessageW(ListView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&selected));
    if (GetAlarmPointDataBase() != nullptr)
        AcknowledgeSelected();
}

void TAlarm::SilenceSelected(int silence)
{
    PostUserAction();
    TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (ListView == nullptr || View != DetailedView || database == nullptr)
        return;
    for (int row = 0; row < GetRowCount(); ++row) {
        const auto* record = static_cast<const DetailedPointStruct*>(GetRowRecord(row));
        if (IsRowSelected(row) && record != nullptr && IsDetailedRowState(record->State))
            database->SetPointSilenced(record->Point->GetId(), silence != 0, record->State);
    }
}

// The rows' records go with them.
void TAlarm::ClearHistory()
{
    DeleteAllRows();
    EnableButton(ClearButton, false);
}

void TAlarm::OnSelectionChanged(int row)
{
    if (ListView == nullptr)
        return;
    if (row < 0 || row >= GetRowCount()) {
        EnableButton(AckButton, View != HistoryView);
        EnableButton(SilenceButton, View != DetailedView);
        EnableButton(UnsilenceButton, View != DetailedView);
        return;
    }
    if (View == SummaryView) {
        const auto* record = static_cast<const CurrentPointStruct*>(GetRowRecord(row));
        if (record != nullptr)
            EnableButton(AckButton,
                         record->Point->Runtime.CurrentState != TAlarmPointState::WarningState);
        return;
    }
    if (View != DetailedView)
        return;
    const auto* record = static_cast<const DetailedPointStruct*>(GetRowRecord(row));
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    const TAlarmPoint* point = record != nullptr && database != nullptr
        ? database->FindById(record->Point->GetId())
        : nullptr;
    if (point == nullptr)
        return;
    if (point->IsSilenced() != 0) {
        EnableButton(SilenceButton, false);
        EnableButton(UnsilenceButton, true);
        EnableButton(AckButton, false);
    } else if (point->Runtime.CurrentState == TAlarmPointState::NormalState) {
        EnableButton(AckButton, true);
        EnableButton(SilenceButton, false);
        EnableButton(UnsilenceButton, false);
    } else {
        const bool warning = record->Point->Runtime.CurrentState == TAlarmPointState::WarningState;
        EnableButton(AckButton, !warning);
        EnableButton(SilenceButton, !warning);
        EnableButton(UnsilenceButton, false);
    }
}
