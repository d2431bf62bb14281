// The alarm window's record in a window file and its lines in the report.

#include "alarms/AlarmWindow.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/HotKeyName.h"
#include "alarms/StoredCount.h"
#include "controls/ControlFont.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/ReportBuffer.h"

#include <cstring>
#include <string>

namespace {

const owl::TStreamRegistration<TAlarm> AlarmRegistration;

// Read passes these versions to FileVersionHolds; where the answer is false, the fields are not in
// the stream and get defaults instead.
constexpr const char* MaxLinesVersion = "A4.0i";
constexpr const char* HotKeysVersion = "A4.0l";
// Background colour, font, header flag and silenced colour.
constexpr const char* AlarmAppearanceVersion = "A8.0c";
constexpr const char* WarningColorVersion = "A8.3n";
constexpr const char* SortLockVersion = "A8.5b";

// Each report line is formatted in a buffer of this many characters.
constexpr int AlarmReportLineCharacters = 1024;

// Adds failbit to the bits already set, so an earlier error state is kept.
void RefuseAlarmRecord(owl::ipstream& is) { is.SetState(is.State() | owl::pstream::failbit); }

// Serves both View and SortLock: 0, 1 and 2 pass, while -1 or 3 makes Read refuse the record.
bool IsViewOrLock(std::int32_t value) { return value >= 0 && value <= 2; }

const wchar_t* ViewName(int view)
{
    switch (view) {
        case TAlarm::HistoryView:
            return L"History";
        case TAlarm::DetailedView:
            return L"Detailed";
        default:
            return L"Summary";
    }
}

// Modifiers is a set of bits, so both prefixes can appear, Ctrl before Shift.
void AppendHotKeyLine(THugeBufferW& report, const wchar_t* label, const TAlarm::THotKey& key)
{
    report.Append(label);
    if ((key.Modifiers & TAlarm::CtrlModifier) != 0)
        report.Append(L"Ctrl + ");
    if ((key.Modifiers & TAlarm::ShiftModifier) != 0)
        report.Append(L"Shift + ");
    report.Append(GetHotKeyName(key.Key).c_str());
    report.Append(L"\r\n");
}

void WriteHotKey(owl::opstream& os, const TAlarm::THotKey& key) { os << key.Key << key.Modifiers; }

void ReadHotKey(owl::ipstream& is, TAlarm::THotKey& key) { is >> key.Key >> key.Modifiers; }

} // namespace

// The fields go out with no version test, in the order in which Read takes them. A field added
// here needs its step at the same place in Read, behind a version test, or older files would be
// read out of step.
void TAlarm::Streamer::Write(owl::opstream& os) const
{
    TAlarm& alarm = *Target();
    // Widths dragged in a live list reach ColumnFormat only through this call, so it must come
    // before ColumnFormat is written. Pixels are divided by the character factor and rounded down:
    // 75 pixels at a factor of 10 are stored as 7.
    if (alarm.ListView != nullptr)
        alarm.StoreColumnWidths();
    WriteGraphicBasePart(&alarm, os);
    os << static_cast<std::int32_t>(alarm.PointIds.size());
    for (const int pointId : alarm.PointIds)
        os << pointId;
    os << alarm.View;
    // The casts here and in Read keep a negative id intact: -1 goes out as 0xFFFFFFFF and comes
    // back as -1.
    os.WriteWord32(static_cast<owl::uint32>(alarm.WindowId));
    os << alarm.AlarmColor << alarm.AckColor << alarm.NormalColor;
    os << alarm.ColumnFormat;
    os << alarm.MaxLines;
    for (const THotKey* key : {&alarm.AckKey, &alarm.AckAllKey, &alarm.SelectListKey})
        WriteHotKey(os, *key);
    os << alarm.BackgroundColor;
    // The font fields are a fixed part of the record, so a window that has no font yet is given
    // one, which it keeps after the write.
    if (!alarm.Font)
        alarm.MakeDefaultFont();
    WriteLogFontFields(os, alarm.Font->GetLogFont());
    os << alarm.UseFontForHeader;
    os << alarm.SilencedColor;
    os << alarm.WarningColor;
    os << alarm.SortLock;
}

