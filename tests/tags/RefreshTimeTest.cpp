/*
 * Exercises refresh periods (a value, a unit, a freshness limit and a weekday) and the list of
 * fourteen groups built from them. The first tests check arithmetic, labels and equality. The
 * schedule tests pass a fixed clock time and a due point into the period, so results do not depend
 * on the real time. The later tests send groups through INI sections and binary stream records,
 * where the file version has to be set before a record is read because it decides the layout. The
 * last ones feed damaged records and check that the list still holds usable groups.
 */
#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikStringW.h"
#include "owl/Except.h"
#include "project/MMIProject.h"
#include "tags/RefreshTime.h"

#include "support/BufferText.h"
#include "support/EqualityCases.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using testing_support::TextOf;

// The order matters: these numbers are passed as plain ints and also stand in the stream records,
// where Week is 5 and Month is 6. NoUnit, 7, is the first number that has no length.
enum Unit : int { Ms, Second, Minute, Hour, Day, Week, Month, NoUnit };

std::wstring LabelText(const TVantikStringW& text)
{
    // Building a std::wstring from a null pointer is undefined, so a string without text is turned
    // into an empty one here.
    return text.GetText() != nullptr ? text.GetText() : L"";
}

// Makes a period whose freshness is fixed at 1 second, so tests that use it vary only the scan
// value, unit and name. The name is appended to that of the new period, which the expected labels
// show to be empty at first.
std::unique_ptr<TRefreshTime> Period(int value, int unit, const wchar_t* name = L"")
{
    auto period = std::make_unique<TRefreshTime>(value, unit, 1, Second);
    period->GetName().Append(name);
    return period;
}

std::wstring Label(const TRefreshTime& period)
{
    TVantikStringW label;
    period.FormatLabel(&label);
    return LabelText(label);
}

