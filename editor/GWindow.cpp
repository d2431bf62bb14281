#include "editor/GWindow.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "editor/PortBinding.h"
#include "foundation/streams/OpenWindowThread.h"
#include "foundation/system/UiHandOff.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPalette.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/MathRect.h"
#include "graphics/model/SystemColors.h"
#include "graphics/port/Port.h"
#include "graphics/port/PortTables.h"
#include "owl/OwnedPointer.h"
#include "shapes/MMIIcon.h"
#include "shapes/Picture.h"

#include <mutex>
#include <string>

namespace {

const owl::TStreamRegistration<TGWindow> GWindowRegistration;

// The message with which a value thread hands an alarm point to a window.
constexpr UINT WM_ALARM_POINT_VALUE = WM_USER + 9;

constexpr int CursorKinds = 25;
constexpr int FirstSlotCursor = 15;
// The forms of a settable cursor's slot in the stream.
constexpr owl::uint32 SlotByName = 0;
constexpr owl::uint32 SlotById = 1;
// The longest cursor resource name a record may hold.
constexpr owl::uint32 CursorNameRoom = 256;

bool IsSlotCursor(int id) { return id >= FirstSlotCursor && id < CursorKinds; }

// Sets the flag for the object's lifetime, however the scope is left.
class TFlagSetWhile {
  public:
    explicit TFlagSetWhile(bool& flag) : Flag(flag) { Flag = true; }
    ~TFlagSetWhile() { Flag = false; }
    TFlagSetWhile(const TFlagSetWhile&) = delete;
    TFlagSetWhile& operator=(const TFlagSetWhile&) = delete;

