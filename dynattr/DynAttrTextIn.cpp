/*
 * Turns a tag's number or text into the string a label shows, and loads, saves, compares and
 * reports the settings behind it. SetFormat splits the label's format into prefix, suffix, width
 * and precision. Each Evaluate method then tests the new value against the last accepted one,
 * picks or builds its text and hands that to Compose, which adds prefix and suffix. A value is
 * accepted only after it has been composed, so skipped changes add up against the deadband.
 * ResetLastValue raises forceUpdate, which lets the next value through whatever it is, and Compose
 * clears it.
 */
#include "dynattr/DynAttrTextIn.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/Int64Arithmetic.h"
#include "dynattr/LinearAttr.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace {

const owl::TStreamRegistration<TDynAttrTextIn> DynAttrTextInRegistration;

// Files older than this hold neither On and Off texts nor a value kind.
constexpr const char* DiscreteTextsVersion = "0.5.2";
constexpr const char* JustificationVersion = "1.0.8";
constexpr const char* NumberFormatVersion = "A8.0c";
// Files older than this may hold discrete attributes on charts, which the
// project reports after opening.
constexpr const char* TextInChartStateVersion = "A9.2a";

// The last value of a string tag after a reset: a text no tag delivers.
constexpr const char* UnlikelyText = "a;lksdjf234*alas.677ss78hdfakj";

std::optional<std::wstring> CutOrNull(const wchar_t* text, int length)
{
    // A null pointer stays absent, while an empty text becomes a present, empty one; SameText and
    // the flags set in Read tell the two apart.
    if (text == nullptr)
        return std::nullopt;
    return CutWideText(text, length);
}

std::wstring Widened(const char* text)
{
    return daskel::detail::AnsiToWide(text != nullptr ? text : "");
}

// Binary digits of the bit pattern without leading zeros, a blank between
// groups of four counted from the right ("1 0000"; "0" for 0).
std::string BinaryText(std::uint32_t bits)
{
    std::string text;
    int count = 0;
    // The loop body runs once even for 0. For 18 the digits 0, 1, 0, 0 go in front one by one;
    // count is then 4, so a blank goes in before the last 1, giving "1 0010".
    do {
        if (count > 0 && count % 4 == 0)
            text.insert(text.begin(), ' ');
        text.insert(text.begin(), (bits & 1U) != 0 ? '1' : '0');
        bits >>= 1;
        ++count;
    } while (bits != 0);
    return text;
}

// printf into a buffer the size of the display: a format whose '#' runs ask
// for more digits than the display holds is cut there.
template <class... Args>
std::string Printed(const char* format, Args... args)
{
    char text[TDynAttrTextIn::DisplayTextLength + 1] = {};
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The last value as a number, read by its type; none for a value that is no
// number (null, texts, tables).
std::optional<double> NumberOf(const TValue& value)
{
    // A last value of any other type gives none, which the numeric evaluations take as new, so a
    // number that follows a text updates at once.
    switch (value.GetType()) {
        case vtInteger:
        case vtDiscrete:
        case vtDiscreteNoToggle:
        case vtFloat:
        case vtDouble:
            return value.GetDouble();
        default:
            return std::nullopt;
    }
}

// The last value as an int, a Float or Double truncated; none when it is no
// number or beyond the int range.
std::optional<int> IntOf(const TValue& value)
{
    const std::optional<double> number = NumberOf(value);
    // Converting a double outside the int range is undefined in C++, so the range is tested first.
    // The bounds lie one beyond each end because the cast truncates towards zero: 2147483647.9
    // still gives 2147483647. A NaN fails the test and gives none.
    if (!number || !(*number > -2147483649.0 && *number < 2147483648.0))
        return std::nullopt;
    return static_cast<int>(*number);
}

// The unsigned distance of two 64-bit values as a float, taken whole: the
// larger less the smaller fits 64 unsigned bits.
float Int64Distance(const TInt64Value& a, const TInt64Value& b)
{
    const TInt64Value difference =
        CompareInt64(a, b) >= 0 ? SubtractInt64(a, b) : SubtractInt64(b, a);
    // The high word counts units of 2^32, so High 1 and Low 5 make 4294967301. The sum is formed
    // in double and then rounded to float, the type of the deadband it is compared with.
    return static_cast<float>(static_cast<double>(difference.High) * 4294967296.0
                              + static_cast<double>(difference.Low));
}

bool IsZero(const TInt64Value& value) { return value.Low == 0 && value.High == 0; }

bool SameText(const std::optional<std::wstring>& a, const std::optional<std::wstring>& b)
{
    // Two absent texts are equal, but an absent text differs from an empty one.
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

} // namespace

std::string WithTwoDigitExponent(std::string text)
{
    // The first e or E is taken as the exponent mark, so the text must be a bare number without
    // the label's prefix. A text with neither letter comes back unchanged.
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string::npos)
        return text;
    std::size_t digits = e + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-'))
        ++digits;
    std::size_t end = digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    // In "1.5e+003" the digits start at index 5 and end at 8, so the 0 at index 5 goes; "1.5e+03"
    // has two digits and is left alone.
    if (end - digits >= 3)
        text.erase(digits, 1);
    return text;
}

