#include "alarms/AlarmWindow.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmRowRecords.h"
#include "alarms/AlarmWindowRuntime.h"
#include "foundation/system/DownloadInProgress.h"
#include "foundation/system/MainFrame.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "shapes/Rectangle.h"

#include "support/AlarmPointTesting.h"
#include "support/HostedControls.h"
#include "support/KitDrawWindow.h"
#include "support/ListViewText.h"
#include "support/MessageBoxRecorder.h"
#include "support/RuntimeMode.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::EdgesOf;
using TColumn = TAlarm::TColumn;
using ControlsPointDataBase =
    testing_support::ScopedSingleton<TAlarmPointDataBase, &GetAlarmPointDataBase,
                                     &SetAlarmPointDataBase>;

// The graphic's rectangle on the draw window.
constexpr int AlarmLeft = 10;
constexpr int AlarmTop = 20;
constexpr int AlarmRight = 290;
constexpr int AlarmBottom = 220;

// A main window of the test's own: it counts the key messages sent to it,
// and the messages posted to it stay in the queue for the test to find.
class AlarmControlsMainFrame {
  public:
    AlarmControlsMainFrame()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"AlarmControlsMainFrame";
        RegisterClassW(&windowClass);
        Handle = CreateWindowExW(0, L"AlarmControlsMainFrame", L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        Keys = 0;
        SetMainFrameHandle(Handle);
    }
    ~AlarmControlsMainFrame()
    {
        SetMainFrameHandle(nullptr);
        DestroyWindow(Handle);
    }
    AlarmControlsMainFrame(const AlarmControlsMainFrame&) = delete;
    AlarmControlsMainFrame& operator=(const AlarmControlsMainFrame&) = delete;

    // Takes the user-action notices posted so far out of the queue.
    int TakeUserActions() const
    {
        int count = 0;
        MSG message;
        while (
            PeekMessageW(&message, Handle, WM_ALARM_USER_ACTION, WM_ALARM_USER_ACTION, PM_REMOVE))
            ++count;
        return count;
    }
    int KeysReceived() const { return Keys; }

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_KEYDOWN || message == WM_KEYUP)
            ++Keys;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND Handle = nullptr;
    static inline int Keys = 0;
};

class AlarmWindowControls : public testing::Test {
  protected:
    // An alarm window of the view on the editor's draw window, set up by
    // the caller before its controls are made.
    std::unique_ptr<TAlarm> MakeAlarm(int view, const std::function<void(TAlarm&)>& setup = {})
    {
        auto alarm = std::make_unique<TAlarm>();
        alarm->SetView(view);
        alarm->SetCorners(AlarmLeft, AlarmTop, AlarmRight, AlarmBottom);
        alarm->SetOwnerWindow(&Window);
        if (setup)
            setup(*alarm);
        alarm->CreateControls();
        return alarm;
    }

    testing_support::KitDrawWindow Window{"Alarm controls", 7, true};
    AlarmControlsMainFrame MainFrame;
};

// Two thirds of the widest character of the alarm's font, as the list view
// measures it.
int CharacterPixels(const TAlarm& alarm)
{
    const HDC dc = GetDC(alarm.GetListView());
    const HGDIOBJ previous = SelectObject(dc, alarm.GetFont()->GetHandle());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(alarm.GetListView(), dc);
    return metrics.tmMaxCharWidth * 2 / 3;
}

int ColumnWidth(const TAlarm& alarm, TColumn kind)
{
    return static_cast<int>(SendMessageW(alarm.GetListView(), LVM_GETCOLUMNWIDTH,
                                         static_cast<WPARAM>(alarm.GetColumnIndex(kind)), 0));
}

std::wstring HeaderText(HWND header, int index)
{
    wchar_t text[64] = L"";
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return text;
}

HDITEMW HeaderImageOf(HWND header, int index)
{
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_IMAGE;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return item;
}

std::wstring CellText(HWND list, int row, int column)
{
    return testing_support::ListViewCellText(list, row, column);
}

std::vector<std::wstring> ColumnTexts(HWND list, int column)
{
    std::vector<std::wstring> texts;
    const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        texts.push_back(CellText(list, row, column));
    return texts;
}

