#pragma once
// A runtime window without a coordinate space that repaints nothing, for
// graphics prepared to play.

#include "graphics/model/RuntimeWindow.h"

namespace testing_support {

class PlayWindow : public TRuntimeWindow {
  public:
    const TGraphSpace* GetGraphSpace() const override { return nullptr; }
    void InvalidateAll() override {}
};

} // namespace testing_support
