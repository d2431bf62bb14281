// The draw window's in-place text entry, driven through the real label
// input box: where the new label lands, what it records, the accelerators
// while the box is open and after, a click of the Text tool while an entry
// is open, the mouse let go before the box opens; the selection picture of
// the timer; and the mouse messages the window's controls relay to it.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPen.h"
#include "resources/ui/LabelInputIds.h"
#include "shapes/MMIBitmap.h"

#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::FindThreadWindowWithControl;
using testing_support::PressKey;
using testing_support::WhenShown;

using Labels = std::vector<std::string>;

HWND ShownLabelBox()
{
    return FindThreadWindowWithControl(GetCurrentThreadId(), IDE_LABEL_INPUT_TEXT);
}

HWND EntryEdit(HWND box) { return GetDlgItem(box, IDE_LABEL_INPUT_TEXT); }

class TextEntryTest : public editor_testing::DrawWindowTest {
  protected:
    // A shown window with the Text tool, its text pen as high as given.
    std::unique_ptr<TConDrawWindow> MakeTextWindow(int id, int textHeight = 16)
    {
        Frame.TextPen->SetHeight(textHeight);
        auto window = MakeWindow(id);
        window->SetTool(CM_TOOL_TEXT);
        Frame.Recorded.clear();
        return window;
    }
    // A press of the Text tool at the logical point; the action runs on the
    // box once it shows, inside the press.
    static void EnterText(TConDrawWindow& window, TMMIPoint at, std::function<void(HWND)> action)
    {
        WhenShown driving("label input box", ShownLabelBox, std::move(action));
        window.OnMouseDown(&at, 0);
        EXPECT_TRUE(driving.Done()) << "the box was not shown";
    }
    static TMMILabel* OnlyLabel(const TConDrawWindow& window)
    {
        const std::vector<TGraphic*> contents = ContentsOf(window);
        return contents.size() == 1 ? dynamic_cast<TMMILabel*>(contents[0]) : nullptr;
    }
};

} // namespace

// At 200 % in a scrolled view the box is twice the text pen's height (with
// its margin and frame) and the new label starts exactly where the box
// stood.
TEST_F(TextEntryTest, ZoomedEntryLandsUnderItsBox)
{
    const auto window = MakeTextWindow(1, 20);
    TGraphSpace* space = window->GetGraphSpace();
    space->SetZoom(200, 200);
    TMMIPoint scrolled(10, 6);
    space->MoveWindowTo(&scrolled);
    RECT box = {};
    EnterText(*window, {60, 40}, [&box](HWND shown) {
        GetWindowRect(shown, &box);
        SetWindowTextW(EntryEdit(shown), L"Pump");
        PressKey(EntryEdit(shown), VK_RETURN, '\r');
    });

    TMMILabel* label = OnlyLabel(*window);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->GetWideText(), L"Pump");
    POINT boxCorner = {box.left, box.top};
    ScreenToClient(window->GetHandle(), &boxCorner);
    TMMIPoint labelCorner;
    space->LogicalToDevice(&label->FirstCorner(), labelCorner);
    EXPECT_EQ(labelCorner.X, boxCorner.x);
    EXPECT_EQ(labelCorner.Y, boxCorner.y);

    const int boxHeight = 2 * 20 + 4;
    EXPECT_EQ(box.bottom - box.top, boxHeight + 8);
    EXPECT_EQ(box.right - box.left, 300);
    const TMMIPoint click(60, 40);
    TMMIPoint clickDevice;
    space->LogicalToDevice(&click, clickDevice);
    EXPECT_EQ(boxCorner.x, clickDevice.X);
    EXPECT_EQ(boxCorner.y, clickDevice.Y + 10 - boxHeight);
}

// Whatever the box ends with, the entry is over: the accelerators, off
// while the box is open, are on again and the shared buffer is empty. Only
// typed text that was accepted becomes a label, with one "Add Text" step,
// and is not left selected.
TEST_F(TextEntryTest, OnlyAcceptedTextBecomesALabelWithOneStep)
{
    struct Case {
        const char* Name;
        std::wstring Typed;
        bool Accept;
        std::wstring Label;
    };
    const Case cases[] = {
        {"text", L"Pump 2", true, L"Pump 2"},
        {"255 characters and no more", std::wstring(300, L'x'), true, std::wstring(255, L'x')},
        {"empty", L"", true, L""},
        {"cancelled", L"Tank", false, L""},
    };
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto window = MakeTextWindow(id++);
        bool typingWhileOpen = false;
        bool acceleratorsWhileOpen = true;
        EnterText(*window, {40, 50}, [&](HWND shown) {
            typingWhileOpen = window->IsTypingText();
            acceleratorsWhileOpen = Frame.AcceleratorsEnabled;
            SendMessageW(EntryEdit(shown), EM_REPLACESEL, FALSE, LPARAM(c.Typed.c_str()));
            if (c.Accept)
                PressKey(EntryEdit(shown), VK_RETURN, '\r');
            else
                testing_support::Press(shown, IDCANCEL);
        });
        EXPECT_TRUE(typingWhileOpen);
        EXPECT_FALSE(acceleratorsWhileOpen);
        EXPECT_TRUE(Frame.AcceleratorsEnabled);
        EXPECT_FALSE(window->IsTypingText());
        EXPECT_EQ(gTextEntryBuffer[0], L'\0');
        EXPECT_EQ(ShownLabelBox(), nullptr);
        EXPECT_TRUE(SelectionOf(*window).empty());
        if (c.Label.empty()) {
            EXPECT_TRUE(ContentsOf(*window).empty());
            EXPECT_EQ(Frame.Recorded, Labels{});
            EXPECT_EQ(window->IsModified(), 0);
        } else {
            TMMILabel* label = OnlyLabel(*window);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(std::wstring(label->GetWideText()), c.Label);
            EXPECT_EQ(Frame.Recorded, Labels{"Add Text"});
            EXPECT_NE(window->IsModified(), 0);
        }
    }
}

