// Permission lists over a table of accounts on the computer "PLANT7": how
// names are completed and resolved, the entries of grants and denies, the
// record read and written, accounts that cannot be resolved, merges,
// copies, the configured-users text and the error boxes.

#include "foundation/system/ApplicationName.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "owl/Except.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"

#include "PermissionRecordTesting.h"
#include "support/AccountTableTesting.h"
#include "support/FailingObjectSecurity.h"
#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/PermissionKinds.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;
using daskel::detail::AnsiToWide;

namespace {

const Bytes NoIds =
    Concat({PermissionIds({}), PermissionIds({}), PermissionIds({}), PermissionIds({})});

// The entries as "G:SID-tail/mask" texts, e.g. the last sub-authority.
std::vector<std::string> Described(const TPermissionList& list)
{
    std::vector<std::string> described;
    for (const TPermissionList::TAccessEntry& entry : list.GetEntries()) {
        const std::vector<BYTE>& sid = entry.Sid;
        const DWORD last =
            sid.size() >= 4 ? *reinterpret_cast<const DWORD*>(&sid[sid.size() - 4]) : 0;
        char text[64];
        std::snprintf(text, sizeof text, "%c%lu/%lx",
                      entry.Kind == TPermissionList::Denied ? 'D' : 'G', last, entry.Mask);
        described.push_back(text);
    }
    return described;
}

class PermissionAccounts : public CurrentFileVersionFixture {
  protected:
    std::unique_ptr<TPermissionList> Read(const Bytes& record, bool good = true)
    {
        return ReadPermissionRecord(Prefix, record, good);
    }

    static Bytes Write(const TPermissionList& list)
    {
        return Written([&](owl::opstream& os) { os << list; });
    }

    void AddUser(std::int32_t id, const wchar_t* name)
    {
        auto user = std::make_unique<TLoginUser>();
        user->SetId(id);
        user->SetName(name);
        Project.RunTimeSetup->AllowedUsers.push_back(std::move(user));
    }

    // The reserved group, then groups 1, 2 ... with these names and members.
    void AddGroup(const wchar_t* name, std::initializer_list<std::int32_t> members)
    {
        auto group = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
        group->SetName(name);
        for (std::int32_t id : members)
            for (const auto& user : Project.RunTimeSetup->AllowedUsers)
                if (user->GetId() == id)
                    group->AddMember(user.get());
        ASSERT_TRUE(GetLoginUserGroupManager()->AddGroup(group.release()));
    }

