// The control-engine tag as the user sees it: its tag text, its CSV fragment
// and importer, its report lines, and the replace commands that change one
// part of it at a time.

#include "tags/Quelan200Tag.h"

#include "foundation/system/MainFrame.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/tags/TagTextStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/RefreshTime.h"
#include "tags/ReplaceTagReport.h"
#include "tags/StrategyMgr.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <string>

namespace {

int ReplacedTags = 0;

// The number of fields ImportCsv scans after the names.
constexpr int CsvNumberCount = 7;
// The longest engine and tag names a fragment may carry: an engine name as
// the engine keeps it, a tag name that fits a name buffer.
constexpr std::size_t MaxEngineName = TController::MaxName;
constexpr std::size_t MaxTagName = TTag::NameBufferSize - 1;

const TController* FindTextEngine(int engineId)
{
    const TControllerList* engines = GetControllerList();
    return engines != nullptr ? engines->FindById(engineId) : nullptr;
}

// The string-table name of a code, empty for a code without one.
std::wstring StringTableName(int stringId)
{
    if (stringId < 0)
        return {};
    return TStringResourceW(stringId).GetText();
}

std::string StringTableNameAnsi(int stringId)
{
    return daskel::detail::WideToAnsi(StringTableName(stringId).c_str());
}

// Elements and ranges as the tag text shows them: unsigned decimal of at
// most six digits.
std::string IndexText(unsigned value) { return std::to_string(value).substr(0, 6); }

void AppendFormat(TVantikStringW& text, const wchar_t* format, int a, int b = 0)
{
    wchar_t cell[64];
    std::swprintf(cell, 64, format, a, b);
    text.Append(cell);
}

// The sigil that AppendSigilName puts before a tag name of the item type.
const char* ItemTypeSigil(int type)
{
    switch (type) {
        case itNull:
        case itControlEngine:
            return "";
        case itInteger:
        case itFloat:
        case itDownTimer:
        case itUpTimer:
        case itInteger64:
            return "^";
        case itString:
            return "*";
        case itIntegerTable:
        case itFloatTable:
        case itInteger64Table:
            return "}";
        case itStringTable:
            return "{";
        case itDigitalNonMultifunctionIoUnit:
        case itDigitalIoUnit:
        case itAnalogIoUnit:
        case itMotionControlIoUnit:
        case itDigitalRemoteSimpleIoUnit:
        case itAnalogDigitalIoUnit:
        case itDigital64IoUnit:
            return "%";
        case itPidLoop:
            return "|";
        case itDigitalEventReaction:
        case itAnalogEventReaction:
        case itServoEventReaction:
        case itStepperEventReaction:
            return "%~";
        case itChart:
            return "&";
        default:
            return type > itNull && type <= itInteger64Table ? "~" : "";
    }
}

// A CSV import failure: shown over the main window when the import
// reports, and answered false either way.
bool ImportFailure(bool report, int messageId, const char* caption = "Import Failure")
{
    if (report)
        ShowMessageBoxTextId(MainFrameHandle(), messageId, caption, MB_ICONERROR);
    return false;
}

// The fields of a fragment, read one after another: a field ends at the next
// comma or at the end of the text.
class TFragmentFields {
  public:
    explicit TFragmentFields(std::string text) : Text(std::move(text)) {}

    std::string Next()
    {
        const std::size_t start = std::min(Position, Text.size());
        const std::size_t end = std::min(Text.find(',', start), Text.size());
        Position = end + 1;
        return Text.substr(start, end - start);
    }
    const char* Rest() const { return Position < Text.size() ? Text.c_str() + Position : ""; }

  private:
    std::string Text;
    std::size_t Position = 0;
};

// Scans the fragment's numbers as "%d," seven times would: each a decimal
// number after optional blanks, the next one after a comma. Numbers that do
// not fit 32 bits end the scan. -1 when the text holds nothing but blanks,
// else how many were read.
int ScanNumbers(const char* text, std::array<int, CsvNumberCount>& numbers)
{
    const char* cursor = text;
    while (*cursor == ' ' || *cursor == '\t' || *cursor == '\r' || *cursor == '\n')
        ++cursor;
    if (*cursor == '\0')
        return -1;
    int count = 0;
    while (count < CsvNumberCount) {
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(cursor, &end, 10);
        if (end == cursor || errno == ERANGE || value < INT_MIN || value > INT_MAX)
            break;
        numbers[static_cast<std::size_t>(count++)] = static_cast<int>(value);
        if (*end != ',')
            break;
        cursor = end + 1;
    }
    return count;
}

} // namespace

