// The clear-one-or-all prompt: the selected instance is offered, Ok gives
// the ticked choice, and Cancel or the close box give -1 whatever was
// ticked.

#include "dialogs/dynattr/DlgClearOneOrAll.h"

#include "resources/dialogs/dynattr/DlgClearOneOrAllIds.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <windows.h>

using testing_support::Click;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// Runs the prompt through a table that pairs each radio choice with each way of ending it. Every
// pass builds a fresh prompt without an owner, checks the state it opens in, ticks the all button
// if the case says so, and ends the window by the route the enum names. The choice is read last,
// from the dialog object, which outlives its window.
enum class TClearPromptEnd { Ok, Cancel, CloseBox };

} // namespace

TEST(DlgClearOneOrAll, GivesTheTickedChoiceOnOkAndMinusOneOtherwise)
{
    const struct {
        bool TickAll;
        TClearPromptEnd End;
        int Choice;
    } cases[] = {
        {false, TClearPromptEnd::Ok, 101},      {true, TClearPromptEnd::Ok, 102},
        {false, TClearPromptEnd::Cancel, -1},   {true, TClearPromptEnd::Cancel, -1},
        {false, TClearPromptEnd::CloseBox, -1}, {true, TClearPromptEnd::CloseBox, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TickAll << " " << int(c.End));
        DlgClearOneOrAll prompt(nullptr);
        EXPECT_EQ(prompt.GetChoice(), -1);
        ASSERT_TRUE(prompt.Create());
        EXPECT_EQ(TextOf(prompt.GetHandle()), "Clear Operator Driven Attribute");
        EXPECT_EQ(IsDlgButtonChecked(prompt.GetHandle(), IDR_CLEAR_SELECTED_ONLY),
                  UINT(BST_CHECKED));
        EXPECT_EQ(IsDlgButtonChecked(prompt.GetHandle(), IDR_CLEAR_ALL), UINT(BST_UNCHECKED));
        if (c.TickAll) {
            Click(prompt.GetDlgItem(IDR_CLEAR_ALL));
            // The choice follows the radio at once, before Ok. The -1 expected after Cancel or the
            // close box therefore shows that those endings put it back, not that it was never set.
            EXPECT_EQ(prompt.GetChoice(), 102);
        }
        if (c.End == TClearPromptEnd::Ok)
            Press(prompt, IDOK);
        else if (c.End == TClearPromptEnd::Cancel)
            Press(prompt, IDCANCEL);
        else {
            // The close box's Cancel comes posted.
            SendMessageA(prompt.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            testing_support::Pump();
        }
        EXPECT_FALSE(prompt.IsWindow());
        EXPECT_EQ(prompt.GetChoice(), c.Choice);
    }
}
