// The trend's record, report and tag replacement.

#include "trends/Trend.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "owl/OwnedPointer.h"
#include "resources/trends/TrendStringIds.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/TrendPen.h"
#include "trends/UnlaidChartReads.h"

#include <climits>
#include <cstdarg>
#include <cwchar>
#include <string>
#include <utility>

namespace {

const owl::TStreamRegistration<TTrend> TrendRegistration;

// The 22 settings in their stored order.
constexpr int TTrendSettings::*StoredSettings[] = {
    &TTrendSettings::TimeSpanUnits,    &TTrendSettings::TimeSpan,
    &TTrendSettings::RefreshGroup,     &TTrendSettings::BorderWidth,
    &TTrendSettings::XMajorDivisions,  &TTrendSettings::XMinorDivisions,
    &TTrendSettings::XLabelInterval,   &TTrendSettings::YMajorDivisions,
    &TTrendSettings::YMinorDivisions,  &TTrendSettings::YLabelInterval,
    &TTrendSettings::YLabelsPosition,  &TTrendSettings::XLabelsPosition,
    &TTrendSettings::LabelHours,       &TTrendSettings::LabelMinutes,
    &TTrendSettings::LabelSeconds,     &TTrendSettings::YMaximum,
    &TTrendSettings::YMinimum,         &TTrendSettings::LabelFontKind,
    &TTrendSettings::LabelFontStyle,   &TTrendSettings::LabelFontHeight,
    &TTrendSettings::HorizontalMargin, &TTrendSettings::VerticalMargin,
};
// Each entry is one 32-bit word of the record, so adding, dropping or moving an entry shifts every
// field read after it.
static_assert(std::size(StoredSettings) == 22);

// The stored form of the switching mark: the id negated, 0 as the smallest
// int. An id that the switching check put into that form is written as it
// is.
int SignedTrendId(int id, int switchingMark)
{
    // With the mark set, id 5 is written as -5. Id 0 has no negative form, so INT_MIN stands for
    // it; Read turns both back into the id and the mark.
    if (switchingMark == 0 || id < 0)
        return id;
    return id == 0 ? INT_MIN : -id;
}

// The title: a wide string, or an 8-bit one in a file older than "A8.5o";
// null reads as empty.
TVantikStringW ReadTrendTitle(owl::ipstream& is)
{
    // The version decides which class of string object the record holds, so it has to be tested
    // before the object is read.
    if (FileVersionHolds(WideTextsVersion)) {
        const std::unique_ptr<TVantikStringW> wide = owl::ReadOwnedPointer<TVantikStringW>(is);
        return wide ? *wide : TVantikStringW(L"");
    }
    const std::unique_ptr<TVantikString> narrow = owl::ReadOwnedPointer<TVantikString>(is);
    // Both a missing string object and one without text give an empty title.
    return TVantikStringW(narrow && narrow->GetText() != nullptr ? narrow->GetText() : "");
}

// A colour, black when the record holds none.
TMMIColor ReadTrendColor(owl::ipstream& is)
{
    const std::unique_ptr<TMMIColor> color = owl::ReadOwnedPointer<TMMIColor>(is);
    return color ? *color : TMMIColor(0, 0, 0);
}

// The arguments are not converted to fit the format: wide text needs %ls, 8-bit text %hs. A
// finished line with its terminator has to fit into the 1024 characters.
void AppendLine(THugeBufferW& report, const wchar_t* format, ...)
{
    wchar_t line[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vswprintf(line, std::size(line), format, arguments);
    va_end(arguments);
    report.Append(line);
}

void AppendColorLine(THugeBufferW& report, const wchar_t* label, const TLogColor* color)
{
    // A COLORREF keeps red in its lowest byte, so 0x00FF8000 prints as Red = 0, Green = 128, Blue
    // = 255. A missing colour prints as black.
    const COLORREF value = color != nullptr ? color->GetValue() : 0;
    AppendLine(report, L"%ls: Red = %d, Green = %d, Blue = %d\r\n", label, GetRValue(value),
               GetGValue(value), GetBValue(value));
}

const wchar_t* YesNo(int flag) { return flag != 0 ? L"Yes" : L"No"; }

// Both axes share this mapping and pass their own texts: position 1 gives the bottom text for the
// X axis and the right text for the Y axis. A position outside 0 to 2 reads as no labels.
int LabelsPositionId(int position, int first, int second, int both)
{
    switch (position) {
        case 0:
            return first;
        case 1:
            return second;
        case 2:
            return both;
        default:
            return IDS_TREND_LABELS_NONE;
    }
}

// Major and minor divisions with their colours, label interval and colour
// of one axis.
void AppendAxisLines(THugeBufferW& report, int major, const TLogColor* majorColor, int minor,
                     const TLogColor* minorColor, int interval, const TLogColor* labelColor)
{
    // The labels are padded to 30 characters so that the colons line up. AppendColorLine adds its
    // own colon, so the labels given to it have none.
    AppendLine(report, L"Major Divisions               : %d\r\n", major);
    AppendColorLine(report, L"Major Division Color          ", majorColor);
    AppendLine(report, L"Minor Divisions               : %d\r\n", minor);
    AppendColorLine(report, L"Minor Divisions Color         ", minorColor);
    AppendLine(report, L"Label Interval                : %d\r\n", interval);
    AppendColorLine(report, L"Label Color                   ", labelColor);
}

} // namespace

// Writes the newest form whatever the version of the file the trend came from: a wide title, the
// disable mode and both ids. The version tests are in Read alone, which has to follow this order.
void TTrend::Streamer::Write(owl::opstream& os) const
{
    const TTrend& trend = *Target();
    WriteGraphicBasePart(&trend, os);
    os << &trend.Title;
    for (const TMMIColor& color : trend.Colors)
        os << static_cast<const TLogColor*>(&color);
    for (const auto setting : StoredSettings)
        os.WriteWord32(static_cast<owl::uint32>(trend.Settings.*setting));
    os.WriteWord32(static_cast<owl::uint32>(trend.DisableMode));
    os << SignedTrendId(trend.TrendId, trend.SwitchingMark) << trend.WindowId;
}

// A null title or colour reads as the default, so that the layout, the
// drawing and the report always find them.
void TTrend::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TTrend& trend = *Target();
    ReadGraphicBasePart(&trend, is);
    trend.Title = ReadTrendTitle(is);
    for (TMMIColor& color : trend.Colors)
        color = ReadTrendColor(is);
    for (const auto setting : StoredSettings)
        trend.Settings.*setting = static_cast<int>(is.ReadWord32());
    // Older records have no disable mode and get 0, which is none of the modes 1 to 3 that stop
    // scanning.
    trend.DisableMode = FileVersionHolds("2.4.5") ? static_cast<int>(is.ReadWord32()) : 0;
    int trendId = -1;
    trend.WindowId = -1;
    if (FileVersionHolds("A4.0g"))
        is >> trendId >> trend.WindowId;
    // The sign carries the switching mark, so it is taken before the next line removes it.
    trend.SwitchingMark = trendId < 0 ? 1 : 0;
    // -5 becomes 5 and INT_MIN becomes 0. INT_MIN needs its own case because negating it overflows
    // an int.
    trend.TrendId = trendId == INT_MIN ? 0 : (trendId < 0 ? -trendId : trendId);
    // A record cut short is freed by the reader: no layout for it. One whose
    // corners and margins leave no room for the layout's rectangles within
    // the int range fails the read; unlaid, the rectangles are only checked.
    if (is.Fail())
        return;
    // Inside a TUnlaidChartReads scope the computed layout is only tested for a result and then
    // dropped; otherwise Relayout carries it out. The frame is built first, and a failure there
    // skips the layout.
    const bool laidOut = TUnlaidChartReads::Active()
        ? trend.BuildFrame() && trend.LayoutChart().has_value()
        : trend.Relayout();
    // A chart that cannot be laid out is reported through the stream's state, as a short record
    // is, so the caller has one failure to test for. The bits already set are kept.
    if (!laidOut)
        is.SetState(is.State() | owl::pstream::failbit);
}

