// The stream record of a permission list, and the pruning of its runtime ids
// when it is written.

#include "security/PermissionListRecord.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "owl/OwnedPointer.h"
#include "security/AccountLookups.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// The project's runtime user ids and its groups as they stood when it was
// made. Group ids are asked of the manager once each.
class TRuntimeIdSnapshot {
  public:
    TRuntimeIdSnapshot()
    {
        const TRuntimeUserList* users = ProjectRuntimeUsers();
        HasOptions = users != nullptr;
        if (users != nullptr)
            for (const auto& user : users->GetRuntimeUsers())
                if (user)
                    UserIds.insert(static_cast<std::uint32_t>(user->GetId()));
    }

    // Without runtime options nothing changes; without users both sets
    // empty; otherwise ids of no user go.
    void PruneUsers(std::set<std::uint32_t>& granted, std::set<std::uint32_t>& denied) const
    {
        if (!HasOptions)
            return;
        for (std::set<std::uint32_t>* ids : {&granted, &denied})
            std::erase_if(*ids, [&](std::uint32_t id) { return UserIds.count(id) == 0; });
    }

    // Without a manager nothing changes; without groups both sets empty;
    // otherwise ids of no group go.
    void PruneGroups(std::set<std::int32_t>& granted, std::set<std::int32_t>& denied) const
    {
        if (Manager == nullptr)
            return;
        for (std::set<std::int32_t>* ids : {&granted, &denied})
            std::erase_if(*ids, [&](std::int32_t id) { return !GroupExists(id); });
    }

  private:
    bool GroupExists(std::int32_t id) const
    {
        if (Manager->GetGroupCount() == 0)
            return false;
        const auto known = KnownGroups.find(id);
        if (known != KnownGroups.end())
            return known->second;
        return KnownGroups[id] = Manager->FindGroupById(id) != nullptr;
    }

    bool HasOptions = false;
    std::unordered_set<std::uint32_t> UserIds;
    const TLoginUserGroupManager* Manager = GetLoginUserGroupManager();
    mutable std::unordered_map<std::int32_t, bool> KnownGroups;
};

namespace {

// Account texts are at most this long; a longer name in a record is not an
// account a list can hold.
constexpr std::uint32_t AccountTextLimit = 260;
// Field 4 onwards of the record: the runtime user and group ids.
constexpr const char* RuntimeIdsVersion = "A8.6a";

TPermissionSaveScope* CurrentScope = nullptr;

void WriteText(owl::opstream& os, BYTE kind, const std::string& text)
{
    os.WriteByte(kind);
    os.WriteWord32(static_cast<owl::uint32>(text.size()));
    os.WriteBytes(text.data(), text.size());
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

std::string LowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

TPermissionSaveScope::TPermissionSaveScope()
    : Snapshot(std::make_unique<TRuntimeIdSnapshot>()), Outer(CurrentScope)
{
    CurrentScope = this;
}

TPermissionSaveScope::~TPermissionSaveScope() { CurrentScope = Outer; }

// An access entry whose account can be named neither by its SID nor by the
// text it was resolved from is left out of the record (after the message),
// so the owner's record stays readable. The unresolved accounts follow the
// entries.
owl::opstream& operator<<(owl::opstream& os, const TPermissionList& list)
{
    const TAccountResolver& lookups = StreamAccountLookups(os);
    std::vector<std::pair<BYTE, std::string>> named;
    bool allNamed = true;
    for (const TPermissionList::TAccessEntry& entry : list.GetEntries()) {
        std::wstring text;
        if (list.AccountText(entry.Sid, text, lookups))
            named.emplace_back(entry.Kind, daskel::detail::WideToAnsi(text.c_str()));
        else
            allNamed = false;
    }
    if (!allNamed)
        ShowMessageBox(GetFocus(), "Failed to save security information", ApplicationName(), MB_OK);

    os << static_cast<const TVantikStringW*>(list.Domain.get());
    os.WriteWord32(static_cast<owl::uint32>(named.size() + list.Unresolved.size()));
    for (const auto& [kind, text] : named)
        WriteText(os, kind, text);
    for (const TPermissionList::TUnresolvedAccount& account : list.Unresolved)
        WriteText(os, account.Kind, account.Text);

    // A comparison writes the ids the list holds: pruning there would weigh
    // them against the users in use, not the list's own options, and drop
    // grants a copy under edit made for users it has just added.
    if (!os.Compares()) {
        std::optional<TRuntimeIdSnapshot> own;
        const TRuntimeIdSnapshot& snapshot =
            CurrentScope != nullptr ? *CurrentScope->Snapshot : own.emplace();
        snapshot.PruneUsers(list.GrantedUsers, list.DeniedUsers);
        snapshot.PruneGroups(list.GrantedGroups, list.DeniedGroups);
    }
    WriteIds(os, list.GrantedUsers);
    WriteIds(os, list.DeniedUsers);
    WriteIds(os, list.GrantedGroups);
    WriteIds(os, list.DeniedGroups);
    return os;
}

// Accounts are added again by name, append-only, denied ones to the front.
// "everyone" and a granted "\everyone" are the list's own first entry; a
// name longer than an account text is skipped; a name that cannot be
// resolved is kept as it was looked up.
owl::ipstream& operator>>(owl::ipstream& is, TPermissionList& list)
{
    const TAccountResolver& lookups = StreamAccountLookups(is);
    list.Domain = owl::ReadOwnedPointer<TVantikStringW>(is);
    const owl::uint32 count = is.ReadWord32();
    // Each entry takes at least its kind byte and its length.
    if (!is.Holds(count, 5))
        return is;
    for (owl::uint32 i = 0; i < count && is.Good(); ++i) {
        const BYTE kind = is.ReadByte() == TPermissionList::Denied ? TPermissionList::Denied
                                                                   : TPermissionList::Granted;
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
        if (name == "everyone" || (name == "\\everyone" && kind == TPermissionList::Granted))
            continue;
        std::wstring fullText;
        const std::vector<BYTE> sid =
            list.ResolveName(daskel::detail::AnsiToWide(name.c_str()), fullText, lookups);
        if (!sid.empty()
            && list.AddSid(sid, TPermissionList::AddedMask, kind == TPermissionList::Granted, 1))
            list.AccountTexts[sid] = fullText;
        else
            list.Unresolved.push_back({kind, daskel::detail::WideToAnsi(fullText.c_str())});
    }
    if (CompareFileVersion(RuntimeIdsVersion) == fvOlder)
        return is;
    ReadIds(is, list.GrantedUsers);
    ReadIds(is, list.DeniedUsers);
    ReadIds(is, list.GrantedGroups);
    ReadIds(is, list.DeniedGroups);
    return is;
}

std::unique_ptr<TPermissionList> ReadPermissionList(owl::ipstream& is)
{
    std::unique_ptr<TPermissionList> list = NewPermissionList();
    if (!list) {
        is.SetState(owl::pstream::failbit);
        return nullptr;
    }
    is >> *list;
    list->SetQuiet(0);
    return list;
}
