/*
 * Collects event messages, stamps them with the time and shows them in an owner-drawn list box.
 * AddMessage may be called from another thread; both its routes end in AppendLine on the window's
 * thread. Texts holds the strings while the list box holds bare rows, so row n must stand for
 * Texts[n] at all times: every change to one is matched in the other. EvMeasureItem and EvDrawItem
 * look the text up by that index, and a resize goes through LayOut to RebuildList so that the rows
 * are measured again. Closing hides the window, and the destructor stores its placement.
 */
#include "dialogs/common/MessageMgrDialog.h"

#include "foundation/system/Registry.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/system/UiHandOff.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "project/MMIProject.h"
#include "project/ResourceText.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/common/MessageMgrDialogIds.h"
#include "resources/editor/FrameCommandIds.h"
#include "resources/foundation/StringIds.h"
#include "tags/EventMgr.h"
#include "ui/DialogLayout.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int ViewerHelpContext = 5602;
// A message handed over from another thread.
constexpr UINT WM_VIEWER_MESSAGE = WM_APP + 1;
constexpr int ViewerMinTrackWidth = 500;
constexpr int ViewerMinTrackHeight = 300;
// The longest text shown of a selected line.
constexpr int ViewerShownLineChars = 2047;
// The placement a minimised viewer leaves, which the next set-up refuses.
constexpr int ViewerMinimisedLeft = 5000;
constexpr int ViewerMinimisedTop = 10000;
constexpr COLORREF ViewerEvenRowColor = RGB(255, 255, 255);
constexpr COLORREF ViewerOddRowColor = RGB(222, 222, 222);
// A list line is at most this high, as a variable list box allows.
constexpr int ViewerMaxLineHeight = 255;
// The leading backslash joins the name to the project folder in SaveMessages.
const char* const ViewerSavedFileName = "\\RTMSGLOG.txt";

// The stamp in front of a line: the date in the project's order with '/',
// the time with ':', then two blanks.
std::wstring ViewerStampNow()
{
    // The buffer starts with room for 32 characters; date, blank, time and two blanks are appended
    // in display order before the conversion to wide text.
    TTimeDate now;
    TVantikString stamp(32);
    now.FormatDate(1, 1, 1, &stamp, 1);
    stamp.Append(' ');
    now.FormatTime(1, 1, 1, 0, &stamp, 1);
    stamp.Append("  ");
    return TVantikStringW(stamp.GetText()).GetText();
}

// The selected font in a device context, for the life of the object.
class TViewerFontIn {
  public:
    // The old font goes back in the destructor, because the device context belongs to the list box
    // and ListFont must not stay selected in it.
    TViewerFontIn(HDC dc, HFONT font) : Dc(dc), Old(SelectObject(dc, font)) {}
    ~TViewerFontIn() { SelectObject(Dc, Old); }
    TViewerFontIn(const TViewerFontIn&) = delete;
    TViewerFontIn& operator=(const TViewerFontIn&) = delete;

  private:
    HDC Dc;
    HGDIOBJ Old;
};

