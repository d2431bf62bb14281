// The size dialog: the modes of both groups, a typed size read only for
// "Enter value" and held within the screen, and each edit enabled by its
// group's "Enter value" from the group's first change of selection.

#include "dialogs/editing/SizeDialog.h"

#include "resources/dialogs/editing/EditingDialogIds.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::Click;
using testing_support::Narrow;
using testing_support::Press;

namespace {

// What the caller's variables hold before the dialog: none is a mode or a
// size the dialog gives.
constexpr int Untouched = -7;

// The dialog open, modeless, on the caller's four variables.
struct TOpenSize {
    TOpenSize() : Dialog(nullptr, &HorizontalMode, &VerticalMode, &Width, &Height)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

    int HorizontalMode = Untouched;
    int VerticalMode = Untouched;
    int Width = Untouched;
    int Height = Untouched;
    TSizeDialog Dialog;
};

std::string ScreenRange(int metric)
{
    return "Integer not within required range:\n 0 <= value <= "
        + std::to_string(GetSystemMetrics(metric));
}

} // namespace

// The buttons clicked in each group, then OK: the modes, and the size of a
// group on "Enter value" read from its edit. A refused size keeps the dialog
// open with its balloon and leaves every variable alone; an edit whose group
// is not on "Enter value" is never read.
TEST(SizeDialog, OkGivesTheModesAndTheTypedSizes)
{
    const std::string widerThanScreen = std::to_string(GetSystemMetrics(SM_CXFULLSCREEN) + 1);
    const std::string screenHeight = std::to_string(GetSystemMetrics(SM_CYFULLSCREEN));
    const struct {
        const char* Name;
        int HorizontalButton; // 0 leaves "No Change"
        int VerticalButton;
        std::string Width;
        std::string Height;
        int HorizontalMode, VerticalMode, SizedWidth, SizedHeight;
        std::string Refusal; // empty when accepted
        int RefusedField;
    } cases[] = {
        {"no change", 0, 0, "", "", 0, 0, Untouched, Untouched, "", 0},
        {"shrink and window", IDR_SIZE_WIDTH_SHRINK, IDR_SIZE_HEIGHT_WINDOW, "", "", 1, 3,
         Untouched, Untouched, "", 0},
        {"grow and no change", IDR_SIZE_WIDTH_GROW, IDR_SIZE_HEIGHT_NO_CHANGE, "", "", 2, 0,
         Untouched, Untouched, "", 0},
        {"both entered", IDR_SIZE_WIDTH_ENTER, IDR_SIZE_HEIGHT_ENTER, "0", screenHeight, 4, 4, 0,
         std::stoi(screenHeight), "", 0},
        {"height entered only", 0, IDR_SIZE_HEIGHT_ENTER, "abc", "40", 0, 4, Untouched, 40, "", 0},
        {"empty width", IDR_SIZE_WIDTH_ENTER, 0, "", "", 0, 0, 0, 0, "Integer required",
         IDE_SIZE_WIDTH},
        {"width wider than the screen", IDR_SIZE_WIDTH_ENTER, IDR_SIZE_HEIGHT_ENTER,
         widerThanScreen, "40", 0, 0, 0, 0, ScreenRange(SM_CXFULLSCREEN), IDE_SIZE_WIDTH},
        {"height below 0", IDR_SIZE_WIDTH_ENTER, IDR_SIZE_HEIGHT_ENTER, "40", "-1", 0, 0, 0, 0,
         ScreenRange(SM_CYFULLSCREEN), IDE_SIZE_HEIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        BalloonRecorder balloons;
        TOpenSize size;
        for (int button : {c.HorizontalButton, c.VerticalButton}) {
            if (button != 0)
                Click(size.Item(button));
        }
        SetWindowTextA(size.Item(IDE_SIZE_WIDTH), c.Width.c_str());
        SetWindowTextA(size.Item(IDE_SIZE_HEIGHT), c.Height.c_str());
        Press(size.Dialog, IDOK);
        if (!c.Refusal.empty()) {
            EXPECT_TRUE(size.Dialog.IsWindow()) << "the dialog stays open";
            ASSERT_EQ(balloons.Calls().size(), 1u);
            EXPECT_EQ(Narrow(balloons.Calls()[0].Text), c.Refusal);
            EXPECT_EQ(balloons.Calls()[0].Control, size.Item(c.RefusedField));
            for (int variable : {size.HorizontalMode, size.VerticalMode, size.Width, size.Height})
                EXPECT_EQ(variable, Untouched);
            continue;
        }
        EXPECT_FALSE(size.Dialog.IsWindow());
        EXPECT_TRUE(balloons.Calls().empty());
        EXPECT_EQ(size.HorizontalMode, c.HorizontalMode);
        EXPECT_EQ(size.VerticalMode, c.VerticalMode);
        EXPECT_EQ(size.Width, c.SizedWidth);
        EXPECT_EQ(size.Height, c.SizedHeight);
    }
}

// Both edits open enabled; from its group's first change of selection on,
// each is enabled exactly while its group is on "Enter value", whatever the
// other group does.
TEST(SizeDialog, EachEditFollowsItsGroupsEnterValue)
{
    TOpenSize size;
    EXPECT_EQ(IsDlgButtonChecked(size.Dialog, IDR_SIZE_WIDTH_NO_CHANGE), UINT(BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(size.Dialog, IDR_SIZE_HEIGHT_NO_CHANGE), UINT(BST_CHECKED));
    const struct {
        int Button;
        bool WidthEnabled, HeightEnabled;
    } steps[] = {
        {0, true, true},
        {IDR_SIZE_WIDTH_SHRINK, false, true},
        {IDR_SIZE_HEIGHT_GROW, false, false},
        {IDR_SIZE_WIDTH_ENTER, true, false},
        {IDR_SIZE_HEIGHT_ENTER, true, true},
        {IDR_SIZE_WIDTH_WINDOW, false, true},
        {IDR_SIZE_HEIGHT_NO_CHANGE, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Button);
        if (step.Button != 0)
            Click(size.Item(step.Button));
        EXPECT_EQ(size.Enabled(IDE_SIZE_WIDTH), step.WidthEnabled);
        EXPECT_EQ(size.Enabled(IDE_SIZE_HEIGHT), step.HeightEnabled);
    }
}

// A size typed into a narrow edit scrolls instead of stopping at the edit's
// width: the six characters the edit takes all arrive.
TEST(SizeDialog, TypedSizesAreNotCutAtTheEditsWidth)
{
    TOpenSize size;
    Click(size.Item(IDR_SIZE_WIDTH_ENTER));
    Click(size.Item(IDR_SIZE_HEIGHT_ENTER));
    for (int edit : {IDE_SIZE_WIDTH, IDE_SIZE_HEIGHT}) {
        testing_support::Type(size.Item(edit), "1234567");
        char text[16] = {};
        GetWindowTextA(size.Item(edit), text, sizeof text);
        EXPECT_STREQ(text, "123456") << edit;
    }
}
