/*
 * Reads the network and folders into plain vectors, so that callers need not handle system memory
 * or search handles. NetworkGroups, NetworkComputers and NetworkShares pass a container to
 * EnumerateNetwork and let RemoteNames keep just the names, which also turns a failed enumeration
 * into an empty list. Subfolders adds the pattern and length rules on top of SearchFolder and
 * passes the error code on. A hook, when set, answers inside EnumerateNetwork and SearchFolder, so
 * the functions built on them run unchanged in tests.
 */
#include "dialogs/network/NetworkBrowsing.h"

#include "foundation/system/SystemMessage.h"
#include "foundation/ui/MessageBox.h"

namespace {

// Not owned; it is read on every enumeration and search, so the object must live as long as it is
// set here.
TNetworkTestHook* Hook = nullptr;

// The provider whose containers are the domains and workgroups.
constexpr const char* WindowsNetworkProvider = "Microsoft Windows Network";

// The entries of one enumeration read into a moveable, zero-filled global
// block; not read when the enumeration cannot be opened or read. The entries'
// texts live in the block, so they last as long as the object.
class TNetworkEntries {
  public:
    // One call fills the block, so the result is what that call could fit. When the opening or the
    // allocation fails, Read stays false and Count 0.
    TNetworkEntries(DWORD type, NETRESOURCEA* container, DWORD maxEntries, DWORD bytes)
    {
        HANDLE enumeration = nullptr;
        if (WNetOpenEnumA(RESOURCE_GLOBALNET, type, 0, container, &enumeration) != NO_ERROR)
            return;
        Block = GlobalAlloc(GHND, bytes);
        if (Block != nullptr)
            Entries = static_cast<NETRESOURCEA*>(GlobalLock(Block));
        DWORD count = maxEntries;
        DWORD size = bytes;
        const DWORD status = Entries != nullptr
            ? WNetEnumResourceA(enumeration, &count, Entries, &size)
            : ERROR_NOT_ENOUGH_MEMORY;
        // An empty container answers that there are no more items.
        Read = status == NO_ERROR || status == ERROR_NO_MORE_ITEMS;
        // After ERROR_NO_MORE_ITEMS Count stays 0, which makes an empty container a success
        // without entries.
        if (status == NO_ERROR)
            Count = count;
        WNetCloseEnum(enumeration);
    }
    ~TNetworkEntries()
    {
        if (Entries != nullptr)
            GlobalUnlock(Block);
        if (Block != nullptr)
            GlobalFree(Block);
    }
    // A copy would unlock and free the same block a second time.
    TNetworkEntries(const TNetworkEntries&) = delete;
    TNetworkEntries& operator=(const TNetworkEntries&) = delete;

    bool WasRead() const { return Read; }
    NETRESOURCEA* begin() const { return Entries; }
    NETRESOURCEA* end() const { return Entries + Count; }

