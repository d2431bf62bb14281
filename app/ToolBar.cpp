/*
 * Builds a floating palette of picture buttons from one table and turns presses on them into menu
 * commands for the parent frame. A press only sends the command; the outline that marks the
 * current tool moves when SelectTool is called with a command id. The buttons, their commands and
 * their tips share one index, and Selected is an index into the same list, so laying the buttons
 * out again resets it. The background brush has to be set before the layout, because each picture
 * takes it when made. The outline is drawn by inverting pixels, so painting and highlighting must
 * agree on whether it is on the screen.
 */
#include "app/ToolBar.h"

#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "foundation/system/Registry.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/SystemColor.h"
#include "graphics/port/Port.h"
#include "owl/Tooltip.h"
#include "resources/TypeIds.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/app/MenuStringIds.h"
#include "resources/foundation/StringIds.h"
#include "shapes/MMIBitmap.h"
#include "shapes/Picture.h"

namespace {

// One row of the button table: the name of the bitmap resource, the tip shown over the button, and
// the command sent to the frame when it is pressed.
struct TTool {
    const char* Picture;
    const char* Tip;
    int Command;
};

// The buttons in palette order: rows of eight, eight and two.
constexpr TTool Tools[] = {
    {"chooser", "Select ( Enter or Spacebar )", CM_TOOL_SELECT},
    {"line", "Line ( \\ )", CM_TOOL_LINE},
    {"rectangle", "Rectangle ( [ )", CM_TOOL_RECTANGLE},
    {"roundrect", "Round Rectangle ( R )", CM_TOOL_ROUND_RECTANGLE},
    {"circle", "Ellipse ( E )", CM_TOOL_ELLIPSE},
    {"polygon", "Polygon ( P )", CM_TOOL_POLYGON},
    {"polyline", "Polyline ( L )", CM_TOOL_POLYLINE},
    {"curve", "Curve ( C )", CM_TOOL_CURVE},
    {"cropper", "Bitmap ( B )", CM_TOOL_BITMAP},
    {"text", "Text ( T )", CM_TOOL_TEXT},
    {"trend", "Trend  ( G )", CM_TOOL_TREND},
    {"supertrend", "SuperTrend ( Y )", CM_TOOL_SUPER_TREND},
    {"alarm", "Alarm ( A )", CM_TOOL_ALARM},
    {"xyplot", "XY Plot ( X )", CM_TOOL_XY_PLOT},
    {"Table", "Table ( Q )", CM_TOOL_TABLE},
    {"Resize", "Scale Window ( Z )", CM_TOOL_RESIZE},
    {"Button", "Button ( U )", CM_TOOL_BUTTON},
    {"Combobox", "Combo Box ( M )", CM_TOOL_COMBO_BOX},
};
constexpr int ButtonsPerRow = 8;
// Each button lies this far over its left neighbour, and a new row starts
// this far left of the first button. The pictures leave these columns blank
// on both sides of their frames.
constexpr int ButtonOverlap = 3;
constexpr int FirstRowTop = 2;
constexpr int RowGap = 4;
// The inverted outline of the selected button: its frame, this thick.
constexpr int OutlineThickness = 2;

// The cursor kind of the pointing finger.
constexpr int FingerCursor = 14;
// The window style: a visible captioned popup with a system menu.
constexpr DWORD PaletteStyle = 0x94C80000;
// The palette is placed so that this much of it stays on the desktop.
constexpr int PlacedWidth = 200;
constexpr int PlacedHeight = 129;

// The numbers stand under the buttons, in font kind 2, 16 pixels high: the
// height of the system font on a display of 96 dots an inch, for which the
// palette's rows are spaced.
constexpr TPositionSizeReadout::TLayout ReadoutLayout = {5, 87, 101, 2, 16};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TToolBar, TGWindow)
    EV_MESSAGE(WM_SYSCOMMAND, EvSysCommand),
    EV_MESSAGE(WM_SYSCOLORCHANGE, EvSysColorChange),
END_RESPONSE_TABLE;
// clang-format on

int TToolBar::PaletteWidth() { return 16 * GetSystemMetrics(SM_CXBORDER) + PlacedWidth; }

