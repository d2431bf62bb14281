// The network browser: the domains and workgroups under "Network", the
// computers of one listed when it is first expanded, the path of the chosen
// item on OK, and an empty network told as such with only Cancel to take;
// in location mode the shares and folders, one level per expansion.

#include "dialogs/network/NetworkDialog.h"

#include "foundation/system/SystemMessage.h"
#include "foundation/text/VantikString.h"
#include "resources/dialogs/network/NetworkDialogIds.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/NetworkFeed.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

using testing_support::ExpandTreeItem;
using testing_support::NamedResource;
using testing_support::Narrow;
using testing_support::NetworkFeed;
using testing_support::PlainFolder;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::TreeChild;
using testing_support::TreeChildren;

namespace {

const NetworkFeed::TGroups Plant = {
    {"PLANT", {"\\\\SCADA2", "\\\\SCADA1"}},
    {"OFFICE", {}},
};

TVITEMA NetTreeItem(HWND tree, HTREEITEM item)
{
    TVITEMA read = {};
    read.mask = TVIF_CHILDREN | TVIF_IMAGE;
    read.hItem = item;
    SendMessageA(tree, TVM_GETITEMA, 0, LPARAM(&read));
    return read;
}

bool HasPlusButton(HWND tree, HTREEITEM item) { return NetTreeItem(tree, item).cChildren != 0; }

struct OpenNetwork {
    explicit OpenNetwork(bool locationMode = false)
        : Result("unchanged"), Dialog(nullptr, &Result, locationMode)
    {
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Tree() const { return Dialog.GetDlgItem(IDC_NETWORK_TREE); }
    HTREEITEM Root() const { return TreeChild(Tree(), TVI_ROOT, "Network"); }
    // Expands each item on the way down from the root to the one with the
    // last of the texts, which stays as it is; null when one is missing.
    HTREEITEM Reach(const std::vector<std::string>& texts) const
    {
        HTREEITEM item = Root();
        for (const std::string& text : texts) {
            ExpandTreeItem(Tree(), item);
            item = TreeChild(Tree(), item, text);
            if (item == nullptr)
                return nullptr;
        }
        return item;
    }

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
        std::vector<std::string> Item; // below the root
        const char* Path;
    } cases[] = {
        {{"PLANT", "\\\\SCADA2"}, "\\\\SCADA2"},
        {{"PLANT"}, "\\Network\\PLANT"},
        {{}, "\\Network"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        OpenNetwork open;
        const HWND tree = open.Tree();
        const HTREEITEM item = open.Reach(c.Item);
        ASSERT_NE(item, nullptr);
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

// The tree lists the domains of "Microsoft Windows Network" only, and looks
// for it no further than the first provider without a remote name.
TEST(NetworkDialog, WithoutTheWindowsNetworkProviderOnlyTheRootIsShown)
{
    TNetworkResource nameless;
    const struct {
        const char* Name;
        std::vector<TNetworkResource> Providers;
    } cases[] = {
        {"another provider", {NamedResource("Web Client Network")}},
        {"after a nameless one", {nameless, NamedResource("Microsoft Windows Network")}},
        {"no provider", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        NetworkFeed network(Plant);
        network.List("", c.Providers);
        OpenNetwork open;
        EXPECT_EQ(TreeChildren(open.Tree(), TVI_ROOT), std::vector<std::string>{"Network"});
        EXPECT_TRUE(TreeChildren(open.Tree(), open.Root()).empty());
    }
}

// A domain is enumerated once, with its emptiness remembered; in computer
// mode a computer has no plus button and nothing lists its shares.
TEST(NetworkDialog, ComputerModeEnumeratesEachGroupOnceAndNoShares)
{
    const NetworkFeed network(Plant);
    OpenNetwork open;
    const HWND tree = open.Tree();
    const HTREEITEM office = TreeChild(tree, open.Root(), "OFFICE");
    const HTREEITEM plant = TreeChild(tree, open.Root(), "PLANT");
    ExpandTreeItem(tree, plant);
    ExpandTreeItem(tree, office);
    const std::size_t asked = network.Enumerations().size();
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(office));
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, LPARAM(plant));
    ExpandTreeItem(tree, plant);
    const HTREEITEM scada = TreeChild(tree, plant, "\\\\SCADA1");
    EXPECT_FALSE(HasPlusButton(tree, scada));
    EXPECT_EQ(NetTreeItem(tree, scada).iImage, 1);
    EXPECT_EQ(NetTreeItem(tree, plant).iImage, 0);
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(scada));
    EXPECT_TRUE(TreeChildren(tree, scada).empty());
    EXPECT_EQ(network.Enumerations().size(), asked);

    // The computers were asked for as the disk servers of the group, 500 at
    // most.
    const TNetworkEnumeration& computers = network.Enumerations()[2];
    ASSERT_TRUE(computers.Container.has_value());
    EXPECT_EQ(computers.Container->RemoteName, "PLANT");
    EXPECT_EQ(computers.Container->DisplayType, DWORD(RESOURCEDISPLAYTYPE_SERVER));
    EXPECT_EQ(computers.Container->Type, DWORD(RESOURCETYPE_DISK));
    EXPECT_EQ(computers.MaxEntries, 500u);
}

namespace {

// PLANT's computer SCADA1 shares "data" and "logs"; "data" holds one folder
// of each kind of entry.
struct LocationNetwork {
    LocationNetwork() : Network(Plant)
    {
        Network.List("\\\\SCADA1",
                     {NamedResource("\\\\SCADA1\\logs"), NamedResource("\\\\SCADA1\\data")});
        Network.Folder("\\\\SCADA1\\data\\*.*",
                       {ERROR_SUCCESS,
                        {PlainFolder("."),
                         PlainFolder(".."),
                         PlainFolder("Recipes"),
                         {"Hidden", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN},
                         {"ReadOnly", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY},
                         {"notes.txt", FILE_ATTRIBUTE_ARCHIVE},
                         PlainFolder("Batches")}});
        Network.Folder("\\\\SCADA1\\data\\Recipes\\*.*", {ERROR_SUCCESS, {PlainFolder("Old")}});
    }

