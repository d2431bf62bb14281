#pragma once
// TWindow: one object bound to one window handle. The kit binds the object
// when the handle is created (or, for a control of a dialog, when the dialog
// is set up), unpacks every message once and routes it through the
// response tables; what no table handles gets the window's default
// processing. The object is unbound when the handle is destroyed.

#include "owl/EventHandler.h"
#include "owl/Module.h"
#include "owl/ObjStream.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace owl {

enum class TTransferDirection { Get, Set, Size };

// How a window is created: the arguments of CreateWindowEx, with defaults.
struct TWindowAttr {
    DWORD Style = WS_CHILD | WS_VISIBLE;
    DWORD ExStyle = 0;
    int X = CW_USEDEFAULT;
    int Y = CW_USEDEFAULT;
    int W = CW_USEDEFAULT;
    int H = CW_USEDEFAULT;
    int Id = 0;
};

class TWindow : public TEventHandler, public TStreamableBase {
  public:
    TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    ~TWindow() override;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND GetHandle() const { return Handle; }
    operator HWND() const { return Handle; }
    TWindow* GetParentO() const { return Parent; }
    HWND GetParentH() const { return Parent != nullptr ? Parent->Handle : nullptr; }
    TModule* GetModule() const { return Module; }
    TWindowAttr& Attr() { return Attributes; }
    int GetId() const { return Attributes.Id; }

    // Creates the window handle (and those of its children); false on failure.
    virtual bool Create();
    // Destroys the window handle; the object stays.
    virtual void Destroy(int returnValue = 0);
    // Asked before the window closes; false keeps it open. The base asks
    // each child whose window exists.
    virtual bool CanClose();
    // Closes the window when CanClose agrees.
    virtual void CloseWindow(int returnValue = 0);
    // Moves data between the window's controls and its transfer buffer.
    virtual void TransferData(TTransferDirection direction);
    // The caller's buffer that TransferData fills the children from (Set) and
    // writes their data to (Get), each child's part after the one before, in
    // the order the children were constructed. Its size must equal what the
    // children transfer; any other size throws TXBase ("Transfer buffer size
    // mismatch for window ..."), so set it before the window is created.
    void SetTransferBuffer(void* buffer, std::size_t size);
    // One window's part of the transfer: moves its data between the buffer
    // and the window (Size only measures) and returns its size in bytes.
    virtual std::size_t Transfer(void* buffer, TTransferDirection direction);
    // Runs for every message taken from the queue before it is dispatched;
    // true when the window has handled it.
    virtual bool PreProcessMsg(MSG& message);

