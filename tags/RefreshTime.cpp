/*
 * Keeps a fixed set of named refresh periods, works out when a period next falls due, and stores
 * the set in INI files and object streams. A period is a value and a unit, and one table indexed
 * by the unit gives its length and its texts. The caller holds the due point: StartSchedule sets
 * it to the present, IsDue compares it with the clock, and AdvanceDue moves it on and returns a
 * count of missed periods. The list owns its groups and hands most work to them, relying on every
 * slot being filled. One list at a time is reachable through a global pointer that does not own
 * it.
 */
#include "tags/RefreshTime.h"

#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"
#include "resources/tags/RefreshTimeStringIds.h"
#include "tags/TimerUnit.h"

#include <windows.h>
#include <iterator>

#include <algorithm>
#include <limits>
#include <string>

namespace {

const owl::TStreamRegistration<TRefreshTime> RefreshTimeRegistration;
const owl::TStreamRegistration<TRefreshTimeList> ListRegistration;

// Versions that introduced fields of the stream records.
constexpr const char* WideNameVersion = "A8.5o";
constexpr const char* WeekdayVersion = "A8.0i";
constexpr const char* OverrunNotificationVersion = "0.5.4";

constexpr std::int64_t MsPerDay = 86400000;
constexpr int DaysPerWeek = 7;
constexpr int DaysPerMonth = 30;

// What each timer unit prints: its length in milliseconds (0: no length),
// its report text and its label abbreviation.
struct TUnitTexts {
    // Held in 64 bits because a month of 30 days is 2,592,000,000 ms, more than a signed 32-bit
    // number can hold.
    std::int64_t Ms;
    const wchar_t* Report;
    const wchar_t* Abbreviation;
};

// The unit number is the index into this table, so the rows must stay in the order of the
// TimerUnit values, with None where its own number points.
constexpr TUnitTexts UnitTexts[] = {
    {1, L"msec.", L"ms"},
    {1000, L"sec.", L"sec"},
    {60000, L"min.", L"min"},
    {3600000, L"hrs.", L"hr"},
    {MsPerDay, L"day.", L"day"},
    {DaysPerWeek * MsPerDay, L"week.", L"wk"},
    {DaysPerMonth * MsPerDay, L"month.", L"mon"},
    {0, L"<unknown>.", L""},
};
constexpr int UnitCount = static_cast<int>(std::size(UnitTexts));

// The texts of a unit; units outside the table print as None.
const TUnitTexts& TextsOf(int unit)
{
    return UnitTexts[unit >= 0 && unit < UnitCount ? unit : TimerUnit::None];
}

// The units shorter than a day, whose periods are counted in milliseconds of
// the day; 0 for the others.
std::int64_t SubDayUnitMs(int unit)
{
    return unit >= TimerUnit::Milliseconds && unit <= TimerUnit::Hours ? UnitTexts[unit].Ms : 0;
}

// A day number moved by a number of days, wrapping rather than overflowing.
std::int32_t AddDays(std::int64_t day, std::int64_t days)
{
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(day + days));
}

// The day of the week of a date, 0 Sunday .. 6 Saturday. A clock stamp
// counts its years from 1900, which shifts its day number but not the
// weekday it stands for, so the weekday is taken from the full year.
int DayOfWeek(const TTimeDate& time)
{
    // Works on a copy, so the caller's stamp keeps its year. A year of 124 becomes 2024 before the
    // day number is taken.
    TTimeDate date(time);
    if (date.GetDate().Year < 1000)
        date.GetDate().Year += 1900;
    // Adding 7 after the first remainder keeps the result in 0 to 6 even for a negative day
    // number. Julian day 2451545, 1 January 2000, gives 2451546 % 7 = 6, a Saturday.
    return static_cast<int>(((static_cast<std::int64_t>(date.GetJulianDay()) + 1) % 7 + 7) % 7);
}

// Two points compare rightly only when their stamps count years the same way, since the count of
// years shifts the day number.
TDuePoint PointOf(const TTimeDate& time)
{
    return {time.GetJulianDay(), time.GetMillisecondsOfDay()};
}