// Paints the row's background, then its wrapped text. The DrawTextW flags match those in
// EvMeasureItem, so the text breaks where it was measured to break, and DT_NOPREFIX keeps an
// ampersand as an ordinary character. The colours are put back because the device context is the
// caller's.
void FillViewerLine(HDC dc, const RECT& rect, const std::wstring& text, COLORREF back,
                    COLORREF fore)
{
    const COLORREF oldBack = SetBkColor(dc, back);
    const COLORREF oldFore = SetTextColor(dc, fore);
    const HBRUSH brush = CreateSolidBrush(back);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    RECT area = rect;
    DrawTextW(dc, text.c_str(), int(text.size()), &area, DT_WORDBREAK | DT_NOPREFIX);
    SetTextColor(dc, oldFore);
    SetBkColor(dc, oldBack);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMessageMgrDialog, TMMIDialog)
    EV_LBN_DBLCLK(IDL_MESSAGE_VIEWER_LINES, ShowSelectedMessage),
    EV_BN_CLICKED(IDX_MESSAGE_VIEWER_POP_UP, PopUpClicked),
    EV_BN_CLICKED(IDX_MESSAGE_VIEWER_DIAGNOSTICS, DiagnosticsClicked),
    EV_BN_CLICKED(IDX_MESSAGE_VIEWER_AWAITING, AwaitingConnectionClicked),
    EV_COMMAND(IDB_MESSAGE_VIEWER_SAVE, SaveMessages),
    EV_COMMAND(IDB_MESSAGE_VIEWER_CLEAR, ClearList),
    EV_COMMAND(IDCANCEL, Hide),
    EV_COMMAND(CM_EXIT, Hide),
    EV_WM_CLOSE,
    EV_WM_SIZE,
    EV_MESSAGE(WM_GETMINMAXINFO, EvGetMinMaxInfo),
    EV_MESSAGE(WM_MEASUREITEM, EvMeasureItem),
    EV_MESSAGE(WM_DRAWITEM, EvDrawItem),
    EV_MESSAGE(WM_PAINT, EvPaint),
    EV_MESSAGE(WM_QUERYDRAGICON, EvQueryDragIcon),
    EV_MESSAGE(WM_NCLBUTTONDBLCLK, EvIgnored),
    EV_MESSAGE(WM_QUERYENDSESSION, EvQueryEndSession),
    EV_MESSAGE(WM_VIEWER_MESSAGE, EvPostedMessage),
END_RESPONSE_TABLE;
// clang-format on

TMessageMgrDialog::TMessageMgrDialog(owl::TWindow* parent)
    : TMMIDialog(parent, IDD_MESSAGE_VIEWER), PopUpBox(this, IDX_MESSAGE_VIEWER_POP_UP),
      DiagnosticsBox(this, IDX_MESSAGE_VIEWER_DIAGNOSTICS),
      AwaitingConnectionBox(this, IDX_MESSAGE_VIEWER_AWAITING),
      ListFont(CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "Courier New"))
{}

// The order matters: the placement can be read only while the window exists, the window goes
// before the font its rows are drawn with, and the measuring context gets its first font back so
// that ListFont is selected nowhere when it is deleted.
TMessageMgrDialog::~TMessageMgrDialog()
{
    if (TMMIDialog::GetHandle() != nullptr)
        WritePlacement();
    Destroy();
    if (MeasureDc != nullptr) {
        SelectObject(MeasureDc, MeasureDcFont);
        DeleteDC(MeasureDc);
    }
    DeleteObject(ListFont);
}

int TMessageMgrDialog::GetHelpContextId(int) const { return ViewerHelpContext; }

void TMessageMgrDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    List = GetDlgItem(IDL_MESSAGE_VIEWER_LINES);
    // Set-up can run again for a new window of the same object; the measuring context is then kept
    // instead of being created twice.
    if (MeasureDc == nullptr) {
        MeasureDc = CreateCompatibleDC(nullptr);
        MeasureDcFont = SelectObject(MeasureDc, ListFont);
    }
    // Rows and texts start empty together, which sets up the match between row number and index in
    // Texts.
    SendMessageW(List, LB_RESETCONTENT, 0, 0);
    Texts.clear();
    // The option may have been set before this window existed, so the box follows the field.
    if (PopUpOnMessage != 0)
        PopUpBox.Check();
    ShowDiagnosticsOption();
    Icon = LoadIconA(*GetModule(), "MsgIcon");
    ::SendMessageA(TMMIDialog::GetHandle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Icon));

    // The margins are what the window's client area has beyond the list's. With a client area of
    // 600 by 400 and a list of 580 by 300 they are 20 and 100, and LayOut later takes them off the
    // new size to get the list's size.
    GetClientRect(TMMIDialog::GetHandle(), &ClientRect);
    RECT list = {};
    GetClientRect(List, &list);
    MarginWidth = short(ClientRect.right - list.right);
    MarginHeight = short(ClientRect.bottom - list.bottom);

    // This comes after the margins and ClientRect are known, since moving the window to another
    // size sends WM_SIZE, which runs LayOut with them.
    RestorePlacement();
    AwaitingConnectionBox.SetCheck(
        CurrentProject != nullptr && CurrentProject->AwaitingConnectionMessages() ? BST_CHECKED
                                                                                  : BST_UNCHECKED);
}

