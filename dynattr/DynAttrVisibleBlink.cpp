/*
 * Turns a tag value into one of the configured visibility states and tells the caller whether to
 * apply it. The three typed entry points run through one template, which picks the On or Off state
 * in discrete mode and otherwise tests the deadband and looks up the value's range. An accepted
 * value is recorded and becomes the point from which the next deadband test measures, so
 * evaluating changes the attribute. The stream writer and reader go through the settings in the
 * same order and have to be changed together.
 */
#include "dynattr/DynAttrVisibleBlink.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/Int64Arithmetic.h"
#include "dynattr/LinearAttr.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "tags/Quelan200Tag.h"

#include <iterator>
#include <string>

namespace {

using daskel::detail::AnsiToWide;

const owl::TStreamRegistration<TDynAttrVisibleBlink> DynAttrVisibleBlinkRegistration;

// Item types of 64-bit integers and their tables: their reports list the
// 64-bit cutoffs.
constexpr int Integer64ItemType = 44;
constexpr int Integer64TableItemType = 45;
// The longest 64-bit cutoff text a report line takes.
constexpr std::size_t Int64TextLimit = 79;

// A null tag or one of another class fails the cast and counts as not 64-bit, so the report then
// prints the ordinary cutoffs.
bool IsInteger64Tag(const TTag* tag)
{
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    return engineTag != nullptr
        && (engineTag->itemType == Integer64ItemType
            || engineTag->itemType == Integer64TableItemType);
}

} // namespace

const char* VisibilityReportName(int state)
{
    static const char* const Names[] = {"Invisible", "Visible", "Slow Blink", "Medium Blink",
                                        "Fast Blink"};
    // The state is the index into Names, so the order of the names must follow the state numbers.
    // State 4 gives "Fast Blink"; -1 and 5 fall outside and give "Undefined".
    return state >= 0 && state < static_cast<int>(std::size(Names)) ? Names[state] : "Undefined";
}

TDynAttrVisibleBlink::TDynAttrVisibleBlink()
    : TDynAttrGraphic(VisibilityBlinkKind), onState(vsVisible), offState(vsInvisible)
{
    for (auto& state : rangeStates)
        state = vsVisible;
}

TDynAttrVisibleBlink::TDynAttrVisibleBlink(owl::streamable_init init)
    : TDynAttrGraphic(init), TValueRanges(init)
{}

TDynAttrVisibleBlink::~TDynAttrVisibleBlink() = default;