    AccountTable Accounts;
};

struct FullTextCase {
    const wchar_t* Domain; // null: local mode
    const wchar_t* Name;
    const wchar_t* FullText;
};

// Local mode completes a bare name by the computer's name, domain mode by
// the domain; a name with a backslash is looked up as written.
TEST_F(PermissionAccounts, NamesAreCompletedByTheComputerOrTheDomain)
{
    const FullTextCase cases[] = {
        {nullptr, L"alice", L"PLANT7\\alice"},
        {L"", L"alice", L"PLANT7\\alice"},
        {nullptr, L"builtin\\administrators", L"builtin\\administrators"},
        {nullptr, L"nt authority\\system", L"nt authority\\system"},
        {nullptr, L"plant7\\carl", L"plant7\\carl"},
        {nullptr, L"\\everyone", L"\\everyone"},
        {nullptr, L"plantnet\\operators", L"plantnet\\operators"},
        {L"PLANTNET", L"operators", L"PLANTNET\\operators"},
        {L"PLANTNET", L"builtin\\administrators", L"builtin\\administrators"},
    };
    for (const FullTextCase& c : cases) {
        TPermissionList list;
        if (c.Domain != nullptr)
            list.SetDomain(c.Domain);
        const std::size_t before = Accounts.AskedNames().size();
        EXPECT_EQ(list.AddAccount(c.Name, TPermissionList::AddedMask, 0, 1), 1) << c.FullText;
        ASSERT_EQ(Accounts.AskedNames().size(), before + 1);
        EXPECT_EQ(Accounts.AskedNames().back(), c.FullText);
        EXPECT_EQ(list.GetAccountCount(), 2) << c.FullText;
    }
}

struct GrantCase {
    const char* What;
    std::vector<std::pair<const char*, int>> Steps; // name, grant
    std::vector<std::string> Entries;
};

TEST_F(PermissionAccounts, GrantsAndDeniesPlaceAndReplaceEntries)
{
    const GrantCase cases[] = {
        {"grant", {{"alice", 1}}, {"G0/101fffff", "G1001/20"}},
        {"grant twice", {{"alice", 1}, {"alice", 1}}, {"G0/101fffff", "G1001/20"}},
        {"deny", {{"alice", 0}}, {"D1001/20", "G0/101fffff"}},
        {"deny twice", {{"alice", 0}, {"alice", 0}}, {"D1001/20", "D1001/20", "G0/101fffff"}},
        {"grant, then deny", {{"alice", 1}, {"alice", 0}}, {"D1001/20", "G0/101fffff"}},
        {"deny, then grant", {{"alice", 0}, {"alice", 1}}, {"G0/101fffff", "G1001/20"}},
        {"denied ones go first, granted ones last",
         {{"carl", 1}, {"alice", 0}, {"dora", 1}, {"builtin\\administrators", 0}},
         {"D544/20", "D1001/20", "G0/101fffff", "G1002/20", "G1003/20"}},
        {"a grant replaces the deny among others",
         {{"alice", 0}, {"carl", 0}, {"alice", 1}},
         {"D1002/20", "G0/101fffff", "G1001/20"}},
    };
    for (const GrantCase& c : cases) {
        TPermissionList list;
        for (const auto& [name, grant] : c.Steps)
            EXPECT_EQ(list.AddAccount(name, TPermissionList::AddedMask, grant, 0), 1) << c.What;
        EXPECT_EQ(Described(list), c.Entries) << c.What;
    }
}

TEST_F(PermissionAccounts, AppendOnlyAddsEveryTimeAndRemoveTakesTheFirstEntry)
{
    TPermissionList list;
    EXPECT_EQ(list.AddAccount("alice", TPermissionList::AddedMask, 1, 1), 1);
    EXPECT_EQ(list.AddAccount("alice", TPermissionList::AddedMask, 1, 1), 1);
    EXPECT_EQ(Described(list), (std::vector<std::string>{"G0/101fffff", "G1001/20", "G1001/20"}));
    EXPECT_EQ(list.RemoveAccount(L"alice"), 1);
    EXPECT_EQ(list.RemoveAccount("\\everyone"), 1);
    EXPECT_EQ(Described(list), std::vector<std::string>{"G1001/20"});

    MessageBoxRecorder boxes;
    list.SetQuiet(0);
    EXPECT_EQ(list.RemoveAccount("carl"), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Access past end of Security Descriptor");

    EXPECT_EQ(list.ClearAccounts(), 1);
    EXPECT_EQ(list.GetAccountCount(), 0);
    EXPECT_EQ(list.AddAccount("carl", TPermissionList::AddedMask, 0, 0), 1);
    EXPECT_EQ(Described(list), std::vector<std::string>{"D1002/20"});
}

TEST_F(PermissionAccounts, IsAccountGrantedMatchesGrantedAccountTextsButNotEveryone)
{
    TPermissionList list;
    list.AddAccount("alice", TPermissionList::AddedMask, 1, 0);
    list.AddAccount("carl", TPermissionList::AddedMask, 0, 0);
    const std::pair<const char*, int> cases[] = {
        {"PLANT7\\Alice", 1}, {"plant7\\ALICE", 1}, {"PLANT7\\Carl", 0},
        {"\\Everyone", 0},    {"PLANT7\\Dora", 0},
    };
    for (const auto& [text, granted] : cases)
        EXPECT_EQ(list.IsAccountGranted(text), granted) << text;
    EXPECT_EQ(list.IsAccountGranted(L"PLANT7\\alice"), 1);
}

// Denied entries are added to the front, so C-, D-, A+ comes back as D-, C-,
// Everyone, A+; every entry read gets mask 0x20.
TEST_F(PermissionAccounts, RecordEntriesAreAddedAgainDeniedOnesInFront)
{
    std::unique_ptr<TPermissionList> list = Read(
        Concat({NullPointer, Word32(3), PermissionEntry(1, "PLANT7\\Carl"),
                PermissionEntry(1, "PLANT7\\Dora"), PermissionEntry(0, "PLANT7\\Alice"), NoIds}));
    EXPECT_EQ(Described(*list),
              (std::vector<std::string>{"D1003/20", "D1002/20", "G0/101fffff", "G1001/20"}));
    EXPECT_EQ(Hex(Write(*list)),
              Hex(Concat({Prefix, NullPointer, Word32(4), PermissionEntry(1, "PLANT7\\Dora"),
                          PermissionEntry(1, "PLANT7\\Carl"), PermissionEntry(0, "\\Everyone"),
                          PermissionEntry(0, "PLANT7\\Alice"), NoIds})));
}

// The Everyone entry written as "\Everyone" is the list's own when granted,
// in any letter case; a denied one is a deny of its own.
TEST_F(PermissionAccounts, AGrantedEveryoneIsSkippedAndADeniedOneKept)
{
    std::unique_ptr<TPermissionList> granted =
        Read(Concat({NullPointer, Word32(2), PermissionEntry(0, "\\EVERYONE"),
                     PermissionEntry(0, "Everyone"), NoIds}));
    EXPECT_EQ(Described(*granted), std::vector<std::string>{"G0/101fffff"});
    std::unique_ptr<TPermissionList> domain = Read(
        Concat({WidePointer(L"PLANTNET"), Word32(1), PermissionEntry(0, "\\Everyone"), NoIds}));
    EXPECT_EQ(domain->GetAccountCount(), 1);
    std::unique_ptr<TPermissionList> denied =
        Read(Concat({NullPointer, Word32(1), PermissionEntry(1, "\\Everyone"), NoIds}));
    EXPECT_EQ(Described(*denied), (std::vector<std::string>{"D0/20", "G0/101fffff"}));
}

// Accounts of another computer or of a domain out of reach are written back
// after the entries as they were read, and count, copy, merge and compare.
TEST_F(PermissionAccounts, UnresolvedAccountsAreKeptThroughLoadAndSave)
{
    const Bytes record = Concat({NullPointer, Word32(4), PermissionEntry(1, "corp\\bob"),
                                 PermissionEntry(0, "\\Everyone"), PermissionEntry(0, "pc1\\alice"),
                                 PermissionEntry(0, "PLANT7\\Alice"), NoIds});
    MessageBoxRecorder boxes;
    std::unique_ptr<TPermissionList> list = Read(record);
    EXPECT_EQ(list->GetAccountCount(), 4);
    EXPECT_EQ(
        list->GetUnresolvedAccounts(),
        (std::vector<TPermissionList::TUnresolvedAccount>{{1, "corp\\bob"}, {0, "pc1\\alice"}}));
    const Bytes saved =
        Concat({NullPointer, Word32(4), PermissionEntry(0, "\\Everyone"),
                PermissionEntry(0, "PLANT7\\Alice"), PermissionEntry(1, "corp\\bob"),
                PermissionEntry(0, "pc1\\alice"), NoIds});
    EXPECT_EQ(Hex(Write(*list)), Hex(Concat({Prefix, saved})));
    // Read again, it writes the same bytes.
    EXPECT_EQ(Hex(Write(*Read(saved))), Hex(Concat({Prefix, saved})));
    EXPECT_TRUE(boxes.Calls().empty());

    TPermissionList copy;
    EXPECT_FALSE(copy == *list);
    copy = *list;
    EXPECT_TRUE(copy == *list);
    EXPECT_EQ(copy.GetAccountCount(), 4);
    copy.Merge(*list);
    EXPECT_EQ(copy.GetAccountCount(), 8);
    EXPECT_EQ(copy.GetUnresolvedAccounts().size(), 4u);
    EXPECT_FALSE(copy == *list);

    TVantikStringW text(16);
    list->GetConfiguredUsersText(text);
    EXPECT_STREQ(text.GetText(),
                 L"Granted:\n   PLANT7\\Alice\n   pc1\\alice\nDenied:\n   corp\\bob\n");
}

TEST_F(PermissionAccounts, MergingIntoACopyDoublesEveryEntryAndKeepsTheIds)
{
    AddUser(4, L"op4");
    TPermissionList list;
    list.AddAccount("alice", TPermissionList::AddedMask, 1, 0);
    list.AddAccount("carl", TPermissionList::AddedMask, 0, 0);
    list.AddRuntimeUser(Project.RunTimeSetup->AllowedUsers[0].get(), 1);
    TPermissionList copy;
    copy = list;
    EXPECT_EQ(copy.Merge(list), 1);
    EXPECT_EQ(Described(copy),
              (std::vector<std::string>{"D1002/20", "G0/101fffff", "G1001/20", "D1002/20",
                                        "G0/101fffff", "G1001/20"}));
    EXPECT_EQ(copy.GetGrantedUsers(), std::set<std::uint32_t>{4});
    EXPECT_EQ(list.GetAccountCount(), 3);
}

TEST_F(PermissionAccounts, ConfiguredUsersTextNamesAccountsUsersAndGroups)
{
    AddUser(1, L"Ann");
    AddUser(2, L"Ben");
    AddGroup(L"Shift A", {1});
    AddGroup(L"Shift B", {2});
    TPermissionList list;
    list.AddAccount("alice", TPermissionList::AddedMask, 1, 0);
    list.AddAccount("nt authority\\system", TPermissionList::AddedMask, 0, 0);
    list.AddAccount("\\everyone", TPermissionList::AddedMask, 0, 0);
    const auto& users = Project.RunTimeSetup->AllowedUsers;
    list.AddRuntimeUser(users[1].get(), 1);
    list.AddRuntimeUser(users[0].get(), 1);
    list.AddRuntimeUser(users[0].get(), 0);
    list.AddRuntimeGroup(GetLoginUserGroupManager()->FindGroupById(2), 1);
    list.AddRuntimeGroup(GetLoginUserGroupManager()->FindGroupById(1), 0);
    // Ids of no user or group are passed over.
    list.AddRuntimeGroup(nullptr, 1);
    TLoginUser stale;
    stale.SetId(77);
    list.AddRuntimeUser(&stale, 0);

    TVantikStringW text(16);
    list.GetConfiguredUsersText(text);
    const wchar_t* expected = L"Granted:\n   PLANT7\\Alice\n   Ann\n   Ben\n   Shift B\n"
                              L"Denied:\n   NT AUTHORITY\\SYSTEM\n   Ann\n   Shift A\n";
    EXPECT_STREQ(text.GetText(), expected);

    MessageBoxRecorder boxes;
    list.ShowConfiguredUsers();
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, expected);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Configured Users");
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_ICONMASK | MB_TYPEMASK), static_cast<UINT>(MB_OK));
}