// A History row whose deletion the test sees.
struct CountedHistoryRecord : HistoryPointStruct {
    explicit CountedHistoryRecord(int* deleted) : Deleted(deleted) {}
    ~CountedHistoryRecord() override
    {
        if (Deleted != nullptr)
            ++*Deleted;
    }
    int* Deleted;
};

// History rows at the end of the list, each with the text in the column
// of the kind and a record of its own that the window then owns.
void AddHistoryRows(TAlarm& alarm, TColumn kind, const std::vector<std::wstring>& texts,
                    int* deleted = nullptr)
{
    for (const std::wstring& text : texts) {
        TAlarmRowTexts row;
        row[kind] = text;
        alarm.InsertRow(static_cast<int>(SendMessageW(alarm.GetListView(), LVM_GETITEMCOUNT, 0, 0)),
                        new CountedHistoryRecord(deleted), row);
    }
}

// The rows' records stand where their rows stand.
void ExpectRecordsNumbered(const TAlarm& alarm)
{
    const auto count =
        static_cast<int>(SendMessageW(alarm.GetListView(), LVM_GETITEMCOUNT, 0, 0));
    ASSERT_EQ(alarm.GetRowCount(), count);
    for (int row = 0; row < count; ++row)
        EXPECT_EQ(alarm.GetRowRecord(row)->CurrentRowIndex(), row);
}

