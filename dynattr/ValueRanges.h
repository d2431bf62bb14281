#pragma once
// What the colour and the visibility attributes share: the value kind that
// chooses discrete mode (Discrete) or value ranges (any other kind), and the
// four cutoffs that split the values into five ranges, a value on a cutoff
// belonging to the range below it. Each cutoff is held as the user typed it
// and as a float, an int and a 64-bit number, one for each value form; the
// deadband likewise as typed and as a float. Each attribute keeps the
// results of its ranges and decides what the deadband does.

#include "dynattr/TagValueKind.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/VantikString.h"

#include <cstdint>
#include <memory>

class THugeBufferW;
class TTag;

class TValueRanges {
  public:
    static constexpr int CutoffCount = 4;
    static constexpr int RangeCount = CutoffCount + 1;

    // Current Value; every cutoff 0 with an empty text; deadband 0 typed "0".
    TValueRanges();
    // No value kind and no texts, for the stream to fill.
    explicit TValueRanges(owl::streamable_init);
    TValueRanges(const TValueRanges&) = delete;
    TValueRanges& operator=(const TValueRanges&) = delete;

    bool IsDiscrete() const { return valueKind.Get() == TTagValueKind::Discrete; }
    // Whether a value counts as on in discrete mode; a 64-bit value is off
    // only when both halves are 0.
    static bool IsOn(float value) { return value != 0.0F; }
    static bool IsOn(int value) { return value != 0; }
    static bool IsOn(const TInt64Value& value) { return value.Low != 0 || value.High != 0; }

    // The range of a value, 0 (at or below the first cutoff) to 4 (above the
    // last); a float that is no number is above every cutoff.
    int RangeOf(float value) const;
    int RangeOf(int value) const;
    int RangeOf(const TInt64Value& value) const;

    // The range raised by one when the value reaches the cutoff above it
    // lowered by the deadband: every cutoff acts as if it stood that much
    // lower. The top range stays.
    int RaiseByDeadband(int range, float value) const;
    int RaiseByDeadband(int range, int value) const;
    int RaiseByDeadband(int range, const TInt64Value& value) const;

    // Whether the value lies at least the deadband away from the last one
    // (always with deadband 0). 64-bit values differ by the exact 64-bit
    // difference, measured against the deadband without its fraction.
    bool PassesDeadband(double last, double value) const;
    bool PassesDeadband(const TInt64Value& last, const TInt64Value& value) const;

    TInt64Value Int64Limit(int i) const { return TInt64Value(int64LimitHigh[i], int64LimitLow[i]); }
    // The limit text, empty for none.
    const char* LimitText(int i) const;

    // Equal value kinds, cutoffs (float, text, both 64-bit halves),
    // deadband texts and deadbands; the int cutoffs take no part.
    bool SameRanges(const TValueRanges& other) const;
    // Copies all of that, the int cutoffs included.
    void CopyRanges(const TValueRanges& source);

    // The stream record's parts: the value kind; then four times the float
    // cutoff and its text; and, after the attribute's results, the deadband
    // text, the deadband and four times both halves of the 64-bit cutoff.
    // Reading takes each int cutoff from the leading decimal integer of its
    // text; files older than the 64-bit cutoffs keep them 0.
    void WriteValueKind(owl::opstream& os) const;
    void ReadValueKind(owl::ipstream& is);
    void WriteCutoffs(owl::opstream& os) const;
    void ReadCutoffs(owl::ipstream& is);
    void WriteDeadband(owl::opstream& os) const;
    void ReadDeadband(owl::ipstream& is);
    // Discrete attributes of a chart read from files older than the version
    // that fixed their field types: the chart goes to the project's list of
    // tags with invalid field types.
    void NoteOldDiscreteChart(const TTag* tag) const;

    TTagValueKind valueKind;
    float limits[CutoffCount] = {};
    std::unique_ptr<TVantikString> limitTexts[CutoffCount];
    std::uint32_t int64LimitLow[CutoffCount] = {};
    std::uint32_t int64LimitHigh[CutoffCount] = {};
    float deadband = 0.0F;
    std::unique_ptr<TVantikString> deadbandText;
    int intLimits[CutoffCount] = {};

  private:
    // The range whose cutoff is the first that the test holds for.
    template <class AtOrBelow>
    static int FirstRange(AtOrBelow atOrBelow);
};

// One entry of a report's list (cutoffs, colours, states): the text behind
// 19 blanks, then CR LF. The line fits the 1024-character scratch buffer
// of every report line: a longer text is cut, the line end kept.
void AppendListLine(THugeBufferW& report, const char* text);
