/*
 * Answers account lookups from a fixed list, so code that resolves names and SIDs gives the same
 * results on any machine. The constructor fills the list from the SID constants and then registers
 * the object through SetAccountResolver; the destructor registers null. Both lookups log the
 * request under the mutex before they search, so failed requests are logged too. The accessors
 * return copies made under the same mutex, but the list itself is read without it: change Accounts
 * only while no lookup can be running.
 */
#pragma once
// A table of accounts in place of the system's lookups, on a computer named
// "PLANT7": every full name and SID the lists look up is recorded, and the
// computer's name asked for counted; names and SIDs the table lacks answer
// ERROR_NONE_MAPPED (1332). Installed for the life of the object.

#include "security/AccountResolver.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

struct TTableAccount {
    std::wstring Domain;
    std::wstring Name;
    std::vector<BYTE> Sid;
};

// S-1-<authority>-<sub-authorities...>.
inline std::vector<BYTE> MakeSid(BYTE authority, std::initializer_list<DWORD> subAuthorities)
{
    // Revision 1, the count of sub-authorities, then a six-byte authority of which only the last
    // byte is set; each sub-authority follows low byte first. MakeSid(5, {32, 544}) gives 01 02,
    // five zero bytes, 05, then 20 00 00 00 and 20 02 00 00, 16 bytes in all.
    std::vector<BYTE> sid = {1, static_cast<BYTE>(subAuthorities.size()), 0, 0, 0, 0, 0, authority};
    for (DWORD value : subAuthorities)
        for (int shift = 0; shift < 32; shift += 8)
            sid.push_back(static_cast<BYTE>(value >> shift));
    return sid;
}

inline const std::vector<BYTE> EveryoneSid = MakeSid(1, {0});
inline const std::vector<BYTE> AliceSid = MakeSid(5, {21, 7, 7, 1001});
inline const std::vector<BYTE> CarlSid = MakeSid(5, {21, 7, 7, 1002});
inline const std::vector<BYTE> DoraSid = MakeSid(5, {21, 7, 7, 1003});
inline const std::vector<BYTE> AdministratorsSid = MakeSid(5, {32, 544});
inline const std::vector<BYTE> SystemSid = MakeSid(5, {18});
inline const std::vector<BYTE> OperatorsSid = MakeSid(5, {21, 9, 9, 3001});

class AccountTable : public TAccountResolver {
  public:
    AccountTable()
        : Accounts{{L"", L"Everyone", EveryoneSid},
                   {L"PLANT7", L"Alice", AliceSid},
                   {L"PLANT7", L"Carl", CarlSid},
                   {L"PLANT7", L"Dora", DoraSid},
                   {L"BUILTIN", L"Administrators", AdministratorsSid},
                   {L"NT AUTHORITY", L"SYSTEM", SystemSid},
                   {L"PLANTNET", L"Operators", OperatorsSid}}
    {
        SetAccountResolver(this);
    }
    ~AccountTable() override { SetAccountResolver(nullptr); }
    AccountTable(const AccountTable&) = delete;
    AccountTable& operator=(const AccountTable&) = delete;

    bool LookupName(const wchar_t* fullName, std::vector<BYTE>& sid) const override
    {
        {
            const std::lock_guard<std::mutex> lock(Lock);
            Asked.push_back(fullName);
        }
        // The domain and backslash are part of the comparison: Everyone has an empty domain, so
        // "\Everyone" finds it and "Everyone" does not. On a miss, sid keeps what the caller had
        // in it.
        for (const TTableAccount& account : Accounts)
            if (Same(account.Domain + L"\\" + account.Name, fullName)) {
                sid = account.Sid;
                return true;
            }
        SetLastError(ERROR_NONE_MAPPED);
        return false;
    }

    bool LookupSid(const std::vector<BYTE>& sid, std::wstring& domain,
                   std::wstring& name) const override
    {
        {
            const std::lock_guard<std::mutex> lock(Lock);
            AskedSidList.push_back(sid);
        }
        // SIDs must match byte for byte, and the first match in list order wins.
        for (const TTableAccount& account : Accounts)
            if (account.Sid == sid) {
                domain = account.Domain;
                name = account.Name;
                return true;
            }
        SetLastError(ERROR_NONE_MAPPED);
        return false;
    }

    std::wstring ComputerName() const override
    {
        const std::lock_guard<std::mutex> lock(Lock);
        ++ComputerNameAsked;
        return L"PLANT7";
    }

    // The full names looked up so far, in order.
    std::vector<std::wstring> AskedNames() const
    {
        const std::lock_guard<std::mutex> lock(Lock);
        return Asked;
    }
    // The SIDs looked up so far, in order.
    std::vector<std::vector<BYTE>> AskedSids() const
    {
        const std::lock_guard<std::mutex> lock(Lock);
        return AskedSidList;
    }
    int ComputerNameCalls() const
    {
        const std::lock_guard<std::mutex> lock(Lock);
        return ComputerNameAsked;
    }

    std::vector<TTableAccount> Accounts;

  private:
    static bool Same(const std::wstring& a, const wchar_t* b)
    {
        // The invariant locale keeps the result independent of the user's settings; a length of -1
        // means the string ends at its null.
        return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b, -1)
            == CSTR_EQUAL;
    }

    // Mutable because the const lookups and accessors lock it and the lookups write the logs.
    mutable std::mutex Lock;
    mutable std::vector<std::wstring> Asked;
    mutable std::vector<std::vector<BYTE>> AskedSidList;
    mutable int ComputerNameAsked = 0;
};

} // namespace testing_support