  private:
    bool& Flag;
};

// Copies of the argument's class; null stays null.
template <class T>
std::unique_ptr<T> CloneOf(const T* object)
{
    return std::unique_ptr<T>(object != nullptr ? static_cast<T*>(object->Clone()) : nullptr);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TGWindow, owl::TFrameWindow)
    EV_MESSAGE(WM_ERASEBKGND, EvEraseBkgnd),
    EV_WM_LBUTTONDOWN,
    EV_WM_LBUTTONUP,
    EV_WM_MOUSEMOVE,
    EV_MESSAGE(WM_CAPTURECHANGED, EvCaptureChanged),
    EV_MESSAGE(WM_PALETTECHANGED, EvPaletteChanged),
    EV_MESSAGE(WM_PAINT, EvPaint),
    EV_MESSAGE(WM_QUERYDRAGICON, EvQueryDragIcon),
    EV_MESSAGE(WM_QUERYNEWPALETTE, EvQueryNewPalette),
    EV_MESSAGE(WM_SYSCOLORCHANGE, EvSysColorChange),
    EV_MESSAGE(WM_ALARM_POINT_VALUE, EvAlarmPointValue),
    EV_MESSAGE(WM_CREATE_DRAW_WINDOW, EvCreateWindow),
END_RESPONSE_TABLE;
// clang-format on

TGWindow::TGWindow(owl::TWindow* parent, const char* title)
    : TFrameWindow(parent, title), Port(std::make_unique<TPort>()),
      Contents(std::make_unique<TPicture>(0)),
      GraphSpace(std::make_unique<TGraphSpace>(guPixels, 1))
{
    SetCursorId(ArrowCursor);
}

TGWindow::TGWindow(owl::streamable_init) : TFrameWindow(nullptr, nullptr) {}

TGWindow::~TGWindow()
{
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    Contents.reset();
    GraphSpace.reset();
    Port.reset();
    Brush.reset();
    Icon.reset();
}

void TGWindow::GetWindowClass(WNDCLASSA& windowClass) const
{
    TFrameWindow::GetWindowClass(windowClass);
    windowClass.hIcon = nullptr;
    windowClass.hCursor = nullptr;
    windowClass.style |= CS_DBLCLKS;
}

bool TGWindow::ClassHasCursor() const
{
    return GetClassLongPtrA(Handle, GCLP_HCURSOR) != 0;
}

void TGWindow::ShowCursorOf(int id) const
{
    HCURSOR cursor = LoadToolCursor(id);
    SetCursor(cursor != nullptr ? cursor : LoadToolCursor(ArrowCursor));
}

void TGWindow::SetCursorId(int id)
{
    CursorId = id;
    if (Handle == nullptr || !IsWindowVisible(Handle) || ClassHasCursor())
        return;
    if (id == NoCursor)
        SetCursor(nullptr);
    else
        ShowCursorOf(id);
}

void TGWindow::ShutDownWindow()
{
    if (Port != nullptr)
        Port->Detach();
    Destroy(0);
    delete this;
}

void TGWindow::InvalidateAll()
{
    if (Handle != nullptr)
        InvalidateRect(Handle, nullptr, TRUE);
}

void TGWindow::GetClientMathRect(TMathRect* out)
{
    if (out == nullptr)
        return;
    RECT client = {};
    if (Handle != nullptr)
        GetClientRect(Handle, &client);
    out->SetCorners(client.left, client.top, client.right, client.bottom);
}

void TGWindow::ResetPoint(TMMIPoint* point)
{
    if (point != nullptr)
        point->Set(0, 0);
}

// The port moves the window's pixels along; it scrolls only while bound to
// the window, so it is bound for the move unless it already was.
void TGWindow::Scroll(TMMIPoint* origin)
{
    if (origin == nullptr || Port == nullptr || GraphSpace == nullptr)
        return;
    Port->SetGraphSpace(GraphSpace.get());
    TWindowPortBinding binding(*this);
    if (binding.GetPort() == nullptr)
        return;
    TMathRect view;
    Port->ScrollView(origin, this, &view);
    binding.Release();
    GraphSpace->SetWindowRect(&view);
}

void TGWindow::SetBackgroundBrush(const TMMIBrush* brush) { Brush = CloneOf(brush); }

void TGWindow::MoveToRect(const TMathRect* rect)
{
    if (rect == nullptr || Handle == nullptr)
        return;
    const int width = rect->Width();
    const int height = rect->Height();
    MoveWindow(rect->Left() - 1, rect->Top(), width, height, false);
    MoveWindow(rect->Left(), rect->Top(), width, height, true);
}

void TGWindow::SetIcon(const TMMIIcon* icon) { Icon = CloneOf(icon); }

void TGWindow::SetContents(const TPicture* contents)
{
    if (contents != nullptr)
        Contents = CloneOf(contents);
}

void TGWindow::SetPort(TPort* port)
{
    if (port != nullptr)
        Port = CloneOf(port);
}

void TGWindow::SetGraphSpace(const TGraphSpace* space)
{
    if (space != nullptr)
        GraphSpace = CloneOf(space);
}

void TGWindow::GetCursorLogicalPos(TMMIPoint* out)
{
    if (out == nullptr)
        return;
    POINT mouse;
    GetCursorPos(&mouse);
    ScreenToClient(Handle, &mouse);
    *out = LogicalPoint(mouse);
}

void TGWindow::SetCursorLogicalPos(const TMMIPoint* point)
{
    if (point == nullptr)
        return;
    TMMIPoint device(point->X, point->Y);
    if (GraphSpace != nullptr)
        GraphSpace->LogicalToDevice(point, device);
    POINT screen = {device.X, device.Y};
    ClientToScreen(Handle, &screen);
    SetCursorPos(screen.x, screen.y);
}

void TGWindow::ClipCursorToRect(const TMathRect* rect)
{
    if (rect == nullptr)
        return;
    TMMIPoint first = rect->FirstCorner();
    TMMIPoint second = rect->SecondCorner();
    if (GraphSpace != nullptr) {
        GraphSpace->LogicalToDevice(&first, first);
        GraphSpace->LogicalToDevice(&second, second);
    }
    POINT origin = {0, 0};
    ClientToScreen(Handle, &origin);
    const RECT area = {first.X + origin.x, first.Y + origin.y, second.X + origin.x,
                       second.Y + origin.y};
    ClipCursor(&area);
}

void TGWindow::ReleaseCursorClip() { ClipCursor(nullptr); }

void TGWindow::OnMouseDown(TMMIPoint*, UINT) {}

void TGWindow::OnMouseDrag(TMMIPoint*, UINT) {}

void TGWindow::OnMouseUp(TMMIPoint*, UINT) {}

void TGWindow::OnMouseHover(TMMIPoint*, UINT) {}

void TGWindow::Paint(TPort* port, TMathRect* update)
{
    if (port == nullptr)
        return;
    if (Handle != nullptr && IsIconic(Handle)) {
        PaintIconic(port, update);
        return;
    }
    port->SetGraphSpace(GraphSpace.get());
    if (Contents != nullptr)
        Contents->Draw(port);
}

void TGWindow::PaintIconic(TPort* port, TMathRect*)
{
    if (port == nullptr)
        return;
    TGraphSpace pixels(guPixels, 1);
    port->SetGraphSpace(&pixels);
    RECT client = {};
    GetClientRect(WindowFromDC(port->GetDC()), &client);
    std::unique_ptr<TMMIIcon> applicationIcon;
    TMMIIcon* icon = Icon.get();
    if (icon == nullptr) {
        applicationIcon = std::make_unique<TMMIIcon>(0, 0, 32512);
        icon = applicationIcon.get();
    }
    const TMMIPoint corner((client.right - icon->Width()) / 2,
                           (client.bottom - icon->Height()) / 2);
    icon->MoveTo(corner);
    icon->Draw(port);
}

HDC TGWindow::GetWindowDC() { return ::GetDC(Handle); }

void TGWindow::ReleaseWindowDC(HDC dc) { ::ReleaseDC(Handle, dc); }

TMMIPoint TGWindow::LogicalPoint(POINT pixels)
{
    TMMIPoint point(pixels.x, pixels.y);
    if (GraphSpace != nullptr)
        GraphSpace->DeviceToLogical(&point, point);
    return point;
}

// A press whose hook opened something modal has lost the mouse to it (every
// modal loop ends a held press first): the press ends as soon as the hook
// returns, at its own point, and the kit's scrolling loop, which would wait
// for a release that the modal window took, does not start. A press that
// comes while the hook of an earlier press still runs changes nothing.
void TGWindow::EvLButtonDown(UINT modKeys, POINT point)
{
    if (InPressHook)
        return;
    if (Captured == 0) {
        Captured = 1;
        SetCapture(Handle);
        PressPoint = point;
        PressKeys = LOWORD(modKeys) & ~MK_LBUTTON;
        TMMIPoint logical = LogicalPoint(point);
        {
            const TFlagSetWhile hook(InPressHook);
            OnMouseDown(&logical, LOWORD(modKeys));
        }
        if (PressTaken) {
            PressTaken = false;
            EndTakenPress();
            return;
        }
    }
    if (Handle != nullptr)
        TFrameWindow::EvLButtonDown(modKeys, point);
}

// The system need not have sent a move to where the button came up: a quick
// drag's last move may come with its release, or, under load, late or not
// at all. A release away from the drag's last point therefore drags there
// first, so that what the drag makes or moves ends where the button was
// let go.
void TGWindow::EvLButtonUp(UINT modKeys, POINT point)
{
    if (Captured == 0)
        return;
    if (point.x != PressPoint.x || point.y != PressPoint.y) {
        PressPoint = point;
        TMMIPoint logical = LogicalPoint(point);
        OnMouseDrag(&logical, LOWORD(modKeys) | MK_LBUTTON);
        // The drag may have lost the mouse to another window, which ended
        // the press already.
        if (Captured == 0)
            return;
    }
    Captured = 0;
    ReleaseCapture();
    TMMIPoint logical = LogicalPoint(point);
    OnMouseUp(&logical, LOWORD(modKeys));
}

void TGWindow::EvMouseMove(UINT modKeys, POINT point)
{
    if (!ClassHasCursor() && CursorId != NoCursor)
        ShowCursorOf(CursorId);
    TMMIPoint logical = LogicalPoint(point);
    if (Captured != 0) {
        PressPoint = point;
        PressKeys = LOWORD(modKeys) & ~MK_LBUTTON;
        OnMouseDrag(&logical, LOWORD(modKeys));
    } else {
        OnMouseHover(&logical, LOWORD(modKeys));
    }
}

// Another window took the mouse while a press held it: a modal box, a menu,
// another program. The press ends there and then, or, while its press hook
// runs, once the hook returns. The window's own capture again, or its own
// release, ends nothing.
LRESULT TGWindow::EvCaptureChanged(WPARAM, LPARAM newCapture)
{
    if (Captured == 0 || reinterpret_cast<HWND>(newCapture) == Handle)
        return 0;
    Captured = 0;
    if (InPressHook)
        PressTaken = true;
    else
        EndTakenPress();
    return 0;
}

void TGWindow::EndTakenPress()
{
    TMMIPoint logical = LogicalPoint(PressPoint);
    OnMouseUp(&logical, PressKeys);
}

LRESULT TGWindow::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultProcessing({message, 0, message, wParam, lParam});
}