bool TQuelan200Tag::FormatName(char* out, int size, int withType, TVantikString* error) const
{
    if (out == nullptr || size < 1)
        return true;
    out[0] = '\0';
    if (engineId == NoIndex)
        return true;
    const TController* engine = FindTextEngine(engineId);
    std::string text = engine != nullptr ? engine->GetName() : "<Undefined>";
    text += ':';
    if (withType == 1)
        text.append(StringTableNameAnsi(ItemTypeNameId(itemType))).append(".");
    text += GetName();
    if (rangeStart != NoIndex && rangeCount != NoIndex) {
        const auto first = static_cast<unsigned>(rangeStart);
        text.append("[").append(IndexText(first)).append("-");
        text.append(IndexText(first + static_cast<unsigned>(rangeCount) - 1u)).append("]");
    }
    if (elementIndex != NoIndex) {
        const std::string element = IndexText(static_cast<unsigned>(elementIndex));
        if (itemType == itHighDensityDigitalModules)
            text.append(".Module ").append(element);
        else
            text.append("[").append(element).append("]");
    }
    if (fieldKind != 0)
        text.append(".").append(StringTableNameAnsi(TagMemberKindStringId(fieldKind)));
    if (bitIndex != NoBit) {
        text.append(itemType == itHighDensityDigitalModules ? ".Point " : ".BIT");
        if (bitIndex < 10)
            text.append("0");
        text.append(std::to_string(bitIndex));
    }
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    if (engine != nullptr)
        return true;
    if (error != nullptr) {
        char message[96];
        std::snprintf(message, sizeof message, "Tag's Control Engine ID, %ld, no longer valid.",
                      static_cast<long>(engineId));
        error->Assign(message, 0);
    }
    return false;
}

int TQuelan200Tag::GetName(char* out, TVantikString* error) const
{
    return FormatName(out, NameBufferSize, 0, error) ? True : False;
}

int TQuelan200Tag::GetTypedName(char* out, TVantikString* error) const
{
    return FormatName(out, NameBufferSize, 1, error) ? True : False;
}

int TQuelan200Tag::GetNameW(wchar_t* out, std::size_t size, TVantikString* error) const
{
    char text[NameBufferSize];
    if (!FormatName(text, NameBufferSize, 0, error))
        return False;
    if (out != nullptr && size > 0) {
        const std::wstring wide = TVantikStringW(text).GetText();
        const std::size_t length = std::min(wide.size(), size - 1);
        std::wmemcpy(out, wide.data(), length);
        out[length] = L'\0';
    }
    return True;
}

void TQuelan200Tag::ExportCsv(THugeBufferW& out)
{
    if (engineId != NoIndex) {
        // Refreshed first: a tag whose engine is gone keeps no stale name.
        // Its fragment is still written, with the engine name empty, so
        // that the fields after it stay where the record puts them.
        RefreshEngineName();
        if (FindTextEngine(engineId) == nullptr) {
            const std::string text =
                std::string("Unable to obtain Control Engine Name for Item: ") + GetName();
            ShowMessageBox(MainFrameHandle(), text.c_str(), "Export", MB_ICONERROR);
        }
    }
    std::string text = std::string(GetEngineName()) + "," + GetName() + ",";
    if (fieldKind != 0)
        text += StringTableNameAnsi(TagMemberKindStringId(fieldKind));
    text += ",";
    for (int number : {elementIndex, static_cast<int>(bitIndex), rangeStart, rangeCount,
                       refreshGroup, objectId, itemType})
        text += std::to_string(number) + ",";
    out.Append(text.c_str());
}