// The columns follow the format in their fixed order, hidden ones left
// out, each as wide as its stored characters of the font.
TEST_F(AlarmWindowControls, ColumnsOfTheShownKindsInTheirOrder)
{
    const auto alarm = MakeAlarm(TAlarm::SummaryView, [](TAlarm& graphic) {
        graphic.GetColumnFormat().SetShown(TAlarmColumnFormat::Date, 0);
        graphic.SetUseFontForHeader(1);
        graphic.BackgroundColor.SetRGB(10, 20, 30);
    });
    const HWND list = alarm->GetListView();
    const HWND header = alarm->GetHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(GetParent(header), list);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)),
              alarm->GetFont()->GetHandle());
    EXPECT_EQ(SendMessageW(list, LVM_GETBKCOLOR, 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(GetWindowLongPtrW(header, GWL_STYLE) & (HDS_FULLDRAG | HDS_HOTTRACK), HDS_HOTTRACK);
    // The small images set the rows' height: a line of the font and a
    // quarter.
    const HDC dc = GetDC(list);
    const HGDIOBJ previous = SelectObject(dc, alarm->GetFont()->GetHandle());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(list, dc);
    int imageWidth = 0, imageHeight = 0;
    ImageList_GetIconSize(
        reinterpret_cast<HIMAGELIST>(SendMessageW(list, LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
        &imageWidth, &imageHeight);
    EXPECT_EQ(imageWidth, 10);
    EXPECT_EQ(imageHeight, metrics.tmHeight + metrics.tmHeight / 4);
    ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 6);
    const std::vector<std::pair<TColumn, int>> indexes = {
        {TAlarmColumnFormat::Time, 0},     {TAlarmColumnFormat::Date, -1},
        {TAlarmColumnFormat::Name, 1},     {TAlarmColumnFormat::State, 2},
        {TAlarmColumnFormat::Priority, 3}, {TAlarmColumnFormat::Value, 4},
        {TAlarmColumnFormat::Comment, 5}};
    for (const auto& [kind, index] : indexes)
        EXPECT_EQ(alarm->GetColumnIndex(kind), index) << kind;
    const std::vector<std::wstring> headers = {L"Time",     L"Name",  L"State",
                                               L"Priority", L"Value", L"Comment"};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(HeaderText(header, index), headers[static_cast<std::size_t>(index)]);
    const int pixels = CharacterPixels(*alarm);
    ASSERT_GT(pixels, 1);
    EXPECT_EQ(ColumnWidth(*alarm, TAlarmColumnFormat::Time), 7 * pixels);
    EXPECT_EQ(ColumnWidth(*alarm, TAlarmColumnFormat::Comment), 40 * pixels);
}

// A stored width above 10000 is pixels, for its column and every later
// one; the format then holds the pixels. Widths stored back are the
// columns' pixels in characters of the font, and a hidden column keeps its
// width.
TEST_F(AlarmWindowControls, PixelWidthsAndWidthsStoredBack)
{
    const auto alarm = MakeAlarm(TAlarm::SummaryView, [](TAlarm& graphic) {
        TAlarmColumnFormat& format = graphic.GetColumnFormat();
        format.SetWidth(TAlarmColumnFormat::Value, 10300);
        format.SetShown(TAlarmColumnFormat::Date, 0);
        format.SetWidth(TAlarmColumnFormat::Date, 55);
    });
    const int pixels = CharacterPixels(*alarm);
    EXPECT_EQ(ColumnWidth(*alarm, TAlarmColumnFormat::Priority), 7 * pixels);
    EXPECT_EQ(ColumnWidth(*alarm, TAlarmColumnFormat::Value), 300);
    EXPECT_EQ(ColumnWidth(*alarm, TAlarmColumnFormat::Comment), 40);
    EXPECT_EQ(alarm->GetColumnFormat().GetWidth(TAlarmColumnFormat::Value), 300);

    SendMessageW(alarm->GetListView(), LVM_SETCOLUMNWIDTH,
                 static_cast<WPARAM>(alarm->GetColumnIndex(TAlarmColumnFormat::Name)),
                 12 * pixels + 1);
    alarm->StoreColumnWidths();
    const TAlarmColumnFormat& format = alarm->GetColumnFormat();
    EXPECT_EQ(format.GetWidth(TAlarmColumnFormat::Time), 7);
    EXPECT_EQ(format.GetWidth(TAlarmColumnFormat::Name), 12);
    EXPECT_EQ(format.GetWidth(TAlarmColumnFormat::Value), 300 / pixels);
    EXPECT_EQ(format.GetWidth(TAlarmColumnFormat::Comment), 40 / pixels);
    EXPECT_EQ(format.GetWidth(TAlarmColumnFormat::Date), 55);
    EXPECT_EQ(format.IsShown(TAlarmColumnFormat::Date), 0);
}

// A font whose widest character is one pixel gives no character factor: it
// counts as one pixel, so the columns keep their widths and storing them
// back divides by one.
TEST_F(AlarmWindowControls, OnePixelFontTakesWidthsAsPixels)
{
    const auto alarm = MakeAlarm(TAlarm::SummaryView, [](TAlarm& graphic) {
        LOGFONTA font{};
        font.lfHeight = -1;
        font.lfWidth = 1;
        std::strcpy(font.lfFaceName, "Arial");
        graphic.SetFont(font);
        graphic.GetColumnFormat().SetWidth(TAlarmColumnFormat::Comment, 10300);
    });
    ASSERT_EQ(CharacterPixels(*alarm), 0);
    EXPECT_EQ(ColumnWidth(*alarm, TAlarmColumnFormat::Name), 20);
    EXPECT_EQ(ColumnWidth(*alarm, TAlarmColumnFormat::Comment), 300);
    alarm->StoreColumnWidths();
    EXPECT_EQ(alarm->GetColumnFormat().GetWidth(TAlarmColumnFormat::Name), 20);
    EXPECT_EQ(alarm->GetColumnFormat().GetWidth(TAlarmColumnFormat::Comment), 300);
}

// The rows a column sorts, ascending, by the kind of its texts.
struct AlarmSortCase {
    TColumn Kind;
    std::vector<std::wstring> Texts;
    std::vector<std::wstring> Ascending;
};

// The list view sorts the rows by the texts they held before the sort, in
// the column kind's order; a second click on the header turns the order
// round, and the records follow their rows.
TEST_F(AlarmWindowControls, HeaderSortOrdersTheRowsByTheColumnsKind)
{
    const std::vector<AlarmSortCase> cases = {
        {TAlarmColumnFormat::Value,
         {L"FALSE", L"10", L"TRUE", L"2.5", L"FALSE", L"-3", L"TRUE", L"100"},
         {L"-3", L"2.5", L"10", L"100", L"TRUE", L"TRUE", L"FALSE", L"FALSE"}},
        {TAlarmColumnFormat::Priority,
         {L"500", L"20", L"100", L"9", L"1000"},
         {L"9", L"20", L"100", L"500", L"1000"}},
        {TAlarmColumnFormat::State,
         {L"LoLo", L"ACK Hi", L"HiHi", L"Normal", L"Hi", L"Lo"},
         {L"HiHi", L"Hi", L"Normal", L"Lo", L"LoLo", L"ACK Hi"}},
        {TAlarmColumnFormat::Name, {L"b", L"B", L"a", L"ab"}, {L"B", L"a", L"ab", L"b"}},
    };
    for (const AlarmSortCase& sortCase : cases) {
        const auto alarm = MakeAlarm(TAlarm::HistoryView);
        const HWND list = alarm->GetListView();
        const int column = alarm->GetColumnIndex(sortCase.Kind);
        AddHistoryRows(*alarm, sortCase.Kind, sortCase.Texts);
        MainFrame.TakeUserActions();

        alarm->SetHeaderSortArrow(column);
        alarm->SortByColumn(column, false);
        EXPECT_EQ(alarm->GetSortKey(), sortCase.Kind);
        EXPECT_EQ(alarm->GetSortColumn(), column);
        EXPECT_EQ(ColumnTexts(list, column), sortCase.Ascending) << sortCase.Kind;
        ExpectRecordsNumbered(*alarm);
        EXPECT_EQ(MainFrame.TakeUserActions(), 1);

        alarm->SortByColumn(column, true);
        EXPECT_TRUE(alarm->IsSortDescending());
        const std::vector<std::wstring> descending(sortCase.Ascending.rbegin(),
                                                   sortCase.Ascending.rend());
        EXPECT_EQ(ColumnTexts(list, column), descending) << sortCase.Kind;
        ExpectRecordsNumbered(*alarm);
    }
}

// The clicked header item shows the arrow of the direction on its right;
// every other item shows none.
TEST_F(AlarmWindowControls, SortArrowOnTheClickedHeaderItemOnly)
{
    const auto alarm = MakeAlarm(TAlarm::SummaryView);
    const HWND header = alarm->GetHeader();
    const HIMAGELIST arrows =
        reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, HDSIL_NORMAL, 0));
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(arrows), 2);
    int width = 0, height = 0;
    ImageList_GetIconSize(arrows, &width, &height);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 10);

    for (const int column : {2, 4}) {
        alarm->SetHeaderSortArrow(column);
        EXPECT_EQ(alarm->GetSortedColumn(), column);
        for (int index = 0; index < 7; ++index) {
            const HDITEMW item = HeaderImageOf(header, index);
            if (index == column) {
                EXPECT_EQ(item.fmt & (HDF_IMAGE | HDF_BITMAP_ON_RIGHT),
                          HDF_IMAGE | HDF_BITMAP_ON_RIGHT);
                EXPECT_EQ(item.iImage, 0);
            } else {
                EXPECT_EQ(item.fmt & (HDF_IMAGE | HDF_BITMAP_ON_RIGHT), 0) << index;
            }
        }
    }
}

