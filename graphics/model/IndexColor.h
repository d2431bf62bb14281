#pragma once
// A colour that names an entry of the logical palette selected into the
// device context: the value is PALETTEINDEX of the 16-bit palette index.

#include "graphics/color/LogColor.h"
#include "resources/TypeIds.h"

class TIndexColor : public TLogColor {
  public:
    class Streamer : public owl::TStreamerFor<TIndexColor, TLogColor::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
        // The index as a 16-bit word.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    explicit TIndexColor(unsigned index) { SetPaletteIndex(index); }
    // Value zero, for the stream to fill.
    explicit TIndexColor(owl::streamable_init) {}

    TLogColor* Clone() const override { return new TIndexColor(GetPaletteIndex()); }
    // Keeps the low 16 bits of the index.
    void SetPaletteIndex(unsigned index) override { Value = PALETTEINDEX(index); }

    int IsA() const override { return TypeId::TIndexColor; }
    const char* NameOf() const override { return "TIndexColor"; }

    virtual unsigned GetPaletteIndex() const { return Value & 0xFFFF; }

    // Null is ignored.
    void Assign(const TIndexColor* other);
};
