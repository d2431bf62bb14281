#pragma once
// Which of the seven alarm-list columns are shown and how wide each is. The
// columns always stand in the order Time, Date, Name, State, Priority,
// Value, Comment; a width counts characters, or pixels above PixelWidthBase.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <array>
#include <cstdint>

class THugeBufferW;

class TAlarmColumnFormat : public Object, public owl::TStreamableBase {
  public:
    // The seven show flags, then the seven widths, each an int32 word.
    class Streamer : public owl::TStreamerFor<TAlarmColumnFormat> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    enum TColumn : int { Time, Date, Name, State, Priority, Value, Comment, ColumnCount };
    // A width above this is (width - PixelWidthBase) pixels.
    static constexpr int PixelWidthBase = 10000;

    // Every column shown, at its default width.
    TAlarmColumnFormat();
    // Every value 0, for the stream to fill.
    explicit TAlarmColumnFormat(owl::streamable_init) {}

    virtual TAlarmColumnFormat* Clone() const;
    int IsA() const override { return TypeId::TAlarmColumnFormat; }
    const char* NameOf() const override { return "TAlarmColumnFormat"; }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;
    // Takes the other's fourteen values; null changes nothing.
    void Assign(const TAlarmColumnFormat* other);

    // A line with the width of each shown column, in column order; hidden
    // columns give none.
    void WriteReport(THugeBufferW& report) const;

    int IsShown(TColumn column) const { return Shown[column]; }
    void SetShown(TColumn column, int shown) { Shown[column] = shown; }
    int GetWidth(TColumn column) const { return Widths[column]; }
    void SetWidth(TColumn column, int width) { Widths[column] = width; }

  private:
    std::array<std::int32_t, ColumnCount> Shown{};
    std::array<std::int32_t, ColumnCount> Widths{};
};
