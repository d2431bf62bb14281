// The draw window's Style and Text setters: each gives every selected
// graphic the value and marks the window modified, and does nothing on an
// empty selection. A pen change that alters a graphic's extent moves its
// handles with it; a label toggles its style bits.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MathRect.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class ConDrawWindowFormatTest : public editor_testing::DrawWindowTest {};

std::vector<int> BoundsOf(const TPolymark& handles)
{
    TMathRect area;
    handles.GetBounds(area);
    return {area.Left(), area.Top(), area.Right(), area.Bottom()};
}

} // namespace

TEST_F(ConDrawWindowFormatTest, SettersChangeEverySelectedGraphicOnly)
{
    const TMMIColor color(10, 20, 30);
    LOGFONTA font = {};
    font.lfHeight = -20;
    std::strcpy(font.lfFaceName, "Arial");
    struct Case {
        const char* Name;
        // 0 for a change seen on the rectangle, 1 on the label.
        int Target;
        std::function<void(TConDrawWindow&)> Set;
        std::function<int(const TGraphic&)> Read;
        int Expected;
    };
    const auto penOf = [](const TGraphic& g) { return g.GetPen(); };
    const auto brushOf = [](const TGraphic& g) { return g.GetBrush(); };
    const auto textOf = [](const TGraphic& g) { return g.GetTextPen(); };
    const int value = int(color.GetValue());
    const Case cases[] = {
        {"fill colour", 0, [&](auto& w) { w.SetSelectionFillColor(&color); },
         [&](auto& g) { return int(ColorValue(brushOf(g)->GetColor())); }, value},
        {"background colour", 0, [&](auto& w) { w.SetSelectionBackgroundColor(&color); },
         [&](auto& g) { return int(ColorValue(brushOf(g)->GetBackColor())); }, value},
        {"fill pattern", 0, [](auto& w) { w.SetSelectionFillPattern(5); },
         [&](auto& g) { return brushOf(g)->GetStyle(); }, 5},
        {"line colour", 0, [&](auto& w) { w.SetSelectionLineColor(&color); },
         [&](auto& g) { return int(ColorValue(penOf(g)->GetColor())); }, value},
        {"line style", 0, [](auto& w) { w.SetSelectionLineStyle(3); },
         [&](auto& g) { return penOf(g)->GetStyle(); }, 3},
        {"line width", 0, [](auto& w) { w.SetSelectionLineWidth(4); },
         [&](auto& g) { return penOf(g)->GetWidth(); }, 4},
        {"pen background", 0, [](auto& w) { w.SetSelectionBackgroundMode(2); },
         [&](auto& g) { return penOf(g)->GetTransparency(); }, 2},
        {"text colour", 1, [&](auto& w) { w.SetSelectionTextColor(&color); },
         [&](auto& g) { return int(ColorValue(textOf(g)->GetColor())); }, value},
        {"text background colour", 1, [&](auto& w) { w.SetSelectionTextBackgroundColor(&color); },
         [&](auto& g) { return int(ColorValue(textOf(g)->GetBackColor())); }, value},
        {"font by kind", 1, [](auto& w) { w.SetSelectionFont(4, "", 0); },
         [&](auto& g) { return textOf(g)->UsesLogFont() ? -1 : textOf(g)->GetKind(); }, 4},
        {"TrueType font", 1, [&](auto& w) { w.SetSelectionFont(11, &font, 1); },
         [&](auto& g) { return textOf(g)->UsesLogFont() ? int(textOf(g)->GetLogFont().lfHeight) : 0; },
         -20},
        {"text style", 1, [](auto& w) { w.SetSelectionTextStyle(tsItalic); },
         [&](auto& g) { return textOf(g)->GetStyle(); }, tsItalic},
        {"text background", 1, [](auto& w) { w.SetSelectionTextBackgroundMode(2); },
         [&](auto& g) { return textOf(g)->GetTransparency(); }, 2},
        {"text height", 1, [](auto& w) { w.SetSelectionTextHeight(31); },
         [&](auto& g) { return textOf(g)->GetHeight(); }, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto window = MakeWindow(1);
        // A rectangle and a label selected, and one of each not.
        const std::vector<TGraphic*> graphics = {
            new TRectangle(10, 10, 30, 20, 1), new TMMILabel(40, 40, L"Pump", 1),
            new TRectangle(10, 60, 30, 70, 1), new TMMILabel(40, 80, L"Valve", 1)};
        for (TGraphic* graphic : graphics)
            window->GetContents()->Add(graphic);
        const TGraphic& target = *graphics[c.Target];
        const TGraphic& unselected = *graphics[c.Target + 2];
        const int before = c.Read(target);
        ASSERT_NE(before, c.Expected);

        c.Set(*window);
        EXPECT_FALSE(window->IsModified()) << "nothing is selected";
        EXPECT_EQ(c.Read(target), before);

        Select(*window, {graphics[0], graphics[1]});
        c.Set(*window);
        EXPECT_TRUE(window->IsModified());
        EXPECT_EQ(c.Read(target), c.Expected);
        EXPECT_EQ(c.Read(unselected), before);
    }
}

// A wider pen widens the rectangle's extent: the handles move out with it.
TEST_F(ConDrawWindowFormatTest, LineWidthRebuildsTheHandlesAtTheNewExtent)
{
    auto window = MakeWindow(1);
    auto* rectangle = new TRectangle(20, 20, 60, 50, 1);
    window->GetContents()->Add(rectangle);
    Select(*window, {rectangle});
    window->UpdateSelectionHandles();
    const std::vector<int> before = BoundsOf(*window->GetHandles());
    window->SetSelectionLineWidth(20);
    // Half the width and one more on every side.
    EXPECT_EQ(BoundsOf(*window->GetHandles()),
              (std::vector<int>{before[0] - 11, before[1] - 11, before[2] + 11, before[3] + 11}));
}

// A label toggles the given bits, so the same bit twice gives its style
// back; style 0 makes it Normal.
TEST_F(ConDrawWindowFormatTest, ALabelTogglesItsStyleBits)
{
    auto window = MakeWindow(1);
    auto* label = new TMMILabel(10, 10, L"Tank", 1);
    window->GetContents()->Add(label);
    Select(*window, {label});
    window->SetSelectionTextStyle(tsItalic);
    const auto style = [label] { return label->GetTextPen()->GetStyle(); };
    window->SetSelectionTextStyle(tsBold);
    EXPECT_EQ(style(), tsItalic | tsBold);
    window->SetSelectionTextStyle(tsBold);
    EXPECT_EQ(style(), tsItalic);
    window->ClearSelectionTextStyle(tsUnderline);
    EXPECT_EQ(style(), tsItalic | tsUnderline);
    window->ClearSelectionTextStyle(tsUnderline);
    EXPECT_EQ(style(), tsItalic);
    window->SetSelectionTextStyle(tsNormal);
    EXPECT_EQ(style(), tsNormal);
}

// Locked graphics leave the selection before an arrow-key move and stay
// where they are; the others move.
TEST_F(ConDrawWindowFormatTest, LockedGraphicsStayOutOfAnArrowKeyMove)
{
    auto window = MakeWindow(1);
    const std::vector<TGraphic*> rectangles = AddRectangles(*window, 3);
    Select(*window, {rectangles[0], rectangles[1]});
    window->LockSelectionPosition();
    EXPECT_FALSE(window->IsModified());
    Select(*window, rectangles);
    window->MoveSelectionBy(4, 0);
    EXPECT_EQ(SelectionOf(*window), std::vector<TGraphic*>{rectangles[2]});
    EXPECT_EQ((std::vector<int>{rectangles[0]->Left(), rectangles[1]->Left(), rectangles[2]->Left()}),
              (std::vector<int>{5, 10, 19}));
}