bool TQuelan200Tag::ImportCsv(const wchar_t* text, bool strict, bool report)
{
    if (text == nullptr)
        return ImportFailure(report, IDS_TAG_UNEXPECTED_END);
    // Yields around counting and converting the text, so that a long
    // import leaves the other threads room. (Fixed pauses of 5 ms here made
    // an alarm point's nine tags cost 135 ms, and a list of 10,000 points
    // more than twenty minutes.)
    Sleep(0);
    // Only the fragment's own fields are converted: a record's later fields
    // (a log's further points) would make each of its tags cost the rest of
    // the record.
    std::size_t length = 0;
    for (int commas = 0; text[length] != L'\0' && commas < CsvFieldCount; ++length)
        if (text[length] == L',')
            ++commas;
    Sleep(0);
    TFragmentFields fields(daskel::detail::WideToAnsi(std::wstring(text, length).c_str()));
    Sleep(0);

    const std::string engine = fields.Next();
    if ((engine.empty() && strict) || engine.size() > MaxEngineName)
        return ImportFailure(report, IDS_TAG_ENGINE_NAME_MISSING);
    SetEngineName(engine.c_str());
    if (!engine.empty()) {
        const TControllerList* engines = GetControllerList();
        const TController* found =
            engines != nullptr ? engines->FindByName(engine.c_str()) : nullptr;
        if (found == nullptr)
            return ImportFailure(report, IDS_TAG_NO_SUCH_ENGINE, engine.c_str());
        engineId = found->GetId();
    }

    const std::string tagName = fields.Next();
    if ((tagName.empty() && strict) || tagName.size() > MaxTagName)
        return ImportFailure(report, IDS_TAG_NAME_MISSING);
    SetName(tagName.c_str());

    const std::string field = fields.Next();
    if (field.empty()) {
        fieldKind = 0;
    } else {
        TIndexBitSet allFields(TagMemberKindSetSize);
        allFields.SetAll();
        const int kind = TagMemberKindFromName(field.c_str(), &allFields);
        if (kind == 0)
            return ImportFailure(report, IDS_TAG_FIELD_UNKNOWN);
        fieldKind = kind;
    }

    std::array<int, CsvNumberCount> numbers{};
    const int count = ScanNumbers(fields.Rest(), numbers);
    if (count < 0)
        return ImportFailure(report, IDS_TAG_UNEXPECTED_END);
    if (count < CsvNumberCount)
        return ImportFailure(report, IDS_TAG_NUMBERS_UNREADABLE);
    elementIndex = numbers[0];
    bitIndex = static_cast<std::uint8_t>(numbers[1] & 0xFF);
    rangeStart = numbers[2];
    rangeCount = numbers[3];
    refreshGroup = numbers[4];
    objectId = numbers[5];
    itemType = numbers[6];

    // A lenient import takes a fragment without a tag name, as an attribute
    // that was never bound writes it: there is nothing to bind.
    if ((objectId == NoIndex || itemType == itNull) && !tagName.empty()) {
        // Without the engine's strategy the tag cannot be bound: that fails
        // as a name the strategy does not hold does.
        TStrategyMgr* manager = GetStrategyMgr();
        const TQuelan200Tag* object =
            manager != nullptr ? manager->FindObjectByName(engineId, GetName()) : nullptr;
        if (object == nullptr)
            return ImportFailure(report, IDS_TAG_ID_OR_TYPE_UNKNOWN);
        objectId = object->objectId;
        itemType = object->itemType;
    }
    return true;
}

void TQuelan200Tag::AppendReport(THugeBufferW& report) const
{
    TVantikStringW text(GetEngineName());
    text.Append(L":");
    text.Append(GetName());
    if (fieldKind != 0) {
        text.Append(L".");
        text.Append(StringTableName(TagMemberKindStringId(fieldKind)).c_str());
    }
    if (elementIndex != NoIndex)
        AppendFormat(text, L" ElementIndex=%d.", elementIndex);
    if (bitIndex != NoBit)
        AppendFormat(text, L" BitIndex=%d.", bitIndex);
    if (rangeStart != NoIndex && rangeCount != NoIndex) {
        // The last element is counted in 64 bits: a file may hold any start
        // and count.
        const long long last = static_cast<long long>(rangeStart) + rangeCount - 1;
        text.Append(
            (L" (" + std::to_wstring(rangeStart) + L"-" + std::to_wstring(last) + L")").c_str());
    }
    TValueType type;
    GetValueType(type);
    text.Append(L"\r\nTag Type                      : ");
    text.Append(StringTableName(ValueTypeNameId(type)).c_str());
    AppendFormat(
        text, L" (%d)",
        static_cast<int>((static_cast<unsigned>(type) << 16) | static_cast<unsigned>(itemType)));
    const TRefreshTimeList* groups = GetRefreshTimeList();
    const TRefreshTime* group = groups != nullptr ? groups->GetGroup(refreshGroup) : nullptr;
    if (group != nullptr) {
        text.Append(L"\r\nRefresh Group                 : ");
        text.Append(group->GetName());
    }
    text.Append(L"\r\n");
    report.Append(text);
}

