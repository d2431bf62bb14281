// The scanner location dialog: the stored location, heartbeat and
// awaiting-connection flag shown; a remote computer picked in the network
// browser; and OK storing every value only when the location and the
// heartbeat both pass, the options untouched otherwise.

#include "dialogs/engines/OPCServerDialog.h"

#include "foundation/text/VantikString.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/engines/OPCServerDialogIds.h"
#include "resources/dialogs/network/NetworkDialogIds.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/NarrowText.h"
#include "support/NetworkFeed.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

using testing_support::Click;
using testing_support::ExpandTreeItem;
using testing_support::Narrow;
using testing_support::NetworkFeed;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::TreeChild;
using testing_support::WhenShown;

namespace {

// The options the dialog stores; "<none>" for a project without a location.
struct TStored {
    std::string Location;
    std::uint32_t Heartbeat;
    int Awaiting;
    bool operator==(const TStored&) const = default;
};

TStored StoredIn(const TRunTimeSetup& options)
{
    const TVantikString* location = options.IOScannerMachine.get();
    return {location != nullptr ? location->GetText() : "<none>", options.Heartbeat,
            options.AwaitingConnectionMessages};
}

void PrintTo(const TStored& s, std::ostream* os)
{
    *os << s.Location << ", " << s.Heartbeat << " s, awaiting " << s.Awaiting;
}

// The options of a project, with the location (none for null), heartbeat
// and awaiting-connection flag given, and the dialog open on them.
struct OpenScannerDialog {
    OpenScannerDialog(const char* location, std::uint32_t heartbeat, int awaiting)
    {
        if (location != nullptr)
            Options.IOScannerMachine = std::make_unique<TVantikString>(location);
        Options.Heartbeat = heartbeat;
        Options.AwaitingConnectionMessages = awaiting;
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dialog.GetHandle(), id) == BST_CHECKED; }
    // Whether OK closed the dialog.
    bool Ok()
    {
        Press(Dialog, IDOK);
        return !IsWindow(Dialog.GetHandle());
    }

    TRunTimeSetup Options;
    TOPCServerDialog Dialog{nullptr, Options};
};

} // namespace

