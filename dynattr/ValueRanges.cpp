#include "dynattr/ValueRanges.h"

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/Int64Arithmetic.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "owl/OwnedPointer.h"
#include "tags/Quelan200Tag.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Files from this version on hold the 64-bit cutoffs.
constexpr const char* Int64LimitsVersion = "A8.6a";
// Files older than this may hold discrete charts with invalid field types.
constexpr const char* ChartFieldsVersion = "A9.2a";

// The texts of a new attribute sit in 16-byte buffers.
constexpr int TextCapacity = 16;

std::unique_ptr<TVantikString> NewText(const char* text)
{
    auto string = std::make_unique<TVantikString>(TextCapacity);
    string->Assign(text, 0);
    return string;
}

bool SameText(const TVantikString* a, const TVantikString* b)
{
    return a != nullptr && b != nullptr ? a->IsEqual(*b) : a == b;
}

// A missing source text leaves none; else the target takes the source's
// text into its own buffer.
void CopyText(std::unique_ptr<TVantikString>& target, const TVantikString* source)
{
    if (source == nullptr)
        target.reset();
    else if (!target)
        target.reset(source->Clone());
    else
        target->CopyFrom(source);
}

// The leading decimal integer of a text (blanks skipped, an optional sign,
// the digits up to the first other character); 0 without digits, the int
// range's end beyond it.
int LeadingInteger(const TVantikString* text)
{
    if (text == nullptr || text->GetText() == nullptr)
        return 0;
    return static_cast<int>(std::strtol(text->GetText(), nullptr, 10));
}

// The deadband without its fraction as a 64-bit number; 0 for one that is no
// number, the 64-bit range's ends beyond it.
std::int64_t TruncatedDeadband(float deadband)
{
    constexpr double Limit = 9223372036854775807.0;
    const double whole = std::trunc(static_cast<double>(deadband));
    if (std::isnan(whole))
        return 0;
    if (whole >= Limit)
        return INT64_MAX;
    if (whole <= -Limit)
        return INT64_MIN;
    return static_cast<std::int64_t>(whole);
}

TInt64Value Int64Of(std::int64_t value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    return TInt64Value(static_cast<std::uint32_t>(bits >> 32), static_cast<std::uint32_t>(bits));
}

} // namespace

TValueRanges::TValueRanges() : deadbandText(NewText("0"))
{
    valueKind.Set(TTagValueKind::CurrentValue);
    for (auto& text : limitTexts)
        text = NewText("");
}

TValueRanges::TValueRanges(owl::streamable_init) {}

template <class AtOrBelow>
int TValueRanges::FirstRange(AtOrBelow atOrBelow)
{
    for (int i = 0; i < CutoffCount; ++i)
        if (atOrBelow(i))
            return i;
    return CutoffCount;
}

int TValueRanges::RangeOf(float value) const
{
    return FirstRange([&](int i) { return value <= limits[i]; });
}

int TValueRanges::RangeOf(int value) const
{
    return FirstRange([&](int i) { return value <= intLimits[i]; });
}

int TValueRanges::RangeOf(const TInt64Value& value) const
{
    return FirstRange([&](int i) { return CompareInt64(value, Int64Limit(i)) <= 0; });
}

int TValueRanges::RaiseByDeadband(int range, float value) const
{
    if (range < 0 || range >= CutoffCount)
        return range;
    return value >= limits[range] - deadband ? range + 1 : range;
}

int TValueRanges::RaiseByDeadband(int range, int value) const
{
    if (range < 0 || range >= CutoffCount)
        return range;
    return static_cast<float>(value) >= static_cast<float>(intLimits[range]) - deadband ? range + 1
                                                                                        : range;
}

// The deadband is taken without its fraction as an unsigned 32-bit number.
int TValueRanges::RaiseByDeadband(int range, const TInt64Value& value) const
{
    if (range < 0 || range >= CutoffCount)
        return range;
    const TInt64Value band(0, static_cast<std::uint32_t>(TruncatedDeadband(deadband)));
    return CompareInt64(value, SubtractInt64(Int64Limit(range), band)) >= 0 ? range + 1 : range;
}

bool TValueRanges::PassesDeadband(double last, double value) const
{
    return deadband == 0.0F || std::fabs(last - value) >= static_cast<double>(deadband);
}