int TToolBar::PaletteHeight()
{
    return GetSystemMetrics(SM_CYCAPTION) + 10 * GetSystemMetrics(SM_CXBORDER) + PlacedHeight;
}

TToolBar::TToolBar(owl::TWindow* parent)
    : TGWindow(parent, "ToolBar"), Readout(*this, ReadoutLayout)
{
    SetCaption("Tools");
    Attr().Style = PaletteStyle;
    Attr().X = 0;
    Attr().Y = 0;
    Attr().W = PaletteWidth();
    Attr().H = PaletteHeight();
    // This comes before LayOutButtons, which hands the window's background brush to every picture
    // it makes.
    TakeSystemBackground();
    SetCursorId(FingerCursor);
    LayOutButtons();
}

TToolBar::~TToolBar() = default;

void TToolBar::GetWindowClass(WNDCLASSA& windowClass) const
{
    TGWindow::GetWindowClass(windowClass);
    windowClass.hIcon = LoadIconA(*GetModule(), "ConfigIcon");
}

// Pictures that already exist keep the brush they were given, so a colour change needs
// LayOutButtons after this.
void TToolBar::TakeSystemBackground()
{
    const TSystemColor face(COLOR_BTNFACE);
    const TMMIBrush background(&face);
    SetBackgroundBrush(&background);
}

void TToolBar::LayOutButtons()
{
    // The old index and the picture pointers in Buttons mean nothing once the contents are
    // deleted, so all three are reset together.
    Selected = -1;
    GetContents()->DeleteAll();
    Buttons.clear();
    TMMIPoint offset(0, FirstRowTop);
    for (const TTool& tool : Tools) {
        auto* picture = new TMMIBitmap(0, 0, 0, 0, 0);
        picture->SetBrush(GetBackgroundBrush());
        picture->LoadResourceByName(tool.Picture, GetGraphSpace());
        const int index = GetButtonCount();
        // Indexes 8 and 16 start new rows. The last button made is then still in the row above, so
        // its bottom plus the gap gives the new top; within a row offset.Y stays as it is.
        if (index % ButtonsPerRow == 0 && index > 0) {
            offset.X = Buttons.front().Picture->Left() - ButtonOverlap;
            offset.Y = Buttons.back().Picture->Bottom() + RowGap;
        } else if (index > 0) {
            offset.X = Buttons.back().Picture->Right() - ButtonOverlap;
        }
        picture->MoveBy(offset);
        GetContents()->Add(picture);
        // Appended in table order, so Buttons[i] and Tools[i] describe the same button;
        // SetupWindow relies on this for the tips.
        Buttons.push_back({picture, tool.Command});
    }
}

void TToolBar::SetupWindow()
{
    // The base goes first because the tips and the centring below need the window handle.
    TGWindow::SetupWindow();
    Readout.CreateLabels();
    ClearSize();
    SetIcon("ConfigIcon");
    ToolTip = std::make_unique<owl::TTooltip>(this);
    ToolTip->Create();
    for (int index = 0; index < GetButtonCount(); ++index) {
        const TMMIBitmap& picture = *Buttons[index].Picture;
        const RECT area = {picture.Left(), picture.Top(), picture.Right() - 1, picture.Bottom()};
        ToolTip->AddTool(owl::TToolInfo(Handle, area, UINT(index), Tools[index].Tip));
    }
    CentreWindowByOption(Handle, GetParentH());
}

bool TToolBar::PreProcessMsg(MSG& message)
{
    // There are no tips until SetupWindow has run. The message goes on to the base whether or not
    // it was relayed.
    if (ToolTip != nullptr && ToolTip->IsWindow())
        ToolTip->RelayEvent(message);
    return TGWindow::PreProcessMsg(message);
}

const TMMIBitmap* TToolBar::GetButton(int index) const
{
    return index >= 0 && index < GetButtonCount() ? Buttons[index].Picture : nullptr;
}

int TToolBar::GetButtonCommand(int index) const
{
    return index >= 0 && index < GetButtonCount() ? Buttons[index].Command : 0;
}

// With no button selected the index is -1, which GetButtonCommand turns into 0.
int TToolBar::GetSelectedTool() const { return GetButtonCommand(Selected); }