// Diagnostics are offered only where the registry asks for them.
void TMessageMgrDialog::ShowDiagnosticsOption()
{
    // Only the first character counts, so any value that starts with a capital Y offers the
    // diagnostics; a missing value does not.
    char value[6] = {};
    const bool offered =
        ReadRegistryValueById(IDS_REG_EVENT_LOG_KEY, IDS_REG_SHOW_DIAGNOSTICS, value, sizeof value)
            != 0
        && value[0] == 'Y';
    DiagnosticsEnabled = offered ? 1 : 0;
    DiagnosticsBox.SetCheck(offered ? BST_CHECKED : BST_UNCHECKED);
    if (!offered) {
        ShowWindow(GetDlgItem(IDT_MESSAGE_VIEWER_DIAGNOSTICS), SW_HIDE);
        DiagnosticsBox.Show(SW_HIDE);
    }
}

// A stored placement that would reach the screen's edge is refused: the
// template's placement stays.
void TMessageMgrDialog::RestorePlacement()
{
    char value[25] = {};
    if (ReadRegistryValueById(IDS_REG_EVENT_LOG_KEY, IDS_REG_NB_LANA_NUM, value, sizeof value) == 0)
        return;
    int left = 0, top = 0, width = 0, height = 0;
    // All four numbers must be read; a partial or damaged value leaves the template's placement.
    if (std::sscanf(value, "%d,%d,%d,%d", &left, &top, &width, &height) != 4)
        return;
    // With a full-screen width of 1920 and a cursor 32 wide the limit is 1856: left 1000 with
    // width 800 ends at 1800 and is accepted, left 1100 ends at 1900 and is refused. Negative
    // positions are refused as well.
    const int right = GetSystemMetrics(SM_CXFULLSCREEN) - 2 * GetSystemMetrics(SM_CXCURSOR);
    const int bottom = GetSystemMetrics(SM_CYFULLSCREEN) - 2 * GetSystemMetrics(SM_CYCURSOR);
    if (left >= 0 && top >= 0 && left + width < right && top + height < bottom)
        MoveWindow(left, top, width, height, true);
}

void TMessageMgrDialog::WritePlacement() const
{
    const HWND handle = TMMIDialog::GetHandle();
    RECT rect = {};
    GetWindowRect(handle, &rect);
    // The rectangle of a minimised window isn't a place to come back to, so the marker position is
    // written instead. The size that goes with it has no effect, because RestorePlacement refuses
    // the position.
    const bool minimised = IsIconic(handle) != FALSE;
    char value[64];
    std::snprintf(value, sizeof value, "%d,%d,%d,%d",
                  minimised ? ViewerMinimisedLeft : int(rect.left),
                  minimised ? ViewerMinimisedTop : int(rect.top), int(rect.right - rect.left),
                  int(rect.bottom - rect.top));
    WriteRegistryStringById(IDS_REG_EVENT_LOG_KEY, IDS_REG_NB_LANA_NUM, value);
}

// A null string is passed on as null and becomes a line with a stamp and no text.
void TMessageMgrDialog::AddMessage(const TVantikStringW* message)
{
    AddMessage(message != nullptr ? message->GetText() : nullptr);
}

// Event sources publish on their own threads, and the viewer's thread may
// be waiting for one of them: a message from another thread is handed over
// by a posted message, never by a call that waits.
void TMessageMgrDialog::AddMessage(const wchar_t* message)
{
    const HWND handle = TMMIDialog::GetHandle();
    // Without a window there is no list to add to, and the message is dropped.
    if (handle == nullptr)
        return;
    std::wstring text = message != nullptr ? message : L"";
    if (GetWindowThreadProcessId(handle, nullptr) == GetCurrentThreadId()) {
        AppendLine(text);
        return;
    }
    // The action shares ownership of the text, so the text outlives this call until the action has
    // run on the viewer's thread. The action also uses this object, which must still exist by
    // then.
    auto copy = std::make_shared<std::wstring>(std::move(text));
    PostHandOff(handle, WM_VIEWER_MESSAGE, 0, reinterpret_cast<LPARAM>(copy.get()),
                [this, copy] { AppendLine(*copy); });
}

LRESULT TMessageMgrDialog::EvPostedMessage(WPARAM, LPARAM lParam)
{
    RunHandOff(WM_VIEWER_MESSAGE, lParam);
    return 0;
}

