#pragma once
// A Windows system colour (window text, button face ...) by its index 0..18.
// The value is the entry of the program-wide system colour table, taken when
// the colour is made, given an index, refreshed or read from a stream; it
// does not follow later changes of the table by itself.

#include "graphics/color/LogColor.h"
#include "resources/TypeIds.h"

class TSystemColor : public TLogColor {
  public:
    class Streamer : public owl::TStreamerFor<TSystemColor, TLogColor::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
        // The index as a word. The value comes from this machine's table,
        // not from the file.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    explicit TSystemColor(int index) { SetSystemIndex(index); }
    // Value and index zero, for the stream to fill.
    explicit TSystemColor(owl::streamable_init) {}

    TLogColor* Clone() const override { return new TSystemColor(Index); }
    void SetSystemIndex(int index) override;

    int IsA() const override { return TypeId::TSystemColor; }
    const char* NameOf() const override { return "TSystemColor"; }

    // Takes the table entry of the index again.
    virtual void Refresh();
    virtual int GetRedByte() const { return GetRed(); }
    virtual int GetGreenByte() const { return GetGreen(); }
    virtual int GetBlueByte() const { return GetBlue(); }
    virtual int InverseBlue() const { return 255 - GetBlue(); }
    virtual int InverseGreen() const { return 255 - GetGreen(); }
    virtual int InverseRed() const { return 255 - GetRed(); }

    int GetSystemIndex() const { return Index; }
    // Null is ignored.
    void Assign(const TSystemColor* other);

  private:
    int Index = 0;
};