// An entry that came from a descriptor has no text to fall back on: the
// text stays untouched, the box stays shut, and a save says so.
TEST_F(PermissionAccounts, AnAccountWithoutNameOrTextStopsTheTextAndIsLeftOutOfTheRecord)
{
    TPermissionList source;
    source.AddAccount("dora", TPermissionList::AddedMask, 1, 0);
    // Dora's SID no longer names an account.
    Accounts.Accounts.erase(Accounts.Accounts.begin() + 3);
    TPermissionList fromDescriptor(source.GetSecurityDescriptor());
    EXPECT_EQ(fromDescriptor.GetAccountCount(), 2);
    EXPECT_EQ(fromDescriptor.GetObjectSecurity(), nullptr);

    TVantikStringW text(16);
    text.Assign(L"before", 0);
    fromDescriptor.GetConfiguredUsersText(text);
    EXPECT_STREQ(text.GetText(), L"before");

    // The list Dora was added to still names her by the text she was
    // resolved from.
    source.GetConfiguredUsersText(text);
    EXPECT_STREQ(text.GetText(), L"Granted:\n   PLANT7\\dora\nDenied:\n");

    MessageBoxRecorder boxes;
    fromDescriptor.SetQuiet(0);
    fromDescriptor.ShowConfiguredUsers();
    EXPECT_EQ(
        Hex(Write(fromDescriptor)),
        Hex(Concat({Prefix, NullPointer, Word32(1), PermissionEntry(0, "\\Everyone"), NoIds})));
    std::vector<std::wstring> captions;
    for (const TMessageBoxCall& call : boxes.Calls())
        captions.push_back(call.Caption);
    EXPECT_EQ(captions,
              (std::vector<std::wstring>{L"LookupAccountSid failed", L"LookupAccountSid failed",
                                         AnsiToWide(ApplicationName())}));
    EXPECT_EQ(boxes.Calls().back().Text, L"Failed to save security information");
}

