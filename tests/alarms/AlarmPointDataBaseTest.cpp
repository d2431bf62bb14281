// The alarm-point database as the project keeps it: ids that are never
// handed out twice, the lookups and the shared cursor, copies and their
// comparison, the equal-limits test of a save, and the names reading gives
// points stored without one.

#include "alarms/AlarmPointDataBase.h"

#include "alarms/AlarmPoint.h"
#include "dynattr/AlarmPointState.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "AlarmRecordBytes.h"
#include "support/AlarmPointTesting.h"
#include "support/EqualityCases.h"
#include "support/FileVersionFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// A tag of the item type, its item name the text.
TQuelan200Tag* TagOf(int itemType, const char* name = "LEVEL")
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    tag->SetName(name);
    return tag;
}

// A named Current Value point on a tag of the item type with the integer
// and float limits HiHi, Hi, Lo, LoLo: every level enabled and compared
// with its constant.
TAlarmPoint* ValuePoint(const wchar_t* name, int itemType,
                        const std::array<std::int32_t, 4>& limits)
{
    auto* point = NewAlarmPoint(0, TagOf(itemType));
    point->SetWideName(name);
    for (std::size_t limit = 0; limit < limits.size(); ++limit) {
        point->Settings.IntLimits[limit] = limits[limit];
        point->Settings.FloatLimits[limit] = static_cast<float>(limits[limit]);
    }
    return point;
}

// The database takes the point over; the point, for further settings.
TAlarmPoint* Add(TAlarmPointDataBase& database, TAlarmPoint* point)
{
    database.AddAlarmPoint(point);
    return point;
}

std::vector<int> IdsWalked(const TAlarmPointDataBase& database)
{
    std::vector<int> ids;
    while (const TAlarmPoint* point = database.Next())
        ids.push_back(point->GetId());
    return ids;
}

} // namespace

// Ids come from a counter that only goes up: a removed point's id is not
// handed out again, and removing leaves the point to the caller.
TEST(AlarmPointDataBase, HandsOutIdsThatAreNeverUsedAgain)
{
    TAlarmPointDataBase database;
    std::vector<TAlarmPoint*> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back(new TAlarmPoint(0));
        database.AddAlarmPoint(points.back());
    }
    EXPECT_EQ(points[0]->GetId(), 1);
    EXPECT_EQ(points[1]->GetId(), 2);
    EXPECT_EQ(points[2]->GetId(), 3);

    const std::unique_ptr<TAlarmPoint> removed(points[2]);
    database.RemoveAlarmPoint(removed.get());
    EXPECT_EQ(database.GetCount(), 2);
    EXPECT_EQ(database.FindById(3), nullptr);
    auto* next = new TAlarmPoint(0);
    database.AddAlarmPoint(next);
    EXPECT_EQ(next->GetId(), 4);
    EXPECT_EQ(database.NextId(), 5);

    // A point held already is not added twice.
    database.AddAlarmPoint(next);
    EXPECT_EQ(next->GetId(), 4);
    EXPECT_EQ(database.GetCount(), 3);
}