// The INI section of a group: "Refresh Time - " and its number.
std::string Section(int group)
{
    return std::string(TStringResource(IDS_REFRESH_TIME_SECTION).GetText()) + std::to_string(group);
}

std::wstring WideText(const std::string& text)
{
    const TVantikStringW wide(text.c_str());
    return TextOrEmpty(wide);
}

} // namespace

//
// TRefreshTime
//

TRefreshTime::TRefreshTime(int scanValue, int scanUnit, int freshnessValue, int freshnessUnit)
    : name(std::make_unique<TVantikStringW>(16)), scanValue(scanValue), scanUnit(scanUnit),
      freshnessValue(freshnessValue), freshnessUnit(freshnessUnit),
      weekday(DayOfWeek(TTimeDate()))
{}

// The name is allocated even though Read replaces it, because the other methods dereference it
// without a check.
TRefreshTime::TRefreshTime(owl::streamable_init) : name(std::make_unique<TVantikStringW>(16)) {}

TRefreshTime::~TRefreshTime() = default;

std::int64_t TRefreshTime::PeriodMs(int value, int unit)
{
    // The value is widened before the multiplication, so a long period does not overflow 32 bits.
    // A unit without a length gives 0.
    return std::int64_t(value) * TextsOf(unit).Ms;
}

double TRefreshTime::PeriodSeconds(int value, int unit)
{
    // Indexed by unit like UnitTexts and to be kept in step with it: 2592000 is the same 30-day
    // month. 500 of unit 0 gives 0.5 seconds.
    constexpr double UnitSeconds[] = {0.001, 1, 60, 3600, 86400, 604800, 2592000};
    if (unit < 0 || unit >= static_cast<int>(std::size(UnitSeconds)))
        return 0;
    return value * UnitSeconds[unit];
}

// Twice the freshness period: 5 seconds give 10,000 ms. Units of a day or longer give 0, as
// SubDayUnitMs has no length for them.
std::int64_t TRefreshTime::GetFreshnessLimitMs() const
{
    return 2 * std::int64_t(freshnessValue) * SubDayUnitMs(freshnessUnit);
}

void TRefreshTime::Assign(const TRefreshTime* other)
{
    if (other == nullptr || other == this)
        return;
    // The name is cloned, so each group owns its own text. The running state, scheduleCount and
    // lastMsOfDay, is not copied.
    name.reset(other->name->Clone());
    scanValue = other->scanValue;
    scanUnit = other->scanUnit;
    freshnessValue = other->freshnessValue;
    freshnessUnit = other->freshnessUnit;
    weekday = other->weekday;
}

// The caller owns the copy. The constructor's values are placeholders that Assign overwrites.
TRefreshTime* TRefreshTime::Clone() const
{
    auto* copy = new TRefreshTime(1, 1, 1, 1);
    copy->Assign(this);
    return copy;
}

bool TRefreshTime::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

// Appends to what the text already holds. The first group of a new list reads "Group 0 (1 sec)".
void TRefreshTime::FormatLabel(TVantikStringW* out) const
{
    if (out == nullptr)
        return;
    out->Append(*name);
    out->Append(L" (");
    out->AppendInt(scanValue);
    out->Append(L" ");
    out->Append(TextsOf(scanUnit).Abbreviation);
    out->Append(L")");
}

void TRefreshTime::AppendReport(THugeBufferW& report) const
{
    AppendReportLine(report, L"Name", TextOrEmpty(*name));
    AppendReportLine(report, L"Value", std::to_wstring(scanValue).c_str());
    AppendReportLine(report, L"Unit", TextsOf(scanUnit).Report);
}

//
// The schedule
//

void TRefreshTime::StartSchedule(TDuePoint& due, const TTimeDate* now)
{
    // With the due point at the present, a unit shorter than a day is not due until the clock has
    // moved on, while days, weeks and months are due at once, because IsDue compares those by day
    // alone.
    due = PointOf(now != nullptr ? *now : TTimeDate());
    scheduleCount = 0;
}

