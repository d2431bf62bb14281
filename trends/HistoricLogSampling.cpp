// The running side of a historic log: values into column texts, a line per
// sampling tick, the header of each file, and the start and stop rules. The
// scanner delivers values on its own threads while the timer writes lines:
// the column texts and the value flags are guarded by the log's lock, and
// every text is built in storage of its own call.

#include "trends/HistoricLog.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Int64Arithmetic.h"
#include "dynattr/Trigger.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessWriter.h"
#include "tags/EventPost.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "trends/HistoricLogPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Shared by all logs and not owned: the object must stay alive while it is set. While this is
// null, switching scan groups does nothing.
const THistoricLogScanControl* ScanControl = nullptr;
// Shared by all logs; while it is null, KickIfUntriggered has no effect.
TIMERPROC TimerProcedure = nullptr;

// The event category of historic logs.
constexpr int HistoricLogEventCategory = 11;
// A scan error whose tag is named even when its name cannot be formed.
constexpr int UnnamedTagScanError = -1118;
// Text capacity of one element: strings, and every other value.
constexpr int StringElementCapacity = 64;
// The two capacities only feed the total that BuildColumns returns. The column texts are strings
// that grow as needed, so a longer value is not cut.
constexpr int ValueElementCapacity = 15;
// Item types of 64-bit integers; 45 and 301 hold each element in two words.
constexpr int Int64ItemType = 44;
constexpr int Int64PairItemType = 45;
constexpr int Int64PairTableItemType = 301;

bool IsTableType(TValueType type)
{
    return type == vtIntegerTable || type == vtFloatTable || type == vtStringTable;
}

TValueType ValueTypeOf(const TTag* tag)
{
    // Starts as vtNull, so a missing tag counts as a plain value without a type and never as a
    // table.
    TValueType type = vtNull;
    if (tag != nullptr)
        tag->GetValueType(type);
    return type;
}

// Null when the attribute is null, has no tag or has a tag of another class, so callers test one
// pointer for all three cases.
TQuelan200Tag* EngineTagOf(const TDynamicAttr* attribute)
{
    return attribute != nullptr ? dynamic_cast<TQuelan200Tag*>(attribute->GetTag()) : nullptr;
}

// Tries to form the tag's typed name. On return, named tells whether that worked and error holds
// the tag's explanation. The buffer starts zeroed, so a null tag gives an empty name.
std::string TypedNameOf(const TTag* tag, bool& named, std::string& error)
{
    char name[TTag::NameBufferSize] = {};
    TVantikString failure(TTag::NameBufferSize);
    named = tag != nullptr && tag->GetTypedName(name, &failure) != 0;
    error = failure.GetText() != nullptr ? failure.GetText() : "";
    return name;
}

// Gathers the points of one walk over the interface, so the points can be changed after the walk
// has ended.
struct TPointWalk {
    std::vector<THistoricLogPoint*> Points;
};

void CollectPoint(TDynamicAttr* attribute, void* user)
{
    // Engine attributes that are not log points are passed over.
    if (auto* point = dynamic_cast<THistoricLogPoint*>(attribute))
        static_cast<TPointWalk*>(user)->Points.push_back(point);
}

// The block fits the tag's recorded table length (twice as many words for
// 64-bit pairs); no recorded length takes the block whole.
bool LogBlockFits(const TQuelan200Tag* tag, int first, int words)
{
    if (tag == nullptr || tag->tableLength == TQuelan200Tag::NoIndex)
        return true;
    long long length = tag->tableLength;
    if (tag->itemType == Int64PairItemType || tag->itemType == Int64PairTableItemType)
        length *= 2;
    // The sum is formed in 64 bits, so a large start cannot overflow. With a length of 10, a block
    // from 4 with 6 words fits and one with 7 does not; for 64-bit pairs the limit would be 20
    // words.
    return first < length && static_cast<long long>(first) + words <= length;
}

} // namespace

void THistoricLog::SetTimerProcedure(TIMERPROC procedure) { TimerProcedure = procedure; }

