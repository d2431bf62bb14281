/*
 * Picks the colour that shows an alarm point's state on a graphic, and says whether the graphic
 * should flash. EvaluateAlarmState chooses one of two colour sets by the point's type, lets
 * ValueStateColor or DiscreteStateColor map the state to a colour, and updates flashing. The
 * colours handed out stay owned by the attribute. The kind constructor fills both sets with
 * standard colours, while the stream constructor leaves them null until Streamer::Read has run.
 * Read follows the field order of Write and puts standard colours where an older file has none.
 */
#include "dynattr/DynAttrAlarmPoint.h"

#include "dynattr/AlarmPointState.h"
#include "dynattr/AttrKinds.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IndexBitSet.h"
#include "foundation/text/StringResource.h"

namespace {

const owl::TStreamRegistration<TDynAttrAlarmPoint> DynAttrAlarmPointRegistration;

// Files from this version on hold the discrete acknowledged colour.
constexpr const char* AcknowledgedColorVersion = "A5.0a";
// Files from this version on hold both Silenced colours.
constexpr const char* SilencedColorsVersion = "A8.0c";

// A plain constexpr triple, so that the tables below are built at compile time; MakeColor turns an
// entry into an owned colour object at run time.
struct TStandardRGB {
    int Red;
    int Green;
    int Blue;
};

constexpr TStandardRGB Red{255, 0, 0};
constexpr TStandardRGB Yellow{255, 255, 0};
constexpr TStandardRGB Green{0, 128, 0};
constexpr TStandardRGB Grey{128, 128, 128};
constexpr TStandardRGB Olive{128, 128, 0};
constexpr TStandardRGB White{255, 255, 255};
constexpr TStandardRGB Black{0, 0, 0};
constexpr TStandardRGB Silver{192, 192, 192};

// Indexed like valueColors, so the order matters: index 0 (HiHi) is Red, index 2 (Normal) Green,
// index 5 (acknowledged) Grey and index 6 (Silenced) Olive.
constexpr std::array<TStandardRGB, TDynAttrAlarmPoint::ValueColorCount> StandardValueColors = {
    Red, Yellow, Green, Yellow, Red, Grey, Olive};
// Indexed by OnColor, OffColor, AcknowledgedColor and SilencedColor. Streamer::Read uses the same
// Silver and Olive for the colours an older file lacks, so a change here belongs there too.
constexpr std::array<TStandardRGB, TDynAttrAlarmPoint::DiscreteColorCount> StandardDiscreteColors =
    {White, Black, Silver, Olive};

std::unique_ptr<TMMIColor> MakeColor(const TStandardRGB& rgb)
{
    return std::make_unique<TMMIColor>(rgb.Red, rgb.Green, rgb.Blue);
}

// N is deduced from both arrays, so a table whose length differs from its colour set does not
// compile.
template <std::size_t N>
void SetStandardColors(std::array<std::unique_ptr<TMMIColor>, N>& colors,
                       const std::array<TStandardRGB, N>& standard)
{
    for (std::size_t i = 0; i < N; ++i)
        colors[i] = MakeColor(standard[i]);
}

// Compares index by index: the same colours in another order make a different set.
template <std::size_t N>
bool SameColorSets(const std::array<std::unique_ptr<TMMIColor>, N>& a,
                   const std::array<std::unique_ptr<TMMIColor>, N>& b)
{
    for (std::size_t i = 0; i < N; ++i)
        if (!SameParts(a[i].get(), b[i].get()))
            return false;
    return true;
}

template <std::size_t N>
void AssignColors(std::array<std::unique_ptr<TMMIColor>, N>& target,
                  const std::array<std::unique_ptr<TMMIColor>, N>& source)
{
    for (std::size_t i = 0; i < N; ++i) {
        // A null source colour clears the target's. Otherwise an existing target object is updated
        // in place, which keeps pointers handed out earlier by EvaluateAlarmState valid, and a new
        // object is made just where the target had none.
        if (!source[i])
            target[i].reset();
        else if (target[i])
            target[i]->Assign(source[i].get());
        else
            target[i] = std::make_unique<TMMIColor>(*source[i]);
    }
}

void ReadColor(owl::ipstream& is, std::unique_ptr<TMMIColor>& color)
{
    // The unique_ptr takes ownership of the colour read and deletes the one it held before.
    color.reset(ReadColorPointer(is));
}

// "            RGB(r, g, b)\r\n" for each colour; a missing colour reads as
// black.
template <std::size_t N>
void AppendColorLines(THugeBufferW& report, const std::array<std::unique_ptr<TMMIColor>, N>& colors)
{
    for (const auto& color : colors) {
        report.Append(L"            ");
        report.Append(ColorReportText(color.get()).c_str());
        report.Append(L"\r\n");
    }
}

} // namespace

