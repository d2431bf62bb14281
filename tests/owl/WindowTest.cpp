// The kit's plain window: moved and sized before and after its handle
// exists, and its commands routed.

#include "owl/Window.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using TPlace = std::array<int, 4>; // left, top, width, height

// Where the window is: on the screen for a top-level window, in the
// parent's client area for a child.
TPlace PlaceOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    // GetWindowRect answers in screen coordinates. For a child both corners, taken as two points,
    // are mapped into the parent's client area, the system in which MoveWindow places a child.
    if ((GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0)
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// What the kit has recorded, to be compared with PlaceOf, which asks Windows.
TPlace AttrPlaceOf(owl::TWindow& window)
{
    const owl::TWindowAttr& attr = window.Attr();
    return {attr.X, attr.Y, attr.W, attr.H};
}

// Without a handle there is nothing to move yet: MoveWindow still succeeds and stores the place in
// the attributes, and Create then uses it.
TEST(KitWindow, MoveBeforeCreatePlacesTheWindowWhenItIsCreated)
{
    owl::TWindow window(nullptr, "Kit window moved early");
    window.Attr().Style = WS_POPUP;
    EXPECT_TRUE(window.MoveWindow(30, 40, 200, 150));
    EXPECT_EQ(AttrPlaceOf(window), (TPlace{30, 40, 200, 150}));
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(PlaceOf(window), (TPlace{30, 40, 200, 150}));
}

TEST(KitWindow, MoveOfAnExistingWindowMovesItAndItsAttributes)
{
    owl::TWindow frame(nullptr, "Kit window moved late");
    frame.Attr().Style = WS_POPUP;
    frame.MoveWindow(0, 0, 400, 300);
    // Declared after the frame, so it is destroyed before the parent it points to. Creating the
    // frame creates this child too, at the place set while it had no handle.
    owl::TWindow child(&frame);
    child.MoveWindow(5, 5, 50, 50);
    ASSERT_TRUE(frame.Create());
    ASSERT_NE(child.GetHandle(), nullptr);
    EXPECT_EQ(PlaceOf(child), (TPlace{5, 5, 50, 50}));

    struct Case {
        owl::TWindow* Window;
        TPlace Place;
        bool Repaint;
    };
    // Each window is moved with its own idea of origin, and the child goes partly outside the
    // frame, at left -10. Repaint is tried both ways, as it must not affect the place.
    const Case cases[] = {
        {&frame, {20, 30, 320, 240}, false},
        {&child, {15, 25, 100, 60}, true},
        {&child, {-10, 200, 30, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Window == &frame ? "frame" : "child");
        const auto [x, y, w, h] = c.Place;
        EXPECT_TRUE(c.Window->MoveWindow(x, y, w, h, c.Repaint));
        EXPECT_EQ(PlaceOf(*c.Window), c.Place);
        EXPECT_EQ(AttrPlaceOf(*c.Window), c.Place);
    }

    // Created again, the window comes back where it was moved last.
    frame.Destroy();
    // The frame makes its child again as well, so both must return to their last places rather
    // than to those they were first created with.
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(PlaceOf(frame), (TPlace{20, 30, 320, 240}));
    EXPECT_EQ(PlaceOf(child), (TPlace{-10, 200, 30, 20}));
}

using Log = std::vector<std::string>;

// Sees every command before its response table does.
class TCommandWatchingWindow : public owl::TWindow {
  public:
    // Calls refers to the test's own log, which must outlive the window.
    explicit TCommandWatchingWindow(Log& calls) : TWindow(nullptr, "Commands"), Calls(calls)
    {
        Attr().Style = WS_POPUP;
    }

  protected:
    // Notes the command first and then hands it to the base, which looks it up in the response
    // table. Without that call neither CmTable nor EvNameChange would run.
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override
    {
        Calls.push_back("command " + std::to_string(id) + " code " + std::to_string(notifyCode));
        return TWindow::EvCommand(id, control, notifyCode);
    }

  private:
    void CmTable() { Calls.push_back("table"); }
    void EvNameChange() { Calls.push_back("name changed"); }

    Log& Calls;

    DECLARE_RESPONSE_TABLE(TCommandWatchingWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TCommandWatchingWindow, owl::TWindow)
    EV_COMMAND(7, CmTable),
    EV_EN_CHANGE(9, EvNameChange),
END_RESPONSE_TABLE;
// clang-format on

TEST(KitWindow, CommandsPassTheWindowsOwnRoutingBeforeTheTables)
{
    // Declared before the window, which keeps a reference to it.
    Log calls;
    TCommandWatchingWindow window(calls);
    ASSERT_TRUE(window.Create());
    // For a child window the menu argument carries the control's id, here 9, the id that the
    // EV_EN_CHANGE entry names.
    const HWND edit = CreateWindowA("EDIT", "", WS_CHILD, 0, 0, 50, 20, window, HMENU(9), nullptr,
                                    nullptr);
    ASSERT_NE(edit, nullptr);

    struct Case {
        WPARAM WParam;
        LPARAM LParam;
        Log Calls;
    };
    // WM_COMMAND carries the id in the low word and the notification code in the high word:
    // MAKEWPARAM(7, 1) is id 7 with code 1, and without a control it reaches the same entry as
    // code 0. Id 8 has no entry, so only EvCommand sees it. The last case comes from the edit and
    // is matched by its code too.
    const Case cases[] = {
        {7, 0, {"command 7 code 0", "table"}},
        {MAKEWPARAM(7, 1), 0, {"command 7 code 1", "table"}},
        {8, 0, {"command 8 code 0"}},
        {MAKEWPARAM(9, EN_CHANGE), LPARAM(edit),
         {"command 9 code " + std::to_string(EN_CHANGE), "name changed"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        window.SendMessage(WM_COMMAND, c.WParam, c.LParam);
        EXPECT_EQ(calls, c.Calls);
    }
}

// A window whose handlers read the kit's current event: a command shared by
// two ids, and a message whose handler sends another one to the same window
// (the outer event is back once the inner dispatch ends).
class TEventReadingWindow : public owl::TWindow {
  public:
    using TWindow::TWindow;
    // Holds copies of the events, as the current one changes with each dispatch.
    std::vector<MSG> Seen;

  protected:
    void CmEither() { Seen.push_back(owl::GetCurrentEventMessage(*this)); }
    // The inner message is sent before this handler reads its own event. Were the outer event not
    // put back after the nested dispatch, the record added here would show WM_USER + 2.
    LRESULT EvOuter(WPARAM, LPARAM)
    {
        SendMessage(WM_USER + 2, 0x12345, 99);
        Seen.push_back(owl::GetCurrentEventMessage(*this));
        return 0;
    }
    LRESULT EvInner(WPARAM, LPARAM)
    {
        Seen.push_back(owl::GetCurrentEventMessage(*this));
        return 0;
    }

  private:
    DECLARE_RESPONSE_TABLE(TEventReadingWindow);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TEventReadingWindow, owl::TWindow)
    EV_COMMAND(301, CmEither),
    EV_COMMAND(302, CmEither),
    EV_MESSAGE(WM_USER + 1, EvOuter),
    EV_MESSAGE(WM_USER + 2, EvInner),
END_RESPONSE_TABLE;
// clang-format on

TEST(KitWindow, HandlersReadTheEventBeingDispatched)
{
    TEventReadingWindow window(nullptr, "Kit window reading events");
    window.Attr().Style = WS_POPUP;
    ASSERT_TRUE(window.Create());
    const HWND control = window.GetHandle();
    window.SendMessage(WM_COMMAND, MAKEWPARAM(302, BN_CLICKED), LPARAM(control));
    window.SendMessage(WM_COMMAND, 301, 0);
    window.SendMessage(WM_USER + 1, 7, 8);

    struct Expected {
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
    };
    // Three messages sent give four records, and the inner one comes before the outer, which reads
    // its event last. The inner wParam was sent as 0x12345 and is read back as 0x2345, its low 16
    // bits. Command 302 stays 302 because BN_CLICKED is 0.
    const Expected expected[] = {
        {WM_COMMAND, 302, LPARAM(control)},
        {WM_COMMAND, 301, 0},
        {WM_USER + 2, 0x2345, 99},
        {WM_USER + 1, 7, 8},
    };
    // A fatal check, because the loop indexes Seen by the expected count.
    ASSERT_EQ(window.Seen.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(window.Seen[i].hwnd, window.GetHandle());
        EXPECT_EQ(window.Seen[i].message, expected[i].Message);
        EXPECT_EQ(window.Seen[i].wParam, expected[i].WParam);
        EXPECT_EQ(window.Seen[i].lParam, expected[i].LParam);
        EXPECT_EQ(window.Seen[i].time, 0U);
    }
    // Outside any dispatch the record is empty.
    EXPECT_EQ(owl::GetCurrentEventMessage(window).hwnd, nullptr);
}

} // namespace
