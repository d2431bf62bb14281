// The missing-strategy notice: its caption and message, OK as its normal
// end and "Ignore All Missing Strategy Files" as Cancel.

#include "dialogs/tags/DlgStrategyNotFoundError.h"

#include "resources/dialogs/tags/StrategyNotFoundIds.h"

#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <windows.h>

using namespace testing_support;

// Each round arms a hook for the notice's caption, makes the call that shows the notice, and then
// checks the answer and the texts that the hook copied out while the notice was up.
TEST(DlgStrategyNotFoundError, ShowsThePathAndTellsWhetherItWasAcknowledged)
{
    const struct {
        int Button;
        bool Acknowledged;
    } cases[] = {{IDOK, true}, {IDCANCEL, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        std::string message;
        std::string ignoreButton;
        // Set up before the call below, which returns only once a button has ended the notice.
        WhenShown notice("Cannot find the strategy file", [&](HWND dialog) {
            // Both texts are read before the click, because the click closes the dialog that owns
            // these controls.
            message = TextOf(GetDlgItem(dialog, IDT_STRATEGY_NOT_FOUND_MESSAGE));
            ignoreButton = TextOf(GetDlgItem(dialog, IDCANCEL));
            Click(GetDlgItem(dialog, c.Button));
        });
        EXPECT_EQ(ShowStrategyNotFoundError(nullptr, "Cannot find the strategy file",
                                            "C:\\Strategies\\Line1.idb"),
                  c.Acknowledged);
        EXPECT_TRUE(notice.Done());
        EXPECT_EQ(message, "C:\\Strategies\\Line1.idb");
        EXPECT_EQ(ignoreButton, "Ignore All Missing Strategy Files");
    }
}
