#include "foundation/ui/MessageBox.h"

#include "owl/BoxText.h"
#include "owl/TextInk.h"
#include "project/MMIProject.h"
#include "resources/foundation/StringIds.h"
#include "support/DialogDriving.h"
#include "support/MemoryCanvas.h"
#include "support/MessageBoxRecorder.h"
#include "support/MouseHolder.h"
#include "support/TextsShownWhole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

namespace {

// The box the thread shows, found among the thread's own windows.
HWND BoxOfThisThread()
{
    for (const HWND window : testing_support::ThreadWindows(GetCurrentThreadId())) {
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::strcmp(name, "#32770") == 0 && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// Where a real box stood once shown, with its text's label and buttons.
struct TBoxLayout {
    RECT Box = {};
    RECT Text = {};
    RECT WorkArea = {};
    std::vector<RECT> Buttons;
    std::optional<SIZE> TextOverflow;
    // Where the text's ink ends as laid out (drawn unclipped, wrapped as
    // the label wraps it) and as the label paints it within its client
    // area, in the label's client coordinates.
    SIZE LaidOutInk = {};
    SIZE PaintedInk = {};
};

// Where the label's own painting of its text ends: the column after the
// rightmost and the row after the lowest pixel of the text's colour, the
// label painted into a picture of its client area.
SIZE PaintedInkEnd(HWND label)
{
    RECT client = {};
    GetClientRect(label, &client);
    const testing_support::MemoryCanvas canvas(client.right, client.bottom);
    SendMessageW(label, WM_PRINTCLIENT, WPARAM(canvas.Context()), PRF_CLIENT);
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    SIZE end = {0, 0};
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (canvas.Pixel(x, y) == ink) {
                end.cx = std::max<LONG>(end.cx, x + 1);
                end.cy = y + 1;
            }
    return end;
}

// The box the call shows for real, measured and closed from its own loop.
TBoxLayout MeasureRealBox(const std::function<void()>& show)
{
    TBoxLayout layout;
    const testing_support::WhenShown measure("the thread's box", BoxOfThisThread, [&](HWND box) {
        GetWindowRect(box, &layout.Box);
        const HWND text = owl::BoxTextLabel(box);
        GetWindowRect(text, &layout.Text);
        layout.TextOverflow = testing_support::TextOverflow(text);
        layout.LaidOutInk = owl::TLabelText(text).InkEnd(owl::TextWrapWidth(text));
        layout.PaintedInk = PaintedInkEnd(text);
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char name[8] = {};
            GetClassNameA(child, name, sizeof name);
            if (lstrcmpiA(name, "Button") == 0 && IsWindowVisible(child))
                GetWindowRect(child, &layout.Buttons.emplace_back());
        }
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoA(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
        layout.WorkArea = monitor.rcWork;
        SendMessageA(box, WM_COMMAND, IDOK, 0);
    });
    SetMessageBoxTestHook(nullptr);
    show();
    InstallUnexpectedMessageBoxHook();
    EXPECT_TRUE(measure.Done());
    return layout;
}

// The box and its buttons lie inside the work area of the box's monitor.
void ExpectInsideTheWorkArea(const TBoxLayout& layout)
{
    const RECT& area = layout.WorkArea;
    for (const RECT& rect : {layout.Box, layout.Text}) {
        EXPECT_GE(rect.left, area.left);
        EXPECT_GE(rect.top, area.top);
        EXPECT_LE(rect.right, area.right);
        EXPECT_LE(rect.bottom, area.bottom);
    }
    EXPECT_FALSE(layout.Buttons.empty());
    for (const RECT& button : layout.Buttons) {
        EXPECT_GE(button.left, layout.Box.left);
        EXPECT_LE(button.right, layout.Box.right);
        EXPECT_GE(button.top, layout.Text.bottom) << "a button stands over the text";
        EXPECT_LE(button.bottom, layout.Box.bottom);
    }
}

} // namespace

// Boxes of texts that hold paths as long as a path may be, shown for real:
// each lies inside its monitor's work area, no wider than it, however wide
// the text would make it and wherever the project's option centres it (over
// a window at the screen's left edge, on a rectangle at its right edge), the
// kit's own boxes too; and each shows its whole text, a path broken over
// lines, the "?" that ends the archive's question too. The paths are of
// wide letters, so that each alone is wider than the screen, and of "f"s,
// whose ink reaches past their advance, so that one may end a line.
TEST(PopupPlacement, BoxesOfLongPathsStayInsideTheWorkAreaAndShowTheirWholeText)
{
    std::string wideName;
    while (wideName.size() < MAX_PATH - 1 - 3 - 4)
        wideName += wideName.size() % 7 == 6 ? 'f' : 'W';
    const std::string path = "C:\\" + wideName + ".UUI";
    const std::string zip = "C:\\" + wideName.substr(0, 240)
        + "\\PROJECT_ARCHIVE\\Plant.UUI_Archive_2025-03-05_09-07-03.zip";
    const std::string savedAs = "Project, including any modifications, saved as\n" + path
                                + "\n\nSubsequent modifications will be applied to this project.";
    const std::string saveFailed =
        "Project Save Failed. Please correct any problems and try again.\n\n" + path
        + "\nThe filename or extension is too long.";
    const std::string archived = "Project has been archived as:\n" + zip
                                 + "\n\nDo you want to open your file browser to this location?";
    const std::string shortArchived = "Project has been archived as:\nC:\\P\\PROJECT_ARCHIVE\\"
                                      "Plant.UUI_Archive_2025-03-05_09-07-03.zip\n\nDo you want "
                                      "to open your file browser to this location?";
    const TestWindow leftEdge("reference", 0, 100, 300, 200);
    const struct {
        const char* Name;
        RECT Option;
        std::function<void()> Show;
    } cases[] = {
        {"over a window at the left edge", {-1, -1, -1, -1},
         [&] { ShowMessageBox(leftEdge.Handle, savedAs.c_str(), "Save As Complete", MB_OK); }},
        {"on a rectangle at the right edge", {1500, 0, 1920, 1080},
         [&] {
             ShowMessageBox(nullptr, saveFailed.c_str(), "Project Save Failed",
                            MB_OK | MB_ICONSTOP);
         }},
        {"where the system puts it", {0, 0, 0, 0},
         [&] {
             ShowMessageBox(nullptr, archived.c_str(), "Project Archived",
                            MB_YESNO | MB_ICONQUESTION);
         }},
        {"a short archive path", {0, 0, 0, 0},
         [&] {
             ShowMessageBox(nullptr, shortArchived.c_str(), "Project Archived",
                            MB_YESNO | MB_ICONQUESTION);
         }},
        {"the kit's own box", {0, 0, 0, 0},
         [&] { owl::ShowBox(nullptr, savedAs.c_str(), "Validator Error", MB_OK); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMMIProject project;
        project.DialogCentring.SetCorners(c.Option.left, c.Option.top, c.Option.right,
                                          c.Option.bottom);
        SetForegroundWindow(leftEdge.Handle);
        const TBoxLayout layout = MeasureRealBox(c.Show);
        ExpectInsideTheWorkArea(layout);
        ASSERT_TRUE(layout.TextOverflow.has_value());
        EXPECT_EQ(layout.TextOverflow->cx, 0) << "the text is cut on the right";
        EXPECT_EQ(layout.TextOverflow->cy, 0) << "the text is cut at the bottom";
        const RECT& label = layout.Text;
        EXPECT_LE(layout.LaidOutInk.cx, label.right - label.left) << "a glyph is cut on the right";
        EXPECT_LE(layout.LaidOutInk.cy, label.bottom - label.top) << "a line is cut at the bottom";
        EXPECT_EQ(layout.PaintedInk.cx, layout.LaidOutInk.cx) << "the label paints another text";
        EXPECT_EQ(layout.PaintedInk.cy, layout.LaidOutInk.cy) << "the label paints another text";
    }
}

// A text of more lines than the screen holds makes a box as tall as the work
// area, not taller, whose text starts at its top and whose buttons show.
TEST(PopupPlacement, BoxTallerThanTheWorkAreaKeepsItsButtonsInView)
{
    std::string lines;
    for (int line = 1; line <= 200; ++line)
        lines += "Line " + std::to_string(line) + " of a list longer than the screen\n";
    TMMIProject project;
    const TBoxLayout layout =
        MeasureRealBox([&] { ShowMessageBox(nullptr, lines.c_str(), "Many Lines", MB_OKCANCEL); });
    ExpectInsideTheWorkArea(layout);
    EXPECT_EQ(layout.Box.bottom - layout.Box.top, layout.WorkArea.bottom - layout.WorkArea.top);
    EXPECT_LT(layout.Text.top - layout.Box.top, 100) << "the text starts at the box's top";
}