TEST(RefreshTime, PeriodsInMilliseconds)
{
    struct Case {
        int Value;
        int Unit;
        std::int64_t Ms;
    };
    // One month, 2592000000 ms, is already more than a signed 32-bit number can hold, so the
    // result has to be 64-bit. Units outside Ms to Month, negative ones included, give 0.
    const Case cases[] = {
        {1, Ms, 1},
        {5, Second, 5000},
        {2, Minute, 120000},
        {1, Hour, 3600000},
        {3, Day, 259200000},
        {2, Week, 1209600000},
        {1, Month, 2592000000},     // 30 days
        {100, Month, 259200000000}, // no overflow
        {0, Second, 0},
        {3, NoUnit, 0},
        {1, -1, 0},
        {1, 8, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Period(c.Value, c.Unit)->GetPeriodMs(), c.Ms) << c.Value << " of unit " << c.Unit;
}

TEST(RefreshTime, FreshnessLimitIsTwiceTheFreshnessUpToHours)
{
    struct Case {
        int Value;
        int Unit;
        std::int64_t Ms;
    };
    // Seconds double as 5 * 1000 * 2 = 10000, and 1000 hours give 7200000000, which needs 64 bits.
    // From Day upwards the limit is 0, the same result as for an unknown unit.
    const Case cases[] = {
        {7, Ms, 14},
        {5, Second, 10000},
        {3, Minute, 360000},
        {1, Hour, 7200000},
        {1000, Hour, 7200000000},
        {1, Day, 0},
        {1, NoUnit, 0},
        {1, 12, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRefreshTime(1, Second, c.Value, c.Unit).GetFreshnessLimitMs(), c.Ms)
            << c.Value << " of unit " << c.Unit;
}

TEST(RefreshTime, LabelsAndReportsNameTheUnit)
{
    struct Case {
        int Unit;
        const wchar_t* Label;
        const wchar_t* UnitLine;
    };
    // Labels and reports spell the units differently, for example "hr" against "hrs.". An unknown
    // unit leaves the space before the closing bracket in the label, while the report prints a
    // placeholder word.
    const Case cases[] = {
        {Ms, L"Fast (5 ms)", L"msec."},      {Second, L"Fast (5 sec)", L"sec."},
        {Minute, L"Fast (5 min)", L"min."},  {Hour, L"Fast (5 hr)", L"hrs."},
        {Day, L"Fast (5 day)", L"day."},     {Week, L"Fast (5 wk)", L"week."},
        {Month, L"Fast (5 mon)", L"month."}, {NoUnit, L"Fast (5 )", L"<unknown>."},
        {-1, L"Fast (5 )", L"<unknown>."},   {1000, L"Fast (5 )", L"<unknown>."},
    };
    for (const Case& c : cases) {
        const auto period = Period(5, c.Unit, L"Fast");
        EXPECT_EQ(Label(*period), c.Label);
        THugeBufferW report(0x1000, 0.1f);
        period->AppendReport(report);
        EXPECT_EQ(TextOf(report),
                  std::wstring(L"Name                          : Fast\r\n"
                               L"Value                         : 5\r\n"
                               L"Unit                          : ")
                      + c.UnitLine + L"\r\n");
    }
    // A null target has to be accepted; the check is simply that the call returns.
    Period(5, Second)->FormatLabel(nullptr);
}

TEST(RefreshTime, EqualityIsEveryStoredSetting)
{
    const auto period = Period(5, Second, L"A");
    period->SetWeekday(3);
    std::unique_ptr<TRefreshTime> other(period->Clone());
    EXPECT_TRUE(period->IsEqual(*other));
    other->SetFreshness(9, Hour);
    EXPECT_FALSE(period->IsEqual(*other));
    // A new clone before each change leaves just that one setting different, so a failure points
    // at the setting that was not compared.
    other.reset(period->Clone());
    other->GetName().Append(L"B");
    EXPECT_FALSE(period->IsEqual(*other));
    other.reset(period->Clone());
    other->SetScanValue(6);
    EXPECT_FALSE(period->IsEqual(*other));
    EXPECT_FALSE(period->IsEqual(*Period(5, Minute)));

    std::unique_ptr<TRefreshTime> copy(period->Clone());
    EXPECT_EQ(LabelText(copy->GetName()), L"A");
    EXPECT_EQ(copy->GetWeekday(), 3);
    EXPECT_EQ(copy->GetFreshnessValue(), 1);
    // Changing the name of the copy must not reach the original, so Clone has to copy the text and
    // not share it.
    copy->GetName().Append(L"B");
    EXPECT_EQ(LabelText(period->GetName()), L"A");
    // Assigning from null leaves the target as it was, so the name is still the "AB" made above.
    copy->Assign(nullptr);
    EXPECT_EQ(LabelText(copy->GetName()), L"AB");
}

//
// The schedule
//

// Sunday 13 December 2026 as the clock stamps it (years since 1900), at the
// given millisecond of the day.
TTimeDate Sunday(int msOfDay, int daysLater = 0)
{
    TTimeDate time;
    time.GetDate() = {12, 13, 126};
    time.GetTime() = {};
    // Adding the days to the Julian day number, and not to the day field, lets the date run over
    // the end of a month or year.
    time.SetJulianDay(time.GetJulianDay() + daysLater);
    time.SetMillisecondsOfDay(static_cast<unsigned>(msOfDay));
    return time;
}

// Ten o'clock in milliseconds of the day: 10 * 3600000.
constexpr int Hours10 = 36000000;

TEST(RefreshTime, AdvanceDueMovesThePointPastNow)
{
    const TTimeDate now = Sunday(Hours10 + 12000);
    const int today = now.GetJulianDay();
    struct Case {
        const char* Name;
        int Value;
        int Unit;
        int Weekday;
        TDuePoint Due;
        TDuePoint Expected;
        int Skipped;
    };
    // In the first case the point is 12 s behind with a 5 s period: 12000 / 5000 gives 2 skipped
    // periods, and the next point is 3 * 5 = 15 s after ten. For minutes, 09:59:00.500 plus two
    // periods is 10:01:00.500, cut to 10:01:00. For hours, 23:59:59 plus eleven hours is 10:59:59,
    // cut to 10:00:00. A schedule three days behind starts again at now and counts 8640 ten-second
    // periods for each of those days, leaving out the hours since midnight.
    const Case cases[] = {
        {"seconds: whole periods skipped",
         5,
         Second,
         0,
         {today, Hours10},
         {today, Hours10 + 15000},
         2},
        {"minutes: cut to whole minutes",
         1,
         Minute,
         0,
         {today, Hours10 - 59500},
         {today, Hours10 + 60000},
         1},
        {"hours from before midnight, cut to whole hours",
         1,
         Hour,
         0,
         {today - 1, 86399000},
         {today, Hours10},
         10},
        {"a 50-hour period carries whole days",
         50,
         Hour,
         0,
         {today, Hours10},
         {today + 2, Hours10 + 2 * 3600000},
         0},
        {"days behind: restart now",
         10,
         Second,
         0,
         {today - 3, 0},
         {today, Hours10 + 12000},
         3 * 8640},
        {"days", 2, Day, 0, {today - 5, 7}, {today + 2, 7}, 2},
        {"two weeks on the weekday", 2, Week, 0, {today, 0}, {today + 14, 0}, 0},
        {"two weeks, weekday Wednesday", 2, Week, 3, {today - 14, 0}, {today + 6, 0}, 1},
        {"months: the first of next month", 1, Month, 0, {today, 5}, {today + 19, 0}, 0},
        {"months: an earlier month restarts now",
         1,
         Month,
         0,
         {today - 30, 5},
         {today, Hours10 + 12000},
         0},
        {"value 0: now", 0, Second, 0, {today - 1, 0}, {today, Hours10 + 12000}, 0},
        {"unit None: now", 3, NoUnit, 0, {today - 1, 0}, {today, Hours10 + 12000}, 0},
        {"a point equal to now stays",
         5,
         Second,
         0,
         {today, Hours10 + 12000},
         {today, Hours10 + 12000},
         0},
    };
    // For the day unit the new point is counted from today and keeps its time of day: five days
    // behind with a period of 2 skips 5 / 2 = 2 periods and lands on today + 2, not on the old
    // two-day grid, which would give today + 1. For months, 13 December + 19 days is 1 January at
    // midnight. A value of 0 or an unknown unit has no length to divide by and yields now with
    // nothing skipped.
    for (const Case& c : cases) {
        TRefreshTime period(c.Value, c.Unit, 1, Second);
        period.SetWeekday(c.Weekday);
        TDuePoint due = c.Due;
        EXPECT_EQ(period.AdvanceDue(due, &now), c.Skipped) << c.Name;
        // Days are compared as offsets from today, so a failure prints a small number of days and
        // not two large Julian day numbers.
        EXPECT_EQ(due.Day - today, c.Expected.Day - today) << c.Name;
        EXPECT_EQ(due.Ms, c.Expected.Ms) << c.Name;
        // The time of the call is remembered in every case, even where the due point does not
        // move.
        EXPECT_EQ(period.GetLastMsOfDay(), Hours10 + 12000) << c.Name;
    }
}

// The weekday of a date stamped with its full year is the same as of one
// stamped by the clock.
TEST(RefreshTime, WeeklyPeriodsFallDueOnTheirWeekdayWhateverTheYearField)
{
    for (const int year : {126, 2026}) {
        TTimeDate now = Sunday(1000);
        now.GetDate().Year = year;
        TRefreshTime period(1, Week, 1, Second);
        period.SetWeekday(2); // Tuesday
        // The due day is taken after the year has been changed, and only the distance from it is
        // checked, so it does not matter which day number each form of the year gives. Sunday to
        // Tuesday is 2 days.
        TDuePoint due{now.GetJulianDay(), 0};
        period.AdvanceDue(due, &now);
        EXPECT_EQ(due.Day - now.GetJulianDay(), 2) << year;
    }
}

TEST(RefreshTime, MonthlyPeriodsTurnTheYearInDecember)
{
    const TTimeDate now = Sunday(1000);
    TRefreshTime period(1, Month, 1, Second);
    TDuePoint due{now.GetJulianDay(), 0};
    period.AdvanceDue(due, &now);
    // Turning the day number back into a date shows the carry: month 12 of year 126 becomes month
    // 1 of year 127, on day 1.
    TTimeDate next;
    next.SetJulianDay(due.Day);
    EXPECT_EQ(next.GetDate(), (TTimeDate::DatePart{1, 1, 127}));
}

TEST(RefreshTime, IsDueWhenTheTimeHasCome)
{
    const TTimeDate now = Sunday(Hours10);
    const int today = now.GetJulianDay();
    struct Case {
        int Value;
        int Unit;
        TDuePoint Due;
        bool Expected;
    };
    // Up to hours a point is due only when now is strictly later, so a point equal to now is not
    // yet due, and the day counts before the time: yesterday at a later hour is due. The day unit
    // ignores the time, so a point 1 ms ahead on the same day is due. A value of 0 is due even
    // nine days early, but an unknown unit is not due even then, so the unit is decided first.
    const Case cases[] = {
        {5, Second, {today, Hours10 - 1}, true},
        {5, Second, {today, Hours10}, false},
        {5, Second, {today - 1, Hours10 + 1}, true},
        {5, Second, {today + 1, 0}, false},
        {1, Day, {today, Hours10 + 1}, true},
        {1, Week, {today + 1, 0}, false},
        {1, Month, {today - 3, 0}, true},
        {0, Second, {today + 9, 0}, true},
        {5, NoUnit, {today - 9, 0}, false},
        {0, NoUnit, {today - 9, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRefreshTime(c.Value, c.Unit, 1, Second).IsDue(c.Due, &now), c.Expected)
            << c.Value << " of unit " << c.Unit << " due on day " << c.Due.Day - today << " at "
            << c.Due.Ms;
}

TEST(RefreshTime, StartScheduleMakesNowTheDuePoint)
{
    const TTimeDate now = Sunday(Hours10);
    TRefreshTime period(1, Second, 1, Second);
    // The starting values are arbitrary and unlike now, which shows that both fields are
    // overwritten.
    TDuePoint due{1, 2};
    period.StartSchedule(due, &now);
    EXPECT_EQ(due, (TDuePoint{now.GetJulianDay(), Hours10}));
    EXPECT_EQ(period.GetScheduleCount(), 0);
}

//
// The list
//

TEST(RefreshTimeList, HoldsFourteenNamedGroups)
{
    const TRefreshTimeList list;
    for (int index = 0; index < TRefreshTimeList::GroupCount; ++index) {
        ASSERT_NE(list.GetGroup(index), nullptr);
        EXPECT_EQ(LabelText(list.GetGroup(index)->GetName()), L"Group " + std::to_wstring(index));
        EXPECT_EQ(list.GetGroup(index)->GetPeriodMs(), 1000);
    }
    // The valid indexes are 0 to 13; one step outside at either end gives null and not a
    // neighbouring group.
    EXPECT_EQ(list.GetGroup(-1), nullptr);
    EXPECT_EQ(list.GetGroup(14), nullptr);
    EXPECT_EQ(list.GetOverrunNotification(), 0);
}

TEST(RefreshTimeList, FindsGroupsByNameIgnoringCase)
{
    // A const list still hands out groups that can be changed, so const protects the list's slots
    // and not the contents of its groups.
    const TRefreshTimeList list;
    list.GetGroup(12)->GetName().Assign(L"Slow Tanks", 0);
    EXPECT_EQ(list.IndexOfName(L"slow TANKS"), 12);
    EXPECT_EQ(list.FindByName(L"SLOW tanks"), list.GetGroup(12));
    EXPECT_EQ(list.IndexOfName(L"group 3"), 3);
    // The index -32767 means that nothing was found and is also the answer to a null name. Callers
    // have to test for it before using the index. FindByName reports the same with null.
    EXPECT_EQ(list.IndexOfName(L"Group 14"), -32767);
    // The whole name has to match: the beginning of "Slow Tanks" is not enough.
    EXPECT_EQ(list.FindByName(L"Slow"), nullptr);
    EXPECT_EQ(list.IndexOfName(nullptr), -32767);
}

TEST(RefreshTimeList, FormatsTheLabelOfAGroupInRange)
{
    const TRefreshTimeList list;
    list.GetGroup(13)->SetScanUnit(Minute);
    // An index outside the list leaves the text empty and does not fail. Group 13 shows minutes
    // because only its unit was changed; its value is still the 1 a new list gives it.
    for (const auto& [index, label] : std::vector<std::pair<int, std::wstring>>{
             {13, L"Group 13 (1 min)"}, {0, L"Group 0 (1 sec)"}, {14, L""}, {-1, L""}}) {
        TVantikStringW text;
        list.FormatGroupLabel(index, &text);
        EXPECT_EQ(LabelText(text), label) << index;
    }
    list.FormatGroupLabel(0, nullptr);
}

// A month lasts longer than an hour; counting it short would make a monthly
// group the fastest.
TEST(RefreshTimeList, FastestGroupAndScanRates)
{
    TRefreshTimeList list;
    for (int index = 0; index < TRefreshTimeList::GroupCount; ++index)
        list.GetGroup(index)->SetScanUnit(Month);
    list.GetGroup(4)->SetScanUnit(Hour);
    list.GetGroup(9)->SetScanUnit(Hour);
    list.GetGroup(11)->SetScanUnit(Week);
    list.GetGroup(11)->SetScanValue(30);
    // Groups 4 and 9 both take one hour, and the lower index wins the tie.
    EXPECT_EQ(list.FastestGroupIndex(), 4);
    list.GetGroup(6)->SetScanValue(0);
    // The rates come out in ascending order with duplicates removed: one hour, one month, and 30
    // weeks = 30 * 604800000 = 18144000000 ms. Group 6 now has a period of 0 and is left out.
    EXPECT_EQ(list.CollectScanRates(),
              (std::vector<std::int64_t>{3600000, 2592000000, 18144000000}));
    // A period of 0 is left out of the rates but still counts here, where it is the smallest of
    // them.
    EXPECT_EQ(list.FastestGroupIndex(), 6);
}

// The list always holds its 14 groups, so nothing is added or removed; a
// group's scan rate changed, or two groups of different rates swapped (tags
// name their group by number), tell the lists apart both ways. Names and
// freshness are not compared.
TEST(RefreshTimeList, EqualListsHoldEqualGroupsInOrder)
{
    // Each change in the table, a new name or freshness included, is expected to make the lists
    // unequal; only the untouched clone stays equal.
    ExpectEqualities<TRefreshTimeList>(
        [] {
            auto list = std::make_unique<TRefreshTimeList>();
            // Gives group 1 another rate than group 0, so the swap below exchanges two groups that
            // really differ in period.
            list->GetGroup(1)->SetScanValue(7);
            return list;
        },
        {
            {"a clone", [](TRefreshTimeList&) {}, true},
            {"a group renamed",
             [](TRefreshTimeList& d) { d.GetGroup(2)->GetName().Assign(L"Renamed", 0); }, false},
            {"a group's freshness changed",
             [](TRefreshTimeList& d) { d.GetGroup(3)->SetFreshness(9, Hour); }, false},
            {"a group's scan rate changed",
             [](TRefreshTimeList& d) { d.GetGroup(5)->SetScanValue(2); }, false},
            {"the overrun option changed", [](TRefreshTimeList& d) { d.SetOverrunNotification(1); },
             false},
            {"a group's weekday changed",
             [](TRefreshTimeList& d) {
                 TRefreshTime& group = *d.GetGroup(1);
                 // Moving on from the present weekday guarantees a difference whatever a new group
                 // starts with, and the remainder keeps the number within 0 to 6.
                 group.SetWeekday((group.GetWeekday() + 1) % 7);
             },
             false},
            {"two groups swapped",
             [](TRefreshTimeList& d) {
                 // Group 0 has to be cloned first, because the next line overwrites it with group
                 // 1. The clone belongs to this function and is freed at its end.
                 const std::unique_ptr<TRefreshTime> first(d.GetGroup(0)->Clone());
                 d.GetGroup(0)->Assign(d.GetGroup(1));
                 d.GetGroup(1)->Assign(first.get());
             },
             false},
        });
}

TEST(RefreshTimeList, CopiesTakeEveryGroupAndTheOverrunOption)
{
    TRefreshTimeList list;
    list.SetOverrunNotification(1);
    list.GetGroup(1)->SetWeekday(5);
    TRefreshTimeList copy;
    copy.CopyFrom(&list);
    EXPECT_EQ(copy.GetOverrunNotification(), 1);
    EXPECT_EQ(copy.GetGroup(1)->GetWeekday(), 5);
    // The copy must own groups of its own. If the pointers were shared, the renaming further down
    // would change both lists.
    EXPECT_NE(copy.GetGroup(1), list.GetGroup(1));
    EXPECT_TRUE(copy.IsEqual(list));
    // Comparing with an object of another class has to give false and must not treat it as a list.
    EXPECT_FALSE(list.IsEqual(*list.GetGroup(0)));
    copy.GetGroup(2)->GetName().Assign(L"Renamed", 0);
    EXPECT_EQ(LabelText(list.GetGroup(2)->GetName()), L"Group 2");
}

TEST(RefreshTimeList, ReplaceGroupNamesHandsEachNameToTheCaller)
{
    TRefreshTimeList list;
    // The name is passed by reference, so the caller's function edits it in place and nothing has
    // to be handed back.
    list.ReplaceGroupNames([](TVantikStringW& name) { name.Replace(L"Group", L"Scan"); });
    EXPECT_EQ(LabelText(list.GetGroup(0)->GetName()), L"Scan 0");
    EXPECT_EQ(LabelText(list.GetGroup(13)->GetName()), L"Scan 13");
}

TEST(RefreshTimeList, ReportListsEveryGroup)
{
    const TRefreshTimeList list;
    THugeBufferW report(0x10000, 0.1f);
    list.AppendReport(report);
    std::wstring expected = L"\r\n\tRefresh Groups\r\n\t==============\r\n";
    // The group blocks follow each other without a blank line; only the end of the report adds
    // one.
    for (int index = 0; index < TRefreshTimeList::GroupCount; ++index)
        expected += L"Name                          : Group " + std::to_wstring(index)
            + L"\r\nValue                         : 1\r\nUnit                          : sec.\r\n";
    EXPECT_EQ(TextOf(report), expected + L"\r\n");
}

TEST(RefreshTimeList, ProjectPublishesItsGroups)
{
    {
        // The inner braces end the life of the project, so the last check sees the global list
        // pointer cleared again and not left pointing at a destroyed list.
        TMMIProject project;
        EXPECT_EQ(GetRefreshTimeList(), project.RefreshTimes.get());
        ASSERT_NE(GetRefreshTimeList(), nullptr);
    }
    EXPECT_EQ(GetRefreshTimeList(), nullptr);
}

//
// The INI form
//

class RefreshTimeIni : public testing::Test {
  protected:
    std::string Value(const char* section, const char* key) const
    {
        char text[256];
        GetPrivateProfileStringA(section, key, "<none>", text, sizeof text, Ini.Name().c_str());
        return text;
    }

    TempFile Ini;
};

TEST_F(RefreshTimeIni, GroupsRoundTrip)
{
    TRefreshTimeList written;
    // The accented letters check that text outside ASCII survives the file. A hex escape runs on
    // through any hex digits that follow it; here "t" and the end of the string stop it.
    written.GetGroup(3)->GetName().Assign(L"Tanks \x00e9t\x00e9", 0);
    written.GetGroup(3)->SetScanValue(250);
    written.GetGroup(3)->SetScanUnit(Ms);
    written.GetGroup(13)->SetScanUnit(Month);
    written.WriteAllIni(Ini.Name().c_str());
    // Each group has a section of its own ending in its index, and units are written as words, not
    // numbers.
    EXPECT_EQ(Value("Refresh Time - 3", "ScanRateValue"), "250");
    EXPECT_EQ(Value("Refresh Time - 3", "ScanRateUnits"), "Milliseconds");
    EXPECT_EQ(Value("Refresh Time - 13", "ScanRateUnits"), "Months");
    EXPECT_EQ(Value("Refresh Time - 0", "Name"), "Group 0");

    TRefreshTimeList read;
    read.ReadAllIni(Ini.Name().c_str());
    EXPECT_TRUE(read.IsEqual(written));
    EXPECT_EQ(LabelText(read.GetGroup(3)->GetName()), L"Tanks \x00e9t\x00e9");

    written.RemoveAllIni(Ini.Name().c_str());
    EXPECT_EQ(Value("Refresh Time - 3", "ScanRateValue"), "<none>");
    EXPECT_EQ(Value("Refresh Time - 13", "Name"), "<none>");
}

// A missing name keeps the group's own, a missing value is 1 and a unit
// whose name is unknown (names are matched case-sensitively) is kept.
TEST_F(RefreshTimeIni, MissingAndUnknownKeys)
{
    WritePrivateProfileStringA("Refresh Time - 2", "ScanRateUnits", "minutes", Ini.Name().c_str());
    WritePrivateProfileStringA("Refresh Time - 5", "ScanRateUnits", "Hours", Ini.Name().c_str());
    WritePrivateProfileStringA("Refresh Time - 5", "ScanRateValue", "12", Ini.Name().c_str());
    TRefreshTimeList list;
    // Value and unit start away from their defaults, so the checks can tell a setting that was
    // reset, the value back to 1, from one that was kept, the unit still Day.
    list.GetGroup(2)->SetScanValue(7);
    list.GetGroup(2)->SetScanUnit(Day);
    list.ReadAllIni(Ini.Name().c_str());
    EXPECT_EQ(LabelText(list.GetGroup(2)->GetName()), L"Group 2");
    EXPECT_EQ(list.GetGroup(2)->GetScanValue(), 1);
    EXPECT_EQ(list.GetGroup(2)->GetScanUnit(), Day);
    EXPECT_EQ(list.GetGroup(5)->GetPeriodMs(), 12 * 3600000);
}

//
// Stream records
//

Bytes WideName(const std::wstring& name)
{
    Bytes data = Word32(static_cast<std::uint32_t>(name.size() * 2));
    for (const wchar_t c : name) {
        data.push_back(static_cast<std::uint8_t>(c & 0xFF));
        data.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return NewRecord("TVantikStringW", data);
}

// An 8-bit string of capacity 16 as files before "A8.5o" name a group (they
// hold the capacity in a byte).
Bytes NarrowName(const std::string& name)
{
    // The copy is not checked against the buffer, so names passed in have to stay below 16
    // characters to leave room for a closing zero.
    Bytes buffer(16, 0);
    std::copy(name.begin(), name.end(), buffer.begin());
    return NewRecord("TVantikString", Concat({{16}, buffer}));
}

// Appends the words in stored order: value, unit, freshness value, freshness unit, weekday.
// Leaving out the fifth word gives the older layout without a weekday.
Bytes PeriodData(const Bytes& name, std::vector<std::uint32_t> words)
{
    Bytes data = name;
    for (const std::uint32_t word : words) {
        const Bytes bytes = Word32(word);
        data.insert(data.end(), bytes.begin(), bytes.end());
    }
    return data;
}

class RefreshTimeStream : public FileVersionFixture {
  protected:
    // Reads one object through a pointer, checks whether the stream ended good or failed as
    // expected, and passes ownership to the caller. The result can be null after a failed read, so
    // callers test it before use.
    template <class T>
    std::unique_ptr<T> Read(const Bytes& record, bool good = true)
    {
        ReadingStream stream(Concat({Prefix, record}));
        T* object = nullptr;
        stream.Stream() >> object;
        EXPECT_EQ(stream.Stream().Good(), good);
        return std::unique_ptr<T>(object);
    }
};

TEST_F(RefreshTimeStream, PeriodRecord)
{
    // Version "A8.10a" has to rank after "A8.5o", although as plain text it would sort before it:
    // the record below uses the newer wide names.
    SetFileVersion("A8.10a");
    const auto period = Period(5, Week, L"Ab");
    period->SetFreshness(3, Minute);
    period->SetWeekday(4);
    const Bytes data = PeriodData(WideName(L"Ab"), {5, Week, 3, Minute, 4});
    // The same data goes into both directions, but an object written by reference gets the Record
    // form, while reading through a pointer needs the NewRecord form.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *period; })),
              Hex(Concat({Prefix, Record("TRefreshTime", data)})));

    const auto read = Read<TRefreshTime>(NewRecord("TRefreshTime", data));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(LabelText(read->GetName()), L"Ab");
    EXPECT_EQ(read->GetScanValue(), 5);
    EXPECT_EQ(read->GetScanUnit(), Week);
    EXPECT_EQ(read->GetFreshnessValue(), 3);
    EXPECT_EQ(read->GetFreshnessUnit(), Minute);
    EXPECT_EQ(read->GetWeekday(), 4);
}

// Files before "A8.5o" name groups in 8-bit text; files before "A8.0i" have
// no weekday and no week unit: their unit 5 is a month.
TEST_F(RefreshTimeStream, OlderPeriodRecords)
{
    struct Case {
        const char* Version;
        Bytes Data;
        int Unit;
        int Weekday;
    };
    // The cases sit on both sides of each change of layout. In "A8.0h" the stored unit 5 has to
    // come back as Month, 6, while Day, 4, lies below the inserted unit and keeps its number.
    const Case cases[] = {
        {"A8.5o", PeriodData(WideName(L"Ab"), {2, Week, 1, Second, 3}), Week, 3},
        {"A8.5n", PeriodData(NarrowName("Ab"), {2, Week, 1, Second, 3}), Week, 3},
        {"A8.0i", PeriodData(NarrowName("Ab"), {2, Week, 1, Second, 6}), Week, 6},
        {"A8.0h", PeriodData(NarrowName("Ab"), {2, Week, 1, Second}), Month, 0},
        {"A8.0h", PeriodData(NarrowName("Ab"), {2, Day, 1, Second}), Day, 0},
    };
    for (const Case& c : cases) {
        SetFileVersion(c.Version);
        const auto read = Read<TRefreshTime>(NewRecord("TRefreshTime", c.Data));
        ASSERT_NE(read, nullptr) << c.Version;
        EXPECT_EQ(LabelText(read->GetName()), L"Ab") << c.Version;
        EXPECT_EQ(read->GetScanUnit(), c.Unit) << c.Version;
        EXPECT_EQ(read->GetWeekday(), c.Weekday) << c.Version;
    }
}

Bytes DefaultGroupRecord(int index)
{
    return NewRecord(
        "TRefreshTime",
        PeriodData(WideName(L"Group " + std::to_wstring(index)), {1, Second, 1, Second, 0}));
}

// The count written and the number of groups that follow are separate, so a test can announce more
// groups than it supplies and append a damaged or surplus one itself.
Bytes ListData(std::uint32_t overrun, std::uint32_t count, int groups)
{
    Bytes data = Concat({Word32(overrun), Word32(count)});
    for (int index = 0; index < groups; ++index) {
        const Bytes group = DefaultGroupRecord(index);
        data.insert(data.end(), group.begin(), group.end());
    }
    return data;
}

TEST_F(RefreshTimeStream, ListRecord)
{
    SetFileVersion("A8.10a");
    TRefreshTimeList list;
    list.SetOverrunNotification(1);
    // The expected bytes hold weekday 0, so it is set here and the test does not rely on what a
    // new group starts with.
    for (int index = 0; index < TRefreshTimeList::GroupCount; ++index)
        list.GetGroup(index)->SetWeekday(0);
    const Bytes data = ListData(1, 14, 14);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << list; })),
              Hex(Concat({Prefix, Record("TRefreshTimeList", data)})));

    const auto read = Read<TRefreshTimeList>(NewRecord("TRefreshTimeList", data));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(list));
    EXPECT_EQ(LabelText(read->GetGroup(13)->GetName()), L"Group 13");
}

