// The SuperTrend logging dialog on a copy of the project's choice: what it
// shows, what OK stores, its two refusals, and Browse, which changes the
// copy only.

#include "dialogs/trends/SuperTrendRemoteLoggingDialog.h"

#include "project/SuperTrendLogging.h"
#include "resources/dialogs/trends/SuperTrendRemoteLoggingDialogIds.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/NetworkFeed.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>

using namespace testing_support;

namespace {

// Drives the logging dialog through its real window: each test builds a TOpenLogging with a
// starting computer and local flag, clicks and types into the controls, then reads both the
// controls and the Logging object. The dialog is given that same Logging object, so what OK or
// Browse stores can be checked there directly. The window is created in the constructor, and the
// destructor closes it with Cancel only if OK has not already done so.
struct TOpenLogging {
    TOpenLogging(const char* computer, bool local) : Logging(computer, local)
    {
        EXPECT_TRUE(Dialog.Create());
    }
    ~TOpenLogging()
    {
        if (Dialog.IsWindow())
            Dialog.Destroy(IDCANCEL);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dialog.GetHandle(), id) != 0; }
    bool Ok()
    {
        // Acceptance is read from the window: an accepted OK closes it, while a refusal leaves it
        // open and gives false.
        Press(Dialog, IDOK);
        return !Dialog.IsWindow();
    }

    TestProject Project;
    // Must stay declared before Dialog, whose initializer uses it; members are built in this order
    // and destroyed in reverse.
    TSuperTrendLogging Logging;
    TSuperTrendRemoteLoggingDialog Dialog{nullptr, Logging};
};

} // namespace

// This computer shows "Local Computer" without Browse; another computer
// shows its name with Browse.
TEST(SuperTrendRemoteLoggingDialog, ShowsTheChoice)
{
    {
        TOpenLogging open("", true);
        EXPECT_TRUE(open.Checked(IDX_ST_LOGGING_LOCAL));
        EXPECT_EQ(TextOf(open.Item(IDE_ST_LOGGING_COMPUTER)), "Local Computer");
        EXPECT_FALSE(IsWindowEnabled(open.Item(IDB_ST_LOGGING_BROWSE)));
        EXPECT_TRUE(IsWindowEnabled(open.Item(IDE_ST_LOGGING_COMPUTER)));
        EXPECT_EQ(open.Dialog.GetHelpContextId(-1), 17001);
        // Switching away from this computer empties the field, so "Local Computer" is not left
        // behind as a name.
        Click(open.Item(IDX_ST_LOGGING_REMOTE));
        EXPECT_EQ(TextOf(open.Item(IDE_ST_LOGGING_COMPUTER)), "");
        EXPECT_TRUE(IsWindowEnabled(open.Item(IDB_ST_LOGGING_BROWSE)));
    }
    TOpenLogging open("NODE7", false);
    EXPECT_TRUE(open.Checked(IDX_ST_LOGGING_REMOTE));
    EXPECT_EQ(TextOf(open.Item(IDE_ST_LOGGING_COMPUTER)), "NODE7");
    EXPECT_TRUE(IsWindowEnabled(open.Item(IDB_ST_LOGGING_BROWSE)));
}

// What OK stores of each choice, and what it refuses.
TEST(SuperTrendRemoteLoggingDialog, OkStoresOrRefuses)
{
    // Computer and Local are the values expected in Logging after OK. A refused row expects the
    // starting "NODE7" and false, which shows that a refusal stores nothing.
    const struct {
        const char* What;
        bool Remote;
        const char* Typed;
        const char* Refusal;
        const char* Computer;
        bool Local;
    } cases[] = {
        {"back to this computer", false, "IGNORED", nullptr, "", true},
        {"a typed name", true, "NODE2", nullptr, "NODE2", false},
        {"another letter case", true, "Local computer", nullptr, "Local computer", false},
        {"no name", true, "", "Computer Name Required", "NODE7", false},
        {"the local text", true, "Local Computer", "Computer Name Cannot be \"Local Computer\"",
         "NODE7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TOpenLogging open("NODE7", false);
        // The choice is clicked before the text is set, because a change of choice rewrites the
        // field and would wipe out the typed text.
        Click(open.Item(c.Remote ? IDX_ST_LOGGING_REMOTE : IDX_ST_LOGGING_LOCAL));
        SetWindowTextA(open.Item(IDE_ST_LOGGING_COMPUTER), c.Typed);
        BalloonRecorder balloons;
        EXPECT_EQ(open.Ok(), c.Refusal == nullptr);
        if (c.Refusal != nullptr)
            balloons.ExpectOnlyError(open.Item(IDE_ST_LOGGING_COMPUTER), "Logging Setup",
                                     c.Refusal);
        else
            EXPECT_TRUE(balloons.Calls().empty());
        EXPECT_STREQ(open.Logging.GetComputer(), c.Computer);
        EXPECT_EQ(open.Logging.IsLocal(), c.Local);
    }
}

// Browse puts the chosen computer into the field and the copy; Cancel in
// the browser changes neither.
TEST(SuperTrendRemoteLoggingDialog, BrowseChangesTheCopy)
{
    const NetworkFeed network(NetworkFeed::TGroups{{"PLANT", {"\\\\SCADA1"}}});
    TOpenLogging open("NODE7", false);
    {
        // Set up before the press, because the browser is answered while that press is still being
        // handled. The block ends this watcher before the next one waits for the same title.
        const WhenShown cancel("Choose Logging Computer",
                               [](HWND browser) { Press(browser, IDCANCEL); });
        Press(open.Dialog, IDB_ST_LOGGING_BROWSE);
        EXPECT_TRUE(cancel.Done());
    }
    EXPECT_STREQ(open.Logging.GetComputer(), "NODE7");
    const WhenShown choose("Choose Logging Computer", [](HWND browser) {
        ChooseNetworkComputer(browser, "PLANT", "\\\\SCADA1");
    });
    Press(open.Dialog, IDB_ST_LOGGING_BROWSE);
    EXPECT_TRUE(choose.Done());
    EXPECT_EQ(TextOf(open.Item(IDE_ST_LOGGING_COMPUTER)), "\\\\SCADA1");
    // OK has not been pressed here: Browse alone has already written the name, backslashes
    // included.
    EXPECT_STREQ(open.Logging.GetComputer(), "\\\\SCADA1");
    EXPECT_FALSE(open.Logging.IsLocal());
}
