/*
 * Keeps who is granted or denied access: Windows accounts as entries of an access list inside a
 * security descriptor, runtime users and groups as sets of ids beside it. To add or remove an
 * account, its name is resolved to a SID, a new access list is built from the old one,
 * DescriptorFor wraps it and Install swaps both in, so a failure on the way leaves the previous
 * list standing. Questions about accounts read the entries back and turn the SIDs into names
 * again. The lists share one process token, guarded by a lock.
 */
#include "security/PermissionList.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Except.h"
#include "security/AccountResolver.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/ObjectSecurityMaker.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <mutex>
#include <unordered_map>

namespace {

// The full account name given to the lookup is built in a buffer of 528
// characters.
constexpr std::size_t FullNameLimit = 527;

// The process token every list uses, opened once (TOKEN_ALL_ACCESS), and
// whether the security privilege was switched on and off around the first
// creation of an object security. No list has a system access list, so the
// privilege matters to none after that.
struct TProcessSecurity {
    // Held while the token is opened, the privilege switched and the object security created, so
    // that one thread cannot switch the privilege off while another still needs it for its first
    // creation.
    std::mutex Lock;
    HANDLE Token = INVALID_HANDLE_VALUE;
    bool PrivilegeSwitched = false;
};

TProcessSecurity& ProcessSecurity()
{
    static TProcessSecurity security;
    return security;
}

// A block of the global heap, freed unless released.
struct TGlobalFree {
    void operator()(void* block) const { GlobalFree(block); }
};
using TGlobalBlock = std::unique_ptr<void, TGlobalFree>;

TGlobalBlock GlobalBlock(SIZE_T size)
{
    // GPTR gives fixed, zeroed memory, so the result is itself the pointer and needs no
    // GlobalLock. After a null, the last error is set for a caller that reports.
    TGlobalBlock block(GlobalAlloc(GPTR, size));
    if (!block)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return block;
}

// A new empty access list of the size; null, with the failed step
// reported, when it cannot be made.
template <class TReport>
TGlobalBlock NewAccessList(DWORD size, TReport report)
{
    // The size must cover the ACL header and the entries to come, as AddAce fails rather than
    // enlarging a list. The caller releases the block only once a descriptor has been made for it.
    TGlobalBlock block = GlobalBlock(size);
    if (!block) {
        report("GlobalAlloc for pNewDacl failed");
        return nullptr;
    }
    if (!InitializeAcl(static_cast<PACL>(block.get()), size, ACL_REVISION)) {
        report("InitializeSecurityDescriptor failed");
        return nullptr;
    }
    return block;
}

// The SID of an access entry (allowed and denied entries share a layout).
PSID SidOf(const ACE_HEADER* ace)
{
    // The SID lies inside the entry, beginning at SidStart, so the result points into the access
    // list and dies with it. SidBytes makes a copy that outlasts the list.
    return const_cast<DWORD*>(&reinterpret_cast<const ACCESS_ALLOWED_ACE*>(ace)->SidStart);
}

std::vector<BYTE> SidBytes(PSID sid)
{
    // A SID takes 8 bytes plus 4 for each sub-authority: 12 for Everyone with its one, 28 for an
    // account with five.
    const auto* bytes = static_cast<const BYTE*>(sid);
    return std::vector<BYTE>(bytes, bytes + GetLengthSid(sid));
}

// A SID of the World identifier authority (S-1-1-...), such as Everyone.
bool IsWorldAuthority(PSID sid)
{
    static constexpr BYTE World[6] = {0, 0, 0, 0, 0, 1};
    const PSID_IDENTIFIER_AUTHORITY authority = GetSidIdentifierAuthority(sid);
    return authority != nullptr && std::equal(std::begin(World), std::end(World), authority->Value);
}

bool SameText(const std::wstring& a, const std::wstring& b)
{
    return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1)
        == CSTR_EQUAL;
}

// Switches the security privilege of the process on or off.
bool SwitchSecurityPrivilege(bool on, const TPermissionList& list,
                             void (TPermissionList::*report)(const char*) const)
{
    HANDLE token = nullptr;
    // Opens a handle of its own with just the rights the adjustment needs, and leaves the shared
    // token handle alone. A failed opening or privilege lookup shows no message here; the false
    // result tells the caller.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES privileges = {};
    bool switched = false;
    if (LookupPrivilegeValueA(nullptr, "SeSecurityPrivilege", &privileges.Privileges[0].Luid)) {
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = on ? SE_PRIVILEGE_ENABLED : 0;
        SetLastError(ERROR_SUCCESS);
        switched = AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr)
            || GetLastError() == ERROR_SUCCESS;
        if (!switched)
            (list.*report)("AdjustTokenPrivileges failed");
    }
    CloseHandle(token);
    return switched;
}

} // namespace

TPermissionList::TPermissionList()
{
    // The destructor does not run for a constructor that throws, so the parts made so far are
    // released by hand. NewPermissionList turns the exception into null.
    if (!BuildNewList() || !CreateObjectSecurity()) {
        ReleaseParts();
        throw owl::TXBase("Error creating security information");
    }
}

