/*
 * Turns a tag's value into a percent of width or height by interpolating between two value ends
 * and their two percents. Three entry points, for float, int and 64-bit values, share the template
 * Evaluate, which handles the ends, the deadband and the change flag and calls back for the
 * interpolation only between the ends. Each number type has its own pair of ends. The int pair is
 * not streamed but derived again from the texts on reading.
 */
#include "dynattr/DynAttrSize.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/Int64Arithmetic.h"
#include "foundation/WrapArithmetic.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrSize> DynAttrSizeRegistration;

// The report's labels of the two percents, by kind.
const wchar_t* MaxPercentLabel(int kind)
{
    // Any kind other than the horizontal one is labelled as height.
    return kind == HorizontalSizeKind ? L"Max Percent Width" : L"Max Percent Height";
}

const wchar_t* MinPercentLabel(int kind)
{
    return kind == HorizontalSizeKind ? L"Min Percent Width" : L"Min Percent Height";
}

} // namespace

TDynAttrSize::TDynAttrSize(int kind) : TDynAttrGraphic(kind) {}

TDynAttrSize::TDynAttrSize(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrSize* TDynAttrSize::Clone() const
{
    // The constructor needs a kind, so the copy starts with this one's and stays a width or a
    // height attribute.
    auto* copy = new TDynAttrSize(GetKind());
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrSize::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrSize*>(&other);
    // The texts are compared up to their terminators, so leftover bytes behind them do not count.
    // The int ends are not compared themselves, but the texts they are read from are.
    return attr != nullptr && TDynamicAttr::IsEqual(other)
        && std::strcmp(maxValueText, attr->maxValueText) == 0
        && std::strcmp(minValueText, attr->minValueText) == 0
        && std::strcmp(deadbandText, attr->deadbandText) == 0 && maxPercent == attr->maxPercent
        && minPercent == attr->minPercent && reference == attr->reference
        && maxValue == attr->maxValue && minValue == attr->minValue && deadband == attr->deadband
        && minValue64 == attr->minValue64 && maxValue64 == attr->maxValue64;
}

void TDynAttrSize::AppendReport(THugeBufferW& report) const
{
    const int kind = GetKind();
    AppendEngineAttrHeader(report, kind);
    TDynAttrGraphic::AppendReport(report);
    AppendLabelLine(report, 0, L"Maximum value", ReportText(maxValueText).c_str());
    AppendLabelLine(report, 0, L"Minimum value", ReportText(minValueText).c_str());
    AppendLabelLine(report, 0, MaxPercentLabel(kind), std::to_wstring(maxPercent).c_str());
    AppendLabelLine(report, 0, MinPercentLabel(kind), std::to_wstring(minPercent).c_str());
    AppendLabelLine(report, 0, L"Deadband", DeadbandReportText(deadband).c_str());
    AppendLabelLine(report, 0, L"Reference", ReferenceName(kind, reference));
}

void TDynAttrSize::GetLinkedEngineKinds(TIndexBitSet& kinds) const
{
    // The set is emptied first, so whatever the caller left in it is gone and only the rotate kind
    // remains.
    kinds.ClearAll();
    kinds.Set(RotateKind);
}

bool TDynAttrSize::AssignFrom(const TDynAttrSize* source)
{
    if (!AssignBase(source))
        return false;
    // The sizeof copies whole buffers, which holds only while these members are arrays; for a
    // pointer it would give the pointer's size.
    std::memcpy(maxValueText, source->maxValueText, sizeof maxValueText);
    std::memcpy(minValueText, source->minValueText, sizeof minValueText);
    std::memcpy(deadbandText, source->deadbandText, sizeof deadbandText);
    reference = source->reference;
    maxPercent = source->maxPercent;
    minPercent = source->minPercent;
    maxValue = source->maxValue;
    minValue = source->minValue;
    deadband = source->deadband;
    maxValueInt = source->maxValueInt;
    minValueInt = source->minValueInt;
    minValue64 = source->minValue64;
    maxValue64 = source->maxValue64;
    return true;
}

// The maximum end is tested first, so reversed ends give the maximum
// percent to every value at or above the maximum value.
template <class Value, class Last, class Interpolate>
void TDynAttrSize::Evaluate(const Value& value, const Value& max, const Value& min,
                            const Last& last, Interpolate interpolate, int& percent, int& changed)
{
    // At either end the percent is set even when changed stays 0, while between the ends a value
    // inside the deadband leaves the caller's percent untouched.
    changed = 0;
    if (Order(value, max) >= 0) {
        percent = maxPercent;
        // A change is reported only when the last value was still short of the end. With a maximum
        // of 100, the value 120 is a change after 80 but not after 105. The deadband plays no part
        // here.
        changed = Order(last, static_cast<Last>(max)) < 0 ? 1 : 0;
    } else if (Order(value, min) <= 0) {
        percent = minPercent;
        changed = Order(last, static_cast<Last>(min)) > 0 ? 1 : 0;
    } else if (PassesDeadband(value, last, deadband)) {
        percent = interpolate();
        changed = 1;
    }
    // A value held back by the deadband is not accepted, so the next one is still measured against
    // the earlier value and a slow drift gets through in the end.
    if (changed != 0)
        AcceptValue(value);
}

// The percent at a step past the minimum percent; sums beyond the int
// range wrap.
int TDynAttrSize::PercentAt(long long step) const { return static_cast<int>(minPercent + step); }

void TDynAttrSize::EvaluateFloat(float value, int& percent, int& changed)
{
    Evaluate(
        value, maxValue, minValue, GetLastDouble(),
        [&] {
            // The divisor cannot be zero here, since with equal ends an ordinary value has already
            // met one of the end tests. With ends 0 and 100 and percents 20 and 100, the value 50
            // gives 50 * 80 / 100 = 40 steps, so 60 percent.
            return PercentAt(
                TruncateToInt((value - minValue) * PercentRange() / (maxValue - minValue)));
        },
        percent, changed);
}

// The hundredth of the distance from the minimum is rounded to a float
// first; the rest is taken in float.
void TDynAttrSize::EvaluateInt(int value, int& percent, int& changed)
{
    Evaluate(
        value, maxValueInt, minValueInt, GetLastDouble(),
        [&] {
            // The subtraction is done in long long because two ints can lie further apart than an
            // int can hold, such as 2000000000 and -2000000000. For 50 between 0 and 200 with
            // percents 0 to 100, the hundredth is 0.5 and the result 100 * 0.5 / 200 * 100 = 25.
            const auto hundredth = static_cast<float>(
                static_cast<double>(static_cast<long long>(value) - minValueInt) / 100.0);
            const auto range =
                static_cast<float>(static_cast<long long>(maxValueInt) - minValueInt);
            return PercentAt(TruncateToInt(PercentRange() * hundredth / range * 100.0F));
        },
        percent, changed);
}

// The step is the low half of the 64-bit quotient.
void TDynAttrSize::EvaluateInt64(const TInt64Value* value, int& percent, int& changed)
{
    Evaluate(
        *value, maxValue64, minValue64, GetLastInt64Value(),
        [&] {
            // The multiplication comes before the integer division, which would otherwise drop the
            // fraction: 50 * 100 / 200 is 25, while 50 / 200 is already 0.
            const TInt64Value scaled = MultiplyInt64(
                SubtractInt64(*value, minValue64),
                Int64FromInt(static_cast<int>(static_cast<long long>(maxPercent) - minPercent)));
            const TInt64Value step = DivideInt64(scaled, SubtractInt64(maxValue64, minValue64));
            return PercentAt(static_cast<int>(step.Low));
        },
        percent, changed);
}

float TDynAttrSize::PercentRange() const
{
    // The range is negative when the maximum percent is the smaller one; the size then shrinks as
    // the value grows.
    return static_cast<float>(static_cast<long long>(maxPercent) - minPercent);
}

void TDynAttrSize::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrSize& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    for (const char* text : {attr.maxValueText, attr.minValueText, attr.deadbandText})
        os.WriteString(text);
    os << attr.maxPercent << attr.minPercent << attr.reference;
    os << attr.maxValue << attr.minValue << attr.deadband;
    // The 64-bit ends go out minimum first, unlike the texts, percents and floats before them, and
    // Read follows the same order.
    WriteInt64Ends(os, attr.minValue64, attr.maxValue64);
}

void TDynAttrSize::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrSize& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    ReadFieldText(is, attr.maxValueText);
    ReadFieldText(is, attr.minValueText);
    ReadFieldText(is, attr.deadbandText);
    is >> attr.maxPercent >> attr.minPercent >> attr.reference;
    is >> attr.maxValue >> attr.minValue >> attr.deadband;
    ReadInt64Ends(is, attr.minValue64, attr.maxValue64);
    // The int ends are not in the stream, so they are taken from the texts, which must have been
    // read by now. EvaluateInt depends on them.
    attr.maxValueInt = LeadingInt(attr.maxValueText);
    attr.minValueInt = LeadingInt(attr.minValueText);
}
