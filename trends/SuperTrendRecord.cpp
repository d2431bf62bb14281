// The SuperTrend's record in a window file and its lines in the report.

#include "trends/SuperTrend.h"

#include "alarms/HotKeyName.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "logs/FileAccessA.h"
#include "owl/OwnedPointer.h"
#include "resources/trends/SuperTrendStringIds.h"
#include "resources/trends/TrendStringIds.h"
#include "trends/SuperTrendMgr.h"

#include <climits>
#include <cstdio>

namespace {

const owl::TStreamRegistration<TSuperTrend> SuperTrendRegistration;

// Files older than these lack the group; its default stands.
constexpr const char* SuperTrendLogFileAVersion = "A8.5o";
// Gates SaveAsText and the three pen colour switches, which Read sets to 1 and 0 before it tests
// this version.
constexpr const char* SuperTrendLogOptionsVersion = "A4.0p";
// Gates the single Logarithmic value; without it the axis is linear.
constexpr const char* SuperTrendLogarithmicVersion = "A8.0g";
// Gates the deadband pairs, one for each slot from 0 to PenCount.
constexpr const char* SuperTrendDeadbandVersion = "A8.0l";
// Gates the six label format fields, the last group in the record.
constexpr const char* SuperTrendLabelFormatVersion = "A8.4d";

// Each report line is formatted in a buffer of this many characters.
constexpr int SuperTrendReportLineCharacters = 1024;
// The actions up to "Log - Forward Screen" are reported; "Log - End" and
// the cursor keys are not.
constexpr int SuperTrendReportedHotKeys = TSuperTrend::HotKeyLogForwardScreen + 1;

// The id as stored: a negative id (the mark of a window that switches
// control engines) is its magnitude, the smallest value 0.
int SuperTrendStoredId(std::int32_t stored)
{
    // Both 7 and -7 give 7, so the sign is lost on loading.
    if (stored >= 0)
        return stored;
    // INT_MIN has no positive counterpart in an int, so negating it would overflow.
    return stored == INT_MIN ? 0 : -stored;
}

// Seven values for each span, in the order ReadSpan takes them. The milliseconds go out as signed
// ints and are cast back to unsigned on reading, so a span above INT_MAX comes back unchanged.
void WriteSpan(owl::opstream& os, const XAxisSpan& span)
{
    os << int(span.SpanMilliseconds) << span.SpanCount << span.SpanUnit.Get()
       << int(span.MajorMilliseconds) << span.MajorCount << span.MajorUnit.Get()
       << span.MinorDivisions;
}

// The fields after the span's milliseconds.
void ReadSpanRest(owl::ipstream& is, XAxisSpan& span)
{
    // The units and the major milliseconds go through plain ints, because their fields are not
    // ints that the stream could fill directly.
    int unit = 0, majorMs = 0, majorUnit = 0;
    is >> span.SpanCount >> unit >> majorMs >> span.MajorCount >> majorUnit >> span.MinorDivisions;
    span.SpanUnit.Set(unit);
    span.MajorMilliseconds = std::uint32_t(majorMs);
    span.MajorUnit.Set(majorUnit);
}

// Takes the width first, then leaves the other six values to ReadSpanRest; together they mirror
// WriteSpan.
void ReadSpan(owl::ipstream& is, XAxisSpan& span)
{
    int spanMs = 0;
    is >> spanMs;
    span.SpanMilliseconds = std::uint32_t(spanMs);
    ReadSpanRest(is, span);
}

// The log file of a current record: a null one is that of the registered
// SuperTrend with the same id, when there is one.
std::unique_ptr<TFileAccessA> ReadSuperTrendLogFile(owl::ipstream& is, int id)
{
    // An older record holds a plain TFileAccess. Its settings are copied into a new TFileAccessA
    // named STREND, so this path does not return null and does not look for a registered trend.
    if (!FileVersionHolds(SuperTrendLogFileAVersion)) {
        const std::unique_ptr<TFileAccess> older = owl::ReadOwnedPointer<TFileAccess>(is);
        const TVantikString name("STREND");
        auto logFile = std::make_unique<TFileAccessA>(&name);
        logFile->CopySettings(older.get());
        return logFile;
    }
    // A null pointer counts as "use the registered trend's file" only while the stream is good.
    // After a failed read it is returned as it is, and the caller's own check of the stream then
    // rejects the record.
    std::unique_ptr<TFileAccessA> logFile = owl::ReadOwnedPointer<TFileAccessA>(is);
    if (logFile || !is.Good())
        return logFile;
    // There may be no manager, no trend with this id, or a trend without a log file; each of these
    // leaves the result null.
    const TSuperTrendMgr* manager = GetSuperTrendMgr();
    const TSuperTrend* registered = manager != nullptr ? manager->FindById(id) : nullptr;
    if (registered == nullptr || registered->GetLogFile() == nullptr)
        return nullptr;
    // The registered trend keeps its own file and the caller gets a clone, since two owning
    // pointers to one object would delete it twice.
    return std::unique_ptr<TFileAccessA>(
        static_cast<TFileAccessA*>(registered->GetLogFile()->Clone()));
}

} // namespace

