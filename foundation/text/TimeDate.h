#pragma once
// The date-and-time value: file stamps, log-line stamps, strategy-file stamps
// and the times of the alarm views. It formats itself for log lines by the
// project's date options, converts to and from Julian day numbers,
// milliseconds of the day and MS-DOS packed stamps, parses the date and time
// texts of the strategy database, and streams itself.
//
// The year field keeps the convention of where the stamp came from: a stamp
// from the clock holds the years since 1900 (2026 is 126), a parsed or MS-DOS
// stamp the full year. Streams and Julian days take the field as it is
// stored; only printing turns it into the full year.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

class TVantikString;

class TTimeDate : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TTimeDate> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    struct DatePart {
        unsigned char Month = 0; // 1..12
        unsigned char Day = 0;   // 1..31
        int Year = 0;            // years since 1900, or the full year
        bool operator==(const DatePart&) const = default;
    };

    struct TimePart {
        unsigned char Hour = 0; // 0..23
        unsigned char Minute = 0;
        unsigned char Second = 0;
        unsigned char Hundredths = 0;
        bool operator==(const TimePart&) const = default;
    };

    // The current local date and time, hundredths 0, the year as years
    // since 1900.
    TTimeDate();
    // The current time too, for the stream to overwrite.
    explicit TTimeDate(owl::streamable_init);
    TTimeDate(const TTimeDate&) = default;
    TTimeDate& operator=(const TTimeDate&) = default;
    ~TTimeDate() override = default;

    virtual TTimeDate* Clone() const;

    int IsA() const override { return TypeId::TTimeDate; }
    const char* NameOf() const override { return "TTimeDate"; }
    // All seven fields equal, hundredths included; another class compares
    // unequal.
    bool IsEqual(const Object& other) const override;

    DatePart& GetDate() { return Date; }
    const DatePart& GetDate() const { return Date; }
    TimePart& GetTime() { return Time; }
    const TimePart& GetTime() const { return Time; }

    // A null source changes nothing.
    void CopyFrom(const TTimeDate* other);

    int GetMillisecondsOfDay() const;
    // The odd milliseconds below a hundredth are lost; the hour is cut to a
    // byte.
    void SetMillisecondsOfDay(unsigned ms);

    // Fliegel-Van Flandern Julian Day Number of the date fields as stored.
    int GetJulianDay() const;
    // The inverse; 0 sets month, day and year to 0.
    void SetJulianDay(int jd);

    // MS-DOS (FAT) packed stamp: the date in the high word, the time in the
    // low word with seconds halved. Hundredths are not kept; the year field
    // is a full year both ways.
    void SetDosDateTime(unsigned packed);
    void GetDosDateTime(unsigned* packed) const;

    // Month/day/year and hour:minute:second texts of the strategy database;
    // the year field becomes the full year: two-digit years below 80 are
    // 20xx, others 19xx. Fields the texts do not hold become 0; hundredths
    // become 0.
    void Parse(const char* dateText, const char* timeText);

    // Appends the wanted fields (a flag wants its field when it is exactly
    // 1), each as at least two digits, separated by ':' when separators is
    // not 0. Wanting the hundredths first takes them from the clock.
    void FormatTime(int hours, int minutes, int seconds, int hundredths, TVantikString* out,
                    int separators);
    // Appends the wanted date fields, separated by '/' when separators is not
    // 0, in the order the current project's runtime options give: year first
    // in the legacy format, else last; month before day in MM-DD-YYYY, day
    // before month in DD-MM-YYYY. The year is printed as the full year.
    void FormatDate(int year, int month, int day, TVantikString* out, int separators) const;

  private:
    DatePart Date;
    TimePart Time;
};
