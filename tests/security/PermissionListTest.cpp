/*
 * Tests how TPermissionList builds, reads, writes, merges and assigns a list of access entries
 * together with four sets of project user and group ids. Byte records are put together by hand,
 * read through the fixture, and checked either through the getters or by writing the list out
 * again and comparing hex. The record layout depends on the file version, so SetFileVersion comes
 * before Read in the tests that read. Other tests build lists with AddAccount from the current
 * Windows account. The last tests look at the Windows structures behind the entries: the security
 * descriptor, its access list and the private object security.
 */
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"

#include "PermissionRecordTesting.h"
#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/PermissionKinds.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Account text is domain, backslash, name. Everyone has no domain, so the text begins with the
// backslash.
const std::string Everyone = "\\Everyone";

std::unique_ptr<TLoginUser> ProjectUser(std::int32_t id)
{
    auto user = std::make_unique<TLoginUser>();
    user->SetId(id);
    return user;
}

// The one account every machine resolves: the user running the tests, as
// the account lookup names it.
std::string CurrentUserAccount()
{
    // Both sizes count chars with the terminator, and sizeof gives that because these are the ANSI
    // calls. The buffers start zeroed, so a failed lookup leaves an empty part rather than stray
    // bytes. Computer PC1 and user tester give PC1\tester.
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD computerSize = sizeof computer;
    char user[256] = {};
    DWORD userSize = sizeof user;
    GetComputerNameA(computer, &computerSize);
    GetUserNameA(user, &userSize);
    return std::string(computer) + "\\" + user;
}

// Fixture for the suite; the class under test is TPermissionList, with a T. Prefix, which comes
// from the base, goes ahead of each record that is read and is expected again ahead of each record
// written.
class PermissionList : public FileVersionFixture {
  protected:
    // Reads the record into a list fresh from construction.
    std::unique_ptr<TPermissionList> Read(const Bytes& record, bool good = true)
    {
        return ReadPermissionRecord(Prefix, record, good);
    }
};

TEST_F(PermissionList, NewListGrantsEveryoneAndNothingElse)
{
    const TPermissionList list;
    EXPECT_EQ(list.GetAccountCount(), 1);
    EXPECT_EQ(list.GetEntries()[0].Kind, TPermissionList::Granted);
    EXPECT_EQ(list.GetEntries()[0].Mask, TPermissionList::EveryoneMask);
    EXPECT_EQ(list.HasRuntimeUsersOrGroups(), 0);
    EXPECT_EQ(list.HasAccounts(), 1);
    EXPECT_TRUE(list.IsQuiet());
    // The later check passes if CheckAccess sets the flag or leaves it alone; it fails only if the
    // call clears it.
    bool deny = true;
    EXPECT_EQ(list.CheckAccess(0, 0, &deny), 0);
    EXPECT_TRUE(deny);
}

// The record brings no account entries, yet one is written back: the Everyone entry the list has
// had since construction. The ids are held in sets, so 7, 2 comes back as 2, 7.
TEST_F(PermissionList, WritesEntriesByAccountTextThenTheIdSets)
{
    SetFileVersion("A8.10a");
    // The project holds every id the record names.
    for (std::int32_t id : {2, 7, 9})
        Project.RunTimeSetup->AllowedUsers.push_back(ProjectUser(id));
    GetLoginUserGroupManager()->AddGroup(new TLoginUserGroup(TLoginUserGroup::ReservedId));
    auto group = std::make_unique<TLoginUserGroup>(-1);
    GetLoginUserGroupManager()->AddGroup(group.release());
    // The four id sets follow the entries in a fixed order: granted users, denied users, granted
    // groups, denied groups. The 1 in the last set is therefore a denied group.
    std::unique_ptr<TPermissionList> list =
        Read(Concat({NullPointer, Word32(0), PermissionIds({7, 2}), PermissionIds({9}),
                     PermissionIds({}), PermissionIds({1})}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *list; })),
              Hex(Concat({Prefix, NullPointer, Word32(1), PermissionEntry(0, Everyone),
                          PermissionIds({2, 7}), PermissionIds({9}), PermissionIds({}),
                          PermissionIds({1})})));
    EXPECT_EQ(list->HasRuntimeUsersOrGroups(), 1);
    EXPECT_EQ(list->GetDeniedGroups(), std::set<std::int32_t>{1});
}