struct QuietCase {
    bool Quiet;
    std::size_t Boxes;
};

// Lookup failures are boxed under their step, with the error's code, only
// while the list is not quiet.
TEST_F(PermissionAccounts, LookupFailuresAreBoxedOnlyWhenNotQuiet)
{
    for (const QuietCase c : {QuietCase{true, 0}, QuietCase{false, 1}}) {
        MessageBoxRecorder boxes;
        TPermissionList list;
        list.SetQuiet(c.Quiet);
        EXPECT_EQ(list.AddAccount("nobody", TPermissionList::AddedMask, 1, 0), 0);
        EXPECT_EQ(list.GetAccountCount(), 1);
        ASSERT_EQ(boxes.Calls().size(), c.Boxes);
        if (c.Boxes != 0) {
            EXPECT_EQ(boxes.Calls()[0].Caption, L"LookupAccountName failed with code 0x00000534");
            EXPECT_EQ(boxes.Calls()[0].Owner, nullptr);
            EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, static_cast<UINT>(MB_OK));
        }
    }
}

// Writing drops ids of users and groups the project no longer has, from
// the list itself; no users or no groups empty both sets.
TEST_F(PermissionAccounts, WritingDropsIdsTheProjectNoLongerHas)
{
    AddUser(1, L"Ann");
    AddUser(3, L"Cy");
    AddGroup(L"G1", {});
    AddGroup(L"G2", {});
    std::unique_ptr<TPermissionList> list =
        Read(Concat({NullPointer, Word32(0), PermissionIds({1, 2, 3}), PermissionIds({2, 3}),
                     PermissionIds({0, 2, 5}), PermissionIds({1, 9})}));
    EXPECT_EQ(Hex(Write(*list)),
              Hex(Concat({Prefix, NullPointer, Word32(1), PermissionEntry(0, "\\Everyone"),
                          PermissionIds({1, 3}), PermissionIds({3}), PermissionIds({0, 2}),
                          PermissionIds({1})})));
    EXPECT_EQ(list->GetGrantedUsers(), (std::set<std::uint32_t>{1, 3}));
    EXPECT_EQ(list->GetDeniedGroups(), std::set<std::int32_t>{1});

    Project.RunTimeSetup->AllowedUsers.clear();
    EXPECT_EQ(Hex(Write(*list)),
              Hex(Concat({Prefix, NullPointer, Word32(1), PermissionEntry(0, "\\Everyone"),
                          PermissionIds({}), PermissionIds({}), PermissionIds({0, 2}),
                          PermissionIds({1})})));
}