void SetHistoricLogScanControl(const THistoricLogScanControl* control) { ScanControl = control; }

void THistoricLog::SetProject(TProjectContext* project, int handle)
{
    Project = project;
    LoggingHandle = handle;
}

void THistoricLog::SetScanGroups(void* single, std::map<int, void*> groups)
{
    ScanGroup = single;
    ScanGroupMap = std::move(groups);
}

void THistoricLog::SetWaitingForFileName(bool waiting)
{
    // Refresh reads both flags under this lock, so it cannot see the new waiting state together
    // with the old known state.
    const std::lock_guard guard(Lock);
    WaitingForFileName = waiting;
    FileNameKnown = false;
}

void THistoricLog::SetClock(const TLogClock* clock)
{
    // Null selects the system clock, so Refresh can use Clock without a check. The log file gets
    // the same clock, which keeps both on one time. The pointer is only kept, so the clock must
    // outlive its use here.
    Clock = clock != nullptr ? clock : &SystemLogClock();
    LogFile->SetClock(Clock);
}

// Gives the points the ids 0, 1, 2 and so on, and cuts tables longer than TableBlockElements into
// several points. BuildColumns uses these ids as column positions, so this has to run before it
// whenever points have changed. A second run finds no range above the block size and splits
// nothing further.
void THistoricLog::RenumberAndSplitPoints()
{
    TPointWalk walk;
    if (Interface)
        Interface->ForEachEngineAttr(&CollectPoint, &walk);
    // The old ids are wiped first, so that no point still carries one equal to an id given out
    // below.
    for (THistoricLogPoint* point : walk.Points)
        point->SetKind(-1);
    int nextId = 0;
    std::vector<std::unique_ptr<THistoricLogPoint>> continuations;
    for (THistoricLogPoint* point : walk.Points) {
        // Parts take the ids right after their first block: if point 0 is cut into three, its
        // parts get 1 and 2 and the next point gets 3. The columns of one table thus stay side by
        // side.
        point->SetKind(nextId++);
        TQuelan200Tag* tag = EngineTagOf(point);
        if (tag == nullptr || !IsTableType(ValueTypeOf(tag))
            || tag->rangeCount <= TableBlockElements)
            continue;
        int remaining = tag->rangeCount - TableBlockElements;
        tag->rangeCount = TableBlockElements;
        // The first block stays with the original point, so k starts at 1. With a block size of B
        // and a range of 2B + 5, the parts start at B and 2B past the original start and hold B
        // and 5 elements.
        for (int k = 1; remaining > 0; ++k) {
            std::unique_ptr<THistoricLogPoint> part(point->Clone());
            part->SetKind(nextId++);
            TQuelan200Tag* partTag = EngineTagOf(part.get());
            // Without a recorded length, LogBlockFits takes the part's blocks whole.
            partTag->tableLength = TQuelan200Tag::NoIndex;
            partTag->rangeStart = tag->rangeStart + k * TableBlockElements;
            partTag->rangeCount = std::min(remaining, TableBlockElements);
            remaining -= partTag->rangeCount;
            continuations.push_back(std::move(part));
        }
    }
    // The parts join the interface only now, when the collected points have their final ids.
    // Without an interface no points were collected, so this loop is empty and the null pointer is
    // not touched.
    for (auto& part : continuations)
        Interface->SetEngineAttr(part.release());
}

