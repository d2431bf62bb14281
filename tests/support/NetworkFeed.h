#pragma once
// A network and folders of the test's own in place of the Windows network
// and the file system, while the object lives. It records every enumeration
// and folder search asked of it.

#include "dialogs/network/NetworkBrowsing.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class NetworkFeed : public TNetworkTestHook {
  public:
    using TGroups = std::vector<std::pair<std::string, std::vector<std::string>>>;

    // The provider "Microsoft Windows Network" with these domains and
    // workgroups, each with its computers.
    explicit NetworkFeed(const TGroups& groups);
    ~NetworkFeed() override;
    NetworkFeed(const NetworkFeed&) = delete;
    NetworkFeed& operator=(const NetworkFeed&) = delete;

    // The resources an enumeration of the container with this remote name
    // gives; "" for the providers. The enumeration of a container not
    // listed fails.
    void List(const std::string& container, std::vector<TNetworkResource> resources);
    // What a search of the pattern finds; a pattern not given fails with
    // ERROR_PATH_NOT_FOUND.
    void Folder(const std::string& pattern, TFolderSearch search);

    const std::vector<TNetworkEnumeration>& Enumerations() const { return Asked; }
    const std::vector<std::string>& Searches() const { return Searched; }

    // At most the enumeration's number of entries.
    TNetworkResources Enumerate(const TNetworkEnumeration& enumeration) override;
    TFolderSearch Search(const std::string& pattern) override;

  private:
    std::map<std::string, std::vector<TNetworkResource>> Containers;
    std::map<std::string, TFolderSearch> Folders;
    std::vector<TNetworkEnumeration> Asked;
    std::vector<std::string> Searched;
};

// A resource with a remote name (and a comment when one is given).
TNetworkResource NamedResource(const std::string& remoteName, const char* comment = nullptr,
                               DWORD displayType = RESOURCEDISPLAYTYPE_GENERIC);

// A folder entry that is a directory and nothing else.
TFolderEntry PlainFolder(const std::string& name);

// In the open network browser: the group expanded under "Network", the
// computer in it selected, then OK.
void ChooseNetworkComputer(HWND browser, const char* group, const char* computer);

} // namespace testing_support
