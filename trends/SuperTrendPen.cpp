/*
 * Keeps the recent samples of one plotted line and turns values into pixel heights, linear or
 * logarithmic. AllocateSamples sizes three parallel arrays, AddSample fills them as a ring, and
 * HeightOf supplies the height cached beside each value, so a change of scale takes effect on
 * stored samples only through RescaleSamples. For a logarithmic pen RecomputeLogBounds has to run
 * before that, since the exponents derive from the scale. The streamer stores settings but no
 * samples, and reading puts defaults in for fields that an older file lacks.
 */
#include "trends/SuperTrendPen.h"

#include "foundation/streams/FileVersion.h"
#include "owl/OwnedPointer.h"
#include "trends/SuperTrend.h"

#include <cmath>
#include <limits>

namespace {

const owl::TStreamRegistration<TSuperTrendPen> SuperTrendPenRegistration;

// Files older than these lack the field; its default stands.
constexpr const char* PenWideNameVersion = "A8.5o";
constexpr const char* PenLogarithmicVersion = "A8.0g";
constexpr const char* PenForceLoggingVersion = "A8.3n";
constexpr const char* PenDecimalsVersion = "A8.3s";
constexpr const char* PenLogResolutionVersion = "A8.5b";

// A logarithmic pen stores this in place of a value at or below 0.
constexpr float PenSmallestLogValue = 0.000001f;

// Part over whole of the graph height, truncated toward zero; an empty or
// inverted-to-nothing range, or a height beyond the int range, gives 0.
int PenHeightOf(float part, float whole, int graphHeight)
{
    if (whole == 0.0f)
        return 0;
    // Nothing is clamped to the graph: with a whole of 100 and a height of 200, a part of 25 gives
    // 50, a part of 150 gives 300 and a negative part gives a negative height.
    const float height = part * float(graphHeight) / whole;
    // Converting a NaN, an infinity or a float beyond the int range to int is undefined. The
    // largest int rounds up to 2147483648 as a float, hence >= and not >.
    if (!std::isfinite(height) || std::fabs(height) >= float(std::numeric_limits<int>::max()))
        return 0;
    return int(height);
}

} // namespace

// A top of 500 gives 3 and a bottom of 0.02 gives -2. Callers must set both exponents beforehand,
// because a bound at or below 0 leaves its exponent untouched.
void LogDecadesOf(float top, float bottom, float& maximumExponent, float& minimumExponent)
{
    if (top > 0)
        maximumExponent = std::ceil(std::log10(top));
    if (bottom > 0)
        minimumExponent = std::floor(std::log10(bottom));
}

TSuperTrendPen::TSuperTrendPen() = default;

TSuperTrendPen::TSuperTrendPen(owl::streamable_init init) : TDynamicAttr(init) {}

TSuperTrendPen* TSuperTrendPen::Clone() const
{
    auto* copy = new TSuperTrendPen;
    copy->CopyFrom(this);
    return copy;
}

void TSuperTrendPen::CopyFrom(const TSuperTrendPen* source)
{
    if (source == nullptr || source == this)
        return;
    Assign(source);
    Name.Assign(TextOrEmpty(source->Name), 0);
    Number = source->Number;
    // Only the number is copied, not the arrays. Where it differs from the size of this pen's
    // buffer, AddSample stores nothing until AllocateSamples runs.
    Capacity = source->Capacity;
    Color = source->Color;
    LineStyle = source->LineStyle;
    LineWidth = source->LineWidth;
    MarkerSize = source->MarkerSize;
    MarkerShown = source->MarkerShown;
    Active = source->Active;
    Maximum = source->Maximum;
    Minimum = source->Minimum;
    ScaleMaximum = source->ScaleMaximum;
    ScaleMinimum = source->ScaleMinimum;
    DrawState = source->DrawState;
    Logarithmic = source->Logarithmic;
    CanHide = source->CanHide;
    ForceLogCount = source->ForceLogCount;
    ForceLogUnit = source->ForceLogUnit;
    MaximumDecimals = source->MaximumDecimals;
    MinimumDecimals = source->MinimumDecimals;
    LogResolution = source->LogResolution;
}

bool TSuperTrendPen::IsEqual(const Object& other) const
{
    const auto* pen = dynamic_cast<const TSuperTrendPen*>(&other);
    return pen != nullptr && TDynamicAttr::IsEqual(other) && SameStringText(&Name, &pen->Name)
        && Number == pen->Number && Capacity == pen->Capacity
        && Color.GetValue() == pen->Color.GetValue() && LineStyle == pen->LineStyle
        && LineWidth == pen->LineWidth && MarkerSize == pen->MarkerSize
        && MarkerShown == pen->MarkerShown && Active == pen->Active && Maximum == pen->Maximum
        && Minimum == pen->Minimum && Logarithmic == pen->Logarithmic && CanHide == pen->CanHide
        && ForceLogCount == pen->ForceLogCount && ForceLogUnit == pen->ForceLogUnit
        && MaximumDecimals == pen->MaximumDecimals && MinimumDecimals == pen->MinimumDecimals
        && LogResolution == pen->LogResolution;
}

