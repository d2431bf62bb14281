// The textual forms of an alarm point: the report block that the project
// report and the one-point text export print, the CSV record that the
// alarm-point list exports and imports, and the names of the point's files.

#include "alarms/AlarmPoint.h"

#include "dynattr/LinearAttr.h"
#include "foundation/WrapArithmetic.h"
#include "foundation/system/File.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/CsvField.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/TrendNumber.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/alarms/AlarmPointImportStringIds.h"
#include "resources/tags/TagTextStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>

namespace {

using daskel::detail::AnsiToWide;
using daskel::detail::WideToAnsi;

// The report's texts of the limits, HiHi, Hi, Lo, LoLo: what the value or
// limit-tag line, the priority line and the comment line are labelled.
struct TLimitLabels {
    const wchar_t* Value;
    const wchar_t* Tag;
    const wchar_t* Priority;
    const wchar_t* Comment;
};

constexpr TLimitLabels PointLimitLabels[TAlarmPoint::LimitCount] = {
    {L"HiHi Value", L"HiHi Tag", L"HiHi Priority", L"HiHi Comment"},
    {L"Hi Value", L"Hi Tag", L"HiPriority", L"Hi Comment"},
    {L"Lo Value", L"Lo Tag", L"LoPriority", L"Lo Comment"},
    {L"LoLo Value", L"LoLo Tag", L"LoLo Priority", L"LoLo Comment"},
};

// The state whose times go with each limit.
constexpr int PointLimitStates[TAlarmPoint::LimitCount] = {
    TAlarmPointState::HiHiState, TAlarmPointState::HiState, TAlarmPointState::LoState,
    TAlarmPointState::LoLoState};

const wchar_t* ConditionOperatorText(int code)
{
    constexpr const wchar_t* texts[] = {L">", L"=", L"<", L">=", L"<=", L"ON", L"OFF"};
    return code >= 0 && code < static_cast<int>(std::size(texts)) ? texts[code] : L"<Unknown>";
}

std::wstring PointFloatText(float value, const char* format)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return AnsiToWide(text);
}

// A report built in one text, handed to the buffer before each part that
// another object appends itself.
class TPointReport {
  public:
    explicit TPointReport(THugeBufferW& report) : Report(report) {}
    ~TPointReport() { Flush(); }
    TPointReport(const TPointReport&) = delete;
    TPointReport& operator=(const TPointReport&) = delete;

    TPointReport& operator<<(const std::wstring& text)
    {
        Text += text;
        return *this;
    }
    // "label: value" with the label in its 30-character field, then CR LF.
    void Line(const wchar_t* label, const std::wstring& value)
    {
        Text += Label(label);
        Text += value;
        Text += L"\r\n";
    }
    static std::wstring Label(const wchar_t* label)
    {
        std::wstring text = label;
        if (text.size() < static_cast<std::size_t>(ReportLabelWidth))
            text.append(static_cast<std::size_t>(ReportLabelWidth) - text.size(), L' ');
        return text + L": ";
    }
    THugeBufferW& Buffer()
    {
        Flush();
        return Report;
    }

  private:
    void Flush()
    {
        if (!Text.empty())
            Report.Append(Text.c_str());
        Text.clear();
    }

    THugeBufferW& Report;
    std::wstring Text;
};

const TController* PointEngine(int engineId)
{
    const TControllerList* engines = GetControllerList();
    return engines != nullptr ? engines->FindById(engineId) : nullptr;
}

} // namespace

