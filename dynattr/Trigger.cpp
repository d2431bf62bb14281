/*
 * Evaluates samples of a tag against a threshold or an on/off transition and fires on the change
 * from false to true. Each evaluation moves the current state to the previous one, stores the new
 * result and lets Fired compare the two. The value kind decides between transition and comparison.
 * The settings can be copied, compared, streamed and exchanged as CSV; the two states take no part
 * in that, so they belong to the running object alone.
 */
#include "dynattr/Trigger.h"

#include "dynattr/DynAttrGraphic.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/CsvField.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "tags/Quelan200Tag.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const owl::TStreamRegistration<TTrigger> TriggerRegistration;

// Files from this version on hold the value kind and the transition.
constexpr const char* TransitionVersion = "1.0.6";
// Chart states became value tags in this version: a transition on a chart
// in an older file no longer means what it meant.
constexpr const char* ChartStateVersion = "A9.2a";

// The report names of the operators, by code.
constexpr std::array<const wchar_t*, 6> OperatorReportNames = {
    L"Greater Than",          L"Equal To",     L"Less Than", L"Greater Than or Equal To",
    L"Less Than or Equal To", L"Not Equal To",
};
constexpr const wchar_t* UndefinedOperator = L"<Undefined>";

} // namespace

//
// TTriggerOperator
//

TTriggerOperator::TTriggerOperator(int code) : Code(TriggerOperators.Contains(code) ? code : None)
{}

int TTriggerOperator::Set(int code) { return SetTriggerOperator(Code, code); }

bool TTriggerOperator::Holds(float sample, float threshold) const
{
    switch (Code) {
        case 0:
            return sample > threshold;
        case 1:
            // Equality is exact, without a tolerance: a sample one rounding step away from the
            // threshold does not match.
            return sample == threshold;
        case 2:
            return sample < threshold;
        case 3:
            return sample >= threshold;
        case 4:
            return sample <= threshold;
        case 5:
            return sample != threshold;
        default:
            return false;
    }
}

const wchar_t* TTriggerOperator::ReportName(int code)
{
    // The check comes before the cast because None, -1, would turn into a huge index.
    return TriggerOperators.Contains(code) ? OperatorReportNames[static_cast<std::size_t>(code)]
                                           : UndefinedOperator;
}

//
// TTrigger
//

TTrigger::TTrigger(int kind)
{
    SetKind(kind);
    Init();
}

TTrigger::TTrigger(owl::streamable_init) : TDynamicAttr(owl::streamableInit) { Init(); }

// Both constructors run this, and the Streamer relies on it for a valid text and cleared states
// before it reads.
void TTrigger::Init()
{
    ValueText[0] = '\0';
    Value = -1.0f;
    Operator = TTriggerOperator(0);
    PreviousState = 0;
    CurrentState = 0;
    ValueKind.Set(TTagValueKind::CurrentValue);
    OffTransition = 0;
}

void TTrigger::SetValueKind(int kind)
{
    if (!ValueKind.Set(kind))
        ValueKind.Set(TTagValueKind::CurrentValue);
}

bool TTrigger::ConditionHolds(float sample) const
{
    // A transition looks only at zero or non-zero, so -1 counts as on just as 1 does; operator and
    // threshold are ignored.
    if (IsTransition())
        return OffTransition == 0 ? sample != 0.0f : sample == 0.0f;
    return Operator.Holds(sample, Value);
}

// For Greater Than 10 the samples 8, 12, 15, 9, 11 give the states 0, 1, 1, 0, 1 and the answers
// 0, 1, 0, 0, 1. The states start at 0, so a first sample that already meets the condition fires.
int TTrigger::Evaluate(float sample)
{
    // Returning before the states move means that a gap does not rearm the trigger: 12, no value,
    // 15 fires once.
    if (sample == NoValue)
        return 0;
    PreviousState = CurrentState;
    CurrentState = ConditionHolds(sample) ? 1 : 0;
    return Fired();
}