// Capacity and the other settings stay. With the arrays empty, AddSample drops values until
// AllocateSamples is called again.
void TSuperTrendPen::Release()
{
    Name.Clear();
    SampleTimes = {};
    SampleValues = {};
    SampleHeights = {};
    WriteIndex = 0;
    Wrapped = 0;
    SetTag(nullptr);
}

// The log exponents and the cached heights still belong to the old range afterwards;
// RecomputeLogBounds and then RescaleSamples bring them up to date.
void TSuperTrendPen::SetRange(float minimum, float maximum)
{
    Minimum = ScaleMinimum = minimum;
    Maximum = ScaleMaximum = maximum;
}

void TSuperTrendPen::SetDecimals(int maximumDecimals, int minimumDecimals)
{
    MaximumDecimals = maximumDecimals;
    MinimumDecimals = minimumDecimals;
}

void TSuperTrendPen::SetForceLogging(int count, int unit)
{
    ForceLogCount = count;
    ForceLogUnit = unit;
}

void TSuperTrendPen::SetForceLogMinutes(int count, int unit)
{
    ForceLogMinutes = unit == flHours ? count * 60 : count;
}

void TSuperTrendPen::RecomputeLogBounds()
{
    if (Logarithmic)
        LogDecadesOf(ScaleMaximum, ScaleMinimum, LogMaximumExponent, LogMinimumExponent);
}

float TSuperTrendPen::ScaleLogValue(float value) const
{
    const int height = Owner != nullptr ? Owner->GetGraphHeight() : 0;
    // Equal decades span no height.
    if (LogMaximumExponent == LogMinimumExponent)
        return 0;
    // Uses the pen's own exponents even if the owner has default scaling on, and needs a value
    // above 0. With exponents 0 and 3 and a height of 300, the value 100 gives 200.
    return (std::log10(value) - LogMinimumExponent) * float(height)
        / (LogMaximumExponent - LogMinimumExponent);
}

int TSuperTrendPen::HeightOf(float value) const
{
    if (Owner == nullptr)
        return 0;
    const int height = Owner->GetGraphHeight();
    const bool shared = Owner->GetUseDefaultScaling() != 0;
    const float bottom = shared ? Owner->GetDefaultMinimum() : ScaleMinimum;
    const float top = shared ? Owner->GetDefaultMaximum() : ScaleMaximum;
    // The pen's own flag picks the formula, on the shared range too. On a range of 50 to 100 at
    // height 200, the value 75 gives 25 * 200 / 50 = 100.
    if (!Logarithmic)
        return PenHeightOf(value - bottom, top - bottom, height);
    // The shared scale's decades are those its axis labels.
    float maximumExponent = LogMaximumExponent, minimumExponent = LogMinimumExponent;
    if (shared) {
        // Starting from 0 keeps the pen's own exponents out of the shared scale: a shared range of
        // 0 to 100 gets exponents 0 and 2, as its bottom has no logarithm.
        maximumExponent = minimumExponent = 0;
        LogDecadesOf(top, bottom, maximumExponent, minimumExponent);
    }
    // For a value at or below 0 the logarithm is infinite or NaN, which PenHeightOf turns into
    // height 0.
    return PenHeightOf(std::log10(value) - minimumExponent, maximumExponent - minimumExponent,
                       height);
}

// The three arrays must keep one size, since AddSample checks only that of SampleValues before it
// writes to all of them.
void TSuperTrendPen::AllocateSamples()
{
    SampleTimes.assign(std::size_t(Capacity), FILETIME{});
    SampleValues.assign(std::size_t(Capacity), 0.0f);
    SampleHeights.assign(std::size_t(Capacity), 0);
    WriteIndex = 0;
    Wrapped = 0;
}

void TSuperTrendPen::AddSample(float value, const SYSTEMTIME& localTime)
{
    // A capacity set without a new buffer leaves nothing to write to.
    if (Capacity == 0 || SampleValues.size() != std::size_t(Capacity))
        return;
    NewData = 1;
    if (Logarithmic && value <= 0)
        value = PenSmallestLogValue;
    // The wrap waits for the next write, so WriteIndex runs from 0 to Capacity and is 0 only while
    // the buffer is empty, which NewestSampleValue relies on. With a capacity of 3, the third
    // sample leaves WriteIndex at 3 and Wrapped at 0; the fourth goes to slot 0 and leaves both at
    // 1.
    if (WriteIndex == Capacity) {
        Wrapped = 1;
        WriteIndex = 0;
    }
    const auto slot = std::size_t(WriteIndex);
    // The conversion applies no time zone, so the stored FILETIME stays in local time.
    SystemTimeToFileTime(&localTime, &SampleTimes[slot]);
    SampleValues[slot] = value;
    SampleHeights[slot] = HeightOf(value);
    ++WriteIndex;
}

