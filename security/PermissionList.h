#pragma once
// Who may operate an object at run time. A list holds Windows accounts as
// access entries (granted or denied, in order; a new list grants Everyone)
// and the project's runtime users and groups by id, granted or denied. The
// owners store a list inline in their own stream records with the two
// stream operators below. The configurator edits, stores and compares lists;
// its access check grants nothing.

#include "owl/ObjStream.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

    struct TAccessEntry {
        BYTE Kind;
        DWORD Mask;
        std::vector<BYTE> Sid;
    };

    // One entry, Everyone granted; quiet.
    TPermissionList();
    ~TPermissionList();
    TPermissionList(const TPermissionList&) = delete;
    // Copies the domain, the entries and the id sets; this list's quiet flag
    // stays.
    TPermissionList& operator=(const TPermissionList& other);
    // Entries of the same kinds with equal accounts in the same order (masks
    // are not compared), and equal id sets: 1, else 0.
    int operator==(const TPermissionList& other) const;
    // The other's access entries come first, then this list's own; the
    // domain stays, and the other's runtime user and group ids join this
    // list's. Merging a list into itself changes nothing.
    bool Merge(const TPermissionList& other);

    // While quiet, failures of Windows calls show no message box.
    void SetQuiet(int quiet) { Quiet = quiet != 0; }
    bool IsQuiet() const { return Quiet; }

    // The configurator never verifies access: answers 0 and leaves *deny.
    int CheckAccess(int, int, bool* deny) const;
    int HasAccounts() const { return 1; }
    int GetAccountCount() const { return static_cast<int>(Entries.size()); }
    int HasRuntimeUsersOrGroups() const;

    // Grants or denies the account: a denied entry goes first, a granted one
    // last. Unless appendOnly, granting an account already granted changes
    // nothing, and a grant or a deny replaces the account's opposite entry.
    // 0 when the name cannot be resolved.
    int AddAccount(const char* name, DWORD mask, int grant, int appendOnly);

    // "Granted:\n" and "Denied:\n", each followed by one "   name\n" line per
    // account of that kind in entry order; accounts of the World authority
    // (Everyone) are left out. When an account cannot be looked up the text
    // stays as it was.
    void GetConfiguredUsersText(TVantikStringW& text) const;

    const std::vector<TAccessEntry>& GetEntries() const { return Entries; }
    const std::set<std::uint32_t>& GetGrantedUsers() const { return GrantedUsers; }
    const std::set<std::uint32_t>& GetDeniedUsers() const { return DeniedUsers; }
    const std::set<std::int32_t>& GetGrantedGroups() const { return GrantedGroups; }
    const std::set<std::int32_t>& GetDeniedGroups() const { return DeniedGroups; }

  private:
    friend owl::opstream& operator<<(owl::opstream& os, const TPermissionList& list);
    friend owl::ipstream& operator>>(owl::ipstream& is, TPermissionList& list);

    // The SID of an account name, completed by the list's domain or the
    // computer name; empty when it cannot be resolved.
    std::vector<BYTE> ResolveName(const char* name) const;
    // "domain\name" of a SID; false when it cannot be resolved.
    bool AccountText(const std::vector<BYTE>& sid, std::string& text) const;
    // Shows the system's text of the last error under the failing step,
    // unless the list is quiet.
    void ReportError(const char* step) const;

    std::unique_ptr<TVantikStringW> Domain;
    bool Quiet = true;
    std::vector<TAccessEntry> Entries;
    std::set<std::uint32_t> GrantedUsers;
    std::set<std::uint32_t> DeniedUsers;
    std::set<std::int32_t> GrantedGroups;
    std::set<std::int32_t> DeniedGroups;
};

// The record an owner writes after its has-list flag: the domain, the access
// entries by account text and the four id sets.
owl::opstream& operator<<(owl::opstream& os, const TPermissionList& list);
// Reads that record into a list fresh from construction.
owl::ipstream& operator>>(owl::ipstream& is, TPermissionList& list);
