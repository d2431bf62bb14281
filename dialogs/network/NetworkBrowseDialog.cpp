/*
 * Shows the network as a tree in a flat list box: groups, then computers, shares and folders. Each
 * line carries its level as item data, and its children are the lines directly below it. Set-up
 * lists the groups; double-clicks and arrow keys expand a line by enumerating its contents and
 * inserting them, or collapse it by deleting the lines below. Selecting a computer puts its name
 * into a static control, and CanClose copies that control's text into the caller's string.
 */
#include "dialogs/network/NetworkBrowseDialog.h"

#include "dialogs/network/NetworkBrowsing.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/WaitCursor.h"
#include "resources/dialogs/network/NetworkDialogIds.h"

namespace {

// Static 101 holds up to 128 characters.
constexpr int ComputerNameChars = 129;

// Computer lines are "name, tab, comment". A line without a tab comes back whole, since find then
// gives npos.
std::string BeforeTab(const std::string& text) { return text.substr(0, text.find('\t')); }

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TNetworkBrowseDialog, TMMIDialog)
    EV_LBN_SELCHANGE(IDL_NETWORK_BROWSE_LIST, OnSelChange),
    EV_LBN_DBLCLK(IDL_NETWORK_BROWSE_LIST, OnDoubleClick),
    EV_MESSAGE(WM_VKEYTOITEM, EvVKeyToItem),
END_RESPONSE_TABLE;
// clang-format on

TNetworkBrowseDialog::TNetworkBrowseDialog(owl::TWindow* parent, TVantikString* result,
                                           int browseShares)
    : TMMIDialog(parent, IDD_NETWORK_BROWSE), Result(result), BrowseShares(browseShares),
      List(this, IDL_NETWORK_BROWSE_LIST, Pictures),
      ComputerName(this, IDT_NETWORK_BROWSE_COMPUTER, ComputerNameChars)
{}

// The domains and workgroups are those of the first provider of disks.
void TNetworkBrowseDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    ComputerName.Clear();
    // No container is given, so this enumerates the top of the network, the providers.
    const TNetworkResources providers =
        EnumerateNetwork({RESOURCETYPE_DISK, std::nullopt, 1000, 32000});
    if (!providers || providers->empty())
        return;
    {
        const TWaitCursor wait;
        const TNetworkResources groups =
            EnumerateNetwork({RESOURCETYPE_DISK, providers->front(), 1000, 32000});
        if (groups)
            for (const TNetworkResource& group : *groups)
                if (group.RemoteName)
                    List.InsertLine(*group.RemoteName, ClosedGroup);
    }
    List.SetSelIndex(0);
}

bool TNetworkBrowseDialog::CanClose()
{
    // The text goes straight into the caller's buffer, with its capacity as the limit. A null
    // result or one without room is left alone.
    if (Result != nullptr && Result->Capacity() > 0)
        GetDlgItemTextA(GetHandle(), IDT_NETWORK_BROWSE_COMPUTER, Result->GetText(),
                        Result->Capacity());
    return true;
}

int TNetworkBrowseDialog::HandleArrowKey(int virtualKey)
{
    const int line = List.GetSelIndex();
    // The results follow the WM_VKEYTOITEM convention: -1 leaves the key to the list box, -2 says
    // that it has been dealt with. With a line selected, left and right always give -2, even where
    // there is nothing to open or close.
    if ((virtualKey != VK_RIGHT && virtualKey != VK_LEFT) || line < 0)
        return -1;
    const LPARAM level = List.GetLevel(line);
    if (virtualKey == VK_RIGHT && level == ClosedGroup)
        ExpandGroup(line);
    else if (virtualKey == VK_LEFT && level == OpenGroup)
        CollapseGroup(line);
    return -2;
}

// The list wants the keyboard, and a dialog that does not answer would move
// its selection to the first line at every key: the list's own handling is
// asked for instead.
LRESULT TNetworkBrowseDialog::EvVKeyToItem(WPARAM, LPARAM) { return -1; }

void TNetworkBrowseDialog::OnSelChange()
{
    const int line = List.GetSelIndex();
    const bool computer = line >= 0 && List.GetLevel(line) == BrowsedComputer;
    // The comment is cut off, so only the bare name can reach the caller. Any other kind of line
    // clears the name.
    ComputerName.SetText(computer ? BeforeTab(List.GetString(line)).c_str() : "");
}