void TAlarmPoint::DescribeTag(THugeBufferW& report) const
{
    TPointReport out(report);
    out.Line(L"Name", TextOrEmpty(Name));
    out << TPointReport::Label(L"Tag");
    TDynamicAttr::DescribeTag(out.Buffer());
    out.Line(L"Deadband", PointFloatText(Settings.Deadband, "%.2f"));
    const int type = GetType();
    std::wstring typeText;
    if (type == DiscreteType)
        typeText = L"Discrete";
    else if (type == ValueType)
        typeText = L"Value";
    else if (type == ControllerType)
        typeText = L"Control Engine:";
    else if (GetTypeNameId() >= 0)
        typeText = TextOrEmpty(TStringResourceW(GetTypeNameId()));
    out.Line(L"Setup By", typeText);

    if (AlarmNotification.IsEnabled() != 0) {
        out << L"\r\n\tAlarm Notification\r\n";
        AlarmNotification.DescribeTag(out.Buffer());
    }
    if (AckNotification.IsEnabled() != 0) {
        out << L"\r\n\tAck Notification\r\n";
        AckNotification.DescribeTag(out.Buffer());
    }
    if (ClearNotification.IsEnabled() != 0
        && (ClearNotification.discreteSetFlag != 0 || ClearNotification.clearFlag != 0
            || ClearNotification.toggleFlag != 0)) {
        out << L"\r\n\tAlarm Clear Notification\r\n";
        ClearNotification.DescribeTag(out.Buffer());
    }

    out << L"\r\n";
    const bool always = Settings.AlwaysEnabled != 0;
    out.Line(L"Enabled", always ? L"Always" : L"Condition Tag");
    if (!always) {
        ConditionTag.AppendReport(out.Buffer());
        out << L"\r\n";
        out.Line(L"Condition",
                 std::wstring(ConditionOperatorText(Settings.ConditionOperator)) + L" "
                     + PointFloatText(Settings.ConditionValue, "%f"));
    }
    out << L"\r\n";
    out.Line(L"Show Dialog When Alarmed", ReportYesNo(Settings.ShowDialogWhenAlarmed));
    out.Line(L"SoundFile",
             SoundFile.Length() > 0 ? ReportText(TextOrEmpty(SoundFile))
                                    : L"Project Default Sound");
    out.Line(L"Play Sound When Alarmed", ReportYesNo(Settings.PlaySoundWhenAlarmed));

    if (type == DiscreteType) {
        out << L"\r\n";
        out.Line(L"Alarm When", Settings.AlarmWhen == 1 ? L"True/On" : L"False/Off");
        out.Line(L"Alarm Priority", std::to_wstring(Settings.DiscreteAlarmPriority));
        out.Line(L"Comment", TextOrEmpty(DiscreteAlarmComment));
        out.Line(L"Normal Priority", std::to_wstring(Settings.DiscreteNormalPriority));
        out.Line(L"Comment", TextOrEmpty(DiscreteNormalComment));
        out << L"\r\n";
        return;
    }
    if (type == ValueType) {
        for (int level = 0; level < LevelCount; ++level) {
            if (Settings.LevelEnabled[level] == 0)
                continue;
            const std::wstring priority = std::to_wstring(Settings.LevelPriorities[level]);
            if (level == NormalLevel) {
                out << L"\r\n";
                out.Line(L"Norm. Priority", priority);
                out.Line(L"Norm. Comment", TextOrEmpty(LevelComments[level]));
                continue;
            }
            const int limit = level < NormalLevel ? level : level - 1;
            const TLimitLabels& labels = PointLimitLabels[limit];
            out << L"\r\n";
            if (Settings.UseLimitTag[limit] != 0) {
                out << TPointReport::Label(labels.Tag);
                GetLimitTag(limit).AppendReport(out.Buffer());
            } else {
                out.Line(labels.Value, ReportText(TextOrEmpty(LimitTexts[limit])));
            }
            out.Line(labels.Priority, priority);
            out.Line(labels.Comment, TextOrEmpty(LevelComments[level]));
            out.Line(L"Runtime Adjust.",
                     Settings.OperatorAdjustable[limit] != 0 ? L"True" : L"False");
        }
    } else if (type == ControllerType) {
        const TController* engine = PointEngine(ControllerId);
        if (engine == nullptr)
            return;
        // The priorities the point is evaluated with: comm failure when the
        // engine errs, last known value when the user took it off line.
        out << L"\r\n";
        out.Line(L"Controller", ReportText(engine->GetName()));
        out.Line(L"Disabled On Error Priority", std::to_wstring(Settings.CommFailurePriority));
        out.Line(L"Disabled By User Priority", std::to_wstring(Settings.LastKnownValuePriority));
    } else {
        return;
    }
    out << L"------------------------------\r\n\r\n";
}

