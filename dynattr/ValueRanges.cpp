/*
 * Sorts float, int and 64-bit values into five ranges by scanning four cutoffs, and compares,
 * copies and streams the settings behind that. A caller takes a range from RangeOf and can hand
 * it, with the same value, to RaiseByDeadband, which moves it up by at most one step. Each value
 * form has its own cutoff array, so a changed cutoff has to reach the float, the int, both 64-bit
 * halves and the text. The Read methods take their fields in the order in which their Write
 * partners put them.
 */
#include "dynattr/ValueRanges.h"

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/Int64Arithmetic.h"
#include "dynattr/LinearAttr.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "owl/OwnedPointer.h"
#include "tags/Quelan200Tag.h"

#include <cstdio>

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

// A missing source text leaves none; else the target takes the source's
// text into its own buffer.
void CopyText(std::unique_ptr<TVantikString>& target, const TVantikString* source)
{
    // A target that has no buffer yet gets a clone of its own; one that has a buffer keeps it and
    // only its text changes.
    if (source == nullptr)
        target.reset();
    else if (!target)
        target.reset(source->Clone());
    else
        target->CopyFrom(source);
}

} // namespace

TValueRanges::TValueRanges() : deadbandText(NewText("0"))
{
    valueKind.Set(TTagValueKind::CurrentValue);
    for (auto& text : limitTexts)
        text = NewText("");
}

// The numbers still start at 0 through their member initialisers, which ReadDeadband relies on
// when a file holds no 64-bit cutoffs.
TValueRanges::TValueRanges(owl::streamable_init) {}

// The scan goes upwards and stops at the first cutoff that holds, so the cutoffs have to ascend
// for all ranges to be reachable. With 10, 20, 30 and 40, the value 20 fails at 10 and holds at
// 20, which gives range 1; 41 holds nowhere and gives range 4.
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

// Expects the range that RangeOf gave for the same value. With cutoffs 10, 20, 30, 40 and deadband
// 3, the value 18 is in range 1 and reaches 20 - 3 = 17, so the result is 2; 16 stays in range 1.
// One cutoff is tested, so even a deadband wider than the gap between two cutoffs adds a single
// step.
int TValueRanges::RaiseByDeadband(int range, float value) const
{
    // Range 4 has no cutoff above it: without this test, limits[4] would be read past the end of
    // the array.
    if (range < 0 || range >= CutoffCount)
        return range;
    return value >= limits[range] - deadband ? range + 1 : range;
}

int TValueRanges::RaiseByDeadband(int range, int value) const
{
    if (range < 0 || range >= CutoffCount)
        return range;
    // Comparing as floats lets the fraction of the deadband count: with cutoff 20 and deadband
    // 2.5, the value 18 moves up and 17 does not.
    return static_cast<float>(value) >= static_cast<float>(intLimits[range]) - deadband ? range + 1
                                                                                        : range;
}

// The deadband is taken without its fraction as an unsigned 32-bit number.
int TValueRanges::RaiseByDeadband(int range, const TInt64Value& value) const
{
    if (range < 0 || range >= CutoffCount)
        return range;
    const TInt64Value band(0, WholeDeadband(deadband).Low);
    return CompareInt64(value, SubtractInt64(Int64Limit(range), band)) >= 0 ? range + 1 : range;
}

// Unlike the linear attributes' test, a repeated value passes deadband 0.
bool TValueRanges::PassesDeadband(double last, double value) const
{
    // The scope operator is needed because the member hides the free function of the same name.
    // That function takes the new value first and the last one second, the reverse of this method.
    return deadband == 0.0F || ::PassesDeadband(value, last, deadband);
}

bool TValueRanges::PassesDeadband(const TInt64Value& last, const TInt64Value& value) const
{
    return deadband == 0.0F || ::PassesDeadband(value, last, deadband);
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
    // Floats are compared exactly, without a tolerance, so a cutoff that is NaN makes an object
    // differ even from itself.
    for (int i = 0; i < CutoffCount; ++i)
        if (limits[i] != other.limits[i]
            || !SameParts(limitTexts[i].get(), other.limitTexts[i].get())
            || int64LimitLow[i] != other.int64LimitLow[i]
            || int64LimitHigh[i] != other.int64LimitHigh[i])
            return false;
    return SameParts(deadbandText.get(), other.deadbandText.get()) && deadband == other.deadband;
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
        // The int cutoff is not in the stream and has to be derived again on each read. A text of
        // "12.5" gives 12, whatever float was stored beside it.
        intLimits[i] = limitTexts[i] ? LeadingInt(limitTexts[i]->GetText()) : 0;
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
    // Returning here keeps the stream in step, since an older file has no halves at this place.
    // The arrays keep what they held, which is 0 in a newly built object.
    if (CompareFileVersion(Int64LimitsVersion) == fvOlder)
        return;
    for (int i = 0; i < CutoffCount; ++i) {
        int64LimitLow[i] = is.ReadWord32();
        int64LimitHigh[i] = is.ReadWord32();
    }
}

void TValueRanges::NoteOldDiscreteChart(const TTag* tag) const
{
    // The cast gives null for a null tag as well as for another tag type, so both are passed over.
    // IsDiscrete needs the value kind to have been read already.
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
    // The sum fills the buffer exactly: 19 blanks, up to 1024 - 19 - 3 = 1002 characters of text,
    // CR, LF and the NUL. The precision cuts the text itself, so the line end survives.
    std::snprintf(line, sizeof line, "%*s%.*s\r\n", Indent, "", TextRoom,
                  text != nullptr ? text : "");
    report.Append(line);
}
