#pragma once
// A module whose resources (dialog templates, strings, bitmaps) windows load.

#include <windows.h>

namespace owl {

class TModule {
  public:
    explicit TModule(HINSTANCE instance) : Instance(instance) {}
    HINSTANCE GetInstance() const { return Instance; }
    operator HINSTANCE() const { return Instance; }

    // The program's own module.
    static TModule& Program();

  private:
    HINSTANCE Instance;
};

} // namespace owl