// Files before "0.5.4" have no overrun option; early files hold fewer
// groups, and the missing ones are made as a new list makes them.
TEST_F(RefreshTimeStream, EarlyListsHoldFewerGroups)
{
    SetFileVersion("0.5.3");
    // In this version the data begins directly with the group count, with no word for the overrun
    // option before it.
    Bytes data = Word32(3);
    for (int index = 0; index < 3; ++index) {
        const Bytes group =
            NewRecord("TRefreshTime",
                      PeriodData(NarrowName("Old " + std::to_string(index)), {2, Minute, 1, 1}));
        data.insert(data.end(), group.begin(), group.end());
    }
    const auto read = Read<TRefreshTimeList>(NewRecord("TRefreshTimeList", data));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetOverrunNotification(), 0);
    for (int index = 0; index < TRefreshTimeList::GroupCount; ++index) {
        ASSERT_NE(read->GetGroup(index), nullptr);
        EXPECT_EQ(LabelText(read->GetGroup(index)->GetName()),
                  (index < 3 ? L"Old " : L"Group ") + std::to_wstring(index));
        // Stored groups run every 2 * 60000 = 120000 ms; the ones filled in get the default of one
        // second.
        EXPECT_EQ(read->GetGroup(index)->GetPeriodMs(), index < 3 ? 120000 : 1000);
    }
}