// Runs on the window's thread. The stamp is taken here, so a message from another thread bears the
// time at which the viewer handled it, not the time it was published.
void TMessageMgrDialog::AppendLine(const std::wstring& message)
{
    std::wstring line = ViewerStampNow() + message;
    // Line feeds become blanks so that a message doesn't break into several lines in the list or
    // the saved file.
    std::replace(line.begin(), line.end(), L'\n', L' ');
    // At the limit the oldest row and the oldest text go together; dropping just one would shift
    // each row onto its neighbour's text.
    if (int(Texts.size()) >= MaxLines) {
        SendMessageW(List, LB_DELETESTRING, 0, 0);
        Texts.pop_front();
    }
    // The text is in place before the list measures the new line.
    Texts.push_back(std::move(line));
    const LRESULT index = SendMessageW(List, LB_ADDSTRING, 0, 0);
    // Selecting the new row also scrolls it into view.
    SendMessageW(List, LB_SETCURSEL, WPARAM(index), 0);
    if (PopUpOnMessage != 0) {
        const HWND handle = TMMIDialog::GetHandle();
        // SW_SHOWNORMAL brings back a hidden or minimised viewer. HWND_NOTOPMOST then puts it
        // above the ordinary windows without keeping it on top for good.
        ShowWindow(handle, SW_SHOWNORMAL);
        SetWindowPos(handle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    }
}

// Any non-zero value is stored as 1. Switching the option on also moves the focus to its box;
// switching it off leaves the focus alone.
void TMessageMgrDialog::SetPopUpOnMessage(int on)
{
    PopUpOnMessage = on != 0 ? 1 : 0;
    if (on == 0) {
        PopUpBox.Uncheck();
        return;
    }
    PopUpBox.Check();
    SetFocus(PopUpBox.GetHandle());
}

void TMessageMgrDialog::LockPopUpOption(int lock)
{
    // The value is kept as given, but just 1 disables the box; any other value enables it.
    PopUpOptionLocked = lock;
    EnableWindow(PopUpBox.GetHandle(), lock != 1);
}

// Sets the box from outside; the project's own flag is written in AwaitingConnectionClicked.
void TMessageMgrDialog::SetAwaitingConnectionCheck(int on)
{
    AwaitingConnectionBox.SetCheck(on != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void TMessageMgrDialog::ShowSelectedMessage()
{
    // With nothing selected the list answers LB_ERR, which is negative and ends the call here.
    const LRESULT selected = SendMessageW(List, LB_GETCURSEL, 0, 0);
    if (selected < 0 || selected >= LRESULT(Texts.size()))
        return;
    const std::wstring text = Texts[std::size_t(selected)].substr(0, ViewerShownLineChars);
    ShowMessageBoxW(TMMIDialog::GetHandle(), text.c_str(), L"Event Log View Message", MB_OK);
}

void TMessageMgrDialog::PopUpClicked() { PopUpOnMessage = PopUpBox.IsChecked() ? 1 : 0; }

// The choice holds for this run only: the registry is not written.
void TMessageMgrDialog::DiagnosticsClicked()
{
    DiagnosticsEnabled = DiagnosticsBox.IsChecked() ? 1 : 0;
}

void TMessageMgrDialog::AwaitingConnectionClicked()
{
    // Without a project or its run-time setup the click changes the box and nothing else.
    if (CurrentProject != nullptr && CurrentProject->RunTimeSetup != nullptr)
        CurrentProject->RunTimeSetup->AwaitingConnectionMessages =
            AwaitingConnectionBox.IsChecked() ? 1 : 0;
}

void TMessageMgrDialog::ClearList()
{
    SendMessageW(List, LB_RESETCONTENT, 0, 0);
    Texts.clear();
}

// The window and its lines stay, so messages go on being collected while the viewer is hidden, and
// with the pop-up option on the next one shows it again.
void TMessageMgrDialog::Hide() { ShowWindow(TMMIDialog::GetHandle(), SW_HIDE); }

void TMessageMgrDialog::EvClose() { Hide(); }

// The lines as UTF-16 text behind a byte-order mark, each ending CR LF,
// written in place of the old file only once the whole of it is on disk.
// A path too long for the system, or any failed step, is reported with
// the system's reason and leaves the old file as it was.
void TMessageMgrDialog::SaveMessages()
{
    // The file goes into the project folder, so without a project nothing is written and nothing
    // is reported.
    if (CurrentProject == nullptr)
        return;
    const std::string path = std::string(CurrentProject->GetFolder()) + ViewerSavedFileName;
    std::wstring content = L"\xFEFF";
    for (const std::wstring& line : Texts)
        content += line + L"\r\n";
    bool saved = false;
    // MAX_PATH counts the terminating null, so 259 characters is the longest path accepted.
    // Setting the error by hand lets this case share the failure report below.
    if (path.size() >= MAX_PATH)
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
    else
        saved = ReplaceFileContents(path.c_str(),
                                    {{content.data(), DWORD(content.size() * sizeof(wchar_t))}});
    if (saved) {
        ShowMessageBox(TMMIDialog::GetHandle(), path.c_str(),
                       "Event Log Saved To:", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The error code is read before the message is formatted or shown, since later system calls
    // may overwrite it.
    const std::string reason = SystemMessageText(GetLastError());
    ShowMessageBoxCaptionId(
        TMMIDialog::GetHandle(),
        FormatStringResource(IDS_MESSAGE_VIEWER_NOT_SAVED, path.c_str(), reason.c_str()).c_str(),
        IDS_MESSAGE_VIEWER_NOT_SAVED_CAPTION, MB_OK | MB_ICONEXCLAMATION);
}

// Adding the lines again has the list measure each at its new width.
void TMessageMgrDialog::RebuildList()
{
    // Redrawing is off while the rows are replaced, so the list repaints once at the end rather
    // than per row. The reset also clears the selection, which isn't restored.
    SendMessageW(List, WM_SETREDRAW, FALSE, 0);
    SendMessageW(List, LB_RESETCONTENT, 0, 0);
    SendMessageW(List, LB_INITSTORAGE, Texts.size(), 0);
    // One bare row per text, in the same order, keeps row numbers and Texts in step.
    for (std::size_t line = 0; line < Texts.size(); ++line)
        SendMessageW(List, LB_ADDSTRING, 0, 0);
    SendMessageW(List, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(List, nullptr, TRUE);
}

// The controls keep to the bottom edge, Save to the bottom right corner;
// the list fills the rest. A minimised viewer keeps its layout for when it
// is restored.
void TMessageMgrDialog::EvSize(UINT type, int width, int height)
{
    // WM_SIZE can arrive before SetupWindow has found the list and the margins; there is nothing
    // to lay out then.
    if (type == SIZE_MINIMIZED || List == nullptr)
        return;
    LayOut(width, height);
}

void TMessageMgrDialog::LayOut(int width, int height)
{
    // The controls move by the change since the last layout. From 600 by 400 to 700 by 450, dW is
    // 100 and dH is 50: Save moves 100 right and 50 down, the other controls just 50 down.
    const int dW = width - (ClientRect.right - ClientRect.left);
    const int dH = height - (ClientRect.bottom - ClientRect.top);
    const HWND handle = TMMIDialog::GetHandle();
    for (HWND child = GetWindow(handle, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (child == List)
            continue;
        const RECT place = RectInParent(child);
        const int dx = GetDlgCtrlID(child) == IDB_MESSAGE_VIEWER_SAVE ? dW : 0;
        // Only a child that was visible is shown again, so diagnostics controls hidden at set-up
        // are moved but stay hidden.
        const bool visible = IsWindowVisible(child) != FALSE;
        if (visible)
            ShowWindow(child, SW_HIDE);
        SetWindowPos(child, nullptr, place.left + dx, place.top + dH, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (visible)
            ShowWindow(child, SW_SHOW);
    }
    ShowWindow(List, SW_HIDE);
    // Half the width margin serves as both left and top offset. With margins of 20 and 100, a
    // client area of 800 by 500 gives a list of 780 by 400 at 10, 10.
    SetWindowPos(List, nullptr, MarginWidth / 2, MarginWidth / 2, width - MarginWidth,
                 height - MarginHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(List, SW_SHOW);
    // This becomes the base for the next change in size; without it the same difference would be
    // applied again.
    GetClientRect(handle, &ClientRect);
    RebuildList();
}

LRESULT TMessageMgrDialog::EvGetMinMaxInfo(WPARAM, LPARAM lParam)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    info->ptMinTrackSize = {ViewerMinTrackWidth, ViewerMinTrackHeight};
    return 0;
}

// A line is as high as its text wrapped at the list's width.
LRESULT TMessageMgrDialog::EvMeasureItem(WPARAM, LPARAM lParam)
{
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // In these cases the height the list proposed stays. A minimised viewer has no useful width to
    // wrap at, and an index beyond Texts has no text to measure.
    if (IsIconic(TMMIDialog::GetHandle()) || item->CtlID != IDL_MESSAGE_VIEWER_LINES
        || item->itemID >= Texts.size())
        return TRUE;
    RECT area = {};
    GetClientRect(List, &area);
    const std::wstring& text = Texts[item->itemID];
    // DT_CALCRECT draws nothing and moves the bottom of the area to fit the wrapped text.
    // MeasureDc has had ListFont selected since set-up, the font EvDrawItem uses, so measured and
    // drawn heights agree.
    DrawTextW(MeasureDc, text.c_str(), int(text.size()), &area,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    // Three wrapped lines of 16 pixels give 48. Twenty would give 320, which is cut to 255, and
    // the text below that is clipped when the row is drawn.
    item->itemHeight = UINT(std::clamp(int(area.bottom - area.top), 1, ViewerMaxLineHeight));
    return TRUE;
}

LRESULT TMessageMgrDialog::EvDrawItem(WPARAM, LPARAM lParam)
{
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // The list sends item -1 when it has the focus but no rows.
    if (item.CtlID != IDL_MESSAGE_VIEWER_LINES || item.itemID == UINT(-1)
        || item.itemID >= Texts.size())
        return TRUE;
    const TViewerFontIn font(item.hDC, ListFont);
    const std::wstring& text = Texts[item.itemID];
    // The stripes go by row number, so they alternate by message and not by wrapped line.
    const COLORREF row = item.itemID % 2 == 0 ? ViewerEvenRowColor : ViewerOddRowColor;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (selected && (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0)
        FillViewerLine(item.hDC, item.rcItem, text, GetSysColor(COLOR_HIGHLIGHT),
                       GetSysColor(COLOR_HIGHLIGHTTEXT));
    else if ((item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0)
        FillViewerLine(item.hDC, item.rcItem, text, row, GetTextColor(item.hDC));
    else if ((item.itemAction & ODA_FOCUS) != 0) {
        // This branch is reached when the focus alone changed: the text stays and just the frame
        // is redrawn, light grey with the focus, otherwise black on a selected row and white on
        // any other.
        const int stock = (item.itemState & ODS_FOCUS) != 0 ? LTGRAY_BRUSH
            : selected                                      ? BLACK_BRUSH
                                                            : WHITE_BRUSH;
        FrameRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(stock)));
    }
    return TRUE;
}

// A minimised viewer shows its icon in the middle of what is left of it.
LRESULT TMessageMgrDialog::EvPaint(WPARAM, LPARAM)
{
    const HWND handle = TMMIDialog::GetHandle();
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even when no icon is drawn, because they mark the area as
    // painted; without them Windows would keep sending WM_PAINT.
    const HDC dc = BeginPaint(handle, &paint);
    if (IsIconic(handle) && Icon != nullptr) {
        RECT area = {};
        GetClientRect(handle, &area);
        // The icon is taken as 32 by 32: in an area of 100 by 40 it is drawn at 34, 4.
        DrawIcon(dc, (area.right - 32) / 2, (area.bottom - 32) / 2, Icon);
    }
    EndPaint(handle, &paint);
    return 0;
}

LRESULT TMessageMgrDialog::EvQueryDragIcon(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(Icon);
}

// A double click on the title bar neither maximises nor restores.
LRESULT TMessageMgrDialog::EvIgnored(WPARAM, LPARAM) { return 0; }

// The viewer answers at once that the Windows session may end, without asking the user.
LRESULT TMessageMgrDialog::EvQueryEndSession(WPARAM, LPARAM) { return TRUE; }