bool TRefreshTime::IsDue(const TDuePoint& due, const TTimeDate* time) const
{
    // Tested before the value, so a group without a unit is never due, even with a value of 0.
    if (scanUnit == TimerUnit::None)
        return false;
    // A value of 0 means due at every check.
    if (scanValue == 0)
        return true;
    const TDuePoint at = PointOf(time != nullptr ? *time : TTimeDate());
    if (scanUnit >= TimerUnit::Days && scanUnit <= TimerUnit::Months)
        return at.Day >= due.Day;
    // The comparison is strict: a point equal to the present is not yet due.
    return due.Day < at.Day || (due.Day == at.Day && due.Ms < at.Ms);
}

// Moves the due point past the present and returns how many whole periods went by unserved, as far
// as the unit allows a count. Units below a day are counted in milliseconds, the longer ones by
// day number or calendar month.
int TRefreshTime::AdvanceDue(TDuePoint& due, const TTimeDate* now)
{
    // The clock is read once, so the day, the time of day, the weekday and the month used below
    // all belong to the same moment.
    const TTimeDate clock;
    const TTimeDate& time = now != nullptr ? *now : clock;
    const TDuePoint at = PointOf(time);
    lastMsOfDay = at.Ms;
    // Leaving here for 0 also protects the divisions by the period further down.
    if (scanValue == 0) {
        due = at;
        return 0;
    }
    if (due == at)
        return 0;

    const std::int64_t days = std::int64_t(at.Day) - due.Day;
    if (const std::int64_t unitMs = SubDayUnitMs(scanUnit)) {
        const std::int64_t period = scanValue * unitMs;
        std::int64_t nowMs = at.Ms;
        // Less than a day has passed across one midnight, so the present is expressed on the due
        // day's scale: 2,000 ms after midnight becomes 86,402,000.
        if (days == 1 && nowMs < due.Ms) {
            nowMs += MsPerDay;
        } else if (days != 0) {
            // After a longer gap, or a clock set back, the schedule restarts from the present and
            // the count is taken from whole days. A 10-second period after 3 days gives 8640 * 3 =
            // 25920.
            due = at;
            return static_cast<int>(MsPerDay / period * days);
        }
        // n is the number of periods to step from the old due point. With a period of 5 seconds,
        // due at 10,250 ms and now at 21,000 ms, 10,750 / 5,000 + 1 gives 3, and the method
        // returns 2 missed periods.
        const std::int64_t n = (nowMs - due.Ms) / period + 1;
        std::int64_t ms = due.Ms + n * period;
        // Drops the fraction of a unit, so the schedule settles on whole seconds, minutes or
        // hours: 25,250 ms becomes 25,000.
        ms -= ms % unitMs;
        // A period longer than what is left of the day carries whole days.
        const std::int64_t carried = ms >= 0 ? ms / MsPerDay : (ms - MsPerDay + 1) / MsPerDay;
        // The time of day stays within 0 to 86,399,999. A result of 86,405,000 ms becomes 5,000 ms
        // on the following day.
        due.Ms = static_cast<std::int32_t>(ms - carried * MsPerDay);
        due.Day = AddDays(due.Day, carried);
        return static_cast<int>(n - 1);
    }

    switch (scanUnit) {
    case TimerUnit::Days: {
        // Counted from the old due day, while the next one is set from today. Every 2 days, due on
        // day 100 and now on day 105, n is 3: 2 periods were missed and the next due day is 107.
        const std::int64_t n = days / scanValue + 1;
        due.Day = AddDays(at.Day, scanValue);
        return static_cast<int>(n - 1);
    }
    case TimerUnit::Weeks: {
        const std::int64_t n = days / (std::int64_t(scanValue) * DaysPerWeek) + 1;
        // Days until the group's weekday comes round again, from 1 to 7 and never 0, so today is
        // not chosen twice. From Wednesday (3) to Monday (1) it is 1 - 3 + 7 = 5.
        std::int64_t ahead = std::int64_t(weekday) - DayOfWeek(time) + DaysPerWeek;
        if (ahead > DaysPerWeek)
            ahead -= DaysPerWeek;
        due.Day = AddDays(at.Day, ahead * scanValue);
        return static_cast<int>(n - 1);
    }
    case TimerUnit::Months: {
        // Copied from the present so that the year is counted the same way in both dates, which
        // lets their parts be compared directly.
        TTimeDate dueDate(time);
        dueDate.SetJulianDay(due.Day);
        const auto& dueParts = dueDate.GetDate();
        const auto& nowParts = time.GetDate();
        // The due month has already passed, so the point restarts at the present instead of
        // stepping through the months between.
        if (dueParts.Year < nowParts.Year || dueParts.Month < nowParts.Month) {
            due = at;
            return 0;
        }
        TTimeDate next(dueDate);
        auto& nextParts = next.GetDate();
        // Set before the month changes, so a day such as the 31st is never paired with a shorter
        // month. The next point is midnight on the first of the month after the due one.
        nextParts.Day = 1;
        if (dueParts.Month >= 12) {
            nextParts.Month = 1;
            ++nextParts.Year;
        } else {
            ++nextParts.Month;
        }
        due = {next.GetJulianDay(), 0};
        return 0;
    }
    default:
        due = at;
        return 0;
    }
}