// From "0.5.4" on the list starts with the overrun option. Files before
// "A4.0v" may hold fewer than fourteen groups; later ones that do are read
// the same way: the list still holds all fourteen, the missing ones as a
// new list makes them.
TEST_F(RefreshTimeStream, ListGatesAroundTheOverrunOptionAndTheGroupCount)
{
    struct Case {
        const char* Version;
        std::uint32_t Count;
    };
    const Case cases[] = {{"0.5.4", 3}, {"A4.0u", 13}, {"A4.0v", 13}};
    for (const Case& c : cases) {
        SetFileVersion(c.Version);
        Bytes data = Concat({Word32(1), Word32(c.Count)});
        for (std::uint32_t index = 0; index < c.Count; ++index) {
            const Bytes group = NewRecord(
                "TRefreshTime",
                PeriodData(NarrowName("Old " + std::to_string(index)), {2, Week, 1, Second}));
            data.insert(data.end(), group.begin(), group.end());
        }
        // The word after the list is a marker: it reads back correctly only if the list took
        // exactly its own bytes, no matter how many groups it announced.
        ReadingStream stream(
            Concat({Prefix, NewRecord("TRefreshTimeList", data), Word32(0x12345678)}));
        TRefreshTimeList* read = nullptr;
        stream.Stream() >> read;
        // Ownership is taken before the first ASSERT, which leaves the function when it fails and
        // would otherwise leak the list.
        const std::unique_ptr<TRefreshTimeList> owner(read);
        ASSERT_NE(read, nullptr) << c.Version;
        EXPECT_EQ(stream.Stream().ReadWord32(), 0x12345678u) << c.Version;
        EXPECT_TRUE(stream.Stream().Good()) << c.Version;
        EXPECT_EQ(read->GetOverrunNotification(), 1) << c.Version;
        for (int index = 0; index < TRefreshTimeList::GroupCount; ++index) {
            const TRefreshTime* group = read->GetGroup(index);
            ASSERT_NE(group, nullptr) << c.Version;
            const bool stored = index < static_cast<int>(c.Count);
            EXPECT_EQ(LabelText(group->GetName()),
                      (stored ? L"Old " : L"Group ") + std::to_wstring(index))
                << c.Version << " group " << index;
            // Stored before weeks were a unit: 2 of unit 5 are two months.
            EXPECT_EQ(group->GetScanUnit(), stored ? Month : Second) << c.Version;
            EXPECT_EQ(group->GetScanValue(), stored ? 2 : 1) << c.Version;
        }
    }
}