// The History keys are not reserved for maxLines rows: the limit may be
// ten million, or anything in a damaged file. They grow with the rows.
void TAlarm::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarm& alarm = *Target();
    ReadGraphicBasePart(&alarm, is);
    alarm.PointIds.clear();
    alarm.HistoryKeys.clear();
    // A negative count must end the read before the resize, where the cast would turn -1 into an
    // enormous length.
    const int count = ReadStoredCount(is, sizeof(std::int32_t));
    if (count < 0)
        return;
    alarm.PointIds.resize(static_cast<std::size_t>(count));
    for (int& pointId : alarm.PointIds)
        is >> pointId;
    is >> alarm.View;
    alarm.WindowId = static_cast<std::int32_t>(is.ReadWord32());
    is >> alarm.AlarmColor >> alarm.AckColor >> alarm.NormalColor;
    is >> alarm.ColumnFormat;
    // Checked before the optional fields are read; the fields taken so far stay in the alarm even
    // when the record is refused.
    if (!is.Good() || !IsViewOrLock(alarm.View))
        return RefuseAlarmRecord(is);

    // Set before the version test, so that an older file does not leave the value of an earlier
    // read in place.
    alarm.MaxLines = DefaultMaxLines;
    if (FileVersionHolds(MaxLinesVersion))
        is >> alarm.MaxLines;
    alarm.AckKey = alarm.AckAllKey = alarm.SelectListKey = {};
    if (FileVersionHolds(HotKeysVersion))
        for (THotKey* key : {&alarm.AckKey, &alarm.AckAllKey, &alarm.SelectListKey})
            ReadHotKey(is, *key);
    // These four fields stand or fall together: an older file holds none of them, and reading one
    // anyway would consume the bytes of whatever follows.
    if (FileVersionHolds(AlarmAppearanceVersion)) {
        is >> alarm.BackgroundColor;
        alarm.ReadFont(is);
        is >> alarm.UseFontForHeader;
        is >> alarm.SilencedColor;
    } else {
        alarm.BackgroundColor.SetRGB(255, 255, 255);
        alarm.MakeDefaultFont();
        alarm.UseFontForHeader = 0;
        alarm.SilencedColor.SetRGB(128, 128, 0);
    }
    // Older files show Warning rows in this green, not a new window's pink.
    if (FileVersionHolds(WarningColorVersion))
        is >> alarm.WarningColor;
    else
        alarm.WarningColor.SetRGB(128, 255, 0);
    alarm.SortLock = NotLocked;
    if (FileVersionHolds(SortLockVersion))
        is >> alarm.SortLock;
    if (!IsViewOrLock(alarm.SortLock))
        RefuseAlarmRecord(is);
}

// A face name longer than the logical font holds is cut to its 31
// characters.
void TAlarm::ReadFont(owl::ipstream& is)
{
    LOGFONTA logFont = {};
    const std::string face = ReadLogFontFields(is, logFont);
    // After a failed read the alarm keeps the font it had, if any.
    if (!is.Good())
        return;
    // strncpy adds no terminator when it cuts a name; the zeroed last byte of lfFaceName ends it.
    std::strncpy(logFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    SetFont(logFont);
}

void TAlarm::WriteReport() const
{
    TGraphic::WriteReport();
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    auto line = [&report](const wchar_t* format, auto... values) {
        AppendReportFormat(report, AlarmReportLineCharacters, format, values...);
    };
    auto colorLine = [&line](const wchar_t* format, const TMMIColor& color) {
        line(format, color.Red(), color.Green(), color.Blue());
    };
    line(L"Alarm Type                  L  : %ls\r\n\r\n", ViewName(View));
    colorLine(L"Alarm Color                   : Red = %d, Green = %d, Blue = %d\r\n", AlarmColor);
    colorLine(L"ACK   Color                   : Red = %d, Green = %d, Blue = %d\r\n", AckColor);
    colorLine(L"Normal Color                  : Red = %d, Green = %d, Blue = %d\r\n", NormalColor);
    colorLine(L"Silenced Color                : Red = %d, Green = %d, Blue = %d\r\n",
              SilencedColor);
    colorLine(L"Warning Color                 : Red = %d, Green = %d, Blue = %d\r\n", WarningColor);
    colorLine(L"Background Color              : Red = %d, Green = %d, Blue = %d\r\n\r\n",
              BackgroundColor);
    WriteListFontReport(Font.get(), UseFontForHeader);
    // Unlike Write, the report does not fetch the widths of a live list first, so ColumnFormat is
    // reported as last stored.
    ColumnFormat.WriteReport(report);
    report.Append(L"Hot Keys:\r\n");
    AppendHotKeyLine(report, L"Acknowledge                   : ", AckKey);
    AppendHotKeyLine(report, L"Acknowledge All               : ", AckAllKey);
    AppendHotKeyLine(report, L"Select List                   : ", SelectListKey);
    report.Append(L"\r\n\r\nAlarm Points in this Alarm\r\n");
    // Without a database the heading above stands with no names under it.
    const TAlarmPointDataBase* database = GetAlarmPointDataBase();
    if (database == nullptr)
        return;
    // The alarm holds only ids, so names are looked up now; an id the database does not find is
    // left out.
    for (const int pointId : PointIds)
        if (const TAlarmPoint* point = database->FindById(pointId)) {
            report.Append(point->GetWideName());
            report.Append(L"\r\n");
        }
}