// A locked order ignores header clicks: no arrow, no sort, no notice.
TEST_F(AlarmWindowControls, LockedSortIgnoresHeaderClicks)
{
    const std::vector<std::wstring> texts = {L"10", L"TRUE", L"2.5"};
    for (const int lock : {TAlarm::LockAscending, TAlarm::LockDescending}) {
        const auto alarm = MakeAlarm(TAlarm::HistoryView);
        alarm->SetSortLock(lock);
        const int column = alarm->GetColumnIndex(TAlarmColumnFormat::Value);
        AddHistoryRows(*alarm, TAlarmColumnFormat::Value, texts);
        MainFrame.TakeUserActions();

        alarm->SetHeaderSortArrow(column);
        alarm->SortByColumn(column, true);
        EXPECT_EQ(ColumnTexts(alarm->GetListView(), column), texts) << lock;
        EXPECT_FALSE(alarm->IsSortDescending());
        EXPECT_EQ(alarm->GetSortedColumn(), -1);
        EXPECT_EQ(alarm->GetSortKey(), TAlarmColumnFormat::Time);
        EXPECT_EQ(HeaderImageOf(alarm->GetHeader(), column).fmt & HDF_IMAGE, 0);
        EXPECT_EQ(MainFrame.TakeUserActions(), 0);
    }
}