struct IdGateCase {
    const char* Version;
    bool IdsRead;
};

// Before A8.6a a record ends after its entries, so the A8.5z case supplies no id sets and the read
// must not ask for them.
TEST_F(PermissionList, IdSetsAreReadFromA86aOn)
{
    // A8.10a also checks that the parts are compared as numbers. Compared as text, "A8.10a" would
    // sort before "A8.6a" and the ids would be left unread.
    const IdGateCase cases[] = {{"A8.5z", false}, {"A8.6a", true}, {"A8.10a", true}};
    for (const IdGateCase& c : cases) {
        SetFileVersion(c.Version);
        const Bytes entries = Concat({NullPointer, Word32(1), PermissionEntry(0, Everyone)});
        std::unique_ptr<TPermissionList> list =
            Read(c.IdsRead ? Concat({entries, PermissionIds({4}), PermissionIds({}),
                                     PermissionIds({}), PermissionIds({})})
                           : entries);
        EXPECT_EQ(list->HasRuntimeUsersOrGroups(), c.IdsRead ? 1 : 0) << c.Version;
        EXPECT_EQ(list->GetAccountCount(), 1) << c.Version;
    }
}

TEST_F(PermissionList, EveryoneInAnyCaseIsTheListsOwnEntry)
{
    SetFileVersion("A8.10a");
    // The first argument of PermissionEntry is 0 for grant and 1 for deny, the reverse of the
    // grant argument of AddAccount. Both entries here fold into the existing Everyone entry, even
    // the denying one, so the count stays 1 and the mask is unchanged.
    std::unique_ptr<TPermissionList> list = Read(Concat(
        {NullPointer, Word32(2), PermissionEntry(0, "EVERYONE"), PermissionEntry(1, "EveryOne"),
         PermissionIds({}), PermissionIds({}), PermissionIds({}), PermissionIds({})}));
    EXPECT_EQ(list->GetAccountCount(), 1);
    EXPECT_EQ(list->GetEntries()[0].Mask, TPermissionList::EveryoneMask);
}

// Names that no lookup resolves are kept as they were read, without a
// message; overlong names are skipped; the rest of the record is read.
TEST_F(PermissionList, UnresolvableNamesAreKeptAndOverlongOnesSkipped)
{
    MessageBoxRecorder boxes;
    SetFileVersion("A8.10a");
    std::unique_ptr<TPermissionList> list =
        Read(Concat({NullPointer, Word32(2), PermissionEntry(0, "no such account here"),
                     PermissionEntry(0, std::string(261, 'x')), PermissionIds({5}),
                     PermissionIds({}), PermissionIds({}), PermissionIds({})}));
    EXPECT_EQ(list->GetEntries().size(), 1u);
    // The account count takes in unresolved names: one entry for Everyone plus the one kept name
    // makes 2, while GetEntries holds only the resolved one.
    EXPECT_EQ(list->GetAccountCount(), 2);
    ASSERT_EQ(list->GetUnresolvedAccounts().size(), 1u);
    // The ids come after the skipped name in the record, so finding 5 here shows that the reader
    // stepped over all 261 characters and stayed in position.
    EXPECT_EQ(list->GetGrantedUsers(), std::set<std::uint32_t>{5});
    EXPECT_TRUE(boxes.Calls().empty());
}

