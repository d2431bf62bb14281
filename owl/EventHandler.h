#pragma once
// Response tables: each window class maps messages, commands and control
// notifications to member handlers in a static table, searched before its
// base class's table. Handlers get their message already unpacked.
//
//   class TFooDialog : public owl::TDialog {
//       ...
//       void CmBrowse();
//       void EvNameChange();
//       DECLARE_RESPONSE_TABLE(TFooDialog);
//   };
//
//   DEFINE_RESPONSE_TABLE1(TFooDialog, owl::TDialog)
//       EV_COMMAND(IDB_BROWSE, CmBrowse),
//       EV_EN_CHANGE(IDE_NAME, EvNameChange),
//   END_RESPONSE_TABLE;
//
// An entry is {message or notification code, control or command id,
// dispatcher}. Plain messages have id 0; a command (menu, accelerator or
// button click) is notification code 0 with its id.

#include <windows.h>

namespace owl {

class TEventHandler;

// What a message asks: the key the tables are searched by (message or
// notification code, and id), and the message itself.
struct TEventInfo {
    UINT Msg;
    UINT Id;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
};

// The id under which a control's table lists notifications that its parent
// left unhandled.
inline constexpr UINT NotifyAtChild = 0xFFFFFFFF;
// The id of a table entry that takes a WM_NOTIFY notification of its code
// from any sender id (a tooltip names its tool, which may be a window).
inline constexpr UINT AnyNotifyId = 0xFFFFFFFE;

using TDispatcher = LRESULT (*)(TEventHandler& handler, const TEventInfo& info);

struct TResponseTableEntry {
    UINT Msg;
    UINT Id;
    TDispatcher Dispatch;
};

class TEventHandler {
  public:
    virtual ~TEventHandler() = default;

    // Finds the handler of the event in this class's table, then in its
    // bases' tables; null when none handles it.
    virtual TDispatcher Find(const TEventInfo& info) const;

  protected:
    // Searches one table, which ends with an entry whose dispatcher is null.
    static TDispatcher SearchEntries(const TResponseTableEntry* table, const TEventInfo& info);
};

// Dispatchers: each unpacks one kind of message for a handler of one
// signature. The handler is a template argument, so an entry costs no more
// than a function pointer.
namespace dispatch {

template <class T, void (T::*Method)()>
LRESULT Void(TEventHandler& handler, const TEventInfo&)
{
    (static_cast<T&>(handler).*Method)();
    return 0;
}

// Handlers that say how the message ended.
template <class T, LRESULT (T::*Method)(WPARAM, LPARAM)>
LRESULT Raw(TEventHandler& handler, const TEventInfo& info)
{
    return (static_cast<T&>(handler).*Method)(info.WParam, info.LParam);
}

template <class T, void (T::*Method)(UINT key, UINT repeatCount, UINT flags)>
LRESULT Key(TEventHandler& handler, const TEventInfo& info)
{
    (static_cast<T&>(handler).*Method)(UINT(info.WParam), LOWORD(info.LParam), HIWORD(info.LParam));
    return 0;
}

template <class T, void (T::*Method)(UINT source, HWND window)>
LRESULT EnterIdle(TEventHandler& handler, const TEventInfo& info)
{
    (static_cast<T&>(handler).*Method)(UINT(info.WParam), reinterpret_cast<HWND>(info.LParam));
    return 0;
}

template <class T, void (T::*Method)(UINT id)>
LRESULT CommandId(TEventHandler& handler, const TEventInfo& info)
{
    (static_cast<T&>(handler).*Method)(info.Id);
    return 0;
}

template <class T, LRESULT (T::*Method)(NMHDR& header)>
LRESULT Notify(TEventHandler& handler, const TEventInfo& info)
{
    return (static_cast<T&>(handler).*Method)(*reinterpret_cast<NMHDR*>(info.LParam));
}

template <class T, void (T::*Method)(UINT id)>
LRESULT Timer(TEventHandler& handler, const TEventInfo& info)
{
    (static_cast<T&>(handler).*Method)(UINT(info.WParam));
    return 0;
}

template <class T, void (T::*Method)(UINT type, int width, int height)>
LRESULT Size(TEventHandler& handler, const TEventInfo& info)
{
    (static_cast<T&>(handler).*Method)(UINT(info.WParam), short(LOWORD(info.LParam)),
                                       short(HIWORD(info.LParam)));
    return 0;
}

template <class T, void (T::*Method)(UINT modKeys, POINT point)>
LRESULT Mouse(TEventHandler& handler, const TEventInfo& info)
{
    const POINT point = {short(LOWORD(info.LParam)), short(HIWORD(info.LParam))};
    (static_cast<T&>(handler).*Method)(UINT(info.WParam), point);
    return 0;
}

// A scroll-bar message: the request (SB_LINEUP ...), the thumb position of a
// thumb request, and the scroll-bar control (null for the window's own bars).
template <class T, void (T::*Method)(UINT request, int thumbPosition, HWND bar)>
LRESULT ScrollBar(TEventHandler& handler, const TEventInfo& info)
{
    (static_cast<T&>(handler).*Method)(LOWORD(info.WParam), int(HIWORD(info.WParam)),
                                       reinterpret_cast<HWND>(info.LParam));
    return 0;
}

} // namespace dispatch

} // namespace owl

#define DECLARE_RESPONSE_TABLE(cls)                                    \
  public:                                                              \
    owl::TDispatcher Find(const owl::TEventInfo& info) const override; \
                                                                       \
  private:                                                             \
    using TResponseClass = cls;                                        \
    static const owl::TResponseTableEntry ResponseTable[]

