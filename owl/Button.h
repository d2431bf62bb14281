#pragma once
// TButton: a push button.

#include "owl/Control.h"

namespace owl {

class TButton : public TControl {
  public:
    TButton(TWindow* parent, int resourceId, TModule* module = nullptr);
    // isDefault makes it the default push button, pressed by Enter.
    TButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
            bool isDefault = false, TModule* module = nullptr);

  protected:
    const char* GetClassName() const override { return "BUTTON"; }
};

} // namespace owl