TEST_F(PermissionAccounts, RuntimeUsersAreCollectedDirectlyAndThroughGroups)
{
    AddUser(2, L"Two");
    AddUser(4, L"Four");
    AddUser(9, L"Nine");
    AddGroup(L"G1", {9, 2});
    TPermissionList list;
    const auto& users = Project.RunTimeSetup->AllowedUsers;
    list.AddRuntimeUser(users[1].get(), 1);
    list.AddRuntimeGroup(GetLoginUserGroupManager()->FindGroupById(1), 1);
    list.AddRuntimeUser(users[2].get(), 0);
    std::vector<TLoginUser*> collected;
    list.CollectGrantedUsers(collected);
    EXPECT_EQ(collected,
              (std::vector<TLoginUser*>{users[1].get(), users[0].get(), users[2].get()}));
    // A member whose user went is passed over.
    Project.RunTimeSetup->AllowedUsers.erase(Project.RunTimeSetup->AllowedUsers.begin());
    collected.clear();
    list.CollectGrantedUsers(collected);
    EXPECT_EQ(collected.size(), 2u);

    EXPECT_EQ(list.IsRuntimeUserGranted(users[1].get()), 1); // Nine, through G1
    TLoginUser outsider;
    outsider.SetId(12);
    EXPECT_EQ(list.IsRuntimeUserGranted(&outsider), 0);
    list.ReplaceRuntimeUserId(9, 12);
    EXPECT_EQ(list.GetDeniedUsers(), std::set<std::uint32_t>{12});
    list.ReplaceRuntimeUserId(4, 12);
    EXPECT_EQ(list.GetGrantedUsers(), std::set<std::uint32_t>{12});
    EXPECT_EQ(list.IsRuntimeUserGranted(&outsider), 1);
}