int TToolBar::ButtonOf(int commandId) const
{
    for (int index = 0; index < GetButtonCount(); ++index)
        if (Buttons[index].Command == commandId)
            return index;
    return -1;
}

// A later button lies over its left neighbour.
int TToolBar::ButtonAt(const TMMIPoint& point) const
{
    // Searching from the end gives a shared column to the button on top: a point in the overlap of
    // buttons 0 and 1 yields 1.
    for (int index = GetButtonCount() - 1; index >= 0; --index)
        if (Buttons[index].Picture->ContainsPoint(point))
            return index;
    return -1;
}

// Only the display changes; no command is sent. A command without a button gives -1, and the
// present selection stays.
void TToolBar::SelectTool(int commandId) { HighlightButton(ButtonOf(commandId)); }

// The inside is inverted twice and so comes back unchanged, leaving a frame two pixels thick. For
// a picture from 0 to 30 across, the outer rectangle spans 3 to 27 and the inner 5 to 25. A second
// call with the same index removes the outline again.
void TToolBar::InvertOutline(HDC dc, int index) const
{
    const TMMIBitmap& picture = *Buttons[index].Picture;
    const RECT outer = {picture.Left() + ButtonOverlap, picture.Top(),
                        picture.Right() - ButtonOverlap, picture.Bottom()};
    const RECT inner = {outer.left + OutlineThickness, outer.top + OutlineThickness,
                        outer.right - OutlineThickness, outer.bottom - OutlineThickness};
    InvertRect(dc, &outer);
    InvertRect(dc, &inner);
}

void TToolBar::HighlightButton(int index)
{
    // Inverting the selected button once more would wipe out its outline, so choosing it again
    // must do nothing.
    if (index < 0 || index == Selected)
        return;
    // Before the window exists only the index is recorded, and Paint draws the outline later.
    const HDC dc = Handle != nullptr ? ::GetDC(Handle) : nullptr;
    if (dc != nullptr && Selected >= 0)
        InvertOutline(dc, Selected);
    Selected = index;
    if (dc != nullptr) {
        InvertOutline(dc, Selected);
        ::ReleaseDC(Handle, dc);
    }
}

void TToolBar::Paint(TPort* port, TMathRect* update)
{
    if (port == nullptr)
        return;
    // The base draws first, since the outline inverts whatever pixels are already there.
    TGWindow::Paint(port, update);
    if (Selected >= 0)
        InvertOutline(port->GetDC(), Selected);
    Readout.Paint(port);
}

void TToolBar::ShowPosition(const TMMIPoint& point) { Readout.ShowPosition(point.X, point.Y); }

void TToolBar::ShowSize(int width, int height) { Readout.ShowSize(width, height); }

void TToolBar::ClearSize() { Readout.ClearSize(); }

// The window must not be null; TakesPresses checks that before it calls this.
bool TToolBar::IsTypingText(const TConDrawWindow* window) { return window->IsTypingText(); }

bool TToolBar::TakesPresses() const
{
    TEditorFrame* frame = EditorFrame();
    // Presses count only while the palette's parent is the program's editor frame.
    if (frame == nullptr || dynamic_cast<TEditorFrame*>(GetParentO()) != frame)
        return false;
    const TConDrawWindow* active = frame->GetActiveDrawWindow();
    if (active == nullptr)
        return false;
    if (active->IsA() == TypeId::TURLWindow) {
        ShowMessageBox(Handle, "No graphics may be added to URL Windows", "Toolbar",
                       MB_OK | MB_ICONSTOP);
        return false;
    }
    // While text is being typed in place, a press is refused without a message, so the tool does
    // not change under the open entry.
    return !(active->GetTool() == CM_TOOL_TEXT && IsTypingText(active));
}

void TToolBar::OnMouseDown(TMMIPoint* point, UINT)
{
    // The check comes before the button is looked up, so the URL window message appears even for a
    // press between buttons.
    if (point == nullptr || !TakesPresses())
        return;
    const int index = ButtonAt(*point);
    // Pressing the selected button sends nothing. Selected is not set here; that is left to
    // SelectTool.
    if (index >= 0 && index != Selected)
        ::SendMessageA(GetParentH(), WM_COMMAND, WPARAM(Buttons[index].Command), 0);
}

void TToolBar::OnMouseUp(TMMIPoint*, UINT) { SetFocus(GetParentH()); }

