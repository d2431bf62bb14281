// The e-mail recipients dialog: the three lists filled from the setup and
// stored back in their order at OK only, adding through the input prompt
// of each list (duplicates kept, an empty text adding nothing), changing
// an entry on a double click, and the Delete key's question.

#include "dialogs/alarms/EMailOptionsDialog.h"

#include "alarms/AlarmingSetup.h"
#include "foundation/text/VantikString.h"
#include "resources/dialogs/alarms/EMailOptionsDialogIds.h"
#include "resources/owl/OwlRes.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using testing_support::IsItemChecked;
using testing_support::ItemOf;
using testing_support::ListEntries;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

using TAddresses = std::vector<std::string>;

// Copies the texts out of the owned string objects, so the assertions compare a list by content
// and order rather than by pointer.
TAddresses RecipientTexts(const TAlarmingSetup::TRecipients& recipients)
{
    TAddresses texts;
    for (const auto& address : recipients)
        texts.emplace_back(address->GetText());
    return texts;
}

// Replaces the whole list. Each text becomes a new string object owned by the list, and clearing
// first drops whatever an earlier call put there.
void SetRecipients(TAlarmingSetup::TRecipients& recipients, const TAddresses& texts)
{
    recipients.clear();
    for (const std::string& text : texts)
        recipients.push_back(std::make_unique<TVantikString>(text.c_str()));
}

// Answers the input prompt with the caption: checks its prompt, its
// starting text and its limit, then types the text and presses the button.
struct RecipientPrompt {
    const char* Caption;
    const char* Prompt;
    std::string Starting;
    std::string Typed;
    // Left out of an initializer, it stays IDOK, so a four-value answer confirms the prompt and
    // only a cancelling one names its button.
    int Button = IDOK;
};

// Has to be called before the command that opens the prompt, and its result kept until that
// command returns, since the callback runs while the prompt is up. The callback holds its own copy
// of the answer, so callers may pass a temporary.
std::unique_ptr<WhenShown> AnswerRecipientPrompt(const RecipientPrompt& answer)
{
    return std::make_unique<WhenShown>(answer.Caption, [answer](HWND prompt) {
        EXPECT_EQ(TextOf(GetDlgItem(prompt, IDT_OWL_INPUT_PROMPT)), answer.Prompt);
        const HWND edit = GetDlgItem(prompt, IDE_OWL_INPUT_TEXT);
        // Read before the typed text overwrites it. An entry being changed starts with its old
        // address, a new one with an empty text.
        EXPECT_EQ(TextOf(edit), answer.Starting);
        // The limit is checked on its own because an edit control applies it to user input only.
        // SetWindowTextA below would get past it unnoticed.
        EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 254);
        SetWindowTextA(edit, answer.Typed.c_str());
        Press(prompt, answer.Button);
    });
}

// Starts each test with two To addresses, one Cc address and an empty Bcc list, so filled and
// empty lists are both covered.
class EmailRecipientsTest : public testing::Test {
  protected:
    EmailRecipientsTest()
    {
        SetRecipients(Setup.To, {"ann@example.com", "bob@example.com"});
        SetRecipients(Setup.Cc, {"cid@example.com"});
    }

    // Builds a new dialog on the same Setup, so a second call within a test shows what the
    // previous dialog left there.
    void Open()
    {
        Dialog = std::make_unique<TEMailOptionsDialog>(nullptr, &Setup);
        ASSERT_TRUE(Dialog->Create());
    }
    HWND List(int id) const { return ItemOf(*Dialog, id); }
    TAddresses Entries(int id) const { return ListEntries(List(id)); }
    // LB_SETCURSEL sends the parent no selection notification, so this moves the selection and
    // nothing more.
    void Select(int id, int index) const { SendMessageA(List(id), LB_SETCURSEL, index, 0); }
    // Sends the dialog the notification a list box gives its parent: control id in the low word,
    // code in the high word. No mouse is involved, so the selection stays as it was and a test
    // must call Select first.
    void DoubleClick(int id) const
    {
        Dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), LPARAM(List(id)));
    }

    // Declared before Dialog and so destroyed after it, because the dialog is given a pointer to
    // this object.
    TAlarmingSetup Setup;
    std::unique_ptr<TEMailOptionsDialog> Dialog;
};

