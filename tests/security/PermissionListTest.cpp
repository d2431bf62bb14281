#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "security/PermissionList.h"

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

const std::string Everyone = "\\Everyone";

Bytes Entry(std::uint8_t kind, const std::string& name)
{
    return Concat({{kind}, StringBytes(name)});
}

Bytes Ids(std::initializer_list<std::uint32_t> ids)
{
    Bytes bytes = Word32(static_cast<std::uint32_t>(ids.size()));
    for (std::uint32_t id : ids)
        bytes = Concat({bytes, Word32(id)});
    return bytes;
}

// The one account every machine resolves: the user running the tests, as
// the account lookup names it.
std::string CurrentUserAccount()
{
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD computerSize = sizeof computer;
    char user[256] = {};
    DWORD userSize = sizeof user;
    GetComputerNameA(computer, &computerSize);
    GetUserNameA(user, &userSize);
    return std::string(computer) + "\\" + user;
}

class PermissionList : public FileVersionFixture {
  protected:
    // Reads the record into a list fresh from construction.
    std::unique_ptr<TPermissionList> Read(const Bytes& record, bool good = true)
    {
        ReadingStream stream(Concat({Prefix, record}));
        auto list = std::make_unique<TPermissionList>();
        stream.Stream() >> *list;
        EXPECT_EQ(stream.Stream().Good(), good);
        return list;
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
    bool deny = true;
    EXPECT_EQ(list.CheckAccess(0, 0, &deny), 0);
    EXPECT_TRUE(deny);
}

TEST_F(PermissionList, WritesEntriesByAccountTextThenTheIdSets)
{
    SetFileVersion("A8.10a");
    std::unique_ptr<TPermissionList> list =
        Read(Concat({NullPointer, Word32(0), Ids({7, 2}), Ids({9}), Ids({}), Ids({0xFFFFFFFF})}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *list; })),
              Hex(Concat({Prefix, NullPointer, Word32(1), Entry(0, Everyone), Ids({2, 7}), Ids({9}),
                          Ids({}), Ids({0xFFFFFFFF})})));
    EXPECT_EQ(list->HasRuntimeUsersOrGroups(), 1);
    EXPECT_EQ(list->GetDeniedGroups(), std::set<std::int32_t>{-1});
}

struct IdGateCase {
    const char* Version;
    bool IdsRead;
};

TEST_F(PermissionList, IdSetsAreReadFromA86aOn)
{
    const IdGateCase cases[] = {{"A8.5z", false}, {"A8.6a", true}, {"A8.10a", true}};
    for (const IdGateCase& c : cases) {
        SetFileVersion(c.Version);
        const Bytes entries = Concat({NullPointer, Word32(1), Entry(0, Everyone)});
        std::unique_ptr<TPermissionList> list =
            Read(c.IdsRead ? Concat({entries, Ids({4}), Ids({}), Ids({}), Ids({})}) : entries);
        EXPECT_EQ(list->HasRuntimeUsersOrGroups(), c.IdsRead ? 1 : 0) << c.Version;
        EXPECT_EQ(list->GetAccountCount(), 1) << c.Version;
    }
}

TEST_F(PermissionList, EveryoneInAnyCaseIsTheListsOwnEntry)
{
    SetFileVersion("A8.10a");
    std::unique_ptr<TPermissionList> list =
        Read(Concat({NullPointer, Word32(2), Entry(0, "EVERYONE"), Entry(1, "EveryOne"), Ids({}),
                     Ids({}), Ids({}), Ids({})}));
    EXPECT_EQ(list->GetAccountCount(), 1);
    EXPECT_EQ(list->GetEntries()[0].Mask, TPermissionList::EveryoneMask);
}

// Names that no lookup resolves are dropped without a message; the rest of
// the record is read.
TEST_F(PermissionList, UnresolvableAndOverlongNamesAreDropped)
{
    MessageBoxRecorder boxes;
    SetFileVersion("A8.10a");
    std::unique_ptr<TPermissionList> list =
        Read(Concat({NullPointer, Word32(2), Entry(0, "no such account here"),
                     Entry(0, std::string(300, 'x')), Ids({5}), Ids({}), Ids({}), Ids({})}));
    EXPECT_EQ(list->GetAccountCount(), 1);
    EXPECT_EQ(list->GetGrantedUsers(), std::set<std::uint32_t>{5});
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(PermissionList, CorruptCountsFailTheStreamWithoutHugeAllocations)
{
    SetFileVersion("A8.10a");
    Read(Concat({NullPointer, Word32(0x7FFFFFFF), Entry(0, Everyone)}), false);
    Read(Concat({NullPointer, Word32(1), {0x00}, Word32(0xFFFFFFF0)}), false);
    Read(Concat({NullPointer, Word32(0), Word32(0x40000000), Word32(1)}), false);
    // A negative count holds no ids.
    std::unique_ptr<TPermissionList> list =
        Read(Concat({NullPointer, Word32(0), Word32(0xFFFFFFFF), Ids({}), Ids({}), Ids({})}));
    EXPECT_EQ(list->HasRuntimeUsersOrGroups(), 0);
}

struct AccountCase {
    const char* What;
    std::vector<int> Grants; // 1 grant, 0 deny, in order
    const char* Kinds;
};

// Everyone stays first among the granted entries; a denied account goes
// in front and a granted one at the end.
TEST_F(PermissionList, AddingAnAccountPlacesAndReplacesEntries)
{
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
    const Bytes record = Concat({NullPointer, Word32(2), Entry(1, account), Entry(0, Everyone),
                                 Ids({}), Ids({}), Ids({}), Ids({})});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << list; })), Hex(Concat({Prefix, record})));

    // Read back in any letter case; denied entries come back in front.
    std::string upper = account;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::unique_ptr<TPermissionList> read =
        Read(Concat({NullPointer, Word32(2), Entry(0, upper), Entry(1, account), Ids({}), Ids({}),
                     Ids({}), Ids({})}));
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
        Read(Concat({NullPointer, Word32(0), Ids({1}), Ids({2}), Ids({}), Ids({3})}));
    TPermissionList target;
    target.SetQuiet(0);
    EXPECT_FALSE(target == *source);
    target = *source;
    EXPECT_TRUE(target == *source);
    EXPECT_FALSE(target.IsQuiet());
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
        Read(Concat({NullPointer, Word32(0), Ids({1}), Ids({}), Ids({7}), Ids({})}));
    ASSERT_EQ(copied->AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0), 1);
    std::unique_ptr<TPermissionList> own =
        Read(Concat({NullPointer, Word32(0), Ids({2}), Ids({3}), Ids({}), Ids({8})}));
    ASSERT_EQ(PermissionKinds(*own), "G");
    const std::vector<BYTE> ownSid = own->GetEntries()[0].Sid;

    EXPECT_TRUE(own->Merge(*copied));
    EXPECT_EQ(PermissionKinds(*own), "DGG");
    EXPECT_EQ(own->GetEntries()[0].Sid, copied->GetEntries()[0].Sid);
    EXPECT_EQ(own->GetEntries()[2].Sid, ownSid);
    EXPECT_EQ(own->GetGrantedUsers(), (std::set<std::uint32_t>{1, 2}));
    EXPECT_EQ(own->GetDeniedUsers(), std::set<std::uint32_t>{3});
    EXPECT_EQ(own->GetGrantedGroups(), std::set<std::int32_t>{7});
    EXPECT_EQ(own->GetDeniedGroups(), std::set<std::int32_t>{8});
    EXPECT_EQ(PermissionKinds(*copied), "DG");
}

} // namespace
