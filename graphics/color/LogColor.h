#pragma once
// The colour family. Every colour a pen, brush, text pen, window or alarm
// keeps is one of these, owned by its holder and streamed as an object
// pointer, so a file may hold any kind. The kinds differ in what the 32-bit
// Windows colour value is made from; the value's bits 0-7 are red, 8-15
// green, 16-23 blue and 24-31 a kind byte (0 plain RGB, 1 palette index).
//
// TLogColor is the base: it holds only the value, cannot be copied (its Clone
// gives null) and has no stream record of its own.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <memory>
#include <string>

class TLogColor : public Object, public owl::TStreamableBase {
  public:
    // Reads and writes nothing; the Streamer base of the colour kinds.
    class Streamer : public owl::TStreamerFor<TLogColor> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream&, owl::uint32) const override {}
        void Write(owl::opstream&) const override {}
    };

    TLogColor() = default;
    TLogColor(const TLogColor&) = default;
    // Member-wise: the value only; the target keeps its own kind.
    TLogColor& operator=(const TLogColor&) = default;
    ~TLogColor() override = default;

    // A new colour of the same kind owned by the caller; null for the base.
    virtual TLogColor* Clone() const { return nullptr; }
    virtual bool IsSameValue(const TLogColor& other) const
    {
        return GetValue() == other.GetValue();
    }
    virtual void SetSystemIndex(int) {}
    virtual void SetInverseRGB(int, int, int) {}
    virtual void SetPaletteIndex(unsigned) {}
    virtual void SetStandardColor(int) {}
    // The three low bytes; the kind byte stays.
    virtual void SetRGB(int red, int green, int blue);
    virtual COLORREF GetValue() const { return Value; }

    int IsA() const override { return TypeId::TLogColor; }
    const char* NameOf() const override { return "TLogColor"; }
    bool IsEqual(const Object& other) const override;

    virtual int GetKindByte() const { return static_cast<int>(Value >> 24); }
    virtual int GetRed() const { return static_cast<int>(Value & 0xFF); }
    virtual int GetGreen() const { return static_cast<int>((Value >> 8) & 0xFF); }
    virtual int GetBlue() const { return static_cast<int>((Value >> 16) & 0xFF); }

  protected:
    COLORREF Value = 0;
};

using TLogColorPtr = std::unique_ptr<TLogColor>;

// A copy owned by the caller; null for a null colour and for a bare TLogColor.
TLogColorPtr CloneColor(const TLogColor* color);

// The value of a colour its holder may lack (a holder handed a bare TLogColor
// keeps none, and a stream may hold a null colour): black without one.
COLORREF ColorValue(const TLogColor* color);

// Equal values; two missing colours are the same, one missing is not.
bool SameColorValue(const TLogColor* a, const TLogColor* b);

// "Red - r, Green - g, Blue - b" for the report lines of the tools: an RGB
// colour's own numbers, the value's bytes for the other kinds, zeros for a
// missing colour.
std::wstring ColorReportText(const TLogColor* color);