// Makes one column per point, placed at the index that equals the point's id, and returns the
// summed text capacity. A string table of 3 elements and one integer give 3 * 64 + 15 = 207.
int THistoricLog::BuildColumns()
{
    TPointWalk walk;
    if (Interface)
        Interface->ForEachEngineAttr(&CollectPoint, &walk);
    std::vector<TColumn> columns(walk.Points.size());
    int total = 0;
    int first = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        TColumn& column = columns[i];
        const auto found = std::find_if(walk.Points.begin(), walk.Points.end(), [&](auto* point) {
            return point->GetKind() == static_cast<int>(i);
        });
        // An id without a point leaves a column whose Point is null. ColumnOf refuses it and the
        // header skips it, but it keeps its place in the line.
        if (found == walk.Points.end())
            continue;
        column.Point = *found;
        const TQuelan200Tag* tag = EngineTagOf(column.Point);
        const TValueType type = ValueTypeOf(tag);
        column.Point->LastValue().ClearData();
        column.Point->LastValue().SetTypeCode(type);
        const bool table = IsTableType(type);
        // A table type implies a tag, since a null tag has type vtNull, so the range may be read
        // here.
        column.ElementCount = table && tag->rangeCount > 0 ? tag->rangeCount : 1;
        // The position of the column's first element in the whole line: an integer, a table of 4
        // and a float start at 0, 1 and 5. JoinElements needs it to place line ends that run on
        // across columns.
        column.FirstElement = first;
        first += column.ElementCount;
        const int capacity = type == vtString || type == vtStringTable ? StringElementCapacity
                                                                       : ValueElementCapacity;
        total += capacity * (table ? column.ElementCount : 1);
    }
    // The columns are built aside and swapped in under the lock, so a value arriving meanwhile
    // sees either the old set or the new one.
    const std::lock_guard guard(Lock);
    Columns = std::move(columns);
    return total;
}

std::string THistoricLog::GetColumnText(int index)
{
    // The text is returned as a copy, because a scanner thread may change the column once the lock
    // is released.
    const std::lock_guard guard(Lock);
    return index >= 0 && index < static_cast<int>(Columns.size())
        ? Columns[static_cast<std::size_t>(index)].Text
        : std::string();
}

std::string THistoricLog::FormatFixed(const std::string& digits, int decimal, bool negative)
{
    std::string text = negative ? "-" : "";
    if (decimal > 0) {
        // Limits the split to the digits there are, as substr throws beyond the end. Digits "125"
        // with decimal 2 give "12.5".
        const std::size_t split = std::min(digits.size(), static_cast<std::size_t>(decimal));
        text += digits.substr(0, split) + "." + digits.substr(split);
    } else {
        // A point position of zero or below puts that many zeros before the digits: "5" with
        // decimal -2 gives "0.005".
        text += "0." + std::string(static_cast<std::size_t>(-decimal), '0') + digits;
    }
    return text;
}

// The digit string, point position and sign of a fixed-point conversion,
// taken from the C library's exact "%.*f" text.
std::string THistoricLog::FixedText(float value, int resolution)
{
    const int digitsAfter = std::max(resolution, 0);
    const double number = value;
    if (!std::isfinite(number))
        return std::isnan(number) ? "nan" : (number < 0 ? "-inf" : "inf");
    // The first call only measures. The second needs one more byte for the terminating null, which
    // the resize then drops.
    const int size = std::snprintf(nullptr, 0, "%.*f", digitsAfter, number);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", digitsAfter, number);
    text.resize(static_cast<std::size_t>(size));
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const std::size_t leading = whole.find_first_not_of('0');
    // Zeros before the point are dropped, so 0.25 with resolution 2 leaves no whole part and the
    // digits "25", which FormatFixed turns back into "0.25". With resolution 0 the point remains:
    // 12 is written as "12.".
    whole = leading == std::string::npos ? "" : whole.substr(leading);
    if (!whole.empty())
        return FormatFixed(whole + fraction, static_cast<int>(whole.size()), negative);
    return FormatFixed(fraction, 0, negative);
}

// The caller must hold the lock and use the pointer only while holding it, since BuildColumns may
// replace the whole vector.
THistoricLog::TColumn* THistoricLog::ColumnOf(int id)
{
    if (id < 0 || id >= static_cast<int>(Columns.size())
        || Columns[static_cast<std::size_t>(id)].Point == nullptr)
        return nullptr;
    return &Columns[static_cast<std::size_t>(id)];
}

// Called with the lock held. ValueReceived is what lets a log driven by data changes write at its
// next tick; other logs write without it.
void THistoricLog::MarkNewValue()
{
    NewValue = true;
    if (DataChangeDriven)
        ValueReceived = true;
}