// Names are found whole and with their case; the cursor that First and Next
// share goes on after the point a lookup found, to the end after a failed
// lookup or a walk, and stays on its point when one before it goes.
TEST(AlarmPointDataBase, FindsNamesExactlyAndSharesOneCursor)
{
    TAlarmPointDataBase database;
    for (const wchar_t* name : {L"Tank", L"Pump", L"Valve", L"Fan"}) {
        auto* point = new TAlarmPoint(0);
        point->SetWideName(name);
        database.AddAlarmPoint(point);
    }
    const struct {
        const wchar_t* Name;
        int Id; // 0: none
    } names[] = {{L"Pump", 2}, {L"pump", 0}, {L"PUMP", 0}, {L"Pum", 0}, {L"Pump ", 0}, {L"", 0}};
    for (const auto& n : names) {
        const TAlarmPoint* found = database.FindByName(n.Name);
        EXPECT_EQ(found != nullptr ? found->GetId() : 0, n.Id) << testing::PrintToString(n.Name);
    }
    EXPECT_EQ(database.FindByName(nullptr), nullptr);

    database.First();
    EXPECT_EQ(IdsWalked(database), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(database.Next(), nullptr) << "the cursor stays at the end";
    ASSERT_NE(database.FindByName(L"Pump"), nullptr);
    EXPECT_EQ(IdsWalked(database), (std::vector<int>{3, 4}));
    ASSERT_NE(database.FindById(1), nullptr);
    EXPECT_EQ(database.Next()->GetId(), 2);
    EXPECT_EQ(database.FindById(9), nullptr);
    EXPECT_EQ(database.Next(), nullptr);
    database.First();
    database.ForEach([](TAlarmPoint*, void*) {}, nullptr);
    EXPECT_EQ(database.Next(), nullptr) << "a walk leaves the cursor at the end";

    TAlarmPoint* pump = database.FindById(2);
    ASSERT_EQ(database.FindById(3)->GetId(), 3);
    database.RemoveAlarmPoint(pump);
    delete pump;
    EXPECT_EQ(IdsWalked(database), (std::vector<int>{4}));
}

// Each case is one database; the Current Value point on an integer tag
// compares its integer limits, on a float tag its float limits.
TEST(AlarmPointDataBase, TellsWhetherAPointUsesOneValueForTwoLevels)
{
    using TSetup = void (*)(TAlarmPointDataBase&);
    const struct {
        const char* Name;
        TSetup Setup;
        bool Distinct;
    } cases[] = {
        {"no point", [](TAlarmPointDataBase&) {}, true},
        {"distinct limits",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 80, 10, 5}));
         },
         true},
        {"HiHi and Hi both 90",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 90, 10, 5}));
         },
         false},
        {"Lo and LoLo both 5",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 80, 5, 5}));
         },
         false},
        {"HiHi and LoLo both 90",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 80, 10, 90}));
         },
         false},
        {"a new point on an integer tag: every limit 0",
         [](TAlarmPointDataBase& d) { Add(d, NewAlarmPoint(0, TagOf(itInteger))); }, false},
        {"Hi from its limit tag",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 90, 10, 5}))->Settings.UseLimitTag[1] = 1;
         },
         true},
        {"HiHi disabled",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 90, 10, 5}))
                 ->Settings.LevelEnabled[TAlarmPoint::HiHiLevel] = 0;
         },
         true},
        {"Normal disabled leaves the others compared",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 90, 10, 5}))
                 ->Settings.LevelEnabled[TAlarmPoint::NormalLevel] = 0;
         },
         false},
        {"LoLo disabled",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 80, 5, 5}))
                 ->Settings.LevelEnabled[TAlarmPoint::LoLoLevel] = 0;
         },
         true},
        {"one value on two points",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 80, 10, 5}));
             Add(d, ValuePoint(L"Q", itInteger, {95, 90, 20, 10}));
         },
         true},
        {"the second point clashes",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 80, 10, 5}));
             Add(d, ValuePoint(L"Q", itInteger, {95, 95, 20, 10}));
         },
         false},
        {"two integer limits at -2147483648",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 80, INT32_MIN, INT32_MIN}));
         },
         true},
        {"a float tag compares the float limits",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itFloat, {90, 80, 10, 5}))->Settings.IntLimits = {1, 1, 1, 1};
         },
         true},
        {"float limits both 90.5",
         [](TAlarmPointDataBase& d) {
             TAlarmPoint* point = Add(d, ValuePoint(L"P", itFloat, {90, 80, 10, 5}));
             point->Settings.FloatLimits[0] = 90.5F;
             point->Settings.FloatLimits[1] = 90.5F;
         },
         false},
        {"two float limits at -2147483648.0",
         [](TAlarmPointDataBase& d) {
             TAlarmPoint* point = Add(d, ValuePoint(L"P", itFloat, {90, 80, 10, 5}));
             point->Settings.FloatLimits[2] = -2147483648.0F;
             point->Settings.FloatLimits[3] = -2147483648.0F;
         },
         true},
        {"an integer tag ignores the float limits",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 80, 10, 5}))->Settings.FloatLimits = {1, 1, 1,
                                                                                           1};
         },
         true},
        {"a string tag",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itString, {90, 90, 10, 5}));
         },
         true},
        {"no tag",
         [](TAlarmPointDataBase& d) {
             TAlarmPoint* point = Add(d, ValuePoint(L"P", itInteger, {90, 90, 10, 5}));
             point->SetTag(nullptr);
         },
         true},
        {"a discrete point",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 90, 10, 5}))
                 ->SetType(TAlarmPointState::DiscreteType);
         },
         true},
        {"a controller-status point",
         [](TAlarmPointDataBase& d) {
             Add(d, ValuePoint(L"P", itInteger, {90, 90, 10, 5}))
                 ->SetType(TAlarmPointState::ControllerType);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TAlarmPointDataBase database;
        c.Setup(database);
        EXPECT_EQ(database.LimitsAreDistinct(), c.Distinct);
    }
}

