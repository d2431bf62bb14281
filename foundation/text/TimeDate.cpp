/*
 * Fills a stamp from the clock, a packed MS-DOS number, parsed text, a day number or a stream, and
 * turns it back into numbers, log text or stream bytes. The conversions share the two parts Date
 * and Time and check no ranges; month, day and time fields are simply cut to a byte. The MS-DOS
 * and text readers store full years, while FormatDate widens a short year as it prints and leaves
 * the field alone. FormatTime and FormatDate both append to the caller's string through a
 * FieldWriter.
 */
#include "foundation/text/TimeDate.h"

#include "foundation/system/ProjectContext.h"
#include "foundation/text/VantikString.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

const owl::TStreamRegistration<TTimeDate> TimeDateRegistration;

// Years move by wrapping 32-bit arithmetic, so no stored value overflows.
int AddYears(int year, int years)
{
    // Unsigned addition wraps where signed overflow would be undefined. Negative steps work too:
    // 2026 and -1980 give 46.
    return static_cast<int>(static_cast<std::uint32_t>(year) + static_cast<std::uint32_t>(years));
}

// A year field below 1000 counts the years since 1900 (a clock stamp); any
// other holds the full year (a parsed or MS-DOS stamp).
int FullYear(int year) { return year < 1000 ? AddYears(year, 1900) : year; }

// Appends the wanted "%02u" fields (a flag wants its field when it is exactly
// 1), each but the first behind the separator when one is given.
class FieldWriter {
  public:
    FieldWriter(TVantikString& out, char separator, int separators)
        : Out(out), Separator(separators != 0 ? separator : '\0')
    {}

    void Add(int wanted, unsigned value)
    {
        if (wanted != 1)
            return;
        // The separator depends on what was written, not on the field's place, so a time without
        // its hours starts with the minutes and not with a colon.
        if (Written)
            Out.Append(Separator);
        // Ten digits and the NUL fit, so even a negative year, which arrives here as a large
        // unsigned number, is not cut.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02u", value);
        Out.Append(digits);
        Written = true;
    }

  private:
    TVantikString& Out;
    char Separator; // NUL appends nothing
    bool Written = false;
};

// The project's date options; without a project those of a new project:
// month first, year first in log dates.
struct TDateOptions {
    bool MonthFirst = true;
    bool YearFirst = true;
};

// Asked again for each formatted date, so a project opened or closed in between affects the next
// one.
TDateOptions DateOptions()
{
    const TProjectContext* project = OpenProject();
    if (project == nullptr)
        return {};
    return {project->DateFormatMonthFirst(), project->LegacyDateFileFormat()};
}

} // namespace

TTimeDate::TTimeDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    // tm_mon counts from 0 and the month field from 1; tm_year already counts from 1900 and goes
    // in as it is.
    Date = {static_cast<unsigned char>(local.tm_mon + 1), static_cast<unsigned char>(local.tm_mday),
            local.tm_year};
    Time = {static_cast<unsigned char>(local.tm_hour), static_cast<unsigned char>(local.tm_min),
            static_cast<unsigned char>(local.tm_sec), 0};
}

TTimeDate::TTimeDate(owl::streamable_init) : TTimeDate() {}

TTimeDate* TTimeDate::Clone() const { return new TTimeDate(*this); }

bool TTimeDate::IsEqual(const Object& other) const
{
    const auto* stamp = dynamic_cast<const TTimeDate*>(&other);
    return stamp != nullptr && Date == stamp->Date && Time == stamp->Time;
}

void TTimeDate::CopyFrom(const TTimeDate* other)
{
    if (other != nullptr)
        *this = *other;
}

int TTimeDate::GetMillisecondsOfDay() const
{
    // 01:02:03.04 gives 3600000 + 120000 + 3000 + 40 = 3723040. Even 255 in all four fields stays
    // within an int.
    return Time.Hour * 3600000 + Time.Minute * 60000 + Time.Second * 1000 + Time.Hundredths * 10;
}

void TTimeDate::SetMillisecondsOfDay(unsigned ms)
{
    // 3723045 leaves a rest of 3045, so second 3 and hundredths 4, with hour 1 and minute 2. A
    // full day, 86400000, gives hour 24; nothing carries into the date.
    const unsigned rest = ms % 60000;
    Time.Hour = static_cast<unsigned char>(ms / 3600000);
    Time.Minute = static_cast<unsigned char>(ms % 3600000 / 60000);
    Time.Second = static_cast<unsigned char>(rest / 1000);
    Time.Hundredths = static_cast<unsigned char>(rest % 1000 / 10);
}

// Worked in 64 bits so that no stored year overflows; the result is cut to
// 32 bits.
int TTimeDate::GetJulianDay() const
{
    const std::int64_t m = Date.Month, d = Date.Day, y = Date.Year;
    // Division truncates toward zero, so a is -1 for January and February and 0 from March on:
    // those two months count with the year before, which puts the leap day at the year's end.
    // 2000-01-01 gives 2451545.
    const std::int64_t a = (m - 14) / 12;
    const std::int64_t jdn = d - 32075 + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12
        - 3 * ((y + 4900 + a) / 100) / 4;
    return static_cast<int>(jdn);
}

void TTimeDate::SetJulianDay(int jd)
{
    if (jd == 0) {
        Date = {};
        return;
    }
    // The reverse steps peel off centuries, years and months in turn, and rely on the same
    // truncation. 2451545 gives n 68, i 99, j 11, day 1 and k 1, hence month 11 + 2 - 12 = 1 and
    // year 1900 + 99 + 1 = 2000.
    std::int64_t l = std::int64_t(jd) + 68569;
    const std::int64_t n = 4 * l / 146097;
    l -= (146097 * n + 3) / 4;
    const std::int64_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const std::int64_t j = 80 * l / 2447;
    const std::int64_t day = l - 2447 * j / 80;
    const std::int64_t k = j / 11;
    Date = {static_cast<unsigned char>(j + 2 - 12 * k), static_cast<unsigned char>(day),
            static_cast<int>(100 * (n - 49) + i + k)};
}

