#pragma once
// The tag of the timer manager's notifications. A subscription keyed by a
// timer tag is woken once every period notifications: the manager runs the
// key's countdown down from the period. Period 0 is never woken; -1 is not
// configured.

#include "resources/TypeIds.h"
#include "tags/Tag.h"

class TTimerTag : public TTag {
  public:
    class Streamer : public owl::TStreamerFor<TTimerTag> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int NotConfigured = -1;

    // The period and the countdown both start at value.
    explicit TTimerTag(int value = 0) : period(value), countdown(value) {}
    explicit TTimerTag(owl::streamable_init) : TTag(owl::streamableInit) {}

    // The class name into out. Without out, error (when given) receives
    // "No Timer Tag Name" and the answer is false.
    int GetName(char* out, TVantikString* error) const override;
    bool IsConfigured() const override { return period != NotConfigured; }
    TTag* Clone() const override { return new TTimerTag(period); }
    int IsA() const override { return TypeId::TTimerTag; }
    const char* NameOf() const override { return "TTimerTag"; }
    // Another timer tag with the same period.
    bool IsEqual(const Object& other) const override;

    int period = 0;
    int countdown = 0;
};
