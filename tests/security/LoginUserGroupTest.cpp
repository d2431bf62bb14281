// Runtime user groups and the group manager: members, copies and equality,
// how groups are added, the user id counter, and both stream records.

#include "foundation/text/VantikStringW.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

TLoginUser UserWithId(std::int32_t id)
{
    TLoginUser user;
    user.SetId(id);
    return user;
}

std::unique_ptr<TLoginUserGroup> Group(std::int32_t id, const wchar_t* name,
                                       std::initializer_list<std::int32_t> members)
{
    auto group = std::make_unique<TLoginUserGroup>(id);
    group->SetName(name);
    for (const std::int32_t member : members) {
        const TLoginUser user = UserWithId(member);
        group->AddMember(&user);
    }
    return group;
}

std::wstring NameOf(const TLoginUserGroup& group)
{
    return group.GetName() != nullptr ? group.GetName() : L"(none)";
}

TEST(LoginUserGroup, NewAndStreamBuiltGroups)
{
    const TLoginUserGroup group(TLoginUserGroup::NewId);
    EXPECT_EQ(group.GetId(), -1);
    EXPECT_EQ(NameOf(group), L"");
    EXPECT_EQ(group.GetMemberCount(), 0);
    EXPECT_EQ(group.IsA(), 11074);
    EXPECT_STREQ(group.NameOf(), "TLoginUserGroup");

    const TLoginUserGroup built{owl::streamableInit};
    EXPECT_EQ(built.GetName(), nullptr);
    // Groups are not hashed by their contents.
    EXPECT_EQ(group.HashValue(), 0);
    EXPECT_EQ(Group(3, L"Ops", {1, 2})->HashValue(), 0);
}

TEST(LoginUserGroup, MembersAreIdsHeldOnce)
{
    const TLoginUser seven = UserWithId(7);
    const TLoginUser three = UserWithId(3);
    TLoginUserGroup group(1);
    group.AddMember(&seven);
    group.AddMember(&three);
    group.AddMember(&seven);
    group.AddMember(nullptr);
    EXPECT_EQ(group.GetMembers(), (std::set<std::int32_t>{3, 7}));
    EXPECT_TRUE(group.HasMember(&seven));
    EXPECT_FALSE(group.HasMember(nullptr));

    const TLoginUser absent = UserWithId(9);
    group.RemoveMember(&absent);
    group.RemoveMember(nullptr);
    EXPECT_EQ(group.GetMemberCount(), 2);
    // Membership follows the id, not the user object.
    const TLoginUser alsoSeven = UserWithId(7);
    group.RemoveMember(&alsoSeven);
    EXPECT_FALSE(group.HasMember(&seven));
    group.ClearMembers();
    EXPECT_EQ(group.GetMemberCount(), 0);
}

TEST(LoginUserGroup, CopiesAndEquality)
{
    const auto original = Group(2, L"Ops", {3, 5});

    const TLoginUserGroup copy(*original);
    EXPECT_TRUE(copy.IsEqual(*original));
    EXPECT_NE(copy.GetName(), original->GetName());

    TLoginUserGroup assigned{owl::streamableInit};
    assigned = *original;
    EXPECT_TRUE(assigned.IsEqual(*original));
    EXPECT_EQ(NameOf(assigned), L"Ops");

    const struct {
        const char* Field;
        std::unique_ptr<TLoginUserGroup> Other;
    } differing[] = {
        {"id", Group(3, L"Ops", {3, 5})},
        {"name", Group(2, L"ops", {3, 5})},
        {"members", Group(2, L"Ops", {3})},
    };
    for (const auto& c : differing)
        EXPECT_FALSE(c.Other->IsEqual(*original)) << c.Field;
    EXPECT_FALSE(original->IsEqual(TVantikStringW(L"Ops")));

    // A group without a name equals only another without one, and copies of
    // it have an empty one.
    const TLoginUserGroup unnamed{owl::streamableInit};
    const TLoginUserGroup emptyNamed(TLoginUserGroup::NewId);
    EXPECT_TRUE(unnamed.IsEqual(TLoginUserGroup{owl::streamableInit}));
    EXPECT_FALSE(unnamed.IsEqual(emptyNamed));
    EXPECT_FALSE(emptyNamed.IsEqual(unnamed));
    EXPECT_TRUE(TLoginUserGroup(unnamed).IsEqual(emptyNamed));
}

