#include "security/PermissionList.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "owl/OwnedPointer.h"
#include "resources/foundation/StringIds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// Account texts are at most this long; a longer name in a record is not an
// account this list can hold.
constexpr std::uint32_t AccountTextLimit = 260;
// The full account name given to the account lookup.
constexpr std::size_t FullNameLimit = 527;
// Field 4 onwards of the record: the runtime user and group ids.
constexpr const char* RuntimeIdsVersion = "A8.6a";

// S-1-1-0: World authority, one sub-authority 0.
const std::vector<BYTE> EveryoneSid = {1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};

// A SID of the World identifier authority (S-1-1-...), such as Everyone.
bool IsWorldAuthority(const std::vector<BYTE>& sid)
{
    static constexpr BYTE World[6] = {0, 0, 0, 0, 0, 1};
    return sid.size() >= 8 && std::equal(std::begin(World), std::end(World), sid.begin() + 2);
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string ComputerName()
{
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    if (!GetComputerNameA(name, &size))
        return {};
    return name;
}

template <class Id>
void WriteIds(owl::opstream& os, const std::set<Id>& ids)
{
    os.WriteWord32(static_cast<owl::uint32>(ids.size()));
    for (const Id id : ids)
        os.WriteWord32(static_cast<owl::uint32>(id));
}

// A negative count holds no ids.
template <class Id>
void ReadIds(owl::ipstream& is, std::set<Id>& ids)
{
    const auto count = static_cast<std::int32_t>(is.ReadWord32());
    if (count <= 0 || !is.Holds(static_cast<owl::uint64>(count), 4))
        return;
    for (std::int32_t i = 0; i < count && is.Good(); ++i)
        ids.insert(static_cast<Id>(is.ReadWord32()));
}

} // namespace

TPermissionList::TPermissionList() : Entries{{Granted, EveryoneMask, EveryoneSid}} {}

TPermissionList::~TPermissionList() = default;

TPermissionList& TPermissionList::operator=(const TPermissionList& other)
{
    if (this == &other)
        return *this;
    Domain.reset(other.Domain ? other.Domain->Clone() : nullptr);
    Entries = other.Entries;
    GrantedUsers = other.GrantedUsers;
    DeniedUsers = other.DeniedUsers;
    GrantedGroups = other.GrantedGroups;
    DeniedGroups = other.DeniedGroups;
    return *this;
}

int TPermissionList::operator==(const TPermissionList& other) const
{
    const auto sameAccount = [](const TAccessEntry& a, const TAccessEntry& b) {
        return a.Kind == b.Kind && a.Sid == b.Sid;
    };
    return std::equal(Entries.begin(), Entries.end(), other.Entries.begin(), other.Entries.end(),
                      sameAccount)
        && GrantedUsers == other.GrantedUsers && DeniedUsers == other.DeniedUsers
        && GrantedGroups == other.GrantedGroups && DeniedGroups == other.DeniedGroups;
}

bool TPermissionList::Merge(const TPermissionList& other)
{
    if (this == &other)
        return true;
    std::vector<TAccessEntry> merged = other.Entries;
    merged.insert(merged.end(), Entries.begin(), Entries.end());
    Entries = std::move(merged);
    GrantedUsers.insert(other.GrantedUsers.begin(), other.GrantedUsers.end());
    DeniedUsers.insert(other.DeniedUsers.begin(), other.DeniedUsers.end());
    GrantedGroups.insert(other.GrantedGroups.begin(), other.GrantedGroups.end());
    DeniedGroups.insert(other.DeniedGroups.begin(), other.DeniedGroups.end());
    return true;
}

int TPermissionList::CheckAccess(int, int, bool*) const { return 0; }

int TPermissionList::HasRuntimeUsersOrGroups() const
{
    return !GrantedUsers.empty() || !DeniedUsers.empty() || !GrantedGroups.empty()
        || !DeniedGroups.empty();
}

int TPermissionList::AddAccount(const char* name, DWORD mask, int grant, int appendOnly)
{
    std::vector<BYTE> sid = ResolveName(name);
    if (sid.empty())
        return 0;
    // The entry the new one replaces, if any.
    auto replaced = Entries.end();
    if (!appendOnly) {
        for (auto entry = Entries.begin(); entry != Entries.end(); ++entry) {
            if (entry->Sid != sid)
                continue;
            if (entry->Kind == Denied) {
                if (grant)
                    replaced = entry;
                break;
            }
            if (grant)
                return 1;
            replaced = entry;
            break;
        }
    }
    if (replaced != Entries.end())
        Entries.erase(replaced);
    TAccessEntry added{grant ? Granted : Denied, mask, std::move(sid)};
    if (grant)
        Entries.push_back(std::move(added));
    else
        Entries.insert(Entries.begin(), std::move(added));
    return 1;
}

