/*
 * Checks the date and time stamp class: its fields, conversions, parsing, printing and stream
 * format. A stamp's year has two stored forms, years since 1900 when it comes from the clock and
 * the full year when parsed or set from a DOS stamp. Comparison, Julian days and streams take the
 * field as it is, and only printing turns both forms into the full year. FormatDate also depends
 * on the options of the project alive at the time, so tests that need a certain order create a
 * project first.
 */
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The initializer lists below rely on this order. The members are plain ints, so a table can hold
// values that Stamp then cuts to a byte.
struct Fields {
    int month, day, year, hour, minute, second, hundredths;
};

// A new stamp starts with the clock's time, so both halves are replaced in full through the
// references that GetDate and GetTime return. The year is not cut to a byte as the other fields
// are.
TTimeDate Stamp(const Fields& f)
{
    TTimeDate t;
    t.GetDate() = {static_cast<unsigned char>(f.month), static_cast<unsigned char>(f.day), f.year};
    t.GetTime() = {static_cast<unsigned char>(f.hour), static_cast<unsigned char>(f.minute),
                   static_cast<unsigned char>(f.second), static_cast<unsigned char>(f.hundredths)};
    return t;
}

void ExpectFields(const TTimeDate& t, const Fields& f)
{
    EXPECT_EQ(t.GetDate().Month, f.month);
    EXPECT_EQ(t.GetDate().Day, f.day);
    EXPECT_EQ(t.GetDate().Year, f.year);
    EXPECT_EQ(t.GetTime().Hour, f.hour);
    EXPECT_EQ(t.GetTime().Minute, f.minute);
    EXPECT_EQ(t.GetTime().Second, f.second);
    EXPECT_EQ(t.GetTime().Hundredths, f.hundredths);
}

const Fields SampleFields = {1, 27, 2026, 9, 5, 3, 42};

// The data of a stamp's record: hundredths, second, minute, hour, day, month
// and the year field in four bytes.
Bytes StampData(std::uint8_t hundredths, std::uint8_t second, std::uint8_t minute,
                std::uint8_t hour, std::uint8_t day, std::uint8_t month, std::uint32_t year)
{
    return Concat({{hundredths, second, minute, hour, day, month}, Word32(year)});
}

//
// Construction, identity and copies
//

// The clock is read before and after; when both agree on the second the
// stamp must hold exactly that time, its year as years since 1900.
TEST(TimeDate, NewStampHoldsTheLocalTimeWithYearsSince1900)
{
    // A second may tick over between the two clock readings, in which case the expected time is
    // unclear and the round is dropped. Five rounds make a false failure very unlikely.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const TTimeDate t;
        if (std::time(nullptr) != before)
            continue;
        std::tm local{};
        localtime_s(&local, &before);
        // tm_mon counts from 0 and the stamp's month from 1. tm_year already counts from 1900 and
        // is compared unchanged. A new stamp has 0 hundredths, whatever the moment within the
        // second.
        ExpectFields(t,
                     {local.tm_mon + 1, local.tm_mday, local.tm_year, local.tm_hour, local.tm_min,
                      local.tm_sec, 0});
        return;
    }
    FAIL() << "the clock never held still for a second";
}

TEST(TimeDate, Identity)
{
    const TTimeDate t;
    const Object& object = t;
    EXPECT_EQ(object.IsA(), 11010);
    EXPECT_STREQ(object.NameOf(), "TTimeDate");
    EXPECT_STREQ(object.StreamableName(), "TTimeDate");
    EXPECT_EQ(object.HashValue(), 0);
}

TEST(TimeDate, EqualOnlyWhenAllSevenFieldsAre)
{
    struct Case {
        const char* name;
        Fields other;
        bool equal;
    };
    // Each unequal case changes one field by one, so a comparison that skips a field fails under
    // that field's name.
    const std::vector<Case> cases = {
        {"same", SampleFields, true},
        {"month", {2, 27, 2026, 9, 5, 3, 42}, false},
        {"day", {1, 28, 2026, 9, 5, 3, 42}, false},
        {"year", {1, 27, 2025, 9, 5, 3, 42}, false},
        {"hour", {1, 27, 2026, 10, 5, 3, 42}, false},
        {"minute", {1, 27, 2026, 9, 6, 3, 42}, false},
        {"second", {1, 27, 2026, 9, 5, 4, 42}, false},
        {"hundredths", {1, 27, 2026, 9, 5, 3, 43}, false},
    };
    const TTimeDate sample = Stamp(SampleFields);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sample.IsEqual(Stamp(c.other)), c.equal);
    }
}