TEST(LoginUserGroupManager, UserIdsCountOnFromOne)
{
    TLoginUserGroupManager manager;
    EXPECT_EQ(manager.NextUserId(), 1);
    EXPECT_EQ(manager.NextUserId(), 2);
    EXPECT_EQ(manager.GetUserIdCounter(), 2);
}

TEST(LoginUserGroupManager, TheFirstGroupBringsTheReservedGroup)
{
    TLoginUserGroupManager manager;
    auto first = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
    ASSERT_TRUE(manager.AddGroup(first.get()));
    TLoginUserGroup* added = first.release();
    EXPECT_EQ(added->GetId(), 1);
    EXPECT_EQ(manager.GetGroupCount(), 2);
    EXPECT_EQ(manager.FindGroupById(1), added);
    const TLoginUserGroup* reserved = manager.FindGroupById(TLoginUserGroup::ReservedId);
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(NameOf(*reserved), L"");

    auto second = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
    ASSERT_TRUE(manager.AddGroup(second.get()));
    EXPECT_EQ(second.release()->GetId(), 2);

    // A group of another id, or a second reserved group, stays the caller's.
    for (const std::int32_t id : {5, 0}) {
        TLoginUserGroup other(id);
        EXPECT_FALSE(manager.AddGroup(&other)) << id;
    }
    EXPECT_FALSE(manager.AddGroup(nullptr));
    EXPECT_EQ(manager.GetGroupCount(), 3);
    EXPECT_EQ(manager.FindGroupById(5), nullptr);
}

TEST(LoginUserGroupManager, TheReservedGroupComesFirstWhenMissing)
{
    TLoginUserGroupManager manager;
    TLoginUserGroup other(5);
    EXPECT_FALSE(manager.AddGroup(&other));
    EXPECT_EQ(manager.GetGroupCount(), 1);
    EXPECT_NE(manager.FindGroupById(0), nullptr);

    TLoginUserGroupManager empty;
    auto reserved = Group(0, L"All", {4});
    ASSERT_TRUE(empty.AddGroup(reserved.get()));
    EXPECT_EQ(empty.FindGroupById(0), reserved.release());
    EXPECT_EQ(empty.GetGroupCount(), 1);
}

//
// Users of the runtime options, groups by name, and the walks
//

// Runtime users of the given ids, each named by its id and the tag.
void AddUsers(TRunTimeSetup& setup, const wchar_t* tag, std::initializer_list<std::int32_t> ids)
{
    for (const std::int32_t id : ids) {
        auto user = std::make_unique<TLoginUser>();
        user->SetId(id);
        user->SetName((tag + std::to_wstring(id)).c_str());
        setup.AllowedUsers.push_back(std::move(user));
    }
}

std::wstring UserName(const TLoginUser* user) { return user ? user->GetNameText() : L"(none)"; }

// The names of the users a member walk yields.
std::vector<std::wstring> MemberWalk(TLoginUserGroup& group)
{
    std::vector<std::wstring> names;
    for (TLoginUser* user = group.FirstMember(); user != nullptr; user = group.NextMember())
        names.push_back(user->GetNameText());
    return names;
}

// The ids of the groups a group walk yields.
std::vector<std::int32_t> GroupWalk(TLoginUserGroupManager& manager)
{
    std::vector<std::int32_t> ids;
    for (TLoginUserGroup* group = manager.FirstGroup(); group != nullptr;
         group = manager.NextGroup())
        ids.push_back(group->GetId());
    return ids;
}

