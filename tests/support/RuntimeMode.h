#pragma once
// Runs the code under test as the runtime program while the guard lives:
// only the runtime takes some paths, such as the window password prompt.

#include "foundation/system/ProgramMode.h"

namespace testing_support {

class RuntimeMode {
  public:
    RuntimeMode() { SetRuntimeMode(true); }
    ~RuntimeMode() { SetRuntimeMode(false); }
    RuntimeMode(const RuntimeMode&) = delete;
    RuntimeMode& operator=(const RuntimeMode&) = delete;
};

} // namespace testing_support
