// Mouse work on a hosted push button reaches the editor's draw window that
// holds it, the point moved by the button's stored left and top: messages are
// sent to the real control, and the draw window's queue shows what was
// posted to it.

#include "DrawWindowTesting.h"

#include "controls/ButtonGraphic.h"
#include "owl/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using editor_testing::DrawWindowTest;

// Takes the mouse messages posted to the window out of the queue.
std::vector<MSG> PostedMouse(HWND window)
{
    std::vector<MSG> posted;
    MSG message;
    while (PeekMessageW(&message, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
        posted.push_back(message);
    return posted;
}

bool HasPosted(const std::vector<MSG>& posted, UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const MSG& m : posted)
        if (m.message == message && m.wParam == wParam && m.lParam == lParam)
            return true;
    return false;
}

bool HasPosted(const std::vector<MSG>& posted, UINT message)
{
    for (const MSG& m : posted)
        if (m.message == message)
            return true;
    return false;
}

// Sends the message to the control, then lets the control go of the mouse.
void SendToControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    SendMessageW(control, message, wParam, lParam);
    ReleaseCapture();
}

using HostedControlMouse = DrawWindowTest;

TEST_F(HostedControlMouse, ButtonPassesItsMouseWorkToTheDrawWindow)
{
    const std::unique_ptr<TConDrawWindow> window = MakeWindow(3);
    TButtonGraphic button(window.get(), 30, 40, 110, 70, 1);
    HWND control = button.CreateButtonWindow();
    ASSERT_NE(control, nullptr);
    PostedMouse(window->GetHandle());

    struct Case {
        UINT Message;
        bool Passed;
    };
    const Case cases[] = {
        {WM_MOUSEMOVE, true},     {WM_LBUTTONDOWN, true}, {WM_LBUTTONUP, true},
        {WM_LBUTTONDBLCLK, true}, {WM_RBUTTONDOWN, true}, {WM_RBUTTONUP, false},
        {WM_MBUTTONDOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        SendToControl(control, c.Message, MK_SHIFT, MAKELPARAM(5, 6));
        const std::vector<MSG> posted = PostedMouse(window->GetHandle());
        if (c.Passed)
            EXPECT_TRUE(HasPosted(posted, c.Message, MK_SHIFT, MAKELPARAM(35, 46)));
        else
            EXPECT_FALSE(HasPosted(posted, c.Message));
    }

    // Each coordinate is cut to 16 bits.
    button.MoveTo(TMMIPoint(-10, 65530));
    TMathRect bounds;
    button.GetBounds(bounds);
    SendToControl(control, WM_LBUTTONDOWN, 0, MAKELPARAM(4, 9));
    EXPECT_TRUE(HasPosted(PostedMouse(window->GetHandle()), WM_LBUTTONDOWN, 0,
                          MAKELPARAM(WORD(-6), WORD(65539))));
}

TEST(HostedControlMouseElsewhere, AParentThatIsNoDrawWindowGetsNothing)
{
    owl::TWindow owner(nullptr, "Plain button owner");
    owner.Attr().Style = WS_POPUP;
    owner.MoveWindow(0, 0, 200, 200);
    ASSERT_TRUE(owner.Create());
    TButtonGraphic button(&owner, 30, 40, 110, 70, 1);
    HWND control = button.CreateButtonWindow();
    ASSERT_NE(control, nullptr);
    PostedMouse(owner.GetHandle());
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
        SendToControl(control, message, 0, MAKELPARAM(5, 6));
        EXPECT_FALSE(HasPosted(PostedMouse(owner.GetHandle()), message, 0, MAKELPARAM(35, 46)))
            << message;
    }
}

} // namespace