TEST(TimeDate, OtherClassIsNeverEqual)
{
    // The text names the same day as the stamp, but the class decides before any content is
    // compared.
    EXPECT_FALSE(Stamp(SampleFields).IsEqual(TVantikString("01/27/2026")));
}

TEST(TimeDate, CloneAndCopyFromTakeAllFields)
{
    const TTimeDate sample = Stamp(SampleFields);
    const std::unique_ptr<TTimeDate> clone(sample.Clone());
    ExpectFields(*clone, SampleFields);

    TTimeDate copy = Stamp({3, 4, 1999, 5, 6, 7, 8});
    copy.CopyFrom(&sample);
    ExpectFields(copy, SampleFields);
    // Copying from null is allowed and leaves the target as it was.
    copy.CopyFrom(nullptr);
    ExpectFields(copy, SampleFields);
}

//
// Milliseconds of the day, Julian days and DOS stamps
//

TEST(TimeDate, MillisecondsOfTheDay)
{
    struct Case {
        unsigned ms;
        int hour, minute, second, hundredths;
        int back;
    };
    // This is 12:34:56.789, or 45296789 milliseconds. The stamp keeps hundredths, so 789 becomes
    // 78 and 45296780 comes back, 9 less.
    const unsigned noon = ((12 * 60 + 34) * 60 + 56) * 1000 + 789;
    const std::vector<Case> cases = {
        {noon, 12, 34, 56, 78, static_cast<int>(noon) - 9},
        {0, 0, 0, 0, 0, 0},
        {86399999, 23, 59, 59, 99, 86399990},
        {60000, 0, 1, 0, 0, 60000},
        {300u * 3600000u, 300 % 256, 0, 0, 0, 44 * 3600000}, // the hour is cut to a byte
    };
    // The date must survive, because SetMillisecondsOfDay changes the time half only. In the last
    // case 300 hours leave 300 - 256 = 44 in the hour byte, so 44 hours come back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ms);
        TTimeDate t = Stamp(SampleFields);
        t.SetMillisecondsOfDay(c.ms);
        ExpectFields(t, {1, 27, 2026, c.hour, c.minute, c.second, c.hundredths});
        EXPECT_EQ(t.GetMillisecondsOfDay(), c.back);
    }
}

TEST(TimeDate, JulianDays)
{
    struct Case {
        int month, day, year;
        int jd;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {1, 1, 2000, 2451545},
        {1, 1, 1970, 2440588},
        {2, 29, 2024, 2460370},
        {1, 27, 2026, 2461068},
        {11, 17, 1858, 2400001},
        {10, 15, 1582, 2299161},
        {12, 31, 1999, 2451544},
        {3, 5, 126, 1767144},   // a clock stamp's year, as stored
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case runs both ways, and the way back must leave the time of day alone. The year
        // 126 is counted by Gregorian rules carried back before 1582; the Julian calendar would
        // give 1767143, one day less.
        SCOPED_TRACE(c.jd);
        TTimeDate t = Stamp({c.month, c.day, c.year, 1, 2, 3, 4});
        EXPECT_EQ(t.GetJulianDay(), c.jd);
        TTimeDate back = Stamp(SampleFields);
        back.SetJulianDay(c.jd);
        ExpectFields(back, {c.month, c.day, c.year, 9, 5, 3, 42});
    }
}

TEST(TimeDate, JulianDayZeroClearsTheDate)
{
    TTimeDate t = Stamp(SampleFields);
    // Day 0 is a special value for "no date": month, day and year all become 0 instead of a
    // converted calendar day, and the time stays.
    t.SetJulianDay(0);
    ExpectFields(t, {0, 0, 0, 9, 5, 3, 42});
}

