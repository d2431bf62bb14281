#pragma once
// A collection of owned RGB colours from which a Windows logical palette
// (LOGPALETTE) is built, one entry per colour in collection order with the
// colour's flags as the entry flags. The drawing port keeps one. Any change
// of the items marks the palette changed; the next request for the logical
// palette rebuilds it.

#include "foundation/text/NSCollection.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class TMMIColor;

class TMMIPalette : public TNSCollection, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TMMIPalette> {
      public:
        using TStreamerFor::TStreamerFor;
        // Item count, limit and growth step (words), then each colour as an
        // object pointer.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Empty with room for limit colours, growing by 5 * step slots; no
    // logical palette, not changed.
    TMMIPalette(int limit, int step);
    explicit TMMIPalette(owl::streamable_init);
    ~TMMIPalette() override;

    // The item is a TMMIColor* whose ownership passes to the palette (unless
    // the result is -1: the array is full).
    int Add(void* item) override;
    void DeleteItem(void* item) override;

    // Same limit and growth step, clones of the colours.
    virtual TMMIPalette* Clone() const;
    virtual int AddColor(TMMIColor* color);
    // Sets (on) or clears bit 0 of the flags of the colour at index, when
    // there is one; marks the palette changed in any case.
    virtual void SetEntryFlag(int index, bool on);
    // Built first when changed; null for a palette without colours.
    virtual const LOGPALETTE* GetLogPalette();
    virtual void BuildLogPalette();
    // As TNSCollection's, marking the palette changed. An item removed or
    // replaced is not deleted; it goes back to the caller.
    virtual void RemoveAt(int index);
    virtual bool InsertAt(int index, TMMIColor* color);
    virtual void ReplaceAt(int index, TMMIColor* color);
    virtual void Remove(const TMMIColor* color);
    virtual void RemoveAll();

    virtual int IsA() const { return TypeId::TMMIPalette; }
    virtual const char* NameOf() const { return "TPalette"; }
    virtual const char* StreamableName() const { return NameOf(); }

    TMMIColor* ColorAt(int index) const;
    bool IsChanged() const { return Changed; }
    // The size of the logical palette at its last build, in bytes.
    std::uint16_t GetBufferSize() const { return BufferSize; }
    // Deletes every colour, takes the other's limit and clones of its
    // colours in order, then builds the logical palette. Null is ignored.
    void Assign(const TMMIPalette* other);

  private:
    std::unique_ptr<unsigned char[]> LogPalette;
    std::uint16_t BufferSize = 0;
    bool Changed = false;
};