TDynAttrTextIn::TDynAttrTextIn()
    : TDynAttrGraphic(TextInKind), onText(std::wstring()), offText(std::wstring())
{
    valueKind.Set(1);
}

TDynAttrTextIn::TDynAttrTextIn(owl::streamable_init init) : TDynAttrGraphic(init)
{
    SetKind(TextInKind);
    valueKind.Set(1);
}

TDynAttrTextIn::~TDynAttrTextIn() = default;

//
// Settings
//

void TDynAttrTextIn::SetDeadbandText(const char* text)
{
    // Only the typed text is stored. The number the evaluations compare with is the separate field
    // deadband, which stays as it is.
    deadbandText = text != nullptr ? text : "";
    if (deadbandText.size() > static_cast<std::size_t>(DeadbandTextLength))
        deadbandText.resize(DeadbandTextLength);
}

void TDynAttrTextIn::SetOnText(const wchar_t* text) { onText = CutOrNull(text, OnOffTextLength); }

void TDynAttrTextIn::SetOffText(const wchar_t* text) { offText = CutOrNull(text, OnOffTextLength); }

void TDynAttrTextIn::SetNumberFormat(int format)
{
    // Read relies on this test: it sets decimal first, and an unknown number in the stream then
    // leaves that in place.
    if (format >= nfDecimal && format <= nfExponent)
        numberFormat = format;
}

// "Level ###.## m": prefix "Level ", width 3, precision 2, suffix " m".
// "Speed .##": the '#' behind the point are all decimals. A text without
// '#' is all prefix. The whole format is parsed and each part then cut to its
// own length, so that a long run of '#' never costs the suffix.
void TDynAttrTextIn::SetFormat(const wchar_t* text)
{
    const std::wstring format = text != nullptr ? text : L"";
    displayText.clear();
    prefixText.clear();
    suffixText.clear();
    width = 0;
    precision = 0;
    std::size_t at = format.find(L'#');
    if (at == std::wstring::npos) {
        prefixText = CutWideText(format, FormatPartLength);
        return;
    }
    std::size_t prefixEnd = at;
    // A point right before the first '#' belongs to the number. In "Speed .##" the '#' is at 7 and
    // the point at 6, so the prefix ends at 6, the width stays 0 and the decimals are counted from
    // the point.
    if (at > 0 && format[at - 1] == L'.') {
        prefixEnd = --at;
    } else {
        while (at < format.size() && format[at] == L'#')
            ++at;
        width = static_cast<int>(std::min<std::size_t>(at - prefixEnd, DisplayTextLength));
    }
    prefixText = CutWideText(format.substr(0, prefixEnd), FormatPartLength);
    if (at < format.size() && format[at] == L'.') {
        std::size_t decimals = at + 1;
        while (decimals < format.size() && format[decimals] == L'#')
            ++decimals;
        // No more digits than the display holds, however long the run.
        precision = static_cast<int>(std::min<std::size_t>(decimals - at - 1, DisplayTextLength - width));
        // A point with no '#' behind it is ordinary text: "##. m" has precision 0 and the suffix
        // ". m".
        if (precision > 0)
            at = decimals;
    }
    suffixText = CutWideText(format.substr(at), FormatPartLength);
}

void TDynAttrTextIn::SetFormat(const char* text) { SetFormat(Widened(text).c_str()); }

//
// Number texts
//

std::wstring TDynAttrTextIn::ExponentText(double value) const
{
    // The width is the minimum length of the whole text, not the digits before the point. Padding
    // comes first, so shortening a three-digit exponent afterwards leaves a padded text one
    // character below the width.
    return Widened(WithTwoDigitExponent(Printed("%*.*e", width, precision, value)).c_str());
}