// The ids of the manager's groups in list order: the walk, and the reserved
// group it passed over in first place.
std::vector<std::int32_t> GroupIds(TLoginUserGroupManager& manager)
{
    std::vector<std::int32_t> ids = GroupWalk(manager);
    if (static_cast<int>(ids.size()) < manager.GetGroupCount())
        ids.insert(ids.begin(), TLoginUserGroup::ReservedId);
    return ids;
}

// A project whose runtime options hold users 3 and 5, and runtime options of
// the settings sheet's that hold users 5, 7 and 5 again.
class RuntimeUsers : public testing::Test {
  protected:
    RuntimeUsers()
    {
        AddUsers(*Project.RunTimeSetup, L"P", {3, 5});
        AddUsers(Sheet, L"S", {5, 7});
        AddUsers(Sheet, L"T", {5});
    }

    TMMIProject Project;
    TRunTimeSetup Sheet;
    TLoginUserGroupManager& Manager = *GetLoginUserGroupManager();
};

TEST_F(RuntimeUsers, FindUserByIdSearchesTheBoundOptionsElseTheProjects)
{
    const struct {
        bool Bound;
        std::int32_t Id;
        const wchar_t* Found;
    } cases[] = {
        {false, 3, L"P3"}, {false, 5, L"P5"},    {false, 7, L"(none)"}, {true, 5, L"S5"},
        {true, 7, L"S7"},  {true, 3, L"(none)"}, {true, -1, L"(none)"}, {false, 0, L"(none)"},
    };
    for (const auto& c : cases) {
        Manager.SetRuntimeSetup(c.Bound ? &Sheet : nullptr);
        EXPECT_EQ(UserName(Manager.FindUserById(c.Id)), c.Found) << c.Bound << " " << c.Id;
    }
    Manager.SetRuntimeSetup(nullptr);
    EXPECT_EQ(UserName(Manager.FindUserById(3)), L"P3");

    // A manager of its own looks users up in the open project's options too.
    TLoginUserGroupManager detached;
    EXPECT_EQ(UserName(detached.FindUserById(5)), L"P5");
    // Without runtime options there is no user.
    Project.RunTimeSetup.reset();
    EXPECT_EQ(detached.FindUserById(5), nullptr);
    detached.SetRuntimeSetup(&Sheet);
    EXPECT_EQ(UserName(detached.FindUserById(7)), L"S7");
}

TEST(LoginUserGroupManager, WithoutAProjectThereAreNoUsers)
{
    TLoginUserGroupManager manager;
    EXPECT_EQ(manager.FindUserById(1), nullptr);
    TLoginUserGroup group(1);
    const TLoginUser one = UserWithId(1);
    group.AddMember(&one);
    EXPECT_EQ(group.FindMember(1), nullptr);
    EXPECT_EQ(group.FirstMember(), nullptr);
}

// Members are looked up through the project's manager. A member id that no
// user has is passed over, not the end of the walk: a user list loaded from
// a file can leave such ids in groups.
TEST_F(RuntimeUsers, MemberWalkYieldsEveryMemberThatIsAUser)
{
    const struct {
        std::initializer_list<std::int32_t> Members;
        std::vector<std::wstring> Walk;
    } cases[] = {
        {{}, {}},          {{3, 5}, {L"P3", L"P5"}}, {{2, 9, 4, 3}, {L"P3"}},
        {{4, 5}, {L"P5"}}, {{3, 4}, {L"P3"}},        {{4}, {}},
    };
    for (const auto& c : cases) {
        auto group = Group(1, L"G", c.Members);
        EXPECT_EQ(MemberWalk(*group), c.Walk) << c.Members.size();
        // The walk is over: it stays over until it starts again.
        EXPECT_EQ(group->NextMember(), nullptr);
        EXPECT_EQ(MemberWalk(*group), c.Walk);
    }

    // {2, 9, 4} where no user has 4: users 2 and 9.
    Manager.SetRuntimeSetup(&Sheet);
    AddUsers(Sheet, L"U", {2, 9});
    auto group = Group(1, L"G", {2, 9, 4});
    EXPECT_EQ(MemberWalk(*group), (std::vector<std::wstring>{L"U2", L"U9"}));
    Manager.SetRuntimeSetup(nullptr);
}

