// The tool palette: its size and buttons, which presses reach the frame, the
// numbers under the buttons, the close box, the colour rebuild, and its
// places on the screen.

#include "app/ToolBar.h"

#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIPoint.h"
#include "graphics/model/TextPen.h"
#include "owl/Button.h"
#include "resources/TypeIds.h"
#include "shapes/MMIBitmap.h"
#include "shapes/PictureWalk.h"
#include "support/ActiveWindowFrame.h"
#include "support/LabelTexts.h"
#include "support/MessageBoxRecorder.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::AnsiLabelText;
using testing_support::DrawnLabelText;
using testing_support::WindowPropertiesFor;

namespace {

// A main frame of the test's own: it records the commands it is sent and
// offers the draw window the test makes active.
class RecordingFrame : public owl::TFrameWindow, public testing_support::ActiveWindowFrame {
  public:
    RecordingFrame(int x = 100, int y = 100) : TFrameWindow(nullptr, "ToolBarTestFrame")
    {
        Attr().Style = WS_POPUP | WS_CAPTION;
        Attr().X = x;
        Attr().Y = y;
        Attr().W = 400;
        Attr().H = 300;
        SetEditorFrame(this);
    }
    ~RecordingFrame() override
    {
        SetEditorFrame(nullptr);
        Destroy();
    }

    std::vector<int> Commands;

  protected:
    LRESULT DefaultProcessing(const owl::TEventInfo& info) override
    {
        if (info.Message == WM_COMMAND)
            Commands.push_back(LOWORD(info.WParam));
        return TFrameWindow::DefaultProcessing(info);
    }
};

// A draw window of a web page.
class UrlWindow : public TConDrawWindow {
  public:
    UrlWindow() : TConDrawWindow(nullptr, WindowPropertiesFor(L"Web", 1).get()) {}
    int IsA() const override { return TypeId::TURLWindow; }
};

// Counts its repaints.
class CountingToolBar : public TToolBar {
  public:
    using TToolBar::TToolBar;
    void Paint(TPort* port, TMathRect* update) override
    {
        ++Paints;
        TToolBar::Paint(port, update);
    }
    int Paints = 0;
};

// The frame with its palette, both made.
struct Palette {
    explicit Palette(int frameX = 100, int frameY = 100) : Frame(frameX, frameY)
    {
        EXPECT_TRUE(Frame.Create());
        EXPECT_TRUE(Tools.IsWindow());
    }
    ~Palette() { Tools.Destroy(); }

    // The middle of a button, as a mouse message's point.
    LPARAM Middle(int index) const
    {
        const TMMIBitmap* button = Tools.GetButton(index);
        return MAKELPARAM((button->Left() + button->Right()) / 2,
                          (button->Top() + button->Bottom()) / 2);
    }
    // A press and release at the middle of a button.
    void Press(int index)
    {
        SendMessageA(Tools.GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, Middle(index));
        SendMessageA(Tools.GetHandle(), WM_LBUTTONUP, 0, Middle(index));
    }

    RecordingFrame Frame;
    CountingToolBar Tools{&Frame};
};

RECT WindowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

} // namespace

TEST(ToolBar, IsACaptionedPaletteOfItsOwnSize)
{
    Palette palette;
    const RECT placed = WindowRect(palette.Tools.GetHandle());
    EXPECT_EQ(placed.right - placed.left, 16 * GetSystemMetrics(SM_CXBORDER) + 200);
    EXPECT_EQ(placed.bottom - placed.top,
              GetSystemMetrics(SM_CYCAPTION) + 10 * GetSystemMetrics(SM_CXBORDER) + 129);
    EXPECT_EQ(palette.Tools.GetCaption(), "Tools");
    EXPECT_EQ(GetWindowLongA(palette.Tools.GetHandle(), GWL_STYLE) & 0xFFFF0000u, 0x94C80000u);
}

