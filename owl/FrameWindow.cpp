#include "owl/FrameWindow.h"

#include "owl/OwnedPointer.h"

#include <memory>

namespace owl {

namespace {

void WriteResource(opstream& os, const TResId& resource)
{
    os.WriteWord32(uint32(resource.GetId()));
    os.WriteString(resource.IsNamed() ? resource.GetName().c_str() : nullptr);
}

TResId ReadResource(ipstream& is)
{
    const int id = int(is.ReadWord32());
    const std::unique_ptr<char[]> name(is.ReadString());
    return name != nullptr ? TResId(name.get()) : TResId(id);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TFrameWindow, TWindow)
    EV_WM_SIZE,
    EV_WM_HSCROLL,
    EV_WM_VSCROLL,
    EV_WM_LBUTTONDOWN,
    EV_WM_CLOSE,
    EV_WM_DESTROY,
END_RESPONSE_TABLE;
// clang-format on

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TModule* module)
    : TWindow(parent, title, module)
{
    Attr().Style = WS_OVERLAPPEDWINDOW;
}

TFrameWindow::TFrameWindow(streamable_init) : TFrameWindow() {}

TFrameWindow::~TFrameWindow() = default;

void TFrameWindow::AssignMenu(TResId menu)
{
    MenuDescr.reset();
    Menu = std::move(menu);
    if (Handle == nullptr)
        return;
    const HMENU old = GetMenu(Handle);
    SetMenu(Handle, Menu.IsSet() ? LoadMenuA(*GetModule(), Menu.Resource()) : nullptr);
    if (old != nullptr)
        DestroyMenu(old);
}

void TFrameWindow::SetMenuDescr(const TMenuDescr& descr)
{
    if (!FirstMenuDescr)
        FirstMenuDescr = descr;
    AssignMenu(descr.GetMenuResource());
    MenuDescr = descr;
}

void TFrameWindow::RestoreMenu()
{
    if (FirstMenuDescr)
        SetMenuDescr(*FirstMenuDescr);
}

void TFrameWindow::SetIcon(TResId icon)
{
    Icon = std::move(icon);
    ShowIcon();
}

void TFrameWindow::ShowIcon() const
{
    if (Handle == nullptr || !Icon.IsSet())
        return;
    auto load = [this](int width, int height) {
        return LoadImageA(*GetModule(), Icon.Resource(), IMAGE_ICON, GetSystemMetrics(width),
                          GetSystemMetrics(height), LR_SHARED);
    };
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(load(SM_CXICON, SM_CYICON)));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(load(SM_CXSMICON, SM_CYSMICON)));
}

// Tables loaded from resources need no freeing.
void TFrameWindow::SetAccelerators(TResId table)
{
    Accelerators = std::move(table);
    AcceleratorTable =
        Accelerators.IsSet() ? LoadAcceleratorsA(*GetModule(), Accelerators.Resource()) : nullptr;
}

void TFrameWindow::SetScroller(TScroller* scroller)
{
    Scroller.reset(scroller);
    if (Scroller != nullptr)
        Scroller->SetWindow(this);
}

void TFrameWindow::SetupWindow()
{
    if (Menu.IsSet())
        SetMenu(Handle, LoadMenuA(*GetModule(), Menu.Resource()));
    ShowIcon();
    TWindow::SetupWindow();
}

void TFrameWindow::EvSize(UINT type, int, int)
{
    if (Scroller == nullptr || type == SIZE_MINIMIZED)
        return;
    Scroller->SetPageSize();
    Scroller->SetSBarRange();
}

void TFrameWindow::EvHScroll(UINT request, int thumbPosition, HWND bar)
{
    if (Scroller != nullptr && bar == nullptr)
        Scroller->HScroll(request, thumbPosition);
}

void TFrameWindow::EvVScroll(UINT request, int thumbPosition, HWND bar)
{
    if (Scroller != nullptr && bar == nullptr)
        Scroller->VScroll(request, thumbPosition);
}

// The loop ends when the button is released, when the window loses the
// mouse capture or is destroyed, or at WM_QUIT, which it puts back for the
// message loop.
//
// It is the user's own mouse drag, not a long run: it takes input on
// purpose, and with the capture the mouse comes only to this window. Keys
// are not passed through the accelerators here, so no shortcut starts a
// command; a command posted meanwhile runs as the main loop would run it,
// and whatever it frees, the loop reads nothing of this object again until
// it has seen that the window and this object still stand.
void TFrameWindow::EvLButtonDown(UINT, POINT)
{
    if (Scroller == nullptr || !Scroller->IsAutoMode() || Handle == nullptr)
        return;
    const HWND handle = Handle;
    SetCapture(handle);
    auto stillScrolling = [this, handle] {
        return ::IsWindow(handle) && GetWindowPtr(handle) == this && GetCapture() == handle
            && Scroller != nullptr && Scroller->IsAutoMode();
    };
    while (stillScrolling()) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(int(message.wParam));
                break;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
            if (message.message == WM_LBUTTONUP)
                break;
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        if (stillScrolling())
            Scroller->AutoScroll();
    }
    if (GetCapture() == handle)
        ReleaseCapture();
}

void TFrameWindow::EvClose() { CloseWindow(); }

void TFrameWindow::EvDestroy()
{
    if (QuitsOnDestroy)
        PostQuitMessage(0);
}

void TFrameWindow::Streamer::Write(opstream& os) const
{
    TFrameWindow& frame = *Target();
    const TWindowAttr& attr = frame.Attr();
    os.WriteString(frame.GetTitle().c_str());
    for (const uint32 value : {uint32(attr.Style), uint32(attr.ExStyle), uint32(attr.X),
                               uint32(attr.Y), uint32(attr.W), uint32(attr.H)})
        os.WriteWord32(value);
    WriteResource(os, frame.Menu);
    WriteResource(os, frame.Icon);
    WriteResource(os, frame.Accelerators);
    os << frame.Scroller.get();
}

void TFrameWindow::Streamer::Read(ipstream& is, uint32) const
{
    TFrameWindow& frame = *Target();
    frame.SetCaption(is.ReadStdString().c_str());
    TWindowAttr& attr = frame.Attr();
    attr.Style = is.ReadWord32();
    attr.ExStyle = is.ReadWord32();
    for (int* value : {&attr.X, &attr.Y, &attr.W, &attr.H})
        *value = int(is.ReadWord32());
    frame.AssignMenu(ReadResource(is));
    frame.SetIcon(ReadResource(is));
    frame.SetAccelerators(ReadResource(is));
    frame.SetScroller(ReadOwnedPointer<TScroller>(is).release());
}

} // namespace owl