    void SetCaption(const char* title);
    // The window text when the window exists, else the title.
    std::string GetCaption() const;
    // The title the window was given (by the constructor or SetCaption); the
    // window text may have been changed behind the kit's back.
    const std::string& GetTitle() const { return Title; }
    void Show(int command) { ShowWindow(Handle, command); }
    // Moves and sizes the window; a child's place is in its parent's client
    // area. The attributes follow, so a move before Create places the window
    // when it is created. False when the window exists and the move failed.
    bool MoveWindow(int x, int y, int w, int h, bool repaint = false);
    bool IsWindow() const { return Handle != nullptr && ::IsWindow(Handle); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(Handle, id); }
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds)
    {
        return ::SetTimer(Handle, id, milliseconds, nullptr);
    }
    bool KillTimer(UINT_PTR id) { return ::KillTimer(Handle, id) != FALSE; }
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(Handle, msg, wParam, lParam);
    }

    const std::vector<TWindow*>& Children() const { return ChildList; }

    // Whether the kit routes the messages of a dialog's control through the
    // object (the subclass that serves its response table); set before the
    // dialog is set up. An unrouted control is bound all the same, its
    // notifications reach the dialog and then the object, and it is unbound
    // with its parent. A list filled with thousands of entries opts out:
    // the subclass costs a look-up and a call of the class's procedure on
    // every message.
    void SetRouted(bool routed) { Routed = routed; }

    // The object bound to a handle, null when the kit does not know it.
    static TWindow* GetWindowPtr(HWND handle);
    // How many window objects of the kit exist in the process: what a test
    // of a window's lifetime counts.
    static std::size_t LiveObjects();

  protected:
    // Runs once the handle exists: creates the children's handles.
    virtual void SetupWindow();
    // Runs when the handle is being destroyed (WM_DESTROY), while it is
    // still valid: what SetupWindow registered for the handle is undone.
    virtual void CleanupWindow();
    // The window class this window is created with.
    virtual const char* GetClassName() const { return "OwlWindow"; }
    // Fills in the class's attributes when the kit registers it (procedure,
    // instance and name are the kit's).
    virtual void GetWindowClass(WNDCLASSA& windowClass) const;
    // Processing of messages that no response table handles.
    virtual LRESULT DefaultProcessing(const TEventInfo& info);
    // Routes one message, the one way for windows, controls, dialogs and
    // property pages: a command to EvCommand, WM_DESTROY to CleanupWindow
    // first, any other message to the response tables, then the controls,
    // then default processing. A command another thread sends while a long
    // run holds the window is posted to run after it (TLongRun).
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // A WM_COMMAND: the response tables, then the control's own table, then
    // default processing. A window that routes some commands itself
    // overrides it and hands the command on to this one.
    virtual LRESULT EvCommand(UINT id, HWND control, UINT notifyCode);

    // Binds the object to its handle, so that GetWindowPtr finds it.
    void Bind(HWND handle);
    void Unbind();
    // Binds the object to a handle created elsewhere (a dialog's control) and
    // routes the handle's messages through the object.
    void Attach(HWND handle);
    void Detach();
    HWND Handle = nullptr;

  private:
    static LRESULT CALLBACK WindowProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SubclassProc(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
    // Key under which a message is looked up in the tables; commands and
    // notifications of a control are keyed by its code and id.
    static TEventInfo EventOf(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Route(const TEventInfo& info);
    // Offers a control's own notification to the control's object, and an
    // owner-drawn control's drawing and measuring to the control.
    bool NotifyChild(const TEventInfo& info, LRESULT& result);
    bool OwnerDrawChild(const TEventInfo& info);
    TWindow* ChildWithId(int id) const;
    std::size_t TransferSize();
    void RegisterClassOnce() const;

    TWindow* Parent;
    TModule* Module;
    std::string Title;
    TWindowAttr Attributes;
    std::vector<TWindow*> ChildList;
    bool Subclassed = false;
    bool Routed = true;
    void* TransferBuffer = nullptr;
    std::size_t TransferBufferSize = 0;

    friend class TDialog;
};

// The event the kit is dispatching on the window's thread, as a message
// record: the window it was sent to, the message and the first parameter
// (each its low 16 bits: a command's id) and the second parameter (a
// control's handle for its command). Time and point stay zero. A handler
// shared by many commands learns from it which one it serves; asked from
// another thread, or with no dispatch under way, the record is all zero.
MSG GetCurrentEventMessage(const TWindow& window);

// Keeps the event being dispatched on this thread for the dispatch's length;
// a nested dispatch puts the outer event back when it ends.
class TDispatchedEvent {
  public:
    TDispatchedEvent(HWND handle, UINT msg, WPARAM wParam, LPARAM lParam);
    ~TDispatchedEvent();
    TDispatchedEvent(const TDispatchedEvent&) = delete;
    TDispatchedEvent& operator=(const TDispatchedEvent&) = delete;

  private:
    MSG Outer;
};

// The window's handle, null for no window: the owner handle of a box whose
// owner may be missing.
inline HWND HandleOf(const TWindow* window)
{
    return window != nullptr ? window->GetHandle() : nullptr;
}

// Enables or disables a control (or any window) for input.
inline void EnableControl(const TWindow& control, bool enable)
{
    ::EnableWindow(control.GetHandle(), enable ? TRUE : FALSE);
}

} // namespace owl
