// The main frame's Style and Text commands. With a selection each changes
// the selected graphics as one undo step, recorded only when a graphic
// differs from the new value; without one it changes the frame's default,
// which every draw window of the project takes, and moves the check mark of
// its menu group, recording nothing.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "owl/ChooseFontDialog.h"
#include "owl/Except.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/foundation/DialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "ui/ColorDialog.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A rectangle that records how its text style is changed, and whose copy
// fails as a copy fails when memory runs out when asked to.
class WatchedRectangle : public TRectangle {
  public:
    WatchedRectangle(std::vector<std::string>* calls = nullptr, bool failingCopy = false)
        : TRectangle(10, 10, 30, 20, 1), Calls(calls), FailingCopy(failingCopy)
    {}
    TGraphic* Clone() const override
    {
        if (FailingCopy)
            throw owl::TXOutOfMemory();
        return TRectangle::Clone();
    }
    void SetTextStyle(int bits) override { Calls->push_back("set " + std::to_string(bits)); }
    void ToggleTextStyle(int bits) override
    {
        Calls->push_back("toggle " + std::to_string(bits));
    }

  private:
    std::vector<std::string>* Calls;
    bool FailingCopy;
};

class FormatCommandsTest : public FrameTest {
  protected:
    // A project of two windows with the full menu; the first is active and
    // holds the graphics, of which the first `selected` are selected.
    TConDrawWindow& Open(std::initializer_list<TGraphic*> graphics, int selected)
    {
        StartWithoutProject();
        const std::vector<TConDrawWindow*> windows = GiveProject({1, 2});
        Second = windows[1];
        Frame->InstallAlternateMenu();
        Frame->ActivateDrawWindow(0, 1);
        TConDrawWindow& window = *windows[0];
        for (TGraphic* graphic : graphics) {
            window.GetContents()->Add(graphic);
            if (selected-- > 0)
                window.GetSelection()->Add(graphic);
        }
        return window;
    }
    void Send(UINT command) { Frame->SendMessage(WM_COMMAND, command, 0); }
    bool Checked(UINT id) const
    {
        return (GetMenuState(GetMenu(Frame->GetHandle()), id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    std::size_t Steps() const
    {
        return Frame->GetUndoManager() != nullptr ? Frame->GetUndoManager()->GetUndoList().size()
                                                  : 0;
    }
    std::string LastStep() const
    {
        return Frame->GetUndoManager()->GetUndoMenuText();
    }
    // The graphic at the place in the window's contents (undo puts copies
    // back in place of the changed graphics).
    static TGraphic& At(TConDrawWindow& window, int place)
    {
        return *window.GetContents()->At(place);
    }
    // Runs the command with its input box answered: the text typed, then
    // OK; what the box first showed.
    std::string Answer(UINT command, const char* caption, const char* text, int button = IDOK)
    {
        std::string shown;
        WhenShown driver(caption, [&](HWND box) {
            shown = TextOf(GetDlgItem(box, IDE_MMI_INPUT_TEXT));
            SetDlgItemTextA(box, IDE_MMI_INPUT_TEXT, text);
            Press(box, button);
        });
        Send(command);
        EXPECT_TRUE(driver.Done());
        return shown;
    }

    TConDrawWindow* Second = nullptr;
};

} // namespace

// The default of each radio group: the check moves from the group's item to
// the command's, both windows draw new graphics with the value, the graphics
// drawn keep theirs and nothing is recorded.
TEST_F(FormatCommandsTest, WithoutASelectionTheDefaultsChangeInEveryWindow)
{
    struct Case {
        UINT Command;
        UINT Before;
        std::function<int(const TConDrawWindow&)> Read;
        int Expected;
    };
    const Case cases[] = {
        {412, 411, [](auto& w) { return w.GetDefaultPen()->GetStyle(); }, psDashed},
        {433, 431, [](auto& w) { return w.GetDefaultBrush()->GetStyle(); }, 3},
        {CM_PEN_OPAQUE, CM_PEN_TRANSPARENT,
         [](auto& w) { return w.GetDefaultPen()->GetTransparency(); }, ToolOpaque},
        {CM_TEXT_OPAQUE, CM_TEXT_TRANSPARENT,
         [](auto& w) { return w.GetDefaultTextPen()->GetTransparency(); }, ToolOpaque},
        {602, 605, [](auto& w) { return w.GetDefaultTextPen()->GetKind(); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        auto* drawn = new TRectangle(10, 10, 30, 20, 0);
        TConDrawWindow& window = Open({drawn}, 0);
        ASSERT_TRUE(Checked(c.Before));
        Send(c.Command);
        EXPECT_FALSE(Checked(c.Before));
        EXPECT_TRUE(Checked(c.Command));
        EXPECT_EQ(c.Read(window), c.Expected);
        EXPECT_EQ(c.Read(*Second), c.Expected);
        EXPECT_EQ(drawn->GetPen()->GetStyle(), psSolid);
        EXPECT_EQ(drawn->GetBrush()->GetStyle(), bsSolid);
        EXPECT_EQ(Frame->GetUndoManager(), nullptr);
    }
}

// A style bit of the default text pen follows its item, and Normal is
// checked while no bit is left.
TEST_F(FormatCommandsTest, WithoutASelectionTheStyleItemsToggleTheDefault)
{
    Open({}, 0);
    const auto style = [this] { return Second->GetDefaultTextPen()->GetStyle(); };
    Send(CM_TEXT_STYLE_FIRST);
    EXPECT_EQ(style(), tsBold);
    EXPECT_TRUE(Checked(CM_TEXT_STYLE_FIRST));
    EXPECT_FALSE(Checked(CM_TEXT_NORMAL));
    Send(645);
    EXPECT_EQ(style(), tsBold | tsUnderline);
    Send(CM_TEXT_STYLE_FIRST);
    EXPECT_EQ(style(), tsUnderline);
    EXPECT_FALSE(Checked(CM_TEXT_NORMAL));
    Send(645);
    EXPECT_EQ(style(), tsNormal);
    EXPECT_TRUE(Checked(CM_TEXT_NORMAL));
    EXPECT_EQ(Frame->GetUndoManager(), nullptr);
}

// On a selection the radio commands and Normal record their step only when
// a selected graphic differs, and apply the value either way; one Undo
// gives the old values back.
TEST_F(FormatCommandsTest, WithASelectionAStepOnlyWhenAGraphicDiffers)
{
    struct Case {
        UINT Command;
        const char* Label;
        std::function<int(const TGraphic&)> Read;
        int Value;
        bool OnLabel;
    };
    const Case cases[] = {
        {412, "Line Style", [](auto& g) { return g.GetPen()->GetStyle(); }, psDashed, false},
        {433, "Fill Pattern", [](auto& g) { return g.GetBrush()->GetStyle(); }, 3, false},
        {CM_PEN_OPAQUE, "Make Opaque", [](auto& g) { return g.GetPen()->GetTransparency(); },
         ToolOpaque, false},
        {CM_TEXT_OPAQUE, "Text Opaque",
         [](auto& g) { return g.GetTextPen()->GetTransparency(); }, ToolOpaque, true},
        {602, "Text Font", [](auto& g) { return g.GetTextPen()->GetKind(); }, 4, true},
        {CM_TEXT_NORMAL, "Text Normal", [](auto& g) { return g.GetTextPen()->GetStyle(); },
         tsNormal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const auto make = [&c]() -> TGraphic* {
            if (c.OnLabel)
                return new TMMILabel(10, 10, L"Flow", 0);
            return new TRectangle(10, 10, 30, 20, 0);
        };
        // The second selected graphic differs (the first holds Normal
        // already).
        TConDrawWindow& window = Open({make(), make()}, 2);
        At(window, 1).SetTextStyle(tsItalic);
        const int old = c.Read(At(window, 1));
        ASSERT_NE(old, c.Value);
        Send(c.Command);
        ASSERT_EQ(Steps(), 1u);
        EXPECT_EQ(LastStep(), std::string("Undo ") + c.Label + "\tCtrl+Z");
        EXPECT_EQ(c.Read(At(window, 0)), c.Value);
        EXPECT_EQ(c.Read(At(window, 1)), c.Value);

        // Both hold the value now: no step, and the window still changes.
        window.ClearModified();
        Send(c.Command);
        EXPECT_EQ(Steps(), 1u);
        EXPECT_TRUE(window.IsModified());

        Send(CM_UNDO);
        EXPECT_EQ(c.Read(At(window, 1)), old);
    }
}

// The colour dialog starts from the one selected graphic's colour. Choosing
// the colour the selection has records nothing but still applies it;
// choosing another records the step, also when that is the default's colour.
TEST_F(FormatCommandsTest, AColourRecordsAStepOnlyWhenItDiffers)
{
    struct Case {
        UINT Command;
        const char* Label;
        std::function<const TLogColor*(const TGraphic&)> ColorOf;
        bool Text;
    };
    const Case cases[] = {
        {CM_LINE_COLOR, "Pen Color", [](auto& g) { return g.GetPen()->GetColor(); }, false},
        {CM_FILL_COLOR, "Fill Color", [](auto& g) { return g.GetBrush()->GetColor(); }, false},
        {CM_BACKGROUND_COLOR, "Background Color",
         [](auto& g) { return g.GetBrush()->GetBackColor(); }, false},
        {CM_TEXT_COLOR, "Text Color", [](auto& g) { return g.GetTextPen()->GetColor(); }, true},
        {CM_TEXT_BACKGROUND_COLOR, "Text Background Color",
         [](auto& g) { return g.GetTextPen()->GetBackColor(); }, true},
    };
    const COLORREF teal = RGB(0, 128, 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        TGraphic* graphic = c.Text ? static_cast<TGraphic*>(new TMMILabel(10, 10, L"Flow", 0))
                                   : new TRectangle(10, 10, 30, 20, 0);
        TConDrawWindow& window = Open({graphic}, 1);
        const COLORREF original = ColorValue(c.ColorOf(*graphic));
        std::vector<COLORREF> starts;
        COLORREF answer = teal;
        CommonDialogRecorder<TColorDialog> dialogs([&](TChooseColorData& data) {
            starts.push_back(data.Choice.rgbResult);
            data.Choice.rgbResult = answer;
            return IDOK;
        });
        Send(c.Command);
        ASSERT_EQ(Steps(), 1u);
        EXPECT_EQ(LastStep(), std::string("Undo ") + c.Label + "\tCtrl+Z");
        EXPECT_EQ(ColorValue(c.ColorOf(At(window, 0))), teal);

        window.ClearModified();
        Send(c.Command);
        EXPECT_EQ(Steps(), 1u) << "the colour is the one the graphic has";
        EXPECT_TRUE(window.IsModified());

        answer = original;
        Send(c.Command);
        EXPECT_EQ(Steps(), 2u);
        EXPECT_EQ(ColorValue(c.ColorOf(At(window, 0))), original);
        EXPECT_EQ(starts, (std::vector<COLORREF>{original, teal, teal}));
    }
}

// Without a selection a colour goes to the default, and every window takes
// it; a cancelled dialog changes nothing.
TEST_F(FormatCommandsTest, WithoutASelectionAColourGoesToEveryWindow)
{
    Open({}, 0);
    int answer = IDOK;
    CommonDialogRecorder<TColorDialog> dialogs([&](TChooseColorData& data) {
        data.Choice.rgbResult = RGB(200, 0, 0);
        return answer;
    });
    Send(CM_FILL_COLOR);
    EXPECT_EQ(ColorValue(Second->GetDefaultBrush()->GetColor()), RGB(200, 0, 0));
    answer = IDCANCEL;
    Send(CM_TEXT_COLOR);
    EXPECT_EQ(ColorValue(Second->GetDefaultTextPen()->GetColor()), RGB(0, 0, 0));
    EXPECT_EQ(Frame->GetUndoManager(), nullptr);
}

// Line Width starts from the selection's common width, else from the
// default pen's; the step is recorded whenever a selected width changes.
TEST_F(FormatCommandsTest, LineWidthStartsFromTheCommonWidthOrTheDefault)
{
    struct Case {
        std::vector<int> Widths;
        const char* Shown;
    };
    for (const Case& c : {Case{{2, 3}, "0"}, Case{{2, 2}, "2"}, Case{{5}, "5"}}) {
        SCOPED_TRACE(c.Shown);
        auto* first = new TRectangle(10, 10, 30, 20, 0);
        auto* second = new TRectangle(40, 10, 60, 20, 0);
        TConDrawWindow& window = Open({first, second}, int(c.Widths.size()));
        first->GetPen()->SetWidth(c.Widths[0]);
        second->GetPen()->SetWidth(c.Widths.back());
        EXPECT_EQ(Answer(CM_LINE_WIDTH, "Pen Width", "0"), c.Shown);
        EXPECT_EQ(At(window, 0).GetPen()->GetWidth(), 0);
        ASSERT_EQ(Steps(), 1u);
        EXPECT_EQ(LastStep(), "Undo Line Width\tCtrl+Z");
    }
    // Without a selection the default pen takes the width; a text that is
    // not a number changes nothing.
    Open({}, 0);
    Answer(CM_LINE_WIDTH, "Pen Width", "7 wide");
    EXPECT_EQ(Second->GetDefaultPen()->GetWidth(), 7);
    Answer(CM_LINE_WIDTH, "Pen Width", "wide");
    EXPECT_EQ(Second->GetDefaultPen()->GetWidth(), 7);
}

// A style bit on a selection always records its step, also when every
// graphic has the bit already; the item's check mark, not the graphics,
// says whether the bit is set or cleared.
TEST_F(FormatCommandsTest, AStyleBitFollowsTheCheckMarkAndAlwaysRecords)
{
    std::vector<std::string> calls;
    Open({new WatchedRectangle(&calls)}, 1);
    for (const bool checked : {false, true}) {
        SCOPED_TRACE(checked);
        calls.clear();
        CheckMenuItem(GetMenu(Frame->GetHandle()), 643,
                      MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
        const std::size_t steps = Steps();
        Send(643);
        EXPECT_EQ(calls, std::vector<std::string>{checked ? "toggle 1" : "set 1"});
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStep(), "Undo Bold\tCtrl+Z");
        EXPECT_EQ(Checked(643), checked) << "the menu state sets the marks";
    }
    auto* label = new TMMILabel(10, 10, L"Bold", 0);
    label->SetTextStyle(tsBold);
    Open({label}, 1);
    Send(643);
    ASSERT_EQ(Steps(), 1u);
    EXPECT_EQ(LastStep(), "Undo Bold\tCtrl+Z");
}

// Short of memory the recorder asks; No leaves the selection as it was.
TEST_F(FormatCommandsTest, ANoToTheRecorderChangesNothing)
{
    std::vector<std::string> calls;
    for (const UINT command : {UINT(412), UINT(433), UINT(CM_PEN_OPAQUE), UINT(643)}) {
        SCOPED_TRACE(command);
        TConDrawWindow& window = Open({new WatchedRectangle(&calls, true)}, 1);
        calls.clear();
        MessageBoxRecorder boxes({IDNO});
        Send(command);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(At(window, 0).GetPen()->GetStyle(), psSolid);
        EXPECT_EQ(At(window, 0).GetPen()->GetTransparency(), ToolTransparent);
        EXPECT_EQ(At(window, 0).GetBrush()->GetStyle(), bsSolid);
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(window.IsModified());
    }
}

// Scale reads X,Y percentages, 100 for a part that is not a number, and is
// one undo step; a factor of 0 or below is refused in the box.
TEST_F(FormatCommandsTest, ScaleTakesPositiveFactorsAsOneStep)
{
    struct Case {
        const char* Text;
        int Width;
        int Height;
    };
    for (const Case& c : {Case{"150", 30, 15}, Case{"ab,50", 20, 5}, Case{"50,ab", 10, 10},
                          Case{"200, 300", 40, 30}}) {
        SCOPED_TRACE(c.Text);
        TConDrawWindow& window = Open({new TRectangle(10, 10, 30, 20, 0)}, 1);
        EXPECT_EQ(Answer(CM_SCALE_SELECTION, "Scale", c.Text), "100,100");
        EXPECT_EQ(At(window, 0).Right() - At(window, 0).Left(), c.Width);
        EXPECT_EQ(At(window, 0).Bottom() - At(window, 0).Top(), c.Height);
        ASSERT_EQ(Steps(), 1u);
        EXPECT_EQ(LastStep(), "Undo Scale\tCtrl+Z");
        Send(CM_UNDO);
        EXPECT_EQ(At(window, 0).Right() - At(window, 0).Left(), 20);
    }

    TConDrawWindow& window = Open({new TRectangle(10, 10, 30, 20, 0)}, 1);
    std::vector<std::string> refused;
    bool stayedOpen = true;
    MessageBoxRecorder boxes;
    WhenShown driver("Scale", [&](HWND box) {
        for (const char* text : {"0", "-5", "80,0", "abc,-1"}) {
            SetDlgItemTextA(box, IDE_MMI_INPUT_TEXT, text);
            Press(box, IDOK);
            stayedOpen = stayedOpen && IsWindow(box);
        }
        // As a click does, the focus goes to the button first.
        SetFocus(GetDlgItem(box, IDCANCEL));
        Press(box, IDCANCEL);
    });
    Send(CM_SCALE_SELECTION);
    ASSERT_TRUE(driver.Done());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.Calls().size(), 4u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Scale factors must be greater than 0.");
    EXPECT_EQ(At(window, 0).Right() - At(window, 0).Left(), 20);
    EXPECT_EQ(Steps(), 0u);
}

// Text Size asks even without a draw window, and then changes nothing; with
// one it starts from the one selected graphic's height.
TEST_F(FormatCommandsTest, TextSizeNeedsADrawWindow)
{
    StartWithoutProject();
    GiveProject({});
    const int height = Frame->GetDefaultTextPen()->GetHeight();
    Answer(CM_TEXT_SIZE, "Text Height", "44");
    EXPECT_EQ(Frame->GetDefaultTextPen()->GetHeight(), height);

    auto* label = new TMMILabel(10, 10, L"Level", 0);
    label->SetTextHeight(18);
    TConDrawWindow& window = Open({label}, 1);
    EXPECT_EQ(Answer(CM_TEXT_SIZE, "Text Height", "44"), "18");
    EXPECT_EQ(At(window, 0).GetTextPen()->GetHeight(), 44);
    EXPECT_EQ(LastStep(), "Undo Text Height\tCtrl+Z");
}

// A line width or text height that GDI does not draw as a user expects (a
// negative height drew the text at its size while the label kept its box; a
// huge one hid it behind bounds that covered the window; a huge width hid
// the graphic) keeps the box open with the range in the balloon at its
// edit. The ends of the ranges are taken.
TEST_F(FormatCommandsTest, SizesBeyondTheRangeAreRefusedAtTheEdit)
{
    struct Case {
        UINT Command;
        const char* Caption;
        TGraphic* (*Make)();
        std::vector<const char*> Refused;
        const char* Range;
        std::vector<int> Taken;
        int (*ValueOf)(const TGraphic&);
    };
    const Case cases[] = {
        {CM_LINE_WIDTH, "Pen Width",
         []() -> TGraphic* { return new TRectangle(10, 10, 30, 20, 0); },
         {"2147483647", "-1", "1001"}, "Integer not within required range:\n 0 <= value <= 1000",
         {1000, 0}, [](const TGraphic& g) { return g.GetPen()->GetWidth(); }},
        {CM_TEXT_SIZE, "Text Height",
         []() -> TGraphic* { return new TMMILabel(10, 10, L"Level", 0); },
         {"-50", "0", "30000", "1001"}, "Integer not within required range:\n 1 <= value <= 1000",
         {1000, 1}, [](const TGraphic& g) { return g.GetTextPen()->GetHeight(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        TConDrawWindow& window = Open({c.Make()}, 1);
        for (const int taken : c.Taken) {
            const int before = c.ValueOf(At(window, 0));
            BalloonRecorder balloons;
            WhenShown driver(c.Caption, [&](HWND box) {
                const HWND edit = GetDlgItem(box, IDE_MMI_INPUT_TEXT);
                for (const char* text : c.Refused) {
                    SCOPED_TRACE(text);
                    balloons.Clear();
                    SetWindowTextA(edit, text);
                    Press(box, IDOK);
                    EXPECT_TRUE(IsWindow(box)) << "the box stays open";
                    balloons.ExpectOnlyError(edit, c.Caption, c.Range);
                    EXPECT_EQ(c.ValueOf(At(window, 0)), before);
                }
                balloons.Clear();
                SetWindowTextA(edit, std::to_string(taken).c_str());
                Press(box, IDOK);
            });
            Send(c.Command);
            ASSERT_TRUE(driver.Done());
            EXPECT_TRUE(balloons.Calls().empty());
            EXPECT_EQ(c.ValueOf(At(window, 0)), taken);
        }
    }
}

// The TrueType chooser starts from nothing without a selection, and from a
// built-in font's face and pixel height with one; the chosen font becomes
// the selection's or the default's, with 609 checked for the default.
TEST_F(FormatCommandsTest, TrueTypeStartsFromTheSelectionsFont)
{
    LOGFONTA chosen = {};
    chosen.lfHeight = -16;
    std::strcpy(chosen.lfFaceName, "Arial");
    std::vector<LOGFONTA> starts;
    CommonDialogRecorder<owl::TChooseFontDialog> fonts([&](owl::TChooseFontData& data) {
        EXPECT_EQ(data.Flags, DWORD(CF_BOTH | CF_INITTOLOGFONTSTRUCT | CF_NOSCRIPTSEL));
        starts.push_back(data.LogFont);
        data.LogFont = chosen;
        return IDOK;
    });
    Open({}, 0);
    Send(CM_CHOOSE_TRUE_TYPE_FONT);
    ASSERT_EQ(starts.size(), 1u);
    const LOGFONTA zero = {};
    EXPECT_EQ(std::memcmp(&starts[0], &zero, sizeof zero), 0);
    EXPECT_EQ(Second->GetDefaultTextPen()->GetKind(), fkTrueType);
    EXPECT_STREQ(Second->GetDefaultTextPen()->GetLogFont().lfFaceName, "Arial");
    EXPECT_TRUE(Checked(CM_CHOOSE_TRUE_TYPE_FONT));
    EXPECT_FALSE(Checked(605));

    auto* label = new TMMILabel(10, 10, L"Fixed", 0);
    label->SetTextFont(4, "Courier New");
    label->SetTextHeight(24);
    TConDrawWindow& window = Open({label}, 1);
    Send(CM_CHOOSE_TRUE_TYPE_FONT);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_STREQ(starts[1].lfFaceName, "Courier New");
    const HDC screen = GetDC(Frame->GetHandle());
    EXPECT_EQ(starts[1].lfHeight, -MulDiv(24, GetDeviceCaps(screen, LOGPIXELSY), 72));
    ReleaseDC(Frame->GetHandle(), screen);
    EXPECT_LT(starts[1].lfHeight, 0);
    EXPECT_EQ(At(window, 0).GetTextPen()->GetKind(), fkTrueType);
    EXPECT_EQ(std::memcmp(&At(window, 0).GetTextPen()->GetLogFont(), &chosen, sizeof chosen), 0);
    EXPECT_EQ(LastStep(), "Undo Text Font\tCtrl+Z");
}