// A rectangle drawn without a pen leaves out its right and bottom edges, so
// it is drawn one pixel larger to fill the whole clip box.
LRESULT TGWindow::EvEraseBkgnd(WPARAM wParam, LPARAM lParam)
{
    if (IsIconic(Handle) || Brush == nullptr)
        return Default(WM_ERASEBKGND, wParam, lParam);
    const HDC dc = reinterpret_cast<HDC>(wParam);
    const HBRUSH brush = CreateGdiBrush(dc, Brush.get());
    if (brush == nullptr)
        return FALSE;
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    RECT clip;
    GetClipBox(dc, &clip);
    Rectangle(dc, clip.left, clip.top, clip.right + 1, clip.bottom + 1);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    return TRUE;
}

int TGWindow::RealizePortPalette()
{
    TMMIPalette* palette = Port != nullptr ? Port->GetPalette() : nullptr;
    const LOGPALETTE* entries = palette != nullptr ? palette->GetLogPalette() : nullptr;
    if (entries == nullptr)
        return 0;
    const HDC dc = ::GetDC(Handle);
    if (dc == nullptr)
        return 0;
    const HPALETTE built = CreatePalette(entries);
    const HPALETTE previous = SelectPalette(dc, built, FALSE);
    const int mapped = static_cast<int>(RealizePalette(dc));
    SelectPalette(dc, previous, FALSE);
    DeleteObject(built);
    ::ReleaseDC(Handle, dc);
    return mapped;
}