//
// CSV record
//

namespace {

// A record built in one text, handed to the line before each fragment that
// a tag or a notification appends itself.
class TPointCsvLine {
  public:
    explicit TPointCsvLine(THugeBufferW& line) : Line(line) {}
    TPointCsvLine(const TPointCsvLine&) = delete;
    TPointCsvLine& operator=(const TPointCsvLine&) = delete;

    void Text(const wchar_t* text) { Field(QuoteCsvFieldW(text)); }
    void Text(const TVantikString& text) { Text(AnsiToWide(TextOrEmpty(text)).c_str()); }
    void Int(std::int32_t value) { Field(std::to_wstring(value)); }
    void Float(float value) { Field(ReportText(FixedPointText(value).c_str())); }
    // The state's persistence time, its ticks, re-alarm time and its ticks.
    void Times(std::uint32_t persistence, std::uint32_t persistenceTicks, std::uint32_t reAlarm,
               std::uint32_t reAlarmTicks)
    {
        for (const std::uint32_t value : {persistence, persistenceTicks, reAlarm, reAlarmTicks})
            Int(static_cast<std::int32_t>(value));
    }
    // The ten fields of a tag; a tag of another kind (or none) writes those
    // of a tag that names nothing, so the record keeps its fields.
    void Tag(const TTag* tag)
    {
        auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
        TQuelan200Tag copy;
        if (engineTag != nullptr)
            copy.Assign(engineTag);
        Flush();
        copy.ExportCsv(Line);
    }
    void Notification(const TDynAttrNotification& notification)
    {
        Flush();
        notification.ExportTag(Line);
    }
    // The last field, then CR LF.
    void End(std::int32_t value)
    {
        Pending += std::to_wstring(value);
        Pending += L"\r\n";
        Flush();
    }

  private:
    void Field(const std::wstring& text)
    {
        Pending += text;
        Pending += L',';
    }
    void Flush()
    {
        if (!Pending.empty())
            Line.Append(Pending.c_str());
        Pending.clear();
    }

    THugeBufferW& Line;
    std::wstring Pending;
};

} // namespace

void TAlarmPoint::ExportTag(THugeBufferW& line) const
{
    TPointCsvLine out(line);
    out.Text(TextOrEmpty(Name));
    out.Tag(GetTag());
    out.Float(Settings.Deadband);
    out.Text(GetTypeNameId() >= 0 ? TextOrEmpty(TStringResourceW(GetTypeNameId())) : L"");
    out.Notification(AckNotification);
    out.Notification(AlarmNotification);
    out.Notification(ClearNotification);
    out.Int(Settings.ShowDialogWhenAlarmed);
    out.Int(Settings.ShowWarningState);
    out.Int(Settings.AlwaysEnabled);
    out.Tag(&ConditionTag);
    out.Int(Settings.ConditionOperator);
    out.Float(Settings.ConditionValue);
    out.Text(SoundFile);
    out.Int(Settings.PlaySoundWhenAlarmed);
    out.Int(Settings.AlarmWhen);
    out.Int(Settings.DiscreteAlarmPriority);
    out.Text(TextOrEmpty(DiscreteAlarmComment));
    out.Int(Settings.DiscreteNormalEnabled);
    out.Int(Settings.DiscreteNormalPriority);
    out.Text(TextOrEmpty(DiscreteNormalComment));
    const auto times = [&](int state) {
        out.Times(PersistenceTimes[state], Runtime.PersistenceTicks[state], ReAlarmTimes[state],
                  Runtime.ReAlarmTicks[state]);
    };
    times(InAlarmState);
    for (int level = 0; level < LevelCount; ++level) {
        if (level == NormalLevel) {
            out.Int(Settings.LevelEnabled[level]);
            out.Int(Settings.LevelPriorities[level]);
            out.Text(TextOrEmpty(LevelComments[level]));
            continue;
        }
        const int limit = level < NormalLevel ? level : level - 1;
        out.Int(Settings.LevelEnabled[level]);
        out.Float(Settings.FloatLimits[limit]);
        out.Int(Settings.LevelPriorities[level]);
        out.Int(Settings.UseLimitTag[limit]);
        out.Tag(&GetLimitTag(limit));
        out.Text(TextOrEmpty(LevelComments[level]));
        out.Int(Settings.OperatorAdjustable[limit]);
        times(PointLimitStates[limit]);
    }
    out.Text(ControllerName);
    out.Int(Settings.LastKnownValuePriority);
    out.End(Settings.CommFailurePriority);
}