// Each count is far larger than the data behind it: first the number of entries, then the length
// of a name, then the number of ids. Storage sized from the count alone would be huge. In the
// third, 0x40000000 ids of 4 bytes make 2^32 bytes, which wraps to 0 in 32 bits.
TEST_F(PermissionList, CorruptCountsFailTheStreamWithoutHugeAllocations)
{
    SetFileVersion("A8.10a");
    Read(Concat({NullPointer, Word32(0x7FFFFFFF), PermissionEntry(0, Everyone)}), false);
    Read(Concat({NullPointer, Word32(1), {0x00}, Word32(0xFFFFFFF0)}), false);
    Read(Concat({NullPointer, Word32(0), Word32(0x40000000), Word32(1)}), false);
    // A negative count holds no ids.
    std::unique_ptr<TPermissionList> list =
        Read(Concat({NullPointer, Word32(0), Word32(0xFFFFFFFF), PermissionIds({}),
                     PermissionIds({}), PermissionIds({})}));
    EXPECT_EQ(list->HasRuntimeUsersOrGroups(), 0);
}

// Kinds has one letter per entry in list order, G for granted and D for denied, with the list's
// own Everyone entry included.
struct AccountCase {
    const char* What;
    std::vector<int> Grants; // 1 grant, 0 deny, in order
    const char* Kinds;
};

// Everyone stays first among the granted entries; a denied account goes
// in front and a granted one at the end.
TEST_F(PermissionList, AddingAnAccountPlacesAndReplacesEntries)
{
    // A second grant adds no entry, and a change of kind replaces the account's old entry. A
    // second denial is the exception: it is added in front of the first, giving DDG. In "deny,
    // then grant" the D goes away and the new G lands behind Everyone.
    const AccountCase cases[] = {
        {"grant", {1}, "GG"},
        {"grant twice", {1, 1}, "GG"},
        {"deny", {0}, "DG"},
        {"deny twice", {0, 0}, "DDG"},
        {"grant, then deny", {1, 0}, "DG"},
        {"deny, then grant", {0, 1}, "GG"},
    };
    const std::string name = CurrentUserName();
    for (const AccountCase& c : cases) {
        TPermissionList list;
        for (int grant : c.Grants)
            EXPECT_EQ(list.AddAccount(name.c_str(), TPermissionList::AddedMask, grant, 0), 1)
                << c.What;
        EXPECT_EQ(PermissionKinds(list), c.Kinds) << c.What;
        for (const TPermissionList::TAccessEntry& entry : list.GetEntries()) {
            if (entry.Mask != TPermissionList::EveryoneMask) {
                EXPECT_EQ(entry.Mask, TPermissionList::AddedMask) << c.What;
            }
        }
    }
}

TEST_F(PermissionList, AccountsAreWrittenByTheirAccountTextAndReadBackByName)
{
    SetFileVersion("A8.10a");
    const std::string account = CurrentUserAccount();
    TPermissionList list;
    ASSERT_EQ(list.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0), 1);
    const Bytes record =
        Concat({NullPointer, Word32(2), PermissionEntry(1, account), PermissionEntry(0, Everyone),
                PermissionIds({}), PermissionIds({}), PermissionIds({}), PermissionIds({})});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << list; })), Hex(Concat({Prefix, record})));

    // Read back in any letter case; denied entries come back in front.
    std::string upper = account;
    // toupper is undefined for negative values, which a plain char can hold for letters outside
    // ASCII, hence the cast.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Reading does not replace entries as AddAccount does. The same account is granted and then
    // denied here, and both entries stay: the denial in front, then Everyone, then the grant.
    std::unique_ptr<TPermissionList> read =
        Read(Concat({NullPointer, Word32(2), PermissionEntry(0, upper), PermissionEntry(1, account),
                     PermissionIds({}), PermissionIds({}), PermissionIds({}), PermissionIds({})}));
    EXPECT_EQ(PermissionKinds(*read), "DGG");
    EXPECT_FALSE(*read == list);
    TPermissionList denied;
    denied.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0);
    EXPECT_TRUE(*Read(record) == denied);
}

