/*
 * Turns a tag value into a rotation angle, and copies, compares, reports and streams the settings
 * for it. The three public evaluation methods differ in the form of the end values and in the
 * formula; they hand both to the private Evaluate template, which tests the ends first, then the
 * deadband, and interpolates last. A value it applies is recorded with AcceptValue and becomes the
 * one the next deadband test starts from. The int ends are not streamed but derived from the value
 * texts after a read, so code that changes those texts must set the int ends too.
 */
#include "dynattr/DynAttrRotate.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/Int64Arithmetic.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"

#include <cstring>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrRotate> DynAttrRotateRegistration;

} // namespace

TDynAttrRotate::TDynAttrRotate() : TDynAttrGraphic(RotateKind) {}

TDynAttrRotate::TDynAttrRotate(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrRotate* TDynAttrRotate::Clone() const
{
    auto* copy = new TDynAttrRotate;
    copy->AssignFrom(this);
    return copy;
}

// Texts count as typed: 10 and 10.0 make two attributes differ although their numbers agree. The
// floats are compared exactly, without a tolerance.
bool TDynAttrRotate::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrRotate*>(&other);
    return attr != nullptr && TDynamicAttr::IsEqual(other)
        && std::strcmp(valueAtMaxCcwText, attr->valueAtMaxCcwText) == 0
        && std::strcmp(valueAtMaxCwText, attr->valueAtMaxCwText) == 0
        && std::strcmp(maxCcwRotationText, attr->maxCcwRotationText) == 0
        && std::strcmp(maxCwRotationText, attr->maxCwRotationText) == 0
        && std::strcmp(deadbandText, attr->deadbandText) == 0 && hAnchor == attr->hAnchor
        && vAnchor == attr->vAnchor && valueAtMaxCcw == attr->valueAtMaxCcw
        && valueAtMaxCw == attr->valueAtMaxCw && maxCcwRotation == attr->maxCcwRotation
        && maxCwRotation == attr->maxCwRotation && deadband == attr->deadband
        && valueAtMaxCw64 == attr->valueAtMaxCw64 && valueAtMaxCcw64 == attr->valueAtMaxCcw64;
}

void TDynAttrRotate::AppendReport(THugeBufferW& report) const
{
    AppendEngineAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    AppendLabelLine(report, 0, L"Value at Max CCW", ReportText(valueAtMaxCcwText).c_str());
    AppendLabelLine(report, 0, L"Value at Max CW", ReportText(valueAtMaxCwText).c_str());
    AppendLabelLine(report, 0, L"Max CCW Rotation", ReportText(maxCcwRotationText).c_str());
    AppendLabelLine(report, 0, L"Max CW Rotation", ReportText(maxCwRotationText).c_str());
    // The label is spelt so in every report ever written.
    AppendLabelLine(report, 0, L"Horizntal Anchor", std::to_wstring(hAnchor).c_str());
    AppendLabelLine(report, 0, L"Vertical Anchor", std::to_wstring(vAnchor).c_str());
    // Made from the number, not from deadbandText; the value and rotation lines above show their
    // texts as typed.
    AppendLabelLine(report, 0, L"Deadband", DeadbandReportText(deadband).c_str());
}

void TDynAttrRotate::GetLinkedEngineKinds(TIndexBitSet& kinds) const
{
    // Replaces whatever the caller's set held, so a caller that gathers kinds from several
    // attributes needs a separate set for this call.
    kinds.ClearAll();
    for (const int kind :
         {HorizontalPositionKind, VerticalPositionKind, HorizontalSizeKind, VerticalSizeKind})
        kinds.Set(kind);
}

void TDynAttrRotate::GetLinkedOperatorKinds(TIndexBitSet& kinds) const
{
    kinds.ClearAll();
    kinds.Set(HorizontalSliderKind);
    kinds.Set(VerticalSliderKind);
}

bool TDynAttrRotate::AssignFrom(const TDynAttrRotate* source)
{
    if (!AssignBase(source))
        return false;
    // Both sides are arrays of the same size, so the whole buffer is copied with its terminator
    // and no length check is needed. The sizeof relies on the fields being arrays; with pointers
    // it would copy just a few bytes.
    std::memcpy(valueAtMaxCcwText, source->valueAtMaxCcwText, sizeof valueAtMaxCcwText);
    std::memcpy(valueAtMaxCwText, source->valueAtMaxCwText, sizeof valueAtMaxCwText);
    std::memcpy(maxCcwRotationText, source->maxCcwRotationText, sizeof maxCcwRotationText);
    std::memcpy(maxCwRotationText, source->maxCwRotationText, sizeof maxCwRotationText);
    std::memcpy(deadbandText, source->deadbandText, sizeof deadbandText);
    hAnchor = source->hAnchor;
    vAnchor = source->vAnchor;
    valueAtMaxCcw = source->valueAtMaxCcw;
    valueAtMaxCw = source->valueAtMaxCw;
    maxCcwRotation = source->maxCcwRotation;
    maxCwRotation = source->maxCwRotation;
    deadband = source->deadband;
    valueAtMaxCcwInt = source->valueAtMaxCcwInt;
    valueAtMaxCwInt = source->valueAtMaxCwInt;
    valueAtMaxCw64 = source->valueAtMaxCw64;
    valueAtMaxCcw64 = source->valueAtMaxCcw64;
    return true;
}

