// The one-line input dialog and the common dialogs' test hooks.

#include "owl/ChooseFontDialog.h"
#include "owl/FrameWindow.h"
#include "owl/InputDialog.h"
#include "owl/PrintDialog.h"
#include "resources/owl/OwlRes.h"

#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MouseHolder.h"

#include <gtest/gtest.h>

#include <cstring>

using testing_support::Press;
using testing_support::TextOf;

TEST(KitInputDialog, ShowsCaptionPromptAndTextAndLimitsTheEntry)
{
    char buffer[8] = "0042";
    owl::TInputDialog dialog(nullptr, "Set SuperTrend ID", "Enter desired SuperTrend ID:", buffer,
                             sizeof buffer);
    // Create returns while the dialog is open, which lets the test read and press its controls.
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetCaption(), "Set SuperTrend ID");
    EXPECT_EQ(TextOf(dialog.GetDlgItem(IDT_OWL_INPUT_PROMPT)), "Enter desired SuperTrend ID:");
    EXPECT_EQ(TextOf(dialog.GetDlgItem(IDE_OWL_INPUT_TEXT)), "0042");
    // The size passed in counts the terminator, so a buffer of 8 allows 7 characters.
    EXPECT_EQ(SendDlgItemMessageA(dialog, IDE_OWL_INPUT_TEXT, EM_GETLIMITTEXT, 0, 0), 7);

    // The edit control's limit holds for typing but not for text set by a program, so nine digits
    // get in. The dialog itself has to cut them to seven when OK copies them out.
    SetDlgItemTextA(dialog, IDE_OWL_INPUT_TEXT, "123456789");
    Press(dialog, IDOK);
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    EXPECT_STREQ(buffer, "1234567") << "cut to the buffer";
}

TEST(KitInputDialog, CancelLeavesTheBuffer)
{
    char buffer[16] = "http://";
    owl::TInputDialog dialog(nullptr, "URL Control", "URL:", buffer, sizeof buffer);
    ASSERT_TRUE(dialog.Create());
    SetDlgItemTextA(dialog, IDE_OWL_INPUT_TEXT, "changed");
    // The buffer is written on OK alone, so the changed text is dropped with the dialog.
    Press(dialog, IDCANCEL);
    EXPECT_EQ(dialog.GetReturnValue(), IDCANCEL);
    EXPECT_STREQ(buffer, "http://");
}

// The run lets go of a mouse that a press holds before the hook answers,
// as before the system's dialog shows.
TEST(KitCommonDialogs, FontDialogRunsThroughTheTestHook)
{
    owl::TFrameWindow owner(nullptr, "Owner");
    ASSERT_TRUE(owner.Create());
    // Declared before the recorder, whose hook refers to it, so that it outlives the hook.
    const testing_support::MouseHolder press;
    CommonDialogRecorder<owl::TChooseFontDialog> fonts(
        [&press](owl::TChooseFontDialog::TData& data) {
            // Checked inside the hook, because the mouse must be free by the time the dialog would
            // show, not merely after the run.
            EXPECT_FALSE(press.Holds());
            EXPECT_STREQ(data.LogFont.lfFaceName, "Arial");
            std::strcpy(data.LogFont.lfFaceName, "Courier New");
            return IDOK;
        });
    owl::TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    std::strcpy(data.LogFont.lfFaceName, "Arial");

    EXPECT_EQ(owl::TChooseFontDialog(&owner, data).Execute(), IDOK);
    // The dialog works on the caller's data, so the face name set by the hook is seen here.
    EXPECT_STREQ(data.LogFont.lfFaceName, "Courier New");
    EXPECT_EQ(fonts.Calls(), std::vector<HWND>{owner.GetHandle()});
}

TEST(KitCommonDialogs, PrintDataKeepsThePrinterNames)
{
    owl::TPrintDialog::TData data;
    // Without any names set, the getter answers an empty string.
    EXPECT_EQ(data.GetDeviceName(), "");
    data.SetDevNames("winspool", "Printer A", "Ne00:");
    EXPECT_EQ(data.GetDriverName(), "winspool");
    EXPECT_EQ(data.GetDeviceName(), "Printer A");
    EXPECT_EQ(data.GetOutputName(), "Ne00:");

    CommonDialogRecorder<owl::TPrintDialog> prints([](owl::TPrintDialog::TData& chosen) {
        EXPECT_EQ(chosen.GetDeviceName(), "Printer A") << "preselected";
        chosen.SetDevNames("winspool", "Printer B", "LPT1:");
        return IDCANCEL;
    });
    data.Flags = PD_PRINTSETUP;
    EXPECT_EQ(owl::TPrintDialog(nullptr, data).Execute(), IDCANCEL);
    // The hook's change stays although the run answers IDCANCEL: the data isn't rolled back, so
    // callers must look at the result before they use it.
    EXPECT_EQ(data.GetDeviceName(), "Printer B");
    EXPECT_EQ(data.DC, nullptr);
    EXPECT_EQ(prints.Calls().size(), 1u);
}