TEST(TimeDate, DosDateTime)
{
    struct Case {
        const char* name;
        unsigned packed;
        Fields fields;
    };
    // The date is in the high word, as years since 1980 in 7 bits, month in 4 and day in 5: 46, 1
    // and 27 give 0x5C3B. The time is in the low word, as hour in 5 bits, minute in 6 and half the
    // second in 5: 13, 45 and 15 give 0x6DAF.
    const std::vector<Case> cases = {
        {"2026-01-27 13:45:30", 0x5C3B6DAF, {1, 27, 2026, 13, 45, 30, 0}},
        {"the first DOS day", 0x00210000, {1, 1, 1980, 0, 0, 0, 0}},
        {"the last DOS second", 0xFF9FBF7D, {12, 31, 2107, 23, 59, 58, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TTimeDate t = Stamp(SampleFields);
        // SampleFields has 42 hundredths, so the 0 expected afterwards shows that they are cleared
        // and not left over.
        t.SetDosDateTime(c.packed);
        ExpectFields(t, c.fields);
        unsigned packed = 0;
        t.GetDosDateTime(&packed);
        EXPECT_EQ(packed, c.packed);
    }
}

TEST(TimeDate, DosDateTimeHalvesSecondsAndDropsHundredths)
{
    unsigned packed = 0;
    // Second 31 is stored as 31 / 2 = 15, the same as second 30, so the packed value equals that
    // of 13:45:30.
    Stamp({1, 27, 2026, 13, 45, 31, 99}).GetDosDateTime(&packed);
    EXPECT_EQ(packed, 0x5C3B6DAFu);
}

//
// Parsing
//

TEST(TimeDate, ParsesStrategyDatabaseTexts)
{
    struct Case {
        const char* date;
        const char* time;
        Fields fields;
    };
    // Two-digit years below 80 belong to 2000 and the rest to 1900, so 79 gives 2079 and 80 gives
    // 1980. A year that is absent stays 0 and does not become 2000. Trailing blanks do no harm,
    // and null reads like an empty text.
    const std::vector<Case> cases = {
        {"1/2/79 ", "12:34:56 ", {1, 2, 2079, 12, 34, 56, 0}},
        {"1/2/80 ", "12:34:56 ", {1, 2, 1980, 12, 34, 56, 0}},
        {"12/31/99", "23:59:59", {12, 31, 1999, 23, 59, 59, 0}},
        {"1/27/26 ", "9:05:03 ", {1, 27, 2026, 9, 5, 3, 0}},
        {"3/4", "5", {3, 4, 0, 5, 0, 0, 0}}, // unread fields become 0
        {"", "", {0, 0, 0, 0, 0, 0, 0}},
        {nullptr, nullptr, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date != nullptr ? c.date : "(null)");
        TTimeDate t = Stamp(SampleFields);
        t.Parse(c.date, c.time);
        ExpectFields(t, c.fields);
    }
}

// A parsed stamp holds the full year and streams it as it is.
TEST(TimeDateStream, ParsedStampStreamsItsFullYear)
{
    TTimeDate t = Stamp(SampleFields);
    t.Parse("3/5/26", "8:15:30");
    ExpectFields(t, {3, 5, 2026, 8, 15, 30, 0});
    const Bytes record = Record("TTimeDate", StampData(0, 30, 15, 8, 5, 3, 2026));
    EXPECT_EQ(Written([&](owl::opstream& os) { os << t; }), Concat({Prefix, record}));
}

TEST(TimeDate, ParsedStampRoundTripsThroughItsTexts)
{
    struct Case {
        const char* date;
        const char* time;
    };
    const std::vector<Case> cases = {{"01/27/2026", "09:05:03"}, {"12/31/1999", "23:59:59"}};
    TMMIProject project;
    // FormatDate takes its order from the living project. With the legacy option on, the year
    // would come first and the texts could not match.
    project.RunTimeSetup->LegacyDateFileFormat = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        TTimeDate t = Stamp(SampleFields);
        // Cuts the century out of the text: "01/27/" and "26" make "01/27/26". Parsing has to find
        // the century again for the printed date to match.
        const std::string shortYear =
            std::string(c.date).substr(0, 6) + std::string(c.date).substr(8);
        t.Parse(shortYear.c_str(), c.time);
        TVantikString date(""), time("");
        t.FormatDate(1, 1, 1, &date, 1);
        t.FormatTime(1, 1, 1, 0, &time, 1);
        EXPECT_STREQ(date.GetText(), c.date);
        EXPECT_STREQ(time.GetText(), c.time);
    }
}

//
// Formatting
//

TEST(TimeDate, FormatTime)
{
    struct Case {
        int hours, minutes, seconds, separators;
        const char* text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {1, 1, 1, 1, "09:05:03"},
        {1, 1, 1, 0, "090503"},
        {0, 1, 1, 1, "05:03"},
        {1, 0, 1, 1, "09:03"},
        {2, 1, 1, 1, "05:03"},          // only 1 wants a field
        {0, 0, 0, 1, ""},
        {1, 1, 1, 7, "09:05:03"},       // any nonzero separators value
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TTimeDate t = Stamp(SampleFields);
        // Text already in the string has to stay in front, as formatting appends.
        TVantikString out("at ");
        t.FormatTime(c.hours, c.minutes, c.seconds, 0, &out, c.separators);
        EXPECT_EQ(std::string(out.GetText()), std::string("at ") + c.text);
    }
}

TEST(TimeDate, HundredthsComeFromTheClockWhenFormatted)
{
    // No clock gives 255 hundredths, so a value below 100 afterwards proves that FormatTime stored
    // the clock's hundredths in the stamp itself.
    TTimeDate t = Stamp({1, 27, 2026, 9, 5, 3, 255});
    TVantikString out("");
    t.FormatTime(1, 1, 1, 1, &out, 1);
    const int hundredths = t.GetTime().Hundredths;
    EXPECT_LT(hundredths, 100);
    char expected[16];
    // The expected text is built from the stamp after formatting, since the hundredths cannot be
    // known beforehand.
    std::snprintf(expected, sizeof expected, "09:05:03:%02d", hundredths);
    EXPECT_STREQ(out.GetText(), expected);
}

// The test framework builds a new fixture for each test, so each one starts with a new project and
// option changes do not carry over.
class TimeDateFormat : public testing::Test {
  protected:
    void SetOptions(int legacy, int monthFirst)
    {
        Project.RunTimeSetup->LegacyDateFileFormat = legacy;
        Project.RunTimeSetup->DateFormatMonthFirst = monthFirst;
    }

    // Formats into an empty string, so the result is the date text alone.
    static std::string Date(const TTimeDate& t, int year, int month, int day, int separators)
    {
        TVantikString out("");
        t.FormatDate(year, month, day, &out, separators);
        return out.GetText();
    }

    TMMIProject Project;
};

TEST_F(TimeDateFormat, OrderFollowsTheProjectOptions)
{
    struct Case {
        int legacy, monthFirst;
        int year, month, day, separators;
        const char* text;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {1, 1, 1, 1, 1, 1, "2026/01/27"},
        {0, 1, 1, 1, 1, 1, "01/27/2026"},
        {0, 0, 1, 1, 1, 1, "27/01/2026"},
        {1, 0, 1, 1, 1, 1, "2026/27/01"},
        {0, 1, 1, 0, 0, 0, "2026"},
        {0, 1, 1, 0, 0, 1, "2026"},
        {1, 1, 1, 1, 1, 0, "20260127"},
        {0, 0, 0, 1, 1, 1, "27/01"},
        {1, 1, 0, 0, 1, 1, "27"},
        {0, 1, 1, 2, 1, 1, "27/2026"},     // only 1 wants a field
    };
    // clang-format on
    const TTimeDate t = Stamp(SampleFields);
    // The two options are independent: the legacy one puts the year first instead of last, and the
    // other sets the order of month and day. Legacy with the day first therefore gives 2026/27/01.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetOptions(c.legacy, c.monthFirst);
        EXPECT_EQ(Date(t, c.year, c.month, c.day, c.separators), c.text);
    }
}