// Every value at or beyond an end is applied; equal ends put every value
// at one of them.
template <class Value, class Last, class Interpolate>
void TDynAttrRotate::Evaluate(const Value& value, const Value& cw, const Value& ccw,
                              const Last& last, Interpolate interpolate, float& angle, int& changed)
{
    // Reaching an end reports a change even when the previous value was at that end already. Only
    // the deadband case below takes this back.
    changed = 1;
    // The clockwise end is passed first, so Toward stands for it and From for the
    // counter-clockwise end. The ends may lie either way round: the clockwise value can be the
    // smaller one.
    switch (ReachedEnd(value, cw, ccw)) {
        case TRangeEnd::Toward:
            angle = maxCwRotation;
            break;
        case TRangeEnd::From:
            angle = -maxCcwRotation;
            break;
        case TRangeEnd::None:
            // The angle is left untouched and the value is not accepted, so small steps add up:
            // after an accepted 50, a rejected 51 and then a 52 are both measured from 50.
            // Accepting rejected values would let a slow drift go unnoticed for good.
            if (!PassesDeadband(value, last, deadband)) {
                changed = 0;
                return;
            }
            angle = interpolate();
            break;
    }
    // Values at an end are recorded as well, so a value that comes back between the ends is
    // measured from there.
    AcceptValue(value);
}

void TDynAttrRotate::EvaluateFloat(float value, float& angle, int& changed)
{
    // Starts at the clockwise angle and goes back in proportion to the distance from that end.
    // With 100 clockwise at 90 degrees and 0 counter-clockwise at 45, the value 50 gives 90 - (-50
    // * 135 / -100) = 22.5, midway between -45 and 90. The divisor is not zero, since equal ends
    // never get as far as this formula.
    Evaluate(
        value, valueAtMaxCw, valueAtMaxCcw, GetLastDouble(),
        [&] {
            return maxCwRotation
                - (value - valueAtMaxCw) * (maxCcwRotation + maxCwRotation)
                / (valueAtMaxCcw - valueAtMaxCw);
        },
        angle, changed);
}

// The differences are taken as integers (in 64 bits, so no end value
// overflows them) and then turned into floats.
void TDynAttrRotate::EvaluateInt(int value, float& angle, int& changed)
{
    Evaluate(
        value, valueAtMaxCwInt, valueAtMaxCcwInt, GetLastDouble(),
        [&] {
            // Subtracting before the conversion also keeps precision: 20000001 and 20000000 become
            // the same float, but their difference of 1 is exact.
            const long long offset = static_cast<long long>(value) - valueAtMaxCwInt;
            const long long range = static_cast<long long>(valueAtMaxCcwInt) - valueAtMaxCwInt;
            return maxCwRotation
                - static_cast<float>(offset) * (maxCcwRotation + maxCwRotation)
                / static_cast<float>(range);
        },
        angle, changed);
}

void TDynAttrRotate::EvaluateInt64(const TInt64Value* value, float& angle, int& changed)
{
    // The pointer is dereferenced without a test, so the caller must pass a value.
    Evaluate(
        *value, valueAtMaxCw64, valueAtMaxCcw64, GetLastInt64Value(),
        [&] {
            // Only values between two different ends come here, so the
            // interpolation always has a range.
            float result = maxCwRotation;
            // Each end value is paired with its own angle, the counter-clockwise one negated;
            // swapping just one pair would reverse the turn.
            InterpolateInt64(*value, valueAtMaxCw64, valueAtMaxCcw64, maxCwRotation,
                             -maxCcwRotation, result);
            return result;
        },
        angle, changed);
}

void TDynAttrRotate::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrRotate& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    // The stream has no field names, so this order is the format and Read must follow it exactly.
    for (const char* text : {attr.valueAtMaxCcwText, attr.valueAtMaxCwText, attr.maxCcwRotationText,
                             attr.maxCwRotationText, attr.deadbandText})
        os.WriteString(text);
    os << attr.hAnchor << attr.vAnchor;
    os << attr.valueAtMaxCcw << attr.valueAtMaxCw << attr.maxCcwRotation << attr.maxCwRotation
       << attr.deadband;
    // Here the clockwise end goes first, unlike the texts and floats above.
    WriteInt64Ends(os, attr.valueAtMaxCw64, attr.valueAtMaxCcw64);
}

void TDynAttrRotate::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrRotate& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    ReadFieldText(is, attr.valueAtMaxCcwText);
    ReadFieldText(is, attr.valueAtMaxCwText);
    ReadFieldText(is, attr.maxCcwRotationText);
    ReadFieldText(is, attr.maxCwRotationText);
    ReadFieldText(is, attr.deadbandText);
    is >> attr.hAnchor >> attr.vAnchor;
    is >> attr.valueAtMaxCcw >> attr.valueAtMaxCw >> attr.maxCcwRotation >> attr.maxCwRotation
        >> attr.deadband;
    ReadInt64Ends(is, attr.valueAtMaxCw64, attr.valueAtMaxCcw64);
    // Needs the texts read above. A text of 12.5 gives 12, so EvaluateInt can work with a slightly
    // different end than EvaluateFloat.
    attr.valueAtMaxCcwInt = LeadingInt(attr.valueAtMaxCcwText);
    attr.valueAtMaxCwInt = LeadingInt(attr.valueAtMaxCwText);
}
