#include "recipes/RecipeText.h"

#include "foundation/text/StringResource.h"
#include "resources/foundation/StringIds.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace recipe_text {

namespace {

// The type words in the order a reader compares them: the table words
// before the variable words they begin with.
constexpr int RecipeTypeWordOrder[] = {IntegerTable, Integer64Table, FloatTable, StringTable,
                                 Chart,        Integer,        Float,      String};

constexpr int RecipeChartCommands[] = {ChartStart, ChartStop, ChartSuspend, ChartContinue};

bool SameRecipeWord(std::string_view text, const std::string& word)
{
    return !HoldsNul(text) && lstrcmpiA(std::string(text).c_str(), word.c_str()) == 0;
}

// The most digits a plain number is read from here; more may pass 64 bits.
constexpr std::size_t RecipePlainDigits = 18;

// The text read as a C integer in 64 bits (strtoll: beyond them, the
// nearest end). The element lines of a table hold one or two numbers each,
// nearly all plain decimal digits, perhaps signed: those are read here,
// where strtoll would look each character up in the locale. Anything else
// (leading blanks, a base prefix, a leading 0 with prefixes, more digits)
// is strtoll's.
long long RecipeNumber(std::string_view text, bool withPrefixes)
{
    const bool hasSign = !text.empty() && (text.front() == '-' || text.front() == '+');
    const std::string_view rest = text.substr(hasSign ? 1 : 0);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    if (digits > 0 && digits <= RecipePlainDigits && !(withPrefixes && rest.front() == '0')) {
        long long value = 0;
        for (const char c : rest.substr(0, digits))
            value = value * 10 + (c - '0');
        return text.front() == '-' ? -value : value;
    }
    const std::string copy(text);
    return std::strtoll(copy.c_str(), nullptr, withPrefixes ? 0 : 10);
}

} // namespace

// Read byte by byte under the stream's lock, as fgets reads, but without
// its C string: a NUL byte in a line neither cuts the line nor joins the
// next one to it.
bool ReadRawLine(std::FILE* file, std::string& line)
{
    line.clear();
    if (file == nullptr)
        return false;
    char piece[256];
    std::size_t used = 0;
    bool any = false;
    _lock_file(file);
    for (int c = _getc_nolock(file); c != EOF; c = _getc_nolock(file)) {
        any = true;
        piece[used++] = static_cast<char>(c);
        if (c == '\n')
            break;
        if (used == sizeof piece) {
            line.append(piece, used);
            used = 0;
        }
    }
    _unlock_file(file);
    line.append(piece, used);
    return any;
}

bool ReadLine(std::FILE* file, std::string& line, bool* ended)
{
    const bool any = ReadRawLine(file, line);
    if (ended != nullptr)
        *ended = !line.empty() && line.back() == '\n';
    line.resize(WithoutLineEnd(line).size());
    return any;
}

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

std::string_view WithoutLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

std::string_view LineEndOf(std::string_view line)
{
    if (line.ends_with("\r\n"))
        return "\r\n";
    return line.ends_with('\n') ? "\n" : "";
}

TLineKind ClassifyLine(std::string_view line)
{
    line = WithoutLineEnd(line);
    if (line.empty())
        return TLineKind::Blank;
    if (line.front() == '/')
        return TLineKind::Comment;
    if (std::all_of(line.begin(), line.end(), IsBlankCharacter))
        return TLineKind::BlanksOnly;
    return TLineKind::Other;
}

bool DropByteOrderMark(std::string& firstLine)
{
    if (!firstLine.starts_with(ByteOrderMark))
        return false;
    firstLine.erase(0, ByteOrderMark.size());
    return true;
}

bool IsTableType(int itemType)
{
    return itemType == IntegerTable || itemType == FloatTable || itemType == StringTable
        || itemType == Integer64Table;
}

bool IsVariableType(int itemType)
{
    return itemType == Integer || itemType == Float || itemType == String;
}

std::string TypeWord(int itemType)
{
    for (const int type : RecipeTypeWordOrder)
        if (type == itemType)
            return TStringResource(IDS_ITEM_TYPE_BASE + type).GetText();
    return "";
}

int MatchTypeWord(std::string_view word)
{
    for (const int type : RecipeTypeWordOrder)
        if (SameRecipeWord(word, TypeWord(type)))
            return type;
    return 0;
}

int MatchChartCommand(std::string_view word)
{
    if (SameRecipeWord(word, "RUN"))
        return ChartStart;
    for (const int command : RecipeChartCommands)
        if (SameRecipeWord(word, TStringResource(IDS_TAG_MEMBER_KIND_BASE + command).GetText()))
            return command;
    return 0;
}

int ParseHeader(std::string_view line, THeader& header)
{
    line = WithoutLineEnd(line);
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos || line.find('.') == std::string_view::npos
        || HoldsNul(line))
        return HeaderSyntax;
    header.Engine = std::string(line.substr(0, colon));
    const std::size_t point = line.find('.', colon + 1);
    if (point == std::string_view::npos || point == colon + 1)
        return HeaderSyntax;
    header.TypeWord = std::string(line.substr(colon + 1, point - colon - 1));
    header.Name = std::string(line.substr(point + 1));
    header.ItemType = MatchTypeWord(header.TypeWord);
    if (header.ItemType == 0)
        return HeaderType;
    return header.Name.empty() ? HeaderSyntax : HeaderRead;
}

// An element line is told by its index first: parsing a header looks its
// type word up among the string table's texts, too dear for every element
// of a large table.
bool IsHeaderLine(std::string_view line, const TElement& element)
{
    THeader header;
    return !IsIndexText(element.IndexText) && ParseHeader(line, header) == HeaderRead;
}