// In the editor the list's mouse buttons, pressed, released and double
// clicked, reach the draw window at the same window point and never the
// list.
TEST_F(AlarmWindowControls, EditorRelaysTheListsMouseButtonsToTheDrawWindow)
{
    const auto alarm = MakeAlarm(TAlarm::HistoryView);
    const HWND list = alarm->GetListView();
    EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 33);
    AddHistoryRows(*alarm, TAlarmColumnFormat::Time, {L"row"});
    MSG pending;
    while (PeekMessageW(&pending, Window.GetHandle(), WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }

    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    POINT inList{row.left + 5, row.top + 2};
    for (const UINT message : {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP,
                               WM_LBUTTONDBLCLK}) {
        EXPECT_EQ(SendMessageW(list, message, 0, MAKELPARAM(inList.x, inList.y)), 0);
        MSG relayed{};
        ASSERT_TRUE(PeekMessageW(&relayed, Window.GetHandle(), message, message, PM_REMOVE))
            << message;
        POINT expected = inList;
        MapWindowPoints(list, Window.GetHandle(), &expected, 1);
        EXPECT_EQ(GET_X_LPARAM(relayed.lParam), expected.x);
        EXPECT_EQ(GET_Y_LPARAM(relayed.lParam), expected.y);
    }
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    EXPECT_EQ(MainFrame.TakeUserActions(), 0);
}

// The backing rectangle is made with the first controls only: making them
// again, or after they were destroyed, adds none.
TEST_F(AlarmWindowControls, OneBackingRectangleHoweverOftenTheControlsAreMade)
{
    const auto alarm = MakeAlarm(TAlarm::SummaryView);
    TRectangle* backing = alarm->GetBackingRectangle();
    ASSERT_NE(backing, nullptr);
    EXPECT_EQ(alarm->GetCount(), 1);
    EXPECT_EQ(backing->Left(), AlarmLeft);
    EXPECT_EQ(backing->Bottom(), AlarmBottom);
    EXPECT_EQ(backing->GetPen()->GetStyle(), psInvisible);
    EXPECT_EQ(backing->GetBrush()->GetStyle(), bsInvisible);

    alarm->CreateControls();
    alarm->DestroyControls();
    EXPECT_EQ(alarm->GetListView(), nullptr);
    EXPECT_EQ(alarm->GetAckButton(), nullptr);
    EXPECT_EQ(alarm->GetHeader(), nullptr);
    alarm->CreateControls();
    EXPECT_NE(alarm->GetListView(), nullptr);
    EXPECT_EQ(alarm->GetCount(), 1);
    EXPECT_EQ(alarm->GetBackingRectangle(), backing);
}

// The buttons of a view with their captions.
struct AlarmButtonsCase {
    int View;
    std::vector<const char*> Captions;
};

std::vector<HWND> ButtonsOf(const TAlarm& alarm)
{
    std::vector<HWND> buttons;
    for (HWND button : {alarm.GetAckButton(), alarm.GetAckAllButton(), alarm.GetSilenceButton(),
                        alarm.GetUnsilenceButton(), alarm.GetClearButton()})
        if (button != nullptr)
            buttons.push_back(button);
    return buttons;
}

int CaptionPixels(HWND button, const char* caption)
{
    const HDC dc = GetDC(button);
    SIZE extent{};
    GetTextExtentPoint32A(dc, caption, static_cast<int>(std::strlen(caption)), &extent);
    ReleaseDC(button, dc);
    return extent.cx;
}