// The record at every cut fails the stream cleanly; names of 261 bytes are
// skipped, lengths past the record and counts of 2^31 or -1 hold nothing.
TEST_F(PermissionAccounts, HostileRecordsFailCleanly)
{
    const Bytes record =
        Concat({WidePointer(L"PLANTNET"), Word32(2), PermissionEntry(1, "PLANT7\\Carl"),
                PermissionEntry(0, "corp\\bob"), PermissionIds({1}), PermissionIds({2}),
                PermissionIds({3}), PermissionIds({4})});
    for (std::size_t cut = 0; cut < record.size(); ++cut) {
        ReadingStream stream(Concat({Prefix, Bytes(record.begin(), record.begin() + cut)}));
        TPermissionList list;
        stream.Stream() >> list;
        EXPECT_FALSE(stream.Stream().Good()) << cut;
    }
    std::unique_ptr<TPermissionList> skipped =
        Read(Concat({NullPointer, Word32(2), PermissionEntry(0, std::string(261, 'a')),
                     PermissionEntry(0, "plant7\\alice"), NoIds}));
    EXPECT_EQ(Described(*skipped), (std::vector<std::string>{"G0/101fffff", "G1001/20"}));
    Read(Concat({NullPointer, Word32(1), Bytes{0}, Word32(0xFFFFFFFF), Bytes(8, 'a')}), false);
    Read(Concat({NullPointer, Word32(0x80000000), PermissionEntry(0, "plant7\\alice")}), false);
    Read(Concat({NullPointer, Word32(0xFFFFFFFF), PermissionEntry(0, "plant7\\alice")}), false);
    std::unique_ptr<TPermissionList> counts =
        Read(Concat({NullPointer, Word32(0), Word32(0x80000000), Word32(0xFFFFFFFF),
                     PermissionIds({}), PermissionIds({})}));
    EXPECT_EQ(counts->HasRuntimeUsersOrGroups(), 0);
}

// A list that cannot be constructed fails its owner's record without a
// box, on any thread.
TEST_F(PermissionAccounts, AListThatCannotBeConstructedFailsTheRecord)
{
    MessageBoxRecorder boxes;
    {
        const FailingObjectSecurity failing;
        EXPECT_THROW({ const TPermissionList list; }, owl::TXBase);
        ReadingStream stream(Concat({Prefix, NullPointer, Word32(0), NoIds}));
        EXPECT_EQ(ReadPermissionList(stream.Stream()), nullptr);
        EXPECT_FALSE(stream.Stream().Good());
    }
    EXPECT_TRUE(boxes.Calls().empty());

    ReadingStream good(
        Concat({Prefix, NullPointer, Word32(1), PermissionEntry(1, "plant7\\carl"), NoIds}));
    std::unique_ptr<TPermissionList> list = ReadPermissionList(good.Stream());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsQuiet());
    EXPECT_EQ(Described(*list), (std::vector<std::string>{"D1002/20", "G0/101fffff"}));
}