namespace {

// The list file's header, which the records follow.
constexpr long long PointCsvHeaderBytes = 3318;
// The fields of a tag's fragment.
constexpr int PointCsvTagFields = 10;

// The record that starts at a unit of the data area: its UTF-16 units up to
// and with the LF that ends it, or up to the end of the data. CR and LF
// units before it belong to it, so a blank line never ends a record. A
// trailing odd byte is no unit.
struct TPointCsvRecord {
    std::wstring Text;
    // Where the record starts, and the units of the data area.
    long long Start = 0;
    long long DataUnits = 0;
};

bool ReadPointCsvRecord(FILE* file, int offset, TPointCsvRecord& record)
{
    if (file == nullptr || offset < 0 || _fseeki64(file, 0, SEEK_END) != 0)
        return false;
    const long long size = _ftelli64(file);
    if (size < PointCsvHeaderBytes)
        return false;
    record.DataUnits = (size - PointCsvHeaderBytes) / 2;
    record.Start = offset / 2;
    if (record.Start >= record.DataUnits
        || _fseeki64(file, PointCsvHeaderBytes + record.Start * 2, SEEK_SET) != 0)
        return true;
    long long left = record.DataUnits - record.Start;
    bool content = false;
    wchar_t chunk[512];
    while (left > 0) {
        const std::size_t want = static_cast<std::size_t>(
            std::min<long long>(left, static_cast<long long>(std::size(chunk))));
        const std::size_t got = std::fread(chunk, sizeof(wchar_t), want, file);
        if (got == 0)
            break;
        left -= static_cast<long long>(got);
        for (std::size_t i = 0; i < got; ++i) {
            const wchar_t unit = chunk[i];
            if (unit == L'\n' && content) {
                record.Text.append(chunk, i + 1);
                return true;
            }
            if (unit != L'\r' && unit != L'\n')
                content = true;
        }
        record.Text.append(chunk, got);
    }
    return true;
}

// A number a scan puts into a field: "%d" or "%f".
using TNumberTarget = std::variant<std::int32_t*, float*>;

// Scans one number at text as "%d" or "%f" would: blanks, then the number;
// the position after it, or null when there is none (an integer beyond 32
// bits is none).
const wchar_t* ScanPointNumber(const wchar_t* text, const TNumberTarget& target)
{
    while (*text != L'\0' && std::iswspace(static_cast<wint_t>(*text)))
        ++text;
    wchar_t* end = nullptr;
    errno = 0;
    if (const auto* integer = std::get_if<std::int32_t*>(&target)) {
        const long long value = std::wcstoll(text, &end, 10);
        if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            return nullptr;
        **integer = static_cast<std::int32_t>(value);
    } else {
        const float value = std::wcstof(text, &end);
        if (end == text)
            return nullptr;
        *std::get<float*>(target) = value;
    }
    return end;
}

// Reads a record's fields from one cursor. A field is the text up to the
// next comma; with no comma left it is empty and the cursor stays, so every
// field after it is empty too.
class TPointCsvReader {
  public:
    explicit TPointCsvReader(std::wstring& text) : Cursor(text.data()) {}

    wchar_t** At() { return &Cursor; }
    const wchar_t* Position() const { return Cursor; }

