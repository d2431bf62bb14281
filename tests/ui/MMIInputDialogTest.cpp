// The one-line input dialog: which buffer it edits, password masking, the
// entry limit, the validator and Cancel.

#include "ui/MMIInputDialog.h"

#include "resources/foundation/DialogIds.h"
#include "support/DialogDriving.h"
#include "support/FocusRecorder.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

using testing_support::IsShown;
using testing_support::Press;
using testing_support::WideTextOf;

namespace {

// Each test builds a TMMIInputDialog over buffers on its own stack, declared before the dialog so
// that they outlive it. All but the last open it with Create alone, set text in its edits and
// press its buttons directly, with no modal loop; the last goes through Execute. Outcomes are read
// from the controls, from GetReturnValue and from the buffers, which are compared after OK or
// Cancel. Tests that cover both modes loop over a password flag and pick the edit's control id
// from it.
bool IsMasked(HWND control) { return (GetWindowLongA(control, GWL_STYLE) & ES_PASSWORD) != 0; }

} // namespace

TEST(MMIInputDialog, ShowsCaptionPromptAndTheBuffersText)
{
    char buffer[32] = "Line 1";
    TMMIInputDialog dialog(nullptr, "Edit Text", "Enter New Text", buffer, sizeof buffer);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetCaption(), "Edit Text");
    EXPECT_EQ(WideTextOf(dialog.GetDlgItem(IDT_MMI_INPUT_PROMPT)), L"Enter New Text");
    EXPECT_EQ(WideTextOf(dialog.GetDlgItem(IDE_MMI_INPUT_TEXT)), L"Line 1");
}

TEST(MMIInputDialog, CaptionIsCutTo99Characters)
{
    // 150 characters are well past the cut, so a caption equal to exactly 99 of them shows both
    // the length and that nothing follows.
    const std::string caption(150, 'c');
    char buffer[8] = "";
    TMMIInputDialog dialog(nullptr, caption.c_str(), "", buffer, sizeof buffer);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetCaption(), std::string(99, 'c'));
}

TEST(MMIInputDialog, WithBothBuffersOnlyTheWideOneIsReadAndWritten)
{
    char buffer[16] = "narrow";
    // No single Western code page holds both the Greek and the Chinese character, so a detour
    // through narrow text would lose one of them.
    wchar_t wide[16] = L"\u03A9mega \u4E2D";
    // The 16 is the element count of both arrays; sizeof wide would be 32 on Windows, twice what
    // the array holds.
    TMMIInputDialog dialog(nullptr, "Caption", "Prompt", buffer, 16, wide);
    ASSERT_TRUE(dialog.Create());
    const HWND edit = dialog.GetDlgItem(IDE_MMI_INPUT_TEXT);
    EXPECT_EQ(WideTextOf(edit), L"\u03A9mega \u4E2D");
    SetWindowTextW(edit, L"Z\u00FCrich \u0394");
    Press(dialog, IDOK);
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    EXPECT_STREQ(wide, L"Z\u00FCrich \u0394");
    EXPECT_STREQ(buffer, "narrow");
}

// Either mode shows one edit, masked only for passwords, and returns the
// typed text in the buffer it was given.
TEST(MMIInputDialog, PasswordModeMasksTheEntryAndReturnsItInTheSameBuffer)
{
    for (const bool password : {false, true}) {
        for (const bool wide : {false, true}) {
            SCOPED_TRACE(testing::Message() << "password " << password << " wide " << wide);
            char buffer[16] = "old";
            wchar_t wideBuffer[16] = L"old";
            // Just one buffer pointer is non-null in each pass, so the dialog has to choose the
            // narrow or the wide one by which it was given.
            TMMIInputDialog dialog(nullptr, "Password", "Enter password:", wide ? nullptr : buffer,
                                   16, wide ? wideBuffer : nullptr, password);
            ASSERT_TRUE(dialog.Create());
            const HWND shown =
                dialog.GetDlgItem(password ? IDE_MMI_INPUT_PASSWORD : IDE_MMI_INPUT_TEXT);
            const HWND hidden =
                dialog.GetDlgItem(password ? IDE_MMI_INPUT_TEXT : IDE_MMI_INPUT_PASSWORD);
            EXPECT_TRUE(IsShown(shown));
            EXPECT_FALSE(IsShown(hidden));
            EXPECT_EQ(IsMasked(shown), password);
            EXPECT_EQ(WideTextOf(shown), L"old");

            SetWindowTextW(shown, L"secret");
            Press(dialog, IDOK);
            EXPECT_EQ(dialog.GetReturnValue(), IDOK);
            if (wide)
                EXPECT_STREQ(wideBuffer, L"secret");
            else
                EXPECT_STREQ(buffer, "secret");
        }
    }
}