void TTimeDate::SetDosDateTime(unsigned packed)
{
    // From the low end the bits are 5 for half seconds, 6 for minutes, 5 for hours, 5 for the day,
    // 4 for the month and 7 for the years since 1980.
    Time = {static_cast<unsigned char>(packed >> 11 & 0x1F),
            static_cast<unsigned char>(packed >> 5 & 0x3F),
            static_cast<unsigned char>(2 * (packed & 0x1F)), 0};
    Date = {static_cast<unsigned char>(packed >> 21 & 0x0F),
            static_cast<unsigned char>(packed >> 16 & 0x1F), static_cast<int>(packed >> 25) + 1980};
}

void TTimeDate::GetDosDateTime(unsigned* packed) const
{
    if (packed == nullptr)
        return;
    // Seven bits hold 1980 to 2107; a year outside that range wraps. The halved seconds drop the
    // odd one, so 59 comes back as 58.
    const unsigned years = static_cast<unsigned>(AddYears(Date.Year, -1980)) & 0x7F;
    *packed = years << 25 | (Date.Month & 0x0Fu) << 21 | (Date.Day & 0x1Fu) << 16
        | (Time.Hour & 0x1Fu) << 11 | (Time.Minute & 0x3Fu) << 5 | (Time.Second / 2u & 0x1Fu);
}

void TTimeDate::Parse(const char* dateText, const char* timeText)
{
    // sscanf leaves alone the variables it does not reach, so these zeros are what missing fields
    // end up as.
    int hour = 0, minute = 0, second = 0, month = 0, day = 0, year = 0;
    if (timeText != nullptr)
        std::sscanf(timeText, "%d:%d:%d ", &hour, &minute, &second);
    // The year counts only when all three numbers were read; a text such as 5/12 keeps month and
    // day and gets year 0.
    const bool hasYear =
        dateText != nullptr && std::sscanf(dateText, "%d/%d/%d ", &month, &day, &year) == 3;
    Time = {static_cast<unsigned char>(hour), static_cast<unsigned char>(minute),
            static_cast<unsigned char>(second), 0};
    Date = {static_cast<unsigned char>(month), static_cast<unsigned char>(day),
            hasYear ? AddYears(year, year < 80 ? 2000 : 1900) : 0};
}

void TTimeDate::FormatTime(int hours, int minutes, int seconds, int hundredths, TVantikString* out,
                           int separators)
{
    FieldWriter fields(*out, ':', separators);
    fields.Add(hours, Time.Hour);
    fields.Add(minutes, Time.Minute);
    fields.Add(seconds, Time.Second);
    // The stored hundredths are overwritten with the clock's at this moment, which is why this
    // method is not const; a later IsEqual sees the new value.
    if (hundredths == 1) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        Time.Hundredths = static_cast<unsigned char>(now.wMilliseconds / 10);
    }
    fields.Add(hundredths, Time.Hundredths);
}

void TTimeDate::FormatDate(int year, int month, int day, TVantikString* out, int separators) const
{
    struct Field {
        int Wanted;
        unsigned Value;
    };
    const TDateOptions options = DateOptions();
    const Field yearField = {year, static_cast<unsigned>(FullYear(Date.Year))};
    // Month and day sit in an array so that one swap settles their order, each keeping its own
    // wanted flag. With month and year first, 9 March 2026 prints as 2026/03/09.
    Field middle[] = {{month, Date.Month}, {day, Date.Day}};
    if (!options.MonthFirst)
        std::swap(middle[0], middle[1]);
    const bool yearFirst = options.YearFirst;

    FieldWriter fields(*out, '/', separators);
    if (yearFirst)
        fields.Add(yearField.Wanted, yearField.Value);
    for (const Field& field : middle)
        fields.Add(field.Wanted, field.Value);
    if (!yearFirst)
        fields.Add(yearField.Wanted, yearField.Value);
}

// Versioned streams: six bytes and the year field as a word (32 bits);
// version-0 streams: seven 16-bit words of which only the low bytes count.
// The year field is kept as stored, whichever convention it follows.
void TTimeDate::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    const bool wordFields = is.GetVersion() == 0;
    auto field = [&]() -> unsigned char {
        // The whole word is read even though one byte is kept, so that the stream stands at the
        // next field.
        return wordFields ? static_cast<unsigned char>(is.ReadWord16()) : is.ReadByte();
    };
    TimePart& time = Target()->Time;
    DatePart& date = Target()->Date;
    // The order of these reads is the stream format and must match Write, from the hundredths up
    // to the year.
    time.Hundredths = field();
    time.Second = field();
    time.Minute = field();
    time.Hour = field();
    date.Day = field();
    date.Month = field();
    date.Year = wordFields ? field() : static_cast<int>(is.ReadWord());
}

void TTimeDate::Streamer::Write(owl::opstream& os) const
{
    const TimePart& time = Target()->Time;
    const DatePart& date = Target()->Date;
    for (const unsigned char byte :
         {time.Hundredths, time.Second, time.Minute, time.Hour, date.Day, date.Month})
        os.WriteByte(byte);
    // The cast keeps all 32 bits, so a negative year comes back unchanged from Read.
    os.WriteWord32(static_cast<owl::uint32>(date.Year));
}