    NetworkFeed Network;
};

} // namespace

TEST(NetworkDialog, LocationModeListsSharesAndFoldersOneLevelPerExpansion)
{
    LocationNetwork feed;
    OpenNetwork open(true);
    const HWND tree = open.Tree();
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Choose Logging Location");
    const HTREEITEM computer = open.Reach({"PLANT", "\\\\SCADA1"});
    EXPECT_TRUE(HasPlusButton(tree, computer));
    ExpandTreeItem(tree, computer);
    EXPECT_EQ(TreeChildren(tree, computer), (std::vector<std::string>{"data", "logs"}));
    const HTREEITEM data = TreeChild(tree, computer, "data");
    EXPECT_EQ(NetTreeItem(tree, data).iImage, 2);
    EXPECT_TRUE(HasPlusButton(tree, data));
    EXPECT_TRUE(feed.Network.Searches().empty());

    ExpandTreeItem(tree, data);
    EXPECT_EQ(feed.Network.Searches(), std::vector<std::string>{"\\\\SCADA1\\data\\*.*"});
    EXPECT_EQ(TreeChildren(tree, data), (std::vector<std::string>{"Batches", "Recipes"}));
    const HTREEITEM recipes = TreeChild(tree, data, "Recipes");
    EXPECT_TRUE(HasPlusButton(tree, recipes));
    EXPECT_TRUE(TreeChildren(tree, recipes).empty());

    ExpandTreeItem(tree, recipes);
    EXPECT_EQ(TreeChildren(tree, recipes), std::vector<std::string>{"Old"});
    EXPECT_EQ(feed.Network.Searches().size(), 2u);
    SendMessageA(tree, TVM_EXPAND, TVE_COLLAPSE, LPARAM(data));
    ExpandTreeItem(tree, data);
    EXPECT_EQ(feed.Network.Searches().size(), 2u);

    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(TreeChild(tree, recipes, "Old")));
    Press(open.Dialog, IDOK);
    EXPECT_STREQ(open.Result.GetText(), "\\\\SCADA1\\data\\Recipes\\Old");
}

// A search that cannot start tells the system's reason, captioned with the
// pattern, and leaves the share without a plus button.
TEST(NetworkDialog, AFolderThatCannotBeSearchedIsReported)
{
    LocationNetwork feed;
    feed.Network.Folder("\\\\SCADA1\\logs\\*.*", {ERROR_ACCESS_DENIED, {}});
    OpenNetwork open(true);
    const HWND tree = open.Tree();
    const HTREEITEM computer = open.Reach({"PLANT", "\\\\SCADA1"});
    ExpandTreeItem(tree, computer);
    const HTREEITEM logs = TreeChild(tree, computer, "logs");
    MessageBoxRecorder boxes;
    ExpandTreeItem(tree, logs);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const TMessageBoxCall& box = boxes.Calls()[0];
    EXPECT_EQ(Narrow(box.Caption), "\\\\SCADA1\\logs\\*.*");
    EXPECT_EQ(Narrow(box.Text), SystemMessageText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(box.Flags & MB_TYPEMASK, UINT(MB_OK));
    EXPECT_EQ(box.Owner, GetAncestor(GetFocus(), GA_ROOT)) << "the top-level window in use";
    EXPECT_TRUE(TreeChildren(tree, logs).empty());
    EXPECT_FALSE(HasPlusButton(tree, logs));
}

// Three hundred nested folders: every expansion searches one folder, the
// one expanded, until the next folder's search pattern would reach
// MAX_PATH; that folder is not listed.
TEST(NetworkDialog, ADeepShareIsListedLevelByLevelUpToMaxPath)
{
    NetworkFeed network(Plant);
    network.List("\\\\SCADA1", {NamedResource("\\\\SCADA1\\s")});
    std::string folder = "\\\\SCADA1\\s";
    for (int level = 0; level < 300; ++level) {
        network.Folder(folder + "\\*.*", {ERROR_SUCCESS, {PlainFolder("d")}});
        folder += "\\d";
    }
    OpenNetwork open(true);
    // Hidden: a shown tree repaints at every level, which only slows the case.
    open.Dialog.Show(SW_HIDE);
    const HWND tree = open.Tree();
    HTREEITEM item = open.Reach({"PLANT", "\\\\SCADA1", "s"});
    std::size_t levels = 0;
    for (;;) {
        ExpandTreeItem(tree, item);
        ASSERT_EQ(network.Searches().size(), levels + 1);
        const HTREEITEM child = TreeChild(tree, item, "d");
        if (child == nullptr)
            break;
        EXPECT_TRUE(TreeChildren(tree, child).empty());
        item = child;
        ++levels;
    }
    // "\\SCADA1\s" is 10 characters, each level adds 2, a pattern 4.
    EXPECT_EQ(levels, std::size_t((MAX_PATH - 1 - 10 - 4) / 2));
    EXPECT_LT(network.Searches().back().size(), std::size_t(MAX_PATH));
    EXPECT_FALSE(HasPlusButton(tree, item));
    EXPECT_EQ(open.Dialog.GetItemPath(item).size() + 4, network.Searches().back().size());
}

// A share path of 250 characters is searched; a subfolder is listed while
// its own pattern stays below MAX_PATH. A share whose pattern would reach
// it is not searched at all, and says why.
TEST(NetworkDialog, LongSharePathsStopShortOfMaxPath)
{
    const std::string computer = "\\\\PLANTSERVER01";
    const std::string longShare = std::string(250 - computer.size() - 1, 's');
    const std::string tooLongShare = std::string(256 - computer.size() - 1, 't');
    NetworkFeed network({{"PLANT", {computer}}});
    network.List(computer,
                 {NamedResource(computer + "\\" + longShare),
                  NamedResource(computer + "\\" + tooLongShare)});
    const std::string sharePath = computer + "\\" + longShare;
    ASSERT_EQ(sharePath.size(), 250u);
    network.Folder(sharePath + "\\*.*",
                   {ERROR_SUCCESS, {PlainFolder("abcd"), PlainFolder("abcde")}});
    network.Folder(sharePath + "\\abcd\\*.*", {ERROR_SUCCESS, {PlainFolder("x")}});

    OpenNetwork open(true);
    const HWND tree = open.Tree();
    const HTREEITEM share = open.Reach({"PLANT", computer, longShare});
    ExpandTreeItem(tree, share);
    EXPECT_EQ(TreeChildren(tree, share), std::vector<std::string>{"abcd"});
    const HTREEITEM abcd = TreeChild(tree, share, "abcd");
    ExpandTreeItem(tree, abcd);
    EXPECT_EQ(network.Searches().back(), sharePath + "\\abcd\\*.*");
    EXPECT_TRUE(TreeChildren(tree, abcd).empty());
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(abcd));
    Press(open.Dialog, IDOK);
    EXPECT_EQ(std::string(open.Result.GetText()), sharePath + "\\abcd");

    OpenNetwork again(true);
    const HTREEITEM tooLong = again.Reach({"PLANT", computer, tooLongShare});
    const std::size_t searched = network.Searches().size();
    MessageBoxRecorder boxes;
    ExpandTreeItem(again.Tree(), tooLong);
    EXPECT_EQ(network.Searches().size(), searched);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), SystemMessageText(ERROR_FILENAME_EXCED_RANGE));
}
