#include "owl/Window.h"

#include "owl/CallbackGuard.h"
#include "owl/Control.h"
#include "owl/Except.h"
#include "owl/LongRun.h"
#include "owl/Stacking.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

namespace owl {

namespace {

// Each window's object, kept in the process, where each message finds it:
// a window property would do, but under Wine it lives in the server, and
// reading it is a round trip there for every message and notification.
// Windows are made on more than one thread.
// (Made on first use: windows may be bound while statics are made.)
// A binding goes at the window's WM_NCDESTROY, with its dialog for an
// unrouted control, or with its object: a window that ends unseen (its
// thread ended with it) stays bound until its object goes.
std::mutex BindingLock;

std::unordered_map<HWND, TWindow*>& Bindings()
{
    static std::unordered_map<HWND, TWindow*> bindings;
    return bindings;
}

void Remember(HWND handle, TWindow* window)
{
    const std::lock_guard guard(BindingLock);
    Bindings()[handle] = window;
}

// The procedures that attached controls had before the kit's, by window:
// the kit puts its own procedure in their place itself, as a window
// property would again cost a round trip for every message of the control.
// A procedure stays known until its window goes, so that a message that
// comes after its object still reaches the control.
std::unordered_map<HWND, WNDPROC>& Procedures()
{
    static std::unordered_map<HWND, WNDPROC> procedures;
    return procedures;
}

WNDPROC PreviousProcedure(HWND handle)
{
    const std::lock_guard guard(BindingLock);
    const auto known = Procedures().find(handle);
    return known != Procedures().end() ? known->second : nullptr;
}

LRESULT CallPrevious(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC previous = PreviousProcedure(handle);
    return previous != nullptr ? CallWindowProcW(previous, handle, msg, wParam, lParam)
                               : DefWindowProcW(handle, msg, wParam, lParam);
}

// Only the binding of the window object given, when it has one.
void Forget(HWND handle, const TWindow* window)
{
    const std::lock_guard guard(BindingLock);
    const auto bound = Bindings().find(handle);
    if (bound != Bindings().end() && (window == nullptr || bound->second == window))
        Bindings().erase(bound);
}

// Windows are made on more than one thread.
std::atomic<std::size_t> LiveWindowObjects{0};

} // namespace

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : Parent(parent), Module(module != nullptr ? module : &TModule::Program()),
      Title(title != nullptr ? title : "")
{
    if (Parent != nullptr)
        Parent->ChildList.push_back(this);
    ++LiveWindowObjects;
}

TWindow::~TWindow()
{
    Destroy();
    // A control bound without its messages sees no end of its own: the
    // object goes, and with it its binding.
    if (Handle != nullptr)
        Forget(Handle, this);
    for (TWindow* child : ChildList)
        child->Parent = nullptr;
    if (Parent != nullptr)
        std::erase(Parent->ChildList, this);
    --LiveWindowObjects;
}

std::size_t TWindow::LiveObjects() { return LiveWindowObjects; }

TWindow* TWindow::GetWindowPtr(HWND handle)
{
    if (handle == nullptr)
        return nullptr;
    const std::lock_guard guard(BindingLock);
    const auto bound = Bindings().find(handle);
    return bound != Bindings().end() ? bound->second : nullptr;
}

void TWindow::GetWindowClass(WNDCLASSA& windowClass) const
{
    windowClass.style = CS_DBLCLKS;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
}

void TWindow::RegisterClassOnce() const
{
    WNDCLASSA existing;
    if (GetClassInfoA(*Module, GetClassName(), &existing))
        return;
    WNDCLASSA windowClass = {};
    GetWindowClass(windowClass);
    windowClass.lpfnWndProc = &TWindow::WindowProc;
    windowClass.hInstance = *Module;
    windowClass.lpszClassName = GetClassName();
    RegisterClassA(&windowClass);
}

// Windows of the kit's own classes bind themselves in WindowProc; windows of
// the system's classes (controls) are subclassed once created.
bool TWindow::Create()
{
    if (Handle != nullptr)
        return true;
    WNDCLASSA systemClass;
    const bool ownClass = !GetClassInfoA(nullptr, GetClassName(), &systemClass);
    if (ownClass)
        RegisterClassOnce();
    const bool child = (Attributes.Style & WS_CHILD) != 0;
    const HWND handle = CreateWindowExA(
        Attributes.ExStyle, GetClassName(), Title.c_str(), Attributes.Style, Attributes.X,
        Attributes.Y, Attributes.W, Attributes.H, GetParentH(),
        child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(Attributes.Id)) : nullptr, *Module,
        this);
    if (handle == nullptr)
        return false;
    if (!ownClass)
        Attach(handle);
    SetupWindow();
    return true;
}

void TWindow::Bind(HWND handle)
{
    Handle = handle;
    Remember(Handle, this);
}

// An unrouted control sees no end of its own; it was destroyed before its
// parent, and ends with it.
void TWindow::Unbind()
{
    if (Handle != nullptr)
        Forget(Handle, nullptr);
    Handle = nullptr;
    for (TWindow* child : ChildList)
        if (!child->Routed)
            child->Unbind();
}