LRESULT TGWindow::EvPaletteChanged(WPARAM changer, LPARAM)
{
    if (reinterpret_cast<HWND>(changer) != Handle && RealizePortPalette() > 0)
        InvalidateRect(Handle, nullptr, TRUE);
    return 0;
}

LRESULT TGWindow::EvQueryNewPalette(WPARAM, LPARAM)
{
    if (RealizePortPalette() <= 0)
        return FALSE;
    InvalidateRect(Handle, nullptr, FALSE);
    return TRUE;
}

LRESULT TGWindow::EvPaint(WPARAM wParam, LPARAM lParam)
{
    if (Port == nullptr)
        return Default(WM_PAINT, wParam, lParam);
    Port->SetGraphSpace(GraphSpace.get());
    Port->PaintWindow(this);
    return 0;
}

LRESULT TGWindow::EvQueryDragIcon(WPARAM wParam, LPARAM lParam)
{
    if (Icon == nullptr || Icon->GetIconName() == nullptr)
        return Default(WM_QUERYDRAGICON, wParam, lParam);
    return reinterpret_cast<LRESULT>(LoadIconA(*GetModule(), Icon->GetIconName()));
}

LRESULT TGWindow::EvSysColorChange(WPARAM, LPARAM)
{
    LoadSystemColors();
    return 0;
}

