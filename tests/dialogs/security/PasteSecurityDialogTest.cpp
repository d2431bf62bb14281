// The dialog that asks where copied security permissions go: its texts in
// paste and merge mode, the first choice and the choices it does not offer,
// and the choice OK gives back.

#include "dialogs/security/PasteSecurityDialog.h"

#include "resources/dialogs/security/PasteSecurityDialogIds.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::Click;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// The dialog open, modeless.
struct TOpenPasteSecurity {
    // Both counts go to the dialog unchanged, so a test picks them to decide which buttons are
    // offered. A failed Create is recorded with EXPECT_TRUE, since the ASSERT macros return from
    // the function and cannot be used in a constructor.
    TOpenPasteSecurity(int selectionCount, int windowCount, TPasteSecurityDialog::TMode mode)
        : Dialog(nullptr, selectionCount, windowCount, mode)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    // IsWindowEnabled promises only a nonzero value for an enabled window, hence the comparison
    // with FALSE rather than TRUE.
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    bool Checked(int id) const { return IsDlgButtonChecked(Dialog, id) == BST_CHECKED; }

    TPasteSecurityDialog Dialog;
};

} // namespace

TEST(PasteSecurityDialog, MergeModeHasItsOwnCaptionAndGroupText)
{
    const struct {
        TPasteSecurityDialog::TMode Mode;
        const char* Caption;
        const char* Group;
    } cases[] = {
        {TPasteSecurityDialog::Paste, "Paste Security Attributes", "Paste Attributes To"},
        {TPasteSecurityDialog::Merge, "Merge Security Attributes", "Merge Attributes To:"},
    };
    for (const auto& c : cases) {
        // One selected graphic and two windows are enough for every choice to be offered, so the
        // two passes differ in the mode alone.
        TOpenPasteSecurity open(1, 2, c.Mode);
        EXPECT_EQ(TextOf(open.Dialog.GetHandle()), c.Caption);
        EXPECT_EQ(TextOf(open.Item(IDG_PASTE_SECURITY_TARGET)), c.Group);
        // The ampersand marks the access key and belongs to the control's text, so it has to
        // appear in the expected string. The three button texts are the same in both modes.
        EXPECT_EQ(TextOf(open.Item(IDR_PASTE_SECURITY_CHOSEN)), "Chosen &graphics");
        EXPECT_EQ(TextOf(open.Item(IDR_PASTE_SECURITY_THIS_WINDOW)), "This Window");
        EXPECT_EQ(TextOf(open.Item(IDR_PASTE_SECURITY_ALL_WINDOWS)), "All &windows");
        EXPECT_EQ(open.Dialog.GetHelpContextId(IDR_PASTE_SECURITY_CHOSEN), 0);
        EXPECT_EQ(TextOf(open.Item(IDOK)), "OK");
        EXPECT_EQ(TextOf(open.Item(IDCANCEL)), "Cancel");
        EXPECT_EQ(TextOf(open.Item(IDHELP)), "Help");
    }
}

// Cancel gives no choice back.
TEST(PasteSecurityDialog, CancelGivesNoChoice)
{
    TOpenPasteSecurity open(1, 2, TPasteSecurityDialog::Merge);
    // Moves the check off the first choice, so the zero expected below shows that even a choice
    // the user made is dropped on Cancel.
    Click(open.Item(IDR_PASTE_SECURITY_ALL_WINDOWS));
    Press(open.Dialog, IDCANCEL);
    EXPECT_EQ(open.Dialog.GetReturnValue(), IDCANCEL);
    EXPECT_EQ(open.Dialog.GetTarget(), 0);
}

// The chosen graphics are offered, and checked first, only when some are
// selected; all windows only when the project has more than one. OK gives
// the checked button's id.
TEST(PasteSecurityDialog, OffersWhatThereIsAndGivesTheChoice)
{
    // Clicked is 0 where the user leaves the first choice alone. With 0 graphics and 3 windows,
    // for example, "This Window" starts checked and OK returns its id without a click.
    const struct {
        const char* Name;
        int Selected;
        int Windows;
        int Clicked;
        bool ChosenEnabled;
        bool AllEnabled;
        int Target;
    } cases[] = {
        {"graphics chosen", 2, 3, 0, true, true, IDR_PASTE_SECURITY_CHOSEN},
        {"none chosen", 0, 3, 0, false, true, IDR_PASTE_SECURITY_THIS_WINDOW},
        {"one window", 1, 1, 0, true, false, IDR_PASTE_SECURITY_CHOSEN},
        {"this window clicked", 1, 2, IDR_PASTE_SECURITY_THIS_WINDOW, true, true,
         IDR_PASTE_SECURITY_THIS_WINDOW},
        {"all windows clicked", 0, 2, IDR_PASTE_SECURITY_ALL_WINDOWS, false, true,
         IDR_PASTE_SECURITY_ALL_WINDOWS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenPasteSecurity open(c.Selected, c.Windows, TPasteSecurityDialog::Paste);
        EXPECT_EQ(open.Enabled(IDR_PASTE_SECURITY_CHOSEN), c.ChosenEnabled);
        EXPECT_TRUE(open.Enabled(IDR_PASTE_SECURITY_THIS_WINDOW));
        EXPECT_EQ(open.Enabled(IDR_PASTE_SECURITY_ALL_WINDOWS), c.AllEnabled);
        // Read before the click, because these two lines test the first choice: the chosen
        // graphics when they are enabled, otherwise this window.
        EXPECT_EQ(open.Checked(IDR_PASTE_SECURITY_CHOSEN), c.ChosenEnabled);
        EXPECT_EQ(open.Checked(IDR_PASTE_SECURITY_THIS_WINDOW), !c.ChosenEnabled);
        if (c.Clicked != 0)
            Click(open.Item(c.Clicked));
        Press(open.Dialog, IDOK);
        EXPECT_EQ(open.Dialog.GetReturnValue(), IDOK);
        // The target is read after OK has ended the dialog, so the choice must outlive the button
        // it came from.
        EXPECT_EQ(open.Dialog.GetTarget(), c.Target);
    }
}