std::wstring TDynAttrTextIn::IntText(int value) const
{
    // The unsigned view makes the hexadecimal and binary forms show two's complement, so -1
    // becomes "0x FFFFFFFF"; the decimal form uses the signed value.
    const auto bits = static_cast<std::uint32_t>(value);
    switch (numberFormat) {
        case nfHexadecimal:
            return Widened(Printed("0x %X", bits).c_str());
        case nfBinary:
            return Widened(BinaryText(bits).c_str());
        case nfExponent:
            // A float holds 24 significant bits, so a large int is rounded here: 16777217 shows as
            // 16777216 would.
            return ExponentText(static_cast<float>(value));
        default:
            return std::to_wstring(value);
    }
}

std::wstring TDynAttrTextIn::FloatText(float value) const
{
    // Hexadecimal and binary have no form of their own for a float and end in the fixed-point text
    // below. That text ignores the width, and with precision 0 it has no point: 2.75 shows as "3".
    if (numberFormat == nfExponent)
        return ExponentText(value);
    return Widened(Printed("%0.*f", precision, static_cast<double>(value)).c_str());
}

std::wstring TDynAttrTextIn::Int64Text(const TInt64Value& value) const
{
    switch (numberFormat) {
        case nfHexadecimal:
            return Widened(Int64ToHexText(value).c_str());
        case nfBinary:
            return Widened(Int64ToBinaryText(value).c_str());
        case nfExponent:
            // The width and precision of the label's format play no part here, as the conversion
            // takes only the value.
            return Widened(WithTwoDigitExponent(Int64ToExponentText(value)).c_str());
        default:
            return Widened(Int64ToDecimalText(value).c_str());
    }
}

//
// Evaluation
//

void TDynAttrTextIn::Compose(const std::wstring& valueText, int& changed)
{
    // The joined text is cut at its end, so an overlong value costs the suffix first.
    displayText = CutWideText(prefixText + valueText + suffixText, DisplayTextLength);
    // The first text composed after a reset uses up the forced update; left set, it would make
    // every later value count as changed.
    forceUpdate = 0;
    changed = 1;
}

bool TDynAttrTextIn::IsNewNumber(double value, std::optional<double> last) const
{
    if (!last)
        return true;
    if (deadband == 0.0F)
        return value != *last;
    // The distance is taken from the last accepted value, not the last one seen. With deadband 0.5
    // and 10.0 accepted, 10.25 is skipped and a following 10.5 passes, because 0.5 reaches the
    // deadband.
    return static_cast<float>(std::fabs(value - *last)) >= deadband;
}

void TDynAttrTextIn::EvaluateInt(int value, int& changed)
{
    changed = 0;
    const std::optional<int> last = IntOf(GetLastValue());
    // Without a deadband the ints are compared directly; with one, the last value keeps its
    // fraction, as NumberOf does not truncate.
    const bool isNew =
        deadband == 0.0F ? !last || value != *last : IsNewNumber(value, NumberOf(GetLastValue()));
    if (!isNew && forceUpdate == 0)
        return;
    Compose(IntText(value), changed);
    AcceptValue(TValue(value));
}

void TDynAttrTextIn::EvaluateFloat(float value, int& changed)
{
    changed = 0;
    if (!IsNewNumber(value, NumberOf(GetLastValue())) && forceUpdate == 0)
        return;
    Compose(FloatText(value), changed);
    AcceptValue(static_cast<double>(value));
}

void TDynAttrTextIn::EvaluateInt64(const TInt64Value& value, int& changed)
{
    changed = 0;
    const TInt64Value& last = GetLastInt64Value();
    // ResetLastValue stores no 64-bit placeholder, so after a reset it is forceUpdate that lets an
    // unchanged value through.
    const bool isNew = deadband == 0.0F ? value != last : Int64Distance(value, last) >= deadband;
    if (!isNew && forceUpdate == 0)
        return;
    Compose(Int64Text(value), changed);
    AcceptValue(value);
}

