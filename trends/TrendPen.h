#pragma once
// One of a trend's four pens: the tag it plots, the line it draws with and
// the value range of its own scale. The pen number is its attribute kind,
// and bit 0 of the flag word says whether the pen is in use (plotted and
// reported).
//
// Beside its settings the pen keeps the plotting state of one pixel column:
// of all samples falling into a column, at most four reach the trace (the
// first, the highest, the lowest and the last), so a trace never holds more
// than four points a pixel however fast its tag changes.

#include "dynattr/DynAttrGraphic.h"
#include "dynattr/LinearAttr.h"
#include "graphics/model/MMIPen.h"

#include <memory>

class TMMIPoint;
class TPolyline;

class TTrendPen : public TDynAttrGraphic {
  public:
    // The graphic attribute's base part, the pen number, the line pen (object
    // pointer), the maximum and minimum texts and the two values as raw
    // floats.
    class Streamer : public owl::TStreamerFor<TTrendPen> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr std::uint32_t InUseFlag = 0x1;

    // Not in use; a black solid line pen 1 wide; empty texts; both values
    // -1.
    explicit TTrendPen(int penNumber);
    // The line pen stays absent until the stream supplies it.
    explicit TTrendPen(owl::streamable_init);
    ~TTrendPen() override;

    TDynamicAttr* Clone() const override;
    int IsA() const override { return TypeId::TTrendPen; }
    const char* NameOf() const override { return "TTrendPen"; }
    // Equal base attributes (tag, kind, flags, permissions), pen numbers,
    // line pens, texts and values.
    bool IsEqual(const Object& other) const override;

    // The configuration of other (null changes nothing); the plotting state
    // stays.
    void CopyFrom(const TTrendPen* other);

    int IsInUse() const { return (GetFlags() & InUseFlag) != 0 ? 1 : 0; }
    void SetInUse(bool inUse);

    int GetPenNumber() const { return PenNumber; }
    const TMMIPen* GetLinePen() const { return LinePen.get(); }
    TMMIPen* GetLinePen() { return LinePen.get(); }
    // Takes the pen over; null keeps the one held.
    void SetLinePen(TMMIPen* pen);
    const char* GetMaxText() const { return MaxText; }
    const char* GetMinText() const { return MinText; }
    // The texts as typed, cut to 21 characters.
    void SetMaxText(const char* text) { SetFieldText(MaxText, text); }
    void SetMinText(const char* text) { SetFieldText(MinText, text); }
    float GetMaxValue() const { return MaxValue; }
    float GetMinValue() const { return MinValue; }
    void SetMaxValue(float value) { MaxValue = value; }
    void SetMinValue(float value) { MinValue = value; }

    // Merges one screen point into the column state; a point of another
    // column flushes the open one into the trace first.
    void AddSample(const TMMIPoint& point, TPolyline& trace);
    // Writes the open column into the trace; nothing without one.
    void FlushColumn(TPolyline& trace);
    // Forgets the points of the column flushed last (the trend empties the
    // traces itself).
    void ResetPlot();
    // Whether samples of a column wait to be written.
    bool HasOpenColumn() const { return ColumnOpen; }

  private:
    // A point of the column flushed last, kept in the trace.
    struct TColumnPoints {
        TMMIPoint* First = nullptr;
        TMMIPoint* Smallest = nullptr;
        TMMIPoint* Largest = nullptr;
        TMMIPoint* Last = nullptr;
    };

    bool ReopenColumn(int x);
    void WriteNewColumn(TPolyline& trace);
    void UpdateWrittenColumn(TPolyline& trace);
    // An extreme point of a reopened column, updated, inserted before the
    // last point or removed as the column's samples ask.
    void SettleExtreme(TPolyline& trace, TMMIPoint*& point, bool wanted, int y);
    // Appends a point of the open column and extends the trace's bounds.
    TMMIPoint* AppendPoint(TPolyline& trace, int y);

    int PenNumber = 0;
    std::unique_ptr<TMMIPen> LinePen;
    char MaxText[ValueTextSize] = "";
    char MinText[ValueTextSize] = "";
    float MaxValue = -1.0F;
    float MinValue = -1.0F;

    bool ColumnOpen = false;
    bool HasLast = false;
    bool NewColumn = true;
    int ColumnX = 0;
    int FirstY = 0;
    int LastY = 0;
    int SmallestY = 0;
    int LargestY = 0;
    TColumnPoints Written;
};
