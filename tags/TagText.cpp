/*
 * Takes the texts of control-engine tags apart and turns the pieces into indexes, bits and field
 * kinds. The TagText readers each cut the text anew through CutTagText and share no state, but
 * those given a tag need its item type set first, because the cut depends on it. Index and bit
 * numbers go through ScanDecimal and are range-checked in 64 bits before they are narrowed into
 * the tag. ApplyFieldEntry and FieldEntryText work on the picker's shorter entry text instead, one
 * reading the form that the other writes.
 */
#include "tags/TagText.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// The longest part the split reads, and a buffer for it.
constexpr int SplitPartLength = 254;
// The longest text between an index's brackets.
constexpr std::size_t MaxBracketText = 15;

// A decimal number as "%d" reads it: blanks skipped, an optional sign, at
// least one digit. A number too long for any member saturates instead of
// overflowing, so the caller's range check refuses it. The cursor moves past
// the number; it stays when there is none.
std::optional<long long> ScanDecimal(const char*& cursor)
{
    const char* p = cursor;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return std::nullopt;
    // The cap of 2^40 lies far above an int, and a value below it can still be multiplied by ten
    // without overflowing. It also leaves room for RangeCount to subtract two such numbers.
    constexpr long long Saturated = 1LL << 40;
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
        value = value >= Saturated ? Saturated : value * 10 + (*p - '0');
    cursor = p;
    return negative ? -value : value;
}

// The numbers of "first-last" (or "first" alone) as "%d-%d" reads them.
struct TIndexNumbers {
    std::optional<long long> First;
    std::optional<long long> Last;
};

TIndexNumbers ScanIndexNumbers(const char* text)
{
    TIndexNumbers numbers;
    numbers.First = ScanDecimal(text);
    // The '-' must follow the first number directly, while the second may have its own sign:
    // "3--1" gives 3 and -1. In "5-" no second number is found, so it counts as the single number
    // 5.
    if (numbers.First && *text == '-') {
        ++text;
        numbers.Last = ScanDecimal(text);
    }
    return numbers;
}

// The number of elements from first to last, in 64 bits.
long long RangeCount(long long first, long long last) { return last - first + 1; }

bool FitsBitIndex(long long bit) { return bit >= 0 && bit <= 255; }
// The highest bit of any item type (Integer 64).
constexpr long long MaxBit = 63;

// A display text cut into its engine part, item name and the rest.
struct TCutText {
    bool HasEngine = false;
    std::string Engine;
    std::string Item;
    std::string Rest;
};

// "E:Tbl[3].Val" is cut into "E", "Tbl" and "[3].Val". The rest keeps its leading '[' or '.', by
// which the later readers tell an index from a field. Without a ':' after the engine part nothing
// is filled in, not even the item.
TCutText CutTagText(const char* text, int itemType)
{
    TCutText cut;
    if (text == nullptr)
        return cut;
    const std::string all = text;
    const std::size_t start = all.find_first_not_of(':');
    if (start == std::string::npos)
        return cut;
    const std::size_t colon = all.find(':', start);
    if (colon == std::string::npos)
        return cut;
    cut.HasEngine = true;
    cut.Engine = all.substr(start, colon - start);
    const std::string after = all.substr(colon + 1);
    std::size_t itemEnd = after.find_first_of(".[");
    const std::size_t engineLength = cut.Engine.size();
    // For an engine named "A.B", the text "A.B:A.B.Val" gives the item "A.B" and the rest ".Val",
    // where the plain cut would stop at "A". The comparison fails when the text is shorter than
    // the engine name, so the character after the name is looked at only when it exists.
    if (itemType == itControlEngine && after.compare(0, engineLength, cut.Engine) == 0
        && (after.size() == engineLength || after[engineLength] == '.'
            || after[engineLength] == '['))
        itemEnd = engineLength;
    if (itemEnd == std::string::npos)
        itemEnd = after.size();
    cut.Item = after.substr(0, itemEnd);
    cut.Rest = after.substr(itemEnd);
    return cut;
}

// Whether text begins with prefix followed by at least one digit, and then
// nothing but digits.
bool IsNumberedSuffix(const std::string& text, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    if (text.size() <= length || text.compare(0, length, prefix) != 0)
        return false;
    return text.find_first_not_of("0123456789", length) == std::string::npos;
}