// Rows of eight, eight and two, each button over its left neighbour by 3
// pixels, each row 4 pixels under the one before; every picture is loaded.
TEST(ToolBar, LaysOutEighteenButtonsInRows)
{
    Palette palette;
    const TToolBar& tools = palette.Tools;
    ASSERT_EQ(tools.GetButtonCount(), 18);
    const std::vector<int> commands = {301, 303, 302, 304, 305, 306, 307, 308, 310,
                                       311, 315, 317, 313, 318, 319, 320, 321, 322};
    const TMMIBitmap* first = tools.GetButton(0);
    EXPECT_EQ(first->Left(), 0);
    EXPECT_EQ(first->Top(), 2);
    for (int index = 0; index < 18; ++index) {
        const TMMIBitmap* button = tools.GetButton(index);
        EXPECT_EQ(tools.GetButtonCommand(index), commands[index]) << index;
        EXPECT_TRUE(button->HasImage()) << index;
        EXPECT_GT(button->Width(), 3) << index;
        if (index == 0)
            continue;
        const TMMIBitmap* previous = tools.GetButton(index - 1);
        if (index == 8 || index == 16) {
            EXPECT_EQ(button->Left(), first->Left() - 3) << index;
            EXPECT_EQ(button->Top(), previous->Bottom() + 4) << index;
        } else {
            EXPECT_EQ(button->Left(), previous->Right() - 3) << index;
            EXPECT_EQ(button->Top(), previous->Top()) << index;
        }
    }
    // The buttons stay above the numbers.
    EXPECT_LT(tools.GetButton(17)->Bottom(), 87);
}

// Only a press on another tool's button while a draw window takes graphics
// sends the frame that tool's command.
TEST(ToolBar, SendsTheCommandOfAnotherToolOnly)
{
    Palette palette;
    TConDrawWindow drawing(nullptr, WindowPropertiesFor(L"Drawing", 1).get());
    palette.Tools.SelectTool(301);

    palette.Press(2);
    EXPECT_TRUE(palette.Frame.Commands.empty()) << "no active draw window";

    palette.Frame.Active = &drawing;
    palette.Press(0);
    EXPECT_TRUE(palette.Frame.Commands.empty()) << "the selected button";
    palette.Press(2);
    palette.Press(17);
    EXPECT_EQ(palette.Frame.Commands, (std::vector<int>{302, 322}));
}

TEST(ToolBar, TellsThatURLWindowsTakeNoGraphics)
{
    Palette palette;
    UrlWindow web;
    palette.Frame.Active = &web;
    MessageBoxRecorder boxes;
    palette.Press(2);
    EXPECT_TRUE(palette.Frame.Commands.empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"No graphics may be added to URL Windows");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Toolbar");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
}

// A press that shows a box has ended when the box shows: the palette holds
// the mouse no longer, before the release or without it.
TEST(ToolBar, APressThatShowsABoxEndsBeforeTheBox)
{
    Palette palette;
    UrlWindow web;
    palette.Frame.Active = &web;
    const HWND tools = palette.Tools.GetHandle();
    bool heldWhileShown = true;
    MessageBoxRecorder boxes({}, [&](const TMessageBoxCall&) {
        heldWhileShown = palette.Tools.IsCaptured() || GetCapture() == tools;
    });
    SendMessageA(tools, WM_LBUTTONDOWN, MK_LBUTTON, palette.Middle(2));
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_FALSE(heldWhileShown);
    EXPECT_FALSE(palette.Tools.IsCaptured());
}

// A number already shown is not written again; clearing the size blanks W
// and H and keeps X and Y.
TEST(ToolBar, RewritesOnlyChangedNumbers)
{
    Palette palette;
    CountingToolBar& tools = palette.Tools;
    UpdateWindow(tools.GetHandle());
    const TPositionSizeReadout& readout = tools.GetReadout();

    tools.ShowPosition(TMMIPoint(7, 1234));
    EXPECT_EQ(AnsiLabelText(readout.GetValueLabel(0)), "   7");
    EXPECT_EQ(AnsiLabelText(readout.GetValueLabel(1)), "1234");
    const int paints = tools.Paints;
    EXPECT_GT(paints, 0);
    tools.ShowPosition(TMMIPoint(7, 1234));
    EXPECT_EQ(tools.Paints, paints);

    tools.ShowSize(30, 40);
    EXPECT_EQ(AnsiLabelText(readout.GetValueLabel(3)), "  40");
    tools.ClearSize();
    EXPECT_EQ(AnsiLabelText(readout.GetValueLabel(2)), "");
    EXPECT_EQ(AnsiLabelText(readout.GetValueLabel(3)), "");
    EXPECT_EQ(readout.GetWidth(), -1);
    EXPECT_EQ(readout.GetHeight(), -1);
    EXPECT_EQ(readout.GetX(), 7);
}