// The Everyone entry in an access list of GetSidLengthRequired(1) + 16
// bytes: exactly one entry's room.
bool TPermissionList::BuildNewList()
{
    TGlobalBlock descriptor = GlobalBlock(SECURITY_DESCRIPTOR_MIN_LENGTH);
    if (!descriptor)
        return false;
    if (!InitializeSecurityDescriptor(descriptor.get(), SECURITY_DESCRIPTOR_REVISION)) {
        ReportError("InitializeSecurityDescriptor failed");
        return false;
    }
    // With one sub-authority the SID takes 12 bytes, so the list gets 28: 8 for the ACL header, 8
    // for the entry's header and mask, 12 for the SID.
    const DWORD sidLength = GetSidLengthRequired(1);
    TGlobalBlock everyone = GlobalBlock(sidLength);
    TGlobalBlock acl = GlobalBlock(sidLength + 16);
    if (!everyone || !acl)
        return false;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    if (!InitializeSid(everyone.get(), &world, 1)
        || !InitializeAcl(static_cast<PACL>(acl.get()), sidLength + 16, ACL_REVISION)) {
        ReportError("InitializeAcl failed");
        return false;
    }
    *GetSidSubAuthority(everyone.get(), 0) = SECURITY_WORLD_RID;
    if (!AddAccessAllowedAce(static_cast<PACL>(acl.get()), ACL_REVISION, EveryoneMask,
                             everyone.get())) {
        ReportError("AddAccessAllowedAce failed");
        return false;
    }
    // The descriptor stores a pointer to the access list, not a copy, so both blocks pass to the
    // members together, after the last step that can fail. The SID was copied into its entry, and
    // its own block may go.
    if (!SetSecurityDescriptorDacl(descriptor.get(), TRUE, static_cast<PACL>(acl.get()), FALSE)) {
        ReportError("SetSecurityDescriptorDacl failed");
        return false;
    }
    Descriptor = descriptor.release();
    Dacl = static_cast<PACL>(acl.release());
    return true;
}

bool TPermissionList::CreateObjectSecurity()
{
    TProcessSecurity& process = ProcessSecurity();
    const std::lock_guard<std::mutex> lock(process.Lock);
    if (process.Token == INVALID_HANDLE_VALUE
        && !OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &process.Token)) {
        process.Token = INVALID_HANDLE_VALUE;
        ReportError("OpenProcessToken failed");
        return false;
    }
    // Borrowed: ReleaseParts leaves it open, because the other lists use the same handle.
    Token = process.Token;
    const bool switchPrivilege = !process.PrivilegeSwitched;
    if (switchPrivilege && !SwitchSecurityPrivilege(true, *this, &TPermissionList::ReportError)) {
        ReportError("SetSecurityPrivilege failed");
        return false;
    }
    const bool created = ObjectSecurityMaker().Make(Descriptor, &ObjectSecurity, Token, &Mapping);
    if (!created) {
        ObjectSecurity = nullptr;
        ReportError("CreatePrivateObjectSecurity failed");
    }
    if (switchPrivilege) {
        // Switching the privilege off makes system calls that can overwrite the last error, so the
        // error of the creation is held across them. The flag takes the result of the creation:
        // after a failure the next list switches the privilege again.
        const DWORD error = GetLastError();
        SwitchSecurityPrivilege(false, *this, &TPermissionList::ReportError);
        process.PrivilegeSwitched = created;
        SetLastError(error);
    }
    return created;
}

std::unique_ptr<TPermissionList> NewPermissionList()
{
    try {
        return std::make_unique<TPermissionList>();
    } catch (const owl::TXBase&) {
        return nullptr;
    }
}

bool CopyPermissionList(std::unique_ptr<TPermissionList>& target, const TPermissionList& source)
{
    if (!target) {
        std::unique_ptr<TPermissionList> made = NewPermissionList();
        if (!made)
            return false;
        target = std::move(made);
    }
    *target = source;
    return true;
}

void ShowSecurityObjectNotCreated(HWND owner)
{
    ShowMessageBox(owner, "Could not create security object", ApplicationName(),
                   MB_ICONEXCLAMATION);
}

// Copies the access list entry by entry, so nothing points into the caller's descriptor
// afterwards. Unlike the default constructor it does not throw: a failure returns before
// Descriptor and Dacl are set. It makes no object security and takes over neither owner, group nor
// system access list.
TPermissionList::TPermissionList(PSECURITY_DESCRIPTOR descriptor)
{
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    if (descriptor == nullptr || !GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted)
        || acl == nullptr) {
        // A descriptor without an access list is turned down like a null one. The call above may
        // have succeeded in that case, so an error is set to give the message its text.
        if (descriptor == nullptr || acl == nullptr)
            SetLastError(ERROR_INVALID_SECURITY_DESCR);
        ReportError("GetSecurityDescriptorDacl failed");
        return;
    }
    TGlobalBlock copy = GlobalBlock(acl->AclSize);
    if (!copy)
        return;
    if (!InitializeAcl(static_cast<PACL>(copy.get()), acl->AclSize, ACL_REVISION)) {
        ReportError("InitializeAcl failed");
        return;
    }
    for (DWORD index = 0; index < acl->AceCount; ++index) {
        void* ace = nullptr;
        if (!GetAce(acl, index, &ace)) {
            ReportError("GetAce failed");
            return;
        }
        if (!AddAce(static_cast<PACL>(copy.get()), ACL_REVISION, MAXDWORD, ace,
                    static_cast<ACE_HEADER*>(ace)->AceSize)) {
            ReportError("AddAce failed");
            return;
        }
    }
    TGlobalBlock fresh = GlobalBlock(SECURITY_DESCRIPTOR_MIN_LENGTH);
    if (!fresh)
        return;
    if (!InitializeSecurityDescriptor(fresh.get(), SECURITY_DESCRIPTOR_REVISION)) {
        ReportError("InitializeSecurityDescriptor failed");
        return;
    }
    if (!SetSecurityDescriptorDacl(fresh.get(), TRUE, static_cast<PACL>(copy.get()), FALSE)) {
        ReportError("SetSecurityDescriptorDacl failed");
        return;
    }
    Descriptor = fresh.release();
    Dacl = static_cast<PACL>(copy.release());
}