bool TValueRanges::PassesDeadband(const TInt64Value& last, const TInt64Value& value) const
{
    if (deadband == 0.0F)
        return true;
    const TInt64Value difference = AbsInt64(SubtractInt64(last, value));
    return CompareInt64(difference, Int64Of(TruncatedDeadband(deadband))) >= 0;
}

const char* TValueRanges::LimitText(int i) const
{
    const TVantikString* text = limitTexts[i].get();
    return text != nullptr && text->GetText() != nullptr ? text->GetText() : "";
}

bool TValueRanges::SameRanges(const TValueRanges& other) const
{
    if (!(valueKind == other.valueKind))
        return false;
    for (int i = 0; i < CutoffCount; ++i)
        if (limits[i] != other.limits[i]
            || !SameText(limitTexts[i].get(), other.limitTexts[i].get())
            || int64LimitLow[i] != other.int64LimitLow[i]
            || int64LimitHigh[i] != other.int64LimitHigh[i])
            return false;
    return SameText(deadbandText.get(), other.deadbandText.get()) && deadband == other.deadband;
}

void TValueRanges::CopyRanges(const TValueRanges& source)
{
    valueKind = source.valueKind;
    for (int i = 0; i < CutoffCount; ++i) {
        limits[i] = source.limits[i];
        intLimits[i] = source.intLimits[i];
        CopyText(limitTexts[i], source.limitTexts[i].get());
        int64LimitLow[i] = source.int64LimitLow[i];
        int64LimitHigh[i] = source.int64LimitHigh[i];
    }
    CopyText(deadbandText, source.deadbandText.get());
    deadband = source.deadband;
}

void TValueRanges::WriteValueKind(owl::opstream& os) const { os << valueKind.Get(); }

// A kind outside the enumeration leaves none, which counts as value ranges.
void TValueRanges::ReadValueKind(owl::ipstream& is)
{
    int kind = 0;
    is >> kind;
    valueKind.Set(kind);
}

void TValueRanges::WriteCutoffs(owl::opstream& os) const
{
    for (int i = 0; i < CutoffCount; ++i) {
        os << limits[i];
        os << static_cast<const TVantikString*>(limitTexts[i].get());
    }
}

void TValueRanges::ReadCutoffs(owl::ipstream& is)
{
    for (int i = 0; i < CutoffCount; ++i) {
        is >> limits[i];
        limitTexts[i] = owl::ReadOwnedPointer<TVantikString>(is);
        intLimits[i] = LeadingInteger(limitTexts[i].get());
    }
}

void TValueRanges::WriteDeadband(owl::opstream& os) const
{
    os << static_cast<const TVantikString*>(deadbandText.get());
    os << deadband;
    for (int i = 0; i < CutoffCount; ++i) {
        os.WriteWord32(int64LimitLow[i]);
        os.WriteWord32(int64LimitHigh[i]);
    }
}

void TValueRanges::ReadDeadband(owl::ipstream& is)
{
    deadbandText = owl::ReadOwnedPointer<TVantikString>(is);
    is >> deadband;
    if (CompareFileVersion(Int64LimitsVersion) == fvOlder)
        return;
    for (int i = 0; i < CutoffCount; ++i) {
        int64LimitLow[i] = is.ReadWord32();
        int64LimitHigh[i] = is.ReadWord32();
    }
}

void TValueRanges::NoteOldDiscreteChart(const TTag* tag) const
{
    const auto* chart = dynamic_cast<const TQuelan200Tag*>(tag);
    if (chart != nullptr && IsChartTag(chart) && IsDiscrete()
        && CompareFileVersion(ChartFieldsVersion) == fvOlder)
        NoteInvalidFieldTypeTag(chart->GetName());
}

void AppendListLine(THugeBufferW& report, const char* text)
{
    constexpr int ScratchCharacters = 1024;
    constexpr int Indent = 19;
    // Room for the indent, the line end and the NUL.
    constexpr int TextRoom = ScratchCharacters - Indent - 3;
    char line[ScratchCharacters] = {};
    std::snprintf(line, sizeof line, "%*s%.*s\r\n", Indent, "", TextRoom,
                  text != nullptr ? text : "");
    report.Append(line);
}

// The largest float takes 46 characters.
std::string FixedPointText(float value)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    return text;
}
