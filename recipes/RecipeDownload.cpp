// The download parser's steps: block headers, single values, whole table
// blocks written in contiguous ranges, the file's check of its runs, the
// 64-bit writes, and the reports of its refusals.

#include "recipes/RecipeTransfers.h"

#include "dynattr/AttrReporter.h"
#include "foundation/system/File.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "recipes/RecipeReaders.h"
#include "recipes/RecipeText.h"
#include "resources/recipes/RecipeStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/Quelan200Tag.h"

#include <cstdio>
#include <memory>

namespace rtx = recipe_text;

namespace {

// The most strings one write carries.
constexpr int RecipeStringRangeLimit = 2048;
// The event category of downloads.
constexpr int RecipeDownloadCategory = 9;
// The halves of a value without data in a 64-bit array.
constexpr LONG RecipeMissingHalf = -1;

// A variant of the type whose value set fills.
template <class TSet>
VARIANT RecipeVariant(VARTYPE type, TSet set)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = type;
    set(variant);
    // VARIANT is a plain struct, so this is a bitwise copy; the vt set above is what tells a later
    // VariantClear how to treat the contents.
    return variant;
}

VARIANT RecipeIntegerVariant(int value)
{
    return RecipeVariant(VT_I4, [value](VARIANT& v) { v.lVal = value; });
}

VARIANT RecipeFloatVariant(float value)
{
    return RecipeVariant(VT_R4, [value](VARIANT& v) { v.fltVal = value; });
}

VARIANT RecipeBoolVariant(bool value)
{
    // VARIANT_TRUE is -1, not 1, so the bool is mapped instead of being assigned as it is.
    return RecipeVariant(VT_BOOL, [value](VARIANT& v) { v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE; });
}

// The text cut at its last CR, or without one at its last LF, in UTF-16
// from the ANSI code page; VT_EMPTY when it cannot be converted.
VARIANT RecipeStringVariant(const std::string& text)
{
    std::string cut = text;
    // Everything from the last CR on goes, so "abc\r\n" becomes "abc"; the LF is looked for only
    // when there is no CR at all.
    std::size_t end = cut.rfind('\r');
    if (end == std::string::npos)
        end = cut.rfind('\n');
    if (end != std::string::npos)
        cut.resize(end);
    VARIANT variant;
    VariantInit(&variant);
    const int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, cut.data(),
                                           static_cast<int>(cut.size()), nullptr, 0);
    // A length of 0 has two meanings: for a non-empty text the conversion failed, while an empty
    // text goes on and becomes an empty BSTR, which is a value and not VT_EMPTY.
    if (length == 0 && !cut.empty())
        return variant;
    // SysAllocStringLen adds the terminating null itself, so length counts the characters only.
    BSTR string = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (string == nullptr)
        return variant;
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, cut.data(), static_cast<int>(cut.size()), string,
                        length);
    // The type is set only once the string exists, so both earlier returns hand back a VT_EMPTY
    // variant that can be cleared like any other.
    variant.vt = VT_BSTR;
    variant.bstrVal = string;
    return variant;
}

// The text read by the 64-bit integer library, as an array of its two
// halves, low then high.
VARIANT RecipeInt64Variant(const std::string& text)
{
    VARIANT variant;
    VariantInit(&variant);
    Int64ToVariant(Int64FromText(text.c_str()), &variant);
    return variant;
}

// The answer of the table loader to a fault of an element line: what the
// format does not allow makes the block invalid, what a value or index
// cannot be is a value's syntax. A run too long is CheckTableRanges'
// refusal, made before the first block.
HRESULT RecipeDownloadAnswer(rtx::TElementFault fault)
{
    switch (fault) {
        case rtx::TElementFault::HeaderFollows:
        case rtx::TElementFault::TooLong:
        case rtx::TElementFault::NoElements:
            return DownloadFileInvalid;
        case rtx::TElementFault::NoIndex:
        case rtx::TElementFault::HoldsNul:
        case rtx::TElementFault::OutOfTable:
        case rtx::TElementFault::NoValue:
            return RecipeValueSyntax;
        // Both leave the switch and come back as S_OK, on which LoadTableBlock goes on and queues
        // the element.
        case rtx::TElementFault::RunTooLong:
        case rtx::TElementFault::None:
            break;
    }
    return S_OK;
}

} // namespace