TEST_F(EmailRecipientsTest, ListsAndBoxComeFromTheSetup)
{
    // Set before Open, since the check box is expected to show the flag as soon as the dialog
    // exists.
    Setup.Options.EditEmailBeforeSend = 1;
    Open();
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "Email Recipients");
    EXPECT_EQ(Entries(IDL_EMAIL_TO), (TAddresses{"ann@example.com", "bob@example.com"}));
    EXPECT_EQ(Entries(IDL_EMAIL_CC), (TAddresses{"cid@example.com"}));
    EXPECT_TRUE(Entries(IDL_EMAIL_BCC).empty());
    EXPECT_TRUE(IsItemChecked(*Dialog, IDX_EMAIL_EDIT_BEFORE_SEND));
    Press(*Dialog, IDCANCEL);
}

// Each button prompts for its own list and appends there, selected; an
// empty text and Cancel add nothing.
TEST_F(EmailRecipientsTest, EachButtonAppendsToItsListSelected)
{
    struct Case {
        int Button;
        int List;
        const char* Caption;
        const char* Prompt;
    };
    const Case cases[] = {
        {IDB_EMAIL_ADD_TO, IDL_EMAIL_TO, "Email Recipient To", "Email address for To: "},
        {IDB_EMAIL_ADD_CC, IDL_EMAIL_CC, "Email Recipient Cc", "Email address for Cc: "},
        {IDB_EMAIL_ADD_BCC, IDL_EMAIL_BCC, "Email Recipient Bcc", "Email address for Bcc: "},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption);
        const TAddresses before = Entries(c.List);
        // Two ways to add nothing: an empty text confirmed with OK, and a real address dismissed
        // with Cancel.
        for (const RecipientPrompt& nothing :
             {RecipientPrompt{c.Caption, c.Prompt, "", ""},
              RecipientPrompt{c.Caption, c.Prompt, "", "x@example.com", IDCANCEL}}) {
            const auto answer = AnswerRecipientPrompt(nothing);
            Press(*Dialog, c.Button);
            EXPECT_TRUE(answer->Done());
            EXPECT_EQ(Entries(c.List), before);
        }
        const auto answer = AnswerRecipientPrompt({c.Caption, c.Prompt, "", "new@example.com"});
        Press(*Dialog, c.Button);
        TAddresses after = before;
        after.push_back("new@example.com");
        EXPECT_EQ(Entries(c.List), after);
        // The new entry is last, so its index is the new size less one: To grows from 2 entries to
        // 3 and selects index 2, while Bcc grows from 0 to 1 and selects index 0.
        EXPECT_EQ(SendMessageA(List(c.List), LB_GETCURSEL, 0, 0), LRESULT(after.size() - 1));
    }
    Press(*Dialog, IDCANCEL);
}

// OK stores each list in its order, an address added twice twice; Cancel
// stores nothing.
TEST_F(EmailRecipientsTest, OkStoresEachListInOrderAndCancelNothing)
{
    // Cancel goes first and both rounds share Setup, so anything it stored would show in the final
    // checks. Bcc would then hold four addresses instead of two, and the second click would clear
    // the check box again.
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        Open();
        for (int twice = 0; twice < 2; ++twice) {
            const auto answer = AnswerRecipientPrompt(
                {"Email Recipient Bcc", "Email address for Bcc: ", "", "dee@example.com"});
            Press(*Dialog, IDB_EMAIL_ADD_BCC);
        }
        // This address is already in To, which shows that a recipient may stand in two lists at
        // once.
        const auto answer = AnswerRecipientPrompt(
            {"Email Recipient Cc", "Email address for Cc: ", "", "ann@example.com"});
        Press(*Dialog, IDB_EMAIL_ADD_CC);
        testing_support::Click(ItemOf(*Dialog, IDX_EMAIL_EDIT_BEFORE_SEND));
        Press(*Dialog, button);
        EXPECT_FALSE(Dialog->IsWindow());
    }
    EXPECT_EQ(RecipientTexts(Setup.To), (TAddresses{"ann@example.com", "bob@example.com"}));
    EXPECT_EQ(RecipientTexts(Setup.Cc), (TAddresses{"cid@example.com", "ann@example.com"}));
    EXPECT_EQ(RecipientTexts(Setup.Bcc), (TAddresses{"dee@example.com", "dee@example.com"}));
    EXPECT_EQ(Setup.Options.EditEmailBeforeSend, 1);
}

