// The tag tips of a draw window's selection: the lines the selected
// graphics give, where the tip shows, the child controls registered as
// tools, the text the tip is given, and the position display.

#include "editor/ConDrawWindow.h"

#include "DrawWindowTesting.h"
#include "controls/ButtonGraphic.h"
#include "controls/DAPIDButton.h"
#include "controls/Table.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/TableDynAttr.h"
#include "editor/GraphicControls.h"
#include "owl/Tooltip.h"
#include "shapes/Line.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "trends/XYPlot.h"

#include "support/ProjectEngines.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ProjectEngines;

constexpr int Plant = 4;

// A configured tag of the engine PLANT.
TQuelan200Tag* TipPlantTag(const char* name)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = Plant;
    tag->objectId = 1;
    tag->itemType = itString;
    tag->SetName(name);
    return tag;
}

template <class TAttribute>
TAttribute* WithTag(TAttribute* attribute, const char* tagName)
{
    attribute->SetTag(TipPlantTag(tagName));
    return attribute;
}

class ConDrawWindowTipsTest : public editor_testing::DrawWindowTest {
  protected:
    // The window's selection is the graphics, its tips rebuilt.
    static std::string TipOf(TConDrawWindow& window, const std::vector<TGraphic*>& graphics)
    {
        Select(window, graphics);
        window.UpdateTagToolTips(window.GetSelection());
        return gTagTipText;
    }

    ProjectEngines Engines{{Plant, "PLANT"}};
};

TEST_F(ConDrawWindowTipsTest, SelectedGraphicsListTheTagsTheyReadAndWrite)
{
    auto window = MakeWindow(1);
    auto* rectangle = AddRectangles(*window, 1).front();
    TDynObjInterface& attributes = rectangle->GetOrCreateInterface();
    attributes.SetEngineAttr(WithTag(new TDynAttrColor(FillColorKind), "A"));
    attributes.SetOperatorAttr(WithTag(new TDynAttrSendData, "B"));
    EXPECT_EQ(TipOf(*window, {rectangle}), "Input: PLANT:A\r\nOutput: PLANT:B");

    // A disabled attribute adds nothing.
    attributes.GetEngineAttr(FillColorKind)->Disable();
    EXPECT_EQ(TipOf(*window, {rectangle}), "Output: PLANT:B");

    // The XY plot and the table write their own lines: both tags of each
    // pen, every configured column.
    auto* plot = new TXYPlot(nullptr, 100, 10, 200, 90, 1);
    plot->GetOrCreateInterface();
    plot->GetPenXValue(2)->SetTag(TipPlantTag("X"));
    plot->GetPenYValue(2)->SetTag(TipPlantTag("Y"));
    plot->GetPenYValue(3)->SetTag(TipPlantTag("YWithoutX"));
    auto* table = new TTable(nullptr, 100, 100, 200, 190, 1);
    table->GetOrCreateInterface();
    TTableDynAttr column(table);
    column.SetTag(TipPlantTag("T"));
    table->SetColumn(5, &column);
    window->GetContents()->Add(plot);
    window->GetContents()->Add(table);
    EXPECT_EQ(TipOf(*window, {plot, table}), "Input: PLANT:X\r\nInput: PLANT:Y\r\nInput: PLANT:T");
}

// The engines' names, one a line, replace every line; however long, they
// are cut to the tip's buffer.
TEST_F(ConDrawWindowTipsTest, ControlEngineStatusReplacesTheTextWithinItsBuffer)
{
    ProjectEngines many{};
    auto* status = new TDynAttrInputContStat(ContStatKind);
    for (int id = 10; id < 40; ++id) {
        auto* engine = new TController;
        engine->SetId(id);
        engine->SetName((std::string(30, char('a' + id % 26)) + std::to_string(id)).c_str());
        many.List.Add(engine);
        status->engineIds.push_back(id);
    }
    auto window = MakeWindow(1);
    auto* rectangle = AddRectangles(*window, 1).front();
    rectangle->GetOrCreateInterface().SetEngineAttr(status);

    const std::string tip = TipOf(*window, {rectangle});

    EXPECT_EQ(tip.size(), TagTipTextSize - 1);
    EXPECT_EQ(tip.substr(0, 33), std::string(30, 'k') + "10\n");
}

// A line without height still shows its tip over a rectangle 8 high.
TEST_F(ConDrawWindowTipsTest, FlatSelectionGetsARectangleToShowOver)
{
    auto window = MakeWindow(1);
    auto* line = new TLine(10, 20, 60, 20, 1);
    window->GetContents()->Add(line);
    TipOf(*window, {line});
    EXPECT_EQ(gTagTipRect.bottom - gTagTipRect.top, 8);
    EXPECT_EQ(gTagTipRect.right - gTagTipRect.left, 50);
}

