/*
 * Checks the plain state an alarm point keeps, and the database that lists points and passes on
 * the values tag holders report. The simpler tests use a local database. Those that send values
 * use a fixture that installs its database as the program's, since the installed one is also the
 * sink for tag values. A point's value is handled on another thread, so that test watches the
 * outlet's list of repainted ids. Points are made with new and handed to the database; no test
 * deletes them.
 */
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"

#include "dynattr/AlarmPointState.h"
#include "dynattr/DOValue.h"
#include "foundation/text/VantikString.h"
#include "tags/Quelan200Tag.h"

#include "RecordingOutlet.h"
#include "support/AlarmPointTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using testing_support::AddWithItsId;

namespace {

// The database as the program's for the length of a test.
class ProgramDataBase : public testing::Test {
  protected:
    // The database gets its outlet before it is installed, so a value cannot reach it without one.
    // Outlet is declared ahead of DataBase and is therefore destroyed after it.
    ProgramDataBase()
    {
        DataBase.SetValueOutlet(Outlet);
        SetAlarmPointDataBase(&DataBase);
    }
    // This body runs before the members are destroyed, so nobody can look up the database while it
    // is going away.
    ~ProgramDataBase() override { SetAlarmPointDataBase(nullptr); }

    // Waits (at most 5 s) until the value thread has handled a value of the
    // point with the id.
    bool HandlesAValueOf(int pointId) const
    {
        for (int i = 0; i < 500; ++i) {
            for (int id : Outlet.RepaintedIds())
                if (id == pointId)
                    return true;
            Sleep(10);
        }
        return false;
    }

    TRecordingOutlet Outlet;
    TAlarmPointDataBase DataBase;
};

} // namespace

TEST(AlarmPoint, KeepsItsIdTagSilencedFlagAndDependentGraphics)
{
    auto* tag = new TQuelan200Tag;
    TAlarmPoint point(7);
    point.SetTag(tag);
    EXPECT_EQ(point.GetId(), 7);
    EXPECT_EQ(point.GetTag(), tag);
    EXPECT_EQ(point.IsSilenced(), 0);
    // Any nonzero value is stored as 1, so 5 reads back as 1.
    point.SetSilenced(5);
    EXPECT_EQ(point.IsSilenced(), 1);
    EXPECT_EQ(point.DependentGraphics(), nullptr);
    // The accessor returns a reference to the point's own pointer, so assigning to it gives the
    // point its list.
    point.DependentGraphics() = new std::vector<TGraphic*>{nullptr};
    EXPECT_EQ(point.DependentGraphics()->size(), 1u);
    point.SetTag(nullptr);
    EXPECT_EQ(point.GetTag(), nullptr);
}

TEST(AlarmPoint, IsANamelessValuePointThatAlarmsWhenOffUntilSet)
{
    TAlarmPoint point(2);
    EXPECT_EQ(point.GetType(), TAlarmPointState::ValueType);
    EXPECT_EQ(point.AlarmsWhenOn(), 0);
    EXPECT_STREQ(point.GetWideName(), L"");
    point.SetType(TAlarmPointState::DiscreteType);
    point.SetAlarmsWhenOn(1);
    point.SetWideName(L"Pump 3");
    // Read through the base class, to show that the setters write the state seen by code that
    // knows only TAlarmPointState.
    const TAlarmPointState& state = point;
    EXPECT_EQ(state.GetType(), TAlarmPointState::DiscreteType);
    EXPECT_EQ(state.AlarmsWhenOn(), 1);
    EXPECT_STREQ(state.GetWideName(), L"Pump 3");
    point.SetAlarmsWhenOn(0);
    EXPECT_EQ(point.AlarmsWhenOn(), 0);
    point.SetAlarmsWhenOn(9);
    EXPECT_EQ(point.AlarmsWhenOn(), 1);
    // A null name becomes the empty text; GetWideName does not turn null.
    point.SetWideName(nullptr);
    EXPECT_STREQ(point.GetWideName(), L"");
}

TEST(AlarmPointDataBase, TheProgramDataBaseIsTheAttributesDirectory)
{
    TAlarmPointDataBase database;
    auto* point = new TAlarmPoint(3);
    AddWithItsId(database, point);
    // The point is in a database already, but the free function asks only the installed one.
    EXPECT_EQ(FindAlarmPointById(3), nullptr);
    SetAlarmPointDataBase(&database);
    EXPECT_EQ(FindAlarmPointById(3), point);
    EXPECT_EQ(FindAlarmPointById(4), nullptr);
    SetAlarmPointDataBase(nullptr);
    EXPECT_EQ(FindAlarmPointById(3), nullptr);
}

TEST(AlarmPointDataBase, FindsPointsById)
{
    TAlarmPointDataBase database;
    auto* first = new TAlarmPoint(3);
    auto* second = new TAlarmPoint(9);
    AddWithItsId(database, first);
    AddWithItsId(database, second);
    EXPECT_EQ(database.FindById(9), second);
    EXPECT_EQ(database.FindById(3), first);
    EXPECT_EQ(database.FindById(4), nullptr);
}

