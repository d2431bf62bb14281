#include "dialogs/network/NetworkDialog.h"

#include "dialogs/network/NetworkBrowsing.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/WaitCursor.h"
#include "resources/dialogs/network/NetworkDialogIds.h"

namespace {

constexpr int NetworkHelp = 17005;

// An item's data: the level whose children it lists when it is first
// expanded, or 0 once they are listed.
enum TItemLevel : LPARAM { Listed = 0, Group = 1, Computer = 2, ShareFolder = 3 };

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TNetworkDialog, TMMIDialog)
    EV_NOTIFY(IDC_NETWORK_TREE, TVN_ITEMEXPANDING, OnItemExpanding),
END_RESPONSE_TABLE;
// clang-format on

TNetworkDialog::TNetworkDialog(owl::TWindow* parent, TVantikString* result, bool locationMode)
    : TMMIDialog(parent, IDD_NETWORK), Result(result), LocationMode(locationMode),
      Tree(this, IDC_NETWORK_TREE)
{
    if (LocationMode)
        SetCaption("Choose Logging Location");
}

// A tree view never destroys its image lists.
TNetworkDialog::~TNetworkDialog()
{
    if (Images != nullptr)
        ImageList_Destroy(Images);
}

void TNetworkDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Images = Pictures.MakeImageList();
    Tree.SetImageList(Images);
    FillGroups();
}

void TNetworkDialog::FillGroups()
{
    const HTREEITEM root =
        Tree.InsertItem(TVI_ROOT, TVI_LAST, "Network", TNetworkPictures::Group, Listed);
    std::vector<std::string> groups;
    {
        const TWaitCursor wait;
        groups = NetworkGroups();
    }
    for (const std::string& group : groups)
        Tree.InsertItem(root, TVI_SORT, group.c_str(), TNetworkPictures::Group, Group, true);
    Tree.Expand(root);
    if (!groups.empty())
        return;
    ShowWindow(GetDlgItem(IDT_NETWORK_NONE_FOUND), SW_SHOW);
    EnableWindow(GetDlgItem(IDOK), FALSE);
    SendMessage(DM_SETDEFID, IDCANCEL);
    FocusControl(IDCANCEL);
}

// Shares and folders are listed only in location mode; in computer mode a
// computer has no plus button, and a level found nowhere lists nothing.
LRESULT TNetworkDialog::OnItemExpanding(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
    if ((change.action & TVE_EXPAND) == 0)
        return 0;
    const HTREEITEM item = change.itemNew.hItem;
    const LPARAM level = Tree.GetItemData(item);
    if (level == Group)
        FillComputers(item);
    else if (level == Computer && LocationMode)
        FillShares(item);
    else if (level == ShareFolder && LocationMode)
        FillDirectories(item);
    return 0;
}

void TNetworkDialog::FillComputers(HTREEITEM group)
{
    const TWaitCursor wait;
    const std::vector<std::string> computers = NetworkComputers(Tree.GetItemText(group));
    for (const std::string& computer : computers)
        Tree.InsertItem(group, TVI_SORT, computer.c_str(), TNetworkPictures::Computer, Computer,
                        LocationMode);
    MarkListed(group, !computers.empty());
}

// A share shows only its own name, the part of "\\NAME\share" after the
// last backslash.
void TNetworkDialog::FillShares(HTREEITEM computer)
{
    const TWaitCursor wait;
    const std::vector<std::string> shares = NetworkShares(Tree.GetItemText(computer));
    for (const std::string& share : shares) {
        const std::string name = share.substr(share.find_last_of('\\') + 1);
        Tree.InsertItem(computer, TVI_SORT, name.c_str(), TNetworkPictures::Directory, ShareFolder,
                        true);
    }
    MarkListed(computer, !shares.empty());
}

// One level per expansion: each subfolder gets a plus button and is
// searched when it is expanded in turn, so a deep share never blocks the
// dialog with a search of its whole tree.
void TNetworkDialog::FillDirectories(HTREEITEM folder)
{
    const TWaitCursor wait;
    const TSubfolders subfolders = Subfolders(GetItemPath(folder));
    if (subfolders.Error != ERROR_SUCCESS)
        ShowErrorText(subfolders.Error, subfolders.Pattern.c_str());
    for (const std::string& name : subfolders.Names)
        Tree.InsertItem(folder, TVI_SORT, name.c_str(), TNetworkPictures::Directory, ShareFolder, true);
    MarkListed(folder, !subfolders.Names.empty());
}

void TNetworkDialog::MarkListed(HTREEITEM item, bool hasChildren)
{
    Tree.SetItemData(item, Listed);
    Tree.SetHasChildren(item, hasChildren);
}

std::string TNetworkDialog::GetItemPath(HTREEITEM item) const
{
    std::string path;
    for (; item != nullptr; item = Tree.GetParentItem(item)) {
        const std::string text = Tree.GetItemText(item);
        if (!text.empty() && text.front() == '\\')
            return text + path;
        path = "\\" + text + path;
    }
    return path;
}

bool TNetworkDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    const HTREEITEM chosen = Tree.GetSelection();
    if (Result != nullptr)
        Result->Assign(chosen != nullptr ? GetItemPath(chosen).c_str() : "", 0);
    return true;
}

int TNetworkDialog::GetHelpContextId(int) const { return NetworkHelp; }