void TWindow::Attach(HWND handle)
{
    Bind(handle);
    Attributes.Id = GetDlgCtrlID(Handle);
    if (!Routed)
        return;
    // In the W form, as the system's subclassing does: the control's
    // messages come in UTF-16 from then on. Attached on the control's own
    // thread, which takes no message between the swap and the note of the
    // former procedure.
    const auto own = reinterpret_cast<LONG_PTR>(&TWindow::SubclassProc);
    if (GetWindowLongPtrW(Handle, GWLP_WNDPROC) != own) {
        const auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(Handle, GWLP_WNDPROC, own));
        const std::lock_guard guard(BindingLock);
        Procedures()[Handle] = previous;
    }
    Subclassed = true;
}

// The control's procedure goes back when nothing has subclassed it since;
// otherwise the kit's stays in the chain and passes every message on.
void TWindow::Detach()
{
    if (Handle == nullptr)
        return;
    if (Subclassed
        && GetWindowLongPtrW(Handle, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&TWindow::SubclassProc)) {
        if (const WNDPROC previous = PreviousProcedure(Handle)) {
            SetWindowLongPtrW(Handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
            const std::lock_guard guard(BindingLock);
            Procedures().erase(Handle);
        }
    }
    Subclassed = false;
    Unbind();
}

void TWindow::SetupWindow()
{
    for (TWindow* child : ChildList)
        child->Create();
}

void TWindow::CleanupWindow() {}

void TWindow::Destroy(int)
{
    if (Handle != nullptr)
        DestroyWindow(Handle);
}

// A child whose window is gone (a modeless dialog closed earlier) has
// nothing left to close: asking it would run its close check again.
bool TWindow::CanClose()
{
    return std::all_of(ChildList.begin(), ChildList.end(),
                       [](TWindow* child) { return !child->IsWindow() || child->CanClose(); });
}

void TWindow::CloseWindow(int returnValue)
{
    if (CanClose())
        Destroy(returnValue);
}

void TWindow::SetTransferBuffer(void* buffer, std::size_t size)
{
    if (buffer != nullptr && size != TransferSize())
        throw TXBase("Transfer buffer size mismatch for window " + TypeNameOf(typeid(*this)));
    TransferBuffer = buffer;
    TransferBufferSize = buffer != nullptr ? size : 0;
}

std::size_t TWindow::TransferSize()
{
    std::size_t size = 0;
    for (TWindow* child : ChildList)
        size += child->Transfer(nullptr, TTransferDirection::Size);
    return size;
}

// A child added after the buffer was set would move past its end: the
// transfer is then left out.
void TWindow::TransferData(TTransferDirection direction)
{
    if (TransferBuffer == nullptr || direction == TTransferDirection::Size
        || TransferSize() != TransferBufferSize)
        return;
    auto* field = static_cast<std::byte*>(TransferBuffer);
    for (TWindow* child : ChildList)
        field += child->Transfer(field, direction);
}

std::size_t TWindow::Transfer(void*, TTransferDirection) { return 0; }

bool TWindow::PreProcessMsg(MSG&) { return false; }

void TWindow::SetCaption(const char* title)
{
    Title = title != nullptr ? title : "";
    if (Handle != nullptr)
        SetWindowTextA(Handle, Title.c_str());
}

bool TWindow::MoveWindow(int x, int y, int w, int h, bool repaint)
{
    Attributes.X = x;
    Attributes.Y = y;
    Attributes.W = w;
    Attributes.H = h;
    return Handle == nullptr || ::MoveWindow(Handle, x, y, w, h, repaint) != FALSE;
}

std::string TWindow::GetCaption() const
{
    if (Handle == nullptr)
        return Title;
    std::string text(std::size_t(GetWindowTextLengthA(Handle)) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(Handle, text.data(), int(text.size()))));
    return text;
}

namespace {

// Per thread: each thread dispatches its own windows' messages.
thread_local MSG KitDispatchedEvent = {};

} // namespace

TDispatchedEvent::TDispatchedEvent(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
    : Outer(KitDispatchedEvent)
{
    KitDispatchedEvent = {};
    KitDispatchedEvent.hwnd = handle;
    KitDispatchedEvent.message = LOWORD(msg);
    KitDispatchedEvent.wParam = LOWORD(wParam);
    KitDispatchedEvent.lParam = lParam;
}

TDispatchedEvent::~TDispatchedEvent() { KitDispatchedEvent = Outer; }

MSG GetCurrentEventMessage(const TWindow& window)
{
    const HWND handle = window.GetHandle();
    if (handle != nullptr && GetWindowThreadProcessId(handle, nullptr) != GetCurrentThreadId())
        return {};
    return KitDispatchedEvent;
}

TEventInfo TWindow::EventOf(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) {
        // Menus and accelerators send no control handle: they are commands.
        const UINT code = lParam == 0 ? 0 : HIWORD(wParam);
        return {code, LOWORD(wParam), msg, wParam, lParam};
    }
    if (msg == WM_NOTIFY) {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        return {header->code, UINT(header->idFrom), msg, wParam, lParam};
    }
    return {msg, 0, msg, wParam, lParam};
}