void THistoricLog::OnTrigger(int key, float value)
{
    // Runs without the lock, because Stop may take it. A start trigger counts only while the log
    // is not logging and a stop trigger only while it is; a hit in the wrong state has no effect.
    TTrigger* trigger = GetTrigger(key);
    if (trigger == nullptr || trigger->Evaluate(value) != 1)
        return;
    if (key == StartTriggerKey && State != StateLogging)
        OnStartTrigger();
    else if (key == StopTriggerKey && State == StateLogging)
        Stop();
}

// Only raises the two flags; the state does not change here.
void THistoricLog::OnStartTrigger()
{
    StartFlags[0] = 1;
    StartFlags[1] = 1;
}

void THistoricLog::OnIntValue(int value, int id, int, const FILETIME*)
{
    if (Logging == 0)
        return;
    // The two trigger keys share the id space of the columns, so they are sorted out before the
    // column lookup. The float conversion is exact for whole numbers up to 16777216.
    if (id == StartTriggerKey || id == StopTriggerKey) {
        OnTrigger(id, static_cast<float>(value));
        return;
    }
    const std::lock_guard guard(Lock);
    if (TColumn* column = ColumnOf(id)) {
        column->Text = std::to_string(value);
        MarkNewValue();
    }
}

void THistoricLog::OnFloatValue(float value, int id, int, const FILETIME*)
{
    if (Logging == 0)
        return;
    if (id == StartTriggerKey || id == StopTriggerKey) {
        OnTrigger(id, value);
        return;
    }
    const std::lock_guard guard(Lock);
    if (TColumn* column = ColumnOf(id)) {
        // The resolution is read from the point at each value, so a change of it applies from the
        // next value on.
        column->Text = FixedText(value, column->Point->GetResolution());
        MarkNewValue();
    }
}

void THistoricLog::OnStringValue(const char* text, int id, int, const FILETIME*)
{
    if (Logging == 0 || text == nullptr)
        return;
    // Quoted before the lock is taken, which keeps the locked part to the assignment.
    TVantikString quoted(text);
    LogFile->QuoteText(&quoted);
    const std::lock_guard guard(Lock);
    if (TColumn* column = ColumnOf(id)) {
        column->Text = quoted.GetText() != nullptr ? quoted.GetText() : "";
        MarkNewValue();
    }
}

void THistoricLog::OnValue(const TValue* value, int id)
{
    if (value == nullptr)
        return;
    switch (value->GetType()) {
        case vtInteger:
            OnIntValue(value->GetInteger(), id, -1, nullptr);
            break;
        case vtFloat:
            OnFloatValue(value->GetFloat(), id, -1, nullptr);
            break;
        case vtString:
            // A string object without text is passed as "", which clears the column's old text; a
            // null pointer would be ignored by OnStringValue.
            if (const TVantikString* text = value->GetString())
                OnStringValue(text->GetText() != nullptr ? text->GetText() : "", id, -1, nullptr);
            break;
        case vtIntegerTable:
            OnIntegerTable(value->GetIntegerTable(), id);
            break;
        case vtFloatTable:
            OnFloatTable(value->GetFloatTable(), id);
            break;
        case vtStringTable:
            OnStringTable(value->GetStringTable(), value->GetCount(), id);
            break;
        default:
            break;
    }
}

// After every element but the last: the delimiter, a blank when asked, and
// a line end after every N-th element of the whole line (never while N is
// below 1).
template <class Text>
void THistoricLog::JoinElements(TColumn& column, int count, Text text)
{
    std::string joined;
    // Counting goes on from the elements of the columns before this one. With a line end after
    // every 2nd element and FirstElement 1, the first break comes after this column's first
    // element. The break after the last element is left to AppendColumns.
    int element = column.FirstElement;
    const bool breaks = LogFile->useCR == 1 && LogFile->crEvery >= 1;
    for (int i = 0; i < count; ++i) {
        joined += text(i);
        if (i + 1 == count)
            break;
        joined += LogFile->GetDelimiter();
        if (LogFile->spaceAfterDelimiter != 0)
            joined += ' ';
        if (breaks && ++element % LogFile->crEvery == 0)
            joined += "\r\n";
    }
    column.Text = std::move(joined);
    MarkNewValue();
}