// A clone holds copies of the points in their order and the counter; the
// copies compare equal, and a database whose counter differs does not,
// whatever its points. Compared as objects, a database compares as itself,
// and never equals another kind of object.
TEST(AlarmPointDataBase, ClonesCopiesAndComparesWithTheIdCounter)
{
    TAlarmPointDataBase database;
    database.AddAlarmPoint(ValuePoint(L"Tank", itInteger, {90, 80, 10, 5}));
    database.AddAlarmPoint(ValuePoint(L"Pump", itFloat, {9, 8, 1, 0}));
    database.StoreLastText("ready");

    const std::unique_ptr<TAlarmPointDataBase> clone(database.Clone());
    EXPECT_EQ(IdsWalked(*clone), (std::vector<int>{1, 2}));
    EXPECT_NE(clone->FindById(1), database.FindById(1));
    EXPECT_STREQ(clone->FindById(2)->GetWideName(), L"Pump");
    EXPECT_STREQ(clone->GetLastStringValue(), "ready");
    EXPECT_TRUE(database.IsEqual(*clone));
    EXPECT_TRUE(clone->IsEqual(database));
    EXPECT_TRUE(database.IsEqual(static_cast<const Object&>(*clone)));

    clone->NextId();
    EXPECT_FALSE(database.IsEqual(*clone)) << "the counters differ";
    EXPECT_FALSE(clone->IsEqual(database));
    EXPECT_FALSE(database.IsEqual(static_cast<const Object&>(*clone)));
    EXPECT_FALSE(database.IsEqual(static_cast<const Object&>(*database.FindById(1))));

    // CopyFrom takes the other's points in place of its own, its counter
    // too.
    TAlarmPointDataBase copy;
    copy.AddAlarmPoint(new TAlarmPoint(0));
    copy.NextId();
    copy.CopyFrom(clone.get());
    EXPECT_TRUE(copy.IsEqual(*clone));
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.NextId(), 4);
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetCount(), 2);
}