TEST_F(RuntimeUsers, FindMemberAnswersMembersOnly)
{
    auto group = Group(1, L"G", {5, 8});
    EXPECT_EQ(UserName(group->FindMember(5)), L"P5");
    // User 3 exists but is no member; member 8 is no user.
    EXPECT_EQ(group->FindMember(3), nullptr);
    EXPECT_EQ(group->FindMember(8), nullptr);
    // No walk started: nothing comes next.
    EXPECT_EQ(group->NextMember(), nullptr);

    // Members added and removed during a walk leave it sound.
    auto walked = Group(1, L"G", {3, 5});
    ASSERT_EQ(UserName(walked->FirstMember()), L"P3");
    const TLoginUser three = UserWithId(3);
    walked->RemoveMember(&three);
    EXPECT_EQ(UserName(walked->NextMember()), L"P5");
    EXPECT_EQ(walked->NextMember(), nullptr);
}

// A manager of the groups named, added in order as new groups.
std::unique_ptr<TLoginUserGroupManager> ManagerOf(std::initializer_list<const wchar_t*> names)
{
    auto manager = std::make_unique<TLoginUserGroupManager>();
    for (const wchar_t* name : names)
        EXPECT_TRUE(manager->AddGroup(Group(TLoginUserGroup::NewId, name, {1}).release()));
    return manager;
}

TEST(LoginUserGroupManager, FindGroupByNameComparesWithCase)
{
    const auto manager = ManagerOf({L"Ops", L"ops", L"Ops"});
    const struct {
        const wchar_t* Name;
        std::int32_t Id;
    } cases[] = {
        {L"Ops", 1}, {L"ops", 2}, {L"OPS", -2}, {L"Op", -2}, {L"Ops ", -2}, {L"", 0},
    };
    for (const auto& c : cases) {
        const TLoginUserGroup* found = manager->FindGroupByName(TVantikStringW(c.Name));
        EXPECT_EQ(found != nullptr ? found->GetId() : -2, c.Id) << std::wstring(c.Name);
    }
    EXPECT_EQ(TLoginUserGroupManager().FindGroupByName(TVantikStringW(L"")), nullptr);
}