// Each view has its buttons, each as wide as its caption and 20 pixels, 30
// high, in a row on the graphic's bottom edge under the list; the History
// view's "Clear" starts disabled and its list covers the whole rectangle
// once laid out.
TEST_F(AlarmWindowControls, ButtonsOfEachViewUnderTheList)
{
    const std::vector<AlarmButtonsCase> cases = {
        {TAlarm::SummaryView, {"Acknowledge", "Acknowledge All"}},
        {TAlarm::DetailedView, {"Acknowledge", "Acknowledge All", "Silence", "UnSilence"}},
        {TAlarm::HistoryView, {"Clear"}},
    };
    // The gap before each button.
    const int gaps[] = {0, 4, 8, 4};
    for (const AlarmButtonsCase& viewCase : cases) {
        const auto alarm = MakeAlarm(viewCase.View);
        const std::vector<HWND> buttons = ButtonsOf(*alarm);
        ASSERT_EQ(buttons.size(), viewCase.Captions.size());
        alarm->Draw(nullptr);
        long left = AlarmLeft;
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            char caption[32] = "";
            GetWindowTextA(buttons[index], caption, 32);
            EXPECT_STREQ(caption, viewCase.Captions[index]);
            const long width = CaptionPixels(buttons[index], caption) + 20;
            left += gaps[index];
            EXPECT_EQ(EdgesOf(buttons[index]),
                      (std::array<long, 4>{left, AlarmBottom - 30, left + width, AlarmBottom}))
                << caption;
            left += width;
            EXPECT_EQ(IsWindowEnabled(buttons[index]) != 0, viewCase.View != TAlarm::HistoryView);
        }
        EXPECT_EQ(EdgesOf(alarm->GetListView()),
                  (std::array<long, 4>{AlarmLeft, AlarmTop, AlarmRight, AlarmBottom - 32}));
        alarm->LayoutControls();
        const long listBottom =
            viewCase.View == TAlarm::HistoryView ? AlarmBottom : AlarmBottom - 32;
        EXPECT_EQ(EdgesOf(alarm->GetListView()),
                  (std::array<long, 4>{AlarmLeft, AlarmTop, AlarmRight, listBottom}));
        EXPECT_EQ(EdgesOf(buttons.front())[1], AlarmBottom - 30);
    }
}

// Below full opacity the list and the buttons take the alpha where the
// system lets child windows be layered, and stay shown either way.
TEST_F(AlarmWindowControls, OpacityGivesTheControlsTheirAlpha)
{
    const auto alarm = MakeAlarm(TAlarm::DetailedView);
    alarm->SetOpacity(128);
    alarm->Draw(nullptr);
    std::vector<HWND> controls = ButtonsOf(*alarm);
    controls.push_back(alarm->GetListView());
    for (HWND control : controls) {
        EXPECT_NE(GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE, 0);
        if ((GetWindowLongPtrW(control, GWL_EXSTYLE) & WS_EX_LAYERED) == 0)
            continue;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(control, nullptr, &alpha, &flags));
        EXPECT_EQ(alpha, 128);
        EXPECT_EQ(flags & LWA_ALPHA, static_cast<DWORD>(LWA_ALPHA));
    }
}