TElement SplitElement(std::string_view line)
{
    line = WithoutLineEnd(line);
    TElement element;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        element.Value = line;
        return element;
    }
    element.HasColon = true;
    element.IndexText = line.substr(0, colon);
    std::erase_if(element.IndexText, [](char c) { return c == '[' || c == ']'; });
    element.Value = line.substr(colon + 1);
    return element;
}

bool IsIndexText(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && IsBlankCharacter(text[at]))
        ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const std::size_t digits = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    if (at == digits)
        return false;
    while (at < text.size() && IsBlankCharacter(text[at]))
        ++at;
    return at == text.size();
}

int ReadInteger(std::string_view text, bool withPrefixes)
{
    return static_cast<int>(std::clamp<long long>(RecipeNumber(text, withPrefixes), INT_MIN, INT_MAX));
}

long long ReadIndex(std::string_view text, bool withPrefixes)
{
    return std::clamp(RecipeNumber(text, withPrefixes), -IndexBound, IndexBound);
}

// A Float Table's elements are plain decimal numbers: those (a digit
// first, after an optional '-', and no hexadecimal prefix) are read by
// from_chars, which rounds as strtof does, correctly, without strtof's
// locale and locks. Anything else, and a number from_chars finds out of
// range, is strtof's.
float ReadFloat(std::string_view text)
{
    const std::size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    const bool digitFirst = first < text.size() && text[first] >= '0' && text[first] <= '9';
    const bool hexadecimal = digitFirst && text[first] == '0' && first + 1 < text.size()
        && (text[first + 1] == 'x' || text[first + 1] == 'X');
    if (digitFirst && !hexadecimal) {
        float value = 0.0F;
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
            return value;
    }
    const std::string copy(text);
    return std::strtof(copy.c_str(), nullptr);
}

TTableElementCheck::TResult TTableElementCheck::Check(std::string_view line)
{
    TResult result;
    result.Element = SplitElement(line);
    const TElement& element = result.Element;
    if (IsHeaderLine(line, element)) {
        result.Fault = TElementFault::HeaderFollows;
        return result;
    }
    if (Upload && !element.HasColon) {
        result.Fault = !FitsLine(line) ? TElementFault::TooLong : TElementFault::NoIndex;
        return result;
    }
    AnyElement = true;
    result.Index = element.HasColon ? ReadIndex(element.IndexText) : Next;
    Next = result.Index + 1;
    const bool runFits = Runs.Add(result.Index);
    if (runFits)
        RunReported = false;
    if (!FitsLine(line))
        result.Fault = TElementFault::TooLong;
    else if (HoldsNul(line))
        result.Fault = TElementFault::HoldsNul;
    else if (result.Index < 0 || result.Index >= Length)
        result.Fault = TElementFault::OutOfTable;
    else if (!Upload && element.HasColon && element.Value.empty() && ItemType != StringTable)
        result.Fault = TElementFault::NoValue;
    else if (!runFits && !RunReported) {
        result.Fault = TElementFault::RunTooLong;
        RunReported = true;
    }
    return result;
}

TElementFault TTableElementCheck::EndedByBlankLine() const
{
    return !Upload && !AnyElement ? TElementFault::NoElements : TElementFault::None;
}

TElementFault CheckValueLine(std::string_view line)
{
    if (!FitsLine(line))
        return TElementFault::TooLong;
    return HoldsNul(line) ? TElementFault::HoldsNul : TElementFault::None;
}

std::string LineMessage(int lineNumber, std::string_view text)
{
    return "Line # " + std::to_string(lineNumber) + ": " + std::string(text);
}

namespace {

// The number of an index as it is written: its sign and digits, the blanks
// before them dropped; "" when it has no digit.
std::string RecipeWrittenIndex(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return "";
    std::size_t end = start + (text[start] == '+' || text[start] == '-' ? 1 : 0);
    const std::size_t digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    return end == digits ? "" : std::string(text.substr(start, end - start));
}

} // namespace

std::string FaultText(TElementFault fault)
{
    TTableElementCheck::TResult result;
    result.Fault = fault;
    return FaultText(result);
}

std::string FaultText(const TTableElementCheck::TResult& result)
{
    const std::string written =
        result.Element.HasColon ? RecipeWrittenIndex(result.Element.IndexText) : "";
    const std::string index = written.empty() ? std::to_string(result.Index) : written;
    switch (result.Fault) {
        case TElementFault::HeaderFollows:
            return "No blank line with Carriage Return/Line Feed before next entry.";
        case TElementFault::TooLong:
            return "The line is longer than " + std::to_string(MaxLineLength) + " characters.";
        case TElementFault::NoIndex:
            return "Invalid Upload Format - missing ':'";
        case TElementFault::HoldsNul:
            return "The line holds a NUL character.";
        case TElementFault::OutOfTable:
            return "Invalid Table Index " + index + ".";
        case TElementFault::NoValue:
            return "No value specified for Table Index " + index + ".";
        case TElementFault::RunTooLong:
            return "More than " + std::to_string(MaxRunElements)
                + " consecutive elements specified.";
        case TElementFault::NoElements:
            return "No table elements specified.";
        case TElementFault::None:
            break;
    }
    return "";
}

bool TRecipeRunLimit::Add(long long index)
{
    if (!Open || index >= Last + 2) {
        Open = true;
        First = index;
        Last = index;
        return true;
    }
    if (index - First + 1 > MaxRunElements)
        return false;
    Last = index;
    return true;
}

} // namespace recipe_text