void THistoricLog::OnIntegerTable(const TIntegerTable* block, int id)
{
    if (Logging == 0 || block == nullptr || block->Count < 0 || block->Count > ValueTableCapacity)
        return;
    const std::lock_guard guard(Lock);
    TColumn* column = ColumnOf(id);
    if (column == nullptr)
        return;
    const TQuelan200Tag* tag = EngineTagOf(column->Point);
    // Checked before anything is stored, so a block that does not fit leaves the column and the
    // last value as they were.
    if (!LogBlockFits(tag, block->Lead, block->Count))
        return;
    column->Point->LastValue().SetIntegerTable(block);
    const int type = tag != nullptr ? tag->itemType : 0;
    if (type == Int64ItemType || type == Int64PairItemType || type == Int64PairTableItemType) {
        const int format = column->Point->GetInt64Format();
        // Two neighbouring words form one element: words 0 and 1 the first, 2 and 3 the second. An
        // odd word at the end is dropped, so 7 words give 3 elements.
        JoinElements(*column, block->Count / 2, [&](int i) {
            return Int64FormatText(static_cast<std::uint32_t>(block->Elements[2 * i]),
                                   static_cast<std::uint32_t>(block->Elements[2 * i + 1]), format);
        });
        return;
    }
    JoinElements(*column, block->Count, [&](int i) { return std::to_string(block->Elements[i]); });
}

void THistoricLog::OnFloatTable(const TFloatTable* block, int id)
{
    if (Logging == 0 || block == nullptr || block->Count < 0 || block->Count > ValueTableCapacity)
        return;
    const std::lock_guard guard(Lock);
    TColumn* column = ColumnOf(id);
    if (column == nullptr || !LogBlockFits(EngineTagOf(column->Point), block->Lead, block->Count))
        return;
    column->Point->LastValue().SetFloatTable(const_cast<TFloatTable*>(block), true);
    // Read once, so that all elements of the block are written with the same number of digits.
    const int resolution = column->Point->GetResolution();
    JoinElements(*column, block->Count,
                 [&](int i) { return FixedText(block->Elements[i], resolution); });
}

void THistoricLog::OnStringTable(char** strings, int count, int id)
{
    if (Logging == 0 || count < 0 || (strings == nullptr && count > 0))
        return;
    const std::lock_guard guard(Lock);
    TColumn* column = ColumnOf(id);
    if (column == nullptr)
        return;
    auto** copy = new char*[static_cast<std::size_t>(count > 0 ? count : 1)];
    for (int i = 0; i < count; ++i) {
        // A null string becomes an empty one, so the loop that quotes the copies below can read
        // each entry without a check.
        const char* text = strings[i] != nullptr ? strings[i] : "";
        copy[i] = new char[std::strlen(text) + 1];
        std::strcpy(copy[i], text);
    }
    column->Point->LastValue().ClearData();
    column->Point->LastValue().SetStringTable(copy, count, true);
    JoinElements(*column, count, [&](int i) {
        TVantikString quoted(copy[i]);
        LogFile->QuoteText(&quoted);
        return std::string(quoted.GetText() != nullptr ? quoted.GetText() : "");
    });
}

