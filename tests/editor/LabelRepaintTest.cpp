// A label of a font kind that the port measures in a stock font (kinds 1, 2
// and 6) is drawn in the font of its text pen, which can be far wider: what
// the draw window repaints after a change, and what a click hits, is the
// text as drawn. The repaint is probed as the window makes it: the pixels
// outside the area the window repainted stay as they were.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "RepaintProbe.h"
#include "editor/UndoItem.h"
#include "editor/UndoManager.h"
#include "graphics/label/MMILabel.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/SelectionUndo.h"

#include "support/LabelTexts.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using editor_testing::NoKeys;
using editor_testing::RepaintRecorder;
using testing_support::DrawnLabelText;
using testing_support::MemoryCanvas;

// Font kind 1 stands for the stock system font when measured; at this
// height its own font is several times wider.
constexpr int StockMeasuredKind = 1;
constexpr int TallText = 40;
constexpr int MoveDown = 70;

class LabelRepaintTest : public editor_testing::DrawWindowTest {
  protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        Start();
    }

    // A new window whose only graphic is the label, painted (which
    // measures it) and then selected.
    void Start()
    {
        Window = MakeWindow(1);
        Window->SetTool(CM_TOOL_SELECT);
        Label = new TMMILabel(10, 10, L"WWWWWW", 0);
        Label->SetTextFont(StockMeasuredKind, "");
        Label->SetTextHeight(TallText);
        Window->GetContents()->Add(Label);
        RepaintAll();
        Window->GetContents()->RecalcBounds();
        Select(*Window, {Label});
        Window->UpdateSelectionHandles();
        RepaintAll();
    }

    // The whole window painted now, which measures the label.
    void RepaintAll() const { editor_testing::RepaintWhole(*Window); }

    // The client area as the window's Paint draws all of it, on white.
    std::unique_ptr<MemoryCanvas> Painted() const { return editor_testing::PaintedClient(*Window); }

    void Press(const TMMIPoint& at, bool release) const
    {
        TMMIPoint point = at;
        Window->OnMouseHover(&point, NoKeys);
        Window->OnMouseDown(&point, NoKeys);
        if (release)
            Window->OnMouseUp(&point, NoKeys);
    }

    void Drag(const TMMIPoint& from, const TMMIPoint& to) const
    {
        Window->UpdateSelectionHandles();
        Press(from, false);
        TMMIPoint point = to;
        Window->OnMouseDrag(&point, NoKeys);
        Window->OnMouseUp(&point, NoKeys);
    }

    editor_testing::TestHistory History;
    testing_support::ScopedSingleton<TSelectionUndo, GetSelectionUndo, SetSelectionUndo> Installed{
        History};
    std::unique_ptr<TConDrawWindow> Window;
    TMMILabel* Label = nullptr;
};

} // namespace

// Each change leaves the text somewhere else, or smaller: the window must
// repaint every pixel of the old text that now shows otherwise, the part of
// the text beyond the measured rectangle included.
TEST_F(LabelRepaintTest, NoPixelOfTheOldTextRemains)
{
    using TStep = std::function<void()>;
    const struct {
        const char* Name;
        TStep Prepare; // before the picture of the old text
        TStep Change;
    } cases[] = {
        {"dragged", nullptr,
         [this] {
             // Clear of the selection handles, on the edges' midpoints.
             const TMMIPoint grip(Label->Left() + Label->Width() / 4,
                                  Label->Top() + Label->Height() / 2);
             Drag(grip, TMMIPoint(grip.X, grip.Y + MoveDown));
         }},
        {"moved by the arrow keys", nullptr, [this] { Window->MoveSelectionBy(0, MoveDown); }},
        {"text made smaller", nullptr, [this] { Window->SetSelectionTextHeight(TallText / 4); }},
        {"move taken back",
         [this] {
             History.Add(new UndoMoveNode(Window.get(), Window->GetSelection(), 1, "Move"));
             Window->GetSelection()->MoveBy(TMMIPoint(0, MoveDown));
             Window->GetSelection()->RecalcBounds();
             RepaintAll();
         },
         [this] { History.Manager->Undo(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        if (c.Prepare)
            c.Prepare();
        const RECT oldText = DrawnLabelText(*Label);
        const int boxRight = Label->Right();
        ASSERT_GT(oldText.right, boxRight + 10) << "the drawn text reaches beyond the rectangle";
        const std::unique_ptr<MemoryCanvas> before = Painted();
        RepaintRecorder::TChangedPixels pixels;
        {
            const RepaintRecorder repaints(Window->GetHandle());
            c.Change();
            UpdateWindow(Window->GetHandle());
            pixels = repaints.Compare(*before, *Painted(), oldText);
        }
        EXPECT_GT(pixels.Changed, 0) << "the old text no longer shows";
        EXPECT_EQ(pixels.Stale, 0) << "pixels of the old text left on the screen";
    }
}

// After a move, a click on the last character, beyond the measured
// rectangle, selects the label.
TEST_F(LabelRepaintTest, AClickOnTheLastCharacterSelectsIt)
{
    Window->MoveSelectionBy(0, MoveDown);
    Window->ClearSelection();
    const RECT text = DrawnLabelText(*Label);
    const TMMIPoint lastCharacter(text.right - 3, (text.top + text.bottom) / 2);
    ASSERT_GT(lastCharacter.X, Label->Right()) << "the point lies beyond the rectangle";

    Press(lastCharacter, true);

    EXPECT_EQ(SelectionOf(*Window), std::vector<TGraphic*>{Label});
}
