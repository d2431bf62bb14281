#include "foundation/ui/MessageBox.h"

#include "project/MMIProject.h"
#include "resources/foundation/StringIds.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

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

// Dispatches messages until the thread has ended, so that it can move
// windows of this thread.
void PumpUntilDone(std::thread& worker, const std::atomic<bool>& done)
{
    while (!done) {
        testing_support::Pump();
        Sleep(5);
    }
    worker.join();
}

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

// Shows a real box with the given owner and answers where it appeared; a
// worker notes its rectangle and closes it, since the box is modal.
bool ShowRealBox(HWND owner, RECT& box)
{
    const std::string caption = "Placement " + std::to_string(GetCurrentProcessId());
    std::atomic<bool> found = false;
    std::thread closer([&, uiThread = GetCurrentThreadId()] {
        for (int i = 0; i < 400 && !found; ++i) {
            if (HWND window = testing_support::FindThreadWindow(uiThread, caption.c_str());
                window != nullptr) {
                Sleep(50);
                GetWindowRect(window, &box);
                found = true;
                PostMessageA(window, WM_COMMAND, IDOK, 0);
            }
            Sleep(10);
        }
    });
    SetMessageBoxTestHook(nullptr);
    ShowMessageBox(owner, "Where am I?", caption.c_str(), MB_OK);
    InstallUnexpectedMessageBoxHook();
    closer.join();
    return found;
}

} // namespace

// The tests of other programs share the desktop and may take the foreground
// while the box opens, so the box is shown a few times until the reference
// window was in the foreground when it activated.
TEST(PopupPlacement, RealMessageBoxIsPlacedOverTheForegroundWindow)
{
    TMMIProject project;
    project.DialogCentring.SetCorners(-1, -1, -1, -1);
    TestWindow reference("reference", 100, 100, 600, 300);
    RECT box = {};
    bool placed = false;
    for (int attempt = 0; attempt < 5 && !placed; ++attempt) {
        SetForegroundWindow(reference.Handle);
        ASSERT_TRUE(ShowRealBox(reference.Handle, box));
        placed = box.left == 400 - (box.right - box.left) / 2
            && box.top == 250 - (box.bottom - box.top) / 3;
    }
    EXPECT_TRUE(placed) << "last box at " << box.left << "," << box.top;
}

TEST(PopupPlacement, WindowFoundByTitleIsPlaced)
{
    TMMIProject project;
    project.DialogCentring.SetCorners(0, 0, 800, 600);
    std::atomic<bool> done = false;
    std::thread placer([&] {
        CentreWindowByTitle(nullptr, "Export Window As");
        done = true;
    });
    Sleep(30);
    TestWindow dialog("Export Window As", 5, 6, 200, 90);
    PumpUntilDone(placer, done);
    EXPECT_EQ(dialog.Rect().left, 300);
    EXPECT_EQ(dialog.Rect().top, 300 - 45);
}

TEST(PopupPlacement, SearchByTitleGivesUpAfterAQuarterSecond)
{
    TMMIProject project;
    const DWORD start = GetTickCount();
    CentreWindowByTitleW(nullptr, L"No window has this title");
    const DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited, 240u);
    EXPECT_LT(waited, 1000u);
}