// A list has room for fourteen groups: a fifteenth is read past and
// dropped, and what follows the list still reads.
TEST_F(RefreshTimeStream, GroupsBeyondTheFourteenthAreDropped)
{
    SetFileVersion("A8.10a");
    // The count says 15 but only 14 groups are written here; the fifteenth is appended below under
    // a name that can be searched for.
    Bytes data = ListData(0, 15, 14);
    const Bytes extra =
        NewRecord("TRefreshTime", PeriodData(WideName(L"Extra"), {9, Hour, 1, Second, 0}));
    data.insert(data.end(), extra.begin(), extra.end());
    ReadingStream stream(Concat({Prefix, NewRecord("TRefreshTimeList", data), Word32(0x12345678)}));
    TRefreshTimeList* read = nullptr;
    stream.Stream() >> read;
    const std::unique_ptr<TRefreshTimeList> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->IndexOfName(L"Extra"), -32767);
    EXPECT_EQ(stream.Stream().ReadWord32(), 0x12345678u);
    EXPECT_TRUE(stream.Stream().Good());
}

// Damaged lists fail the stream or read as defaults; every slot still holds
// a group.
TEST_F(RefreshTimeStream, DamagedListsFailCleanly)
{
    SetFileVersion("A8.10a");
    const Bytes whole = ListData(0, 14, 14);
    struct Case {
        const char* Name;
        Bytes Data;
        bool Good;
    };
    // The back reference names object 2, the first group, so accepting it would put one object
    // into two slots. A null or a string in place of the second group leaves the stream good, and
    // the slot keeps its default group. The huge count would be -16 as a signed number, so it has
    // to fail and must not pass as a small or negative count.
    const Case cases[] = {
        {"cut short", Bytes(whole.begin(), whole.begin() + 100), false},
        {"a group read twice", Concat({ListData(0, 2, 1), BackReference(2)}), false},
        {"an absent group", Concat({ListData(0, 2, 1), NullPointer}), true},
        {"a record of another class", Concat({ListData(0, 2, 1), WideName(L"x")}), true},
        {"a huge count", ListData(0, 0xFFFFFFF0, 1), false},
    };
    for (const Case& c : cases) {
        const auto read = Read<TRefreshTimeList>(NewRecord("TRefreshTimeList", c.Data), c.Good);
        // A failed read may yield no list at all; if there is one, the checks below hold for it
        // too, even when the stream has failed.
        if (read == nullptr)
            continue;
        for (int index = 0; index < TRefreshTimeList::GroupCount; ++index)
            ASSERT_NE(read->GetGroup(index), nullptr) << c.Name;
        EXPECT_EQ(LabelText(read->GetGroup(1)->GetName()), L"Group 1") << c.Name;
    }
}

