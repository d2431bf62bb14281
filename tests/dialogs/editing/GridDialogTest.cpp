// The grid dialog: what it shows of a window's grid, the order and texts of
// its refusals, and a record written only by a successful OK.

#include "dialogs/editing/GridDialog.h"

#include "resources/dialogs/editing/EditingDialogIds.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;

namespace {

constexpr const char* OutOfRange = "Integer not within required range:\n 3 <= value <= 2048";

// The dialog open, modeless, on the record.
struct TOpenGrid {
    explicit TOpenGrid(TGridRecord& record) : Dialog(nullptr, record)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Ticked(int id) const { return IsDlgButtonChecked(Dialog, id) == BST_CHECKED; }
    void Enter(const char* x, const char* y) const
    {
        SetWindowTextA(Item(IDE_GRID_X), x);
        SetWindowTextA(Item(IDE_GRID_Y), y);
    }

    TGridDialog Dialog;
};

TGridRecord Record(int x, int y, int show, int snap)
{
    TGridRecord record;
    record.Spacing.Set(x, y);
    record.Show = show;
    record.Snap = snap;
    return record;
}

void ExpectRecord(const TGridRecord& record, int x, int y, int show, int snap)
{
    EXPECT_EQ(record.Spacing.X, x);
    EXPECT_EQ(record.Spacing.Y, y);
    EXPECT_EQ(record.Show, show);
    EXPECT_EQ(record.Snap, snap);
}

} // namespace

// A window without a spacing along an axis opens with snapping ticked; one
// without any grid is offered 5 by 5.
TEST(GridDialog, ShowsTheWindowsGrid)
{
    const struct {
        int X, Y, Show, Snap;
        const char* XText;
        const char* YText;
        bool ShowTicked, SnapTicked;
    } cases[] = {
        {0, 0, 0, 0, "5", "5", false, true},     {0, 16, 1, 0, "0", "16", true, true},
        {16, 0, 0, 0, "16", "0", false, true},   {10, 12, 1, 0, "10", "12", true, false},
        {10, 12, 0, 1, "10", "12", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + " by " + std::to_string(c.Y));
        TGridRecord record = Record(c.X, c.Y, c.Show, c.Snap);
        const TOpenGrid grid(record);
        EXPECT_EQ(TextOf(grid.Item(IDE_GRID_X)), c.XText);
        EXPECT_EQ(TextOf(grid.Item(IDE_GRID_Y)), c.YText);
        EXPECT_EQ(grid.Ticked(IDX_GRID_SHOW), c.ShowTicked);
        EXPECT_EQ(grid.Ticked(IDX_GRID_SNAP), c.SnapTicked);
    }
}

// Both fields must be integers before either is held to 3..2048; the first
// failing check keeps the dialog open with its balloon at its field, and
// the record is written only when every check passes, the flags from the
// boxes.
TEST(GridDialog, OkChecksBothFieldsForAnIntegerBeforeEitherRange)
{
    const struct {
        const char* X;
        const char* Y;
        const char* Refusal; // null when accepted
        const char* Title;
        int Field;
    } cases[] = {
        {"2", "100", OutOfRange, "X", IDE_GRID_X},
        {"100", "2049", OutOfRange, "Y", IDE_GRID_Y},
        {"", "100", "Integer required", "X", IDE_GRID_X},
        {"2", "", "Integer required", "Y", IDE_GRID_Y},
        {"3x", "2049", "Integer expected", "X", IDE_GRID_X},
        {"2049", "1.5", "Integer expected", "Y", IDE_GRID_Y},
        {"3", "2048", nullptr, nullptr, 0},
        {" 2048 ", "3", nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("X \"") + c.X + "\", Y \"" + c.Y + "\"");
        BalloonRecorder balloons;
        TGridRecord record = Record(20, 30, 0, 1);
        TOpenGrid grid(record);
        grid.Enter(c.X, c.Y);
        CheckDlgButton(grid.Dialog, IDX_GRID_SHOW, BST_CHECKED);
        CheckDlgButton(grid.Dialog, IDX_GRID_SNAP, BST_UNCHECKED);
        Press(grid.Dialog, IDOK);
        if (c.Refusal == nullptr) {
            EXPECT_FALSE(grid.Dialog.IsWindow());
            EXPECT_EQ(grid.Dialog.GetReturnValue(), IDOK);
            EXPECT_TRUE(balloons.Calls().empty());
            ExpectRecord(record, std::stoi(c.X), std::stoi(c.Y), 1, 0);
            continue;
        }
        EXPECT_TRUE(grid.Dialog.IsWindow()) << "the dialog stays open";
        ASSERT_EQ(balloons.Calls().size(), 1u);
        EXPECT_EQ(Narrow(balloons.Calls()[0].Text), c.Refusal);
        EXPECT_EQ(Narrow(balloons.Calls()[0].Title), c.Title);
        EXPECT_EQ(balloons.Calls()[0].Control, grid.Item(c.Field));
        ExpectRecord(record, 20, 30, 0, 1);
    }
}

// Cancel, even after a refused OK, leaves the record as it was, snapping
// included, which the dialog only showed ticked.
TEST(GridDialog, CancelLeavesTheRecord)
{
    BalloonRecorder balloons;
    TGridRecord record = Record(0, 0, 0, 0);
    TOpenGrid grid(record);
    grid.Enter("40", "1");
    CheckDlgButton(grid.Dialog, IDX_GRID_SHOW, BST_CHECKED);
    Press(grid.Dialog, IDOK);
    ASSERT_TRUE(grid.Dialog.IsWindow());
    Press(grid.Dialog, IDCANCEL);
    EXPECT_FALSE(grid.Dialog.IsWindow());
    EXPECT_EQ(grid.Dialog.GetReturnValue(), IDCANCEL);
    ExpectRecord(record, 0, 0, 0, 0);
}