TEST_F(PermissionList, AssignmentCopiesEverythingButTheQuietFlag)
{
    SetFileVersion("A8.10a");
    std::unique_ptr<TPermissionList> source =
        Read(Concat({NullPointer, Word32(0), PermissionIds({1}), PermissionIds({2}),
                     PermissionIds({}), PermissionIds({3})}));
    TPermissionList target;
    // A new list is quiet, so clearing the flag first gives the target a value that a copied flag
    // would overwrite.
    target.SetQuiet(0);
    EXPECT_FALSE(target == *source);
    target = *source;
    EXPECT_TRUE(target == *source);
    EXPECT_FALSE(target.IsQuiet());
    // Self-assignment must leave the list whole; an operator= that released its own data before
    // copying would lose it here.
    const TPermissionList& same = target;
    target = same;
    EXPECT_TRUE(target == *source);
    EXPECT_TRUE(TPermissionList() == TPermissionList());
}

// Merge puts the other list's entries in front of the list's own and joins
// the id sets; the other list stays as it was.
TEST_F(PermissionList, MergePutsTheOtherEntriesFirstAndJoinsTheIdSets)
{
    SetFileVersion("A8.10a");
    std::unique_ptr<TPermissionList> copied =
        Read(Concat({NullPointer, Word32(0), PermissionIds({1}), PermissionIds({}),
                     PermissionIds({7}), PermissionIds({})}));
    ASSERT_EQ(copied->AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0), 1);
    std::unique_ptr<TPermissionList> own =
        Read(Concat({NullPointer, Word32(0), PermissionIds({2}), PermissionIds({3}),
                     PermissionIds({}), PermissionIds({8})}));
    ASSERT_EQ(PermissionKinds(*own), "G");
    // Kept as a copy because Merge moves this entry from index 0 to index 2.
    const std::vector<BYTE> ownSid = own->GetEntries()[0].Sid;

    EXPECT_TRUE(own->Merge(*copied));
    // D and G come from the copied list, the last G is the list's own. Both G entries are
    // Everyone: a merge does not fold equal accounts together.
    EXPECT_EQ(PermissionKinds(*own), "DGG");
    EXPECT_EQ(own->GetEntries()[0].Sid, copied->GetEntries()[0].Sid);
    EXPECT_EQ(own->GetEntries()[2].Sid, ownSid);
    EXPECT_EQ(own->GetGrantedUsers(), (std::set<std::uint32_t>{1, 2}));
    EXPECT_EQ(own->GetDeniedUsers(), std::set<std::uint32_t>{3});
    EXPECT_EQ(own->GetGrantedGroups(), std::set<std::int32_t>{7});
    EXPECT_EQ(own->GetDeniedGroups(), std::set<std::int32_t>{8});
    EXPECT_EQ(PermissionKinds(*copied), "DG");
}

// The size of a list's access list, as the system reports it.
DWORD AccessListSize(const TPermissionList& list)
{
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    EXPECT_TRUE(
        GetSecurityDescriptorDacl(list.GetSecurityDescriptor(), &present, &acl, &defaulted));
    EXPECT_TRUE(present);
    if (acl == nullptr)
        return 0;
    ACL_SIZE_INFORMATION size = {};
    EXPECT_TRUE(GetAclInformation(acl, &size, sizeof size, AclSizeInformation));
    return size.AclBytesInUse + size.AclBytesFree;
}

// A new access list has room for the Everyone entry only; each added entry
// grows it by the SID and 8 bytes; a replacement by the SID less 4.
TEST_F(PermissionList, AccessListsGrowByEachEntryTheSystemAdds)
{
    TPermissionList list;
    // 8 bytes of ACL header, 8 bytes of entry header and mask, and the 12-byte Everyone SID.
    EXPECT_EQ(AccessListSize(list), 28u);
    EXPECT_TRUE(IsValidSecurityDescriptor(list.GetSecurityDescriptor()));
    ASSERT_EQ(list.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 1, 0), 1);
    const DWORD sidLength = static_cast<DWORD>(list.GetEntries()[1].Sid.size());
    EXPECT_EQ(AccessListSize(list), 28 + sidLength + 8);
    ASSERT_EQ(list.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0), 1);
    // With a 28-byte user SID the size goes from 28 to 64 on the grant, then to 88 when the denial
    // replaces it. The size does not fall back, although the number of entries stays at two.
    EXPECT_EQ(AccessListSize(list), 28 + sidLength + 8 + sidLength - 4);
    EXPECT_EQ(PermissionKinds(list), "DG");
    ASSERT_EQ(list.AddAccount("BUILTIN\\Administrators", TPermissionList::AddedMask, 1, 0), 1);
    EXPECT_EQ(PermissionKinds(list), "DGG");
    TPermissionList copy;
    copy = list;
    EXPECT_EQ(AccessListSize(copy), AccessListSize(list));
    EXPECT_EQ(copy.GetObjectSecurity(), nullptr);
}

