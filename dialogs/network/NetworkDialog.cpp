#include "dialogs/network/NetworkDialog.h"

#include "dialogs/network/NetworkBrowsing.h"
#include "foundation/text/VantikString.h"
#include "resources/dialogs/network/NetworkDialogIds.h"
#include "ui/WaitCursor.h"

namespace {

constexpr int NetworkHelp = 17005;

// What an item's data tells: a domain or workgroup whose computers are not
// listed yet, or an item whose children are listed.
enum TItemLevel : LPARAM { Listed = 0, Group = 1 };

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TNetworkDialog, TMMIDialog)
    EV_NOTIFY(IDC_NETWORK_TREE, TVN_ITEMEXPANDING, OnItemExpanding),
END_RESPONSE_TABLE;
// clang-format on

TNetworkDialog::TNetworkDialog(owl::TWindow* parent, TVantikString* result)
    : TMMIDialog(parent, IDD_NETWORK), Result(result), Tree(this, IDC_NETWORK_TREE)
{}

void TNetworkDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    FillGroups();
}

void TNetworkDialog::FillGroups()
{
    const HTREEITEM root = Tree.InsertItem(TVI_ROOT, TVI_LAST, "Network", 0, Listed);
    std::vector<std::string> groups;
    {
        const TWaitCursor wait;
        groups = NetworkGroups();
    }
    for (const std::string& group : groups)
        Tree.InsertItem(root, TVI_SORT, group.c_str(), 0, Group, true);
    Tree.Expand(root);
    if (!groups.empty())
        return;
    ShowWindow(GetDlgItem(IDT_NETWORK_NONE_FOUND), SW_SHOW);
    EnableWindow(GetDlgItem(IDOK), FALSE);
    SendMessage(DM_SETDEFID, IDCANCEL);
    FocusControl(IDCANCEL);
}

LRESULT TNetworkDialog::OnItemExpanding(NMHDR& header)
{
    const auto& change = reinterpret_cast<const NMTREEVIEWA&>(header);
    if ((change.action & TVE_EXPAND) != 0 && Tree.GetItemData(change.itemNew.hItem) == Group)
        FillComputers(change.itemNew.hItem);
    return 0;
}

void TNetworkDialog::FillComputers(HTREEITEM group)
{
    const TWaitCursor wait;
    const std::vector<std::string> computers = NetworkComputers(Tree.GetItemText(group));
    for (const std::string& computer : computers)
        Tree.InsertItem(group, TVI_SORT, computer.c_str(), 0, Listed);
    Tree.SetItemData(group, Listed);
    Tree.SetHasChildren(group, !computers.empty());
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