// Only a point that a thread of this program queued for the message is
// evaluated: any process can send the message.
LRESULT TGWindow::EvAlarmPointValue(WPARAM, LPARAM point)
{
    if (!TakeHandOff(WM_ALARM_POINT_VALUE, point))
        return 0;
    const TAlarmPointDataBase* points = GetAlarmPointDataBase();
    if (points == nullptr)
        return 0;
    const auto* alarmPoint = reinterpret_cast<const TAlarmPoint*>(point);
    const std::lock_guard lock(TAlarmPointDataBase::AlarmRunTimeLock());
    points->RunTimeValueHook(alarmPoint->GetIntValue(), alarmPoint->GetFloatValue(),
                             alarmPoint->GetId(), alarmPoint->IsIntegerValue(), 1);
    return 0;
}

// The work queued with the window creates it, and whatever else must run on
// this thread, while the sender waits; an unqueued address is ignored.
LRESULT TGWindow::EvCreateWindow(WPARAM, LPARAM window)
{
    std::function<void()> work;
    if (TakeHandOff(WM_CREATE_DRAW_WINDOW, window, &work) && work)
        work();
    return 0;
}

void TGWindow::Streamer::Write(owl::opstream& os) const
{
    const TGWindow& window = *Target();
    os.WriteBaseObject<owl::TFrameWindow>(&window);
    os << window.Port.get() << window.Contents.get() << window.GraphSpace.get();
    os.WriteWord32(static_cast<owl::uint32>(window.CursorId));
    std::string name;
    WORD id = 0;
    if (GetCursorSlot(window.CursorId, name, id)) {
        if (name.empty()) {
            os.WriteWord32(SlotById);
            os.WriteWord32(id);
        } else {
            os.WriteWord32(SlotByName);
            os.WriteString(name.c_str());
        }
    }
    os << window.Brush.get() << window.Icon.get();
}

void TGWindow::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TGWindow& window = *Target();
    auto fail = [&is] { is.SetState(is.State() | owl::pstream::failbit); };
    is.ReadBaseObject<owl::TFrameWindow>(&window);
    auto port = owl::ReadOwnedPointer<TPort>(is);
    auto contents = owl::ReadOwnedPointer<TPicture>(is);
    auto space = owl::ReadOwnedPointer<TGraphSpace>(is);
    const int cursorId = static_cast<int>(is.ReadWord32());
    if (cursorId < 0 || cursorId >= CursorKinds)
        return fail();
    std::string slotName;
    owl::uint32 slotId = 0;
    if (IsSlotCursor(cursorId)) {
        const owl::uint32 form = is.ReadWord32();
        if (form == SlotByName) {
            char name[CursorNameRoom];
            if (is.ReadString(name, CursorNameRoom) == nullptr)
                return fail();
            slotName = name;
        } else if (form == SlotById) {
            slotId = is.ReadWord32();
            if (slotId > 0xFFFF)
                return fail();
        } else {
            return fail();
        }
    }
    auto brush = owl::ReadOwnedPointer<TMMIBrush>(is);
    auto icon = owl::ReadOwnedPointer<TMMIIcon>(is);
    if (is.Fail())
        return;
    window.Port = std::move(port);
    window.Contents = std::move(contents);
    window.GraphSpace = std::move(space);
    window.Brush = std::move(brush);
    window.Icon = std::move(icon);
    if (IsSlotCursor(cursorId)) {
        if (slotName.empty())
            ::SetCursorId(cursorId, static_cast<WORD>(slotId));
        else
            SetCursorName(cursorId, slotName.c_str());
    }
    window.SetCursorId(cursorId);
    window.Captured = 0;
}