// Every edit of a clone tells it from the database it was made from, in
// both directions: a point deleted from Find Tag's list leaves the counter
// as it was, and the database with the point still holds it. The file keeps
// the points in list order, so the same points in another order differ.
TEST(AlarmPointDataBase, ComparesEveryPointBothWaysInListOrder)
{
    ExpectEqualities<TAlarmPointDataBase>(
        [] {
            auto database = std::make_unique<TAlarmPointDataBase>();
            database->AddAlarmPoint(ValuePoint(L"Tank", itInteger, {90, 80, 10, 5}));
            database->AddAlarmPoint(ValuePoint(L"Pump", itFloat, {9, 8, 1, 0}));
            return database;
        },
        {
            {"a clone", [](TAlarmPointDataBase&) {}, true},
            {"one added",
             [](TAlarmPointDataBase& d) {
                 d.AddAlarmPoint(ValuePoint(L"Fan", itInteger, {4, 3, 2, 1}));
             },
             false},
            {"one removed",
             [](TAlarmPointDataBase& d) {
                 TAlarmPoint* pump = d.FindById(2);
                 d.RemoveAlarmPoint(pump);
                 delete pump;
             },
             false},
            {"one changed",
             [](TAlarmPointDataBase& d) {
                 d.FindById(2)->Settings.LevelPriorities[TAlarmPoint::HiLevel] = 7;
             },
             false},
            {"the order changed",
             [](TAlarmPointDataBase& d) {
                 TAlarmPointDataBase reordered;
                 AddWithItsId(reordered, d.FindById(2)->Clone());
                 AddWithItsId(reordered, d.FindById(1)->Clone());
                 d.CopyFrom(&reordered);
             },
             false},
        });
}

TEST(AlarmPointDataBase, SetsTheMessageBoxOfEveryPoint)
{
    TAlarmPointDataBase database;
    for (int i = 0; i < 3; ++i)
        database.AddAlarmPoint(new TAlarmPoint(0));
    database.FindById(2)->Settings.ShowDialogWhenAlarmed = 1;
    for (const bool show : {true, false}) {
        database.SetNewAlarmMessageBoxForAll(show);
        for (int id = 1; id <= 3; ++id)
            EXPECT_EQ(database.FindById(id)->Settings.ShowDialogWhenAlarmed, show ? 1 : 0);
    }
}

class AlarmPointDataBaseRecord : public CurrentFileVersionFixture {
  protected:
    static Bytes Write(const TAlarmPointDataBase& database)
    {
        return Written([&](owl::opstream& os) { os << &database; });
    }

    static std::unique_ptr<TAlarmPointDataBase> Read(const Bytes& bytes)
    {
        ReadingStream in(bytes);
        TAlarmPointDataBase* read = nullptr;
        in.Stream() >> read;
        EXPECT_TRUE(in.Stream().Good());
        return std::unique_ptr<TAlarmPointDataBase>(read);
    }

    static std::vector<std::wstring> Names(const TAlarmPointDataBase& database)
    {
        std::vector<std::wstring> names;
        database.First();
        while (const TAlarmPoint* point = database.Next())
            names.emplace_back(point->GetWideName());
        return names;
    }
};

// A database reads back equal to the one written, its counter and its
// points in their order.
TEST_F(AlarmPointDataBaseRecord, ReadsBackEqual)
{
    TAlarmPointDataBase database;
    database.AddAlarmPoint(ValuePoint(L"Tank", itInteger, {90, 90, 10, 5}));
    database.AddAlarmPoint(ValuePoint(L"Pump", itFloat, {9, 8, 1, 0}));
    database.NextId();
    const std::unique_ptr<TAlarmPointDataBase> read = Read(Write(database));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(database));
    EXPECT_TRUE(database.IsEqual(*read));
    EXPECT_EQ(Names(*read), (std::vector<std::wstring>{L"Tank", L"Pump"}));
    EXPECT_FALSE(read->LimitsAreDistinct());
    EXPECT_EQ(read->NextId(), 4);
}

