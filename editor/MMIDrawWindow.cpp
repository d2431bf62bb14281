/*
 * Runs a draw window of a project: stored properties become its style, caption, background and
 * scroller, and its graphics are read from the window's own file when it is opened. OpenWindow
 * leads through LoadContents and ReadContentsFile to ReadContents, which swaps the new picture in;
 * then, in windows that are not runtime windows, the alarm windows, SuperTrends and tables are
 * attached. Loaded guards that path, so contents are read once and the held members are registered
 * once per load. Scroll ranges, pages and bars are derived from the bounds of the contents, the
 * client size and the graph space. ApplyProperties and StoreProperties carry the settings into the
 * window and back out.
 */
#include "editor/MMIDrawWindow.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "controls/URLControl.h"
#include "editor/GPrinter.h"
#include "editor/GScroller.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/ProgramMode.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"
#include "owl/LongRun.h"
#include "project/MMIProject.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "resources/project/ProjectStringIds.h"
#include "shapes/GIF.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "trends/XYPlot.h"
#include "ui/GetPasswordDialog.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

// The style bits the properties' style may not give the window: the frame
// and scroll-bar bits, which the frame options set, and child and popup.
constexpr DWORD FrameStyleBits = 0x00FF0000 | WS_CHILD | WS_POPUP;
// The password prompt's entry, with its terminator.
constexpr int PasswordRoom = 256;
// The longest "Unable to open file" message, with its terminator.
constexpr int OpenFailureRoom = 512;

// The one password prompt open at a time; a request to open another
// protected window meanwhile brings this one to the front.
TGetPasswordDialog* OpenPrompt = nullptr;

void SetStyleBits(DWORD& style, DWORD bits, bool on)
{
    if (on)
        style |= bits;
    else
        style &= ~bits;
}

// The window's file in the current naming, or in the older projects' one
// when only that file exists.
std::string WindowFileOf(const daskel::TFile& project, int windowId)
{
    // The current name wins when its file exists. Otherwise, in a project with the old naming, the
    // old path is returned without a check that it exists, so a missing file shows up only when
    // the caller opens it.
    const std::string current = WindowFilePath(project, windowId);
    if (NamingOfProjectBeingRead() == TWindowFileNaming::Old && FileExists(current.c_str()) == 0)
        return WindowFilePath(project, windowId, TWindowFileNaming::Old);
    return current;
}

// The size of the contents measured from the origin: bounds that start
// right of or below it reach back to it. Wide, so that no far-flung
// graphic overflows the sums taken with it.
struct TContentsSize {
    long long Width = 0;
    long long Height = 0;
};

TContentsSize MeasuredFromOrigin(const TMathRect& bounds)
{
    // Bounds from 50 to 300 give 300 - 0 = 300, and bounds from -40 to 300 give 300 + 40 = 340.
    // The cast comes before the subtraction, which is therefore done in 64 bits.
    return {static_cast<long long>(bounds.Right()) - std::min(bounds.Left(), 0),
            static_cast<long long>(bounds.Bottom()) - std::min(bounds.Top(), 0)};
}

TMathRect BoundsOf(const TPicture* contents)
{
    TMathRect bounds;
    if (contents != nullptr)
        contents->GetBounds(bounds);
    return bounds;
}

bool IsEmptyArea(const TMathRect& bounds) { return bounds.Width() == 0 && bounds.Height() == 0; }

// The scroll range of a size with a scroll bar's width added, in line steps.
int ScrollRange(long long size, int barSize, int line)
{
    // A line step of 0 would divide by zero, so such a scroller gets no range.
    if (line <= 0)
        return 0;
    // A size of 1000 with a bar of 17 and a line step of 10 gives 1017 / 10 = 101 steps. The cap
    // is applied while the value is still 64 bits wide, before the narrowing to int.
    return static_cast<int>(std::min<long long>((size + barSize) / line, INT_MAX));
}

void SetScrollPage(HWND handle, int bar, int page)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    // Only the page is marked as valid, so the zeroed range and position in the structure are not
    // taken over by the scroll bar.
    info.fMask = SIF_PAGE;
    // The page is unsigned in the structure: a negative value would turn into a huge one, hence
    // the floor of 0.
    info.nPage = static_cast<UINT>(std::max(page, 0));
    SetScrollInfo(handle, bar, &info, TRUE);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TMMIDrawWindow, TGWindow)
    EV_WM_SIZE,
END_RESPONSE_TABLE;
// clang-format on