namespace rrd = recipe_readers;

TDownloadFileParser::TDownloadFileParser(HWND owner, const daskel::TFile* recipeFile,
                                         const TReportingManager* manager, int runtimeValue)
    : Owner(owner), RecipeFile(recipeFile), Manager(manager), RuntimeValue(runtimeValue)
{
    downloadInProgress = 1;
}

TDownloadFileParser::~TDownloadFileParser() { ClearPending(); }

// The vector holds raw VARIANTs, which have no destructor: dropping them without VariantClear
// would leak each BSTR and each 64-bit array. Any path that discards queued values has to come
// through here.
void TDownloadFileParser::ClearPending()
{
    for (VARIANT& value : PendingValues)
        VariantClear(&value);
    PendingValues.clear();
}

bool TDownloadFileParser::NextLine(std::string& line, bool* ended)
{
    if (!rtx::ReadLine(File, line, ended))
        return false;
    // Only a successful read counts, so LineNumber is the 1-based number of the line last read,
    // the one ReportError passes on. The old count of 0 marks the file's first line, the only one
    // that can carry a byte order mark.
    if (LineNumber++ == 0)
        rtx::DropByteOrderMark(line);
    return true;
}

// Skips every line that is not of kind Other, comments and blank lines alike, so any number of
// them may stand between two blocks. The first remaining line is taken as the header, and
// ReadHeaderInto decides whether it is one.
int TDownloadFileParser::ReadBlockHeader(TQuelan200Tag& tag)
{
    std::string line;
    do {
        if (!NextLine(line))
            return RecipeEndOfFile;
    } while (rtx::ClassifyLine(line) != rtx::TLineKind::Other);
    return rrd::ReadHeaderInto(line, tag);
}

// Reads one value. Plain variables and charts go to PendingValues, table elements into value with
// their index in tag.elementIndex. Only comments are skipped on the way, because a blank line has
// a meaning here: it can end the block.
int TDownloadFileParser::ReadValue(TQuelan200Tag& tag, TValue& value)
{
    std::string line;
    do {
        if (!NextLine(line))
            return RecipeEndOfFile;
    } while (rtx::ClassifyLine(line) == rtx::TLineKind::Comment);
    if (rtx::EndsBlock(rtx::ClassifyLine(line)))
        return RecipeEndOfBlock;
    if (rtx::CheckValueLine(line) != rtx::TElementFault::None)
        return RecipeValueSyntax;
    std::string text = line;
    // The index before the colon is optional. After "5:7" the element index is 5 and CurrentIndex
    // is 6, so a following line "8" sets element 6 to 8.
    if (rtx::IsTableType(tag.itemType)) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            const long long index = rtx::ReadIndex(std::string_view(line).substr(0, colon), true);
            // Tested while still 64 bits wide; after the cast to int an oversized index could pass
            // for a valid one.
            if (!rtx::IsTableIndex(index))
                return RecipeValueSyntax;
            CurrentIndex = static_cast<int>(index);
            text = line.substr(colon + 1);
            // "5:" is a valid element only in a string table, where it sets an empty string; a
            // number needs digits.
            if (text.empty() && tag.itemType != rtx::StringTable)
                return RecipeValueSyntax;
        } else if (!rtx::IsTableIndex(CurrentIndex)) {
            return RecipeValueSyntax;
        }
        tag.elementIndex = CurrentIndex++;
    }
    switch (tag.itemType) {
        case rtx::Integer:
            PendingValues.push_back(RecipeIntegerVariant(rtx::ReadInteger(text)));
            break;
        case rtx::Float:
            PendingValues.push_back(RecipeFloatVariant(rtx::ReadFloat(text)));
            break;
        case rtx::String:
            if (VARIANT string = RecipeStringVariant(text); string.vt == VT_BSTR)
                PendingValues.push_back(string);
            break;
        case rtx::IntegerTable:
            value.SetInteger(rtx::ReadInteger(text, true));
            break;
        case rtx::FloatTable: {
            // sscanf leaves the variable untouched when nothing matches, so it needs this starting
            // value.
            float number = 0.0F;
            std::sscanf(text.c_str(), "%f", &number);
            value.SetFloat(number);
            break;
        }
        case rtx::StringTable:
            value.SetString(new TVantikString(text.c_str()), true);
            break;
        case rtx::Integer64Table:
            SetInt64FromText(text.c_str(), &value);
            break;
        // A chart has no value of its own: the command word travels in tag.fieldKind, and the
        // queued true only accompanies it. MatchChartCommand's 0 means no known word.
        case rtx::Chart: {
            const int command = rtx::MatchChartCommand(text);
            if (command == 0)
                return RecipeBadChartState;
            tag.fieldKind = command;
            PendingValues.push_back(RecipeBoolVariant(true));
            break;
        }
        default:
            break;
    }
    return RecipeOk;
}