std::vector<BYTE> TPermissionList::ResolveName(const char* name) const
{
    const std::string domain = Domain ? daskel::detail::WideToAnsi(Domain->GetText()) : "";
    const bool hasBackslash = std::strchr(name, '\\') != nullptr;
    std::string full;
    if (domain.empty()) {
        const std::string computer = ComputerName();
        const std::string lowerComputer = LowerCase(computer);
        if (!hasBackslash)
            full = computer + "\\" + name;
        else if (std::strstr(name, lowerComputer.c_str()) != nullptr)
            full = name;
        else
            full = lowerComputer + name;
    } else {
        full = hasBackslash ? std::string(name) : domain + "\\" + name;
    }
    full.resize(std::min(full.size(), FullNameLimit));

    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use;
    char caption[64];
    if (!LookupAccountNameA(nullptr, full.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use)
        && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        std::snprintf(caption, sizeof caption, "LookupAccountName failed with code 0x%08lx",
                      GetLastError());
        ReportError(caption);
        return {};
    }
    std::vector<BYTE> sid(sidSize);
    std::vector<char> referencedDomain(domainSize + 1);
    if (sidSize == 0
        || !LookupAccountNameA(nullptr, full.c_str(), sid.data(), &sidSize, referencedDomain.data(),
                               &domainSize, &use)) {
        std::snprintf(caption, sizeof caption, "LookupAccountName failed with code 0x%08lx",
                      GetLastError());
        ReportError(caption);
        return {};
    }
    if (!IsValidSid(sid.data())) {
        std::snprintf(caption, sizeof caption, "IsValidSid failed with code 0x%08lx",
                      GetLastError());
        ReportError(caption);
        return {};
    }
    sid.resize(GetLengthSid(sid.data()));
    return sid;
}

void TPermissionList::GetConfiguredUsersText(TVantikStringW& text) const
{
    std::wstring granted;
    std::wstring denied;
    for (const TAccessEntry& entry : Entries) {
        if (IsWorldAuthority(entry.Sid))
            continue;
        std::string account;
        if (!AccountText(entry.Sid, account))
            return;
        (entry.Kind == Denied ? denied : granted) +=
            L"   " + daskel::detail::AnsiToWide(account.c_str()) + L"\n";
    }
    text.Assign((L"Granted:\n" + granted + L"Denied:\n" + denied).c_str(), 0);
}

bool TPermissionList::AccountText(const std::vector<BYTE>& sid, std::string& text) const
{
    char name[AccountTextLimit] = {};
    char domain[AccountTextLimit] = {};
    DWORD nameSize = sizeof name;
    DWORD domainSize = sizeof domain;
    SID_NAME_USE use;
    std::vector<BYTE> copy = sid;
    if (copy.empty()
        || !LookupAccountSidA(nullptr, copy.data(), name, &nameSize, domain, &domainSize, &use)) {
        ReportError("LookupAccountSid failed");
        return false;
    }
    text = std::string(domain) + "\\" + name;
    return true;
}

void TPermissionList::ReportError(const char* step) const
{
    if (Quiet)
        return;
    ShowMessageBox(nullptr, SystemMessageText(GetLastError()).c_str(), step, MB_OK);
}

// An entry whose account cannot be named is left out of the record (after
// the message), so the owner's record stays readable.
owl::opstream& operator<<(owl::opstream& os, const TPermissionList& list)
{
    std::vector<std::pair<BYTE, std::string>> named;
    bool allNamed = true;
    for (const TPermissionList::TAccessEntry& entry : list.Entries) {
        std::string text;
        if (list.AccountText(entry.Sid, text))
            named.emplace_back(entry.Kind, std::move(text));
        else
            allNamed = false;
    }
    if (!allNamed)
        ShowMessageBox(GetFocus(), "Failed to save security information",
                       TStringResource(IDS_PRODUCT_NAME).GetText(), MB_OK);

    os << static_cast<const TVantikStringW*>(list.Domain.get());
    os.WriteWord32(static_cast<owl::uint32>(named.size()));
    for (const auto& [kind, text] : named) {
        os.WriteByte(kind);
        os.WriteWord32(static_cast<owl::uint32>(text.size()));
        os.WriteBytes(text.data(), text.size());
    }
    WriteIds(os, list.GrantedUsers);
    WriteIds(os, list.DeniedUsers);
    WriteIds(os, list.GrantedGroups);
    WriteIds(os, list.DeniedGroups);
    return os;
}

// Accounts are added again by name, denied ones to the front; "everyone"
// is the list's own first entry and names that cannot be resolved are
// dropped. A name longer than an account text is skipped.
owl::ipstream& operator>>(owl::ipstream& is, TPermissionList& list)
{
    list.Domain = owl::ReadOwnedPointer<TVantikStringW>(is);
    const owl::uint32 count = is.ReadWord32();
    // Each entry takes at least its kind byte and its length.
    if (!is.Holds(count, 5))
        return is;
    for (owl::uint32 i = 0; i < count && is.Good(); ++i) {
        const BYTE kind = is.ReadByte();
        const owl::uint32 length = is.ReadWord32();
        if (!is.Holds(length))
            return is;
        std::string name(length, '\0');
        is.ReadBytes(name.data(), length);
        if (!is.Good())
            return is;
        if (length > AccountTextLimit)
            continue;
        name = LowerCase(name.c_str());
        if (name == "everyone")
            continue;
        list.AddAccount(name.c_str(), TPermissionList::AddedMask, kind != TPermissionList::Denied,
                        1);
    }
    if (CompareFileVersion(RuntimeIdsVersion) == fvOlder)
        return is;
    ReadIds(is, list.GrantedUsers);
    ReadIds(is, list.DeniedUsers);
    ReadIds(is, list.GrantedGroups);
    ReadIds(is, list.DeniedGroups);
    return is;
}