// An absent On or Off text shows as a blank, and stays one.
void TDynAttrTextIn::EvaluateDiscrete(int value, int& changed)
{
    changed = 0;
    const std::optional<int> last = IntOf(GetLastValue());
    // The deadband plays no part, and the raw values are compared: going from 1 to 2 reports a
    // change though both show the On text.
    if (last && value == *last && forceUpdate == 0)
        return;
    if (!onText)
        onText = L" ";
    if (!offText)
        offText = L" ";
    Compose(value != 0 ? *onText : *offText, changed);
    AcceptValue(TValue(value));
}

void TDynAttrTextIn::EvaluateDiscreteInt64(const TInt64Value& value, int& changed)
{
    changed = 0;
    if (value == GetLastInt64Value() && forceUpdate == 0)
        return;
    // Stays empty when the flag or the text for this state is missing, so the prefix and suffix
    // show alone. No blank is stored here, unlike in EvaluateDiscrete.
    std::wstring shown;
    if (IsZero(value) && hasOffText != 0 && offText)
        shown = *offText;
    else if (!IsZero(value) && hasOnText != 0 && onText)
        shown = *onText;
    Compose(shown, changed);
    AcceptValue(value);
}

void TDynAttrTextIn::EvaluateString(const char* text, int& changed)
{
    changed = 0;
    const char* shown = text != nullptr ? text : "";
    const TValue& last = GetLastValue();
    // A last value of another type, or one without a text, counts as different, so even an empty
    // first text is composed.
    const bool same = last.GetType() == vtString && last.GetString() != nullptr
        && last.GetString()->GetText() != nullptr
        && std::strcmp(last.GetString()->GetText(), shown) == 0;
    if (same && forceUpdate == 0)
        return;
    Compose(Widened(shown), changed);
    TValue accepted;
    accepted.SetString(new TVantikString(shown), true);
    AcceptValue(accepted);
}

void TDynAttrTextIn::EvaluateWideString(const wchar_t* text, int& changed)
{
    changed = 0;
    const std::wstring shown = text != nullptr ? text : L"";
    const TValue& last = GetLastValue();
    bool same = false;
    // The last value may also be an 8-bit string, such as the placeholder from ResetLastValue, and
    // is then widened for the comparison.
    if (last.GetType() == vtUnicodeString)
        same = last.GetUnicodeString() != nullptr && shown == last.GetUnicodeString();
    else if (last.GetType() == vtString && last.GetString() != nullptr)
        same = shown == Widened(last.GetString()->GetText());
    if (same && forceUpdate == 0)
        return;
    Compose(shown, changed);
    TValue accepted;
    accepted.SetUnicodeString(shown.c_str());
    AcceptValue(accepted);
}

// The On and Off texts and their flags stay: a reset must not lose what a
// 64-bit discrete display shows.
void TDynAttrTextIn::ResetLastValue()
{
    // Set before the early returns below: without a configured tag, or for a type that has no
    // placeholder, this flag alone makes the next value count.
    forceUpdate = 1;
    const TTag* tag = GetTag();
    if (tag == nullptr || !tag->IsConfigured())
        return;
    TValueType type = vtNull;
    tag->GetValueType(type);
    TValue last;
    switch (type) {
        case vtInteger:
        case vtDiscrete:
        case vtDiscreteNoToggle:
            // The largest int can still be a real reading; forceUpdate lets it through all the
            // same.
            last.SetInteger(std::numeric_limits<int>::max());
            break;
        case vtFloat:
            last.SetDouble(std::numeric_limits<float>::max());
            break;
        case vtString:
            last.SetString(new TVantikString(UnlikelyText), true);
            break;
        case vtIntegerTable:
            last.SetIntegerTableData(new TIntegerTable{});
            break;
        default:
            return;
    }
    AcceptValue(last);
}

//
// Copies, comparison, report
//

void TDynAttrTextIn::AssignFrom(const TDynAttrTextIn* source)
{
    if (source == nullptr)
        return;
    AssignBase(source);
    deadbandText = source->deadbandText;
    onText = source->onText;
    offText = source->offText;
    deadband = source->deadband;
    valueKind = source->valueKind;
    justification = source->justification;
    numberFormat = source->numberFormat;
    hasOnText = source->hasOnText;
    hasOffText = source->hasOffText;
}