TEST(LoginUserGroupManager, RemovingAndClearingGroups)
{
    struct Case {
        const char* What;
        std::function<std::unique_ptr<TLoginUserGroup>(TLoginUserGroupManager&)> Act;
        std::int32_t Taken;
        std::vector<std::int32_t> Left;
        std::vector<int> Members;
    };
    const auto name = [](const wchar_t* text) { return TVantikStringW(text); };
    const Case cases[] = {
        {"remove by id", [](auto& m) { return m.RemoveGroupById(2); }, 2, {0, 1, 3}, {0, 1, 1}},
        {"remove the reserved group",
         [](auto& m) { return m.RemoveGroupById(0); },
         0,
         {1, 2, 3},
         {1, 1, 1}},
        {"remove no group",
         [](auto& m) { return m.RemoveGroupById(7); },
         -2,
         {0, 1, 2, 3},
         {0, 1, 1, 1}},
        {"remove by name",
         [&](auto& m) { return m.RemoveGroupByName(name(L"b")); },
         2,
         {0, 1, 3},
         {0, 1, 1}},
        {"remove by a name of other case",
         [&](auto& m) { return m.RemoveGroupByName(name(L"B")); },
         -2,
         {0, 1, 2, 3},
         {0, 1, 1, 1}},
        {"clear by id",
         [](auto& m) {
             m.ClearMembersById(3);
             return nullptr;
         },
         -2,
         {0, 1, 2, 3},
         {0, 1, 1, 0}},
        {"clear by name",
         [&](auto& m) {
             m.ClearMembersByName(name(L"a"));
             return nullptr;
         },
         -2,
         {0, 1, 2, 3},
         {0, 0, 1, 1}},
        {"clear no group",
         [&](auto& m) {
             m.ClearMembersById(9);
             m.ClearMembersByName(name(L"z"));
             return nullptr;
         },
         -2,
         {0, 1, 2, 3},
         {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto manager = ManagerOf({L"a", L"b", L"c"});
        const std::unique_ptr<TLoginUserGroup> taken = c.Act(*manager);
        EXPECT_EQ(taken ? taken->GetId() : -2, c.Taken);
        EXPECT_EQ(GroupIds(*manager), c.Left);
        std::vector<int> members;
        for (const std::int32_t id : GroupIds(*manager))
            members.push_back(manager->FindGroupById(id)->GetMemberCount());
        EXPECT_EQ(members, c.Members);
    }
}

// Permission lists keep the ids of removed groups until they are next
// written, so a new group takes an id no group of the manager has held.
TEST(LoginUserGroupManager, NewGroupsNeverTakeAnIdHeldBefore)
{
    const auto manager = ManagerOf({L"a", L"b"});
    ASSERT_NE(manager->RemoveGroupById(2), nullptr);
    auto added = Group(TLoginUserGroup::NewId, L"c", {});
    ASSERT_TRUE(manager->AddGroup(added.get()));
    EXPECT_EQ(added.release()->GetId(), 3);

    // Groups deleted from the end keep their ids as well.
    manager->DeleteLastGroups(2);
    auto again = Group(TLoginUserGroup::NewId, L"d", {});
    ASSERT_TRUE(manager->AddGroup(again.get()));
    EXPECT_EQ(again.release()->GetId(), 4);
    EXPECT_EQ(GroupIds(*manager), (std::vector<std::int32_t>{0, 4}));
}

TEST(LoginUserGroupManager, GroupWalkPassesOverTheReservedGroupInFirstPlace)
{
    TLoginUserGroupManager empty;
    EXPECT_EQ(empty.FirstGroup(), nullptr);
    EXPECT_EQ(empty.NextGroup(), nullptr);

    const auto manager = ManagerOf({L"a", L"b"});
    EXPECT_EQ(GroupWalk(*manager), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(manager->NextGroup(), nullptr);
    EXPECT_EQ(GroupWalk(*manager), (std::vector<std::int32_t>{1, 2}));

    const auto reservedOnly = ManagerOf({});
    reservedOnly->AddGroup(nullptr);
    TLoginUserGroup other(5);
    reservedOnly->AddGroup(&other);
    EXPECT_EQ(reservedOnly->GetGroupCount(), 1);
    EXPECT_EQ(GroupWalk(*reservedOnly), std::vector<std::int32_t>{});

    // Once the reserved group stands further down, it is walked like any
    // other.
    ASSERT_NE(manager->RemoveGroupById(1), nullptr);
    auto reserved = manager->RemoveGroupById(0);
    ASSERT_NE(reserved, nullptr);
    ASSERT_TRUE(manager->AddGroup(reserved.release()));
    EXPECT_EQ(GroupWalk(*manager), (std::vector<std::int32_t>{2, 0}));
}

TEST(LoginUserGroupManager, DeleteLastGroups)
{
    const struct {
        int Count;
        std::vector<std::int32_t> Left;
    } cases[] = {
        {0, {0, 1, 2, 3}}, {-1, {0, 1, 2, 3}}, {1, {0, 1, 2}}, {3, {0}}, {4, {}}, {9, {}},
    };
    for (const auto& c : cases) {
        const auto manager = ManagerOf({L"a", L"b", L"c"});
        manager->DeleteLastGroups(c.Count);
        EXPECT_EQ(GroupIds(*manager), c.Left) << c.Count;
        EXPECT_EQ(manager->GetGroupCount(), static_cast<int>(c.Left.size()));
    }
}

//
// Stream records
//

Bytes GroupRecord(std::int32_t id, const Bytes& name, std::initializer_list<std::uint32_t> ids)
{
    Bytes data = Concat({Word32(static_cast<std::uint32_t>(id)), name,
                         Word32(static_cast<std::uint32_t>(ids.size()))});
    for (const std::uint32_t member : ids) {
        const Bytes word = Word32(member);
        data.insert(data.end(), word.begin(), word.end());
    }
    return NewRecord("TLoginUserGroup", data);
}

class LoginUserGroupStream : public CurrentFileVersionFixture {
  protected:
    template <class T>
    static std::unique_ptr<T> Read(const Bytes& record, bool good = true)
    {
        ReadingStream stream(Concat({Prefix, record}));
        T* object = nullptr;
        stream.Stream() >> object;
        EXPECT_EQ(stream.Stream().Good(), good);
        return std::unique_ptr<T>(object);
    }
};

TEST_F(LoginUserGroupStream, GroupRecordStoresMembersAscending)
{
    const auto group = Group(2, L"Ops", {7, 3, 5});
    const Bytes record = GroupRecord(2, WidePointer(L"Ops"), {3, 5, 7});
    const Bytes whole = Concat({Prefix, record});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TLoginUserGroup*>(group.get());
              })),
              Hex(whole));

    const auto read = Read<TLoginUserGroup>(record);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*group));
    ExpectEveryCutFails<TLoginUserGroup>(whole);
}

