#pragma once
// An RGB colour with a flags byte: the colour every dialog and default makes.
// Red, green, blue and the flags are the colour; the value is rebuilt from
// them after every change. Bit 0 of the flags is the palette-entry flag
// PC_RESERVED (see TMMIPalette).

#include "graphics/color/LogColor.h"
#include "resources/TypeIds.h"

#include <cstdint>

// The standard colours by index.
enum TStandardColor : int {
    scBlack = 0,
    scWhite = 1,
    scRed = 2,
    scGreen = 3,
    scBlue = 4,
    scCyan = 5,
    scMagenta = 6,
    scYellow = 7,
};

inline constexpr int StandardColorCount = 8;

class TMMIColor : public TLogColor {
  public:
    class Streamer : public owl::TStreamerFor<TMMIColor, TLogColor::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
        // Red, blue, green (words, blue before green), then the flags byte.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // A standard colour; an index outside 0..7 gives black.
    explicit TMMIColor(int standardIndex);
    TMMIColor(int red, int green, int blue);
    // All fields zero, for the stream to fill.
    explicit TMMIColor(owl::streamable_init) {}
    TMMIColor(const TMMIColor&) = default;
    // Member-wise: value, red, green, blue, flags; no rebuild.
    TMMIColor& operator=(const TMMIColor&) = default;
    ~TMMIColor() override = default;

    TLogColor* Clone() const override { return new TMMIColor(*this); }
    void SetInverseRGB(int red, int green, int blue) override;
    // An index outside 0..7 changes nothing.
    void SetStandardColor(int index) override;
    void SetRGB(int red, int green, int blue) override;
    // The value built from the current numbers.
    COLORREF GetValue() const override { return Compose(); }

    int IsA() const override { return TypeId::TMMIColor; }
    const char* NameOf() const override { return "TColor"; }

    virtual int InverseBlue() const { return 255 - BlueValue; }
    virtual int InverseGreen() const { return 255 - GreenValue; }
    virtual int InverseRed() const { return 255 - RedValue; }
    // Recomputes the value from red, green, blue and the flags.
    virtual void Rebuild() { Value = Compose(); }

    int Red() const { return RedValue; }
    int Green() const { return GreenValue; }
    int Blue() const { return BlueValue; }
    std::uint8_t Flags() const { return FlagsValue; }

    void SetRed(int value);
    void SetGreen(int value);
    void SetBlue(int value);
    void SetInverseRed(int value);
    void SetInverseGreen(int value);
    void SetInverseBlue(int value);
    void SetFlags(std::uint8_t value);
    // Red, green, blue, flags and value; null is ignored.
    void Assign(const TMMIColor* other);

  private:
    COLORREF Compose() const;

    int RedValue = 0;
    int GreenValue = 0;
    int BlueValue = 0;
    std::uint8_t FlagsValue = 0;
};
