// Runtime user groups and the group manager: members, copies and equality,
// how groups are added, the user id counter, and both stream records.

#include "foundation/text/VantikStringW.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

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
    const Bytes record = NewRecord(
        "TLoginUserGroupManager",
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
    const auto read = Read<TLoginUserGroupManager>(NewRecord(
        "TLoginUserGroupManager",
        Concat({Word32(0), Word32(4), NullPointer, GroupRecord(0, WidePointer(L""), {}),
                WidePointer(L"Ops"), GroupRecord(2, WidePointer(L"B"), {})})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetGroupCount(), 2);
    EXPECT_NE(read->FindGroupById(2), nullptr);

    // A new group takes the lowest id from the group count on that no group
    // read holds.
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

// A counter read at the largest id wraps rather than overflowing.
TEST_F(LoginUserGroupStream, CounterAtTheLargestIdWraps)
{
    const auto read = Read<TLoginUserGroupManager>(
        NewRecord("TLoginUserGroupManager", Concat({Word32(0x7FFFFFFFU), Word32(0)})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->NextUserId(), std::numeric_limits<std::int32_t>::min());
}

} // namespace