//
// The INI form
//

void TRefreshTime::WriteIni(const char* file, int group) const
{
    // The freshness period and the weekday are not part of the INI form. Only the name is written
    // through the wide call, which needs the section and file names widened as well.
    const std::string section = Section(group);
    WritePrivateProfileStringW(WideText(section).c_str(), L"Name", TextOrEmpty(*name),
                               WideText(file).c_str());
    WritePrivateProfileStringA(section.c_str(), "ScanRateValue", std::to_string(scanValue).c_str(),
                               file);
    WritePrivateProfileStringA(section.c_str(), "ScanRateUnits",
                               TStringResource(TimerUnit::NameId(scanUnit)).GetText(), file);
}

void TRefreshTime::ReadIni(const char* file, int group)
{
    const std::string section = Section(group);
    wchar_t readName[256];
    // The present name serves as the default, so a missing entry keeps it. A missing value, by
    // contrast, becomes 1.
    GetPrivateProfileStringW(WideText(section).c_str(), L"Name", TextOrEmpty(*name), readName,
                             static_cast<DWORD>(std::size(readName)), WideText(file).c_str());
    name->Assign(readName, 0);
    scanValue = static_cast<std::int32_t>(
        GetPrivateProfileIntA(section.c_str(), "ScanRateValue", 1, file));
    char unitName[256];
    GetPrivateProfileStringA(section.c_str(), "ScanRateUnits", " ", unitName,
                             static_cast<DWORD>(std::size(unitName)), file);
    TimerUnit unit;
    // An unrecognized unit name leaves the present unit in place.
    if (unit.SetByName(unitName))
        scanUnit = unit.Get();
}

void TRefreshTime::RemoveIni(const char* file, int group) const
{
    // A null key makes Windows delete the whole section, including entries this class does not
    // write.
    WritePrivateProfileStringA(Section(group).c_str(), nullptr, nullptr, file);
}

//
// Stream record
//

void TRefreshTime::Streamer::Write(owl::opstream& os) const
{
    const TRefreshTime& period = *Target();
    // The name and then five words, in the order in which Read takes them. A new field needs a
    // version check there, or older files would be read out of step.
    os << static_cast<const TVantikStringW*>(period.name.get());
    for (const std::int32_t word : {period.scanValue, period.scanUnit, period.freshnessValue,
                                    period.freshnessUnit, period.weekday})
        os.WriteWord32(static_cast<owl::uint32>(word));
}

