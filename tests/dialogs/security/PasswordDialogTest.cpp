// The password dialog: it starts with the caller's password, takes the new
// one only when both entries match exactly, refuses a mismatch at the first
// edit, and keeps one character less than an edit holds.

#include "dialogs/security/PasswordDialog.h"

#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/security/PasswordDialogIds.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "ui/PasswordScramble.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::Press;
using testing_support::TextOf;
using testing_support::WideTextOf;

namespace {

// The dialog open, modeless, for the password, under the caller's caption
// when one is given.
struct TOpenPassword {
    explicit TOpenPassword(const wchar_t* start, const char* caption = nullptr)
        : Password(start), Dialog(nullptr, Password)
    {
        if (caption != nullptr)
            Dialog.SetCaption(caption);
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    void Enter(const std::wstring& entry, const std::wstring& confirmation) const
    {
        SetWindowTextW(Item(IDE_PASSWORD), entry.c_str());
        SetWindowTextW(Item(IDE_PASSWORD_CONFIRM), confirmation.c_str());
    }
    std::wstring Stored() const { return Password.GetText() != nullptr ? Password.GetText() : L""; }

    TVantikStringW Password;
    TPasswordDialog Dialog;
};

} // namespace

// Both edits start with the caller's password; OK with equal entries
// stores them, letter case counting, and two empty entries store none.
// Unequal entries are refused with a balloon at the first edit, and the
// password stays as it was.
TEST(PasswordDialog, StoresOnlyEqualEntries)
{
    const struct {
        const char* Name;
        const wchar_t* Start;
        std::wstring Entry;
        std::wstring Confirmation;
        bool Closes;
        std::wstring Stored;
    } cases[] = {
        {"kept as shown", L"Secret", L"Secret", L"Secret", true, L"Secret"},
        {"a new one", L"", L"Boiler7", L"Boiler7", true, L"Boiler7"},
        {"removed", L"Secret", L"", L"", true, L""},
        {"letter case differs", L"Secret", L"boiler", L"Boiler", false, L"Secret"},
        {"one left empty", L"", L"Boiler", L"", false, L""},
        // An edit holds 255 characters; 254 of them are read back.
        {"the longest", L"", std::wstring(255, L'k'), std::wstring(255, L'k'), true,
         std::wstring(254, L'k')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        BalloonRecorder balloons;
        TOpenPassword open(c.Start);
        EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Enter Password");
        for (const int id : {IDE_PASSWORD, IDE_PASSWORD_CONFIRM}) {
            EXPECT_EQ(WideTextOf(open.Item(id)), std::wstring(c.Start));
            EXPECT_EQ(SendMessageW(open.Item(id), EM_GETLIMITTEXT, 0, 0), 255);
        }
        open.Enter(c.Entry, c.Confirmation);
        Press(open.Dialog, IDOK);
        EXPECT_EQ(open.Dialog.IsWindow(), !c.Closes);
        EXPECT_EQ(open.Stored(), c.Stored);
        if (c.Closes) {
            EXPECT_EQ(open.Dialog.GetReturnValue(), IDOK);
            EXPECT_TRUE(balloons.Calls().empty());
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(balloons.ExpectOnlyError(open.Item(IDE_PASSWORD), "Passwords",
                                                         "Passwords differ. Please try again"));
        EXPECT_EQ(GetFocus(), open.Item(IDE_PASSWORD));
    }
}

// The caller's caption replaces the template's. Cancel leaves the password
// as it was, whatever was typed; help opens the dialog's topic.
TEST(PasswordDialog, CancelKeepsThePasswordAndHelpOpensItsTopic)
{
    TOpenPassword open(L"Secret", "Enter Project Password");
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Enter Project Password");
    HtmlHelpRecorder help;
    Press(open.Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(20001));

    open.Enter(L"Other", L"Other");
    Press(open.Dialog, IDCANCEL);
    EXPECT_FALSE(open.Dialog.IsWindow());
    EXPECT_EQ(open.Dialog.GetReturnValue(), IDCANCEL);
    EXPECT_EQ(open.Stored(), L"Secret");
}

// A scrambled password is offered in clear under the caller's caption; OK
// stores the new text scrambled, Cancel keeps the stored password.
TEST(PasswordDialog, EditsAScrambledPassword)
{
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        TVantikStringW stored;
        ScramblePasswordW(L"Secret", stored);
        const std::wstring before(stored.GetText());
        std::wstring offered;
        const testing_support::WhenShown typing("Enter Table Edit Password", [&](HWND dialog) {
            offered = WideTextOf(GetDlgItem(dialog, IDE_PASSWORD));
            SetDlgItemTextW(dialog, IDE_PASSWORD, L"Boiler7");
            SetDlgItemTextW(dialog, IDE_PASSWORD_CONFIRM, L"Boiler7");
            Press(dialog, answer);
        });
        EXPECT_EQ(EditScrambledPassword(nullptr, stored, "Enter Table Edit Password"),
                  answer == IDOK);
        EXPECT_EQ(offered, L"Secret");
        TVantikStringW clear;
        UnscramblePasswordW(stored.GetText(), clear);
        EXPECT_EQ(std::wstring(clear.GetText()), answer == IDOK ? L"Boiler7" : L"Secret");
        if (answer == IDCANCEL) {
            EXPECT_EQ(std::wstring(stored.GetText()), before);
        }
    }
}