// A holder's value reaches the value thread for its point; a value for a
// point the database does not know is dropped.
TEST_F(ProgramDataBase, HandsHolderValuesToTheirPoints)
{
    AddWithItsId(DataBase, new TAlarmPoint(21));
    TQuelan200Tag tag;
    TDO_Value& holder = tag.GetHolder(0);
    // The unknown id goes first. With values handled in the order sent, a wrong repaint for 99
    // would already be in the list when 21 shows up.
    holder.SetPoint(99);
    holder.OnIntValue(5, 0, -1, nullptr);
    holder.SetPoint(21);
    holder.OnIntValue(17, 0, -1, nullptr);
    EXPECT_TRUE(HandlesAValueOf(21));
    EXPECT_EQ(Outlet.RepaintedIds(), std::vector<int>{21});
}

// The last text value is kept in the database's buffer of 259 characters:
// a longer text is cut to 258 and terminated.
TEST_F(ProgramDataBase, CutsTheLastTextToItsBuffer)
{
    TDO_Value holder;
    // No point is set on this holder, and the text is read back without waiting: it is stored
    // during the call itself.
    holder.OnStringValue("short", 0, -1, nullptr);
    EXPECT_STREQ(DataBase.GetLastStringValue(), "short");

    const std::string longText(300, 'x');
    holder.OnStringValue(longText.c_str(), 0, -1, nullptr);
    // Of the 300 characters the database keeps 258, while the holder's own text stays whole.
    EXPECT_EQ(std::strlen(DataBase.GetLastStringValue()), 258u);
    EXPECT_EQ(std::string(DataBase.GetLastStringValue()), longText.substr(0, 258));
    EXPECT_STREQ(holder.GetText()->GetText(), longText.c_str());
}

TEST(AlarmPointDataBase, ADeletedProgramDataBaseLeavesNone)
{
    {
        // The block ends with the database still installed, so its destructor has to withdraw it
        // as directory and as value sink.
        TAlarmPointDataBase database;
        database.AddAlarmPoint(new TAlarmPoint(1));
        SetAlarmPointDataBase(&database);
        EXPECT_EQ(GetAlarmPointDataBase(), &database);
        EXPECT_EQ(GetTagValueSink(), &database);
        EXPECT_NE(FindAlarmPointById(1), nullptr);
    }
    EXPECT_EQ(GetAlarmPointDataBase(), nullptr);
    EXPECT_EQ(FindAlarmPointById(1), nullptr);
    EXPECT_EQ(GetTagValueSink(), nullptr);
}

TEST(AlarmPointDataBase, ForEachVisitsThePointsInListOrderAndMayLookPointsUp)
{
    TAlarmPointDataBase database;
    // The ids are out of numeric order, so a walk sorted by id would fail.
    for (int id : {5, 2, 9})
        AddWithItsId(database, new TAlarmPoint(id));
    struct Walk {
        TAlarmPointDataBase* Database;
        std::vector<int> Ids;
    } walk{&database, {}};
    database.ForEach(
        [](TAlarmPoint* point, void* user) {
            auto* w = static_cast<Walk*>(user);
            // A look-up from inside the walk takes the database's lock again.
            w->Ids.push_back(w->Database->FindById(point->GetId())->GetId());
        },
        &walk);
    EXPECT_EQ(walk.Ids, (std::vector<int>{5, 2, 9}));
}

// A clone is a database of its own: the counter, the last text and a copy
// of every point's configuration; the graphics that show a point stay with
// the point.
TEST(AlarmPointDataBase, CloneCopiesTheCounterTextAndPoints)
{
    TAlarmPointDataBase database;
    // The counter hands out 1 and 2 here; adding the two points uses up 3 and 4, even though they
    // keep ids 2 and 5. The clone must go on with 5.
    database.NextId();
    database.NextId();
    database.StoreLastText("Tank high");
    auto* point = new TAlarmPoint(2);
    point->SetWideName(L"Tank");
    point->SetType(TAlarmPointState::DiscreteType);
    point->SetAlarmsWhenOn(0);
    point->SetSilenced(1);
    point->AddAlarmWindowId(4);
    point->AddAlarmWindowId(9);
    point->DependentGraphics() = new std::vector<TGraphic*>{nullptr};
    AddWithItsId(database, point);
    AddWithItsId(database, new TAlarmPoint(5));

    const std::unique_ptr<TAlarmPointDataBase> clone(database.Clone());
    EXPECT_EQ(clone->NextId(), 5) << "two ids handed out, then one for each point added";
    EXPECT_STREQ(clone->GetLastStringValue(), "Tank high");
    const TAlarmPoint* copy = clone->FindById(2);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, point);
    EXPECT_STREQ(copy->GetWideName(), L"Tank");
    EXPECT_EQ(copy->GetType(), TAlarmPointState::DiscreteType);
    EXPECT_EQ(copy->AlarmsWhenOn(), 0);
    EXPECT_EQ(copy->IsSilenced(), 1);
    EXPECT_EQ(copy->GetAlarmWindowIds(), (std::vector<int>{4, 9}));
    ASSERT_NE(copy->GetTag(), nullptr);
    // The test gave the point no tag, yet the copy has one, and it is not shared with the
    // original.
    EXPECT_NE(copy->GetTag(), point->GetTag());
    EXPECT_EQ(const_cast<TAlarmPoint*>(copy)->DependentGraphics(), nullptr);
    EXPECT_NE(clone->FindById(5), nullptr);
}