// Writes the newest layout, with every group and no version tests. The values carry no names, so
// Read must take them in exactly this order and with the same types; a new group belongs at the
// end, behind a version of its own in Read.
void TSuperTrend::Streamer::Write(owl::opstream& os) const
{
    const TSuperTrend& trend = *Target();
    WriteGraphicBasePart(&trend, os);
    os.WriteWord32(owl::uint32(trend.SuperTrendId));
    os << trend.DisplayMode << trend.WindowId;
    // Written as a TFileAccessA, the type that Read asks for in a current record.
    os << static_cast<const TFileAccessA*>(trend.LogFile.get());
    // The count comes before the pens because Read needs it to know how many follow. Pens are
    // numbered from 1: a count of 3 writes slots 1, 2 and 3, and slot 0 is not written.
    os << trend.PenCountInUse;
    for (int slot = 1; slot <= trend.PenCountInUse; ++slot)
        os << trend.Pens[std::size_t(slot)];
    // This list and the one in Read must stay the same, since only the position tells which colour
    // is which.
    for (const TColorSlot color : {XMajorColor, XMinorColor, XLabelColor, YMajorColor, YMinorColor,
                                   YLabelColor, BackgroundColor})
        os << trend.GetColor(color);
    // CurrentSpan is not stored; Read sets it from the normal span.
    for (const XAxisSpan* span : {&trend.NormalSpan, &trend.ZoomInSpan, &trend.ZoomOutSpan})
        WriteSpan(os, *span);
    os << trend.DefaultMinimum << trend.DefaultMaximum;
    os << trend.YMajorDivisions << trend.YMinorDivisions << trend.UseDefaultScaling
       << trend.RefreshGroup << trend.DisableScanning;
    // One pair for each action, with no count in front. A change to HotKeyCount would therefore
    // change the layout and shift everything after it.
    for (int action = 0; action < HotKeyCount; ++action)
        os << trend.HotKeys[std::size_t(action)] << trend.HotKeyModifiers[std::size_t(action)];
    os << trend.SaveAsText << trend.YMajorUsesPenColor << trend.YMinorUsesPenColor
       << trend.YLabelUsesPenColor;
    os << int(trend.Logarithmic ? 1 : 0);
    // Unlike the pens, all slots are written, 0 included and whatever the pen count: with 16 pens
    // that makes 17 pairs.
    for (int slot = 0; slot <= PenCount; ++slot)
        os << trend.DeadbandDiscrete[std::size_t(slot)] << trend.Deadbands[std::size_t(slot)];
    os << trend.LabelFormat << trend.ExponentialAbove << trend.ExponentialBelow
       << trend.UpperThreshold << trend.LowerThreshold << trend.DecimalPlaces;
}