TEST_F(LoginUserGroupStream, GroupsReadTheirIdsIntoASet)
{
    const auto twice = Read<TLoginUserGroup>(GroupRecord(4, NullPointer, {5, 5, 2}));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->GetMembers(), (std::set<std::int32_t>{2, 5}));
    EXPECT_EQ(twice->GetName(), nullptr);

    // A count beyond the data fails before anything is read.
    Bytes huge = GroupRecord(4, NullPointer, {});
    const Bytes count = Word32(0x40000000U);
    std::copy(count.begin(), count.end(), huge.end() - 5);
    EXPECT_EQ(ReadDamagedPointer<TLoginUserGroup>(Concat({Prefix, huge})), nullptr);
}

TEST_F(LoginUserGroupStream, ManagerRecord)
{
    TLoginUserGroupManager empty;
    const Bytes emptyRecord = NewRecord("TLoginUserGroupManager", Concat({Word32(0), Word32(0)}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TLoginUserGroupManager*>(&empty);
              })),
              Hex(Concat({Prefix, emptyRecord})));

    TLoginUserGroupManager manager;
    for (int i = 0; i < 4; ++i)
        manager.NextUserId();
    auto ops = Group(TLoginUserGroup::NewId, L"Ops", {4});
    ASSERT_TRUE(manager.AddGroup(ops.release()));
    const Bytes record = NewRecord("TLoginUserGroupManager",
                                   Concat({
                                       Word32(4), // user id counter
                                       Word32(2), // groups, the reserved one counted
                                       GroupRecord(0, WidePointer(L""), {}),
                                       GroupRecord(1, WidePointer(L"Ops"), {4}),
                                   }));
    const Bytes whole = Concat({Prefix, record});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TLoginUserGroupManager*>(&manager);
              })),
              Hex(whole));

    const auto read = Read<TLoginUserGroupManager>(record);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetGroupCount(), 2);
    ASSERT_NE(read->FindGroupById(1), nullptr);
    EXPECT_TRUE(read->FindGroupById(1)->IsEqual(*manager.FindGroupById(1)));
    EXPECT_EQ(read->NextUserId(), 5);
    ExpectEveryCutFails<TLoginUserGroupManager>(whole);
}