// Puts the column texts into the line buffer, with the same separators between columns as
// JoinElements puts between elements. The caller holds the lock.
void THistoricLog::AppendColumns()
{
    const bool crDelimiter = LogFile->GetDelimiterText()[0] == '\r';
    const bool breaks = LogFile->useCR == 1 && LogFile->crEvery >= 1;
    long long elements = 0;
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        LineBuffer->Append(Columns[i].Text.c_str());
        if (i + 1 == Columns.size())
            break;
        LineBuffer->Append(LogFile->GetDelimiterText());
        // A delimiter that starts with a carriage return is completed to a full line end.
        if (crDelimiter)
            LineBuffer->Append(L"\n");
        if (LogFile->spaceAfterDelimiter != 0)
            LineBuffer->Append(L" ");
        // After each column the sum equals the next column's FirstElement, so line ends fall at
        // the same count inside tables and between columns.
        elements += Columns[i].ElementCount;
        if (breaks && elements % LogFile->crEvery == 0)
            LineBuffer->Append(L"\r\n");
    }
}

// Empties the columns after a written line, so that a value is not repeated when nothing new
// arrives. A table keeps its inner delimiters: 3 elements with "," leave ",,", and later columns
// stay in place. The caller holds the lock.
void THistoricLog::ResetColumns()
{
    const bool crDelimiter = LogFile->GetDelimiterText()[0] == '\r';
    std::string empty = LogFile->GetDelimiterText();
    if (crDelimiter)
        empty += '\n';
    for (TColumn& column : Columns) {
        column.Text.clear();
        for (int i = 1; i < column.ElementCount; ++i)
            column.Text += empty;
    }
}

void THistoricLog::Refresh(int tick)
{
    // A log driven by data changes skips tick 0 and ticks without a new value, a log that is not
    // logging skips them all, and a log with a timer skips tick -3.
    if ((DataChangeDriven && (tick == 0 || !ValueReceived)) || State != StateLogging
        || (TimerId != 0 && tick == -3))
        return;
    // Taken before the lock, so waiting for a scanner thread does not shift the time. The same
    // time goes into the stamp and to WriteLine.
    const SYSTEMTIME at = Clock->LocalTime();
    TTimeDate now;
    // The year is stored from 1900, so 2000 becomes 100, and the time in hundredths, so 987
    // milliseconds become 98. Both parts of the division stay within an unsigned char.
    now.GetDate() = {static_cast<unsigned char>(at.wMonth), static_cast<unsigned char>(at.wDay),
                     at.wYear - 1900};
    now.GetTime() = {static_cast<unsigned char>(at.wHour), static_cast<unsigned char>(at.wMinute),
                     static_cast<unsigned char>(at.wSecond),
                     static_cast<unsigned char>(at.wMilliseconds / 10)};
    {
        const std::lock_guard guard(Lock);
        LineBuffer->Clear();
        TVantikString stamp(64);
        LogFile->FormatTimeStamp(&now, &stamp);
        LineBuffer->Append(stamp);
        LineBuffer->Append(LogFile->GetDelimiterText());
        if (LogFile->GetDelimiterText()[0] == '\r')
            LineBuffer->Append(L"\n");
        if (LogFile->spaceAfterDelimiter != 0)
            LineBuffer->Append(L" ");
        AppendColumns();
        // While the file name is awaited, the line is dropped but the column texts and
        // ValueReceived remain, and no sample is counted. The next tick therefore still has the
        // values.
        if (WaitingForFileName && !FileNameKnown)
            return;
        LogFile->WriteLine(LineBuffer.get(), &now, Project);
        ResetColumns();
        ValueReceived = false;
    }
    // Reached after the block has released the lock, which Stop takes again for a log driven by
    // data changes.
    if (StopMode != StopAfterSamples)
        return;
    // With StopSampleCount 3 the third written line stops the log. Past the limit the step is
    // undone, so the counter stands still; with 0 it goes to 1 and back, and the count never stops
    // the log.
    ++SampleCounter;
    if (SampleCounter == StopSampleCount)
        Stop();
    else if (SampleCounter > StopSampleCount)
        --SampleCounter;
}