TEST_F(EmailRecipientsTest, DoubleClickChangesTheSelectedEntryInPlace)
{
    Open();
    {
        // Without a selection nothing opens.
        const auto answer =
            AnswerRecipientPrompt({"Modify Email Recipient", "Email address: ", "", "", IDCANCEL});
        DoubleClick(IDL_EMAIL_TO);
        // Lets pending messages run before the check, so a prompt opened with a delay would be
        // caught too.
        testing_support::Pump();
        EXPECT_FALSE(answer->Done());
    }
    Select(IDL_EMAIL_TO, 0);
    // Select is called once, before the loop, so both unchanged rounds and the real change after
    // them also rely on the entry staying selected.
    for (const RecipientPrompt& nothing :
         {RecipientPrompt{"Modify Email Recipient", "Email address: ", "ann@example.com", ""},
          RecipientPrompt{"Modify Email Recipient", "Email address: ", "ann@example.com",
                          "x@example.com", IDCANCEL}}) {
        const auto answer = AnswerRecipientPrompt(nothing);
        DoubleClick(IDL_EMAIL_TO);
        EXPECT_TRUE(answer->Done());
        EXPECT_EQ(Entries(IDL_EMAIL_TO), (TAddresses{"ann@example.com", "bob@example.com"}));
    }
    const auto answer = AnswerRecipientPrompt(
        {"Modify Email Recipient", "Email address: ", "ann@example.com", "amy@example.com"});
    DoubleClick(IDL_EMAIL_TO);
    EXPECT_EQ(Entries(IDL_EMAIL_TO), (TAddresses{"amy@example.com", "bob@example.com"}));
    Press(*Dialog, IDOK);
    EXPECT_EQ(RecipientTexts(Setup.To), (TAddresses{"amy@example.com", "bob@example.com"}));
}

// The Delete key asks once, owned by the list, with Yes and No and no
// icon; No keeps the entry, Yes deletes it. Without a selection it asks
// nothing.
TEST_F(EmailRecipientsTest, DeleteKeyAsksOnceAndNoKeepsTheEntry)
{
    Open();
    const HWND to = List(IDL_EMAIL_TO);
    {
        MessageBoxRecorder boxes;
        // The Bcc list is empty here and has no selection. The key message goes to the list
        // itself, with a repeat count of 1.
        SendMessageA(List(IDL_EMAIL_BCC), WM_KEYDOWN, VK_DELETE, 1);
        EXPECT_TRUE(boxes.Calls().empty());
    }
    Select(IDL_EMAIL_TO, 1);
    // No has to come first: the entry must survive it, still selected, for the Yes round to ask
    // about the same address.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        MessageBoxRecorder boxes({answer});
        SendMessageA(to, WM_KEYDOWN, VK_DELETE, 1);
        // Fatal on a mismatch, because the lines below read the first recorded call.
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(testing_support::Narrow(boxes.Calls()[0].Text), "Delete bob@example.com?");
        EXPECT_EQ(testing_support::Narrow(boxes.Calls()[0].Caption), "Delete Name");
        // Only the button and icon bits are compared. Equality with MB_YESNO therefore rules out
        // an icon, while other flags, such as the default button, are not looked at.
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_YESNO));
        // The owner expected is the top-level window that contains the list, not the list control.
        EXPECT_EQ(boxes.Calls()[0].Owner, GetAncestor(to, GA_ROOT));
        EXPECT_EQ(Entries(IDL_EMAIL_TO),
                  answer == IDNO ? (TAddresses{"ann@example.com", "bob@example.com"})
                                 : (TAddresses{"ann@example.com"}));
    }
    // Deleting changed only the list on screen so far as checked above; after OK the setup must
    // lack the address too.
    Press(*Dialog, IDOK);
    EXPECT_EQ(RecipientTexts(Setup.To), (TAddresses{"ann@example.com"}));
}

} // namespace