TEST_F(TimeDateFormat, AppendsToTheText)
{
    SetOptions(0, 1);
    TVantikString out("On ");
    Stamp(SampleFields).FormatDate(1, 1, 1, &out, 1);
    EXPECT_STREQ(out.GetText(), "On 01/27/2026");
}

// A stamp from the clock and one parsed from a two-digit year both print the
// real year.
TEST_F(TimeDateFormat, ClockAndParsedStampsPrintTheSameYear)
{
    SetOptions(0, 1);
    const TTimeDate now;
    char date[16];
    // The clock's year is years since 1900, so 126 % 100 gives "26", which Parse turns into 2026.
    // This agrees with the real year as long as that lies from 1980 to 2079.
    std::snprintf(date, sizeof date, "%d/%d/%02d", now.GetDate().Month, now.GetDate().Day,
                  now.GetDate().Year % 100);
    TTimeDate parsed;
    parsed.Parse(date, "0:0:0");
    EXPECT_EQ(Date(parsed, 1, 1, 1, 1), Date(now, 1, 1, 1, 1));
    EXPECT_EQ(Date(now, 1, 0, 0, 0), std::to_string(now.GetDate().Year + 1900));
}

// A year field below 1000 counts the years since 1900; any other is the full
// year.
TEST_F(TimeDateFormat, PrintedYearIsTheFullYearWhateverTheStoredForm)
{
    struct Case {
        int stored;
        const char* printed;
    };
    // The pairs around the limit are 999, printed as 999 + 1900 = 2899, and 1000, printed as it
    // is. Negative years also count from 1900, so -1 gives 1899.
    const Case cases[] = {{126, "2026"}, {2026, "2026"}, {99, "1999"},   {0, "1900"},
                          {999, "2899"}, {1000, "1000"}, {1999, "1999"}, {-1, "1899"}};
    SetOptions(0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Date(Stamp({1, 27, c.stored, 9, 5, 3, 42}), 1, 0, 0, 0), c.printed);
    }
}