// Queues one element for the next WriteRange. The queue carries no indexes, so each accepted line
// has to add exactly one entry to keep in step with the range; a string that cannot be converted
// therefore still takes its place, as VT_EMPTY. False means that the type has no queued form.
bool TDownloadFileParser::QueueValue(const TQuelan200Tag& tag, const std::string& text)
{
    switch (tag.itemType) {
        case rtx::Integer:
        case rtx::IntegerTable:
            PendingValues.push_back(RecipeIntegerVariant(rtx::ReadInteger(text)));
            return true;
        case rtx::Integer64Table:
            PendingValues.push_back(RecipeInt64Variant(text));
            // Marks that the queue has received two-half arrays, the form WriteInt64Values takes
            // apart.
            Int64Queued = true;
            return true;
        case rtx::Float:
        case rtx::FloatTable:
            PendingValues.push_back(RecipeFloatVariant(rtx::ReadFloat(text)));
            return true;
        case rtx::String:
        case rtx::StringTable:
            PendingValues.push_back(RecipeStringVariant(text));
            return true;
        default:
            return false;
    }
}

// Sends the queued values as the elements first to last, both included; 0 to -1 is the empty
// range. The queue is emptied whatever the transfer answers, so the next range starts clean, but
// an abort returns before that and leaves the values to a later ClearPending or the destructor.
HRESULT TDownloadFileParser::WriteRange(TQuelan200Tag& tag, void* writeContext, long long first,
                                        long long last)
{
    if (AbortRequested)
        return RecipeAborted;
    const HRESULT result = rrd::TransferRange(tag, writeContext, static_cast<int>(first),
                                              static_cast<int>(last), PendingValues);
    ClearPending();
    return result;
}

