#include "dialogs/network/NetworkBrowsing.h"

#include <windows.h>

#include <winnetwk.h>

#include <cstring>
#include <utility>

namespace {

TNetworkTestHook Hook;

// The provider whose containers are the domains and workgroups.
constexpr const char* WindowsNetworkProvider = "Microsoft Windows Network";

// The entries of one enumeration on a container (null: the providers), at
// most maxEntries of them read into a moveable, zero-filled global block of
// the given size; none when the enumeration cannot be opened or read. The
// entries' texts live in the block, so they last as long as the object.
class TNetworkEntries {
  public:
    TNetworkEntries(NETRESOURCEA* container, DWORD maxEntries, DWORD bytes)
    {
        HANDLE enumeration = nullptr;
        if (WNetOpenEnumA(RESOURCE_GLOBALNET, RESOURCETYPE_ANY, 0, container, &enumeration)
            != NO_ERROR)
            return;
        Block = GlobalAlloc(GHND, bytes);
        if (Block != nullptr)
            Entries = static_cast<NETRESOURCEA*>(GlobalLock(Block));
        DWORD count = maxEntries;
        DWORD size = bytes;
        if (Entries != nullptr
            && WNetEnumResourceA(enumeration, &count, Entries, &size) == NO_ERROR)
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
    TNetworkEntries(const TNetworkEntries&) = delete;
    TNetworkEntries& operator=(const TNetworkEntries&) = delete;

    NETRESOURCEA* begin() const { return Entries; }
    NETRESOURCEA* end() const { return Entries + Count; }

  private:
    HGLOBAL Block = nullptr;
    NETRESOURCEA* Entries = nullptr;
    DWORD Count = 0;
};

std::vector<std::string> RemoteNames(const TNetworkEntries& entries)
{
    std::vector<std::string> names;
    for (const NETRESOURCEA& entry : entries)
        if (entry.lpRemoteName != nullptr)
            names.emplace_back(entry.lpRemoteName);
    return names;
}

} // namespace

// The providers are looked at in their order, up to the first without a
// remote name.
std::vector<std::string> NetworkGroups()
{
    if (Hook)
        return Hook({});
    const TNetworkEntries providers(nullptr, 1000, 32000);
    for (NETRESOURCEA& provider : providers) {
        if (provider.lpRemoteName == nullptr)
            break;
        if (std::strcmp(provider.lpRemoteName, WindowsNetworkProvider) == 0)
            return RemoteNames(TNetworkEntries(&provider, 1000, 32000));
    }
    return {};
}

std::vector<std::string> NetworkComputers(const std::string& group)
{
    if (Hook)
        return Hook(group);
    std::string name = group;
    NETRESOURCEA container = {};
    container.dwScope = RESOURCE_GLOBALNET;
    container.dwType = RESOURCETYPE_DISK;
    container.dwDisplayType = RESOURCEDISPLAYTYPE_SERVER;
    container.dwUsage = RESOURCEUSAGE_CONTAINER;
    container.lpRemoteName = name.data();
    return RemoteNames(TNetworkEntries(&container, 500, 16000));
}

void SetNetworkTestHook(TNetworkTestHook hook) { Hook = std::move(hook); }