// The close box and the rest of the close codes hide the palette as the
// View menu does.
LRESULT TToolBar::EvSysCommand(WPARAM command, LPARAM position)
{
    // Windows uses the low four bits of a system command itself, so all sixteen values from
    // SC_CLOSE up mean close. Returning 0 without default processing keeps the window from being
    // closed.
    if (command >= SC_CLOSE && command < SC_CLOSE + 16) {
        ::SendMessageA(GetParentH(), WM_COMMAND, CM_TOGGLE_TOOLBOX, 0);
        return 0;
    }
    return DefaultProcessing({WM_SYSCOMMAND, 0, WM_SYSCOMMAND, command, position});
}

// The buttons are made again in the new colours, with Select chosen.
LRESULT TToolBar::EvSysColorChange(WPARAM wParam, LPARAM lParam)
{
    TGWindow::EvSysColorChange(wParam, lParam);
    TakeSystemBackground();
    LayOutButtons();
    SelectTool(CM_TOOL_SELECT);
    // SelectTool has just inverted an outline over the old picture on the screen, so the whole
    // palette is painted afresh.
    InvalidateAll();
    return DefaultProcessing({WM_SYSCOLORCHANGE, 0, WM_SYSCOLORCHANGE, wParam, lParam});
}

void TToolBar::KeepOnScreen()
{
    RECT placed;
    GetWindowRect(Handle, &placed);
    const int width = placed.right - placed.left;
    const int height = placed.bottom - placed.top;
    // With a full-screen width of 1920 and a palette 200 wide, a left edge of 1720 or more sends
    // it to the corner.
    if (placed.left >= GetSystemMetrics(SM_CXFULLSCREEN) - width
        || placed.top >= GetSystemMetrics(SM_CYFULLSCREEN) - height)
        SetWindowPos(Handle, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TToolBar::PlaceUnderMenu()
{
    RECT frame = {};
    GetWindowRect(GetParentH(), &frame);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    // A maximized frame can have edges slightly off the screen, such as -8; these count as 0.
    int x = (frame.left < 0 ? 0 : frame.left) + GetSystemMetrics(SM_CXFRAME);
    int y = (frame.top < 0 ? 0 : frame.top) + GetSystemMetrics(SM_CYFRAME)
        + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    // On a desktop 1080 high, a y of 1000 would need 1129, so y becomes 951.
    if (desktop.bottom < y + PlacedHeight)
        y = desktop.bottom - PlacedHeight;
    if (desktop.right < x + PlacedWidth)
        x = desktop.right - PlacedWidth;
    SetWindowPos(Handle, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // This comes last, so the centring option can override the place worked out above.
    CentreWindowByOption(Handle, GetParentH());
}

void TToolBar::RestorePosition()
{
    const TStringResource key(IDS_REG_CONFIGURATOR_KEY);
    DWORD x = 0;
    DWORD y = 0;
    // Y is read only when X was found; otherwise the palette starts from the top left corner.
    if (ReadRegistryDword(key.GetText(), "ToolBarX", &x) != 0)
        ReadRegistryDword(key.GetText(), "ToolBarY", &y);
    RECT placed;
    GetWindowRect(Handle, &placed);
    MoveWindow(int(x), int(y), placed.right - placed.left, placed.bottom - placed.top, true);
    // It measures the window where it now stands, so it has to follow the move.
    KeepOnScreen();
}

// Only a prompt of this program's own is answered.
void TToolBar::CloseScalePrompt()
{
    const TStringResource title(IDS_SCALE_WINDOW_CAPTION);
    HWND prompt = nullptr;
    // Each search resumes after the window found last, so a window of another process with the
    // same title is passed over and the loop still ends.
    while ((prompt = FindWindowExA(nullptr, prompt, nullptr, title.GetText())) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(prompt, &process);
        if (process != GetCurrentProcessId())
            continue;
        // A button counts a click only when the press is followed by the release, so both messages
        // are sent to No.
        const HWND no = ::GetDlgItem(prompt, IDNO);
        ::SendMessageA(no, WM_LBUTTONDOWN, 0, 0);
        ::SendMessageA(no, WM_LBUTTONUP, 0, 0);
        return;
    }
}
