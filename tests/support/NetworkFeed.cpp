/*
 * Answers network enumeration and folder searches from prepared tables, so tests see a fixed
 * network. The constructor builds three levels, network, domains and servers, each stored under
 * its container's remote name, and then installs the object as the hook; the destructor removes
 * it. Requests are noted before they are answered. A separate helper drives the browser dialog's
 * tree down to one computer and confirms.
 */
#include "support/NetworkFeed.h"

#include "support/DialogDriving.h"

#include <commctrl.h>

namespace testing_support {

NetworkFeed::NetworkFeed(const TGroups& groups)
{
    List("", {NamedResource("Microsoft Windows Network", nullptr, RESOURCEDISPLAYTYPE_NETWORK)});
    std::vector<TNetworkResource> domains;
    for (const auto& [name, computers] : groups) {
        domains.push_back(NamedResource(name, nullptr, RESOURCEDISPLAYTYPE_DOMAIN));
        std::vector<TNetworkResource> servers;
        for (const std::string& computer : computers)
            servers.push_back(NamedResource(computer, nullptr, RESOURCEDISPLAYTYPE_SERVER));
        List(name, std::move(servers));
    }
    List("Microsoft Windows Network", std::move(domains));
    SetNetworkTestHook(this);
}

NetworkFeed::~NetworkFeed() { SetNetworkTestHook(nullptr); }

void NetworkFeed::List(const std::string& container, std::vector<TNetworkResource> resources)
{
    // Replaces any list already stored under the name, so a test can override what the constructor
    // built.
    Containers[container] = std::move(resources);
}

void NetworkFeed::Folder(const std::string& pattern, TFolderSearch search)
{
    Folders[pattern] = std::move(search);
}

TNetworkResources NetworkFeed::Enumerate(const TNetworkEnumeration& enumeration)
{
    Asked.push_back(enumeration);
    // Both the container and its remote name can be absent, so each is tested before it is read.
    const std::string container = enumeration.Container && enumeration.Container->RemoteName
        ? *enumeration.Container->RemoteName
        : "";
    const auto found = Containers.find(container);
    // An unknown container gives no result at all, which differs from a known one with an empty
    // list.
    if (found == Containers.end())
        return std::nullopt;
    // Works on a copy, so cutting it to the limit leaves the stored list whole: with three entries
    // and a limit of two, the first two are returned and a later call can still get all three.
    std::vector<TNetworkResource> resources = found->second;
    if (resources.size() > enumeration.MaxEntries)
        resources.resize(enumeration.MaxEntries);
    return resources;
}

TFolderSearch NetworkFeed::Search(const std::string& pattern)
{
    Searched.push_back(pattern);
    const auto found = Folders.find(pattern);
    // A pattern without a prepared answer reports a missing path and no entries.
    return found != Folders.end() ? found->second : TFolderSearch{ERROR_PATH_NOT_FOUND, {}};
}

TNetworkResource NamedResource(const std::string& remoteName, const char* comment,
                               DWORD displayType)
{
    TNetworkResource resource;
    resource.DisplayType = displayType;
    resource.RemoteName = remoteName;
    if (comment != nullptr)
        resource.Comment = comment;
    return resource;
}

TFolderEntry PlainFolder(const std::string& name) { return {name, FILE_ATTRIBUTE_DIRECTORY}; }

void ChooseNetworkComputer(HWND browser, const char* group, const char* computer)
{
    const HWND tree = FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
    const HTREEITEM root = TreeChild(tree, TVI_ROOT, "Network");
    // Each level is expanded before its child is looked up.
    ExpandTreeItem(tree, root);
    const HTREEITEM parent = TreeChild(tree, root, group);
    ExpandTreeItem(tree, parent);
    // Selecting must come before IDOK is pressed, since the press confirms the current selection.
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(TreeChild(tree, parent, computer)));
    Press(browser, IDOK);
}

} // namespace testing_support