int TTrigger::EvaluateInt64(const TInt64Value& sample)
{
    // Here the states move before the no-value test, unlike in Evaluate. For an ON transition the
    // samples 5, no value, 5 answer 1, 0, 1, because the gap clears the current state and rearms
    // the trigger.
    PreviousState = CurrentState;
    CurrentState = 0;
    if (sample.Low == NoInt64ValueLow || !IsTransition())
        return 0;
    const bool zero = sample == TInt64Value(0, 0);
    CurrentState = (OffTransition == 0 ? !zero : zero) ? 1 : 0;
    return Fired();
}

int TTrigger::Describe(TVantikString& out) const
{
    out.Clear();
    const TTag* tag = GetTag();
    char name[TTag::NameBufferSize] = {};
    if (tag == nullptr || !tag->IsConfigured() || tag->GetName(name, nullptr) != TTag::True)
        return -1;
    out.Assign(name, 0);
    // The operator and threshold text may still hold old settings in a transition trigger, so they
    // are left out of its line.
    if (IsTransition()) {
        out.Append(OffTransition == 0 ? " (ON Transition)" : " (Off Transition)");
        return -1;
    }
    out.Append(" ");
    const int signId = TTriggerOperator::StringId(Operator.Get());
    // None has no string id, so the undefined word stands in for the sign.
    if (signId >= 0)
        out.Append(TStringResource(signId).GetText());
    else
        out.Append(daskel::detail::WideToAnsi(UndefinedOperator).c_str());
    out.Append(" ");
    out.Append(ValueText);
    return -1;
}

void TTrigger::DescribeTag(THugeBufferW& report) const
{
    TDynamicAttr::DescribeTag(report);
    const wchar_t* condition = IsTransition()
        ? (OffTransition == 0 ? L"ON Transition" : L"Off Transition")
        : TTriggerOperator::ReportName(Operator.Get());
    const std::wstring line = std::wstring(L"\r\nTrigger ") + condition + L" "
        + daskel::detail::AnsiToWide(ValueText) + L"\r\n";
    report.Append(line.c_str());
}

void TTrigger::ExportTag(THugeBufferW& line) const
{
    TDynamicAttr::ExportTag(line);
    std::wstring fields = QuoteCsvFieldW(daskel::detail::AnsiToWide(ValueText)) + L",";
    // ImportCsv reads these numbers in the same order: operator, value kind, transition, enabled
    // flag.
    for (const int number : {Operator.Get(), ValueKind.Get(), OffTransition, IsEnabled()})
        fields += std::to_wstring(number) + L",";
    line.Append(fields.c_str());
}

bool TTrigger::ImportCsv(wchar_t** cursor)
{
    if (cursor == nullptr || *cursor == nullptr)
        return false;
    // The tag reads its fields itself, without a box: a trigger shows no
    // message, and the caller that reads the whole record reports its
    // failure once. A tag that names nothing is a trigger never set.
    constexpr bool Strict = false;
    constexpr bool Report = false;
    if (!ImportTag(cursor, Strict, Report))
        return false;
    // Steps over the tag's ten fields, which puts the cursor on the threshold text.
    if (!SkipCsvFieldsW(cursor, TQuelan200Tag::CsvFieldCount))
        return false;

    wchar_t field[CsvFieldSize];
    const int length = ReadQuotableCsvFieldW(cursor, field, CsvFieldSize);
    if (length < 0)
        return false;
    // An empty field keeps both the present text and the present threshold. Otherwise the number
    // is derived from the text: "25.5" gives 25.5, and a text that starts with no number gives 0.
    if (length > 0) {
        const std::string text = daskel::detail::WideToAnsi(field);
        if (!SetValueText(text.c_str()))
            return false;
        Value = static_cast<float>(std::strtod(text.c_str(), nullptr));
    }

    int code = 0;
    if (!ReadCsvIntW(cursor, code))
        return false;
    // A code outside 0 to 5 does not fail the import; it becomes None, and a comparison with None
    // never holds.
    Operator = TTriggerOperator(code);
    int kind = 0;
    if (!ReadCsvIntW(cursor, kind))
        return false;
    SetValueKind(kind);
    if (!ReadCsvIntW(cursor, OffTransition))
        return false;
    int enabled = 0;
    if (!ReadCsvIntW(cursor, enabled))
        return false;
    if (enabled != 0)
        Enable();
    return true;
}

