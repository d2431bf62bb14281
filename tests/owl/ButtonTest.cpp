// Check boxes and radio buttons: their check state, its 16-bit transfer
// through a dialog's transfer buffer, and clicks reported by their group box
// as a command with the group box's id.

#include "ControlsTestIds.h"

#include "owl/CheckBox.h"
#include "owl/Dialog.h"
#include "owl/Except.h"
#include "owl/GroupBox.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Three check boxes exchanged with the caller through a transfer buffer.
class TChoicesDialog : public owl::TDialog {
  public:
    // The buffer stays the caller's and must outlive the dialog, because OK writes into it. The
    // default size is 6 bytes, three 16-bit states; a test can pass another size to provoke the
    // mismatch.
    explicit TChoicesDialog(std::uint16_t (&states)[3], std::size_t size = sizeof(std::uint16_t[3]))
        : TDialog(nullptr, IDD_CTL_BUTTONS)
    {
        // Called in the constructor's body, when the three boxes below already exist and can be
        // counted against the size. A mismatch therefore throws out of the constructor.
        SetTransferBuffer(states, size);
    }

    // The order of declaration is the order in the buffer: A takes states[0], B states[1] and C
    // states[2].
    owl::TCheckBox A{this, IDX_CTL_A};
    owl::TCheckBox B{this, IDX_CTL_B};
    owl::TCheckBox C{this, IDX_CTL_C};
};

// Radio buttons in a group box; the dialog records the commands it gets.
class TModeDialog : public owl::TDialog {
  public:
    TModeDialog() : TDialog(nullptr, IDD_CTL_BUTTONS) {}

    // Declared before the radio buttons, which are given its address while they are constructed.
    owl::TGroupBox Group{this, IDG_CTL_GROUP};
    owl::TRadioButton First{this, IDR_CTL_FIRST, &Group};
    owl::TRadioButton Second{this, IDR_CTL_SECOND, &Group};
    // Has no group box, so its click must add nothing to Commands.
    owl::TCheckBox Ungrouped{this, IDX_CTL_A};
    std::vector<UINT> Commands;

  protected:
    void CmGroup(UINT id) { Commands.push_back(id); }

    DECLARE_RESPONSE_TABLE(TModeDialog);
};

DEFINE_RESPONSE_TABLE1(TModeDialog, owl::TDialog)
    EV_COMMAND_AND_ID(IDG_CTL_GROUP, CmGroup),
END_RESPONSE_TABLE;

} // namespace

TEST(KitCheckBox, StateRoundTrip)
{
    std::uint16_t states[3] = {};
    TChoicesDialog dialog(states);
    ASSERT_TRUE(dialog.Create());
    // IsChecked is true for BST_CHECKED alone; the indeterminate state does not count as checked.
    for (UINT state : {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}) {
        dialog.C.SetCheck(state);
        EXPECT_EQ(dialog.C.GetCheck(), state);
        EXPECT_EQ(dialog.C.IsChecked(), state == BST_CHECKED);
    }
    dialog.A.Check();
    // Windows is asked directly, so the check does not rest on the wrapper's own GetCheck.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDX_CTL_A), BST_CHECKED);
    dialog.A.Uncheck();
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDX_CTL_A), BST_UNCHECKED);
}

TEST(KitCheckBox, TransferBufferFillsTheBoxesAndTakesTheirStatesOnOk)
{
    std::uint16_t states[3] = {1, 0, 2};
    TChoicesDialog dialog(states);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.A.GetCheck(), UINT(BST_CHECKED));
    EXPECT_EQ(dialog.B.GetCheck(), UINT(BST_UNCHECKED));
    EXPECT_EQ(dialog.C.GetCheck(), UINT(BST_INDETERMINATE));

    dialog.A.Uncheck();
    dialog.B.Check();
    // OK copies the boxes back: A went from 1 to 0, B from 0 to 1, and C, never touched, keeps its
    // 2.
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(states[0], 0);
    EXPECT_EQ(states[1], 1);
    EXPECT_EQ(states[2], 2);
}

TEST(KitCheckBox, CancelLeavesTheTransferBuffer)
{
    std::uint16_t states[3] = {1, 0, 0};
    TChoicesDialog dialog(states);
    ASSERT_TRUE(dialog.Create());
    dialog.A.Uncheck();
    dialog.C.Check();
    // Had the boxes been copied, the buffer would read 0, 0, 1 instead of 1, 0, 0.
    Press(dialog, IDCANCEL);
    EXPECT_EQ(states[0], 1);
    EXPECT_EQ(states[2], 0);
}

TEST(KitCheckBox, TransferBufferOfAnotherSizeIsRefused)
{
    std::uint16_t states[3] = {};
    // Three states need 6 bytes; 4 is one state too few and 8 one too many, so a larger buffer is
    // refused as well.
    for (std::size_t size : {std::size_t(4), std::size_t(8)}) {
        try {
            TChoicesDialog dialog(states, size);
            ADD_FAILURE() << "a buffer of " << size << " bytes was accepted";
        } catch (const owl::TXBase& error) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(error.why().rfind("Transfer buffer size mismatch for window ", 0), 0u)
                << error.why();
            EXPECT_NE(error.why().find("TChoicesDialog"), std::string::npos) << error.why();
        }
    }
}

TEST(KitRadioButton, ClicksReachTheDialogAsTheGroupsCommand)
{
    TModeDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.Show(SW_SHOW);
    Click(dialog.Second);
    Click(dialog.First);
    Click(dialog.Ungrouped);
    // Second and First each give one command with the group's id; the ungrouped box gives none.
    EXPECT_EQ(dialog.Commands, (std::vector<UINT>{IDG_CTL_GROUP, IDG_CTL_GROUP}));
    EXPECT_TRUE(dialog.First.IsChecked());
    EXPECT_FALSE(dialog.Second.IsChecked()) << "automatic radio buttons clear each other";
}