// The field part of a display text's rest: after the index brackets (and a
// high-density module's module), before a closing bit or point. nullopt
// when the rest names no field.
std::optional<std::string> FieldPart(std::string rest, int itemType)
{
    // Several index parts in a row are dropped. One without its ']' stays, and as the rest then
    // still begins with '[', it yields no field.
    while (!rest.empty() && rest[0] == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string::npos)
            break;
        rest.erase(0, close + 1);
    }
    const bool module = itemType == itHighDensityDigitalModules;
    const char* bitPrefix = module ? ".Point " : ".BIT";
    if (module && rest.compare(0, 8, ".Module ") == 0) {
        // The search starts at 1 to pass the leading '.'. In ".Module 3.Point 5" it finds the
        // second '.', leaving ".Point 5"; the point is then cut as well, so no field remains.
        const std::size_t next = rest.find('.', 1);
        if (IsNumberedSuffix(rest.substr(0, next), ".Module "))
            rest.erase(0, next == std::string::npos ? rest.size() : next);
    }
    // The last occurrence counts, and only when digits alone follow it: ".Val.BIT4" becomes
    // ".Val", while ".BITx" is kept as field text.
    if (const std::size_t bit = rest.rfind(bitPrefix);
        bit != std::string::npos && IsNumberedSuffix(rest.substr(bit), bitPrefix))
        rest.erase(bit);
    if (rest.empty() || rest[0] != '.')
        return std::nullopt;
    return rest.substr(1);
}

} // namespace

TTagTextParts SplitTagText(const char* text)
{
    char parts[3][SplitPartLength + 1] = {};
    // The widths leave one byte of each buffer for the terminator. The item runs to the first '.',
    // so it keeps an index: "E:Tbl[3].Val" gives "Tbl[3]" and "Val". The last part also ends at a
    // blank.
    if (text != nullptr)
        std::sscanf(text, "%254[^:]:%254[^.].%254s", parts[0], parts[1], parts[2]);
    return {parts[0], parts[1], parts[2]};
}