TDynAttrTextIn* TDynAttrTextIn::Clone() const
{
    // The copy starts with an empty prefix and suffix, width and precision 0 and no forced update,
    // and AssignFrom does not change these. It needs its own SetFormat call before it shows the
    // text around the value.
    auto* copy = new TDynAttrTextIn;
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrTextIn::IsEqual(const Object& other) const
{
    const auto* text = dynamic_cast<const TDynAttrTextIn*>(&other);
    return text != nullptr && TDynamicAttr::IsEqual(other) && deadbandText == text->deadbandText
        && deadband == text->deadband && valueKind.Get() == text->valueKind.Get()
        && justification == text->justification && numberFormat == text->numberFormat
        && hasOnText == text->hasOnText && hasOffText == text->hasOffText
        && SameText(onText, text->onText) && SameText(offText, text->offText);
}

// The deadband line shows the number, formatted here: the stored text stays
// as entered.
void TDynAttrTextIn::AppendReport(THugeBufferW& report) const
{
    AppendEngineAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    if (!IsDiscrete()) {
        AppendLabelLine(report, 0, L"Setup By", L"Value");
        // The largest float has 39 digits before the point; with sign, point and six decimals that
        // makes 47 characters, which fit.
        char number[64] = {};
        std::snprintf(number, sizeof number, "%f", static_cast<double>(deadband));
        AppendLabelLine(report, 0, L"Deadband", Widened(number).c_str());
    } else {
        AppendLabelLine(report, 0, L"Setup By", L"Discrete");
        AppendLabelLine(report, 0, L"On Text", onText ? onText->c_str() : L"");
        AppendLabelLine(report, 0, L"Off Text", offText ? offText->c_str() : L"");
    }
    const wchar_t* edge = justification == jLeft ? L"Left"
        : justification == jCenter               ? L"Center"
                                                 : L"Right";
    AppendLabelLine(report, 0, L"Justification", edge);
}

//
// Stream record
//

void TDynAttrTextIn::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrTextIn& attr = *Target();
    // Read takes the fields in this same order, so a change here needs the matching change there,
    // with a version test for files already saved.
    WriteGraphicAttrBasePart(&attr, os);
    os.WriteString(attr.deadbandText.c_str());
    os << attr.deadband;
    // An absent text is written as an empty one; the record has no separate mark for absence.
    WriteWideText(os, attr.onText.value_or(std::wstring()));
    WriteWideText(os, attr.offText.value_or(std::wstring()));
    os << attr.valueKind.Get();
    os << attr.justification;
    os.WriteWord16(static_cast<owl::uint16>(attr.numberFormat));
}

void TDynAttrTextIn::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrTextIn& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    // A null string leaves the deadband text as constructed. The number follows as a field of its
    // own and is not derived from the text.
    if (const std::unique_ptr<char[]> deadband{is.ReadString()})
        attr.SetDeadbandText(deadband.get());
    is >> attr.deadband;
    // Files too old to hold a kind show the value.
    int valueKind = 1;
    if (CompareFileVersion(DiscreteTextsVersion) == fvOlder) {
        attr.onText = std::wstring();
        attr.offText = std::wstring();
    } else {
        // Older files hold these texts in 8-bit form. The reader has to match the form, or the
        // fields after the texts would be read from the wrong place.
        const bool ansi = CompareFileVersion(WideTextsVersion) == fvOlder;
        attr.onText =
            ansi ? ReadAnsiTextCut(is, OnOffTextLength) : ReadWideTextCut(is, OnOffTextLength);
        attr.offText =
            ansi ? ReadAnsiTextCut(is, OnOffTextLength) : ReadWideTextCut(is, OnOffTextLength);
        is >> valueKind;
    }
    // A kind out of range keeps the default.
    attr.valueKind.Set(valueKind);
    attr.justification = 0;
    if (CompareFileVersion(JustificationVersion) != fvOlder)
        is >> attr.justification;
    attr.numberFormat = nfDecimal;
    if (CompareFileVersion(NumberFormatVersion) != fvOlder)
        attr.SetNumberFormat(is.ReadWord16());
    // Needs the tag from the base part and the value kind, so it comes after both. The cast relies
    // on IsChartTag having accepted the tag.
    if (CompareFileVersion(TextInChartStateVersion) == fvOlder && attr.IsDiscrete()
        && IsChartTag(attr.GetTag()))
        NoteChartStateWarning(static_cast<const TQuelan200Tag*>(attr.GetTag())->GetName());
    // The flags are not in the record and are derived from the texts just read;
    // EvaluateDiscreteInt64 shows a text only when its flag is set.
    attr.hasOnText = attr.onText ? 1 : 0;
    attr.hasOffText = attr.offText ? 1 : 0;
}
