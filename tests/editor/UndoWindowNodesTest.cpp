// The grid's undo record: Undo and Redo swap the window's grid spacing,
// show-grid and snap flags with the stored ones, each time marking the
// window modified and repainting it.

#include "DrawWindowTesting.h"

#include "editor/UndoWindowNodes.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

using namespace editor_testing;

namespace {

class UndoConfigureGridTest : public DrawWindowTest {};

void SetGrid(TConDrawWindow& window, int spacing, int show, int snap)
{
    const TMMIPoint step(spacing, spacing);
    window.GetGraphSpace()->SetGrid(&step);
    window.SetShowGrid(show);
    window.SetSnapToGrid(snap);
}

} // namespace

// Configure Grid from 10 to 20 with the grid shown and snap switched on:
// Undo gives 10, hidden, without snap; Redo 20, shown, with snap; and so on.
TEST_F(UndoConfigureGridTest, UndoAndRedoSwapSpacingAndFlags)
{
    const auto window = MakeWindow(1);
    SetGrid(*window, 10, 0, 0);
    UndoConfigureGridNode record(window.get(), std::make_unique<TMMIPoint>(10, 10), 0, 0,
                                 "Configure Grid");
    EXPECT_STREQ(record.GetName(), "Configure Grid");
    EXPECT_EQ(record.GetFlag(), 1);
    SetGrid(*window, 20, 1, 1);

    const struct {
        const char* Step;
        int Spacing;
        int Shown;
        int Snap;
    } steps[] = {{"undo", 10, 0, 0}, {"redo", 20, 1, 1}, {"undo again", 10, 0, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Step);
        window->ClearModified();
        ValidateRect(window->GetHandle(), nullptr);
        if (s.Spacing == 10)
            record.Undo();
        else
            record.Redo();
        const TMMIPoint& grid = window->GetGraphSpace()->GetGrid();
        EXPECT_EQ(grid.X, s.Spacing);
        EXPECT_EQ(grid.Y, s.Spacing);
        EXPECT_EQ(window->ShowsGrid(), s.Shown);
        EXPECT_EQ(window->SnapsToGrid(), s.Snap);
        EXPECT_EQ(window->IsModified(), 1);
        RECT update;
        EXPECT_TRUE(GetUpdateRect(window->GetHandle(), &update, FALSE));
    }
}