namespace {

// Where the label's text lands as the port draws it: from its first corner,
// in the font built from its text pen.
bool Holds(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

bool Meet(const RECT& one, const RECT& other)
{
    RECT common;
    return IntersectRect(&common, &one, &other) != 0;
}

} // namespace

// The four numbers at their widest, "%4d" of 9999 and of -999, show whole:
// each as drawn lies inside the client area, clear of the captions, and
// inside its label's painted bounds, which is what the palette repaints
// when the number changes. So also when the display's system font is twice as tall:
// the palette and its buttons are laid out in pixels, and so are the numbers.
TEST(ToolBar, ShowsItsNumbersWholeInsideThePalette)
{
    const int systemFontHeight = gDefaultTextHeight;
    for (const int fontHeight : {systemFontHeight, 2 * systemFontHeight}) {
        // The labels are made with the system font's height of the moment.
        gDefaultTextHeight = fontHeight;
        Palette palette;
        gDefaultTextHeight = systemFontHeight;
        TToolBar& tools = palette.Tools;
        RECT client;
        GetClientRect(tools.GetHandle(), &client);
        const TPositionSizeReadout& readout = tools.GetReadout();
        for (const int widest : {9999, -999}) {
            tools.ShowPosition(TMMIPoint(widest, widest));
            tools.ShowSize(widest, widest);
            for (int index = 0; index < 4; ++index) {
                const TMMILabel& number = *readout.GetValueLabel(index);
                const RECT drawn = DrawnLabelText(number);
                TMathRect painted;
                number.GetPaintedBounds(painted);
                const RECT repainted = {painted.Left(), painted.Top(), painted.Right(),
                                        painted.Bottom()};
                const std::string what = "number " + std::to_string(index) + " \"" + AnsiLabelText(&number)
                    + "\", system font " + std::to_string(fontHeight);
                EXPECT_TRUE(Holds(client, drawn)) << what;
                EXPECT_TRUE(Holds(repainted, drawn)) << what;
                for (int caption = 0; caption < 4; ++caption)
                    EXPECT_FALSE(Meet(drawn, DrawnLabelText(*readout.GetCaptionLabel(caption))))
                        << what << ", caption " << caption;
            }
        }
    }
}

// The close codes ask the frame to hide the palette, as Ctrl+T does.
TEST(ToolBar, CloseBoxAsksTheFrameToHideIt)
{
    Palette palette;
    for (const WPARAM code : {WPARAM(SC_CLOSE), WPARAM(SC_CLOSE + 2), WPARAM(SC_CLOSE + 15)})
        SendMessageA(palette.Tools.GetHandle(), WM_SYSCOMMAND, code, 0);
    EXPECT_EQ(palette.Frame.Commands, (std::vector<int>{503, 503, 503}));
    EXPECT_TRUE(palette.Tools.IsWindow());
}

// New system colours make new buttons, with Select chosen. The buttons of
// before are moved aside here, so that only buttons laid out afresh stand in
// their places (a new button may take an old one's address).
TEST(ToolBar, RebuildsItsButtonsForNewColours)
{
    Palette palette;
    palette.Tools.SelectTool(305);
    EXPECT_EQ(palette.Tools.GetSelectedTool(), 305);
    const int left = palette.Tools.GetButton(4)->Left();
    auto moveAside = [](TGraphic* button) { button->MoveBy(TMMIPoint(7, 7)); };
    VisitMembers(palette.Tools.GetContents(), moveAside);
    ASSERT_EQ(palette.Tools.GetButton(4)->Left(), left + 7);
    SendMessageA(palette.Tools.GetHandle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(palette.Tools.GetSelectedTool(), 301);
    ASSERT_EQ(palette.Tools.GetButtonCount(), 18);
    EXPECT_EQ(palette.Tools.GetButton(4)->Left(), left);
    EXPECT_EQ(palette.Tools.GetButtonCommand(4), 305);
}

TEST(ToolBar, StaysOnTheScreen)
{
    const int fullWidth = GetSystemMetrics(SM_CXFULLSCREEN);
    const int fullHeight = GetSystemMetrics(SM_CYFULLSCREEN);
    struct Case {
        const char* What;
        int X, Y;
        POINT Expected;
    };
    Palette palette;
    const HWND tools = palette.Tools.GetHandle();
    const RECT size = WindowRect(tools);
    const int width = size.right - size.left;
    const int height = size.bottom - size.top;
    for (const Case c : {Case{"inside", 40, 50, {40, 50}},
                         {"past the right", fullWidth - width, 50, {0, 0}},
                         {"past the bottom", 40, fullHeight - height, {0, 0}},
                         {"just inside",
                          fullWidth - width - 1,
                          fullHeight - height - 1,
                          {fullWidth - width - 1, fullHeight - height - 1}}}) {
        SetWindowPos(tools, nullptr, c.X, c.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        palette.Tools.KeepOnScreen();
        const RECT placed = WindowRect(tools);
        EXPECT_EQ(placed.left, c.Expected.x) << c.What;
        EXPECT_EQ(placed.top, c.Expected.y) << c.What;
        EXPECT_EQ(placed.right - placed.left, width) << c.What;
    }
}

// Under the frame's caption and menu bar, but never past the desktop.
TEST(ToolBar, StandsUnderTheFramesMenuInsideTheDesktop)
{
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int below =
        GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU);
    const int beside = GetSystemMetrics(SM_CXFRAME);
    struct Case {
        const char* What;
        int FrameX, FrameY;
        POINT Expected;
    };
    for (const Case c : {Case{"inside", 100, 120, {100 + beside, 120 + below}},
                         {"above the screen", 100, -40, {100 + beside, below}},
                         {"at the bottom right",
                          desktop.right - 50,
                          desktop.bottom - 50,
                          {desktop.right - 200, desktop.bottom - 129}}}) {
        Palette palette(c.FrameX, c.FrameY);
        palette.Tools.PlaceUnderMenu();
        const RECT placed = WindowRect(palette.Tools.GetHandle());
        EXPECT_EQ(placed.left, c.Expected.x) << c.What;
        EXPECT_EQ(placed.top, c.Expected.y) << c.What;
    }
}

namespace {

// A prompt of the test's own with the Resize Tool's caption and a No button
// that records its clicks.
class ScalePrompt : public owl::TFrameWindow {
  public:
    ScalePrompt() : TFrameWindow(nullptr, "Scale Window Tool Selected")
    {
        Attr().Style = WS_POPUP | WS_CAPTION;
        Attr().X = 10;
        Attr().Y = 10;
        Attr().W = 200;
        Attr().H = 100;
    }
    ~ScalePrompt() override { Destroy(); }

    int Clicks = 0;

  protected:
    LRESULT DefaultProcessing(const owl::TEventInfo& info) override
    {
        if (info.Message == WM_COMMAND && LOWORD(info.WParam) == IDNO
            && HIWORD(info.WParam) == BN_CLICKED)
            ++Clicks;
        return TFrameWindow::DefaultProcessing(info);
    }

  private:
    owl::TButton No{this, IDNO, "No", 10, 10, 60, 24};
};

} // namespace

TEST(ToolBar, AnswersTheOpenResizePromptWithNo)
{
    Palette palette;
    palette.Tools.CloseScalePrompt();
    ScalePrompt prompt;
    ASSERT_TRUE(prompt.Create());
    palette.Tools.CloseScalePrompt();
    EXPECT_EQ(prompt.Clicks, 1);
}
