#pragma once
// Refresh (scan) groups. A project has 14, numbered 0 to 13; tags, logs and
// other scanned objects name the group they are refreshed in by number. Each
// group is a named period: a scan rate (value and timer unit), a freshness
// (value and unit) and the weekday on which weekly periods fall due. The
// log-file writers use the same period for their rollover and walk it with
// the schedule operations.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class THugeBufferW;
class TTimeDate;
class TVantikStringW;

// A point in time at which a period falls due next, kept by its user: the
// day number of a date (TTimeDate's Julian day) and the millisecond of that
// day.
struct TDuePoint {
    std::int32_t Day = 0;
    std::int32_t Ms = 0;

    bool operator==(const TDuePoint&) const = default;
};

class TRefreshTime : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TRefreshTime> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // An empty name; the weekday is today's.
    TRefreshTime(int scanValue, int scanUnit, int freshnessValue, int freshnessUnit);
    // Both units -1, for the stream to fill.
    explicit TRefreshTime(owl::streamable_init);
    ~TRefreshTime() override;
    TRefreshTime(const TRefreshTime&) = delete;
    TRefreshTime& operator=(const TRefreshTime&) = delete;

    // Moves the due point past now and answers how many whole periods were
    // skipped. now is the current local time when null.
    virtual int AdvanceDue(TDuePoint& due, const TTimeDate* now = nullptr);
    // Whether the due point has come at the time (now when null). A period
    // of value 0 is always due, one of unit None never.
    virtual bool IsDue(const TDuePoint& due, const TTimeDate* time = nullptr) const;
    // The due point becomes now.
    virtual void StartSchedule(TDuePoint& due, const TTimeDate* now = nullptr);
    // The INI form of group number group: its own section of the file.
    virtual void WriteIni(const char* file, int group) const;
    virtual void ReadIni(const char* file, int group);
    virtual void RemoveIni(const char* file, int group) const;
    virtual TRefreshTime* Clone() const;

    int IsA() const override { return TypeId::TRefreshTime; }
    const char* NameOf() const override { return "TRefreshTime"; }
    // Every stored field equal: name, scan rate, freshness and weekday.
    bool IsEqual(const Object& other) const override;

    // The scan rate in milliseconds, a month counted as 30 days; 0 for the
    // unit None and unknown units.
    std::int64_t GetPeriodMs() const { return PeriodMs(scanValue, scanUnit); }
    // The same for any count of a unit.
    static std::int64_t PeriodMs(int value, int unit);
    // The seconds of value units, as the logs and trends pace themselves:
    // milliseconds / 1000, then seconds, minutes, hours, days, weeks and
    // months of 30 days; 0 for any other unit.
    static double PeriodSeconds(int value, int unit);
    // Twice the freshness, for freshness in milliseconds to hours; else 0.
    std::int64_t GetFreshnessLimitMs() const;
    // Takes a copy of the other's name, scan rate, freshness and weekday. A
    // null source changes nothing.
    void Assign(const TRefreshTime* other);
    // Appends "name (value abbreviation)", e.g. "Group 2 (5 sec)".
    void FormatLabel(TVantikStringW* out) const;
    // The group's name, value and unit lines.
    void AppendReport(THugeBufferW& report) const;

    const TVantikStringW& GetName() const { return *name; }
    TVantikStringW& GetName() { return *name; }
    int GetScanValue() const { return scanValue; }
    void SetScanValue(int value) { scanValue = value; }
    int GetScanUnit() const { return scanUnit; }
    void SetScanUnit(int unit) { scanUnit = unit; }
    int GetFreshnessValue() const { return freshnessValue; }
    int GetFreshnessUnit() const { return freshnessUnit; }
    void SetFreshness(int value, int unit)
    {
        freshnessValue = value;
        freshnessUnit = unit;
    }
    int GetWeekday() const { return weekday; }
    void SetWeekday(int day) { weekday = day; }
    int GetScheduleCount() const { return scheduleCount; }
    int GetLastMsOfDay() const { return lastMsOfDay; }

  private:
    std::unique_ptr<TVantikStringW> name;
    std::int32_t scanValue = 0;
    std::int32_t scanUnit = -1;
    std::int32_t freshnessValue = 0;
    std::int32_t freshnessUnit = -1;
    std::int32_t scheduleCount = 0;
    // The millisecond of the day at the last AdvanceDue.
    std::int32_t lastMsOfDay = 0;
    // 0 Sunday .. 6 Saturday.
    std::int32_t weekday = 0;
};

// The project's 14 refresh groups. The list always holds all 14.
class TRefreshTimeList : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TRefreshTimeList> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int GroupCount = 14;
    // What the name look-up answers for no group.
    static constexpr int NoGroup = -32767;

    // Every group scans once a second and is named "Group n".
    TRefreshTimeList();
    // Empty slots, for the stream to fill.
    explicit TRefreshTimeList(owl::streamable_init);
    ~TRefreshTimeList() override;
    TRefreshTimeList(const TRefreshTimeList&) = delete;
    TRefreshTimeList& operator=(const TRefreshTimeList&) = delete;

    virtual TRefreshTimeList* Clone() const;

    int IsA() const override { return TypeId::TRefreshTimeList; }
    const char* NameOf() const override { return "TRefreshTimeList"; }
    // The same overrun option and every group equal to its counterpart.
    bool IsEqual(const Object& other) const override;

    // The group, or null outside 0..13.
    TRefreshTime* GetGroup(int index) const;
    // The first group whose name equals the text, ignoring case; null and
    // NoGroup when none does.
    TRefreshTime* FindByName(const wchar_t* name) const;
    int IndexOfName(const wchar_t* name) const;
    // The group's label appended to out; nothing for a null text or an
    // index outside 0..13.
    void FormatGroupLabel(int index, TVantikStringW* out) const;
    // The group with the shortest period, the first of equals.
    int FastestGroupIndex() const;
    // The distinct non-zero periods of the groups, shortest first.
    std::vector<std::int64_t> CollectScanRates() const;

    // Group n in section n of the INI file.
    void ReadAllIni(const char* file);
    void WriteAllIni(const char* file) const;
    void RemoveAllIni(const char* file) const;
    // The "Refresh Groups" section of a report.
    void AppendReport(THugeBufferW& report) const;

    // Takes the other's overrun option and a copy of each of its groups. A
    // null source changes nothing.
    void CopyFrom(const TRefreshTimeList* other);
    // Hands each group's name to replaceName, which changes it in place (the
    // replace commands find and replace a text in it).
    void ReplaceGroupNames(const std::function<void(TVantikStringW&)>& replaceName);

    int GetOverrunNotification() const { return overrunNotification; }
    void SetOverrunNotification(int value) { overrunNotification = value; }

  private:
    // Slots without a group get one as the constructor makes it.
    void FillEmptyGroups();

    std::array<std::unique_ptr<TRefreshTime>, GroupCount> groups;
    std::int32_t overrunNotification = 0;
};

// The open project's refresh groups; null while there is no project.
TRefreshTimeList* GetRefreshTimeList();
void SetRefreshTimeList(TRefreshTimeList* list);
// The period of the open project's refresh group in seconds, by
// TRefreshTime::PeriodSeconds; 0 without a project or such a group.
double RefreshGroupSeconds(int group);
