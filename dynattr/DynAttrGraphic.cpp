/*
 * Records the value a graphic's attribute accepted last, and supplies the copying, streaming and
 * report lines that the kinds share. A kind evaluates a value and then calls AcceptValue;
 * ResetLastValue puts a very low value there before run time. Doubles and general values share
 * LastValue, while 64-bit values go to LastInt64Value, and writing one leaves the other alone.
 */
#include "dynattr/DynAttrGraphic.h"

#include "foundation/text/Enumerations.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"
#include "graphics/color/MMIColor.h"
#include "owl/OwnedPointer.h"
#include "tags/Quelan200Tag.h"

#include <cstdio>
#include <string>

namespace {

const owl::TStreamRegistration<TDynAttrGraphic> DynAttrGraphicRegistration;

// Item type of a chart tag.
constexpr int ChartItemType = 36;
// Indent and label fill the columns before the colon of a label line.
constexpr int LabelColumns = 30;

void AppendHeader(THugeBufferW& report, int stringId)
{
    if (stringId < 0)
        return;
    TStringResourceW text(stringId);
    report.Append(text.GetText());
    report.Append(L":\r\n");
}

} // namespace

TDynAttrGraphic::TDynAttrGraphic(int kind) { SetKind(kind); }

TDynAttrGraphic::TDynAttrGraphic(owl::streamable_init init) : TDynamicAttr(init) {}

TDynAttrGraphic::~TDynAttrGraphic() = default;

void TDynAttrGraphic::AppendReport(THugeBufferW& report) const { DescribeTag(report); }

void TDynAttrGraphic::ResetLastValue()
{
    const TTag* tag = GetTag();
    if (tag != nullptr && tag->IsConfigured())
        SetLastDouble(ResetValue);
}

// The set is cleared so that nothing remains from an earlier use; a kind that excludes others
// calls the base first and then sets its own.
void TDynAttrGraphic::GetLinkedEngineKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

void TDynAttrGraphic::GetLinkedOperatorKinds(TIndexBitSet& kinds) const { kinds.ClearAll(); }

bool TDynAttrGraphic::AssignBase(const TDynAttrGraphic* source)
{
    if (source == nullptr)
        return false;
    Assign(source);
    return true;
}

void TDynAttrGraphic::AcceptValue(double value) { SetLastDouble(value); }

void TDynAttrGraphic::AcceptValue(const TInt64Value& value) { LastInt64Value = value; }

void TDynAttrGraphic::AcceptValue(const TValue& value)
{
    // LastValue is cleared before the copy, so the value passed in must not be LastValue itself,
    // for instance through GetLastValue.
    ClearLastValue();
    LastValue.CopyFrom(&value);
}

// Cleared to null first, so the value takes the new type whatever type it
// held (kinds keep texts and tables there too), without a type box.
void TDynAttrGraphic::ClearLastValue()
{
    LastValue.ClearData();
    LastValue.SetNull();
}

void TDynAttrGraphic::SetLastDouble(double value)
{
    ClearLastValue();
    LastValue.SetDouble(value);
}

double TDynAttrGraphic::GetLastDouble() const
{
    // A result of 0 can mean a stored zero or no number at all; the type of GetLastValue tells
    // them apart.
    switch (LastValue.GetType()) {
        case vtDouble:
        case vtFloat:
        case vtInteger:
        case vtDiscrete:
        case vtDiscreteNoToggle:
            return LastValue.GetDouble();
        default:
            return 0.0;
    }
}

void ReadGraphicAttrBasePart(TDynAttrGraphic* attr, owl::ipstream& is)
{
    // Naming the base type selects its own streamer; going by the object's real kind would lead
    // back to the kind's Streamer that called this.
    is.ReadBaseObject<TDynAttrGraphic>(attr);
}

void WriteGraphicAttrBasePart(const TDynAttrGraphic* attr, owl::opstream& os)
{
    os.WriteBaseObject<TDynAttrGraphic>(attr);
}

TMMIColor* ReadColorPointer(owl::ipstream& is)
{
    return owl::ReadOwnedPointer<TMMIColor>(is).release();
}

void WriteColorPointer(owl::opstream& os, const TMMIColor* color) { os << color; }

bool IsChartTag(const TTag* tag)
{
    // The cast gives null for a null tag and for other tag classes, so both answer false.
    const auto* engineTag = dynamic_cast<const TQuelan200Tag*>(tag);
    return engineTag != nullptr && engineTag->itemType == ChartItemType;
}

void AppendEngineAttrHeader(THugeBufferW& report, int kind)
{
    AppendHeader(report, DynAttrKindStringId(kind));
}

void AppendOperatorAttrHeader(THugeBufferW& report, int kind)
{
    AppendHeader(report, OperatorAttrKindNameId(kind));
}

void AppendLabelLine(THugeBufferW& report, int indent, const wchar_t* label, const wchar_t* value)
{
    // A negative indent counts as 0; cast to size_t it would become a huge length.
    std::wstring line(indent > 0 ? static_cast<std::size_t>(indent) : 0, L' ');
    line += label != nullptr ? label : L"";
    // With indent 2, "Setup By" makes 10 characters and gets 20 blanks, which puts the colon in
    // column 31.
    if (line.size() < LabelColumns)
        line.resize(LabelColumns, L' ');
    line += L": ";
    line += value != nullptr ? value : L"";
    line += L"\r\n";
    report.Append(line.c_str());
}

std::string ColorReportText(const TMMIColor* color, bool signedComponents)
{
    const int red = color != nullptr ? color->Red() : 0;
    const int green = color != nullptr ? color->Green() : 0;
    const int blue = color != nullptr ? color->Blue() : 0;
    // Three components of -2147483648 make 42 characters, so 48 leaves room for the terminator.
    char text[48] = {};
    // A component of -1 prints as -1 here and as 4294967295 in the unsigned form.
    if (signedComponents)
        std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", red, green, blue);
    else
        std::snprintf(text, sizeof text, "RGB(%u, %u, %u)", static_cast<unsigned>(red),
                      static_cast<unsigned>(green), static_cast<unsigned>(blue));
    return text;
}