// The threads that load window files read their lists at the same time,
// each list made with the one process token: every list holds exactly its
// own record's entries, unresolved accounts and ids, and its object
// security.
// One read of many lists asks for each account once: each name (one that
// cannot be resolved as much as the others) and the computer's name that
// completes a bare one. The next read asks again, and so sees an account
// renamed meanwhile.
TEST_F(PermissionAccounts, AReadAsksForEachAccountOnceAndTheNextReadAgain)
{
    const Bytes record = Concat({NullPointer, Word32(4), PermissionEntry(0, "plant7\\alice"),
                                 PermissionEntry(1, "plant7\\carl"), PermissionEntry(0, "dora"),
                                 PermissionEntry(0, "corp\\bob"), NoIds});
    const auto readThree = [&] {
        ReadingStream stream(Concat({Prefix, record, record, record}));
        std::vector<std::vector<std::string>> lists;
        for (int n = 0; n < 3; ++n)
            lists.push_back(Described(*ReadPermissionList(stream.Stream())));
        EXPECT_TRUE(stream.Stream().Good());
        return lists;
    };
    const std::vector<std::wstring> once = {L"plant7\\alice", L"plant7\\carl", L"PLANT7\\dora",
                                            L"corp\\bob"};
    const std::vector<std::vector<std::string>> first = readThree();
    EXPECT_EQ(Accounts.AskedNames(), once);
    EXPECT_EQ(Accounts.ComputerNameCalls(), 1);
    EXPECT_EQ(first, std::vector<std::vector<std::string>>(3, first[0]));
    ASSERT_EQ(first[0].size(), 4u);

    // Carl is renamed: his old name no longer resolves.
    Accounts.Accounts[2].Name = L"Karl";
    const std::vector<std::vector<std::string>> second = readThree();
    std::vector<std::wstring> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Accounts.AskedNames(), twice);
    EXPECT_EQ(Accounts.ComputerNameCalls(), 2);
    EXPECT_EQ(second[2].size(), 3u);
}

// One write of many lists asks for each SID once; the next write asks
// again, and names an account by the name it has then.
TEST_F(PermissionAccounts, AWriteAsksForEachAccountOnceAndTheNextWriteAgain)
{
    TPermissionList list;
    ASSERT_EQ(list.AddAccount("alice", TPermissionList::AddedMask, 1, 0), 1);
    ASSERT_EQ(list.AddAccount("carl", TPermissionList::AddedMask, 0, 0), 1);
    // The record of the list with Alice's name as the table gives it.
    const auto record = [](const std::string& alice) {
        return Concat({NullPointer, Word32(3), PermissionEntry(1, "PLANT7\\Carl"),
                       PermissionEntry(0, "\\Everyone"), PermissionEntry(0, "PLANT7\\" + alice),
                       NoIds});
    };
    const auto writeThree = [&] {
        return Written([&](owl::opstream& os) { os << list << list << list; });
    };
    EXPECT_EQ(Hex(writeThree()),
              Hex(Concat({Prefix, record("Alice"), record("Alice"), record("Alice")})));
    EXPECT_EQ(Accounts.AskedSids(),
              (std::vector<std::vector<BYTE>>{CarlSid, EveryoneSid, AliceSid}));

    Accounts.Accounts[1].Name = L"Alicia";
    EXPECT_EQ(Hex(writeThree()),
              Hex(Concat({Prefix, record("Alicia"), record("Alicia"), record("Alicia")})));
    EXPECT_EQ(Accounts.AskedSids().size(), 6u);
}