TMMIDrawWindow::TMMIDrawWindow(owl::TWindow* parent, const TWindowProperties* properties)
    : TGWindow(parent, "MMIDrawWindow"),
      Properties(properties != nullptr ? properties->Clone(1) : new TWindowProperties)
{
    WindowId = static_cast<int>(Properties->WindowId);
    // This replaces the whole style word in Attr, so the clipping bit and the scroll-bar bits have
    // to be added after it.
    ApplyWindowStyle(Properties.get());
    CopyCaption(Properties->Name);
    SetBackgroundBrush(Properties->Background.get());
    // Has to run before MakeScroller, which takes its line step from the scale of this graph
    // space.
    InitGraphSpace(guPixels, GetGraphSpace());
    Attr().Style |= WS_CLIPSIBLINGS;
    const bool scrollBars = Properties->ShowScrollBars != 0;
    MakeScroller(scrollBars);
    if (scrollBars)
        GetScroller()->AutoMode = false;
}

TMMIDrawWindow::~TMMIDrawWindow() = default;

void TMMIDrawWindow::CopyCaption(const wchar_t* title)
{
    std::wcsncpy(Caption, title != nullptr ? title : L"", CaptionLength);
    // wcsncpy writes no terminator when the title fills all CaptionLength characters, so the last
    // element is set by hand. A longer title is cut, and a null one gives an empty caption.
    Caption[CaptionLength] = L'\0';
}

void TMMIDrawWindow::MakeScroller(bool scrollBars)
{
    SetStyleBits(Attr().Style, WS_HSCROLL | WS_VSCROLL, scrollBars);
    if (!scrollBars) {
        // A window without scroll bars still gets a scroller, with units and ranges of 0, which
        // takes the place of the one it had.
        SetScroller(new TGScroller(this, 0, 0, 0, 0));
        return;
    }
    auto* scroller = new TGScroller(this, 1, 1, Properties->Width, Properties->Height);
    scroller->XLine = scroller->YLine = GetGraphSpace()->GetScale();
    SetScroller(scroller);
}

void TMMIDrawWindow::InitGraphSpace(int unit, TGraphSpace* target) const
{
    if (target == nullptr)
        return;
    // The space is built up apart and then assigned over the target in one step. Extent and window
    // are both the size in the properties, so at 100 percent zoom the view starts out covering the
    // whole extent.
    TGraphSpace space(unit, 1);
    const TMathRect area(0, 0, Properties->Width, Properties->Height);
    space.SetExtentRect(&area);
    space.SetWindowRect(&area);
    space.SetIndependentAxes(1);
    space.SetZoom(100, 100);
    target->Assign(&space);
}

void TMMIDrawWindow::SetupWindow()
{
    TGWindow::SetupWindow();
    // The narrow caption is emptied first and the wide title written after it; in the other order
    // the empty text would wipe the title.
    SetCaption("");
    SetWindowTextW(Handle, Caption);
}

void TMMIDrawWindow::GetWindowClass(WNDCLASSA& windowClass) const
{
    TGWindow::GetWindowClass(windowClass);
    windowClass.style |= CS_BYTEALIGNCLIENT;
}

// The bar being moved is the vertical one when the origin moves down or up,
// else the horizontal one; a bar that was not read counts as at its end.
void TMMIDrawWindow::Scroll(TMMIPoint* origin)
{
    if (origin == nullptr)
        return;
    // The vertical direction is tested first, so a move along both axes at once is judged by the
    // vertical bar alone. An unchanged origin gives -1, for which no bar is read.
    const int bar = origin->Y != ScrollOrigin.Y ? SB_VERT
                  : origin->X != ScrollOrigin.X ? SB_HORZ
                                                : -1;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // The zeroed structure makes the test below read 0 + 0 >= 0, which is how an unread bar comes
    // to count as at its end.
    if (bar == -1 || Handle == nullptr || !GetScrollInfo(Handle, bar, &info))
        info = SCROLLINFO{};
    const long long page = info.nPage;
    // With a maximum of 100 and a page of 20, a position of 80 is at the end and 79 is not. The
    // tracked position is tested too, which covers a thumb being dragged. Page is 64 bits wide, so
    // the sums are not done in unsigned arithmetic.
    const bool atEnd = info.nPos + page >= info.nMax || info.nTrackPos + page >= info.nMax;
    if (!atEnd)
        TGWindow::Scroll(origin);
    // Kept even when the base class was not asked to scroll: the next call finds its direction by
    // comparing with the origin last requested.
    ScrollOrigin = *origin;
}

void TMMIDrawWindow::SetGraphSpace(const TGraphSpace* space)
{
    TGWindow::SetGraphSpace(space);
    owl::TScroller* scroller = GetScroller();
    // Read back after the base class has taken the new space, so that line step and range follow
    // what the window now holds rather than the argument.
    const TGraphSpace* current = GetGraphSpace();
    if (scroller == nullptr || current == nullptr)
        return;
    scroller->XLine = scroller->YLine = current->GetScale();
    scroller->SetRange(current->GetExtent().Width(), current->GetExtent().Height());
}