TFieldEntry ApplyFieldEntry(const char* entry, bool bitEntries, TQuelan200Tag& tag,
                            TFieldNumbers numbers)
{
    const bool sound = numbers == TFieldNumbers::Sound;
    const std::string text = entry != nullptr ? entry : "";
    const bool hasIndex = text.find('[') != std::string::npos;
    const bool bitForm = bitEntries
        && ((!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
            || text.find('.') != std::string::npos);

    // The new values are gathered in locals and stored after the last check, so a refused bit
    // cannot leave the tag with a new index already in it. A range leaves the element as it was,
    // and a single number leaves the range.
    int element = tag.elementIndex;
    int rangeStart = tag.rangeStart;
    int rangeCount = tag.rangeCount;
    if (hasIndex) {
        const TIndexNumbers index =
            text[0] == '[' ? ScanIndexNumbers(text.c_str() + 1) : TIndexNumbers{};
        if (sound && index.First && *index.First < 0)
            return TFieldEntry::Refused;
        if (index.Last) {
            // "[0-9]" gives start 0 and count 10. The count needs its own check, since from
            // -2000000000 to 2000000000 both ends fit an int but the count of 4000000001 does not.
            // "[9-0]" counts -8, which is refused only for Sound.
            const long long count = RangeCount(*index.First, *index.Last);
            if (!FitsInt(*index.First) || !FitsInt(*index.Last) || !FitsInt(count)
                || (sound && count < 1))
                return TFieldEntry::Refused;
            rangeStart = static_cast<int>(*index.First);
            rangeCount = static_cast<int>(count);
        } else if (index.First) {
            if (!FitsInt(*index.First))
                return TFieldEntry::Refused;
            element = static_cast<int>(*index.First);
        } else {
            element = TQuelan200Tag::NoIndex;
        }
    }

    std::uint8_t bitIndex = TQuelan200Tag::NoBit;
    if (bitForm) {
        // "x.BITn", then "x.n": both need a part before the first '.'.
        std::optional<long long> bit;
        const std::size_t dot = text.find('.');
        if (dot != std::string::npos && dot > 0) {
            const char* cursor = text.c_str() + dot + 1;
            if (std::strncmp(cursor, "BIT", 3) == 0) {
                // The scan moves a cursor of its own, so when no number follows "BIT" the next
                // attempt still starts right after the '.'.
                const char* afterBit = cursor + 3;
                bit = ScanDecimal(afterBit);
            }
            if (!bit)
                bit = ScanDecimal(cursor);
        }
        if (!bit) {
            const char* cursor = text.c_str();
            // A plain entry such as "12" is read here from its start; when no number stands there
            // either, the bit is 0.
            bit = ScanDecimal(cursor).value_or(0);
        }
        if (*bit == -1)
            bitIndex = tag.bitIndex;
        else if (FitsBitIndex(*bit) && !(sound && *bit > MaxBit))
            bitIndex = static_cast<std::uint8_t>(*bit);
        else
            return TFieldEntry::Refused;
    }

    tag.elementIndex = element;
    tag.rangeStart = rangeStart;
    tag.rangeCount = rangeCount;
    tag.bitIndex = bitIndex;
    return hasIndex || bitForm ? TFieldEntry::Applied : TFieldEntry::FieldName;
}

std::string FieldEntryText(const TQuelan200Tag& tag, bool discrete)
{
    // Appended piece by piece: each piece is a number or a fixed character.
    std::string text;
    if (tag.elementIndex != TQuelan200Tag::NoIndex) {
        text.append("[").append(std::to_string(tag.elementIndex)).append("]");
    } else if (tag.rangeStart != TQuelan200Tag::NoIndex
               && tag.rangeCount != TQuelan200Tag::NoIndex) {
        // Counted in 64 bits: a stored tag may hold any start and count.
        const long long last = static_cast<long long>(tag.rangeStart) + tag.rangeCount - 1;
        // Start 2 and count 5 give "[2-6]", which ApplyFieldEntry turns back into the same start
        // and count.
        text.append("[").append(std::to_string(tag.rangeStart)).append("-");
        text.append(std::to_string(last)).append("]");
    }
    if (discrete && tag.bitIndex != TQuelan200Tag::NoBit) {
        // Element 3 with bit 4 reads "[3].4", and the bit alone reads "4"; ApplyFieldEntry takes
        // both as bit form when bitEntries is set.
        if (!text.empty())
            text.append(".");
        text.append(std::to_string(tag.bitIndex));
    }
    return text;
}

bool TagBitFitsItemType(const TQuelan200Tag& tag)
{
    if (tag.bitIndex == TQuelan200Tag::NoBit)
        return true;
    switch (BaseItemType(tag.itemType)) {
        case itInteger:
        case itIntegerTable:
            return tag.bitIndex <= 31;
        case itInteger64:
        case itInteger64Table:
            return tag.bitIndex <= 63;
        default:
            return false;
    }
}

const TController* TagTextEngine(const char* text)
{
    // The item type affects only where the item name ends, so the engine part can be cut without
    // knowing it.
    const TCutText cut = CutTagText(text, itNull);
    const TControllerList* engines = GetControllerList();
    if (!cut.HasEngine || cut.Engine.empty() || engines == nullptr)
        return nullptr;
    return engines->FindByName(cut.Engine.c_str());
}

bool TagTextEngineId(const char* text, int& engineId)
{
    const TController* engine = TagTextEngine(text);
    if (engine == nullptr)
        return false;
    // Reached only with an engine found; on failure engineId keeps the caller's value.
    engineId = engine->GetId();
    return true;
}

std::string TagTextItemName(const char* text, int itemType)
{
    return CutTagText(text, itemType).Item;
}

bool TagTextHasIndex(const char* text, int itemType)
{
    // Only the rest is searched, so a '[' inside the name of an engine tagged as its own item does
    // not count as an index.
    return CutTagText(text, itemType).Rest.find('[') != std::string::npos;
}

bool TagTextParseIndex(const char* text, TQuelan200Tag& tag)
{
    const TCutText cut = CutTagText(text, tag.itemType);
    const std::size_t open = cut.Rest.find('[');
    if (cut.Item.empty() || open == std::string::npos)
        return false;
    const std::size_t close = cut.Rest.find(']', open);
    // The length is checked before the numbers are read. For "[2-6]" the inside is "2-6", three
    // characters, giving start 2 and count 5.
    if (close == std::string::npos || close == open + 1 || close - open - 1 > MaxBracketText)
        return false;
    const std::string inside = cut.Rest.substr(open + 1, close - open - 1);
    const TIndexNumbers numbers = ScanIndexNumbers(inside.c_str());
    if (!numbers.First || *numbers.First < 0 || !FitsInt(*numbers.First))
        return false;
    if (!numbers.Last) {
        tag.elementIndex = static_cast<int>(*numbers.First);
        return true;
    }
    // A range that runs backwards is stored rather than refused: "[9-3]" gives the count -5, so a
    // caller that needs a usable range must check the count itself.
    const long long count = RangeCount(*numbers.First, *numbers.Last);
    if (!FitsInt(*numbers.Last) || !FitsInt(count))
        return false;
    tag.rangeStart = static_cast<int>(*numbers.First);
    tag.rangeCount = static_cast<int>(count);
    return true;
}

bool TagTextParseBit(const char* text, TQuelan200Tag& tag)
{
    const std::string rest = CutTagText(text, tag.itemType).Rest;
    const std::size_t bitAt = rest.find(".BIT");
    if (bitAt == std::string::npos)
        return true;
    // The 4 steps over ".BIT". Unlike in ApplyFieldEntry, -1 is refused here. A bit such as 200
    // passes, because the limit of the item type is tested separately by TagBitFitsItemType.
    const char* cursor = rest.c_str() + bitAt + 4;
    const std::optional<long long> bit = ScanDecimal(cursor);
    if (!bit || !FitsBitIndex(*bit))
        return false;
    tag.bitIndex = static_cast<std::uint8_t>(*bit);
    return true;
}

bool TagTextParseField(const char* text, const TQuelan200Tag& tag, bool restricted, int& fieldKind)
{
    const std::vector<int> offered = tag.OfferedFields(restricted);
    // Cleared before the first return, so a caller also finds 0 after a failure.
    fieldKind = 0;
    if (offered.empty())
        return true;
    const std::optional<std::string> field =
        FieldPart(CutTagText(text, tag.itemType).Rest, tag.itemType);
    if (!field)
        return false;
    TStringResource name;
    for (const int kind : offered) {
        if (*field == name.GetString(TagMemberKindStringId(kind))) {
            fieldKind = kind;
            return true;
        }
    }
    return false;
}