// The name of the group refers back to object 1, the list that is still being read, where a string
// is expected. Read itself checks that the stream fails and frees whatever comes back.
TEST_F(RefreshTimeStream, APeriodNamedTwiceFailsTheStream)
{
    SetFileVersion("A8.10a");
    // The list record is object 1, group 0 object 2 and its name object 3.
    const Bytes data = Concat(
        {Word32(0), Word32(1), NewRecord("TRefreshTime", Concat({BackReference(1), Word32(1)}))});
    Read<TRefreshTimeList>(NewRecord("TRefreshTimeList", data), false);
}

// Any one byte flipped fails the stream (or throws the stream's exception for
// a class name no longer registered) or reads a list whose groups all work,
// whatever values and units they hold.
TEST_F(RefreshTimeStream, FlippedListRecordsFailOrReadSafely)
{
    SetFileVersion("A8.10a");
    TRefreshTimeList list;
    // Three further units beside the default seconds give the schedule calls below different paths
    // to take.
    list.GetGroup(3)->SetScanUnit(Month);
    list.GetGroup(4)->SetScanUnit(Week);
    list.GetGroup(5)->SetScanUnit(Hour);
    // Writing the pointer, not the object, produces the form that a read through a pointer
    // expects.
    const Bytes whole = Written([&](owl::opstream& os) { os << &list; });
    const TTimeDate now = Sunday(Hours10);
    ForEachFlippedRead<TRefreshTimeList>(
        whole, {0xFF}, [&](TRefreshTimeList& read, std::size_t at) {
            // No results are compared from here on: a flipped byte can leave any value or unit in
            // a group, and the calls merely have to cope with it.
            THugeBufferW report(0x10000, 0.1f);
            read.AppendReport(report);
            read.FastestGroupIndex();
            read.CollectScanRates();
            for (int index = 0; index < TRefreshTimeList::GroupCount; ++index) {
                TRefreshTime* group = read.GetGroup(index);
                ASSERT_NE(group, nullptr) << at;
                TVantikStringW label;
                group->FormatLabel(&label);
                group->GetFreshnessLimitMs();
                // The point lies at midnight yesterday, behind now, so AdvanceDue has periods to
                // step over and does not return at once.
                TDuePoint due{now.GetJulianDay() - 1, 0};
                group->IsDue(due, &now);
                group->AdvanceDue(due, &now);
            }
        });
}

} // namespace