TDynAttrAlarmPoint::TDynAttrAlarmPoint(int kind) : TDynAttrGraphic(kind)
{
    SetStandardColors(valueColors, StandardValueColors);
    SetStandardColors(discreteColors, StandardDiscreteColors);
}

TDynAttrAlarmPoint::TDynAttrAlarmPoint(owl::streamable_init init) : TDynAttrGraphic(init) {}

TDynAttrAlarmPoint* TDynAttrAlarmPoint::Clone() const
{
    // The standard colours set by the constructor are overwritten by AssignFrom. The caller owns
    // the returned copy.
    auto* copy = new TDynAttrAlarmPoint(GetKind());
    copy->AssignFrom(this);
    return copy;
}

bool TDynAttrAlarmPoint::IsEqual(const Object& other) const
{
    const auto* attr = dynamic_cast<const TDynAttrAlarmPoint*>(&other);
    // Naming the base class makes this a non-virtual call; a virtual one would come straight back
    // here. The flashing flag is run-time state and is not compared.
    return attr != nullptr && TDynamicAttr::IsEqual(*attr)
        && SameColorSets(valueColors, attr->valueColors)
        && SameColorSets(discreteColors, attr->discreteColors)
        && alarmPointId == attr->alarmPointId;
}

bool TDynAttrAlarmPoint::AssignFrom(const TDynAttrAlarmPoint* source)
{
    if (source == nullptr)
        return false;
    // The null test has to come first, as the source is dereferenced below. The flashing flag is
    // not among the members copied here, so a clone starts with 0.
    AssignBase(source);
    alarmPointId = source->alarmPointId;
    AssignColors(valueColors, source->valueColors);
    AssignColors(discreteColors, source->discreteColors);
    return true;
}

void TDynAttrAlarmPoint::GetLinkedEngineKinds(TIndexBitSet& kinds) const
{
    TDynAttrGraphic::GetLinkedEngineKinds(kinds);
    for (int kind : {FillColorKind, VisibilityBlinkKind, LineColorKind, TextColorKind})
        kinds.Set(kind);
}

// The kind's name and the point's name, then the colour set of the point's
// type, one colour a line.
void TDynAttrAlarmPoint::AppendReport(THugeBufferW& report) const
{
    const TAlarmPointState* point = FindAlarmPointById(alarmPointId);
    if (point == nullptr)
        return;
    // A negative id means the kind has no text; the report then goes on without the kind's name.
    const int kindText = DynAttrKindStringId(GetKind());
    if (kindText >= 0)
        report.Append(TStringResourceW(kindText));
    report.Append(L"\r\n  ");
    report.Append(point->GetWideName());
    report.Append(L"\r\n");
    const bool discrete = point->GetType() == TAlarmPointState::DiscreteType;
    AppendLabelLine(report, 2, L"Setup By", discrete ? L"Discrete" : L"Value");
    report.Append(L"  Colors                      :\r\n");
    if (discrete)
        AppendColorLines(report, discreteColors);
    else
        AppendColorLines(report, valueColors);
}

// Searches the table for the state; the row found is also the index into valueColors, so rows must
// keep the order of that array. HiState matches row 1, giving valueColors[1] and flashes true. For
// a state not in the table the result is null and flashes keeps the caller's value.
TMMIColor* TDynAttrAlarmPoint::ValueStateColor(int state, bool& flashes) const
{
    struct TEntry {
        int State;
        bool Flashes;
    };
    // By colour index.
    static constexpr TEntry Table[ValueColorCount] = {
        {TAlarmPointState::HiHiState, true},     {TAlarmPointState::HiState, true},
        {TAlarmPointState::NormalState, false},  {TAlarmPointState::LoState, true},
        {TAlarmPointState::LoLoState, true},     {TAlarmPointState::AcknowledgedState, false},
        {TAlarmPointState::SilencedState, false}};
    for (int i = 0; i < ValueColorCount; ++i) {
        if (Table[i].State == state) {
            flashes = Table[i].Flashes;
            return valueColors[static_cast<std::size_t>(i)].get();
        }
    }
    return nullptr;
}