TEST_F(LoginUserGroupStream, ManagerTakesOnlyGroups)
{
    // Null pointers and objects of another class are not taken.
    const auto read = Read<TLoginUserGroupManager>(
        NewRecord("TLoginUserGroupManager",
                  Concat({Word32(0), Word32(4), NullPointer, GroupRecord(0, WidePointer(L""), {}),
                          WidePointer(L"Ops"), GroupRecord(2, WidePointer(L"B"), {})})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetGroupCount(), 2);
    EXPECT_NE(read->FindGroupById(2), nullptr);

    // A new group takes an id above every id read.
    auto added = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
    ASSERT_TRUE(read->AddGroup(added.get()));
    EXPECT_EQ(added.release()->GetId(), 3);

    // A group owned twice, or a count beyond the data, fails the record.
    const Bytes shared = NewRecord(
        "TLoginUserGroupManager",
        Concat({Word32(0), Word32(2), GroupRecord(1, NullPointer, {}), BackReference(2)}));
    EXPECT_EQ(ReadDamagedPointer<TLoginUserGroupManager>(Concat({Prefix, shared})), nullptr);
    const Bytes huge =
        NewRecord("TLoginUserGroupManager", Concat({Word32(0), Word32(0x7FFFFFFFU)}));
    EXPECT_EQ(ReadDamagedPointer<TLoginUserGroupManager>(Concat({Prefix, huge})), nullptr);
}

// Ids read count as held, removed or not; only the largest id, which no
// group can follow, sends a new group back to the lowest free id from the
// group count on.
TEST_F(LoginUserGroupStream, NewGroupsFollowTheHighestIdRead)
{
    const struct {
        std::initializer_list<std::uint32_t> Ids;
        std::int32_t Removed;
        std::int32_t NewId;
    } cases[] = {
        {{0, 1, 2}, -1, 3},
        {{0, 5}, -1, 6},
        {{0, 7, 3}, 7, 8},
        {{5, 0}, -1, 6},
        {{0, 0x7FFFFFFFU, 2}, -1, 3},
        {{0, 0x7FFFFFFFU, 3, 4}, -1, 5},
        {{0, 0xFFFFFFFFU}, -1, 1},
    };
    for (const auto& c : cases) {
        Bytes groups;
        for (const std::uint32_t id : c.Ids) {
            const Bytes group = GroupRecord(static_cast<std::int32_t>(id), WidePointer(L""), {});
            groups.insert(groups.end(), group.begin(), group.end());
        }
        const auto read = Read<TLoginUserGroupManager>(NewRecord(
            "TLoginUserGroupManager",
            Concat({Word32(0), Word32(static_cast<std::uint32_t>(c.Ids.size())), groups})));
        ASSERT_NE(read, nullptr);
        if (c.Removed >= 0) {
            ASSERT_NE(read->RemoveGroupById(c.Removed), nullptr);
        }
        auto added = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
        ASSERT_TRUE(read->AddGroup(added.get()));
        EXPECT_EQ(added.release()->GetId(), c.NewId) << c.Ids.size() << " " << c.Removed;
    }
}

// Member and group counts beyond the data fail the record, read as signed or
// unsigned.
TEST_F(LoginUserGroupStream, HostileCounts)
{
    for (const std::uint32_t count : {0x80000000U, 0xFFFFFFFFU}) {
        SCOPED_TRACE(count);
        Bytes group = GroupRecord(4, NullPointer, {});
        const Bytes word = Word32(count);
        std::copy(word.begin(), word.end(), group.end() - 5);
        EXPECT_EQ(ReadDamagedPointer<TLoginUserGroup>(Concat({Prefix, group})), nullptr);
        const Bytes manager =
            NewRecord("TLoginUserGroupManager", Concat({Word32(0), Word32(count), NullPointer}));
        EXPECT_EQ(ReadDamagedPointer<TLoginUserGroupManager>(Concat({Prefix, manager})), nullptr);
    }
}

// A counter read at the largest id wraps rather than overflowing.
TEST_F(LoginUserGroupStream, CounterAtTheLargestIdWraps)
{
    const auto read = Read<TLoginUserGroupManager>(
        NewRecord("TLoginUserGroupManager", Concat({Word32(0x7FFFFFFFU), Word32(0)})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->NextUserId(), std::numeric_limits<std::int32_t>::min());
}

} // namespace