// Built bare: the tag a new trigger makes would only make way for the
// source's clone.
TTrigger* TTrigger::Clone() const
{
    auto* copy = new TTrigger(owl::streamableInit);
    copy->Assign(this);
    return copy;
}

void TTrigger::Assign(const TTrigger* source)
{
    if (source == nullptr)
        return;
    TDynamicAttr::Assign(source);
    // The array has a fixed size, so the whole of it is copied, including the terminating NUL.
    std::memcpy(ValueText, source->ValueText, sizeof ValueText);
    Value = source->Value;
    Operator = source->Operator;
    ValueKind = source->ValueKind;
    OffTransition = source->OffTransition;
}

bool TTrigger::IsEqual(const Object& other) const
{
    const auto* trigger = dynamic_cast<const TTrigger*>(&other);
    return trigger != nullptr && TDynamicAttr::IsEqual(other)
        && std::strcmp(ValueText, trigger->ValueText) == 0
        && std::memcmp(&Value, &trigger->Value, sizeof Value) == 0
        && Operator.Get() == trigger->Operator.Get() && ValueKind == trigger->ValueKind
        && OffTransition == trigger->OffTransition;
}

bool TTrigger::SetValueText(const char* text)
{
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    // Twelve characters fill indexes 0 to 11 and leave index 12 for the NUL; a thirteenth is
    // refused before anything is written. A null text counts as empty.
    if (length > MaxValueText)
        return false;
    std::memcpy(ValueText, text != nullptr ? text : "", length);
    ValueText[length] = '\0';
    return true;
}

void TTrigger::Streamer::Write(owl::opstream& os) const
{
    // Read takes the fields in this order. The states are not written, so a loaded trigger starts
    // with both at 0.
    const TTrigger& trigger = *Target();
    WriteDynamicAttrBasePart(&trigger, os);
    os.WriteString(trigger.ValueText);
    os << trigger.Value;
    os << trigger.Operator.Get();
    os << trigger.ValueKind.Get();
    os << trigger.OffTransition;
}

void TTrigger::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TTrigger& trigger = *Target();
    ReadDynamicAttrBasePart(&trigger, is);
    // A longer text than the field holds is cut to fit.
    const std::string text = is.ReadStdString().substr(0, MaxValueText);
    // SetValueText refuses more than 12 characters, so without the cut a longer stored text would
    // be lost entirely.
    trigger.SetValueText(text.c_str());
    is >> trigger.Value;
    int code = 0;
    is >> code;
    // A code outside the operators reads as none.
    trigger.Operator = TTriggerOperator(code);
    // Files older than 1.0.6 hold neither number, and these defaults make their triggers
    // comparisons.
    int kind = TTagValueKind::CurrentValue;
    trigger.OffTransition = 0;
    if (CompareFileVersion(TransitionVersion) != fvOlder)
        is >> kind >> trigger.OffTransition;
    trigger.SetValueKind(kind);
    // The kind must be set by now, since IsTransition reads it. The chart test comes last and
    // guards the cast to TQuelan200Tag in the call below.
    if (CompareFileVersion(ChartStateVersion) == fvOlder && trigger.IsTransition()
        && IsChartTag(trigger.GetTag()))
        NoteChartStateWarning(static_cast<const TQuelan200Tag*>(trigger.GetTag())->GetName());
}
