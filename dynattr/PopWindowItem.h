#pragma once
// One window of a Windows attribute's list: the window's id and what the
// attribute does to it.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstdint>

// What a Windows attribute does to a window.
enum TWindowAction : int { WindowNoChange = 0, WindowOpen = 1, WindowClose = 2, WindowIconify = 3 };

class TPopWindowItem : public Object, public owl::TStreamableBase {
  public:
    // The window id as 4 raw bytes, then the action as a stream word.
    class Streamer : public owl::TStreamerFor<TPopWindowItem> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    TPopWindowItem() = default;
    TPopWindowItem(std::uint32_t windowId, int action) : windowId(windowId), action(action) {}
    explicit TPopWindowItem(owl::streamable_init) {}

    TPopWindowItem* Clone() const { return new TPopWindowItem(windowId, action); }
    // Both fields; a null source changes nothing.
    void CopyFrom(const TPopWindowItem* source);

    int IsA() const override { return TypeId::TPopWindowItem; }
    const char* NameOf() const override { return "TPopWindowItem"; }
    // Same window id and action.
    bool IsEqual(const Object& other) const override;

    std::uint32_t windowId = 0;
    int action = WindowNoChange;
};