// Clearing the History view deletes every row with its record and disables
// "Clear".
TEST_F(AlarmWindowControls, ClearHistoryDeletesTheRowsAndTheirRecords)
{
    const auto alarm = MakeAlarm(TAlarm::HistoryView);
    int deleted = 0;
    AddHistoryRows(*alarm, TAlarmColumnFormat::Time, {L"1", L"2", L"3"}, &deleted);
    EnableWindow(alarm->GetClearButton(), TRUE);
    alarm->ClearHistory();
    EXPECT_EQ(SendMessageW(alarm->GetListView(), LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(deleted, 3);
    EXPECT_FALSE(IsWindowEnabled(alarm->GetClearButton()));
}

// A Detailed row of the window's copy of a point, for the state.
void AddDetailedRow(TAlarm& alarm, TAlarmPoint& copy, int state)
{
    alarm.InsertRow(static_cast<int>(SendMessageW(alarm.GetListView(), LVM_GETITEMCOUNT, 0, 0)),
                    new DetailedPointStruct(&copy, state), {});
}

void SelectAlarmRow(HWND list, int row, bool selected)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    item.state = selected ? LVIS_SELECTED : 0;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// A selected Detailed row enables the buttons by its point: a silenced
// point can only be un-silenced, a Normal one only acknowledged, a row in
// Warning neither; no row leaves only "Acknowledge".
TEST_F(AlarmWindowControls, SelectionEnablesTheButtonsOfTheRowsPoint)
{
    TAlarmPointDataBase database;
    const ControlsPointDataBase project(database);
    TAlarmPoint* point = testing_support::AddWithItsId(database, new TAlarmPoint(5));
    TAlarmPoint copy(5);
    const auto alarm = MakeAlarm(TAlarm::DetailedView);
    AddDetailedRow(*alarm, copy, TAlarmPointState::HiHiState);
    struct {
        int Silenced, PointState, CopyState;
        bool Ack, Silence, UnSilence;
    } const cases[] = {
        {1, TAlarmPointState::HiHiState, TAlarmPointState::HiHiState, false, false, true},
        {0, TAlarmPointState::NormalState, TAlarmPointState::HiHiState, true, false, false},
        {0, TAlarmPointState::HiHiState, TAlarmPointState::WarningState, false, false, false},
        {0, TAlarmPointState::HiHiState, TAlarmPointState::HiHiState, true, true, false},
    };
    for (const auto& selection : cases) {
        point->SetSilenced(selection.Silenced);
        point->Runtime.CurrentState = selection.PointState;
        copy.Runtime.CurrentState = selection.CopyState;
        alarm->OnSelectionChanged(0);
        EXPECT_EQ(IsWindowEnabled(alarm->GetAckButton()) != 0, selection.Ack);
        EXPECT_EQ(IsWindowEnabled(alarm->GetSilenceButton()) != 0, selection.Silence);
        EXPECT_EQ(IsWindowEnabled(alarm->GetUnsilenceButton()) != 0, selection.UnSilence);
    }
    alarm->OnSelectionChanged(-1);
    EXPECT_TRUE(IsWindowEnabled(alarm->GetAckButton()));
    EXPECT_FALSE(IsWindowEnabled(alarm->GetSilenceButton()));
    EXPECT_FALSE(IsWindowEnabled(alarm->GetUnsilenceButton()));
}

// "Silence" and "UnSilence" act on the points of the selected Detailed
// rows for the rows' states; "Acknowledge All" selects every row. Each
// notices the main window.
TEST_F(AlarmWindowControls, ButtonsActOnTheSelectedRows)
{
    TAlarmPointDataBase database;
    const ControlsPointDataBase project(database);
    TAlarmPoint* hiHi = testing_support::AddWithItsId(database, new TAlarmPoint(5));
    TAlarmPoint* lo = testing_support::AddWithItsId(database, new TAlarmPoint(6));
    lo->Runtime.Recorded[TAlarmPointState::LoState] = 1;
    TAlarmPoint hiHiCopy(5);
    TAlarmPoint loCopy(6);
    const auto alarm = MakeAlarm(TAlarm::DetailedView);
    AddDetailedRow(*alarm, hiHiCopy, TAlarmPointState::HiHiState);
    AddDetailedRow(*alarm, loCopy, TAlarmPointState::LoState);
    const HWND list = alarm->GetListView();
    SelectAlarmRow(list, 0, true);
    MainFrame.TakeUserActions();

    alarm->SilenceSelected(1);
    EXPECT_EQ(hiHi->IsSilenced(), 1);
    EXPECT_EQ(hiHi->Runtime.Recorded[TAlarmPointState::HiHiState], 0);
    EXPECT_EQ(lo->IsSilenced(), 0);
    alarm->UnSilenceSelected();
    EXPECT_EQ(hiHi->IsSilenced(), 0);
    EXPECT_EQ(hiHi->Runtime.Recorded[TAlarmPointState::HiHiState], 1);
    EXPECT_EQ(lo->Runtime.Recorded[TAlarmPointState::LoState], 1);
    EXPECT_EQ(MainFrame.TakeUserActions(), 2);

    alarm->AcknowledgeAll();
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);
    EXPECT_EQ(MainFrame.TakeUserActions(), 1);
}

// Refuses to make list views.
class RefusedListViews {
  public:
    RefusedListViews() : Hook(SetWindowsHookExW(WH_CBT, &Refuse, nullptr, GetCurrentThreadId())) {}
    ~RefusedListViews() { UnhookWindowsHookEx(Hook); }
    RefusedListViews(const RefusedListViews&) = delete;
    RefusedListViews& operator=(const RefusedListViews&) = delete;

  private:
    static LRESULT CALLBACK Refuse(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
            const LPCWSTR name = create->lpcs->lpszClass;
            if (!IS_INTRESOURCE(name) && std::wstring(name) == WC_LISTVIEWW)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK Hook;
};

// A list view that cannot be made is reported; nothing else is made.
TEST_F(AlarmWindowControls, ListViewRefusedIsReported)
{
    MessageBoxRecorder boxes;
    std::unique_ptr<TAlarm> alarm;
    {
        const RefusedListViews refused;
        alarm = MakeAlarm(TAlarm::SummaryView);
    }
    ASSERT_EQ(boxes.Calls().size(), 1U);
    const TMessageBoxCall& box = boxes.Calls().front();
    EXPECT_EQ(box.Text, L"Unable to draw Alarm graphic");
    EXPECT_EQ(box.Caption, L"Daskel");
    EXPECT_EQ(box.Flags & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_EQ(box.Owner, MainFrameHandle());
    EXPECT_EQ(alarm->GetListView(), nullptr);
    EXPECT_TRUE(ButtonsOf(*alarm).empty());
    EXPECT_EQ(alarm->GetHeader(), nullptr);
}

// Ready for the operator at the guard's life only.
class AlarmRuntimeReady {
  public:
    AlarmRuntimeReady() { SetRuntimeReady(true); }
    ~AlarmRuntimeReady() { SetRuntimeReady(false); }
    AlarmRuntimeReady(const AlarmRuntimeReady&) = delete;
    AlarmRuntimeReady& operator=(const AlarmRuntimeReady&) = delete;
};

// At run time the list also lets the columns be dragged and sorts by its
// first column. Before the program is ready it takes no input but still
// paints and takes rows; then its keys also reach the main window and a
// press notices the main window.
TEST_F(AlarmWindowControls, RunTimeListWaitsForTheProgram)
{
    const testing_support::RuntimeMode runtime;
    // Shown, so that the list has something to paint.
    ShowWindow(Window.GetHandle(), SW_SHOWNOACTIVATE);
    const auto alarm = MakeAlarm(TAlarm::SummaryView, [](TAlarm& graphic) {
        graphic.GetColumnFormat().SetShown(TAlarmColumnFormat::Time, 0);
    });
    const HWND list = alarm->GetListView();
    EXPECT_EQ(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), 49);
    EXPECT_EQ(alarm->GetSortKey(), TAlarmColumnFormat::Date);
    EXPECT_EQ(alarm->GetSortColumn(), 0);

    SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 30));
    EXPECT_EQ(MainFrame.KeysReceived(), 0);
    EXPECT_EQ(MainFrame.TakeUserActions(), 0);
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    EXPECT_FALSE(GetUpdateRect(list, nullptr, FALSE));
    AddHistoryRows(*alarm, TAlarmColumnFormat::Time, {L"row"});
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);

    const AlarmRuntimeReady ready;
    SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(list, WM_KEYUP, VK_DOWN, 0);
    EXPECT_EQ(MainFrame.KeysReceived(), 2);
    SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 30));
    SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 30));
    EXPECT_EQ(MainFrame.TakeUserActions(), 1);
}

