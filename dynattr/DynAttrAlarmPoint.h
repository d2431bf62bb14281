#pragma once
// The Alarm Point attribute (kind 12): binds the graphic to an alarm point
// of the program's alarm-point database by the point's id instead of to a
// tag, and gives the fill colour of each of the point's states: seven
// colours for value points, four for discrete ones. While the point is in an
// active alarm that nobody silenced the attribute is flashing.

#include "dynattr/DynAttrGraphic.h"
#include "graphics/color/MMIColor.h"

#include <array>
#include <memory>

class TAlarmPointState;

class TDynAttrAlarmPoint : public TDynAttrGraphic {
  public:
    class Streamer : public owl::TStreamerFor<TDynAttrAlarmPoint, TDynAttrGraphic::Streamer> {
      public:
        using TStreamerFor::TStreamerFor;
        // The base part, the point id, value colours 0..5, discrete colours
        // 0 and 1, then discrete colour 2 (from "A5.0a") and value colour 6
        // and discrete colour 3 (from "A8.0c"); older files get the
        // standard colours for what they lack.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int ValueColorCount = 7;
    static constexpr int DiscreteColorCount = 4;
    // The value colour of state Normal.
    static constexpr int NormalValueColor = 2;
    // The value colour of state Silenced, the last one; the ones before it
    // are the states 1 to 6 in order.
    static constexpr int SilencedValueColor = 6;
    // Indexes of the discrete colours.
    static constexpr int OnColor = 0;
    static constexpr int OffColor = 1;
    static constexpr int AcknowledgedColor = 2;
    static constexpr int SilencedColor = 3;

    // No point, the standard colours, not flashing.
    explicit TDynAttrAlarmPoint(int kind);
    // Every colour null, for the stream to fill.
    explicit TDynAttrAlarmPoint(owl::streamable_init);

    TDynAttrAlarmPoint* Clone() const override;
    int IsA() const override { return TypeId::TDynAttrAlarmPoint; }
    const char* NameOf() const override { return "TDynAttrAlarmPoint"; }
    // Equal base attributes, colours and point ids.
    bool IsEqual(const Object& other) const override;
    // The point's name and its colour set; nothing when the database holds
    // no point of this id.
    void AppendReport(THugeBufferW& report) const override;
    // The fill, line and text colours and the visibility.
    void GetLinkedEngineKinds(TIndexBitSet& kinds) const override;

    // Picks the colour of the point's state into *color (the attribute keeps
    // it) and sets flashing; *changed is 1, or 0 when the state has no colour
    // for the point's type, when there is no point or the colour is missing.
    virtual void EvaluateAlarmState(int state, const TAlarmPointState* point, TMMIColor** color,
                                    int* changed);
    // The base, the point id and a copy of each colour; false (nothing
    // copied) for a null source.
    virtual bool AssignFrom(const TDynAttrAlarmPoint* source);

    // HiHi, Hi, Normal, Lo, LoLo, acknowledged, Silenced.
    std::array<std::unique_ptr<TMMIColor>, ValueColorCount> valueColors;
    // ON, OFF, acknowledged, Silenced.
    std::array<std::unique_ptr<TMMIColor>, DiscreteColorCount> discreteColors;
    int alarmPointId = -1;
    // Set by the last evaluation: 1 while the point's alarm is active and
    // not silenced. The alarm evaluation blinks the graphic while it is set.
    int flashing = 0;

  private:
    // The colour (null when the state has none) and whether it flashes.
    TMMIColor* ValueStateColor(int state, bool& flashes) const;
    TMMIColor* DiscreteStateColor(int state, int alarmsWhenOn, bool& flashes) const;
};
