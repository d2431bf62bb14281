#pragma once
// The network account directory (NETAPI32): the workstation's LAN group, the
// domain controller of a domain, and the user accounts, local groups and
// global groups a server lists. The system's calls are installed unless a
// test installs a directory of its own, so that the dialogs offering
// accounts can be driven with any domain, controller and accounts.

#include <windows.h>

#include <string>
#include <vector>

class TAccountDirectory {
  public:
    // One account of a page of the display enumeration; an entry without a
    // name answers an empty one.
    struct TDisplayEntry {
        std::wstring Name;
        DWORD NextIndex;
    };
    // The display enumeration's levels.
    static constexpr DWORD UserLevel = 1;
    static constexpr DWORD GroupLevel = 3;

    virtual ~TAccountDirectory() = default;

    // The domain or workgroup the local computer belongs to; false when the
    // workstation cannot tell.
    virtual bool LanGroup(std::wstring& group) const;
    // The name of the domain's controller, as the system answers it; the
    // system's status (NERR_DCNotFound when the domain has none).
    virtual DWORD DomainController(const std::wstring& domain, std::wstring& controller) const;
    // At most wanted accounts of the level, from index on, of the server (an
    // empty one meaning the local computer); the system's status,
    // ERROR_MORE_DATA while more follow.
    virtual DWORD DisplayPage(const std::wstring& server, DWORD level, DWORD index, DWORD wanted,
                              std::vector<TDisplayEntry>& entries) const;
    // The next local groups of the local computer, resume carried between
    // calls; the system's status, ERROR_MORE_DATA while more follow.
    virtual DWORD LocalGroupPage(DWORD_PTR& resume, std::vector<std::wstring>& names) const;
};

// The installed directory.
const TAccountDirectory& AccountDirectory();
// Installs a directory (tests); null puts the system's back.
void SetAccountDirectory(const TAccountDirectory* directory);

// Accounts asked for per call of the display enumeration.
constexpr DWORD DisplayAccountsPerCall = 100;
// The named accounts of the level, paged until a call answers anything but
// ERROR_MORE_DATA: each call goes on after the last entry the one before
// returned. An error ends the names silently.
std::vector<std::wstring> DisplayAccounts(const std::wstring& server, DWORD level);
// The local computer's local groups; an error ends them silently.
std::vector<std::wstring> LocalGroups();