    // The next field; -1 when no comma ends it.
    int Field(std::wstring& field) { return ReadCsvFieldW(&Cursor, field); }
    // A text, which the export may have quoted; empty when missing.
    std::wstring Text()
    {
        std::wstring text;
        ReadQuotableCsvFieldW(&Cursor, text);
        return text;
    }
    void Skip(int fields)
    {
        std::wstring field;
        for (int i = 0; i < fields; ++i)
            ReadCsvFieldW(&Cursor, field);
    }
    // A field that must hold something; its leading number, when it has
    // one, goes into target, else target stays. False for an empty or
    // missing field.
    bool Present(const TNumberTarget& target)
    {
        std::wstring field;
        if (Field(field) <= 0)
            return false;
        ScanPointNumber(field.c_str(), target);
        return true;
    }
    // A field whose leading number goes into target; false when it has none.
    bool Number(const TNumberTarget& target)
    {
        std::wstring field;
        return Field(field) >= 0 && ScanPointNumber(field.c_str(), target) != nullptr;
    }
    // Numbers in a row from the cursor, as "%d,%f,..." scans them: true when
    // every target got its number; the cursor then moves past that many
    // fields. Targets are set only when all are read.
    bool Numbers(std::initializer_list<TNumberTarget> targets)
    {
        std::int32_t integers[8] = {};
        float floats[8] = {};
        std::size_t index = 0;
        const wchar_t* at = Cursor;
        for (const TNumberTarget& target : targets) {
            if (index > 0 && *at++ != L',')
                return false;
            const TNumberTarget scratch = std::holds_alternative<std::int32_t*>(target)
                ? TNumberTarget(&integers[index])
                : TNumberTarget(&floats[index]);
            at = ScanPointNumber(at, scratch);
            if (at == nullptr)
                return false;
            ++index;
        }
        index = 0;
        for (const TNumberTarget& target : targets) {
            if (const auto* integer = std::get_if<std::int32_t*>(&target))
                **integer = integers[index];
            else
                *std::get<float*>(target) = floats[index];
            ++index;
        }
        Skip(static_cast<int>(targets.size()));
        return true;
    }

  private:
    wchar_t* Cursor;
};

// The import's failure: the message over the main window, caption "Import
// Failure".
int ShowImportError(int messageId)
{
    ShowMessageBoxIds(MainFrameHandle(), messageId, IDS_IMPORT_FAILURE, MB_ICONERROR);
    return 0;
}

// The messages of each limit's three parts, HiHi, Hi, Lo, LoLo.
struct TLimitMessages {
    int Numbers;
    int Tag;
    int Times;
};

constexpr TLimitMessages PointLimitMessages[TAlarmPoint::LimitCount] = {
    {IDS_POINT_HIHI_NUMBERS, IDS_POINT_HIHI_TAG, IDS_POINT_HIHI_TIMES},
    {IDS_POINT_HI_NUMBERS, IDS_POINT_HI_TAG, IDS_POINT_HI_TIMES},
    {IDS_POINT_LO_NUMBERS, IDS_POINT_LO_TAG, IDS_POINT_LO_TIMES},
    {IDS_POINT_LOLO_NUMBERS, IDS_POINT_LOLO_TAG, IDS_POINT_LOLO_TIMES},
};

// The type a setup-by text names by its second letter, either case; -1
// for none.
int PointSetupByType(const std::wstring& text)
{
    if (text.size() < 2)
        return -1;
    switch (std::towlower(static_cast<wint_t>(text[1]))) {
        case L'i':
            return TAlarmPointState::DiscreteType;
        case L'o':
            return TAlarmPointState::ControllerType;
        case L'u':
            return TAlarmPointState::ValueType;
        default:
            return -1;
    }
}

std::string PointAnsiOf(const std::wstring& text) { return WideToAnsi(text.c_str()); }

} // namespace

