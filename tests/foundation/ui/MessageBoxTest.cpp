#include "foundation/ui/MessageBox.h"

#include "project/MMIProject.h"
#include "resources/foundation/StringIds.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/MouseHolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A plain top-level window of a given size, destroyed with the object.
class TestWindow {
  public:
    TestWindow(const char* title, int x, int y, int width, int height)
    {
        Handle = CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE, x, y, width, height,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~TestWindow() { DestroyWindow(Handle); }
    HWND Handle;

    RECT Rect() const
    {
        RECT rect;
        GetWindowRect(Handle, &rect);
        return rect;
    }
};

} // namespace

TEST(MessageBoxes, AreSystemModalAndInTheForeground)
{
    MessageBoxRecorder boxes({IDNO});
    EXPECT_EQ(ShowMessageBox(nullptr, "Text", "Caption", MB_YESNO | MB_TASKMODAL), IDNO);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const TMessageBoxCall& call = boxes.Calls()[0];
    EXPECT_EQ(call.Text, L"Text");
    EXPECT_EQ(call.Caption, L"Caption");
    EXPECT_EQ(call.Flags, UINT(MB_YESNO | MB_SYSTEMMODAL | MB_SETFOREGROUND));
}

// Every way of showing a box lets go of a mouse that a press holds before
// the box is up, whether the test hook answers it or the system shows it.
TEST(MessageBoxes, LetGoOfTheMouseBeforeTheyShow)
{
    const struct {
        const char* Name;
        int (*Show)();
    } ways[] = {
        {"8-bit", [] { return ShowMessageBox(nullptr, "Text", "Caption", MB_OK); }},
        {"wide", [] { return ShowMessageBoxW(nullptr, L"Text", L"Caption", MB_OK); }},
        {"default language",
         [] { return MessageBoxDefaultLanguage(nullptr, "Text", "Caption", MB_OK); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        const testing_support::MouseHolder press;
        bool heldWhileShown = true;
        MessageBoxRecorder boxes({}, [&press, &heldWhileShown](const TMessageBoxCall&) {
            heldWhileShown = press.Holds();
        });
        way.Show();
        EXPECT_EQ(boxes.Calls().size(), 1u);
        EXPECT_FALSE(heldWhileShown);
    }
}

TEST(MessageBoxes, IdFormsLoadTheirTexts)
{
    MessageBoxRecorder boxes;
    ShowMessageBoxIds(nullptr, IDS_NOT_IMPLEMENTED, IDS_PRODUCT_NAME, MB_OK);
    ShowMessageBoxTextId(nullptr, IDS_NOT_IMPLEMENTED, "Caption", MB_OK);
    ShowMessageBoxCaptionId(nullptr, "Text", IDS_PRODUCT_NAME, MB_OK);
    ShowMessageBoxWIds(nullptr, IDS_NOT_IMPLEMENTED, IDS_PRODUCT_NAME, MB_OK);
    ShowMessageBoxWTextId(nullptr, IDS_NOT_IMPLEMENTED, L"Caption", MB_OK);
    ShowMessageBoxWCaptionId(nullptr, L"Text", IDS_PRODUCT_NAME, MB_OK);
    ShowNotImplemented(nullptr);
    const std::pair<std::wstring, std::wstring> expected[] = {
        {L"Not Implemented", L"Daskel"}, {L"Not Implemented", L"Caption"}, {L"Text", L"Daskel"},
        {L"Not Implemented", L"Daskel"}, {L"Not Implemented", L"Caption"}, {L"Text", L"Daskel"},
        {L"Not Implemented", L"Daskel"},
    };
    ASSERT_EQ(boxes.Calls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(boxes.Calls()[i].Text, expected[i].first) << i;
        EXPECT_EQ(boxes.Calls()[i].Caption, expected[i].second) << i;
    }
    EXPECT_TRUE(boxes.Calls().back().Flags & MB_ICONEXCLAMATION);
}

TEST(MessageBoxes, PlainBoxKeepsItsStyle)
{
    MessageBoxRecorder boxes;
    MessageBoxDefaultLanguage(nullptr, "Text", "Caption", MB_OKCANCEL | MB_TASKMODAL);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Flags, UINT(MB_OKCANCEL | MB_TASKMODAL));
    EXPECT_EQ(boxes.Calls()[0].Owner, nullptr);
}

TEST(PopupPlacement, ByTheProjectOption)
{
    struct Case {
        const char* what;
        RECT option;
        POINT topLeft;
    };
    // The popup is 200 x 90; the reference window spans (100,100)-(700,400).
    const Case cases[] = {
        {"unset", {0, 0, 0, 0}, {5, 6}},
        {"over the reference window", {-1, -1, -1, -1}, {400 - 100, 250 - 30}},
        {"all monitors", {-2, -2, -2, -2}, {960 - 100, 540 - 45}},
        {"one monitor", {0, 0, 800, 600}, {400 - 100, 300 - 45}},
        {"one monitor, corners swapped", {0, 600, 800, 0}, {400 - 100, 300 - 45}},
    };
    TestWindow reference("reference", 100, 100, 600, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMMIProject project;
        project.DialogCentring.SetCorners(c.option.left, c.option.top, c.option.right,
                                          c.option.bottom);
        TestWindow popup("popup", 5, 6, 200, 90);
        CentreWindowByOption(popup.Handle, reference.Handle);
        const RECT placed = popup.Rect();
        EXPECT_EQ(placed.left, c.topLeft.x);
        EXPECT_EQ(placed.top, c.topLeft.y);
        EXPECT_EQ(placed.right - placed.left, 200) << "the size stays";
    }
}

TEST(PopupPlacement, NothingWithoutAProject)
{
    TestWindow reference("reference", 100, 100, 600, 300);
    TestWindow popup("popup", 5, 6, 200, 90);
    CentreWindowByOption(popup.Handle, reference.Handle);
    EXPECT_EQ(popup.Rect().left, 5);
}

namespace {

// The foreground window when the thread's next window activates, seen by a
// hook on the thread. The placement of a box asks for it then too, so a test
// can tell a box placed over another program's window (the tests of other
// programs share the desktop and may take the foreground at any time) from
// one placed wrongly.
class ForegroundAtActivation {
  public:
    ForegroundAtActivation()
        : Hook(SetWindowsHookExA(WH_CBT, &Record, nullptr, GetCurrentThreadId()))
    {
        Seen = nullptr;
        Recorded = false;
    }
    ~ForegroundAtActivation() { UnhookWindowsHookEx(Hook); }
    ForegroundAtActivation(const ForegroundAtActivation&) = delete;
    ForegroundAtActivation& operator=(const ForegroundAtActivation&) = delete;

    HWND Window() const { return Seen; }

  private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_ACTIVATE && !Recorded) {
            Seen = GetForegroundWindow();
            Recorded = true;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline HWND Seen = nullptr;
    static inline bool Recorded = false;
    HHOOK Hook;
};

struct TShownBox {
    RECT Place = {};
    HWND ForegroundWhenActivated = nullptr;
};

// Shows a real box with the given owner and answers where it appeared. The
// box is modal: it is measured and closed from its own loop once shown.
TShownBox ShowRealBox(HWND owner)
{
    const std::string caption = "Placement " + std::to_string(GetCurrentProcessId());
    TShownBox shown;
    const testing_support::WhenShown measure(caption, [&](HWND box) {
        GetWindowRect(box, &shown.Place);
        SendMessageA(box, WM_COMMAND, IDOK, 0);
    });
    const ForegroundAtActivation foreground;
    SetMessageBoxTestHook(nullptr);
    ShowMessageBox(owner, "Where am I?", caption.c_str(), MB_OK);
    InstallUnexpectedMessageBoxHook();
    EXPECT_TRUE(measure.Done());
    shown.ForegroundWhenActivated = foreground.Window();
    return shown;
}

} // namespace

// A box is shown until the reference window was still in the foreground when
// the box activated; that box must stand over it.
TEST(PopupPlacement, RealMessageBoxIsPlacedOverTheForegroundWindow)
{
    TMMIProject project;
    project.DialogCentring.SetCorners(-1, -1, -1, -1);
    TestWindow reference("reference", 100, 100, 600, 300);
    bool overReference = false;
    for (int attempt = 0; attempt < 20 && !overReference; ++attempt) {
        SetForegroundWindow(reference.Handle);
        const TShownBox shown = ShowRealBox(reference.Handle);
        overReference = shown.ForegroundWhenActivated == reference.Handle;
        if (overReference) {
            const RECT& box = shown.Place;
            EXPECT_EQ(box.left, 400 - (box.right - box.left) / 2);
            EXPECT_EQ(box.top, 250 - (box.bottom - box.top) / 3);
        }
    }
    EXPECT_TRUE(overReference) << "other programs kept the foreground";
}

// The title is this process's own, as other programs' tests run beside.
TEST(PopupPlacement, WindowFoundByTitleIsPlaced)
{
    TMMIProject project;
    project.DialogCentring.SetCorners(0, 0, 800, 600);
    const std::string title = "Export Window As " + std::to_string(GetCurrentProcessId());
    TestWindow dialog(title.c_str(), 5, 6, 200, 90);
    CentreWindowByTitle(nullptr, title.c_str());
    EXPECT_EQ(dialog.Rect().left, 300);
    EXPECT_EQ(dialog.Rect().top, 300 - 45);
}

// The search keeps looking for a quarter second, then gives up: a busy
// machine stretches the quarter second, never to ten seconds.
TEST(PopupPlacement, SearchByTitleGivesUpAfterAQuarterSecond)
{
    TMMIProject project;
    const DWORD start = GetTickCount();
    CentreWindowByTitleW(nullptr, L"No window has this title");
    const DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 240u);
    EXPECT_LT(waited, 10000u);
}
