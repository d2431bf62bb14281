#pragma once
// The Control Engine Status attribute (engine-driven kind 13): lists control
// engines and the fill colour of each off-line status. At run time the
// graphic takes the colour of the worst status among the listed engines. It
// uses no tag, and a graphic that carries it carries no other engine-driven
// attribute.

#include "dynattr/DynAttrGraphic.h"
#include "foundation/text/VantikString.h"
#include "graphics/color/MMIColor.h"

#include <array>
#include <memory>
#include <vector>

class TDynAttrInputContStat : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrInputContStat, TDynAttrGraphic::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
        // The base part, the engine text, the colours (three before "A8.0c",
        // missing and null ones get their defaults), then the engine ids
        // (before "A8.0c": the one engine the text names, -1 for none).
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Indexes of the status colours.
    static constexpr int AttachedColor = 0;
    static constexpr int DetachedByUserColor = 1;
    static constexpr int CommFailureColor = 2;
    static constexpr int LastKnownValueColor = 3;
    static constexpr int StatusColorCount = 4;

    // No engines; attached green, the other colours those of the open
    // project's runtime options at this moment.
    explicit TDynAttrInputContStat(int kind);
    // The engine text only, for the stream to fill.
    explicit TDynAttrInputContStat(owl::streamable_init);

    TDynAttrInputContStat* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrInputContStat; }
    const char* NameOf() const override { return "TDynAttrInputContStat"; }
    // The kind's name, then a line for each listed engine up to the first
    // id the control-engine list does not know.
    void AppendReport(THugeBufferW& report) const override;
    // Every other engine-driven kind.
    void GetLinkedEngineKinds(TIndexBitSet& kinds) const override;

    // *found becomes 1; *color the attribute's own colour of the status:
    // attached 0, detached by the user 2, communication failure 1 or 6, last
    // known values 5. Any other status leaves *color as the caller set it.
    virtual void GetStatusColor(int status, TMMIColor** color, int* found) const;
    // The base, the engine text, the ids and the colours; false (nothing
    // copied) for a null source.
    virtual bool AssignFrom(const TDynAttrInputContStat* source);
    // Equal base attributes, engine texts, id lists and colours.
    virtual bool HasSameSettings(const TDynAttrInputContStat* other) const;
    // The names of the listed engines the control-engine list knows, joined
    // by line feeds; the feed goes by list position, so a first engine that
    // is missing leaves the text starting with a feed.
    void BuildEngineText();

    std::array<std::unique_ptr<TMMIColor>, StatusColorCount> statusColors;
    // Files before "A8.0c": the one engine's name; later the listed names
    // (BuildEngineText).
    TVantikString engineText{16};
    std::vector<int> engineIds;
};