// A recipe download running at the guard's life only.
class RecipeDownloadRunning {
  public:
    RecipeDownloadRunning() { downloadInProgress = 1; }
    ~RecipeDownloadRunning() { downloadInProgress = 0; }
    RecipeDownloadRunning(const RecipeDownloadRunning&) = delete;
    RecipeDownloadRunning& operator=(const RecipeDownloadRunning&) = delete;
};

// While a recipe download runs, the keys and presses of a list that waits
// for the program reach the main window, which stops the download; the
// list itself still takes none of them. The download's end closes the way.
TEST_F(AlarmWindowControls, RunTimeListForwardsInputDuringADownload)
{
    const testing_support::RuntimeMode runtime;
    const auto alarm = MakeAlarm(TAlarm::SummaryView);
    const HWND list = alarm->GetListView();
    AddHistoryRows(*alarm, TAlarmColumnFormat::Time, {L"first", L"second"});
    {
        const RecipeDownloadRunning download;
        SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
        SendMessageW(list, WM_KEYUP, VK_DOWN, 0);
        SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 30));
        SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(5, 30));
        EXPECT_EQ(MainFrame.KeysReceived(), 2);
        EXPECT_EQ(MainFrame.TakeUserActions(), 1);
        EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    }
    SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 30));
    EXPECT_EQ(MainFrame.KeysReceived(), 2);
    EXPECT_EQ(MainFrame.TakeUserActions(), 0);
}

} // namespace