// Both ranges start at 0, and an axis gets one only where the contents are larger than the client
// area. Calling this again after a resize or an unload therefore also takes away ranges no longer
// needed.
void TMMIDrawWindow::SetScrollRanges()
{
    TMathRect client;
    GetClientMathRect(&client);
    owl::TScroller* scroller = GetScroller();
    int xRange = 0;
    int yRange = 0;
    if (const TPicture* contents = GetContents()) {
        const TMathRect bounds = BoundsOf(contents);
        if (IsEmptyArea(bounds)) {
            // With nothing to measure, the extent simply follows the client area.
            GetGraphSpace()->SetExtentRect(&client);
        } else if (scroller != nullptr) {
            const TContentsSize size = MeasuredFromOrigin(bounds);
            // The vertical bar covers a strip of the width, so its width is added to the
            // horizontal range, and the horizontal bar's height to the vertical one. Otherwise the
            // last strip of the contents could not be scrolled clear of the bar.
            if (size.Width > client.Width())
                xRange = ScrollRange(size.Width, GetSystemMetrics(SM_CXVSCROLL), scroller->XLine);
            if (size.Height > client.Height())
                yRange = ScrollRange(size.Height, GetSystemMetrics(SM_CYHSCROLL), scroller->YLine);
        }
    }
    if (scroller != nullptr)
        scroller->SetRange(xRange, yRange);
}

void TMMIDrawWindow::EvSize(UINT type, int width, int height)
{
    TFrameWindow::EvSize(type, width, height);
    // A minimized window has no useful client size; ranges and extent keep their values until it
    // is restored.
    if (type == SIZE_MINIMIZED)
        return;
    // The ranges are set before the pages below, and from the same contents and line steps.
    SetScrollRanges();
    const TMathRect bounds = BoundsOf(GetContents());
    if (IsEmptyArea(bounds)) {
        UpdateScrollBars(false);
        InvalidateAll();
        return;
    }
    const TContentsSize size = MeasuredFromOrigin(bounds);
    const owl::TScroller* scroller = GetScroller();
    TGraphSpace* space = GetGraphSpace();
    if (width < size.Width) {
        // The page is counted in line steps like the range: a client width of 800 with a step of
        // 10 gives a page of 80. A step of 0 would divide by zero and leaves the page alone.
        if (scroller != nullptr && scroller->XLine > 0)
            SetScrollPage(Handle, SB_HORZ, width / scroller->XLine);
        // Only the right edge of the extent is pulled in to the client width; its other edges
        // stay. The height is treated the same way below, on its own.
        TMathRect world = space->GetExtent();
        world.SetRight(width);
        space->SetExtentRect(&world);
    }
    if (height < size.Height) {
        if (scroller != nullptr && scroller->YLine > 0)
            SetScrollPage(Handle, SB_VERT, height / scroller->YLine);
        TMathRect world = space->GetExtent();
        world.SetBottom(height);
        space->SetExtentRect(&world);
    }
    // Contents that fit the client area both ways are shown from the
    // origin.
    if (bounds.Width() != 0 && bounds.Height() != 0 && width > size.Width &&
        height > size.Height) {
        TMMIPoint origin(0, 0);
        // Calls the base class directly: with ranges of 0 the override would find the bar at its
        // end and not move. ScrollOrigin is then updated here, as the override would have done.
        TGWindow::Scroll(&origin);
        ScrollOrigin = origin;
    }
}

void TMMIDrawWindow::UpdateScrollBars(bool show)
{
    if (Handle == nullptr)
        return;
    if (!show) {
        ShowScrollBar(Handle, SB_BOTH, FALSE);
        return;
    }
    // The scroller's position is taken from the view's corner in the graph space, so that the bars
    // agree with what is on screen when they appear.
    if (owl::TScroller* scroller = GetScroller()) {
        const TMathRect& view = GetGraphSpace()->GetWindow();
        scroller->XPos = view.Left();
        scroller->YPos = view.Top();
    }
    // Here the contents are compared with the size in the properties, not with the client area,
    // and an equal size is enough. A bar whose side is smaller is left as it is, not hidden.
    const TContentsSize size = MeasuredFromOrigin(BoundsOf(GetContents()));
    if (size.Width >= Properties->Width)
        ShowScrollBar(Handle, SB_HORZ, TRUE);
    if (size.Height >= Properties->Height)
        ShowScrollBar(Handle, SB_VERT, TRUE);
}