// A single button shows the tip over its child window and over the
// selection's rectangle; the next rebuild removes the child's tool, and the
// tip's text request is answered with the shared text, 300 pixels wide.
TEST_F(ConDrawWindowTipsTest, SingleButtonRegistersItsWindowAndTheRectangle)
{
    auto window = MakeWindow(1);
    auto* button = new TButtonGraphic(window.get(), 10, 10, 90, 40, 1);
    window->GetContents()->Add(button);
    CreateChildWindows(button, *window, true);
    const HWND control = button->GetControlHandle();
    ASSERT_NE(control, nullptr);
    button->GetOrCreateInterface().SetOperatorAttr(WithTag(new TDynAttrSendData, "B"));
    owl::TTooltip& tip = *window->GetTagTooltip();

    EXPECT_EQ(TipOf(*window, {button}), "Output: PLANT:B");
    EXPECT_EQ(gTagTipControls, std::vector<HWND>{control});
    owl::TToolInfo childTool(window->GetHandle(), control);
    EXPECT_TRUE(tip.GetToolInfo(childTool));
    owl::TToolInfo rectangleTool(window->GetHandle(), RECT{}, 0);
    ASSERT_TRUE(tip.GetToolInfo(rectangleTool));
    EXPECT_EQ(rectangleTool.rect.left, 10);
    EXPECT_EQ(rectangleTool.rect.bottom, 40);

    NMTTDISPINFOA request = {};
    request.hdr = {tip.GetHandle(), UINT_PTR(control), TTN_NEEDTEXTA};
    SendMessageA(window->GetHandle(), WM_NOTIFY, 0, LPARAM(&request));
    EXPECT_EQ(request.lpszText, gTagTipText);
    EXPECT_EQ(SendMessageA(tip.GetHandle(), TTM_GETMAXTIPWIDTH, 0, 0), 300);

    window->ClearTagToolTips();
    EXPECT_TRUE(gTagTipControls.empty());
    EXPECT_EQ(gTagTipText[0], '\0');
    EXPECT_FALSE(tip.GetToolInfo(childTool));
    EXPECT_TRUE(tip.GetToolInfo(rectangleTool)) << "the rectangle tool stays";

    // With several graphics the rectangle tool moves to the selection.
    auto* rectangle = new TRectangle(100, 50, 130, 70, 1);
    window->GetContents()->Add(rectangle);
    TipOf(*window, {button, rectangle});
    ASSERT_TRUE(tip.GetToolInfo(rectangleTool));
    EXPECT_EQ(rectangleTool.rect.right, 130);
    EXPECT_EQ(rectangleTool.rect.bottom, 70);
    EXPECT_EQ(gTagTipControls, std::vector<HWND>{control});
}

// A PID button writes its loop's line itself and shows the tip over its
// child window as a button does.
TEST_F(ConDrawWindowTipsTest, PidButtonNamesItsLoopOverItsWindow)
{
    auto window = MakeWindow(1);
    auto* pid = new TDAPIDButton(window.get(), 10, 10, 90, 40);
    TQuelan200Tag loop;
    loop.SetEngineName("North");
    loop.SetName("Loop1");
    pid->BindToLoop(loop);
    window->GetContents()->Add(pid);
    CreateChildWindows(pid, *window, true);
    const HWND control = pid->GetControlHandle();
    ASSERT_NE(control, nullptr);

    EXPECT_EQ(TipOf(*window, {pid}), "PID: North:Loop1");
    EXPECT_EQ(gTagTipControls, std::vector<HWND>{control});
    owl::TToolInfo rectangleTool(window->GetHandle(), RECT{}, 0);
    EXPECT_TRUE(window->GetTagTooltip()->GetToolInfo(rectangleTool));
}

// Hidden, the palette is not touched; shown, it gets the single member, or
// the selection group of several, with its size.
TEST_F(ConDrawWindowTipsTest, PositionDisplayShowsTheSelection)
{
    auto window = MakeWindow(1);
    const std::vector<TGraphic*> two = AddRectangles(*window, 2);
    Select(*window, two);
    window->GetSelection()->RecalcBounds();
    window->ShowPositionInToolbox(nullptr, window->GetSelection());
    EXPECT_TRUE(Frame.PalettePositions.empty());
    EXPECT_TRUE(Frame.PaletteSizes.empty());

    Frame.PaletteVisible = true;
    window->ShowPositionInToolbox(nullptr, window->GetSelection());
    Select(*window, {two[1]});
    window->ShowPositionInToolbox(nullptr, window->GetSelection());
    const TMMIPoint hover(3, 4);
    window->ShowPositionInToolbox(&hover, nullptr);
    EXPECT_EQ(Frame.PalettePositions,
              (std::vector<editor_testing::TSize>{{5, 5}, {10, 10}, {3, 4}}));
    EXPECT_EQ(Frame.PaletteSizes,
              (std::vector<editor_testing::TSize>{{25, 15}, {20, 10}, {-1, -1}}));
}

} // namespace
