#pragma once
// Reading the Windows network through the networking functions of MPR, and
// listing the folders of a share. An enumeration that cannot be opened or
// read reports nothing. Tests feed a network and folders
// of their own.

#include <windows.h>

#include <winnetwk.h>

#include <optional>
#include <string>
#include <vector>

// A network resource as MPR describes it: a provider, a domain or
// workgroup, a computer, a share. A missing text is a null pointer to MPR.
struct TNetworkResource {
    DWORD Scope = RESOURCE_GLOBALNET;
    DWORD Type = RESOURCETYPE_ANY;
    DWORD DisplayType = RESOURCEDISPLAYTYPE_GENERIC;
    DWORD Usage = 0;
    std::optional<std::string> RemoteName;
    std::optional<std::string> Comment;
    std::optional<std::string> Provider;
};

// Reads as many entries as fit in the buffer.
constexpr DWORD AllNetworkEntries = 0xFFFFFFFF;

// One enumeration of the global network: the resources of a type
// (RESOURCETYPE_ANY or RESOURCETYPE_DISK) in a container, or with none the
// network providers; at most MaxEntries of them read into a moveable,
// zero-filled global block of Bytes bytes.
struct TNetworkEnumeration {
    DWORD Type = RESOURCETYPE_ANY;
    std::optional<TNetworkResource> Container;
    DWORD MaxEntries = AllNetworkEntries;
    DWORD Bytes = 0;
};

// The resources found; none when the enumeration cannot be opened or read.
using TNetworkResources = std::optional<std::vector<TNetworkResource>>;
TNetworkResources EnumerateNetwork(const TNetworkEnumeration& enumeration);

// A container of the global network with the remote name.
TNetworkResource NetworkContainer(DWORD type, DWORD displayType, DWORD usage,
                                  const std::string& remoteName);

// The domains and workgroups of the "Microsoft Windows Network" provider,
// in the order the network gives them; none without that provider. These
// three give nothing for an enumeration that fails.
std::vector<std::string> NetworkGroups();
// The computers of a domain or workgroup (at most 500), each as its remote
// name ("\\" and the computer's name).
std::vector<std::string> NetworkComputers(const std::string& group);
// The disk shares of a computer (its remote name), each as its remote name
// ("\\NAME\share").
std::vector<std::string> NetworkShares(const std::string& computer);

// What a folder search found: the names and attributes of the entries, or
// the system's error code when the search could not start.
struct TFolderEntry {
    std::string Name;
    DWORD Attributes = 0;
};
struct TFolderSearch {
    DWORD Error = ERROR_SUCCESS;
    std::vector<TFolderEntry> Entries;
};
// Searches a pattern ("\\NAME\share\dir\*.*") with FindFirstFileA and
// FindNextFileA.
TFolderSearch SearchFolder(const std::string& pattern);

// The folders directly in a folder (a path without a closing backslash):
// entries whose attributes are exactly FILE_ATTRIBUTE_DIRECTORY, "." and ".."
// left out. A folder is listed only when its own search pattern stays below
// MAX_PATH, so that every listed folder can be searched in turn; a folder
// whose pattern reaches it is not searched (ERROR_FILENAME_EXCED_RANGE).
struct TSubfolders {
    std::string Pattern; // what was searched: the folder and "\*.*"
    DWORD Error = ERROR_SUCCESS;
    std::vector<std::string> Names;
};
TSubfolders Subfolders(const std::string& folder);

// Shows the system's text of an error in a box with the caption, owned by
// the window with the focus.
void ShowErrorText(DWORD error, const char* caption);
// Shows the system's text of the calling thread's last error in a box
// without owner, with the caption.
void ShowLastErrorText(const char* caption);

// While a hook is set, it answers in place of the network and of folder
// searches; a null hook reads the network and the folders again.
class TNetworkTestHook {
  public:
    virtual ~TNetworkTestHook() = default;
    virtual TNetworkResources Enumerate(const TNetworkEnumeration& enumeration) = 0;
    virtual TFolderSearch Search(const std::string& pattern) = 0;
};
void SetNetworkTestHook(TNetworkTestHook* hook);
