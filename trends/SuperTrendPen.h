#pragma once
// One pen of a SuperTrend: the tag whose values it plots and logs (held by
// the attribute base), how its line and markers look, the range of its
// Y scale and when its value is logged even without a change. At run time
// it keeps a ring buffer of recent samples, each a time, a value and the
// sample's height above the bottom of the owner's graph area; the
// configurator leaves the buffer's capacity at 0, so it never fills.

#include "dynattr/DynamicAttr.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/color/MMIColor.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

class TSuperTrend;

class TSuperTrendPen : public TDynamicAttr {
  public:
    class Streamer : public owl::TStreamerFor<TSuperTrendPen> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Force-logging units.
    enum TForceLogUnit : int { flMinutes = 0, flHours = 1 };

    // Every field at its default: white, solid, 2 pixels wide, markers of
    // half-size 2 shown, inactive, range 0 to 100, three decimals, logging
    // resolution 6, may be hidden, no forced logging.
    TSuperTrendPen();
    // The base, the empty buffer and the colour; the stream fills the rest.
    explicit TSuperTrendPen(owl::streamable_init);

    // A new pen given this one's settings.
    TSuperTrendPen* Clone() const override;
    int IsA() const override { return TypeId::TSuperTrendPen; }
    const char* NameOf() const override { return "TSuperTrendPen"; }
    // The attribute parts and every setting CopyFrom copies but the scale in
    // use, the draw state and the buffer; floats compare exactly.
    bool IsEqual(const Object& other) const override;
    // The attribute part and the settings; not the samples, the log
    // exponents, the forced-logging minutes and counter, the new-data flag
    // or the owner. A null source changes nothing.
    void CopyFrom(const TSuperTrendPen* source);
    // Empties the name, frees the sample buffer and deletes the tag.
    void Release();

    TVantikStringW& GetName() { return Name; }
    const TVantikStringW& GetName() const { return Name; }
    int GetNumber() const { return Number; }
    void SetNumber(int number) { Number = number; }
    TSuperTrend* GetOwner() const { return Owner; }
    void SetOwner(TSuperTrend* owner) { Owner = owner; }

    TMMIColor& GetColor() { return Color; }
    const TMMIColor& GetColor() const { return Color; }
    int GetLineStyle() const { return LineStyle; }
    void SetLineStyle(int style) { LineStyle = style; }
    int GetLineWidth() const { return LineWidth; }
    void SetLineWidth(int width) { LineWidth = width; }
    int GetMarkerSize() const { return MarkerSize; }
    void SetMarkerSize(int size) { MarkerSize = size; }
    int GetMarkerShown() const { return MarkerShown; }
    void SetMarkerShown(int shown) { MarkerShown = shown; }
    int GetActive() const { return Active; }
    void SetActive(int active) { Active = active; }
    float GetMaximum() const { return Maximum; }
    float GetMinimum() const { return Minimum; }
    // The configured range, which the scale in use takes over.
    void SetRange(float minimum, float maximum);
    float GetScaleMaximum() const { return ScaleMaximum; }
    float GetScaleMinimum() const { return ScaleMinimum; }
    int GetMaximumDecimals() const { return MaximumDecimals; }
    int GetMinimumDecimals() const { return MinimumDecimals; }
    void SetDecimals(int maximumDecimals, int minimumDecimals);
    int GetLogResolution() const { return LogResolution; }
    void SetLogResolution(int digits) { LogResolution = digits; }
    bool IsLogarithmic() const { return Logarithmic != 0; }
    void SetLogarithmic(bool logarithmic) { Logarithmic = logarithmic ? 1 : 0; }
    float GetLogMaximumExponent() const { return LogMaximumExponent; }
    float GetLogMinimumExponent() const { return LogMinimumExponent; }
    int GetCanHide() const { return CanHide; }
    void SetCanHide(int canHide) { CanHide = canHide; }
    std::uint8_t GetDrawState() const { return DrawState; }
    void SetDrawState(std::uint8_t state) { DrawState = state; }
    bool HasNewData() const { return NewData != 0; }
    void ClearNewData() { NewData = 0; }