bool TSuperTrendPen::NewestSampleValue(float& value) const
{
    if (WriteIndex == 0)
        return false;
    value = SampleValues[std::size_t(WriteIndex - 1)];
    return true;
}

bool TSuperTrendPen::CountForceLogTick()
{
    // An interval of 3 answers false, false, true. With 0 minutes every call answers true, so a
    // caller has to rule out "never" itself.
    if (++ForceLogCounter < ForceLogMinutes)
        return false;
    ForceLogCounter = 0;
    return true;
}

void TSuperTrendPen::ForEachSampleNewestFirst(const std::function<void(int slot)>& visit) const
{
    for (int slot = WriteIndex - 1; slot >= 0; --slot)
        visit(slot);
    // With four slots and WriteIndex at 2 the order is 1, 0, 3, 2. When WriteIndex equals the
    // size, the first loop has covered everything and this one does nothing.
    if (Wrapped)
        for (int slot = int(SampleValues.size()) - 1; slot >= WriteIndex; --slot)
            visit(slot);
}

void TSuperTrendPen::RescaleSamples()
{
    ForEachSampleNewestFirst([this](int slot) {
        SampleHeights[std::size_t(slot)] = HeightOf(SampleValues[std::size_t(slot)]);
    });
}

// Fields go out in the order Read takes them in, and without version tests, so a new field needs
// its place in both and a version test in Read.
void TSuperTrendPen::Streamer::Write(owl::opstream& os) const
{
    const TSuperTrendPen& pen = *Target();
    WriteDynamicAttrBasePart(&pen, os);
    os << &pen.Name;
    os << pen.Number;
    os << pen.Color;
    os << pen.LineStyle << pen.LineWidth << pen.MarkerSize << pen.MarkerShown << pen.Active;
    os << pen.Maximum << pen.Minimum;
    // Written as an int because Read extracts an int; streaming the one-byte field itself would
    // change the layout.
    os << int(pen.Logarithmic ? 1 : 0);
    os << pen.CanHide << pen.ForceLogCount << pen.ForceLogUnit;
    os << pen.MaximumDecimals << pen.MinimumDecimals;
    os << pen.LogResolution;
}

void TSuperTrendPen::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TSuperTrendPen& pen = *Target();
    pen.Release();
    ReadDynamicAttrBasePart(&pen, is);
    // A missing name reads as an empty one.
    if (FileVersionHolds(PenWideNameVersion)) {
        if (const auto name = owl::ReadOwnedPointer<TVantikStringW>(is))
            pen.Name.Assign(TextOrEmpty(name.get()), 0);
    } else if (const auto name = owl::ReadOwnedPointer<TVantikString>(is)) {
        pen.Name.Assign(name->GetText() != nullptr ? name->GetText() : "");
    }
    is >> pen.Number;
    is >> pen.Color;
    is >> pen.LineStyle >> pen.LineWidth >> pen.MarkerSize >> pen.MarkerShown >> pen.Active;
    is >> pen.Maximum >> pen.Minimum;
    // The scale in use is not in the file. It has to be set, along with Logarithmic, before
    // RecomputeLogBounds, which reads both.
    pen.ScaleMaximum = pen.Maximum;
    pen.ScaleMinimum = pen.Minimum;
    int logarithmic = 0;
    if (FileVersionHolds(PenLogarithmicVersion))
        is >> logarithmic;
    pen.Logarithmic = logarithmic != 0 ? 1 : 0;
    pen.RecomputeLogBounds();
    // Defaults are assigned before each version test because the target may already hold other
    // values, which an older file would not overwrite.
    pen.CanHide = 1;
    pen.ForceLogCount = 0;
    pen.ForceLogUnit = flMinutes;
    if (FileVersionHolds(PenForceLoggingVersion))
        is >> pen.CanHide >> pen.ForceLogCount >> pen.ForceLogUnit;
    pen.MaximumDecimals = pen.MinimumDecimals = 3;
    if (FileVersionHolds(PenDecimalsVersion))
        is >> pen.MaximumDecimals >> pen.MinimumDecimals;
    pen.LogResolution = 6;
    if (FileVersionHolds(PenLogResolutionVersion))
        is >> pen.LogResolution;
}
