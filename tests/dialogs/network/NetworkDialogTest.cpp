// The network browser: the domains and workgroups under "Network", the
// computers of one listed when it is first expanded, the path of the chosen
// item on OK, and an empty network told as such with only Cancel to take.

#include "dialogs/network/NetworkDialog.h"

#include "foundation/text/VantikString.h"
#include "resources/dialogs/network/NetworkDialogIds.h"

#include "support/DialogDriving.h"
#include "support/NetworkFeed.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

using testing_support::ExpandTreeItem;
using testing_support::NetworkFeed;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::TreeChild;
using testing_support::TreeChildren;

namespace {

const NetworkFeed::TGroups Plant = {
    {"PLANT", {"\\\\SCADA2", "\\\\SCADA1"}},
    {"OFFICE", {}},
};

bool HasPlusButton(HWND tree, HTREEITEM item)
{
    TVITEMA read = {};
    read.mask = TVIF_CHILDREN;
    read.hItem = item;
    SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&read));
    return read.cChildren != 0;
}

struct OpenNetwork {
    OpenNetwork() : Result("unchanged"), Dialog(nullptr, &Result)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Tree() const { return Dialog.GetDlgItem(IDC_NETWORK_TREE); }
    HTREEITEM Root() const { return TreeChild(Tree(), TVI_ROOT, "Network"); }

    TVantikString Result;
    TNetworkDialog Dialog;
};

} // namespace

TEST(NetworkDialog, ListsTheComputersOfAGroupWhenItIsFirstExpanded)
{
    const NetworkFeed network(Plant);
    OpenNetwork open;
    const HWND tree = open.Tree();
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Choose Logging Computer");
    EXPECT_EQ(TreeChildren(tree, TVI_ROOT), std::vector<std::string>{"Network"});
    EXPECT_EQ(TreeChildren(tree, open.Root()), (std::vector<std::string>{"OFFICE", "PLANT"}));
    EXPECT_FALSE(IsWindowVisible(open.Dialog.GetDlgItem(IDT_NETWORK_NONE_FOUND)));
    EXPECT_TRUE(IsWindowEnabled(open.Dialog.GetDlgItem(IDOK)));

    const struct {
        const char* Group;
        std::vector<std::string> Computers;
    } groups[] = {{"PLANT", {"\\\\SCADA1", "\\\\SCADA2"}}, {"OFFICE", {}}};
    for (const auto& g : groups) {
        SCOPED_TRACE(g.Group);
        const HTREEITEM group = TreeChild(tree, open.Root(), g.Group);
        EXPECT_TRUE(HasPlusButton(tree, group));
        ExpandTreeItem(tree, group);
        EXPECT_EQ(TreeChildren(tree, group), g.Computers);
        EXPECT_EQ(HasPlusButton(tree, group), !g.Computers.empty());
    }
    // Listed once: a second expansion lists nothing again.
    const HTREEITEM plant = TreeChild(tree, open.Root(), "PLANT");
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, LPARAM(plant));
    ExpandTreeItem(tree, plant);
    EXPECT_EQ(TreeChildren(tree, plant), (std::vector<std::string>{"\\\\SCADA1", "\\\\SCADA2"}));
}

TEST(NetworkDialog, OkGivesThePathOfTheChosenItem)
{
    const NetworkFeed network(Plant);
    const struct {
        std::vector<std::string> Item; // from the root down
        const char* Path;
    } cases[] = {
        {{"Network", "PLANT", "\\\\SCADA2"}, "\\\\SCADA2"},
        {{"Network", "PLANT"}, "\\Network\\PLANT"},
        {{"Network"}, "\\Network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        OpenNetwork open;
        const HWND tree = open.Tree();
        HTREEITEM item = TVI_ROOT;
        for (const std::string& text : c.Item) {
            if (item != TVI_ROOT)
                ExpandTreeItem(tree, item);
            item = TreeChild(tree, item, text);
            ASSERT_NE(item, nullptr) << text;
        }
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(item));
        Press(open.Dialog, IDOK);
        EXPECT_EQ(open.Dialog.GetReturnValue(), IDOK);
        EXPECT_STREQ(open.Result.GetText(), c.Path);
    }
}

TEST(NetworkDialog, AnEmptyNetworkIsToldAndOffersOnlyCancel)
{
    const NetworkFeed network({});
    OpenNetwork open;
    EXPECT_EQ(TreeChildren(open.Tree(), TVI_ROOT), std::vector<std::string>{"Network"});
    EXPECT_TRUE(TreeChildren(open.Tree(), open.Root()).empty());
    const HWND notice = open.Dialog.GetDlgItem(IDT_NETWORK_NONE_FOUND);
    EXPECT_TRUE(IsWindowVisible(notice));
    EXPECT_EQ(TextOf(notice), "No computer was found on the network.");
    EXPECT_FALSE(IsWindowEnabled(open.Dialog.GetDlgItem(IDOK)));
    Press(open.Dialog, IDCANCEL);
    EXPECT_EQ(open.Dialog.GetReturnValue(), IDCANCEL);
    EXPECT_STREQ(open.Result.GetText(), "unchanged");
}
