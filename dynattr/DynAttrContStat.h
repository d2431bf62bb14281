#pragma once
// The Display Control Engine Status attribute (operator-driven kind 12):
// names the control engine whose status the run time shows when the
// operator uses the graphic. It uses no tag, and a graphic that carries it
// carries no other operator-driven attribute.

#include "dynattr/DynAttrGraphic.h"
#include "foundation/text/VantikString.h"

class TDynAttrContStat : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrContStat, TDynAttrGraphic::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
        // The base part and the engine name; the id is looked up from the
        // name, never stored.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // No engine.
    explicit TDynAttrContStat(int kind);
    // No engine, for the stream to fill.
    explicit TDynAttrContStat(owl::streamable_init);

    TDynAttrContStat* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrContStat; }
    const char* NameOf() const override { return "TDynAttrContStat"; }
    // The kind's name, then the engine's while the control-engine list
    // knows its id.
    void AppendReport(THugeBufferW& report) const override;
    // Every other operator-driven kind.
    void GetLinkedOperatorKinds(TIndexBitSet& kinds) const override;

    // The base, the engine name and id; false (nothing copied) for a null
    // source.
    virtual bool AssignFrom(const TDynAttrContStat* source);
    // Whether both name the same engine (equal names).
    virtual bool HasSameEngine(const TDynAttrContStat* other) const;

    TVantikString engineName{16};
    // The id of the named engine in the control-engine list, -1 for none.
    int engineId = -1;
};
