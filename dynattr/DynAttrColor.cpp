/*
 * Answers a tag value with one of the attribute's own colours, and copies, compares, reports and
 * streams the attribute. The Evaluate methods share Pick, which chooses by on/off state or by
 * range, and then pass the value to the base's AcceptValue. The result points to a colour the
 * attribute still owns, so it is gone once AssignFrom, a stream read or the destructor frees that
 * colour. Streamer::Write and Streamer::Read must go through the fields in the same order.
 */
#include "dynattr/DynAttrColor.h"

#include "dynattr/LinearAttr.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"

namespace {

using daskel::detail::AnsiToWide;

const owl::TStreamRegistration<TDynAttrColor> DynAttrColorRegistration;

std::unique_ptr<TMMIColor> NewBlack() { return std::make_unique<TMMIColor>(scBlack); }

std::unique_ptr<TMMIColor> CopyOf(const TMMIColor* color)
{
    // A colour the stream left null stays null in the copy.
    return std::unique_ptr<TMMIColor>(color != nullptr ? new TMMIColor(*color) : nullptr);
}

} // namespace

TDynAttrColor::TDynAttrColor(int kind)
    : TDynAttrGraphic(kind), onColor(NewBlack()), offColor(NewBlack())
{
    for (auto& color : rangeColors)
        color = NewBlack();
}

TDynAttrColor::TDynAttrColor(owl::streamable_init init) : TDynAttrGraphic(init), TValueRanges(init)
{}

TDynAttrColor::~TDynAttrColor() = default;

TDynAttrColor* TDynAttrColor::Clone() const
{
    auto* copy = new TDynAttrColor(GetKind());
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrColor::IsEqual(const Object& other) const
{
    const auto* color = dynamic_cast<const TDynAttrColor*>(&other);
    // The comparison goes past TDynAttrGraphic::IsEqual, which returns false for every object and
    // would make no two attributes equal.
    if (color == nullptr || !TDynamicAttr::IsEqual(other) || !SameRanges(*color)
        || !SameParts(onColor.get(), color->onColor.get())
        || !SameParts(offColor.get(), color->offColor.get()))
        return false;
    for (int i = 0; i < RangeCount; ++i)
        if (!SameParts(rangeColors[i].get(), color->rangeColors[i].get()))
            return false;
    return true;
}

void TDynAttrColor::AssignFrom(const TDynAttrColor* source)
{
    if (!AssignBase(source))
        return;
    CopyRanges(*source);
    // Each copy is made before the old colour is freed. The first-evaluation mark is not copied,
    // so a new clone starts with 1 and takes no deadband at first, even if its source is long past
    // that.
    onColor = CopyOf(source->onColor.get());
    offColor = CopyOf(source->offColor.get());
    for (int i = 0; i < RangeCount; ++i)
        rangeColors[i] = CopyOf(source->rangeColors[i].get());
}

// The range's colour is raised by the deadband only from the second
// evaluation on.
template <class Value>
TMMIColor* TDynAttrColor::Pick(const Value& value)
{
    if (IsDiscrete())
        return IsOn(value) ? onColor.get() : offColor.get();
    const int range = RangeOf(value);
    // With a cutoff of 50 and a deadband of 2, a first value of 49 gets the colour below the
    // cutoff and a second 49 the colour above it. Without a deadband the mark is cleared as well,
    // so a deadband set later counts from the next evaluation.
    if (deadband == 0.0F || firstEvaluation != 0) {
        firstEvaluation = 0;
        return rangeColors[range].get();
    }
    return rangeColors[RaiseByDeadband(range, value)].get();
}

void TDynAttrColor::EvaluateInt64(const TInt64Value* value, TMMIColor** result, int* changed)
{
    *changed = 0;
    // Without a value the result is left unwritten, so a caller must look at changed before using
    // it.
    if (value == nullptr)
        return;
    *changed = 1;
    *result = Pick(*value);
    AcceptValue(*value);
}

void TDynAttrColor::EvaluateInt(int value, TMMIColor** result, int* changed)
{
    *changed = 1;
    *result = Pick(value);
    AcceptValue(static_cast<double>(value));
}

void TDynAttrColor::EvaluateFloat(float value, TMMIColor** result, int* changed)
{
    *changed = 1;
    *result = Pick(value);
    AcceptValue(static_cast<double>(value));
}

// The lines stand as the report has always printed them: a blank after the
// colon of "Cutoff Values" but none after those of "Cutoff Colors" and
// "Deadband".
void TDynAttrColor::AppendReport(THugeBufferW& report) const
{
    AppendEngineAttrHeader(report, GetKind());
    TDynAttrGraphic::AppendReport(report);
    if (IsDiscrete()) {
        AppendLabelLine(report, 2, L"Setup By", L"Discrete");
        AppendLabelLine(report, 2, L"On Color",
                        AnsiToWide(ColorReportText(onColor.get(), true).c_str()).c_str());
        AppendLabelLine(report, 2, L"Off Color",
                        AnsiToWide(ColorReportText(offColor.get(), true).c_str()).c_str());
        // A discrete attribute ends here; its cutoffs, range colours and deadband go unreported
        // although Write still stores them.
        return;
    }
    AppendLabelLine(report, 2, L"Setup By", L"Value");
    AppendLabelLine(report, 4, L"Cutoff Values", L"");
    for (int i = 0; i < CutoffCount; ++i)
        AppendListLine(report, LimitText(i));
    report.Append(L"\r\n    Cutoff Colors             :\r\n");
    for (const auto& color : rangeColors)
        AppendListLine(report, ColorReportText(color.get()).c_str());
    report.Append(L"\r\n    Deadband                  :");
    report.Append(DeadbandReportText(deadband).c_str());
    report.Append(L"\r\n");
}

void TDynAttrColor::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrColor& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    attr.WriteValueKind(os);
    WriteColorPointer(os, attr.onColor.get());
    WriteColorPointer(os, attr.offColor.get());
    attr.WriteCutoffs(os);
    // No count is written, so changing RangeCount would shift every field that follows in existing
    // records.
    for (const auto& color : attr.rangeColors)
        WriteColorPointer(os, color.get());
    attr.WriteDeadband(os);
}

void TDynAttrColor::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrColor& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    attr.ReadValueKind(is);
    attr.onColor.reset(ReadColorPointer(is));
    attr.offColor.reset(ReadColorPointer(is));
    attr.ReadCutoffs(is);
    for (auto& color : attr.rangeColors)
        color.reset(ReadColorPointer(is));
    attr.ReadDeadband(is);
    if (is.Good())
        attr.NoteOldDiscreteChart(attr.GetTag());
    attr.firstEvaluation = 1;
}