void TNetworkBrowseDialog::OnDoubleClick()
{
    const int line = List.GetSelIndex();
    if (line < 0)
        return;
    const LPARAM level = List.GetLevel(line);
    // Only groups record in their level whether they are open. For the other lines the level of
    // the line below decides, so the collapsing cases stand before the expanding ones.
    const LPARAM next = List.GetLevel(line + 1);
    if (level == ClosedGroup)
        ExpandGroup(line);
    else if (level == OpenGroup)
        CollapseGroup(line);
    else if (level == BrowsedComputer && next == BrowsedShare)
        CollapseBelow(line);
    else if (level == BrowsedComputer && BrowseShares != 0)
        ExpandComputer(line);
    else if (level == BrowsedShare && next != BrowsedDirectory)
        ExpandDirectory(line);
    else if (level == BrowsedDirectory && next == BrowsedDirectory)
        CollapseBelow(line);
    else if (level == BrowsedDirectory)
        ExpandDirectory(line);
}

// Each computer is inserted right below the group, so they stand in the
// reverse order of the enumeration.
void TNetworkBrowseDialog::ExpandGroup(int line)
{
    const TWaitCursor wait;
    const TNetworkResources computers =
        EnumerateNetwork({RESOURCETYPE_ANY,
                          NetworkContainer(RESOURCETYPE_DISK, RESOURCEDISPLAYTYPE_SERVER,
                                           RESOURCEUSAGE_CONTAINER, List.GetString(line)),
                          2000, 64000});
    // A failed enumeration leaves the group closed, so the next double-click tries again. An empty
    // result still marks it open.
    if (!computers)
        return;
    for (const TNetworkResource& computer : *computers) {
        if (!computer.RemoteName)
            continue;
        std::string text = *computer.RemoteName;
        if (computer.Comment && !computer.Comment->empty())
            text += "\t" + *computer.Comment;
        List.InsertLine(text, BrowsedComputer, line + 1);
    }
    // The computers went in below this line, so its index still points at the group.
    List.SetItemData(line, OpenGroup);
}

void TNetworkBrowseDialog::CollapseGroup(int line)
{
    RemoveLinesAfter(line, BrowsedComputer, BrowsedComputer);
    List.SetItemData(line, ClosedGroup);
}

void TNetworkBrowseDialog::ExpandComputer(int line)
{
    const TWaitCursor wait;
    // The network knows the computer by its bare name, without the comment shown beside it.
    ListShares(BeforeTab(List.GetString(line)), line);
}

int TNetworkBrowseDialog::ListShares(const std::string& container, int after)
{
    const TNetworkResources shares =
        EnumerateNetwork({RESOURCETYPE_ANY,
                          NetworkContainer(RESOURCETYPE_ANY, RESOURCEDISPLAYTYPE_SHARE,
                                           RESOURCEUSAGE_CONNECTABLE, container),
                          AllNetworkEntries, 3200});
    if (!shares)
        return after;
    for (const TNetworkResource& share : *shares) {
        if (!share.RemoteName)
            continue;
        after = List.InsertLine(*share.RemoteName, BrowsedShare, after + 1);
        if (share.DisplayType == RESOURCEDISPLAYTYPE_SHARE) {
            List.SetSelIndex(after);
            // The recursion's result becomes the new position; without it the next share would
            // land between this one and its entries.
            after = ListShares(*share.RemoteName, after);
        }
    }
    return after;
}

// One level of folders, each below the previous one and selected in turn;
// folders whose paths would reach MAX_PATH are left out.
void TNetworkBrowseDialog::ExpandDirectory(int line)
{
    const TWaitCursor wait;
    const std::string folder = List.GetString(line);
    const TSubfolders subfolders = Subfolders(folder);
    // The error is reported before any line is inserted, so the list stays as it was.
    if (subfolders.Error != ERROR_SUCCESS) {
        ShowErrorText(subfolders.Error, "Error in Traversing Directory");
        return;
    }
    int after = line;
    for (const std::string& name : subfolders.Names) {
        // Each line holds the full path, so its text can serve as the folder when that line is
        // expanded in turn.
        after = List.InsertLine(folder + "\\" + name, BrowsedDirectory, after + 1);
        List.SetSelIndex(after);
    }
}

void TNetworkBrowseDialog::CollapseBelow(int line)
{
    // Both levels are named, so collapsing a computer also removes folders opened under its
    // shares.
    RemoveLinesAfter(line, BrowsedShare, BrowsedDirectory);
}

void TNetworkBrowseDialog::RemoveLinesAfter(int line, LPARAM level, LPARAM otherLevel)
{
    for (;;) {
        // Each deletion moves the rest up, so the line to look at is always the one right below.
        // The first line of another level ends the run.
        const LPARAM next = List.GetLevel(line + 1);
        if (next != level && next != otherLevel)
            return;
        List.DeleteString(line + 1);
    }
}