void TRefreshTime::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TRefreshTime& period = *Target();
    const auto older = [](const char* version) { return CompareFileVersion(version) == fvOlder; };
    if (older(WideNameVersion)) {
        // Older files name the group in 8-bit text.
        const std::unique_ptr<TVantikString> narrow = owl::ReadOwnedPointer<TVantikString>(is);
        // A missing text becomes an empty name, which keeps the name pointer from ever being null.
        period.name = std::make_unique<TVantikStringW>(
            narrow && narrow->GetText() != nullptr ? narrow->GetText() : "");
    } else if (std::unique_ptr<TVantikStringW> wide = owl::ReadOwnedPointer<TVantikStringW>(is)) {
        period.name = std::move(wide);
    } else {
        period.name = std::make_unique<TVantikStringW>(16);
    }
    // Only four words are common to all versions; the weekday that follows them depends on the
    // file's version.
    for (std::int32_t* word : {&period.scanValue, &period.scanUnit, &period.freshnessValue,
                               &period.freshnessUnit})
        *word = static_cast<std::int32_t>(is.ReadWord32());
    if (older(WeekdayVersion)) {
        // Before weeks were a unit, unit 5 meant months.
        period.weekday = 0;
        if (period.scanUnit == TimerUnit::Weeks)
            period.scanUnit = TimerUnit::Months;
    } else {
        period.weekday = static_cast<std::int32_t>(is.ReadWord32());
    }
}

//
// TRefreshTimeList
//

namespace {

TRefreshTimeList* CurrentRefreshTimeList = nullptr;

// A group as a new list has it.
std::unique_ptr<TRefreshTime> DefaultGroup(int index)
{
    auto group = std::make_unique<TRefreshTime>(1, 1, 1, 1);
    group->GetName().Append(L"Group ");
    group->GetName().AppendInt(index);
    return group;
}

} // namespace

TRefreshTimeList* GetRefreshTimeList() { return CurrentRefreshTimeList; }

double RefreshGroupSeconds(int group)
{
    const TRefreshTime* found =
        CurrentRefreshTimeList != nullptr ? CurrentRefreshTimeList->GetGroup(group) : nullptr;
    return found != nullptr
        ? TRefreshTime::PeriodSeconds(found->GetScanValue(), found->GetScanUnit())
        : 0;
}

// Stores the pointer without taking ownership and without deleting the previous list. Whoever
// destroys the current list must set another, or null, first.
void SetRefreshTimeList(TRefreshTimeList* list) { CurrentRefreshTimeList = list; }

TRefreshTimeList::TRefreshTimeList() { FillEmptyGroups(); }

// Leaves the slots empty for Read to fill. Until then, methods that dereference the groups must
// not be called.
TRefreshTimeList::TRefreshTimeList(owl::streamable_init) {}

TRefreshTimeList::~TRefreshTimeList() = default;

void TRefreshTimeList::FillEmptyGroups()
{
    // Fills only the empty slots, so it serves both a new list and one just read from a stream.
    for (int index = 0; index < GroupCount; ++index)
        if (!groups[index])
            groups[index] = DefaultGroup(index);
}

TRefreshTimeList* TRefreshTimeList::Clone() const
{
    auto* copy = new TRefreshTimeList;
    copy->CopyFrom(this);
    return copy;
}

void TRefreshTimeList::CopyFrom(const TRefreshTimeList* other)
{
    if (other == nullptr || other == this)
        return;
    overrunNotification = other->overrunNotification;
    // Assigns into the existing groups instead of replacing them, so pointers obtained from
    // GetGroup stay valid.
    for (int index = 0; index < GroupCount; ++index)
        groups[index]->Assign(other->groups[index].get());
}

bool TRefreshTimeList::IsEqual(const Object& other) const
{
    const auto* list = dynamic_cast<const TRefreshTimeList*>(&other);
    if (list == nullptr || overrunNotification != list->overrunNotification)
        return false;
    return std::equal(groups.begin(), groups.end(), list->groups.begin(),
                      [](const auto& a, const auto& b) { return a->IsEqual(*b); });
}

TRefreshTime* TRefreshTimeList::GetGroup(int index) const
{
    return index >= 0 && index < GroupCount ? groups[index].get() : nullptr;
}

int TRefreshTimeList::IndexOfName(const wchar_t* name) const
{
    if (name == nullptr)
        return NoGroup;
    // Ignores case, and where two groups share a name the lower number wins.
    for (int index = 0; index < GroupCount; ++index)
        if (lstrcmpiW(TextOrEmpty(groups[index]->GetName()), name) == 0)
            return index;
    return NoGroup;
}