TPermissionList::~TPermissionList() { ReleaseParts(); }

// Nulls what it frees, so it can run again, as when operator= is followed by the destructor. The
// object security was allocated by the system and has its own release call. The account names and
// id sets are left alone.
void TPermissionList::ReleaseParts()
{
    for (void* part : {static_cast<void*>(Descriptor), static_cast<void*>(Dacl),
                       static_cast<void*>(Sacl), Owner, PrimaryGroup})
        if (part != nullptr)
            GlobalFree(part);
    Descriptor = nullptr;
    Dacl = nullptr;
    Sacl = nullptr;
    Owner = nullptr;
    PrimaryGroup = nullptr;
    if (ObjectSecurity != nullptr)
        DestroyPrivateObjectSecurity(&ObjectSecurity);
    ObjectSecurity = nullptr;
}

// Gives a pointer into the list, not a copy: it is valid until the next Install or ReleaseParts.
// True with a null acl means that the descriptor carries no access list, so callers test both.
bool TPermissionList::ReadAccessList(PACL& acl, bool silent) const
{
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    acl = nullptr;
    if (Descriptor != nullptr && GetSecurityDescriptorDacl(Descriptor, &present, &acl, &defaulted))
        return true;
    if (Descriptor == nullptr)
        SetLastError(ERROR_INVALID_SECURITY_DESCR);
    if (!silent)
        ReportError("GetSecurityDescriptorDacl failed");
    return false;
}

// Wraps acl in a new descriptor with the owner, the system access list and, if asked, the primary
// group held here. The descriptor only points at them, so they must live as long as it does. On
// failure acl still belongs to the caller; on success both go to Install.
PSECURITY_DESCRIPTOR TPermissionList::DescriptorFor(PACL acl, bool carryGroup, bool silent) const
{
    const auto fail = [&](const char* step) -> PSECURITY_DESCRIPTOR {
        if (!silent)
            ReportError(step);
        return nullptr;
    };
    TGlobalBlock descriptor = GlobalBlock(SECURITY_DESCRIPTOR_MIN_LENGTH);
    if (!descriptor)
        return silent ? nullptr : fail("GlobalAlloc for pNewSD failed");
    if (!InitializeSecurityDescriptor(descriptor.get(), SECURITY_DESCRIPTOR_REVISION))
        return fail("InitializeSecurityDescriptor failed");
    if (!IsValidAcl(acl) || !SetSecurityDescriptorDacl(descriptor.get(), TRUE, acl, FALSE)
        || !IsValidSecurityDescriptor(descriptor.get()))
        return fail("IsValidAcl failed");
    if (Owner != nullptr && !SetSecurityDescriptorOwner(descriptor.get(), Owner, FALSE))
        return fail("SetSecurityDescriptorOwner failed");
    if (Sacl != nullptr && !SetSecurityDescriptorSacl(descriptor.get(), TRUE, Sacl, FALSE))
        return fail("SetSecurityDescriptorSacl failed");
    if (carryGroup && PrimaryGroup != nullptr
        && !SetSecurityDescriptorGroup(descriptor.get(), PrimaryGroup, FALSE))
        return fail("SetSecurityDescriptorGroup failed");
    return descriptor.release();
}

// Takes ownership of both blocks and frees the old pair. A pointer obtained from ReadAccessList is
// dead after this call, so callers finish copying the old entries first. Owner, Sacl and
// PrimaryGroup stay, since the new descriptor may point at them.
void TPermissionList::Install(PSECURITY_DESCRIPTOR descriptor, PACL acl)
{
    if (Descriptor != nullptr)
        GlobalFree(Descriptor);
    if (Dacl != nullptr)
        GlobalFree(Dacl);
    Descriptor = descriptor;
    Dacl = acl;
}