TWindow* TWindow::ChildWithId(int id) const
{
    const auto found = std::find_if(ChildList.begin(), ChildList.end(),
                                    [id](const TWindow* child) { return child->GetId() == id; });
    return found != ChildList.end() ? *found : nullptr;
}

// Found by id rather than by handle: a fixed-height owner-drawn list is
// measured while the dialog creates it, before its object is bound.
bool TWindow::OwnerDrawChild(const TEventInfo& info)
{
    // DRAWITEMSTRUCT and MEASUREITEMSTRUCT both begin with the control's type
    // and id.
    const UINT* head = reinterpret_cast<const UINT*>(info.LParam);
    if (head[0] == ODT_MENU)
        return false;
    auto* control = dynamic_cast<TControl*>(ChildWithId(int(head[1])));
    if (control == nullptr)
        return false;
    if (info.Message == WM_DRAWITEM)
        control->DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(info.LParam));
    else
        control->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(info.LParam));
    return true;
}

bool TWindow::NotifyChild(const TEventInfo& info, LRESULT& result)
{
    if (info.Message == WM_DRAWITEM || info.Message == WM_MEASUREITEM) {
        if (!OwnerDrawChild(info))
            return false;
        result = TRUE;
        return true;
    }
    HWND from = nullptr;
    if (info.Message == WM_COMMAND)
        from = reinterpret_cast<HWND>(info.LParam);
    else if (info.Message == WM_NOTIFY)
        from = reinterpret_cast<const NMHDR*>(info.LParam)->hwndFrom;
    TWindow* child = GetWindowPtr(from);
    if (child == nullptr || child == this)
        return false;
    TEventInfo atChild = info;
    atChild.Id = NotifyAtChild;
    const TDispatcher dispatch = child->Find(atChild);
    if (dispatch == nullptr)
        return false;
    result = dispatch(*child, atChild);
    return true;
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const TDispatchedEvent dispatched(Handle, msg, wParam, lParam);
    if (msg == WM_COMMAND && TLongRun::DefersSentCommand(Handle, wParam, lParam))
        return 0;
    if (msg == WM_COMMAND)
        return EvCommand(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
    if (msg == WM_DESTROY)
        CleanupWindow();
    const LRESULT result = Route(EventOf(msg, wParam, lParam));
    // A window that becomes active has the windows it owns put above it
    // again: a display may have stacked it over them.
    if (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE && Handle != nullptr)
        KeepOwnedWindowsAbove(Handle);
    return result;
}

LRESULT TWindow::EvCommand(UINT id, HWND control, UINT notifyCode)
{
    return Route(EventOf(WM_COMMAND, MAKEWPARAM(id, notifyCode), reinterpret_cast<LPARAM>(control)));
}

LRESULT TWindow::Route(const TEventInfo& info)
{
    if (const TDispatcher dispatch = Find(info))
        return dispatch(*this, info);
    LRESULT result = 0;
    if (NotifyChild(info, result))
        return result;
    return DefaultProcessing(info);
}

LRESULT TWindow::DefaultProcessing(const TEventInfo& info)
{
    if (Subclassed)
        return CallPrevious(Handle, info.Message, info.WParam, info.LParam);
    return DefWindowProcA(Handle, info.Message, info.WParam, info.LParam);
}

// The object stays bound until WM_NCDESTROY is done, even when its handler
// failed.
LRESULT CALLBACK TWindow::WindowProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE)
        static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams)
            ->Bind(handle);
    TWindow* window = GetWindowPtr(handle);
    if (window == nullptr)
        return DefWindowProcA(handle, msg, wParam, lParam);
    const LRESULT result = GuardCallback(
        {"window procedure", handle, msg},
        [&] { return DefWindowProcA(handle, msg, wParam, lParam); },
        [&] { return window->HandleMessage(msg, wParam, lParam); });
    if (msg == WM_NCDESTROY)
        window->Unbind();
    return result;
}

LRESULT CALLBACK TWindow::SubclassProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TWindow* window = GetWindowPtr(handle);
    if (window == nullptr || !window->Subclassed) {
        const LRESULT result = CallPrevious(handle, msg, wParam, lParam);
        if (msg == WM_NCDESTROY) {
            const std::lock_guard guard(BindingLock);
            Procedures().erase(handle);
        }
        return result;
    }
    if (msg == WM_NCDESTROY) {
        // Forwarded first: the control's procedure is forgotten with its
        // window.
        const WNDPROC previous = PreviousProcedure(handle);
        window->Detach();
        const LRESULT result = previous != nullptr
            ? CallWindowProcW(previous, handle, msg, wParam, lParam)
            : DefWindowProcW(handle, msg, wParam, lParam);
        const std::lock_guard guard(BindingLock);
        Procedures().erase(handle);
        return result;
    }
    return GuardCallback(
        {"subclass procedure", handle, msg},
        [&] { return CallPrevious(handle, msg, wParam, lParam); },
        [&] { return window->HandleMessage(msg, wParam, lParam); });
}

} // namespace owl