void THistoricLog::BuildHeaderLine(THugeBufferW& out, const char* delimiter)
{
    const std::string separator = delimiter != nullptr ? delimiter : LogFile->GetDelimiterText();
    const bool crDelimiter = !separator.empty() && separator[0] == '\r';
    const bool space = LogFile->spaceAfterDelimiter != 0;
    const bool breaks = LogFile->useCR == 1 && LogFile->crEvery >= 1;
    std::string line = "Date" + separator + (crDelimiter ? "\n" : "") + (space ? " " : "") + "Time"
        + separator + (crDelimiter ? "\n" : "") + (space ? " " : "");
    int titles = 0;
    for (const TColumn& column : Columns) {
        if (column.Point == nullptr)
            continue;
        const TQuelan200Tag* tag = EngineTagOf(column.Point);
        std::string title = daskel::detail::WideToAnsi(column.Point->GetNameText());
        const bool table = tag != nullptr && IsTableType(ValueTypeOf(tag));
        // Without a start index no range can be shown, so the event is posted and the title stays
        // the bare name.
        if (table && tag->rangeStart == TQuelan200Tag::NoIndex)
            ReportInvalidTableRange(column.Point->GetTag());
        else if (table && tag->itemType != Int64ItemType && tag->itemType != Int64PairItemType) {
            // Only the last six decimal digits of the index are shown: a start of 1000005 with 10
            // elements gives "[5-14]". A last index below the first is raised to it.
            const unsigned first = static_cast<unsigned>(tag->rangeStart) % 1000000u;
            unsigned last = static_cast<unsigned>(tag->rangeStart + tag->rangeCount - 1) % 1000000u;
            if (last <= first)
                last = first;
            title += "[" + std::to_string(first) + "-" + std::to_string(last) + "]";
        }
        line += title + separator + (space ? " " : "");
        ++titles;
        if (breaks && titles % LogFile->crEvery == 0)
            line += "\r\n";
    }
    // Takes off what follows the last title, in the reverse order of adding: line end, blank,
    // delimiter. "Date,Time,A," becomes "Date,Time,A". The count above 0 matters because 0 also
    // passes the remainder test, though no line end was added then. The delimiter is removed as a
    // single character.
    if (breaks && titles % LogFile->crEvery == 0 && titles > 0)
        line.resize(line.size() - 2);
    if (space)
        line.pop_back();
    line.pop_back();
    out.Clear();
    out.Append(line.c_str());
}

int THistoricLog::HeaderSizeEstimate() const
{
    TPointWalk walk;
    if (Interface)
        Interface->ForEachEngineAttr(&CollectPoint, &walk);
    int size = 0;
    // Each name counts double plus 24 for the range and separators, so a name of 10 characters
    // adds 44. The result is only an estimate; BuildHeaderLine lets its string grow as it needs.
    for (const THistoricLogPoint* point : walk.Points)
        size += 2 * static_cast<int>(std::wcslen(point->GetNameText())) + 24;
    return size;
}

// Puts the log into the logging state with a fresh sample count, but leaves the scan groups alone;
// Restart enables them afterwards, when ticks are already accepted.
void THistoricLog::Reset()
{
    if (TTrigger* start = GetTrigger(StartTriggerKey))
        start->ResetState();
    State = StateLogging;
    if (Project != nullptr)
        Project->StartLogging(LoggingHandle);
    SampleCounter = 0;
}

void THistoricLog::SetGroupsEnabled(bool enabled, bool singleToo)
{
    const auto apply = [&](void* group) {
        if (ScanControl == nullptr || group == nullptr)
            return;
        // A negative result is reported and the loop goes on, so one failing group does not keep
        // the others from being switched.
        const int result = ScanControl->SetEnabled(group, enabled);
        if (result < 0)
            ScanControl->ReportFailure(group, enabled, result);
    };
    if (singleToo)
        apply(ScanGroup);
    for (const auto& [number, group] : ScanGroupMap)
        apply(group);
}

void THistoricLog::EnableScanGroups()
{
    {
        // Clears a value left from before, so a log driven by data changes waits for a new one.
        // The lock ends with this block, before the scan control is called, since the value
        // handlers on the scanner's threads need it.
        const std::lock_guard guard(Lock);
        ValueReceived = false;
    }
    // A log driven by data changes uses the groups of the map; any other log uses its single
    // group.
    if (DataChangeDriven)
        SetGroupsEnabled(true, false);
    else if (ScanGroup != nullptr && ScanControl != nullptr) {
        const int result = ScanControl->SetEnabled(ScanGroup, true);
        if (result < 0)
            ScanControl->ReportFailure(ScanGroup, true, result);
    }
}