// Restores a trend from the groups that Write puts out. The groups added later are read only when
// FileVersionHolds accepts their version; the number passed in is not used.
void TSuperTrend::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TSuperTrend& trend = *Target();
    ReadGraphicBasePart(&trend, is);
    // The record holds only WindowId, not the window itself. ChartWindowShown counts a trend that
    // is not hosted and has no window as seen.
    trend.Window = nullptr;
    // The id must be settled before the log file is read, because a null log file is looked up
    // under it.
    trend.SuperTrendId = SuperTrendStoredId(std::int32_t(is.ReadWord32()));
    is >> trend.DisplayMode >> trend.WindowId;
    trend.LogFile = ReadSuperTrendLogFile(is, trend.SuperTrendId);
    is >> trend.PenCountInUse;
    // The slots hold 16 pens at most.
    if (!is.Good() || trend.PenCountInUse < 0 || trend.PenCountInUse > PenCount) {
        // The count is used as an index into Pens, so a bad one must stop the read before the
        // loop. The failbit tells the caller, and the fields after the count are left as they
        // were.
        is.SetState(is.State() | owl::pstream::failbit);
        return;
    }
    // Testing the stream on each turn ends the loop at the first pen that fails, not after the
    // whole count.
    for (int slot = 1; slot <= trend.PenCountInUse && is.Good(); ++slot)
        is >> trend.Pens[std::size_t(slot)];
    for (const TColorSlot color : {XMajorColor, XMinorColor, XLabelColor, YMajorColor, YMinorColor,
                                   YLabelColor, BackgroundColor})
        is >> trend.GetColor(color);
    // The span in force takes every field of the normal span: a current
    // span with only the width would have major divisions of 0.
    ReadSpan(is, trend.NormalSpan);
    trend.CurrentSpan = trend.NormalSpan;
    ReadSpan(is, trend.ZoomInSpan);
    ReadSpan(is, trend.ZoomOutSpan);
    is >> trend.DefaultMinimum >> trend.DefaultMaximum;
    is >> trend.YMajorDivisions >> trend.YMinorDivisions >> trend.UseDefaultScaling
        >> trend.RefreshGroup >> trend.DisableScanning;
    for (int action = 0; action < HotKeyCount; ++action)
        is >> trend.HotKeys[std::size_t(action)] >> trend.HotKeyModifiers[std::size_t(action)];
    // Set before the version test, so a record without this group saves as text and draws the Y
    // axis in its own colours.
    trend.SaveAsText = 1;
    trend.YMajorUsesPenColor = trend.YMinorUsesPenColor = trend.YLabelUsesPenColor = 0;
    if (FileVersionHolds(SuperTrendLogOptionsVersion))
        is >> trend.SaveAsText >> trend.YMajorUsesPenColor >> trend.YMinorUsesPenColor
            >> trend.YLabelUsesPenColor;
    // Stays 0 when the file lacks the value. Any other stored number becomes 1, so a 5 in the file
    // loads as 1.
    int logarithmic = 0;
    if (FileVersionHolds(SuperTrendLogarithmicVersion))
        is >> logarithmic;
    trend.Logarithmic = logarithmic != 0 ? 1 : 0;
    // No defaults are set here: for a file without the group, the slots keep what the object
    // already holds.
    if (FileVersionHolds(SuperTrendDeadbandVersion))
        for (int slot = 0; slot <= PenCount; ++slot)
            is >> trend.DeadbandDiscrete[std::size_t(slot)] >> trend.Deadbands[std::size_t(slot)];
    // The label defaults go in first, and a current file then overwrites the six fields one by
    // one.
    trend.SetLabelFormat(0, 0, 0, 1000.0f, -1000.0f, 3);
    if (FileVersionHolds(SuperTrendLabelFormatVersion))
        is >> trend.LabelFormat >> trend.ExponentialAbove >> trend.ExponentialBelow
            >> trend.UpperThreshold >> trend.LowerThreshold >> trend.DecimalPlaces;
    // Reached only by a record with a valid pen count, as a bad one returns earlier.
    trend.ClearItemSet();
}