TEST(TimeDate, FormatDateWithoutProjectUsesNewProjectOptions)
{
    // The first format must run with no project at all, so one left over from another test would
    // make the comparison worthless.
    ASSERT_EQ(CurrentProject, nullptr);
    const TTimeDate t = Stamp(SampleFields);
    TVantikString without("");
    t.FormatDate(1, 1, 1, &without, 1);
    // Declared only now, so that it is alive for the second format and not for the first.
    const TMMIProject project;
    TVantikString with("");
    t.FormatDate(1, 1, 1, &with, 1);
    EXPECT_STREQ(without.GetText(), with.GetText());
}

//
// Streams
//

TEST(TimeDateStream, WritesSixBytesAndTheYearAsStored)
{
    const TTimeDate t = Stamp(SampleFields);
    // clang-format off
    const Bytes expected = {
        0x3A, 0x01, 0x01, 0x00, 0x00,                   // stream version prefix
        '[', 9, 0, 0, 0, 'T', 'T', 'i', 'm', 'e', 'D', 'a', 't', 'e',
        0x01, 0x00, 0x00, 0x00,                         // class version
        42, 3, 5, 9, 27, 1,                             // hundredths .. month
        0xEA, 0x07, 0, 0,                               // 2026, the year field
        ']'};
    // clang-format on
    EXPECT_EQ(Written([&](owl::opstream& os) { os << t; }), expected);
}