// The port takes the space the printer keeps a copy of, measured anew once
// binding to the printer has made the standard spaces measure its page.
void TMMIDrawWindow::PrintContents(TGPrinter* printer)
{
    TPort* port = GetPort();
    TPicture* contents = GetContents();
    if (printer == nullptr || port == nullptr || contents == nullptr)
        return;
    // Works on a clone, so the window and zoom set for the page do not disturb the scroll position
    // and zoom on screen.
    std::unique_ptr<TGraphSpace> space(GetGraphSpace()->Clone());
    const TMathRect world = space->GetExtent();
    // The window is widened to the whole extent, so that the page starts from the full drawing and
    // not from the part scrolled into view.
    space->SetWindowRect(&world);
    space->SetZoom(100, 100);
    printer->SetGraphSpace(space.get());
    // If the printer cannot be attached there is nothing to detach, and the method leaves before
    // it has changed the port's space.
    if (port->AttachPrinter(printer) == 0)
        return;
    space->Recompute();
    port->SetGraphSpace(space.get());
    TMMIPoint offset;
    printer->GetPrintingOffset(&offset);
    TGraphSpace* printed = port->GetGraphSpace();
    // The printing offset comes in device units while the window is moved in logical ones, so it
    // is converted in place first. This needs the recomputed space that the port was given above.
    printed->DeviceToLogical(&offset, offset);
    printed->MoveWindowTo(&offset);
    contents->Draw(port);
    port->DetachPrinter();
}

bool TMMIDrawWindow::IsShownNormal() const
{
    // Without a handle the style counts as 0, which means not visible. Of IsShownNormal,
    // IsShownMinimized and IsHidden, exactly one is therefore true at any moment.
    const LONG style = Handle != nullptr ? GetWindowLongA(Handle, GWL_STYLE) : 0;
    return (style & WS_VISIBLE) != 0 && (style & WS_MINIMIZE) == 0;
}

bool TMMIDrawWindow::IsShownMinimized() const
{
    const LONG style = Handle != nullptr ? GetWindowLongA(Handle, GWL_STYLE) : 0;
    return (style & WS_VISIBLE) != 0 && (style & WS_MINIMIZE) != 0;
}

bool TMMIDrawWindow::IsHidden() const
{
    return Handle == nullptr || (GetWindowLongA(Handle, GWL_STYLE) & WS_VISIBLE) == 0;
}

