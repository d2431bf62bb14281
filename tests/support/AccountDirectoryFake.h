#pragma once
// A network account directory in place of NETAPI32 for the life of the
// object: a LAN group (or none), a controller lookup's answer, and the user
// accounts and global groups of each server, handed out in pages of at most
// the number asked for. Every page asked for is recorded.

#include "security/AccountDirectory.h"

#include <lm.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

class AccountDirectoryFake : public TAccountDirectory {
  public:
    struct TPageCall {
        std::wstring Server;
        DWORD Level;
        DWORD Index;
        DWORD Wanted;
    };

    AccountDirectoryFake() { SetAccountDirectory(this); }
    ~AccountDirectoryFake() override { SetAccountDirectory(nullptr); }
    AccountDirectoryFake(const AccountDirectoryFake&) = delete;
    AccountDirectoryFake& operator=(const AccountDirectoryFake&) = delete;

    bool LanGroup(std::wstring& group) const override
    {
        group = Group;
        return HasGroup;
    }

    DWORD DomainController(const std::wstring& domain, std::wstring& controller) const override
    {
        ControllerAskedFor.push_back(domain);
        if (ControllerStatus == NERR_Success)
            controller = Controller;
        return ControllerStatus;
    }

    // Entry i's next index is i + 1; a page answers FailAfter's status once
    // that many entries were handed out.
    DWORD DisplayPage(const std::wstring& server, DWORD level, DWORD index, DWORD wanted,
                      std::vector<TDisplayEntry>& entries) const override
    {
        Pages.push_back({server, level, index, wanted});
        if (index >= FailAfter)
            return FailStatus;
        const auto found = (level == GroupLevel ? GlobalGroups : Users).find(server);
        if (found == (level == GroupLevel ? GlobalGroups : Users).end())
            return ERROR_ACCESS_DENIED;
        const std::vector<std::wstring>& names = found->second;
        const DWORD end = std::min<DWORD>(DWORD(names.size()), index + wanted);
        for (DWORD i = index; i < end; ++i)
            entries.push_back({names[i], i + 1});
        return end < names.size() ? DWORD(ERROR_MORE_DATA) : DWORD(NERR_Success);
    }

    DWORD LocalGroupPage(DWORD_PTR& resume, std::vector<std::wstring>& names) const override
    {
        if (resume < LocalGroupNames.size())
            names.push_back(LocalGroupNames[resume++]);
        return resume < LocalGroupNames.size() ? DWORD(ERROR_MORE_DATA) : DWORD(NERR_Success);
    }

    bool HasGroup = true;
    std::wstring Group = L"WORKGROUP";
    DWORD ControllerStatus = NERR_DCNotFound;
    std::wstring Controller;
    // By server; the local computer is asked by name or, when a domain has
    // no controller, as "".
    std::map<std::wstring, std::vector<std::wstring>> Users;
    std::map<std::wstring, std::vector<std::wstring>> GlobalGroups;
    std::vector<std::wstring> LocalGroupNames;
    DWORD FailAfter = 0xFFFFFFFF;
    DWORD FailStatus = ERROR_ACCESS_DENIED;

    mutable std::vector<std::wstring> ControllerAskedFor;
    mutable std::vector<TPageCall> Pages;
};

} // namespace testing_support