// However a database came by its points (added, copied, cloned or read),
// adding one of them again changes nothing, and one removed comes back as a
// new point.
TEST_F(AlarmPointDataBaseRecord, AddsNoPointItHoldsHoweverItCameIn)
{
    TAlarmPointDataBase added;
    added.AddAlarmPoint(ValuePoint(L"Tank", itInteger, {90, 80, 10, 5}));
    added.AddAlarmPoint(ValuePoint(L"Pump", itFloat, {9, 8, 1, 0}));
    TAlarmPointDataBase copied;
    copied.AddAlarmPoint(new TAlarmPoint(0));
    copied.CopyFrom(&added);
    const std::unique_ptr<TAlarmPointDataBase> cloned(added.Clone());
    const std::unique_ptr<TAlarmPointDataBase> read = Read(Write(added));
    ASSERT_NE(read, nullptr);
    const std::pair<const char*, TAlarmPointDataBase*> databases[] = {
        {"added", &added}, {"copied", &copied}, {"cloned", cloned.get()}, {"read", read.get()}};
    for (const auto& [how, database] : databases) {
        SCOPED_TRACE(how);
        TAlarmPoint* pump = database->FindById(2);
        ASSERT_NE(pump, nullptr);
        database->AddAlarmPoint(pump);
        EXPECT_EQ(database->GetCount(), 2);
        EXPECT_EQ(pump->GetId(), 2);

        database->RemoveAlarmPoint(pump);
        database->AddAlarmPoint(pump);
        EXPECT_EQ(database->GetCount(), 2);
        EXPECT_EQ(pump->GetId(), 3);
        EXPECT_EQ(database->FindById(3), pump);
    }
}

// A point stored without a name is named by its value tag's item name, or
// else "NoName_" and its position in the file in lower-case hexadecimal,
// the same at every read; line breaks that lead a name go.
TEST_F(AlarmPointDataBaseRecord, NamesPointsStoredWithoutANameTheSameAtEveryRead)
{
    TAlarmPointDataBase database;
    for (int i = 0; i < 9; ++i)
        database.AddAlarmPoint(new TAlarmPoint(0));
    database.AddAlarmPoint(NewAlarmPoint(0, TagOf(itInteger, "LEVEL")));
    database.AddAlarmPoint(NewAlarmPoint(0, TagOf(itInteger, "")));
    database.AddAlarmPoint(new TAlarmPoint(0));
    for (const wchar_t* name : {L"\r\n\nTank\r\n", L"\n\r", L"Pump\n"}) {
        auto* point = new TAlarmPoint(0);
        point->SetWideName(name);
        database.AddAlarmPoint(point);
    }
    const Bytes bytes = Write(database);

    const std::unique_ptr<TAlarmPointDataBase> read = Read(bytes);
    ASSERT_NE(read, nullptr);
    const std::vector<std::wstring> names = Names(*read);
    ASSERT_EQ(names.size(), 15u);
    EXPECT_EQ(names[0], L"NoName_1");
    EXPECT_EQ(names[8], L"NoName_9");
    EXPECT_EQ(names[9], L"LEVEL");
    EXPECT_EQ(names[10], L"NoName_b") << "a tag without an item name names no point";
    EXPECT_EQ(names[11], L"NoName_c");
    EXPECT_EQ(names[12], L"Tank\r\n");
    EXPECT_EQ(names[13], L"") << "a name of line breaks only";
    EXPECT_EQ(names[14], L"Pump\n");

    const std::unique_ptr<TAlarmPointDataBase> again = Read(bytes);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Names(*again), names);
    EXPECT_TRUE(again->IsEqual(*read));
}

// Counts of 2^31 and more, and every cut of a database holding points, fail
// the read cleanly.
TEST_F(AlarmPointDataBaseRecord, DamagedCountsAndCutsFail)
{
    for (const std::int32_t count : {INT32_MIN, -1, 0x7FFFFFFF}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(ReadDamagedPointer<TAlarmPointDataBase>(
                      Concat({Prefix, NewRecord("TAlarmPointDataBase", Ints({1, count}))})),
                  nullptr);
    }
    TAlarmPointDataBase database;
    database.AddAlarmPoint(ValuePoint(L"Tank", itInteger, {90, 90, 10, 5}));
    database.AddAlarmPoint(new TAlarmPoint(0));
    ExpectEveryCutFails<TAlarmPointDataBase>(Write(database));
}