// Normal shows the value that is no alarm, In Alarm the value that is.
TMMIColor* TDynAttrAlarmPoint::DiscreteStateColor(int state, int alarmsWhenOn, bool& flashes) const
{
    // The alarm side depends on the point. With alarmsWhenOn 1, InAlarmState gives index 0 (ON)
    // and NormalState index 1 (OFF); with 0 the two are swapped.
    const int alarmColor = alarmsWhenOn != 0 ? OnColor : OffColor;
    const int quietColor = alarmsWhenOn != 0 ? OffColor : OnColor;
    int index = -1;
    flashes = false;
    switch (state) {
        case TAlarmPointState::NormalState:
            index = quietColor;
            break;
        case TAlarmPointState::InAlarmState:
            index = alarmColor;
            flashes = true;
            break;
        case TAlarmPointState::AcknowledgedState:
            index = AcknowledgedColor;
            break;
        case TAlarmPointState::SilencedState:
            index = SilencedColor;
            break;
        // Leaves before the index of -1 could reach the array. A state such as HiHiState, which
        // belongs to value points, ends here.
        default:
            return nullptr;
    }
    return discreteColors[static_cast<std::size_t>(index)].get();
}

void TDynAttrAlarmPoint::EvaluateAlarmState(int state, const TAlarmPointState* point,
                                            TMMIColor** color, int* changed)
{
    bool flashes = false;
    TMMIColor* picked = nullptr;
    if (point != nullptr)
        picked = point->GetType() == TAlarmPointState::DiscreteType
            ? DiscreteStateColor(state, point->AlarmsWhenOn(), flashes)
            : ValueStateColor(state, flashes);
    // Both outputs are optional. When nothing was picked, *color is set to null and does not keep
    // its earlier value.
    if (color != nullptr)
        *color = picked;
    if (changed != nullptr)
        *changed = picked != nullptr ? 1 : 0;
    // A picked colour implies a non-null point, so the dereference is valid. A silenced point
    // keeps the colour of its state but does not flash; when no colour was picked, flashing stays
    // as the last evaluation left it.
    if (picked != nullptr)
        flashing = flashes && point->IsSilenced() == 0 ? 1 : 0;
}

void TDynAttrAlarmPoint::Streamer::Write(owl::opstream& os) const
{
    const TDynAttrAlarmPoint& attr = *Target();
    WriteGraphicAttrBasePart(&attr, os);
    os << attr.alarmPointId;
    // Stops before the Silenced colour, index 6, which is written near the end because it joined
    // the record later. Writing the array in one run would shift the fields that older files
    // already hold.
    for (int i = 0; i < SilencedValueColor; ++i)
        WriteColorPointer(os, attr.valueColors[static_cast<std::size_t>(i)].get());
    WriteColorPointer(os, attr.discreteColors[OnColor].get());
    WriteColorPointer(os, attr.discreteColors[OffColor].get());
    WriteColorPointer(os, attr.discreteColors[AcknowledgedColor].get());
    WriteColorPointer(os, attr.valueColors[SilencedValueColor].get());
    WriteColorPointer(os, attr.discreteColors[SilencedColor].get());
}

void TDynAttrAlarmPoint::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TDynAttrAlarmPoint& attr = *Target();
    ReadGraphicAttrBasePart(&attr, is);
    is >> attr.alarmPointId;
    for (int i = 0; i < SilencedValueColor; ++i)
        ReadColor(is, attr.valueColors[static_cast<std::size_t>(i)]);
    ReadColor(is, attr.discreteColors[OnColor]);
    ReadColor(is, attr.discreteColors[OffColor]);
    // An older file has no bytes for this colour; reading one anyway would consume the next field.
    if (CompareFileVersion(AcknowledgedColorVersion) == fvOlder)
        attr.discreteColors[AcknowledgedColor] = MakeColor(Silver);
    else
        ReadColor(is, attr.discreteColors[AcknowledgedColor]);
    // Tested apart from the acknowledged colour: a file of version "A5.0a" holds that one but
    // neither of these two.
    if (CompareFileVersion(SilencedColorsVersion) == fvOlder) {
        attr.valueColors[SilencedValueColor] = MakeColor(Olive);
        attr.discreteColors[SilencedColor] = MakeColor(Olive);
    } else {
        ReadColor(is, attr.valueColors[SilencedValueColor]);
        ReadColor(is, attr.discreteColors[SilencedColor]);
    }
    // Not part of the record, so a loaded attribute does not flash until an evaluation says so.
    attr.flashing = 0;
}