// Copies the access list, names and id sets but no object security: the old one is released and
// none is made, so afterwards Merge skips its update and ReloadFromObjectSecurity answers 0. The
// old parts go before the new ones are made, so an early return leaves the target without an
// access list.
TPermissionList& TPermissionList::operator=(const TPermissionList& other)
{
    // Without this test ReleaseParts would free the very list that is to be copied.
    if (this == &other)
        return *this;
    ReleaseParts();
    // A source without a domain clears the target's, which puts its name lookups back into local
    // mode.
    Domain.reset(other.Domain ? other.Domain->Clone() : nullptr);
    PACL acl = nullptr;
    if (!other.ReadAccessList(acl, Quiet) || acl == nullptr) {
        if (acl == nullptr && other.Descriptor != nullptr) {
            SetLastError(ERROR_INVALID_ACL);
            ReportError("GetSecurityDescriptorDacl failed");
        }
        return *this;
    }
    TGlobalBlock descriptor = GlobalBlock(SECURITY_DESCRIPTOR_MIN_LENGTH);
    // AclSize includes spare room, which operator== compares too; copying only the bytes in use
    // could make a fresh copy differ from its source.
    TGlobalBlock copy = GlobalBlock(acl->AclSize);
    if (!descriptor || !copy)
        return *this;
    if (!InitializeSecurityDescriptor(descriptor.get(), SECURITY_DESCRIPTOR_REVISION)) {
        ReportError("InitializeSecurityDescriptor failed");
        return *this;
    }
    if (!InitializeAcl(static_cast<PACL>(copy.get()), acl->AclSize, ACL_REVISION)) {
        ReportError("InitializeAcl failed");
        return *this;
    }
    for (DWORD index = 0; index < acl->AceCount; ++index) {
        void* ace = nullptr;
        if (!GetAce(acl, index, &ace)) {
            ReportError("GetAce failed");
            return *this;
        }
        if (!AddAce(static_cast<PACL>(copy.get()), ACL_REVISION, MAXDWORD, ace,
                    static_cast<ACE_HEADER*>(ace)->AceSize)) {
            ReportError("AddAce failed");
            return *this;
        }
    }
    if (!SetSecurityDescriptorDacl(descriptor.get(), TRUE, static_cast<PACL>(copy.get()), FALSE)) {
        ReportError("SetSecurityDescriptorDacl failed");
        return *this;
    }
    Descriptor = descriptor.release();
    Dacl = static_cast<PACL>(copy.release());
    AccountTexts = other.AccountTexts;
    Unresolved = other.Unresolved;
    GrantedUsers = other.GrantedUsers;
    DeniedUsers = other.DeniedUsers;
    GrantedGroups = other.GrantedGroups;
    DeniedGroups = other.DeniedGroups;
    return *this;
}

// Entries are compared position by position, so the same accounts in another order are unequal. A
// list whose access list cannot be read equals nothing, not even itself. Domain and the kept
// account names take no part.
int TPermissionList::operator==(const TPermissionList& other) const
{
    PACL own = nullptr;
    PACL others = nullptr;
    if (!ReadAccessList(own, true) || !other.ReadAccessList(others, Quiet) || own == nullptr
        || others == nullptr)
        return 0;
    if (own->AceCount != others->AceCount || own->AclSize != others->AclSize)
        return 0;
    for (DWORD index = 0; index < own->AceCount; ++index) {
        void* a = nullptr;
        void* b = nullptr;
        if (!GetAce(own, index, &a) || !GetAce(others, index, &b)) {
            ReportError("GetAce failed");
            return 0;
        }
        const auto* aceA = static_cast<const ACE_HEADER*>(a);
        const auto* aceB = static_cast<const ACE_HEADER*>(b);
        if (aceA->AceType != aceB->AceType || !EqualSid(SidOf(aceA), SidOf(aceB)))
            return 0;
    }
    return Unresolved == other.Unresolved && GrantedUsers == other.GrantedUsers
        && DeniedUsers == other.DeniedUsers && GrantedGroups == other.GrantedGroups
        && DeniedGroups == other.DeniedGroups;
}

// Failures before the object-security update answer 0 without a message.
int TPermissionList::Merge(const TPermissionList& other)
{
    // Merging a list into itself would double its entries, so it counts as done.
    if (this == &other)
        return 1;
    PACL own = nullptr;
    PACL others = nullptr;
    if (!ReadAccessList(own, true) || !other.ReadAccessList(others, true) || own == nullptr
        || others == nullptr)
        return 0;
    // Both sizes include the 8-byte ACL header and the result needs it once, so the sum suffices:
    // two new lists give 28 + 28 = 56 bytes for 8 + 20 + 20 = 48.
    const DWORD size = static_cast<DWORD>(own->AclSize) + others->AclSize;
    TGlobalBlock merged = GlobalBlock(size);
    if (!merged || !InitializeAcl(static_cast<PACL>(merged.get()), size, ACL_REVISION))
        return 0;
    // The other list's entries go first, and Windows reads entries in order, so they are weighed
    // before this list's own. Unresolved gets the same order below.
    for (PACL source : {others, own}) {
        for (DWORD index = 0; index < source->AceCount; ++index) {
            void* ace = nullptr;
            if (!GetAce(source, index, &ace)
                || !AddAce(static_cast<PACL>(merged.get()), ACL_REVISION, MAXDWORD, ace,
                           static_cast<ACE_HEADER*>(ace)->AceSize))
                return 0;
        }
    }
    PSECURITY_DESCRIPTOR descriptor = DescriptorFor(static_cast<PACL>(merged.get()), false, true);
    if (descriptor == nullptr)
        return 0;
    Install(descriptor, static_cast<PACL>(merged.release()));
    std::vector<TUnresolvedAccount> unresolved = other.Unresolved;
    unresolved.insert(unresolved.end(), Unresolved.begin(), Unresolved.end());
    Unresolved = std::move(unresolved);
    // Inserting keeps a key that is already there, so this list's own name for a SID wins over the
    // other's.
    AccountTexts.insert(other.AccountTexts.begin(), other.AccountTexts.end());
    GrantedUsers.insert(other.GrantedUsers.begin(), other.GrantedUsers.end());
    DeniedUsers.insert(other.DeniedUsers.begin(), other.DeniedUsers.end());
    GrantedGroups.insert(other.GrantedGroups.begin(), other.GrantedGroups.end());
    DeniedGroups.insert(other.DeniedGroups.begin(), other.DeniedGroups.end());
    // The object security holds its own copy of the access list and must be given the new one
    // separately. The list and the sets are merged by now, so a 0 from here does not mean that
    // nothing changed.
    if (ObjectSecurity != nullptr
        && !SetPrivateObjectSecurity(DACL_SECURITY_INFORMATION, Descriptor, &ObjectSecurity,
                                     &Mapping, Token)) {
        ReportError("SetPrivateObjectSecurity failed");
        ReportError("SetObjectSecurity failed");
        return 0;
    }
    return 1;
}