int TAlarmPoint::ImportCsv(FILE* file, int offset)
{
    TPointCsvRecord record;
    if (!ReadPointCsvRecord(file, offset, record))
        return ShowImportError(IDS_TAG_UNEXPECTED_END);
    TPointCsvReader in(record.Text);

    // The name; CR and LF before it are what is left of blank lines.
    const wchar_t* start = in.Position();
    while (**in.At() == L'\r' || **in.At() == L'\n')
        ++*in.At();
    std::wstring name;
    if (ReadQuotableCsvFieldW(in.At(), name) < 0 || in.Position() - start == 1)
        return ShowImportError(IDS_TAG_UNEXPECTED_END);
    Name = TVantikStringW(name.c_str());

    // The value tag shows its own messages.
    if (dynamic_cast<TQuelan200Tag*>(GetTag()) == nullptr)
        SetTag(new TQuelan200Tag);
    if (!ImportTag(in.At(), false, true))
        return 0;
    in.Skip(PointCsvTagFields);

    if (!in.Number(&Settings.Deadband))
        return ShowImportError(IDS_POINT_DEADBAND);
    std::wstring setupBy;
    if (in.Field(setupBy) <= 0)
        return ShowImportError(IDS_POINT_SETUP_BY_MISSING);
    const int type = PointSetupByType(setupBy);
    if (type < 0)
        return ShowImportError(IDS_POINT_SETUP_BY_INVALID);
    SetType(type);

    if (!AckNotification.ImportRecord(in.At()))
        return ShowImportError(IDS_POINT_ACK_NOTIFICATION);
    if (!AlarmNotification.ImportRecord(in.At()))
        return ShowImportError(IDS_POINT_ALARM_NOTIFICATION);
    if (!ClearNotification.ImportRecord(in.At()))
        return ShowImportError(IDS_POINT_CLEAR_NOTIFICATION);

    if (!in.Present(&Settings.ShowDialogWhenAlarmed))
        return ShowImportError(IDS_POINT_DISPLAY_DIALOG);
    if (!in.Present(&Settings.ShowWarningState))
        return ShowImportError(IDS_POINT_SHOW_WARNING);
    if (!in.Present(&Settings.AlwaysEnabled))
        return ShowImportError(IDS_POINT_ALWAYS_ENABLED);
    if (!ConditionTag.ImportCsv(*in.At(), false, false))
        return ShowImportError(IDS_POINT_CONDITION_TAG);
    in.Skip(PointCsvTagFields);
    if (!in.Present(&Settings.ConditionOperator) || !in.Present(&Settings.ConditionValue))
        return ShowImportError(IDS_POINT_CONDITION);

    SoundFile = TVantikString(PointAnsiOf(in.Text()).c_str());
    if (!in.Present(&Settings.PlaySoundWhenAlarmed))
        return ShowImportError(IDS_POINT_PLAY_SOUND);
    if (!in.Numbers({&Settings.AlarmWhen, &Settings.DiscreteAlarmPriority}))
        return ShowImportError(IDS_POINT_DISCRETE_PRIORITY);
    DiscreteAlarmComment = TVantikStringW(in.Text().c_str());
    if (!in.Numbers({&Settings.DiscreteNormalEnabled, &Settings.DiscreteNormalPriority}))
        return ShowImportError(IDS_POINT_DISCRETE_NORMAL);
    DiscreteNormalComment = TVantikStringW(in.Text().c_str());

    // A state's times as written, the ticks too.
    std::int32_t times[4] = {};
    const auto storeTimes = [&](int state) {
        PersistenceTimes[state] = static_cast<std::uint32_t>(times[0]);
        Runtime.PersistenceTicks[state] = static_cast<std::uint32_t>(times[1]);
        ReAlarmTimes[state] = static_cast<std::uint32_t>(times[2]);
        Runtime.ReAlarmTicks[state] = static_cast<std::uint32_t>(times[3]);
    };
    if (!in.Numbers({&times[0], &times[1], &times[2], &times[3]}))
        return ShowImportError(IDS_POINT_DISCRETE_TIMES);
    storeTimes(InAlarmState);

    for (int level = 0; level < LevelCount; ++level) {
        if (level == NormalLevel) {
            if (!in.Numbers({&Settings.LevelEnabled[level], &Settings.LevelPriorities[level]}))
                return ShowImportError(IDS_POINT_NORMAL);
            LevelComments[level] = TVantikStringW(in.Text().c_str());
            continue;
        }
        const int limit = level < NormalLevel ? level : level - 1;
        const TLimitMessages& messages = PointLimitMessages[limit];
        std::int32_t useTag = 0;
        if (!in.Numbers({&Settings.LevelEnabled[level], &Settings.FloatLimits[limit],
                         &Settings.LevelPriorities[level], &useTag}))
            return ShowImportError(messages.Numbers);
        Settings.UseLimitTag[limit] = useTag == 1 ? 1 : 0;
        // The text and the integer limit follow the float limit, as the
        // Value page stores a float limit: an integer tag then alarms at the
        // limit read, not at one left from before.
        char text[TrendNumberSize] = {};
        FormatTrendNumber(Settings.FloatLimits[limit], text, 0);
        LimitTexts[limit] = TVantikString(text);
        Settings.IntLimits[limit] = TruncateToInt(Settings.FloatLimits[limit]);

        TQuelan200Tag& tag = GetLimitTag(limit);
        if (!tag.ImportCsv(*in.At(), false, false))
            return ShowImportError(messages.Tag);
        in.Skip(PointCsvTagFields);
        if (tag.GetName()[0] != '\0')
            Settings.UseLimitTag[limit] = 1;
        LevelComments[level] = TVantikStringW(in.Text().c_str());
        if (!in.Numbers(
                {&Settings.OperatorAdjustable[limit], &times[0], &times[1], &times[2], &times[3]}))
            return ShowImportError(messages.Times);
        storeTimes(PointLimitStates[limit]);
    }

    ControllerName = TVantikString(PointAnsiOf(in.Text()).c_str());
    if (!in.Numbers({&Settings.LastKnownValuePriority, &Settings.CommFailurePriority}))
        return ShowImportError(IDS_POINT_CONTROLLER_PRIORITIES);

    // The next record follows this one's LF.
    const long long next = record.Start + static_cast<long long>(record.Text.size());
    if (next >= record.DataUnits || next > INT_MAX / 2)
        return -1;
    return static_cast<int>(next * 2);
}