TRefreshTime* TRefreshTimeList::FindByName(const wchar_t* name) const
{
    // Relies on NoGroup lying outside the group numbers, so that GetGroup turns an unknown name
    // into a null pointer.
    return GetGroup(IndexOfName(name));
}

void TRefreshTimeList::FormatGroupLabel(int index, TVantikStringW* out) const
{
    if (const TRefreshTime* group = GetGroup(index))
        group->FormatLabel(out);
}

// Groups with equal periods resolve to the lowest number, because only a strictly shorter period
// replaces the one found.
int TRefreshTimeList::FastestGroupIndex() const
{
    int fastest = 0;
    std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
    for (int index = 0; index < GroupCount; ++index)
        if (const std::int64_t period = groups[index]->GetPeriodMs(); period < shortest) {
            shortest = period;
            fastest = index;
        }
    return fastest;
}

std::vector<std::int64_t> TRefreshTimeList::CollectScanRates() const
{
    std::vector<std::int64_t> rates;
    for (const auto& group : groups)
        if (const std::int64_t period = group->GetPeriodMs(); period != 0)
            rates.push_back(period);
    // Sorted first, since std::unique removes only neighbouring duplicates. Periods of 5000, 1000,
    // 0 and 1000 come back as 1000 and 5000.
    std::sort(rates.begin(), rates.end());
    rates.erase(std::unique(rates.begin(), rates.end()), rates.end());
    return rates;
}

void TRefreshTimeList::ReadAllIni(const char* file)
{
    for (int index = 0; index < GroupCount; ++index)
        groups[index]->ReadIni(file, index);
}

void TRefreshTimeList::WriteAllIni(const char* file) const
{
    for (int index = 0; index < GroupCount; ++index)
        groups[index]->WriteIni(file, index);
}

void TRefreshTimeList::RemoveAllIni(const char* file) const
{
    for (int index = 0; index < GroupCount; ++index)
        groups[index]->RemoveIni(file, index);
}

void TRefreshTimeList::AppendReport(THugeBufferW& report) const
{
    report.Append(L"\r\n\tRefresh Groups\r\n\t==============\r\n");
    for (const auto& group : groups)
        group->AppendReport(report);
    report.Append(L"\r\n");
}

void TRefreshTimeList::ReplaceGroupNames(
    const std::function<void(TVantikStringW&)>& replaceName)
{
    // Calling an empty std::function would throw.
    if (!replaceName)
        return;
    for (const auto& group : groups)
        replaceName(group->GetName());
}

// The overrun option, the number of groups, then each group.
void TRefreshTimeList::Streamer::Write(owl::opstream& os) const
{
    const TRefreshTimeList& list = *Target();
    os.WriteWord32(static_cast<owl::uint32>(list.overrunNotification));
    os.WriteWord32(GroupCount);
    for (const auto& group : list.groups)
        os << static_cast<const TRefreshTime*>(group.get());
}

// A stream may hold fewer groups than the list has (early files) or more
// (a damaged file): the groups beyond the fourteenth are read past and
// dropped, and missing ones, absent ones and records of another class are
// made as a new list makes them.
void TRefreshTimeList::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TRefreshTimeList& list = *Target();
    list.overrunNotification = CompareFileVersion(OverrunNotificationVersion) == fvOlder
        ? 0
        : static_cast<std::int32_t>(is.ReadWord32());
    const owl::uint32 count = is.ReadWord32();
    // Checking the stream as well as the count ends the loop early when a damaged file claims far
    // more groups than it holds.
    for (owl::uint32 index = 0; index < count && is.Good(); ++index) {
        // Read even when the slot does not exist, because the stream has to move past the record.
        // Storing a group destroys the one held before, so earlier GetGroup pointers to it become
        // invalid.
        std::unique_ptr<TRefreshTime> group = owl::ReadOwnedPointer<TRefreshTime>(is);
        if (index < GroupCount)
            list.groups[index] = std::move(group);
    }
    list.FillEmptyGroups();
}
