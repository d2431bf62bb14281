#pragma once
// Registered stand-ins for the entries of the project's trend-side lists,
// whose own classes have no stream record yet. Each is its entry class with
// a record of one 32-bit mark, and counts the objects of its kind alive, so
// a test sees that a failed read freed every entry it had built.

#include "owl/ObjStream.h"
#include "trends/HistoricLog.h"
#include "trends/SnapshotDO.h"

template <class Base>
class TCounted : public Base {
  public:
    class Streamer : public owl::TStreamerFor<TCounted> {
      public:
        using owl::TStreamerFor<TCounted>::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32) const override
        {
            this->Target()->Mark = static_cast<int>(is.ReadWord32());
        }
        void Write(owl::opstream& os) const override
        {
            os.WriteWord32(static_cast<owl::uint32>(this->Target()->Mark));
        }
    };

    TCounted() { ++Alive; }
    explicit TCounted(owl::streamable_init) : TCounted() {}
    ~TCounted() override { --Alive; }

    int Mark = 0;
    static inline int Alive = 0;
};

class TestHistoricLog : public TCounted<THistoricLog> {
  public:
    using TCounted::TCounted;
};

class TestSnapshot : public TCounted<TSnapshotDO> {
  public:
    using TCounted::TCounted;
};