// A click of the Text tool while an entry is open finishes that entry,
// with what was typed, where its box was, and opens no second box.
TEST_F(TextEntryTest, TextToolClickWhileAnEntryIsOpenFinishesItAndOpensNone)
{
    const auto window = MakeTextWindow(1);
    RECT box = {};
    bool typingAfterClick = true;
    EnterText(*window, {30, 40}, [&](HWND shown) {
        GetWindowRect(shown, &box);
        SetWindowTextW(EntryEdit(shown), L"Valve");
        TMMIPoint elsewhere(200, 150);
        window->OnMouseDown(&elsewhere, 0);
        typingAfterClick = window->IsTypingText();
    });
    EXPECT_FALSE(typingAfterClick);
    EXPECT_EQ(ShownLabelBox(), nullptr);
    TMMILabel* label = OnlyLabel(*window);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->GetWideText(), L"Valve");
    POINT boxCorner = {box.left, box.top};
    ScreenToClient(window->GetHandle(), &boxCorner);
    EXPECT_EQ(label->FirstCorner().X, boxCorner.x);
    EXPECT_EQ(label->FirstCorner().Y, boxCorner.y);
    EXPECT_EQ(Frame.Recorded, Labels{"Add Text"});
    EXPECT_TRUE(Frame.AcceleratorsEnabled);
}

// The Text tool's press, the window's own, lets go of the mouse before its
// box opens: while the box is up the window holds no press, and after the
// box, however it ended, none either, and the frame's keys are back.
TEST_F(TextEntryTest, ThePressLetsGoOfTheMouseBeforeTheBoxOpens)
{
    int id = 1;
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        const auto window = MakeWindow(id++, [](TWindowProperties& p) { p.ShowScrollBars = 1; });
        window->SetTool(CM_TOOL_TEXT);
        const HWND handle = window->GetHandle();
        bool heldWhileOpen = true;
        {
            WhenShown driving("label input box", ShownLabelBox, [&](HWND shown) {
                heldWhileOpen = window->IsCaptured() || GetCapture() == handle;
                SetWindowTextW(EntryEdit(shown), L"A1");
                if (accept)
                    PressKey(EntryEdit(shown), VK_RETURN, '\r');
                else
                    testing_support::Press(shown, IDCANCEL);
            });
            SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 50));
            EXPECT_TRUE(driving.Done()) << "the box was not shown";
        }
        EXPECT_FALSE(heldWhileOpen);
        EXPECT_FALSE(window->IsCaptured());
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_TRUE(Frame.AcceleratorsEnabled);
        EXPECT_EQ(ContentsOf(*window).size(), accept ? 1u : 0u);
    }
}

// A timer message makes a picture of the selection the feedback object: a
// bitmap over the selection's bounds, one unit larger, drawn inverted, with
// the finger cursor.
TEST_F(TextEntryTest, TimerMakesAPictureOfTheSelectionTheFeedback)
{
    const auto window = MakeWindow(1);
    Select(*window, AddRectangles(*window, 2));
    SendMessageA(window->GetHandle(), WM_TIMER, 7, 0);
    const auto* picture = dynamic_cast<const TMMIBitmap*>(window->GetFeedback());
    ASSERT_NE(picture, nullptr);
    const std::vector<int> corners = {picture->FirstCorner().X, picture->FirstCorner().Y,
                                      picture->SecondCorner().X, picture->SecondCorner().Y};
    EXPECT_EQ(corners, (std::vector<int>{5, 5, 31, 21}));
    ASSERT_NE(picture->GetPen(), nullptr);
    EXPECT_EQ(picture->GetPen()->GetRop(), 8);
    EXPECT_EQ(window->GetCursorId(), 14);
}

// Relayed from a control, a press selects as on the window itself (the
// press holds the mouse until the release, queued here, arrives), and a
// double click opens the attribute editor.
TEST_F(TextEntryTest, RelayedMouseMessagesActAsTheWindowsOwn)
{
    const auto window = MakeWindow(1);
    const std::vector<TGraphic*> rectangles = AddRectangles(*window, 1);
    PostMessageA(window->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(12, 9));
    window->RelayMouseMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 9));
    EXPECT_EQ(SelectionOf(*window), rectangles);
    EXPECT_FALSE(window->IsCaptured());

    window->RelayMouseMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(12, 9));
    EXPECT_EQ(Frame.AttributeEditorCommands, 1);
}