// The DACL of a list's object security; whether it keeps one is the
// system's affair (Wine's keeps none): null then.
struct ObjectSecurityDacl {
    // Acl points into this buffer, so the two must stay together. A move keeps the pointer good; a
    // copy would still point into the original's bytes.
    std::vector<BYTE> Relative;
    PACL Acl = nullptr;
};

ObjectSecurityDacl DaclOfObjectSecurity(const TPermissionList& list)
{
    ObjectSecurityDacl dacl;
    DWORD needed = 0;
    // Called with no buffer just to learn the size. It is expected to fail, so its result is not
    // checked.
    GetPrivateObjectSecurity(list.GetObjectSecurity(), DACL_SECURITY_INFORMATION, nullptr, 0,
                             &needed);
    dacl.Relative.resize(needed);
    EXPECT_TRUE(GetPrivateObjectSecurity(list.GetObjectSecurity(), DACL_SECURITY_INFORMATION,
                                         dacl.Relative.data(), needed, &needed));
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    EXPECT_TRUE(GetSecurityDescriptorDacl(dacl.Relative.data(), &present, &dacl.Acl, &defaulted));
    if (!present)
        dacl.Acl = nullptr;
    return dacl;
}

// A merge rewrites the object security made at construction from the
// merged descriptor, and reloading the list from it gives back what it
// holds. After an assignment there is no object security: the merge still
// merges the entries and there is nothing to reload.
TEST_F(PermissionList, MergeUpdatesTheObjectSecurityAndReloadReadsIt)
{
    MessageBoxRecorder boxes;
    TPermissionList list;
    // With quiet off, a message box would be shown and recorded, which gives the empty check on
    // boxes its meaning.
    list.SetQuiet(0);
    ASSERT_NE(list.GetObjectSecurity(), nullptr);
    TPermissionList other;
    ASSERT_EQ(other.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0), 1);
    EXPECT_EQ(list.Merge(other), 1);
    EXPECT_EQ(PermissionKinds(list), "DGG");
    ASSERT_NE(list.GetObjectSecurity(), nullptr);
    const ObjectSecurityDacl dacl = DaclOfObjectSecurity(list);
    if (dacl.Acl != nullptr) {
        EXPECT_EQ(dacl.Acl->AceCount, 3);
    }

    EXPECT_EQ(list.ReloadFromObjectSecurity(), 1);
    // Reloading replaces the entries instead of adding to them: 3 when the system kept the DACL,
    // otherwise none, not even Everyone.
    EXPECT_EQ(list.GetAccountCount(), dacl.Acl != nullptr ? 3 : 0);
    EXPECT_TRUE(IsValidSecurityDescriptor(list.GetSecurityDescriptor()));
    EXPECT_EQ(list.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0), 1);
    // The reloaded denial is not replaced by a second one, so DGG becomes DDGG. An emptied list
    // holds just the new D.
    EXPECT_EQ(PermissionKinds(list), dacl.Acl != nullptr ? "DDGG" : "D");
    EXPECT_TRUE(boxes.Calls().empty());

    TPermissionList assigned;
    assigned = other;
    EXPECT_EQ(assigned.GetObjectSecurity(), nullptr);
    EXPECT_EQ(assigned.ReloadFromObjectSecurity(), 0);
    EXPECT_EQ(assigned.Merge(other), 1);
    // Merge keeps the order inside each list and does not sort denials to the front, so DG merged
    // into DG reads DGDG.
    EXPECT_EQ(PermissionKinds(assigned), "DGDG");
}

} // namespace
