#pragma once
// A runtime window without a coordinate space that repaints nothing, for
// graphics prepared to play.

#include "graphics/model/RuntimeWindow.h"

namespace shapes_test {

class PlayWindow : public TRuntimeWindow {
  public:
    const TGraphSpace* GetGraphSpace() const override { return nullptr; }
    void InvalidateAll() override {}
};

} // namespace shapes_test