void THistoricLog::DisableScanGroups() { SetGroupsEnabled(false, false); }

void THistoricLog::Restart()
{
    Reset();
    EnableScanGroups();
}

void THistoricLog::Stop()
{
    if (DataChangeDriven) {
        if (TimerId != 0)
            KillTimer(nullptr, TimerId);
        const std::lock_guard guard(Lock);
        ValueReceived = false;
    }
    // Cleared so that the list no longer finds this log under its old timer id.
    TimerId = 0;
    // The state changes before the file is closed, so a tick that comes later returns early in
    // Refresh.
    State = StateStopped;
    if (Project != nullptr)
        Project->StopLogging(LoggingHandle);
    CloseFile();
    if (LogFile->fileNameSource == lfFromString)
        LogFile->SetFirstWritePending();
}

// The timer procedure that drives a log belongs to the runtime: here a log
// without a usable trigger has nothing further to start.
void THistoricLog::KickIfUntriggered()
{
    // A trigger is usable when it exists, is enabled and has an engine tag with an object id. One
    // usable trigger, start or stop, is enough to hold back the call.
    int usable = 0;
    for (const int key : {StartTriggerKey, StopTriggerKey}) {
        const TTrigger* trigger = GetTrigger(key);
        const TQuelan200Tag* tag = EngineTagOf(trigger);
        if (trigger != nullptr && trigger->IsEnabled() != 0 && tag != nullptr
            && tag->objectId != TQuelan200Tag::NoIndex)
            ++usable;
    }
    if (usable == 0 && TimerProcedure != nullptr)
        TimerProcedure(nullptr, 0, TimerId, 0);
}

void THistoricLog::OnFileNameValue(TValue* value)
{
    // Takes ownership, so the value is deleted on return whichever branch runs.
    const std::unique_ptr<TValue> owned(value);
    if (value != nullptr && value->GetType() == vtString && value->GetString() != nullptr)
        LogFile->receivedFileName = std::make_unique<TVantikString>(value->GetString()->GetText());
    else
        LogFile->receivedFileName = std::make_unique<TVantikString>("");
    // The flags change only after the name is stored: Refresh writes no line while it waits, and
    // once it sees the name as known, the name is in place.
    const std::lock_guard guard(Lock);
    WaitingForFileName = false;
    FileNameKnown = true;
}

void THistoricLog::CloseFile() { LogFile->Close(); }

void THistoricLog::ReportScanError(int code, TTag* tag)
{
    bool named = false;
    std::string error;
    const std::string name = TypedNameOf(tag, named, error);
    // A missing project or an unknown code leaves the brackets empty, because building a
    // std::string from a null pointer is not allowed.
    const char* codeText = Project != nullptr ? Project->ScanErrorText(code) : "";
    const std::string message = std::string("Scan error - [ ")
        + (codeText != nullptr ? codeText : "")
        + " ]\n while accessing: " + (named || code == UnnamedTagScanError ? name : error);
    PostEvent(HistoricLogEventCategory, 0, 0, message, daskel::detail::WideToAnsi(GetNameText()));
}

// Called while the header is built. If the typed name cannot be formed, the event ends after
// "for", and the log's own name still tells where it came from.
void THistoricLog::ReportInvalidTableRange(TTag* tag)
{
    bool named = false;
    std::string error;
    const std::string name = TypedNameOf(tag, named, error);
    PostEvent(HistoricLogEventCategory, 0, 0,
              "Invalid table range for " + (named ? name : std::string()),
              daskel::detail::WideToAnsi(GetNameText()));
}

double THistoricLog::GetRefreshSeconds() const { return RefreshGroupSeconds(RefreshGroup); }