  private:
    HGLOBAL Block = nullptr;
    NETRESOURCEA* Entries = nullptr;
    DWORD Count = 0;
    bool Read = false;
};

std::optional<std::string> TextOf(const char* text)
{
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// MPR takes writable texts: the container's texts are copied here for the
// call.
class TContainerTexts {
  public:
    // The strings are copied first, then Resource gets pointers into them, so this object must
    // stay alive during the call that uses Resource.
    explicit TContainerTexts(const TNetworkResource& resource)
        : RemoteName(resource.RemoteName), Comment(resource.Comment), Provider(resource.Provider)
    {
        Resource.dwScope = resource.Scope;
        Resource.dwType = resource.Type;
        Resource.dwDisplayType = resource.DisplayType;
        Resource.dwUsage = resource.Usage;
        Resource.lpRemoteName = Writable(RemoteName);
        Resource.lpComment = Writable(Comment);
        Resource.lpProvider = Writable(Provider);
    }
    // A copy's Resource would still point into the strings of the first object.
    TContainerTexts(const TContainerTexts&) = delete;
    TContainerTexts& operator=(const TContainerTexts&) = delete;

    NETRESOURCEA Resource = {};

  private:
    static char* Writable(std::optional<std::string>& text)
    {
        return text ? text->data() : nullptr;
    }

    std::optional<std::string> RemoteName;
    std::optional<std::string> Comment;
    std::optional<std::string> Provider;
};

std::vector<std::string> RemoteNames(const TNetworkResources& resources)
{
    std::vector<std::string> names;
    if (!resources)
        return names;
    for (const TNetworkResource& resource : *resources)
        if (resource.RemoteName)
            names.push_back(*resource.RemoteName);
    return names;
}

bool IsDotEntry(const std::string& name)
{
    return lstrcmpiA(name.c_str(), ".") == 0 || lstrcmpiA(name.c_str(), "..") == 0;
}

constexpr const char* AllEntriesPattern = "\\*.*";

} // namespace

TNetworkResources EnumerateNetwork(const TNetworkEnumeration& enumeration)
{
    if (Hook != nullptr)
        return Hook->Enumerate(enumeration);
    // Built in place with emplace, since it cannot be copied, and declared out here so that it
    // lives until the enumeration below is done.
    std::optional<TContainerTexts> container;
    if (enumeration.Container)
        container.emplace(*enumeration.Container);
    const TNetworkEntries entries(enumeration.Type, container ? &container->Resource : nullptr,
                                  enumeration.MaxEntries, enumeration.Bytes);
    if (!entries.WasRead())
        return std::nullopt;
    std::vector<TNetworkResource> resources;
    // The texts are copied out because the block is freed when entries goes out of scope.
    for (const NETRESOURCEA& entry : entries)
        resources.push_back({entry.dwScope, entry.dwType, entry.dwDisplayType, entry.dwUsage,
                             TextOf(entry.lpRemoteName), TextOf(entry.lpComment),
                             TextOf(entry.lpProvider)});
    return resources;
}

TNetworkResource NetworkContainer(DWORD type, DWORD displayType, DWORD usage,
                                  const std::string& remoteName)
{
    TNetworkResource container;
    container.Type = type;
    container.DisplayType = displayType;
    container.Usage = usage;
    container.RemoteName = remoteName;
    return container;
}

// The providers are looked at in their order, up to the first without a
// remote name.
std::vector<std::string> NetworkGroups()
{
    // Without a container the enumeration starts at the top, where the providers are.
    const auto providers = EnumerateNetwork({RESOURCETYPE_ANY, std::nullopt, 1000, 32000});
    if (!providers)
        return {};
    for (const TNetworkResource& provider : *providers) {
        if (!provider.RemoteName)
            break;
        // The provider goes in as it was read, with its usage and provider text, rather than
        // rebuilt from its name.
        if (*provider.RemoteName == WindowsNetworkProvider)
            return RemoteNames(EnumerateNetwork({RESOURCETYPE_ANY, provider, 1000, 32000}));
    }
    return {};
}

// The listing ends at 500 entries or when the 16000 bytes, which hold the texts as well as the
// structures, are full.
std::vector<std::string> NetworkComputers(const std::string& group)
{
    return RemoteNames(
        EnumerateNetwork({RESOURCETYPE_ANY,
                          NetworkContainer(RESOURCETYPE_DISK, RESOURCEDISPLAYTYPE_SERVER,
                                           RESOURCEUSAGE_CONTAINER, group),
                          500, 16000}));
}

std::vector<std::string> NetworkShares(const std::string& computer)
{
    return RemoteNames(
        EnumerateNetwork({RESOURCETYPE_ANY,
                          NetworkContainer(RESOURCETYPE_DISK, RESOURCEDISPLAYTYPE_SHARE,
                                           RESOURCEUSAGE_CONTAINER, computer),
                          AllNetworkEntries, 16000}));
}

TFolderSearch SearchFolder(const std::string& pattern)
{
    if (Hook != nullptr)
        return Hook->Search(pattern);
    WIN32_FIND_DATAA found = {};
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    // The error is read at once, before another call can replace it.
    if (search == INVALID_HANDLE_VALUE)
        return {GetLastError(), {}};
    TFolderSearch result;
    // FindFirstFileA has already filled in the first entry, so it is stored before the next is
    // asked for.
    do
        result.Entries.push_back({found.cFileName, found.dwFileAttributes});
    while (FindNextFileA(search, &found));
    FindClose(search);
    return result;
}

TSubfolders Subfolders(const std::string& folder)
{
    TSubfolders subfolders;
    subfolders.Pattern = folder + AllEntriesPattern;
    // MAX_PATH counts the closing null, so at most 259 characters pass. For "\\A\s" the pattern
    // has 5 + 4 = 9 characters; a subfolder "docs" gives 9 + 1 + 4 = 14, the length of
    // "\\A\s\docs\*.*".
    if (subfolders.Pattern.size() >= MAX_PATH) {
        subfolders.Error = ERROR_FILENAME_EXCED_RANGE;
        return subfolders;
    }
    const TFolderSearch search = SearchFolder(subfolders.Pattern);
    subfolders.Error = search.Error;
    // A subfolder's pattern is this one with "\" and its name inserted.
    for (const TFolderEntry& entry : search.Entries)
        if (entry.Attributes == FILE_ATTRIBUTE_DIRECTORY && !IsDotEntry(entry.Name)
            && subfolders.Pattern.size() + 1 + entry.Name.size() < MAX_PATH)
            subfolders.Names.push_back(entry.Name);
    return subfolders;
}

void ShowErrorText(DWORD error, const char* caption)
{
    ShowMessageBox(GetFocus(), SystemMessageText(error).c_str(), caption, MB_OK);
}

// Call it directly after the failure, as another system call may change the last error.
void ShowLastErrorText(const char* caption)
{
    MessageBoxDefaultLanguage(nullptr, SystemMessageText(GetLastError()).c_str(), caption, MB_OK);
}

void SetNetworkTestHook(TNetworkTestHook* hook) { Hook = hook; }
