// The rotate dialog: the choice of how to turn greyed for a single graphic,
// the degrees and mode it gives back, negative degrees typed, and a text
// that is no int refused at the edit rather than read.

#include "dialogs/editing/RotateDialog.h"

#include "resources/dialogs/editing/EditingDialogIds.h"
#include "shapes/Chosen.h"
#include "shapes/Rectangle.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::Click;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::Type;

namespace {

// Two rectangles of a window, the first count of them selected, and the
// dialog open, modeless, for the selection.
struct TOpenRotate {
    TOpenRotate(int count, int degrees) : Dialog(nullptr, &Selection, degrees)
    {
        Window.Add(new TRectangle(10, 10, 40, 30, 1));
        Window.Add(new TRectangle(50, 10, 90, 60, 1));
        for (int i = 0; i < count; ++i)
            Selection.Add(Window.At(i));
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }

    TPicture Window{1};
    TChosen Selection{1};
    TRotateDialog Dialog;
};

} // namespace

// A single graphic shows its angle and turns about its own centre: the
// choice is greyed. With two graphics the choice is open, and "around
// center" gives mode 1.
TEST(RotateDialog, TheChoiceOfHowToTurnIsForSeveralGraphics)
{
    const struct {
        int Count;
        bool AroundCenter;
        bool Enabled;
        TRotateMode Mode;
    } cases[] = {
        {1, false, false, RotateEachObject},
        {2, false, true, RotateEachObject},
        {2, true, true, RotateAroundCenter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + (c.AroundCenter ? " around center" : ""));
        TOpenRotate rotate(c.Count, 30);
        EXPECT_EQ(TextOf(rotate.Item(IDE_ROTATE_DEGREES)), "30");
        EXPECT_EQ(IsDlgButtonChecked(rotate.Dialog, IDR_ROTATE_EACH), UINT(BST_CHECKED));
        for (int id : {IDG_ROTATE_OPTIONS, IDR_ROTATE_EACH, IDR_ROTATE_AROUND_CENTER})
            EXPECT_EQ(IsWindowEnabled(rotate.Item(id)) != FALSE, c.Enabled) << "control " << id;
        if (c.AroundCenter)
            Click(rotate.Item(IDR_ROTATE_AROUND_CENTER));
        Press(rotate.Dialog, IDOK);
        EXPECT_EQ(rotate.Dialog.GetReturnValue(), IDOK);
        EXPECT_EQ(rotate.Dialog.GetDegrees(), 30);
        EXPECT_EQ(rotate.Dialog.GetMode(), c.Mode);
    }
}

// A typed minus sign stays: a negative angle turns counterclockwise.
TEST(RotateDialog, NegativeDegreesAreTyped)
{
    TOpenRotate rotate(2, 0);
    const HWND edit = rotate.Item(IDE_ROTATE_DEGREES);
    SetWindowTextA(edit, "");
    Type(edit, "-90");
    EXPECT_EQ(TextOf(edit), "-90");
    Press(rotate.Dialog, IDOK);
    EXPECT_FALSE(rotate.Dialog.IsWindow());
    EXPECT_EQ(rotate.Dialog.GetDegrees(), -90);
}

// What the edit holds is read as any int; a text that is no integer, or a
// number beyond the range of int, gets the reader's balloon at the edit and
// the dialog stays open with the degrees as they were.
TEST(RotateDialog, DegreesBeyondIntAreRefusedAtTheEdit)
{
    BalloonRecorder balloons;
    TOpenRotate rotate(2, 0);
    const HWND edit = rotate.Item(IDE_ROTATE_DEGREES);
    SetWindowTextA(edit, "");
    Type(edit, "1a5");
    Press(rotate.Dialog, IDOK);
    EXPECT_TRUE(rotate.Dialog.IsWindow()) << "the dialog stays open";
    ASSERT_EQ(balloons.Calls().size(), 1u);
    EXPECT_EQ(Narrow(balloons.Calls()[0].Text), "Integer expected");
    EXPECT_EQ(balloons.Calls()[0].Control, edit);

    SetWindowTextA(edit, "99999999999");
    Press(rotate.Dialog, IDOK);
    EXPECT_TRUE(rotate.Dialog.IsWindow()) << "the dialog stays open";
    ASSERT_EQ(balloons.Calls().size(), 2u);
    EXPECT_EQ(Narrow(balloons.Calls()[1].Text),
              "Integer not within required range:\n -2147483648 <= value <= 2147483647");
    EXPECT_EQ(balloons.Calls()[1].Control, edit);
    EXPECT_EQ(rotate.Dialog.GetDegrees(), 0);

    SetWindowTextA(edit, "2147483647");
    Press(rotate.Dialog, IDOK);
    EXPECT_FALSE(rotate.Dialog.IsWindow());
    EXPECT_EQ(rotate.Dialog.GetDegrees(), 2147483647);
}