    // The "Force Logging Every" count; 0 is never.
    int GetForceLogInterval() const { return ForceLogCount; }
    int GetForceLogUnit() const { return ForceLogUnit; }
    void SetForceLogging(int count, int unit);
    int GetForceLogMinutes() const { return ForceLogMinutes; }
    // Counts one force-logging tick; true, with the count started again,
    // when the ticks reach the interval in minutes.
    bool CountForceLogTick();
    // The interval in minutes: count x 60 for Hours, else the count.
    void SetForceLogMinutes(int count, int unit);

    // While logarithmic: the decades round the scale in use, each bound
    // only while it is positive.
    void RecomputeLogBounds();
    // The height of a value on the logarithmic scale within the owner's
    // graph area; 0 while both decades are equal.
    float ScaleLogValue(float value) const;

    int GetCapacity() const { return Capacity; }
    void SetCapacity(int capacity) { Capacity = capacity < 0 ? 0 : capacity; }
    // A new, empty buffer of the capacity.
    void AllocateSamples();
    // Stores a sample at the next slot, over the oldest once the buffer is
    // full; nothing while the capacity is 0.
    void AddSample(float value, const SYSTEMTIME& localTime);
    // Every stored sample's height again, by the scale now in force.
    void RescaleSamples();
    // Visits the stored slots newest first: back from the last written,
    // then, once wrapped, back from the end to the next to be written.
    void ForEachSampleNewestFirst(const std::function<void(int slot)>& visit) const;
    int GetWriteIndex() const { return WriteIndex; }
    bool IsWrapped() const { return Wrapped != 0; }
    // The value of the sample written last; false while none is.
    bool NewestSampleValue(float& value) const;
    const FILETIME& SampleTime(int slot) const { return SampleTimes.at(std::size_t(slot)); }
    float SampleValue(int slot) const { return SampleValues.at(std::size_t(slot)); }
    int SampleHeight(int slot) const { return SampleHeights.at(std::size_t(slot)); }

    // A value's height in pixels above the bottom of the owner's graph
    // area, by the owner's default range or the pen's own scale; 0 without
    // an owner or for an empty range.
    int HeightOf(float value) const;

  private:
    TVantikStringW Name{16};
    int Number = 0;
    TSuperTrend* Owner = nullptr;
    std::vector<FILETIME> SampleTimes;
    std::vector<float> SampleValues;
    std::vector<std::int32_t> SampleHeights;
    int WriteIndex = 0;
    int Capacity = 0;
    int Wrapped = 0;
    TMMIColor Color{255, 255, 255};
    int LineStyle = 0;
    int LineWidth = 2;
    int MarkerSize = 2;
    int MarkerShown = 1;
    int Active = 0;
    float Maximum = 100.0f;
    float Minimum = 0.0f;
    float ScaleMaximum = 100.0f;
    float ScaleMinimum = 0.0f;
    std::uint8_t NewData = 0;
    // The views draw the pen only while it is 0.
    std::uint8_t DrawState = 3;
    int MaximumDecimals = 3;
    int MinimumDecimals = 3;
    int LogResolution = 6;
    std::uint8_t Logarithmic = 0;
    float LogMaximumExponent = 0;
    float LogMinimumExponent = 0;
    int CanHide = 1;
    int ForceLogMinutes = 0;
    int ForceLogCount = 0;
    int ForceLogCounter = 0;
    int ForceLogUnit = flMinutes;
};

// The decades of a logarithmic scale: ceil(log10(top)) and
// floor(log10(bottom)), each only for a positive bound (else left as it is).
void LogDecadesOf(float top, float bottom, float& maximumExponent, float& minimumExponent);