TDynAttrVisibleBlink* TDynAttrVisibleBlink::Clone() const
{
    auto* copy = new TDynAttrVisibleBlink;
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrVisibleBlink::IsEqual(const Object& other) const
{
    const auto* visibility = dynamic_cast<const TDynAttrVisibleBlink*>(&other);
    // The qualified call matters: a plain IsEqual would dispatch back to this override and recurse
    // without end.
    if (visibility == nullptr || !TDynamicAttr::IsEqual(other) || !SameRanges(*visibility)
        || !(onState == visibility->onState) || !(offState == visibility->offState))
        return false;
    for (int i = 0; i < RangeCount; ++i)
        if (!(rangeStates[i] == visibility->rangeStates[i]))
            return false;
    return true;
}

void TDynAttrVisibleBlink::AssignFrom(const TDynAttrVisibleBlink* source)
{
    // A false answer ends the copy before source is dereferenced below.
    if (!AssignBase(source))
        return;
    CopyRanges(*source);
    onState = source->onState;
    offState = source->offState;
    for (int i = 0; i < RangeCount; ++i)
        rangeStates[i] = source->rangeStates[i];
}

// Before the first accepted value (and any reset) the last value is null,
// which counts as 0 like the 64-bit value's start.
bool TDynAttrVisibleBlink::Passes(double value) const
{
    return PassesDeadband(GetLastDouble(), value);
}

bool TDynAttrVisibleBlink::Passes(const TInt64Value& value) const
{
    return PassesDeadband(GetLastInt64Value(), value);
}

template <class Value>
void TDynAttrVisibleBlink::Evaluate(const Value& value, int* state, int* changed)
{
    *changed = 1;
    // Discrete mode skips the deadband, so changed is 1 even when the same value arrives twice.
    if (IsDiscrete()) {
        *state = (IsOn(value) ? onState : offState).Get();
    } else if (Passes(value)) {
        *state = rangeStates[RangeOf(value)].Get();
    } else {
        *changed = 0;
        // A suppressed value is not accepted, so slow drift still adds up. With a deadband of 5
        // and 10 applied last, 12 and 14 are suppressed, but 16 passes because it is measured from
        // 10, not from 14.
        return;
    }
    AcceptValue(value);
}

void TDynAttrVisibleBlink::EvaluateFloat(float value, int* state, int* changed)
{
    Evaluate(value, state, changed);
}

void TDynAttrVisibleBlink::EvaluateInt(int value, int* state, int* changed)
{
    Evaluate(value, state, changed);
}

void TDynAttrVisibleBlink::EvaluateInt64(const TInt64Value* value, int* state, int* changed)
{
    *changed = 0;
    // A null value leaves changed at 0 and neither writes the state nor touches the last value.
    // For a real value Evaluate sets changed itself.
    if (value != nullptr)
        Evaluate(*value, state, changed);
}

// Without indent, as the report has always printed it: no blank after the
// colon of "Cutoff Values", and one at the start of the line after "Cutoff
// States".
void TDynAttrVisibleBlink::AppendReport(THugeBufferW& report) const
{
    AppendEngineAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    // The discrete report stops after the two states, since cutoffs, range states and deadband
    // play no part in a discrete evaluation.
    if (IsDiscrete()) {
        AppendLabelLine(report, 0, L"Setup By", L"Discrete");
        AppendLabelLine(report, 0, L"On", AnsiToWide(VisibilityReportName(onState.Get())).c_str());
        AppendLabelLine(report, 0, L"Off",
                        AnsiToWide(VisibilityReportName(offState.Get())).c_str());
        return;
    }
    AppendLabelLine(report, 0, L"Setup By", L"Value");
    report.Append(L"Cutoff Values                 :\r\n");
    // The tag's item type decides which set of cutoffs is printed, so the same attribute can
    // report different numbers once its tag changes.
    const bool int64Cutoffs = IsInteger64Tag(GetTag());
    for (int i = 0; i < CutoffCount; ++i) {
        const std::string text = int64Cutoffs
            ? Int64ToDecimalText(Int64Limit(i)).substr(0, Int64TextLimit)
            : FixedPointText(limits[i]);
        AppendListLine(report, text.c_str());
    }
    report.Append(L"Cutoff States                 :\r\n ");
    for (const TVisibilityState& state : rangeStates)
        AppendListLine(report, VisibilityReportName(state.Get()));
    report.Append(L"\r\n");
    AppendLabelLine(report, 0, L"Deadband", DeadbandReportText(deadband).c_str());
}

void TDynAttrVisibleBlink::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrVisibleBlink& attr = *Target();
    // This order is the stored format. The value kind precedes the states, and the cutoffs stand
    // between the On and Off states and the range states; Read repeats it step by step.
    WriteGraphicAttrBasePart(&attr, os);
    attr.WriteValueKind(os);
    os << attr.onState.Get();
    os << attr.offState.Get();
    attr.WriteCutoffs(os);
    for (const TVisibilityState& state : attr.rangeStates)
        os << state.Get();
    attr.WriteDeadband(os);
}

// A state outside 0..4 is read as none.
void TDynAttrVisibleBlink::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrVisibleBlink& attr = *Target();
    const auto readState = [&is](TVisibilityState& state) {
        // Starting from vsNone gives a defined state even if the extraction stores nothing.
        int value = vsNone;
        is >> value;
        state.Set(value);
    };
    ReadGraphicAttrBasePart(&attr, is);
    attr.ReadValueKind(is);
    readState(attr.onState);
    readState(attr.offState);
    attr.ReadCutoffs(is);
    for (TVisibilityState& state : attr.rangeStates)
        readState(state);
    attr.ReadDeadband(is);
    // Comes last because it needs the tag from the base part and the settings read above; after a
    // failed read it is skipped, as the attribute may be only partly filled.
    if (is.Good())
        attr.NoteOldDiscreteChart(attr.GetTag());
}