// Only the runtime asks, and only for a hidden window being restored that
// has a password, unless new alarms open it.
bool TMMIDrawWindow::OpenWindow(int cmdShow, bool askPassword, bool loadFlag)
{
    // Every condition has to hold for a prompt. Showing with another command than SW_RESTORE, or
    // restoring a window that is already visible, opens it without asking. Alarm windows lift the
    // prompt only together with the OpenOnNewAlarms setting.
    const bool protectedWindow = IsRuntimeMode() && askPassword &&
                                 Properties->Password.Length() > 0 &&
                                 (HoldsAlarmWindowFlag == 0 || Properties->OpenOnNewAlarms == 0) &&
                                 cmdShow == SW_RESTORE && IsHidden();
    // Asked before anything is loaded or shown, so a refused request leaves the window as it was.
    // This is the only way the method returns false.
    if (protectedWindow && !PasswordGiven())
        return false;
    if (cmdShow != SW_HIDE)
        LoadContents(loadFlag);
    else
        UnloadContents();
    // SW_MINIMIZE would activate another window; SW_SHOWMINNOACTIVE minimizes and leaves the
    // activation where it is.
    ShowWindow(Handle, cmdShow == SW_MINIMIZE ? SW_SHOWMINNOACTIVE : cmdShow);
    if (cmdShow == SW_SHOW || cmdShow == SW_RESTORE)
        SetWindowPos(Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return true;
}

bool TMMIDrawWindow::PasswordGiven()
{
    // A modal dialog still dispatches messages, so a second request can arrive while the first
    // waits. It is refused with the same false as a wrong password, and the caller cannot tell the
    // two apart.
    if (OpenPrompt != nullptr) {
        SetFocus(OpenPrompt->GetHandle());
        return false;
    }
    wchar_t entry[PasswordRoom] = {};
    bool accepted = true;
    bool given = false;
    {
        // The dialog lives in its own scope, so it is gone before the buffer it writes to is
        // wiped. OpenPrompt points to this local object and is cleared while the object still
        // exists.
        TGetPasswordDialog prompt(
            nullptr, "Open Window", "Password to open this window:", entry, PasswordRoom,
            [this](const wchar_t* text) {
                return Properties->PasswordMatches(TVantikStringW(text)) != 0;
            },
            &accepted);
        OpenPrompt = &prompt;
        // Closing with OK is not enough: the flag handed to the dialog must still be true as well.
        // Cancelling gives false whatever the flag says.
        given = prompt.Execute() == IDOK && accepted;
        OpenPrompt = nullptr;
    }
    // The clear text does not outlive the check.
    SecureZeroMemory(entry, sizeof entry);
    return given;
}

void TMMIDrawWindow::SetModified() { Modified = 1; }

void TMMIDrawWindow::ClearModified() { Modified = 0; }

// With this answer UnloadContents returns at once, so hiding the window keeps its contents and its
// attachments.
bool TMMIDrawWindow::CanUnloadContents() const { return false; }

bool TMMIDrawWindow::HoldsType(int typeId) const
{
    const TPicture* contents = GetContents();
    // Types are compared for equality, so a graphic of a derived type does not match its base
    // type. That is why HasTrendOrSuperTrend asks for both types. The address of the parameter is
    // handed over as the callback's argument and is used only during this call.
    return contents != nullptr &&
           contents->FirstThat(
               [](TGraphic* member, void* type) {
                   return member->IsA() == *static_cast<const int*>(type);
               },
               &typeId) != nullptr;
}

bool TMMIDrawWindow::Holds(const TGraphic* graphic) const
{
    bool held = false;
    // Compares addresses, not contents, so a copy of the graphic does not count as held. The walk
    // covers members of groups at any depth.
    auto find = [graphic, &held](const TGraphic* member) { held = held || member == graphic; };
    VisitMembersDeep(GetContents(), find);
    return held;
}

// A window already modified is written anyway: it is not searched.
void MarkWindowsHoldingModified(TGraphic& graphic)
{
    if (const TDrawWindowSet* windows = ProjectDrawWindows())
        windows->ForEach(
            [](TDrawWindowRef* ref, void* sought) {
                // The set hands out general window references; one that is not a TMMIDrawWindow
                // gives null here and is skipped.
                auto* window = dynamic_cast<TMMIDrawWindow*>(ref);
                if (window != nullptr && window->IsModified() == 0
                    && window->Holds(static_cast<const TGraphic*>(sought)))
                    window->SetModified();
            },
            &graphic);
}

bool TMMIDrawWindow::HasTrendOrSuperTrend() const
{
    return HoldsType(TypeId::TTrend) || HoldsType(TypeId::TSuperTrend);
}

bool TMMIDrawWindow::HasSuperTrend() const { return HoldsType(TypeId::TSuperTrend); }

bool TMMIDrawWindow::HasAlarm() const { return HoldsType(TypeId::TAlarm); }

bool TMMIDrawWindow::HasTable() const { return HoldsType(TypeId::TTable); }

// A window file that cannot be opened or read leaves the window as it was,
// unloaded, and the program goes on. Opening the project has read each
// window file whole and left out a window whose file does not read, so only
// a file changed on disk since fails here.
void TMMIDrawWindow::LoadContents(bool) { ReadContentsFile(true); }

// A window read while hidden gets its alarm windows registered but not their controls.
// MakeDeferredAlarmControls creates them later.
void TMMIDrawWindow::LoadContentsToRead() { ReadContentsFile(!IsHidden()); }

void TMMIDrawWindow::ReadContentsFile(bool makeAlarmControls)
{
    // Opening a window again costs no second read, and edits in memory are not overwritten by the
    // file.
    if (Loaded != 0 || CurrentProject == nullptr)
        return;
    SetCursorId(WaitCursor);
    const std::string path = WindowFileOf(*CurrentProject->ProjectFile, WindowId);
    {
        // The stream is confined to this block, so the file is closed before the ranges are set.
        owl::ifpstream is(path.c_str(), std::ios_base::in | std::ios_base::binary);
        char header[FileHeaderSize];
        if (!is.Good()) {
            char text[OpenFailureRoom];
            std::snprintf(text, sizeof text, "Unable to open file: %s", path.c_str());
            ShowMessageBox(GetFocus(), text, "Fatal Error", MB_OK | MB_ICONHAND);
        } else if (ReadFileHeader(path.c_str(), is, fkWindow, CurrentProject, header, false,
                                  false) != 0) {
            if (ReadContents(is)) {
                // Set only after a complete read, so a failed one can be tried again at the next
                // opening.
                Loaded = 1;
                // These attachments belong to windows that override the answer of IsRuntimeWindow;
                // the buttons and combo boxes were already attached in ReadContents, whatever the
                // kind of window.
                if (!IsRuntimeWindow()) {
                    RegisterAlarms(makeAlarmControls);
                    AttachSuperTrends();
                    AttachTables();
                    InvalidateAll();
                    UpdateWindow(Handle);
                }
            } else {
                ShowUnreadableFile(IDS_WINDOW_FILE_UNREADABLE, path.c_str());
            }
        }
    }
    // Runs after a failed read too, as does the cursor reset, so the wait cursor does not stay
    // behind.
    SetScrollRanges();
    SetCursorId(ArrowCursor);
}

// The window keeps its own properties: those of the file are read past.
// The contents take the place of the old ones only when the whole file was
// read.
bool TMMIDrawWindow::ReadContents(owl::ipstream& is)
{
    const bool newLayout = IsNewWindowFileLayout();
    TWindowFileObjects read;
    if (!ReadWindowFileObjects(is, newLayout, read))
        return false;
    // The window takes ownership here, and the picture it held before is destroyed. Pointers to
    // the old members are invalid from this point on.
    ContentsSlot() = std::move(read.Contents);
    if (newLayout) {
        AttachButtonControls();
        AttachComboControls();
    }
    return true;
}

void TMMIDrawWindow::AdoptContents(std::unique_ptr<TPicture> contents)
{
    if (contents == nullptr)
        return;
    ContentsSlot() = std::move(contents);
    // Marks the window as loaded so that a later LoadContents does not replace the adopted picture
    // with the file's. Nothing is attached or registered here; that is left to the caller.
    Loaded = 1;
}

bool TMMIDrawWindow::IsRuntimeWindow() const { return true; }

void TMMIDrawWindow::UnloadContents()
{
    if (Loaded == 0 || !CanUnloadContents())
        return;
    // An empty picture takes the place of the old one, so the slot does not become null.
    ContentsSlot() = std::make_unique<TPicture>(0);
    Loaded = 0;
    // The members waiting for their controls have just been destroyed, so the pending request goes
    // with them.
    AlarmControlsDeferred = false;
}

void TMMIDrawWindow::StoreProperties()
{
    TWindowProperties& p = *Properties;
    p.SetName(Caption);
    p.WindowId = static_cast<std::uint32_t>(WindowId);
    const owl::TWindowAttr& attr = Attr();
    p.Width = attr.W;
    p.Height = attr.H;
    p.X = attr.X;
    p.Y = attr.Y;
    // The live style is preferred, since it includes changes made after creation; the frame flags
    // below are still taken from Attr.
    p.Style = Handle != nullptr ? static_cast<std::uint32_t>(GetWindowLongA(Handle, GWL_STYLE))
                                : attr.Style;
    // WS_CAPTION is made of two bits, one of them WS_BORDER. A plain non-zero test would report a
    // caption on any window with a border.
    p.HasCaption = (attr.Style & WS_CAPTION) == WS_CAPTION;
    p.Border = (attr.Style & WS_BORDER) != 0;
    p.SizeHandles = (attr.Style & WS_THICKFRAME) != 0;
    p.MinimizeBox = (attr.Style & WS_MINIMIZEBOX) != 0;
    p.MaximizeBox = (attr.Style & WS_MAXIMIZEBOX) != 0;
    p.SystemMenu = (attr.Style & WS_SYSMENU) != 0;
    if (p.Background != nullptr)
        p.Background->Assign(GetBackgroundBrush());
    // An unloaded window holds no trends to find, and asking it would overwrite a true flag with
    // false. The stored value is kept instead.
    if (Loaded != 0)
        p.HasTrends = HasTrendOrSuperTrend();
}

// A rescale from an old size of 0 has no finite factor: the contents then
// stay as they are.
void TMMIDrawWindow::ApplyProperties(const TWindowProperties* old,
                                     std::unique_ptr<TWindowProperties> updated)
{
    if (updated == nullptr)
        return;
    const TWindowProperties& previous = old != nullptr ? *old : *Properties;
    // The old size is copied out now because previous may refer to the very object that the next
    // assignment to Properties destroys.
    const int oldWidth = previous.Width;
    const int oldHeight = previous.Height;
    Properties = std::move(updated);
    const TWindowProperties& p = *Properties;

    ApplyWindowStyle(&p);
    // Starts from the live style so that bits such as WS_VISIBLE survive; only the frame and
    // scroll-bar bits are changed below.
    DWORD style = Handle != nullptr ? static_cast<DWORD>(GetWindowLongA(Handle, GWL_STYLE))
                                    : Attr().Style;
    // Must come before the border: WS_CAPTION includes WS_BORDER, so clearing the caption last
    // would strip the border from a window that has one but no caption.
    SetStyleBits(style, WS_CAPTION, p.HasCaption != 0);
    SetStyleBits(style, WS_BORDER, p.Border != 0);
    SetStyleBits(style, WS_THICKFRAME, p.SizeHandles != 0);
    SetStyleBits(style, WS_MINIMIZEBOX, p.MinimizeBox != 0);
    SetStyleBits(style, WS_MAXIMIZEBOX, p.MaximizeBox != 0);
    SetStyleBits(style, WS_SYSMENU, p.SystemMenu != 0);
    CopyCaption(p.Name);
    if (Handle != nullptr)
        SetWindowTextW(Handle, Caption);
    SetBackgroundBrush(p.Background.get());
    const bool scrollBars = p.ShowScrollBars != 0;
    SetStyleBits(style, WS_HSCROLL | WS_VSCROLL, scrollBars);
    // Reads Properties and so depends on the new ones being in place. It also brings the
    // scroll-bar bits in Attr into line with the local style.
    MakeScroller(scrollBars);
    if (Handle != nullptr) {
        SetWindowLongA(Handle, GWL_STYLE, static_cast<LONG>(style));
        // Windows caches the frame, so a style changed through SetWindowLong takes effect only
        // with SWP_FRAMECHANGED.
        SetWindowPos(Handle, HWND_TOP, p.X, p.Y, p.Width, p.Height,
                     SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    }
    if (p.RescaleOnResize != 0 && oldWidth != 0 && oldHeight != 0 && GetContents() != nullptr) {
        // The rescale lets messages through: no command runs over this
        // window meanwhile.
        const owl::TLongRun run;
        // Going from a width of 400 to 600 scales by 1.5. Without the cast the integer division
        // would give 1.
        GetContents()->ScaleAll(static_cast<double>(p.Width) / oldWidth,
                                static_cast<double>(p.Height) / oldHeight);
    }
    if (Handle != nullptr)
        UpdateWindow(Handle);
    InvalidateAll();
}

void TMMIDrawWindow::RelayMouseMessage(UINT, WPARAM, LPARAM) {}

void TMMIDrawWindow::ApplyWindowStyle(const TWindowProperties* properties)
{
    if (properties == nullptr)
        return;
    const TWindowProperties& p = *properties;
    // Only Attr is filled in, which is what window creation uses. An existing window is not
    // touched; ApplyProperties does that itself.
    owl::TWindowAttr& attr = Attr();
    attr.ExStyle = p.Border != 0 && p.HasCaption == 0 && p.SizeHandles == 0 ? WS_EX_DLGMODALFRAME
                                                                            : 0;
    // A stored style of 0x10CF0000 is reduced to 0x10000000, which is WS_VISIBLE. The frame bits
    // are then rebuilt from the separate flags, so these win over what the stored style says.
    DWORD style = p.Style & ~FrameStyleBits;
    if (p.HasCaption != 0)
        style |= WS_CAPTION;
    if (p.SizeHandles != 0)
        style |= WS_THICKFRAME;
    if (p.Border != 0)
        style |= WS_BORDER;
    if (p.MinimizeBox != 0)
        style |= WS_MINIMIZEBOX;
    if (p.MaximizeBox != 0)
        style |= WS_MAXIMIZEBOX;
    if (p.SystemMenu != 0)
        style |= WS_SYSMENU;
    attr.Style = style;
    attr.X = p.X;
    attr.Y = p.Y;
    attr.W = p.Width;
    attr.H = p.Height;
}

// Each alarm window is listed again with the id it was saved with, by
// which its alarm points know it; the window opens with the History-only
// behaviour while every alarm window shows the History view.
void TMMIDrawWindow::RegisterAlarmGraphics() { RegisterAlarms(true); }

void TMMIDrawWindow::RegisterAlarms(bool makeControls)
{
    auto registerAlarm = [this, makeControls](TGraphic* member) {
        auto* alarm = OfType<TAlarm>(member, TypeId::TAlarm);
        if (alarm == nullptr)
            return;
        // The owner is set before the controls are made further down, since they are child windows
        // and need a parent.
        alarm->SetOwnerWindow(this);
        if (TAlarmDataBase* database = GetAlarmDataBase())
            database->AppendAlarmWindow(alarm);
        alarm->LinkAlarmPoints();
        if (makeControls)
            alarm->CreateControls();
        else
            AlarmControlsDeferred = true;
        HoldsAlarmWindowFlag = 1;
        // The flag is only ever lowered here: a single alarm window with another view is enough,
        // and later History views do not raise it again.
        if (alarm->GetView() != TAlarm::HistoryView)
            OnlyHistoryAlarmWindows = 0;
        Properties->AlwaysInMemory = 1;
    };
    VisitMembers(GetContents(), registerAlarm);
}

void TMMIDrawWindow::MakeDeferredAlarmControls()
{
    if (!AlarmControlsDeferred)
        return;
    // Cleared before the walk, so a further call does not create the controls a second time.
    AlarmControlsDeferred = false;
    auto makeControls = [](TGraphic* member) {
        if (auto* alarm = OfType<TAlarm>(member, TypeId::TAlarm))
            alarm->CreateControls();
    };
    VisitMembers(GetContents(), makeControls);
}

void TMMIDrawWindow::AttachSuperTrends()
{
    if (IsRuntimeMode()) {
        // In runtime mode the trends are the manager's entries, matched by window id; the members
        // of the contents are not walked and the held flag is not set here.
        if (TSuperTrendMgr* manager = GetSuperTrendMgr())
            manager->AttachWindow(*this, WindowId);
        return;
    }
    auto attach = [this](TGraphic* member) {
        if (auto* trend = OfType<TSuperTrend>(member, TypeId::TSuperTrend)) {
            // The window comes first, as the toolbar is created in it.
            trend->SetWindow(this);
            trend->CreateToolbar();
            HoldsSuperTrendFlag = 1;
        }
    };
    VisitMembers(GetContents(), attach);
}

// The runtime's SuperTrends on this window are the manager's entries of its
// id, which AttachSuperTrends gave their toolbars.
LRESULT TMMIDrawWindow::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    struct TToolbarCommand {
        HWND Control;
        UINT NotifyCode;
        int WindowId;
        bool Handled;
    } command{control, notifyCode, WindowId, false};
    TSuperTrendMgr* manager = GetSuperTrendMgr();
    // Commands without a control handle come from menus or accelerators and go straight to the
    // base class.
    if (IsRuntimeMode() && control != nullptr && manager != nullptr)
        manager->ForEach(
            [](TSuperTrend* trend, void* user) {
                auto& routed = *static_cast<TToolbarCommand*>(user);
                // The walk cannot be stopped early, so the first trend that takes the command sets
                // Handled and the remaining ones are passed over.
                if (!routed.Handled && trend->GetWindowId() == routed.WindowId)
                    routed.Handled = trend->OnToolbarCommand(routed.Control, routed.NotifyCode);
            },
            &command);
    return command.Handled ? 0 : TGWindow::EvCommand(id, control, notifyCode);
}

void TMMIDrawWindow::AttachTables()
{
    auto attach = [this](TGraphic* member) {
        if (auto* table = OfType<TTable>(member, TypeId::TTable))
            table->AttachToWindow(this);
    };
    VisitMembers(GetContents(), attach);
}

void TMMIDrawWindow::AttachButtonControls()
{
    auto attach = [this](TGraphic* member) {
        // Also serves URL controls, GIF and PNG images and XY plots. They are only told their
        // window here; no control is created, unlike for combo boxes.
        if (auto* button = AsButtonGraphic(member))
            button->SetOwnerWindow(this);
        else if (auto* url = OfType<TURLControl>(member, TypeId::TURLControl))
            url->SetOwnerWindow(this);
        else if (auto* gif = OfType<TGIF>(member, TypeId::TGIF))
            gif->SetWindow(this);
        else if (auto* png = OfType<TPNG>(member, TypeId::TPNG))
            png->SetWindow(this);
        else if (auto* plot = OfType<TXYPlot>(member, TypeId::TXYPlot))
            plot->SetWindow(this);
    };
    VisitMembersDeep(GetContents(), attach);
}

void TMMIDrawWindow::AttachComboControls()
{
    auto attach = [this](TGraphic* member) {
        if (auto* combo = OfType<TDACombo>(member, TypeId::TDACombo)) {
            combo->SetOwnerWindow(this);
            // A combo box that already has its window is left alone, so calling this again does
            // not create a duplicate.
            if (combo->GetControlHandle() == nullptr)
                combo->CreateComboWindow();
        }
    };
    VisitMembersDeep(GetContents(), attach);
}

void TMMIDrawWindow::RecountHeldKinds()
{
    // Loading only raises these flags. Recounting from the contents also lowers them once the last
    // such member has been taken out.
    HoldsAlarmWindowFlag = HasAlarm() ? 1 : 0;
    HoldsSuperTrendFlag = HasSuperTrend() ? 1 : 0;
}

bool TMMIDrawWindow::HasOnlyHistoryAlarms() const
{
    // Both flags are needed: the second alone says nothing about a window without any alarm
    // windows.
    return HoldsAlarmWindowFlag != 0 && OnlyHistoryAlarmWindows != 0;
}

std::string TMMIDrawWindow::GetWindowTitle() const
{
    return daskel::detail::WideToAnsi(GetTitleW().c_str());
}

std::wstring TMMIDrawWindow::GetTitleW() const
{
    if (Handle == nullptr)
        return Caption;
    // The reported length leaves out the terminator, hence the extra element. For "Pump" the
    // buffer has 5 characters, 4 are copied, and the resize to the returned count drops the spare
    // one. A failed read returns 0 and gives an empty title.
    std::wstring title(static_cast<std::size_t>(GetWindowTextLengthW(Handle)) + 1, L'\0');
    title.resize(static_cast<std::size_t>(
        GetWindowTextW(Handle, title.data(), static_cast<int>(title.size()))));
    return title;
}