void TQuelan200Tag::AppendSigilName(TVantikString& text) const
{
    text.Append(ItemTypeSigil(itemType));
    text.Append(GetName());
}

namespace {

// The highest bit index a tag may hold (that of a 64-bit item).
constexpr int LastBitIndex = 63;

// Keeps a change just made to the tag when the strategy accepts the tag so
// changed: the tag takes the object id found, its item addresses are rebuilt
// and the change is counted. Otherwise undo puts the old value back.
bool KeepIfResolved(TQuelan200Tag& tag, const std::function<void()>& undo)
{
    const int resolved = tag.Resolve();
    if (resolved == TQuelan200Tag::NoIndex) {
        undo();
        return false;
    }
    tag.objectId = resolved;
    tag.BuildItemAddress();
    ++ReplacedTags;
    return true;
}

// A change the replace commands could not keep goes to the failure report.
void RecordFailure(const TQuelan200Tag& tag)
{
    ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, &tag, nullptr);
}

// Changes an index of the tag when the new index fits the tag at all and
// the strategy accepts the change; records the failure otherwise.
void ChangeIndex(TQuelan200Tag& tag, bool fits, const std::function<void()>& change,
                 const std::function<void()>& undo)
{
    if (fits) {
        change();
        if (KeepIfResolved(tag, undo))
            return;
    }
    RecordFailure(tag);
}

} // namespace

void TQuelan200Tag::ReplaceControlEngine(const TController* from, const TController* to)
{
    if (from == nullptr || to == nullptr || engineId != from->GetId())
        return;
    // A control-engine tag is named after its engine. A failure is recorded
    // with the old engine and name, put back first.
    const bool named = itemType == itControlEngine;
    const std::string oldName = named ? GetName() : std::string();
    engineId = to->GetId();
    if (named)
        SetName(to->GetName());
    const bool kept = KeepIfResolved(*this, [&] {
        engineId = from->GetId();
        if (named)
            SetName(oldName.c_str());
    });
    if (!kept)
        RecordFailure(*this);
}

bool TQuelan200Tag::RenameIfResolved(const char* newName)
{
    if (std::strlen(newName) > static_cast<std::size_t>(MaxItemName))
        return false;
    const std::string old = GetName();
    SetName(newName);
    return KeepIfResolved(*this, [&] { SetName(old.c_str()); });
}

void TQuelan200Tag::ReplaceName(const char* from, const char* to)
{
    if (from == nullptr || to == nullptr || std::strcmp(GetName(), from) != 0)
        return;
    if (!RenameIfResolved(to))
        RecordFailure(*this);
}

void TQuelan200Tag::ReplaceElementIndex(int from, int to)
{
    if (from < 0 || elementIndex != from)
        return;
    ChangeIndex(
        *this, to >= 0, [&] { elementIndex = to; }, [&] { elementIndex = from; });
}

void TQuelan200Tag::ReplaceBitIndex(int from, int to)
{
    if (from < 0 || from > LastBitIndex || bitIndex != from)
        return;
    ChangeIndex(
        *this, to >= 0 && to <= LastBitIndex, [&] { bitIndex = static_cast<std::uint8_t>(to); },
        [&] { bitIndex = static_cast<std::uint8_t>(from); });
}

void TQuelan200Tag::ReplaceRefreshGroup(int from, int to)
{
    if (refreshGroup != from)
        return;
    refreshGroup = to;
    ++ReplacedTags;
}

int TQuelan200Tag::ReplacedTagCount() { return ReplacedTags; }

void TQuelan200Tag::ResetReplacedTagCount() { ReplacedTags = 0; }