namespace {

// One flag per thread, so a scope opened on one thread does not change how another thread reads
// its trends.
thread_local bool ChartReadsUnlaid = false;

} // namespace

// Remembers the flag it found, so scopes can nest: an inner scope puts back true and the outermost
// puts back false. This needs them to end in reverse order, on the thread that opened them.
TUnlaidChartReads::TUnlaidChartReads() : Outer(std::exchange(ChartReadsUnlaid, true)) {}

TUnlaidChartReads::~TUnlaidChartReads() { ChartReadsUnlaid = Outer; }

bool TUnlaidChartReads::Active() { return ChartReadsUnlaid; }

void TTrend::WriteReport() const
{
    TPicture::WriteReport();
    // Without a report buffer the trend adds nothing; the base class has already had its turn.
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    AppendLine(report, L"Title                         : %ls\r\n",
               Title.GetText() != nullptr ? Title.GetText() : L"");
    for (int number = 0; number < PenCount; ++number) {
        const TTrendPen* pen = GetPen(number);
        // Pens not in use are left out, and the others keep their own number: if only index 2 is
        // in use, the report shows just Pen 3.
        if (pen == nullptr || pen->IsInUse() == 0)
            continue;
        AppendLine(report, L"Pen %d\r\n=====\r\n", number + 1);
        // These are the texts as stored, not the float values that scale the trace.
        AppendLine(report, L"Maximum Value                 : %hs\r\n", pen->GetMaxText());
        AppendLine(report, L"Minimum Value                 : %hs\r\n", pen->GetMinText());
        const TMMIPen* line = pen->GetLinePen();
        const TLogColor* color = line != nullptr ? line->GetColor() : nullptr;
        const COLORREF value = color != nullptr ? color->GetValue() : 0;
        AppendLine(report, L"Pen Color                     : Red = %d, Green = %d, Blue = %d\r\n",
                   GetRValue(value), GetGValue(value), GetBValue(value));
        AppendLine(report, L"Pen Width                     : %d\r\n",
                   line != nullptr ? line->GetWidth() : 1);
    }
    AppendColorLine(report, L"Chart Color                   ", &GetColor(ChartColor));
    AppendColorLine(report, L"Border Color                  ", &GetColor(BorderColor));
    const TTrendSettings& s = Settings;
    AppendLine(report, L"Time Span                     : %d\r\n", s.TimeSpan);
    // The unit is added to the first id, so the unit texts need consecutive ids in the order of
    // the setting's values. The temporary string lives until AppendLine has returned, which is
    // long enough for its c_str.
    AppendLine(report, L"Time Span Units               : %ls\r\n",
               StringResourceTextW(IDS_TREND_UNITS + s.TimeSpanUnits).c_str());
    AppendLine(report, L"Refresh Group                 : %d\r\n", s.RefreshGroup);
    // The disable texts likewise need consecutive ids, starting with mode 0.
    AppendLine(report, L"Disable Trend                 : %ls\r\n",
               StringResourceTextW(IDS_TREND_DISABLE + DisableMode).c_str());
    report.Append(L"\r\nX-Axis Info\r\n");
    AppendAxisLines(report, s.XMajorDivisions, &GetColor(XMajorColor), s.XMinorDivisions,
                    &GetColor(XMinorColor), s.XLabelInterval, &GetColor(XLabelColor));
    AppendLine(report, L"Labels Position               : %ls\r\n",
               StringResourceTextW(LabelsPositionId(s.XLabelsPosition, IDS_TREND_LABELS_TOP,
                                             IDS_TREND_LABELS_BOTTOM, IDS_TREND_LABELS_TOP_BOTTOM))
                   .c_str());
    AppendLine(report, L"Label Format Hour             : %ls\r\n", YesNo(s.LabelHours));
    AppendLine(report, L"Label Format Minute           : %ls\r\n", YesNo(s.LabelMinutes));
    AppendLine(report, L"Label Format Seconds          : %ls\r\n", YesNo(s.LabelSeconds));
    report.Append(L"\r\nY-Axis Info\r\n");
    AppendAxisLines(report, s.YMajorDivisions, &GetColor(YMajorColor), s.YMinorDivisions,
                    &GetColor(YMinorColor), s.YLabelInterval, &GetColor(YLabelColor));
    AppendLine(report, L"Labels Position               : %ls\r\n",
               StringResourceTextW(LabelsPositionId(s.YLabelsPosition, IDS_TREND_LABELS_LEFT,
                                             IDS_TREND_LABELS_RIGHT, IDS_TREND_LABELS_RIGHT_LEFT))
                   .c_str());
    // The shared Y range is reported even when PlotSample scales the traces by each pen's own
    // range.
    AppendLine(report, L"Minimum Value                 : %d\r\n", s.YMinimum);
    AppendLine(report, L"Maximum Value                 : %d\r\n", s.YMaximum);
}

void TTrend::ReplaceTags(const TReplaceTagRequest& request)
{
    ReplaceTagReportSetKind(3);
    // The report takes 8-bit text, so the title is copied into a narrow string. The copy is taken
    // before the title can change, so the replacements are reported under the old title, and it
    // lives until the name is reset at the end.
    TVantikString narrowTitle("");
    if (Title.GetText() != nullptr)
        narrowTitle.Assign(Title.GetText());
    ReplaceTagReportSetName(narrowTitle.GetText());
    if (request.ChangesObjectText())
        ReplaceNameText(request, Title);
    for (int number = 0; number < PenCount; ++number) {
        TTrendPen* pen = GetPen(number);
        // The tag of a pen that is not in use is left unchanged.
        if (pen == nullptr || pen->IsInUse() == 0)
            continue;
        // A missing tag or one of another class makes the cast null, and the pen is passed over.
        if (auto* tag = dynamic_cast<TQuelan200Tag*>(pen->GetTag()))
            ReplaceTagByRequest(request, *tag, 3);
    }
    // Takes back the kind and name set above, so that they do not stay in force after this trend.
    ReplaceTagReportSetKind(-1);
    ReplaceTagReportSetName("");
}