// The year field travels as it is stored, both ways: years since 1900 from
// the clock, full years from parsed and DOS stamps.
TEST(TimeDateStream, YearFieldTravelsAsStored)
{
    struct Case {
        int year;
        std::uint32_t stored;
    };
    // 256 and above would come back wrong if only the low byte travelled, and -1 must keep its
    // sign through the four bytes FF FF FF FF.
    const std::vector<Case> cases = {{2026, 2026}, {126, 126},   {0, 0},       {99, 99},
                                     {256, 256},   {1000, 1000}, {1899, 1899}, {-1, 0xFFFFFFFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const TTimeDate t = Stamp({1, 2, c.year, 3, 4, 5, 6});
        const Bytes record = Record("TTimeDate", StampData(6, 5, 4, 3, 2, 1, c.stored));
        EXPECT_EQ(Written([&](owl::opstream& os) { os << t; }), Concat({Prefix, record}));
        // The target starts with other values in each field, so fields the reader skips do not
        // match by chance.
        TTimeDate read = Stamp(SampleFields);
        EXPECT_EQ(ReadInto(read, Concat({Prefix, record})), owl::pstream::goodbit);
        ExpectFields(read, {1, 2, c.year, 3, 4, 5, 6});
    }
}

TEST(TimeDateStream, StampsOfBothYearFormsPrintTheSameYear)
{
    TMMIProject project;
    project.RunTimeSetup->LegacyDateFileFormat = 0;
    for (const std::uint32_t stored : {126u, 2026u}) {
        SCOPED_TRACE(stored);
        TTimeDate read = Stamp({3, 4, 2000, 5, 6, 7, 8});
        const Bytes record = Record("TTimeDate", StampData(42, 3, 5, 9, 27, 1, stored));
        ASSERT_EQ(ReadInto(read, Concat({Prefix, record})), owl::pstream::goodbit);
        // Reading must not convert the year. The two stamps still hold 126 and 2026 here, and
        // agree only once printed.
        EXPECT_EQ(read.GetDate().Year, static_cast<int>(stored));
        TVantikString date("");
        read.FormatDate(1, 1, 1, &date, 1);
        EXPECT_STREQ(date.GetText(), "01/27/2026");
    }
}

// Streams written before the version prefix hold seven 16-bit words and a
// record without a class version; only the low bytes count.
TEST(TimeDateStream, ReadsVersionZeroWords)
{
    // Each pair of bytes is one word with the low byte first, and the record is read without the
    // version prefix in front.
    const Bytes record =
        VersionZeroRecord("TTimeDate", {42, 0, 3, 0, 5, 0, 9, 0, 27, 0, 1, 0, 99, 0});
    TTimeDate t = Stamp({3, 4, 2000, 5, 6, 7, 8});
    EXPECT_EQ(ReadInto(t, record), owl::pstream::goodbit);
    ExpectFields(t, {1, 27, 99, 9, 5, 3, 42});

    // The high bytes are now nonzero and must be ignored: the last pair, 126 and 7, would be 7 *
    // 256 + 126 = 1918 as a word, but the year read is 126.
    const Bytes highBytes =
        VersionZeroRecord("TTimeDate", {42, 1, 3, 2, 5, 3, 9, 4, 27, 5, 1, 6, 126, 7});
    EXPECT_EQ(ReadInto(t, highBytes), owl::pstream::goodbit);
    ExpectFields(t, {1, 27, 126, 9, 5, 3, 42});
}

TEST(TimeDateStream, ReadsBackWhatItWrote)
{
    // The clock stamp at the end covers the years-since-1900 form, next to two stamps with full
    // years.
    const std::vector<TTimeDate> stamps = {Stamp(SampleFields),
                                           Stamp({12, 31, 1999, 23, 59, 59, 99}), TTimeDate()};
    for (const auto& original : stamps) {
        const Bytes bytes = Written([&](owl::opstream& os) { os << original; });
        TTimeDate read = Stamp({3, 4, 2000, 5, 6, 7, 8});
        EXPECT_EQ(ReadInto(read, bytes), owl::pstream::goodbit);
        EXPECT_TRUE(read.IsEqual(original));
    }
}

TEST(TimeDateStream, PointerBuildsANewStamp)
{
    const TTimeDate original = Stamp(SampleFields);
    ReadingStream stream(Written([&](owl::opstream& os) { os << &original; }));
    TTimeDate* read = nullptr;
    stream.Stream() >> read;
    // The stream creates the object and the caller has to delete it; taking ownership before the
    // checks frees it even when one of them ends the test.
    const std::unique_ptr<TTimeDate> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(stream.Stream().Good());
    ExpectFields(*read, SampleFields);
}

TEST(TimeDateStream, TruncatedRecordFails)
{
    TTimeDate t;
    // Eight bytes of data where a full record has ten: the year gets two of its four bytes.
    const Bytes record = Record("TTimeDate", {42, 3, 5, 9, 27, 1, 126, 0});
    // Only the fail bit is tested, as other state bits may be set along with it.
    EXPECT_NE(ReadInto(t, Concat({Prefix, record})) & owl::pstream::failbit, 0);
}

} // namespace