#define DEFINE_RESPONSE_TABLE1(cls, base)                                \
    owl::TDispatcher cls::Find(const owl::TEventInfo& info) const        \
    {                                                                    \
        if (owl::TDispatcher found = SearchEntries(ResponseTable, info)) \
            return found;                                                \
        return base::Find(info);                                         \
    }                                                                    \
    const owl::TResponseTableEntry cls::ResponseTable[] = {

// clang-format off
#define END_RESPONSE_TABLE {0, 0, nullptr} }

// A command: menu item, accelerator or button click (BN_CLICKED is 0).
#define EV_COMMAND(id, method) \
    {0, (id), &owl::dispatch::Void<TResponseClass, &TResponseClass::method>}
// The same handler for a command, given the command's id.
#define EV_COMMAND_AND_ID(id, method) \
    {0, (id), &owl::dispatch::CommandId<TResponseClass, &TResponseClass::method>}
// A WM_COMMAND notification of a child control.
#define EV_CHILD_NOTIFY(id, code, method) \
    {(code), (id), &owl::dispatch::Void<TResponseClass, &TResponseClass::method>}
// The same handler for a notification of several controls, given the id.
#define EV_CHILD_NOTIFY_AND_ID(id, code, method) \
    {(code), (id), &owl::dispatch::CommandId<TResponseClass, &TResponseClass::method>}
#define EV_EN_CHANGE(id, method) EV_CHILD_NOTIFY(id, EN_CHANGE, method)
#define EV_EN_KILLFOCUS(id, method) EV_CHILD_NOTIFY(id, EN_KILLFOCUS, method)
#define EV_BN_CLICKED(id, method) EV_CHILD_NOTIFY(id, BN_CLICKED, method)
#define EV_CBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, CBN_SELCHANGE, method)
#define EV_LBN_SELCHANGE(id, method) EV_CHILD_NOTIFY(id, LBN_SELCHANGE, method)
#define EV_LBN_DBLCLK(id, method) EV_CHILD_NOTIFY(id, LBN_DBLCLK, method)
#define EV_STN_DBLCLK(id, method) EV_CHILD_NOTIFY(id, STN_DBLCLK, method)
// A notification the control handles itself when its parent does not.
#define EV_NOTIFY_AT_CHILD(code, method) \
    {UINT(code), owl::NotifyAtChild, &owl::dispatch::Void<TResponseClass, &TResponseClass::method>}
// A WM_NOTIFY notification of a child control.
#define EV_NOTIFY(id, code, method) \
    {UINT(code), (id), &owl::dispatch::Notify<TResponseClass, &TResponseClass::method>}
// A WM_NOTIFY notification of the code, whatever id sends it.
#define EV_NOTIFY_ANY_ID(code, method) \
    {UINT(code), owl::AnyNotifyId, &owl::dispatch::Notify<TResponseClass, &TResponseClass::method>}
// Any message, handled with its raw parameters.
#define EV_MESSAGE(msg, method) \
    {(msg), 0, &owl::dispatch::Raw<TResponseClass, &TResponseClass::method>}
#define EV_WM_KEYDOWN {WM_KEYDOWN, 0, &owl::dispatch::Key<TResponseClass, &TResponseClass::EvKeyDown>}
#define EV_WM_ENTERIDLE \
    {WM_ENTERIDLE, 0, &owl::dispatch::EnterIdle<TResponseClass, &TResponseClass::EvEnterIdle>}
#define EV_WM_TIMER {WM_TIMER, 0, &owl::dispatch::Timer<TResponseClass, &TResponseClass::EvTimer>}
#define EV_WM_SIZE {WM_SIZE, 0, &owl::dispatch::Size<TResponseClass, &TResponseClass::EvSize>}
#define EV_WM_LBUTTONDOWN \
    {WM_LBUTTONDOWN, 0, &owl::dispatch::Mouse<TResponseClass, &TResponseClass::EvLButtonDown>}
#define EV_WM_LBUTTONUP \
    {WM_LBUTTONUP, 0, &owl::dispatch::Mouse<TResponseClass, &TResponseClass::EvLButtonUp>}
#define EV_WM_MOUSEMOVE \
    {WM_MOUSEMOVE, 0, &owl::dispatch::Mouse<TResponseClass, &TResponseClass::EvMouseMove>}
#define EV_WM_LBUTTONDBLCLK \
    {WM_LBUTTONDBLCLK, 0, &owl::dispatch::Mouse<TResponseClass, &TResponseClass::EvLButtonDblClk>}
#define EV_WM_RBUTTONDOWN \
    {WM_RBUTTONDOWN, 0, &owl::dispatch::Mouse<TResponseClass, &TResponseClass::EvRButtonDown>}
#define EV_WM_HSCROLL \
    {WM_HSCROLL, 0, &owl::dispatch::ScrollBar<TResponseClass, &TResponseClass::EvHScroll>}
#define EV_WM_VSCROLL \
    {WM_VSCROLL, 0, &owl::dispatch::ScrollBar<TResponseClass, &TResponseClass::EvVScroll>}
#define EV_WM_CLOSE {WM_CLOSE, 0, &owl::dispatch::Void<TResponseClass, &TResponseClass::EvClose>}
#define EV_WM_DESTROY {WM_DESTROY, 0, &owl::dispatch::Void<TResponseClass, &TResponseClass::EvDestroy>}
// clang-format on