TEST_F(PermissionAccounts, ListsAreReadOnManyThreadsAtOnce)
{
    constexpr std::uint32_t Threads = 8;
    constexpr std::uint32_t Records = 40;
    struct Outcome {
        bool Good = false;
        bool Quiet = true;
        bool ObjectSecurity = false;
        std::vector<std::string> Entries;
        std::vector<TPermissionList::TUnresolvedAccount> Unresolved;
        std::set<std::uint32_t> Users;
        std::set<std::int32_t> Groups;
    };
    // Thread t's record i denies Carl when i is odd, grants Alice, keeps
    // "pc<t>\op<i>" unresolved and names user 1000 t + i and group i.
    const auto record = [](std::uint32_t t, std::uint32_t i) {
        const std::string kept = "pc" + std::to_string(t) + "\\op" + std::to_string(i);
        return Concat({Prefix, NullPointer, Word32(3),
                       PermissionEntry(i % 2 == 1 ? 1 : 0, "plant7\\carl"),
                       PermissionEntry(0, "plant7\\alice"), PermissionEntry(1, kept),
                       PermissionIds({1000 * t + i}), PermissionIds({}), PermissionIds({i}),
                       PermissionIds({})});
    };
    std::vector<std::vector<Outcome>> outcomes(Threads, std::vector<Outcome>(Records));
    MessageBoxRecorder boxes;
    // The readers start together at a gate of the test's own: the library's
    // std::latch waits through its atomic wait, which without a native wait
    // on this platform can miss the wake-up and leave a reader asleep.
    std::mutex gate;
    std::condition_variable allArrived;
    std::uint32_t arrived = 0;
    std::vector<std::thread> readers;
    for (std::uint32_t t = 0; t < Threads; ++t)
        readers.emplace_back([&, t] {
            {
                std::unique_lock<std::mutex> lock(gate);
                if (++arrived == Threads)
                    allArrived.notify_all();
                allArrived.wait(lock, [&] { return arrived == Threads; });
            }
            for (std::uint32_t i = 0; i < Records; ++i) {
                ReadingStream stream(record(t, i));
                const std::unique_ptr<TPermissionList> list = ReadPermissionList(stream.Stream());
                Outcome& outcome = outcomes[t][i];
                outcome.Good = list != nullptr && stream.Stream().Good();
                if (list == nullptr)
                    continue;
                outcome.Quiet = list->IsQuiet();
                outcome.ObjectSecurity = list->GetObjectSecurity() != nullptr;
                outcome.Entries = Described(*list);
                outcome.Unresolved = list->GetUnresolvedAccounts();
                outcome.Users = list->GetGrantedUsers();
                outcome.Groups = list->GetGrantedGroups();
            }
        });
    for (std::thread& reader : readers)
        reader.join();

    for (std::uint32_t t = 0; t < Threads; ++t)
        for (std::uint32_t i = 0; i < Records; ++i) {
            SCOPED_TRACE("thread " + std::to_string(t) + ", record " + std::to_string(i));
            const Outcome& outcome = outcomes[t][i];
            EXPECT_TRUE(outcome.Good);
            EXPECT_FALSE(outcome.Quiet);
            EXPECT_TRUE(outcome.ObjectSecurity);
            EXPECT_EQ(outcome.Entries,
                      i % 2 == 1
                          ? (std::vector<std::string>{"D1002/20", "G0/101fffff", "G1001/20"})
                          : (std::vector<std::string>{"G0/101fffff", "G1002/20", "G1001/20"}));
            EXPECT_EQ(outcome.Unresolved,
                      (std::vector<TPermissionList::TUnresolvedAccount>{
                          {1, "pc" + std::to_string(t) + "\\op" + std::to_string(i)}}));
            EXPECT_EQ(outcome.Users, std::set<std::uint32_t>{1000 * t + i});
            EXPECT_EQ(outcome.Groups, std::set<std::int32_t>{static_cast<std::int32_t>(i)});
        }
    EXPECT_TRUE(boxes.Calls().empty());
}

} // namespace
