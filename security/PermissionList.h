#pragma once
// Who may operate an object at run time. A list holds Windows accounts as the
// entries of a security descriptor's access list (granted or denied, in
// order; a new list grants Everyone) and the project's runtime users and
// groups by id, granted or denied. The owners store a list inline in their
// own stream records with the two stream operators below. The configurator
// edits, stores, merges, compares and reports lists; its access check grants
// nothing.
//
// An account a record names that cannot be resolved here (a domain account
// off the domain, a local account of another computer) is kept by kind and
// full text beside the access list, so that it is written back as it was
// read; it counts, copies, merges, compares and shows like an entry.
//
// Account names reach the system through the account resolver
// (security/AccountResolver.h); a read or a write of lists asks it through
// the stream's table of lookups (security/AccountLookups.h), so that each
// account is asked for once in it. A new list makes its object security
// through the installed maker (security/ObjectSecurityMaker.h).

#include "owl/ObjStream.h"

#include <windows.h>

#include <cstdint>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class TAccountResolver;
class TLoginUser;
class TLoginUserGroup;
class TVantikStringW;

class TPermissionList {
  public:
    // The mask of the Everyone entry of a new list, and of every entry the
    // program adds.
    static constexpr DWORD EveryoneMask = 0x101FFFFF;
    static constexpr DWORD AddedMask = 0x20;
    // Entry kinds, as Windows access entries name them.
    static constexpr BYTE Granted = ACCESS_ALLOWED_ACE_TYPE;
    static constexpr BYTE Denied = ACCESS_DENIED_ACE_TYPE;

    // An access entry as the list holds it.
    struct TAccessEntry {
        BYTE Kind;
        DWORD Mask;
        std::vector<BYTE> Sid;
    };
    // An account of a record that could not be resolved: its kind and the
    // full account text it was looked up by, in the ANSI code page.
    struct TUnresolvedAccount {
        BYTE Kind;
        std::string Text;
        bool operator==(const TUnresolvedAccount&) const = default;
    };

    // One entry, Everyone granted, and the list's object security; quiet.
    // Throws owl::TXBase "Error creating security information" when a step
    // fails.
    TPermissionList();
    // The descriptor's access list copied entry by entry; no object
    // security.
    explicit TPermissionList(PSECURITY_DESCRIPTOR descriptor);
    ~TPermissionList();
    TPermissionList(const TPermissionList&) = delete;
    // Copies the domain, the access entries, the unresolved accounts and,
    // when the entries were copied, the id sets. This list's quiet flag
    // stays; its object security is released and not made again.
    TPermissionList& operator=(const TPermissionList& other);
    // Entries of the same kinds with equal SIDs in the same order in access
    // lists of one size (masks are not compared), the same unresolved
    // accounts and equal id sets: 1, else 0.
    int operator==(const TPermissionList& other) const;
    // The other's access entries come first, then this list's own, nothing
    // de-duplicated; the object security follows; the domain stays, and the
    // other's runtime user and group ids join this list's. Merging a list
    // into itself changes nothing.
    int Merge(const TPermissionList& other);
    // Rebuilds the descriptor from the object security: 1/0.
    int ReloadFromObjectSecurity();

    // While quiet, failures of Windows calls show no message box.
    void SetQuiet(int quiet) { Quiet = quiet != 0; }
    bool IsQuiet() const { return Quiet; }

    // The configurator never verifies access: answers 0 and leaves *deny.
    int CheckAccess(int, int, bool* deny) const;
    int HasAccounts() const { return 1; }
    // Access entries and unresolved accounts.
    int GetAccountCount() const;
    int HasRuntimeUsersOrGroups() const;

    // Grants or denies the account: a denied entry goes first, a granted one
    // last. Unless appendOnly, granting an account already granted changes
    // nothing, and a grant replaces the account's first denied entry, a deny
    // its granted entry. 0 when the name cannot be resolved or a step fails;
    // the entries then stay as they were.
    int AddAccount(const char* name, DWORD mask, int grant, int appendOnly);
    int AddAccount(const wchar_t* name, DWORD mask, int grant, int appendOnly);
    // Removes the account's first entry of either kind: 1/0.
    int RemoveAccount(const char* name);
    int RemoveAccount(const wchar_t* name);
    // No entry at all remains, not even Everyone: 1/0.
    int ClearAccounts();
    // Accounts named without a domain belong to this domain; empty means
    // the local computer.
    void SetDomain(const wchar_t* domain);
    const TVantikStringW* GetDomain() const { return Domain.get(); }
    // Whether an account of that text (letter case aside) is granted,
    // Everyone and the other accounts of the World authority aside.
    int IsAccountGranted(const char* text) const;
    int IsAccountGranted(const wchar_t* text) const;

    // A null user or group does nothing.
    void AddRuntimeUser(const TLoginUser* user, int grant);
    void AddRuntimeGroup(const TLoginUserGroup* group, int grant);
    // The granted runtime users, then every member of each granted group;
    // ids that find nothing are skipped.
    void CollectGrantedUsers(std::vector<TLoginUser*>& users) const;
    int IsRuntimeUserGranted(const TLoginUser* user) const;
    void ReplaceRuntimeUserId(std::uint32_t oldId, std::uint32_t newId);

    // "Granted:\n" and "Denied:\n", each followed by one "   name\n" line per
    // account of that kind in entry order (accounts of the World authority
    // left out), unresolved account, runtime user and runtime group. When an
    // account cannot be looked up the text stays as it was.
    void GetConfiguredUsersText(TVantikStringW& text) const;
    // That text in a box "Configured Users".
    void ShowConfiguredUsers() const;