// Each element line is judged by the rules the validator and the editor
// judge it by, against a table of any length: the indexes are kept in 64
// bits and each is refused where it is read when no table can hold it, so
// that the index after it and the ranges written stay within 32 bits.
HRESULT TDownloadFileParser::LoadTableBlock(TQuelan200Tag& tag, void* writeContext)
{
    // The check object lives for the whole block, since it judges a line by those before it as
    // well.
    rtx::TTableElementCheck check(tag.itemType, rtx::TTableElementCheck::AnyTable, false);
    long long first = 0;
    long long last = -1;
    HRESULT result = S_OK;
    std::string line;
    for (;;) {
        if (AbortRequested)
            return E_FAIL;
        bool ended = false;
        if (!NextLine(line, &ended)) {
            if (last != -1)
                result = WriteRange(tag, writeContext, first, last);
            // A failed write outranks the end marker; when all went well the caller gets
            // RecipeEndOfFile or RecipeEndOfBlock, not S_OK.
            return result != S_OK ? result : HRESULT{RecipeEndOfFile};
        }
        const rtx::TLineKind kind = rtx::ClassifyLine(line);
        if (kind == rtx::TLineKind::Comment || (kind == rtx::TLineKind::BlanksOnly && !ended))
            continue;
        if (rtx::EndsBlock(kind)) {
            if (rtx::IsTableType(tag.itemType)
                && check.EndedByBlankLine() != rtx::TElementFault::None)
                return DownloadFileInvalid;
            // Unlike at the end of the file, last is not tested, so a block that queued nothing
            // and passed the check above is still sent, as the range 0 to -1.
            result = WriteRange(tag, writeContext, first, last);
            return result != S_OK ? result : HRESULT{RecipeEndOfBlock};
        }
        // A chart has no elements: its first content line triggers the write, with whatever
        // PendingValues already holds, and the line itself is not looked at.
        if (tag.itemType == rtx::Chart)
            return WriteRange(tag, writeContext, 0, -1);
        const rtx::TTableElementCheck::TResult checked = check.Check(line);
        if (const HRESULT refused = RecipeDownloadAnswer(checked.Fault); refused != S_OK) {
            // Only the range still being collected is dropped; ranges of this block written
            // earlier are not taken back.
            ClearPending();
            return refused;
        }
        const long long index = checked.Index;
        if (checked.Element.HasColon) {
            // The first index opens the range, and a later one that does not follow on closes it
            // and opens the next.
            if (last == -1) {
                first = index;
            } else if (index != last + 1) {
                result = WriteRange(tag, writeContext, first, last);
                if (result != S_OK)
                    return result;
                first = index;
            }
            // One below the index, because the increment at the end of the loop counts this
            // element: "5:" gives 4 here and 5 there. Index 0 passes through -1 the same way.
            last = index - 1;
        }
        // One write never holds more than 2048 strings, whether the lines
        // carry their indexes or not.
        if (tag.itemType == rtx::StringTable && last != -1 && last - first >= RecipeStringRangeLimit - 1) {
            result = WriteRange(tag, writeContext, first, last);
            if (result != S_OK)
                return result;
            first = last + 1;
        }
        if (!QueueValue(tag, std::string(checked.Element.Value)))
            return RecipeTagSyntax;
        ++last;
    }
}

bool TDownloadFileParser::CheckTableRanges() { return rrd::HoldsLongRun(File); }

// Flattens the queued 64-bit values into one array of longs, low half before high. With the value
// 5 and a missing one queued the array is 5, 0, -1, -1. An early return leaves the queue as it
// was.
HRESULT TDownloadFileParser::WriteInt64Values(int first, int second)
{
    if (AbortRequested)
        return E_FAIL;
    const int count = static_cast<int>(PendingValues.size());
    SAFEARRAYBOUND bound{static_cast<ULONG>(2 * count), 0};
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 1, &bound);
    if (array == nullptr)
        return E_INVALIDARG;
    LONG at = 0;
    for (const VARIANT& value : PendingValues) {
        // Preset, so that an entry without an array, or a half that cannot be read, goes out as
        // -1.
        LONG halves[2] = {RecipeMissingHalf, RecipeMissingHalf};
        if ((value.vt & VT_ARRAY) != 0 && value.parray != nullptr)
            for (LONG half = 0; half < 2; ++half)
                SafeArrayGetElement(value.parray, &half, &halves[half]);
        for (LONG& half : halves) {
            const HRESULT put = SafeArrayPutElement(array, &at, &half);
            if (FAILED(put)) {
                SafeArrayDestroy(array);
                return E_INVALIDARG;
            }
            ++at;
        }
    }
    // count is the number of values, half the array's length. The array stays owned here and is
    // destroyed whatever the transfer answers.
    const HRESULT result = rrd::TransferArray(first, second, array, count);
    SafeArrayDestroy(array);
    ClearPending();
    RegisterCurrentItem();
    return result;
}

// Tests the abort flag again, as an abort may have come in while the values were being
// transferred. Without a current item there is no name to pass on.
void TDownloadFileParser::RegisterCurrentItem()
{
    if (AbortRequested || CurrentItem == nullptr)
        return;
    rrd::TransferItemNames(Group, {CurrentItem->GetName()});
}

// Takes the line from LineNumber, so it has to be called before another line is read, or the
// message names the wrong one.
void TDownloadFileParser::ReportError(int code, const TQuelan200Tag* tag) const
{
    rrd::ReportRefusal(RecipeDownloadCategory, Manager, RecipeFile,
                  rrd::RefusalText(code, LineNumber, tag, false), Owner,
                  rrd::FileCaption(IDS_DOWNLOAD_ERROR_CAPTION, RecipeFile));
}