// The plain edit takes no more than the buffer holds; the password edit
// takes any length and is cut when read back.
TEST(MMIInputDialog, SizeLimitsTheEntryToWhatTheBufferHolds)
{
    for (const bool password : {false, true}) {
        SCOPED_TRACE(password);
        char buffer[512] = "";
        TMMIInputDialog dialog(nullptr, "Name", "Name:", buffer, sizeof buffer, nullptr, password);
        ASSERT_TRUE(dialog.Create());
        // 511 is the 512 bytes of the buffer less the terminating null. The plain edit is asked in
        // both passes, so it carries the limit even when the password edit is the one in use.
        EXPECT_EQ(SendDlgItemMessageA(dialog, IDE_MMI_INPUT_TEXT, EM_GETLIMITTEXT, 0, 0), 511);
        const int id = password ? IDE_MMI_INPUT_PASSWORD : IDE_MMI_INPUT_TEXT;
        const std::string typed(600, 'x');
        // EM_REPLACESEL obeys the edit's limit as typing does, whereas setting the window text
        // would bypass it and put all 600 characters in.
        SendDlgItemMessageA(dialog, id, EM_REPLACESEL, FALSE, LPARAM(typed.c_str()));
        EXPECT_EQ(GetWindowTextLengthA(dialog.GetDlgItem(id)), password ? 600 : 511);
        Press(dialog, IDOK);
        EXPECT_EQ(std::strlen(buffer), 511u);
    }
}

TEST(MMIInputDialog, ValidatorRefusalKeepsTheDialogOpen)
{
    char buffer[16] = "12";
    TMMIInputDialog dialog(nullptr, "Window Id", "Id:", buffer, sizeof buffer, nullptr, false,
                           nullptr, std::make_unique<owl::TFilterValidator>("0-9"));
    ASSERT_TRUE(dialog.Create());
    // Text set this way arrives without keystrokes, so the letter gets into the edit and the
    // refusal comes only on OK.
    SetDlgItemTextA(dialog, IDE_MMI_INPUT_TEXT, "12a");
    {
        // The recorder lives for the refused press only; the accepted one below runs without it.
        MessageBoxRecorder boxes;
        Press(dialog, IDOK);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Invalid character in input");
    }
    EXPECT_TRUE(dialog.IsWindow());
    EXPECT_STREQ(buffer, "12");

    // A valid entry after the refusal shows that the same dialog can still be completed.
    SetDlgItemTextA(dialog, IDE_MMI_INPUT_TEXT, "345");
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_STREQ(buffer, "345");
}

TEST(MMIInputDialog, CancelLeavesTheBuffersUntouched)
{
    char buffer[16] = "narrow";
    wchar_t wide[16] = L"wide";
    TMMIInputDialog dialog(nullptr, "Caption", "Prompt", buffer, 16, wide);
    ASSERT_TRUE(dialog.Create());
    // The edit must differ from both buffers before Cancel, or a copy back would go unnoticed.
    SetDlgItemTextA(dialog, IDE_MMI_INPUT_TEXT, "changed");
    Press(dialog, IDCANCEL);
    EXPECT_EQ(dialog.GetReturnValue(), IDCANCEL);
    EXPECT_STREQ(buffer, "narrow");
    EXPECT_STREQ(wide, L"wide");
}

TEST(MMIInputDialog, ClearInputEmptiesTheVisibleEditAndFocusesIt)
{
    for (const bool password : {false, true}) {
        SCOPED_TRACE(password);
        char buffer[16] = "wrong";
        TMMIInputDialog dialog(nullptr, "Password", "Password:", buffer, sizeof buffer, nullptr,
                               password);
        ASSERT_TRUE(dialog.Create());
        dialog.Show(SW_SHOW);
        const testing_support::FocusRecorder focus;
        // Focus goes to OK first, after the recorder starts, so the edit can be last only if
        // ClearInput moved it there.
        SetFocus(dialog.GetDlgItem(IDOK));
        dialog.ClearInput();
        const HWND edit = dialog.GetDlgItem(password ? IDE_MMI_INPUT_PASSWORD : IDE_MMI_INPUT_TEXT);
        EXPECT_EQ(WideTextOf(edit), L"");
        EXPECT_EQ(focus.Last(), edit);
    }
}

TEST(MMIInputDialog, RunsModally)
{
    char buffer[16] = "";
    TMMIInputDialog dialog(nullptr, "Modal Input", "Text:", buffer, sizeof buffer);
    // This has to be in place before Execute, which does not return until the dialog has ended. It
    // finds the dialog by its caption and answers from within the modal loop.
    const testing_support::WhenShown answer("Modal Input", [](HWND box) {
        SetDlgItemTextA(box, IDE_MMI_INPUT_TEXT, "Pump 2");
        SendMessageA(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_TRUE(answer.Done());
    EXPECT_STREQ(buffer, "Pump 2");
}