//
// File names
//

namespace {

// The point's name as its files are named, in the ANSI code page, without
// the characters a file name may not hold (a character the code page lacks
// becomes '?' and goes too).
std::string PointFileBaseName(const TVantikStringW& name)
{
    std::string text = WideToAnsi(TextOrEmpty(name));
    std::erase_if(text, [](char c) {
        return std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos;
    });
    return text;
}

// The project folder with a backslash after it; empty without one.
std::string PointProjectFolder()
{
    const TProjectContext* project = OpenProject();
    std::string folder = project != nullptr ? project->GetFolder() : "";
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

constexpr const char* PointExportFolder = "Exported AlarmPoints\\";

// The file takes the path when the path fits a path object.
bool SetPointFile(daskel::TFile& file, const std::string& path)
{
    if (path.size() > static_cast<std::size_t>(daskel::TFile::MaxPath))
        return false;
    file.SetPath(path.c_str());
    return true;
}

} // namespace

void TAlarmPoint::GetPersistFileName(daskel::TFile& file) const
{
    const std::string folder = PointProjectFolder();
    if (!folder.empty())
        SetPointFile(file, folder + PointFileBaseName(Name) + ".apm");
}

std::string TAlarmPoint::GetExportFolder()
{
    const std::string projectFolder = PointProjectFolder();
    return projectFolder.empty() ? projectFolder : projectFolder + PointExportFolder;
}

void TAlarmPoint::GetExportFileName(daskel::TFile& file) const
{
    const std::string folder = GetExportFolder();
    if (folder.empty())
        return;
    const std::string path = folder + PointFileBaseName(Name) + ".ape";
    if (path.size() > static_cast<std::size_t>(daskel::TFile::MaxPath))
        return;
    if (!FileOperations().CreateFolder(folder.c_str())) {
        ShowMessageBox(MainFrameHandle(), folder.c_str(), "Unable to Create Folder", MB_ICONERROR);
        return;
    }
    SetPointFile(file, path);
}

void TAlarmPoint::GetExportTextFileName(daskel::TFile& file) const
{
    const std::string folder = GetExportFolder();
    if (!folder.empty())
        SetPointFile(file, folder + PointFileBaseName(Name) + ".txt");
}