// Adds the setup to the report as text, section by section: setup, X axis, Y axis, zoom, hot keys
// and pens. It reads the trend's fields and changes none of them.
void TSuperTrend::WriteReport() const
{
    TGraphic::WriteReport();
    // The base class has its turn before this test; without a buffer the SuperTrend adds nothing
    // of its own.
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    // The values go on to a printf-style call, so each must match its format: a std::wstring has
    // to be passed as c_str(). The temporaries behind those pointers live until the whole call
    // ends, which is long enough because the line is formatted at once.
    auto line = [&report](const wchar_t* format, auto... values) {
        AppendReportFormat(report, SuperTrendReportLineCharacters, format, values...);
    };
    // 8-bit lines, widened as they are appended.
    auto narrow = [&report](const char* format, auto... values) {
        // snprintf cuts a longer line at 1023 characters and still ends it with a null.
        char text[SuperTrendReportLineCharacters];
        std::snprintf(text, sizeof text, format, values...);
        report.Append(text);
    };
    // The format must hold exactly three %d, for red, green and blue in that order.
    auto colorLine = [&line](const wchar_t* format, const TMMIColor& color) {
        line(format, color.Red(), color.Green(), color.Blue());
    };
    // A damaged file's unknown unit or mode has no text.
    auto unitName = [](const TimerUnit& unit) {
        return unit.Get() == TimerUnit::Invalid
            ? std::wstring()
            : std::wstring(TStringResourceW(TimerUnit::NameId(unit.Get())).GetText());
    };
    // The value is added to IDS_TREND_DISABLE to find its text, so only 0 to 3 may be used; any
    // other prints an empty value.
    const bool knownMode = DisableScanning >= 0 && DisableScanning <= 3;

    report.Append(L"\r\nSuperTrend - Setup\r\n\r\n");
    // Every mode but the two named here is reported as Combined.
    line(L"Trend Type                    : %ls\r\n",
         DisplayMode == RealTime         ? L"Real-Time"
             : DisplayMode == Historical ? L"Historical"
                                         : L"Combined");
    colorLine(L"Background Color              : Red = %d, Green = %d, Blue = %d\r\n\r\n",
              GetColor(BackgroundColor));
    const TProjectContext* project = OpenProject();
    // No open project and an empty name both end as "Local computer". The name is dereferenced in
    // the next statement, so it must not be null.
    const char* computer = project != nullptr ? project->SuperTrendLoggingComputer() : "";
    narrow("Computer Saving Data       : %s\r\n", *computer != '\0' ? computer : "Local computer");
    report.Append(L"Log File:\r\n");
    if (LogFile)
        LogFile->Describe(report);
    // Padded to four digits, so id 7 prints as 0007.
    line(L"SuperTrend ID                 : %04d\r\n", SuperTrendId);
    line(L"Save Data as                  : %ls\r\n\r\n",
         SaveAsText ? L"Text File" : L"Binary File");
    line(L"Refresh Group                 : %d\r\n", RefreshGroup);
    line(L"Disable Scanning              : %ls\r\n\r\n",
         knownMode
             ? std::wstring(TStringResourceW(IDS_TREND_DISABLE + DisableScanning).GetText()).c_str()
             : L"");

    report.Append(L"\r\nSuperTrend - X-Axis\r\n\r\n");
    // Taken from NormalSpan, not CurrentSpan, so the report shows the configured span whatever
    // span is in force.
    line(L"Time Span                     : %d\r\n", NormalSpan.SpanCount);
    line(L"Time Units                    : %ls\r\n", unitName(NormalSpan.SpanUnit).c_str());
    line(L"Major Divisions               : %d\r\n", NormalSpan.MajorCount);
    line(L"Major Division Time Units     : %ls\r\n", unitName(NormalSpan.MajorUnit).c_str());
    colorLine(L"Major Division Color          : Red = %d, Green = %d, Blue = %d\r\n",
              GetColor(XMajorColor));
    colorLine(L"Minor Division Color          : Red = %d, Green = %d, Blue = %d\r\n",
              GetColor(XMinorColor));
    colorLine(L"Label Color                   : Red = %d, Green = %d, Blue = %d\r\n\r\n",
              GetColor(XLabelColor));

    report.Append(L"\r\nSuperTrend - Y-Axis\r\n\r\n");
    line(L"Major Divisions               : %d\r\n", YMajorDivisions);
    line(L"Minor Divisions               : %d\r\n", YMinorDivisions);
    line(L"Display Labels As             : %ls\r\n",
         LabelFormat != 0 ? L"Exponential" : L"Decimal");
    // Either switch is enough to print both thresholds.
    if (ExponentialAbove || ExponentialBelow) {
        narrow("Exponential if Greater Than   : %f\r\n", double(UpperThreshold));
        narrow("Exponential if Less Than      : %f\r\n", double(LowerThreshold));
    }
    line(L"Number of Decimal Places      : %d\r\n\r\n", DecimalPlaces);
    line(L"Scaling                       : %ls\r\n", UseDefaultScaling ? L"Default" : L"Pen");
    // With pen scaling the limits belong to the pens and appear in the pens section instead.
    if (UseDefaultScaling) {
        narrow("Default Maximum Value         : %f\r\n", double(DefaultMaximum));
        narrow("Default Minimum Value         : %f\r\n", double(DefaultMinimum));
    }
    line(L"Is Logarithmic                : %ls\r\n\r\n", ReportYesNo(Logarithmic != 0));
    // For each of the three Y colours, a set switch replaces the stored red, green and blue with a
    // fixed text.
    if (YMajorUsesPenColor)
        report.Append(L"Major Division Color          : Active Pen Color\r\n");
    else
        colorLine(L"Major Division Color          : Red = %d, Green = %d, Blue = %d\r\n",
                  GetColor(YMajorColor));
    if (YMinorUsesPenColor)
        report.Append(L"Minor Division Color          : Active Pen Color\r\n");
    else
        colorLine(L"Minor Division Color          : Red = %d, Green = %d, Blue = %d\r\n",
                  GetColor(YMinorColor));
    if (YLabelUsesPenColor)
        report.Append(L"Label Color                   : Active Pen Color\r\n\r\n");
    else
        colorLine(L"Label Color                   : Red = %d, Green = %d, Blue = %d\r\n\r\n",
                  GetColor(YLabelColor));

    report.Append(L"\r\nSuperTrend - Zoom\r\n\r\n");
    // The first element spells out std::pair and so fixes the type of the list. Its title decays
    // to a pointer, which lets titles of different lengths share it.
    for (const auto& [title, span] :
         {std::pair{L"Zoom In:\r\n", &ZoomInSpan}, {L"Zoom Out:\r\n", &ZoomOutSpan}}) {
        report.Append(title);
        line(L"Time Span                     : %d\r\n", span->SpanCount);
        line(L"Time Units                    : %ls\r\n", unitName(span->SpanUnit).c_str());
        line(L"Major Division Span           : %d\r\n", span->MajorCount);
        line(L"Major Division Units          : %ls\r\n", unitName(span->MajorUnit).c_str());
        line(L"Minor Divisions               : %d\r\n\r\n", span->MinorDivisions);
    }

    report.Append(L"\r\nSuperTrend - HotKeys\r\n\r\n");
    // The action number indexes the key arrays and is also the offset of the action's name among
    // the string ids, so both must keep the same order.
    for (int action = 0; action < SuperTrendReportedHotKeys; ++action) {
        const int key = HotKeys[std::size_t(action)];
        // A key of 0 means that none is assigned, and the action gets no line.
        if (key == 0)
            continue;
        line(L"%-30ls:", TStringResourceW(IDS_SUPERTREND_HOTKEY_ACTION_BASE + action).GetText());
        // The modifiers are bits and can be combined: with both set, the key name follows "Ctrl +
        // Shift + ".
        const int modifiers = HotKeyModifiers[std::size_t(action)];
        if ((modifiers & HotKeyCtrl) != 0)
            report.Append(L"Ctrl + ");
        if ((modifiers & HotKeyShift) != 0)
            report.Append(L"Shift + ");
        report.Append(GetHotKeyName(key).c_str());
        report.Append(L"\r\n");
    }

    report.Append(L"\r\nSuperTrend - Pens (1-16)\r\n\r\n");
    // Goes through all the slots rather than PenCountInUse; the active flag alone decides whether
    // a pen is reported.
    for (int slot = 1; slot <= PenCount; ++slot) {
        const TSuperTrendPen& pen = Pens[std::size_t(slot)];
        if (!pen.GetActive())
            continue;
        line(L"Pen %02d                      :\r\n", slot);
        line(L"Pen Name                      : %ls\r\n", TextOrEmpty(pen.GetName()));
        narrow("Pen Maximum Value             : %f\r\n", double(pen.GetMaximum()));
        narrow("Pen Minimum Value             : %f\r\n\r\n", double(pen.GetMinimum()));
        colorLine(L"Pen Line Color                : Red = %d, Green = %d, Blue = %d\r\n",
                  pen.GetColor());
        line(L"Pen Line Width                : %d\r\n\r\n", pen.GetLineWidth());
        line(L"Pen Marker Enabled            : %ls\r\n", ReportYesNo(pen.GetMarkerShown()));
        line(L"Pen Marker Width              : %d\r\n\r\n", pen.GetMarkerSize());
        line(L"Logging Resolution            : %d\r\n", pen.GetLogResolution());
        // Shares the pen's slot number. The discrete flag goes before the value: off with 2.5
        // prints "Value" and then 2.500000, while on prints "Discrete", still followed by the
        // value if it is not 0.
        const float deadband = Deadbands[std::size_t(slot)];
        line(L"Logging Deadband              : %ls\r\n",
             DeadbandDiscrete[std::size_t(slot)] ? L"Discrete"
                 : deadband == 0.0f              ? L"None"
                                                 : L"Value");
        if (deadband != 0.0f)
            narrow("Value Deadband                : %f\r\n", double(deadband));
        // An interval of 0 prints no line; a unit other than flHours is shown as minutes.
        if (pen.GetForceLogInterval() != 0)
            line(L"Force Logging Every           : %d %ls\r\n", pen.GetForceLogInterval(),
                 pen.GetForceLogUnit() == TSuperTrendPen::flHours ? L"Hours" : L"Minutes");
    }
    report.Append(L"\r\n");
}
