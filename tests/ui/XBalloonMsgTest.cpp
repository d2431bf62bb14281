// The balloon-tip stand-in: shown for real at an edit of a dialog, following
// the dialog, and gone again; and what it refuses to show.

#include "EditReadersTestIds.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"

#include "owl/Dialog.h"
#include "owl/Edit.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The balloon tooltips of this thread, shown or not.
std::vector<HWND> Balloons()
{
    std::vector<HWND> found;
    for (HWND window : testing_support::ThreadWindows(GetCurrentThreadId())) {
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        // Ordinary tooltips share the window class with balloons; only this style tells them
        // apart.
        const bool balloon = (GetWindowLongA(window, GWL_STYLE) & TTS_BALLOON) != 0;
        if (std::string(name) == "tooltips_class32" && balloon)
            found.push_back(window);
    }
    return found;
}

RECT WindowRect(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

// Gives each test a visible dialog with an edit field to point at, and removes the balloon
// afterwards. The balloon is reached through static calls, not through an object the fixture
// holds.
class BalloonTips : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dialog.Create());
        // A fixed starting position, from which the test that moves the dialog works out its
        // distances.
        SetWindowPos(Dialog, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Dialog.Show(SW_SHOW);
    }

    // A balloon left over would be counted by Balloons() in the next test on this thread.
    void TearDown() override { CXBalloonMsg::Destroy(); }

    void ShowAtField(const char* text = "Integer expected")
    {
        CXBalloonMsg::Show("Persistence Time", text, Field, Dialog, GetModuleHandleA(nullptr),
                           TTI_ERROR, true, 0, nullptr, CXBalloonMsg::TrackParent);
    }

    // Must be declared before Field, which takes it as its parent and so has to be built after it
    // and destroyed before it.
    owl::TDialog Dialog{nullptr, IDD_ERT_FIELDS};
    owl::TEdit Field{&Dialog, IDE_ERT_FIELD};
};

} // namespace

TEST_F(BalloonTips, ShownAtTheControlAndGoneAgain)
{
    ShowAtField();
    std::vector<HWND> shown = Balloons();
    ASSERT_EQ(shown.size(), 1u);
    const HWND tip = shown[0];
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(GetWindow(tip, GW_OWNER), Dialog.GetHandle());
    EXPECT_TRUE(GetWindowLongA(tip, GWL_STYLE) & TTS_CLOSE);

    wchar_t text[64] = {};
    TTTOOLINFOW tool = {};
    // This size leaves out the structure's last member, so older versions of the common controls
    // accept it as well.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = Dialog;
    // The window and this id together name the tool; the balloon is registered under the field's
    // handle.
    tool.uId = reinterpret_cast<UINT_PTR>(Field.GetHandle());
    tool.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, std::size(text), LPARAM(&tool));
    EXPECT_STREQ(text, L"Integer expected");

    // The stem points into the field, so the balloon stands near it.
    const RECT field = WindowRect(Field);
    const RECT balloon = WindowRect(tip);
    // The two checks together say that balloon and field overlap horizontally; nothing is asked
    // about the vertical position.
    EXPECT_LT(balloon.left, field.right);
    EXPECT_GT(balloon.right, field.left);

    // It follows the dialog.
    SetWindowPos(Dialog, nullptr, 160, 130, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const RECT moved = WindowRect(tip);
    // The dialog went from (100, 100) to (160, 130), so the balloon must have moved by 60 and 30.
    EXPECT_EQ(moved.left - balloon.left, 60);
    EXPECT_EQ(moved.top - balloon.top, 30);

    CXBalloonMsg::Destroy();
    // The window must be destroyed, not merely hidden.
    EXPECT_FALSE(IsWindow(tip));
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(BalloonTips, OneAtATimeAndGoneWhenTheUserTypes)
{
    ShowAtField("first");
    ShowAtField("second");
    // The second call replaces the first balloon instead of adding another.
    ASSERT_EQ(Balloons().size(), 1u);

    // Sent straight to the field's window procedure, so the test does not depend on the field
    // having the keyboard focus.
    SendMessageA(Field, WM_KEYDOWN, 'A', 1);
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(BalloonTips, GoneWithTheDialog)
{
    ShowAtField();
    ASSERT_EQ(Balloons().size(), 1u);
    Dialog.Destroy();
    EXPECT_TRUE(Balloons().empty());
    // The balloon went with the dialog, so this call has nothing left to remove and must cope with
    // that; TearDown then makes the same call again.
    CXBalloonMsg::Destroy();
}

TEST_F(BalloonTips, GoneWhenItTimesOut)
{
    // The last argument is the time-out in seconds.
    CXBalloonMsg::Show("Title", "Text", Field, Dialog, nullptr, TTI_INFO, true, 1);
    ASSERT_EQ(Balloons().size(), 1u);
    const DWORD start = GetTickCount();
    // Gives up after five seconds so that a balloon that stays fails the test instead of hanging
    // it. The unsigned difference stays right even if the tick count wraps to 0 meanwhile.
    while (!Balloons().empty() && GetTickCount() - start < 5000) {
        // Timer messages arrive only while messages are dispatched, so sleeping alone would never
        // let the time-out act.
        testing_support::Pump();
        Sleep(10);
    }
    EXPECT_TRUE(Balloons().empty());
}

TEST_F(BalloonTips, NothingWithoutTextOrWindows)
{
    BalloonRecorder recorded;
    const HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
    // Leaves a handle that is not null but no longer names a window, a case a plain null check
    // would miss.
    DestroyWindow(gone);
    CXBalloonMsg::Show("Title", nullptr, Field, Dialog, nullptr);
    CXBalloonMsg::Show("Title", "", Field, Dialog, nullptr);
    CXBalloonMsg::Show("Title", "Text", nullptr, Dialog, nullptr);
    CXBalloonMsg::Show("Title", "Text", Field, gone, nullptr);
    // A null text, an empty text, a null control and a destroyed parent are each dropped before
    // anything is recorded.
    EXPECT_TRUE(recorded.Calls().empty());

    CXBalloonMsg::Show(nullptr, "Text", Field, Dialog, nullptr, TTI_WARNING, false, 5);
    ASSERT_EQ(recorded.Calls().size(), 1u);
    const TBalloonCall& call = recorded.Calls()[0];
    // A missing title does not stop the balloon, unlike a missing text; it is passed on as an
    // empty string.
    EXPECT_EQ(call.Title, L"");
    EXPECT_EQ(call.Text, L"Text");
    EXPECT_EQ(call.Icon, UINT(TTI_WARNING));
    EXPECT_FALSE(call.CloseButton);
    EXPECT_EQ(call.TimeOutSeconds, 5u);
    EXPECT_EQ(call.Flags, 0u);
    EXPECT_TRUE(Balloons().empty()) << "recorded, not shown";
}