TEST(OPCServerDialog, ShowsTheStoredOptionsAndKeepsThemOnOk)
{
    const struct {
        const char* Stored; // null: none
        bool ThisComputer;
        const char* Shown;
        const char* Kept;
    } cases[] = {
        {nullptr, true, "This Computer", "This Computer"},
        {"", true, "This Computer", "This Computer"},
        {"This Computer", true, "This Computer", "This Computer"},
        {"\\\\SCADA1", false, "\\\\SCADA1", "\\\\SCADA1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored != nullptr ? c.Stored : "none");
        OpenScannerDialog open(c.Stored, 25, 1);
        EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Select Primary Scanner Location");
        EXPECT_EQ(open.Checked(IDR_OPC_THIS_COMPUTER), c.ThisComputer);
        EXPECT_EQ(TextOf(open.Item(IDE_OPC_LOCATION)), c.Shown);
        EXPECT_EQ(TextOf(open.Item(IDE_OPC_HEARTBEAT)), "25");
        EXPECT_TRUE(open.Checked(IDC_OPC_AWAITING_CONNECTION));
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(StoredIn(open.Options), (TStored{c.Kept, 25, 1}));
    }
}

// Every field is checked before any is stored: a refused heartbeat leaves
// the location and the flag as they were, as well as the heartbeat.
TEST(OPCServerDialog, StoresNothingUnlessTheHeartbeatIsWithinAnHour)
{
    const TStored before{"\\\\OLD", 25, 0};
    const char* const range = "Unsigned Integer not within required range:\n 1 <= value <= 3600";
    const struct {
        const char* Heartbeat;
        const char* Refusal; // null: taken
        std::uint32_t Stored;
    } cases[] = {
        {"0", range, 0},   {"3601", range, 0},      {"x", "Unsigned Integer expected", 0},
        {"1", nullptr, 1}, {"3600", nullptr, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Heartbeat);
        BalloonRecorder balloons;
        OpenScannerDialog open(before.Location.c_str(), before.Heartbeat, before.Awaiting);
        Click(open.Item(IDR_OPC_THIS_COMPUTER));
        EXPECT_EQ(TextOf(open.Item(IDE_OPC_LOCATION)), "This Computer");
        Click(open.Item(IDC_OPC_AWAITING_CONNECTION));
        SetWindowTextA(open.Item(IDE_OPC_HEARTBEAT), c.Heartbeat);
        if (c.Refusal == nullptr) {
            ASSERT_TRUE(open.Ok());
            EXPECT_TRUE(balloons.Calls().empty());
            EXPECT_EQ(StoredIn(open.Options), (TStored{"This Computer", c.Stored, 1}));
            continue;
        }
        EXPECT_FALSE(open.Ok());
        EXPECT_EQ(StoredIn(open.Options), before);
        ASSERT_EQ(balloons.Calls().size(), 1u);
        EXPECT_EQ(balloons.Calls()[0].Control, open.Item(IDE_OPC_HEARTBEAT));
        EXPECT_EQ(Narrow(balloons.Calls()[0].Title), "Heartbeat");
        EXPECT_EQ(Narrow(balloons.Calls()[0].Text), c.Refusal);
    }
}

// Cancel stores nothing of what was changed; help opens the scanner topic.
TEST(OPCServerDialog, CancelStoresNothingAndHelpOpensTheScannerTopic)
{
    OpenScannerDialog open("\\\\OLD", 25, 0);
    Click(open.Item(IDR_OPC_THIS_COMPUTER));
    Click(open.Item(IDC_OPC_AWAITING_CONNECTION));
    SetWindowTextA(open.Item(IDE_OPC_HEARTBEAT), "60");
    HtmlHelpRecorder help;
    Press(open.Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(8503));
    Press(open.Dialog, IDCANCEL);
    EXPECT_FALSE(IsWindow(open.Dialog.GetHandle()));
    EXPECT_EQ(StoredIn(open.Options), (TStored{"\\\\OLD", 25, 0}));
}

// The remote button opens the network browser; a computer picked there
// becomes the location, while a browser left with Cancel leaves "No
// computer selected", which OK refuses. Wine's network holds no computer,
// so the real browser offers only Cancel.
TEST(OPCServerDialog, ARemoteLocationIsPickedInTheNetworkBrowser)
{
    const struct {
        const char* What;
        std::optional<NetworkFeed::TGroups> Network; // none: the real network
        bool Pick;
        const char* Shown;
        bool Taken;
    } cases[] = {
        {"browser cancelled", std::nullopt, false, "No computer selected", false},
        {"computer picked", NetworkFeed::TGroups{{"PLANT", {"\\\\SCADA1", "\\\\SCADA2"}}}, true,
         "\\\\SCADA2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::optional<NetworkFeed> network;
        if (c.Network)
            network.emplace(*c.Network);
        BalloonRecorder balloons;
        OpenScannerDialog open("This Computer", 10, 0);
        WhenShown browser("Choose Remote VantikOPCServer Location", [&](HWND dialog) {
            // Meanwhile the location says that none is chosen yet.
            EXPECT_EQ(TextOf(open.Item(IDE_OPC_LOCATION)), "No computer selected");
            EXPECT_EQ(IsWindowVisible(GetDlgItem(dialog, IDT_NETWORK_NONE_FOUND)) != FALSE,
                      !c.Pick);
            if (!c.Pick) {
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
                Click(GetDlgItem(dialog, IDCANCEL));
                return;
            }
            const HWND tree = GetDlgItem(dialog, IDC_NETWORK_TREE);
            const HTREEITEM plant = TreeChild(tree, TreeChild(tree, TVI_ROOT, "Network"), "PLANT");
            ExpandTreeItem(tree, plant);
            SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(TreeChild(tree, plant, c.Shown)));
            Click(GetDlgItem(dialog, IDOK));
        });
        Click(open.Item(IDB_OPC_REMOTE));
        EXPECT_TRUE(browser.Done());
        EXPECT_FALSE(open.Checked(IDR_OPC_THIS_COMPUTER));
        EXPECT_EQ(TextOf(open.Item(IDE_OPC_LOCATION)), c.Shown);
        EXPECT_EQ(open.Ok(), c.Taken);
        EXPECT_EQ(StoredIn(open.Options), (TStored{c.Taken ? c.Shown : "This Computer", 10, 0}));
        if (c.Taken)
            continue;
        ASSERT_EQ(balloons.Calls().size(), 1u);
        EXPECT_EQ(balloons.Calls()[0].Control, open.Item(IDE_OPC_LOCATION));
        EXPECT_EQ(Narrow(balloons.Calls()[0].Title), "Scanner Location");
        EXPECT_EQ(Narrow(balloons.Calls()[0].Text),
                  "Please select a location of the VantikOPC Server or click Cancel");
    }
}