// Replaces the descriptor and its parts by those of the object security; names, unresolved
// accounts and runtime ids stay. The new parts gather in local blocks, so a failure leaves the
// list as it was.
int TPermissionList::ReloadFromObjectSecurity()
{
    if (ObjectSecurity == nullptr)
        return 0;
    DWORD needed = 0;
    // Without a buffer the call is expected to fail and to give the size needed; any other outcome
    // ends the reload.
    if (GetPrivateObjectSecurity(ObjectSecurity, DACL_SECURITY_INFORMATION, nullptr, 0, &needed)
        || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return 0;
    TGlobalBlock selfRelative = GlobalBlock(needed);
    if (!selfRelative) {
        ReportError("pSelfRelativeSD GlobalAlloc failed");
        return 0;
    }
    if (!GetPrivateObjectSecurity(ObjectSecurity, DACL_SECURITY_INFORMATION, selfRelative.get(),
                                  needed, &needed)) {
        ReportError("GetPrivateObjectSecurity failed");
        return 0;
    }
    // The same sizing step for the absolute form. The sizes, and the parts below, stand in the
    // order descriptor, access list, system access list, owner, primary group.
    DWORD sizes[5] = {};
    if (MakeAbsoluteSD(selfRelative.get(), nullptr, &sizes[0], nullptr, &sizes[1], nullptr,
                       &sizes[2], nullptr, &sizes[3], nullptr, &sizes[4])
        || GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        ReportError("BuildSecurityDescriptorT failed");
        return 0;
    }
    TGlobalBlock parts[5];
    for (int index = 0; index < 5; ++index) {
        // A size of 0 means that the part is absent; its pointer stays null, which DescriptorFor
        // and ReleaseParts pass over.
        if (sizes[index] == 0)
            continue;
        parts[index] = GlobalBlock(sizes[index]);
        if (!parts[index]) {
            ReportError("BuildSecurityDescriptorT failed");
            return 0;
        }
    }
    if (!MakeAbsoluteSD(selfRelative.get(), parts[0].get(), &sizes[0],
                        static_cast<PACL>(parts[1].get()), &sizes[1],
                        static_cast<PACL>(parts[2].get()), &sizes[2], parts[3].get(), &sizes[3],
                        parts[4].get(), &sizes[4])) {
        ReportError("BuildSecurityDescriptorT failed");
        return 0;
    }
    // ReleaseParts would destroy the object security too, so it is set aside during the call and
    // put back.
    PSECURITY_DESCRIPTOR objectSecurity = ObjectSecurity;
    ObjectSecurity = nullptr;
    ReleaseParts();
    ObjectSecurity = objectSecurity;
    Descriptor = parts[0].release();
    Dacl = static_cast<PACL>(parts[1].release());
    Sacl = static_cast<PACL>(parts[2].release());
    Owner = parts[3].release();
    PrimaryGroup = parts[4].release();
    return 1;
}

int TPermissionList::CheckAccess(int, int, bool*) const { return 0; }

// Counts granted and denied entries, Everyone included, plus the unresolved accounts, so a new
// list answers 1 while it has none unresolved. Runtime users and groups are not counted.
int TPermissionList::GetAccountCount() const
{
    PACL acl = nullptr;
    const int entries = ReadAccessList(acl, true) && acl != nullptr ? acl->AceCount : 0;
    return entries + static_cast<int>(Unresolved.size());
}

int TPermissionList::HasRuntimeUsersOrGroups() const
{
    return !GrantedUsers.empty() || !DeniedUsers.empty() || !GrantedGroups.empty()
        || !DeniedGroups.empty();
}

// The SIDs are copied, so the result stays usable after Install has freed the list. If an entry
// cannot be fetched, those before it are returned.
std::vector<TPermissionList::TAccessEntry> TPermissionList::GetEntries() const
{
    std::vector<TAccessEntry> entries;
    PACL acl = nullptr;
    if (!ReadAccessList(acl, true) || acl == nullptr)
        return entries;
    for (DWORD index = 0; index < acl->AceCount; ++index) {
        void* ace = nullptr;
        if (!GetAce(acl, index, &ace))
            break;
        const auto* header = static_cast<const ACE_HEADER*>(ace);
        entries.push_back({header->AceType, static_cast<const ACCESS_ALLOWED_ACE*>(ace)->Mask,
                           SidBytes(SidOf(header))});
    }
    return entries;
}

//
// Windows accounts
//

int TPermissionList::AddAccount(const char* name, DWORD mask, int grant, int appendOnly)
{
    return AddAccount(daskel::detail::AnsiToWide(name != nullptr ? name : "").c_str(), mask, grant,
                      appendOnly);
}

int TPermissionList::AddAccount(const wchar_t* name, DWORD mask, int grant, int appendOnly)
{
    std::wstring fullText;
    const std::vector<BYTE> sid =
        ResolveName(name != nullptr ? name : L"", fullText, AccountResolver());
    if (sid.empty() || !AddSid(sid, mask, grant, appendOnly))
        return 0;
    // Kept for AccountText, which falls back on it when the system cannot name the SID.
    AccountTexts[sid] = fullText;
    return 1;
}

// A grant that meets a granted entry of the SID succeeds without touching it, so the mask given is
// not applied; an entry of the opposite kind is left out and the new one added. With appendOnly
// the search is skipped, and a SID may then stand in the list more than once.
int TPermissionList::AddSid(const std::vector<BYTE>& sidBytes, DWORD mask, int grant,
                            int appendOnly)
{
    PSID sid = const_cast<BYTE*>(sidBytes.data());
    PACL acl = nullptr;
    if (!ReadAccessList(acl, false))
        return 0;
    const DWORD count = acl != nullptr ? acl->AceCount : 0;
    const DWORD size = acl != nullptr ? acl->AclSize : sizeof(ACL);
    // The position of the entry the new one replaces.
    DWORD replaced = MAXDWORD;
    if (!appendOnly) {
        for (DWORD index = 0; index < count; ++index) {
            void* ace = nullptr;
            if (!GetAce(acl, index, &ace)) {
                ReportError("GetAce failed");
                return 0;
            }
            const auto* header = static_cast<const ACE_HEADER*>(ace);
            if (!EqualSid(SidOf(header), sid))
                continue;
            if (header->AceType == Denied) {
                if (grant)
                    replaced = index;
                break;
            }
            if (grant)
                return 1;
            replaced = index;
            break;
        }
    }
    const DWORD sidLength = GetLengthSid(sid);
    // A new entry takes its SID plus 8 bytes of header and mask: a 28-byte SID added to a new
    // 28-byte list gives 28 + 28 + 8 = 64. A replacement has the SID of the entry left out, and so
    // fits in the bytes that one occupied.
    const DWORD newSize = replaced != MAXDWORD ? size + sidLength - 4 : size + sidLength + 8;
    TGlobalBlock newAcl = NewAccessList(newSize, [this](const char* step) { ReportError(step); });
    if (!newAcl)
        return 0;
    auto* target = static_cast<PACL>(newAcl.get());
    // Windows reads entries from the front until access is decided, so a denial put first prevails
    // over the grants behind it, such as Everyone's. A grant therefore goes to the end, below.
    if (!grant && !AddAccessDeniedAce(target, ACL_REVISION, mask, sid)) {
        ReportError("AddAccessDeniedAce failed");
        return 0;
    }
    for (DWORD index = 0; index < count; ++index) {
        if (index == replaced)
            continue;
        void* ace = nullptr;
        if (!GetAce(acl, index, &ace)) {
            ReportError("GetNextAce failed");
            return 0;
        }
        if (!AddAce(target, ACL_REVISION, MAXDWORD, ace, static_cast<ACE_HEADER*>(ace)->AceSize)) {
            ReportError("AddAce failed");
            return 0;
        }
    }
    if (grant && !AddAccessAllowedAce(target, ACL_REVISION, mask, sid)) {
        ReportError("AddAccessAllowedAce failed");
        return 0;
    }
    PSECURITY_DESCRIPTOR descriptor = DescriptorFor(target, true, false);
    if (descriptor == nullptr)
        return 0;
    Install(descriptor, static_cast<PACL>(newAcl.release()));
    return 1;
}

int TPermissionList::RemoveAccount(const char* name)
{
    return RemoveAccount(daskel::detail::AnsiToWide(name != nullptr ? name : "").c_str());
}

// Removes the first entry of the SID, granted or denied; a further one stays. The name must still
// resolve, since entries hold SIDs and no names.
int TPermissionList::RemoveAccount(const wchar_t* name)
{
    std::wstring fullText;
    const std::vector<BYTE> sidBytes =
        ResolveName(name != nullptr ? name : L"", fullText, AccountResolver());
    if (sidBytes.empty())
        return 0;
    PSID sid = const_cast<BYTE*>(sidBytes.data());
    PACL acl = nullptr;
    if (!ReadAccessList(acl, false))
        return 0;
    const DWORD count = acl != nullptr ? acl->AceCount : 0;
    DWORD removed = MAXDWORD;
    WORD removedSize = 0;
    for (DWORD index = 0; index < count && removed == MAXDWORD; ++index) {
        void* ace = nullptr;
        if (!GetAce(acl, index, &ace)) {
            ReportError("GetAce failed");
            return 0;
        }
        if (EqualSid(SidOf(static_cast<ACE_HEADER*>(ace)), sid)) {
            removed = index;
            removedSize = static_cast<ACE_HEADER*>(ace)->AceSize;
        }
    }
    // No system call failed here, so an error is set to give the message a text. This return also
    // covers a missing access list: count is then 0, nothing is found, and acl is not read below.
    if (removed == MAXDWORD) {
        SetLastError(ERROR_PRIVILEGE_NOT_HELD);
        ReportError("Access past end of Security Descriptor");
        return 0;
    }
    // Taking the 36-byte entry of a 28-byte SID out of a 64-byte list leaves 28, the header and
    // the Everyone entry.
    const DWORD newSize = acl->AclSize - removedSize;
    TGlobalBlock newAcl = NewAccessList(newSize, [this](const char* step) { ReportError(step); });
    if (!newAcl)
        return 0;
    auto* target = static_cast<PACL>(newAcl.get());
    for (DWORD index = 0; index < count; ++index) {
        void* ace = nullptr;
        if (index == removed)
            continue;
        if (!GetAce(acl, index, &ace)
            || !AddAce(target, ACL_REVISION, MAXDWORD, ace,
                       static_cast<ACE_HEADER*>(ace)->AceSize)) {
            ReportError("AddAce failed");
            return 0;
        }
    }
    PSECURITY_DESCRIPTOR descriptor = DescriptorFor(target, true, false);
    if (descriptor == nullptr)
        return 0;
    Install(descriptor, static_cast<PACL>(newAcl.release()));
    return 1;
}

// Leaves an access list that is present but empty, which grants nobody access; a missing one would
// let everybody in. Unresolved accounts go as well, while the runtime users and groups stay.
int TPermissionList::ClearAccounts()
{
    const DWORD size = GetSidLengthRequired(1) + 16;
    TGlobalBlock acl = GlobalBlock(size);
    if (!acl)
        return 0;
    if (!InitializeAcl(static_cast<PACL>(acl.get()), size, ACL_REVISION)) {
        ReportError("IsValidAcl failed");
        return 0;
    }
    PSECURITY_DESCRIPTOR descriptor = DescriptorFor(static_cast<PACL>(acl.get()), true, false);
    if (descriptor == nullptr)
        return 0;
    Install(descriptor, static_cast<PACL>(acl.release()));
    Unresolved.clear();
    return 1;
}

// Null and empty text both select local mode in ResolveName. Only later lookups are affected, as
// entries already in the list hold SIDs.
void TPermissionList::SetDomain(const wchar_t* domain)
{
    if (!Domain)
        Domain = std::make_unique<TVantikStringW>(16);
    Domain->Assign(domain != nullptr ? domain : L"", 0);
}

int TPermissionList::IsAccountGranted(const char* text) const
{
    return IsAccountGranted(daskel::detail::AnsiToWide(text != nullptr ? text : "").c_str());
}

// Looks for a grant to the account itself: an Everyone entry does not count, and neither groups
// nor runtime users are searched. The text must have the form AccountText gives, domain, backslash
// and name, in upper or lower case.
int TPermissionList::IsAccountGranted(const wchar_t* text) const
{
    const std::wstring wanted = text != nullptr ? text : L"";
    for (const TAccessEntry& entry : GetEntries()) {
        std::wstring account;
        if (!AccountText(entry.Sid, account, AccountResolver())) {
            ShowMessageBox(GetFocus(), "GetNameFromSid Failed", "Name Lookup Failed",
                           MB_OK | MB_ICONSTOP);
            return 0;
        }
        if (entry.Kind == Granted && !IsWorldAuthority(const_cast<BYTE*>(entry.Sid.data()))
            && SameText(account, wanted))
            return 1;
    }
    // Unresolved accounts have no SID to look up, so their text is compared as it stands.
    for (const TUnresolvedAccount& account : Unresolved)
        if (account.Kind == Granted
            && SameText(daskel::detail::AnsiToWide(account.Text.c_str()), wanted))
            return 1;
    return 0;
}

// Local mode completes a name without a domain by the computer's name,
// domain mode by the domain; a name that names its domain is looked up as
// written.
std::vector<BYTE> TPermissionList::ResolveName(const std::wstring& name, std::wstring& fullText,
                                               const TAccountResolver& resolver) const
{
    const wchar_t* domain = Domain ? Domain->GetText() : nullptr;
    // On computer PC, "ann" becomes "PC\ann" without a domain and "LAB\ann" with the domain LAB;
    // "OTHER\ann" stays as it is in both modes.
    if (name.find(L'\\') != std::wstring::npos)
        fullText = name;
    else if (domain == nullptr || *domain == L'\0')
        fullText = resolver.ComputerName() + L"\\" + name;
    else
        fullText = std::wstring(domain) + L"\\" + name;
    fullText.resize(std::min(fullText.size(), FullNameLimit));

    char caption[64];
    std::vector<BYTE> sid;
    if (!resolver.LookupName(fullText.c_str(), sid)) {
        // Formatting the caption may change the last error, so it is saved and put back for
        // ReportError. The caption needs at most 45 characters and a null.
        const DWORD error = GetLastError();
        std::snprintf(caption, sizeof caption, "LookupAccountName failed with code 0x%08lx", error);
        SetLastError(error);
        ReportError(caption);
        return {};
    }
    if (sid.empty() || !IsValidSid(sid.data())) {
        if (sid.empty())
            SetLastError(ERROR_INVALID_SID);
        const DWORD error = GetLastError();
        std::snprintf(caption, sizeof caption, "IsValidSid failed with code 0x%08lx", error);
        SetLastError(error);
        ReportError(caption);
        return {};
    }
    // Cuts off bytes behind the SID. AddAccount files the name under this vector, and AccountText
    // searches with the bytes from SidBytes, which have exactly this length; a longer key would
    // not be found.
    sid.resize(GetLengthSid(sid.data()));
    return sid;
}

// The system's present name comes first, so a renamed account shows its new name; the kept one
// serves only when the lookup fails. On failure text is left unchanged.
bool TPermissionList::AccountText(const std::vector<BYTE>& sid, std::wstring& text,
                                  const TAccountResolver& resolver) const
{
    std::wstring domain;
    std::wstring name;
    if (resolver.LookupSid(sid, domain, name)) {
        text = domain + L"\\" + name;
        return true;
    }
    const auto kept = AccountTexts.find(sid);
    if (kept != AccountTexts.end()) {
        text = kept->second;
        return true;
    }
    ReportError("LookupAccountSid failed");
    return false;
}

// The message is the system's text for the last error, with the step as caption, so nothing may
// change that error between the failed call and this one. Quiet suppresses the message, not the
// failure.
void TPermissionList::ReportError(const char* step) const
{
    if (Quiet)
        return;
    ShowMessageBox(nullptr, SystemMessageText(GetLastError()).c_str(), step, MB_OK);
}

//
// Runtime users and groups
//

void TPermissionList::AddRuntimeUser(const TLoginUser* user, int grant)
{
    // The id is kept, not the pointer, so the list does not depend on the user's lifetime. The
    // opposite set is not touched, and an id may stand in both.
    if (user != nullptr)
        (grant ? GrantedUsers : DeniedUsers).insert(static_cast<std::uint32_t>(user->GetId()));
}

void TPermissionList::AddRuntimeGroup(const TLoginUserGroup* group, int grant)
{
    if (group != nullptr)
        (grant ? GrantedGroups : DeniedGroups).insert(group->GetId());
}

// Group members without a user are passed over. Groups may hold thousands
// of members, so the project's users are indexed by id once (the first user
// of an id found, as a search of the list finds it).
void TPermissionList::CollectGrantedUsers(std::vector<TLoginUser*>& users) const
{
    std::unordered_map<std::int32_t, TLoginUser*> byId;
    if (const TRuntimeUserList* projectUsers = ProjectRuntimeUsers()) {
        byId.reserve(projectUsers->GetRuntimeUsers().size());
        for (const auto& user : projectUsers->GetRuntimeUsers())
            if (user)
                byId.emplace(user->GetId(), user.get());
    }
    const auto collect = [&](std::int32_t id) {
        const auto found = byId.find(id);
        if (found != byId.end())
            users.push_back(found->second);
    };
    // Direct grants come first, in ascending order of id, then the members of the granted groups.
    // The vector is added to, not cleared, and a user granted both ways appears once for each.
    for (const std::uint32_t id : GrantedUsers)
        collect(std::int32_t(id));
    const TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    if (manager == nullptr)
        return;
    for (const std::int32_t id : GrantedGroups)
        if (const TLoginUserGroup* group = manager->FindGroupById(id))
            for (const std::int32_t member : group->GetMembers())
                collect(member);
}

int TPermissionList::IsRuntimeUserGranted(const TLoginUser* user) const
{
    if (user == nullptr)
        return 0;
    // A direct grant answers without asking the groups; otherwise one granted group that has the
    // user is enough. The denied sets are not consulted.
    if (GrantedUsers.count(static_cast<std::uint32_t>(user->GetId())) != 0)
        return 1;
    const TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    if (manager == nullptr)
        return 0;
    for (const std::int32_t id : GrantedGroups)
        if (const TLoginUserGroup* group = manager->FindGroupById(id))
            if (group->HasMember(user))
                return 1;
    return 0;
}

// Only a set that held oldId receives newId, so nobody is newly granted or denied. If newId is
// already there the two become one: {4, 9} with 4 replaced by 9 is {9}.
void TPermissionList::ReplaceRuntimeUserId(std::uint32_t oldId, std::uint32_t newId)
{
    for (std::set<std::uint32_t>* users : {&DeniedUsers, &GrantedUsers})
        if (users->erase(oldId) != 0)
            users->insert(newId);
}

// Names gather in two strings while the sources are visited in turn, so under each heading stand
// Windows accounts, unresolved ones, users and groups, in that order. The text is written only at
// the end and is unchanged after a false.
bool TPermissionList::ConfiguredUsersText(std::wstring& text) const
{
    std::wstring granted;
    std::wstring denied;
    const auto line = [&](bool isGranted, const std::wstring& name) {
        (isGranted ? granted : denied) += L"   " + name + L"\n";
    };
    for (const TAccessEntry& entry : GetEntries()) {
        if (IsWorldAuthority(const_cast<BYTE*>(entry.Sid.data())))
            continue;
        std::wstring account;
        if (!AccountText(entry.Sid, account, AccountResolver()))
            return false;
        line(entry.Kind != Denied, account);
    }
    for (const TUnresolvedAccount& account : Unresolved)
        line(account.Kind != Denied, daskel::detail::AnsiToWide(account.Text.c_str()));
    // The address of the set decides the heading. An id for which no user is found gets no line,
    // and the same holds for groups below.
    for (const std::set<std::uint32_t>* users : {&GrantedUsers, &DeniedUsers})
        for (const std::uint32_t id : *users)
            if (const TLoginUser* user = FindRuntimeUser(ProjectRuntimeUsers(), std::int32_t(id)))
                line(users == &GrantedUsers, user->GetNameText());
    if (const TLoginUserGroupManager* manager = GetLoginUserGroupManager())
        for (const std::set<std::int32_t>* groups : {&GrantedGroups, &DeniedGroups})
            for (const std::int32_t id : *groups)
                if (const TLoginUserGroup* group = manager->FindGroupById(id))
                    line(groups == &GrantedGroups,
                         group->GetName() != nullptr ? group->GetName() : L"");
    // Both headings appear even with nothing under them: a single grant to "LAB\ann" gives
    // "Granted:", the indented name, then "Denied:".
    text = L"Granted:\n" + granted + L"Denied:\n" + denied;
    return true;
}

void TPermissionList::GetConfiguredUsersText(TVantikStringW& text) const
{
    // When an account cannot be named, text keeps its former content; AccountText has already
    // passed the failure to ReportError.
    std::wstring configured;
    if (ConfiguredUsersText(configured))
        text.Assign(configured.c_str(), 0);
}

void TPermissionList::ShowConfiguredUsers() const
{
    std::wstring configured;
    if (ConfiguredUsersText(configured))
        ShowMessageBoxW(GetFocus(), configured.c_str(), L"Configured Users", MB_OK);
}