    std::vector<TAccessEntry> GetEntries() const;
    const std::vector<TUnresolvedAccount>& GetUnresolvedAccounts() const { return Unresolved; }
    const std::set<std::uint32_t>& GetGrantedUsers() const { return GrantedUsers; }
    const std::set<std::uint32_t>& GetDeniedUsers() const { return DeniedUsers; }
    const std::set<std::int32_t>& GetGrantedGroups() const { return GrantedGroups; }
    const std::set<std::int32_t>& GetDeniedGroups() const { return DeniedGroups; }
    // The descriptor holding the access list, and the object security made
    // from it (null after an assignment).
    PSECURITY_DESCRIPTOR GetSecurityDescriptor() const { return Descriptor; }
    PSECURITY_DESCRIPTOR GetObjectSecurity() const { return ObjectSecurity; }

  private:
    friend owl::opstream& operator<<(owl::opstream& os, const TPermissionList& list);
    friend owl::ipstream& operator>>(owl::ipstream& is, TPermissionList& list);

    bool BuildNewList();
    bool CreateObjectSecurity();
    // The descriptor's access list; false (reported unless silent) when it
    // cannot be read.
    bool ReadAccessList(PACL& acl, bool silent) const;
    // A new descriptor holding the access list, carrying this list's owner,
    // system access list and, when asked, primary group; null (reported
    // unless silent) on failure, the access list then left to the caller.
    PSECURITY_DESCRIPTOR DescriptorFor(PACL acl, bool carryGroup, bool silent) const;
    // Installs a new descriptor and its access list, releasing the old ones.
    void Install(PSECURITY_DESCRIPTOR descriptor, PACL acl);
    void ReleaseParts();
    // The SID of an account name completed by the list's domain or the
    // computer name, as the resolver answers; empty when it cannot be
    // resolved. fullText receives the full name looked up.
    std::vector<BYTE> ResolveName(const std::wstring& name, std::wstring& fullText,
                                  const TAccountResolver& resolver) const;
    // "domain\name" of a SID as the resolver answers, else the text the
    // entry was resolved from; false, reported, when there is neither.
    bool AccountText(const std::vector<BYTE>& sid, std::wstring& text,
                     const TAccountResolver& resolver) const;
    // The configured-users text; false when an account cannot be named.
    bool ConfiguredUsersText(std::wstring& text) const;
    // Adds a resolved account (AddAccount's steps 2 to 11).
    int AddSid(const std::vector<BYTE>& sid, DWORD mask, int grant, int appendOnly);
    // Shows the system's text of the last error under the failing step,
    // unless the list is quiet.
    void ReportError(const char* step) const;

    PSECURITY_DESCRIPTOR Descriptor = nullptr;
    PACL Dacl = nullptr;
    PACL Sacl = nullptr;
    PSID Owner = nullptr;
    PSID PrimaryGroup = nullptr;
    std::unique_ptr<TVantikStringW> Domain;
    bool Quiet = true;
    // Writing the list drops the ids the project no longer has.
    mutable std::set<std::uint32_t> GrantedUsers;
    mutable std::set<std::uint32_t> DeniedUsers;
    mutable std::set<std::int32_t> GrantedGroups;
    mutable std::set<std::int32_t> DeniedGroups;
    // The process token, shared by every list.
    HANDLE Token = INVALID_HANDLE_VALUE;
    PSECURITY_DESCRIPTOR ObjectSecurity = nullptr;
    GENERIC_MAPPING Mapping = {0x10, 0x20, 0x20000, 0x30};
    // SIDs by length, then byte by byte. The standard order of byte
    // vectors trips a false array-bound warning of the optimiser.
    struct TSidLess {
        bool operator()(const std::vector<BYTE>& a, const std::vector<BYTE>& b) const
        {
            if (a.size() != b.size())
                return a.size() < b.size();
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i] != b[i])
                    return a[i] < b[i];
            return false;
        }
    };
    // The full texts the entries' SIDs were resolved from.
    std::map<std::vector<BYTE>, std::wstring, TSidLess> AccountTexts;
    std::vector<TUnresolvedAccount> Unresolved;
};

// A new list, or null when one cannot be constructed; nothing is shown.
std::unique_ptr<TPermissionList> NewPermissionList();
// Makes the target's list when it has none, then copies the source into it.
// False, the target left as it was, when no list can be made; nothing is
// shown, the callers where a user asked for the copy say so.
bool CopyPermissionList(std::unique_ptr<TPermissionList>& target, const TPermissionList& source);
// Tells the user that a list asked for cannot be made: "Could not create
// security object", the application's name as caption, exclamation icon.
void ShowSecurityObjectNotCreated(HWND owner);

// The record an owner writes after its has-list flag: the domain, the access
// entries by account text, the unresolved accounts and the four id sets.
// Ids of users and groups the project no longer has are dropped from the
// list first.
owl::opstream& operator<<(owl::opstream& os, const TPermissionList& list);
// Reads that record into a list fresh from construction.
owl::ipstream& operator>>(owl::ipstream& is, TPermissionList& list);
// An owner's list read from its record: constructed, read, then made to
// report its errors again. When the list cannot be constructed the stream
// fails and null is answered; no box is shown, as owners are also read on
// the threads that load window files.
std::unique_ptr<TPermissionList> ReadPermissionList(owl::ipstream& is);
